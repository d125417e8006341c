// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/list_menu.h"

#include "core/commands.h"
#include "core/texts.h"
#include "editing/bulk_edit.h"
#include "editing/list_actions.h"

#include <array>
#include <iterator>

namespace tandora {

namespace {

// One row of the context menu's table. Its kind picks the case that list_context_menu uses to turn
// it into nodes. id is a command id for a plain entry and one of the negative submenu ids for a
// submenu. A separator keeps id -1.
struct list_entry
{
    // Each of the four submenu kinds gets its own case in list_context_menu. The bulk kinds stay
    // empty, select is filled from select_entries, and filter_same is filled from
    // same_value_entries().
    enum class Kind : quint8 { entry, separator, bulk_change, bulk_mark, select, filter_same };
    Kind kind = Kind::entry;
    int id = -1;
    const char16_t *key = nullptr; // language key
    // A key:: code, modifier bits plus key code, or 0 when the entry shows no key.
    int shortcut = 0;
    // Rows that leave need out, such as the new set and the data folder entries, get
    // ListNeed::nothing.
    ListNeed need = ListNeed::nothing;
    bool dialog = false;              // asks for more before it acts: the text ends in "…"
    const char16_t *suffix = nullptr; // the language key of a text after it, after a blank
};

using K = list_entry::Kind;
using N = ListNeed;

// Table order is menu order. Designated initializers must name the fields in the order list_entry
// declares them, so reordering the struct's members breaks these rows.
constexpr list_entry list_entries[] = {
    {.id = cmd::set_new,
     .key = u"menu_set_new",
     .shortcut = key::alt | key::letter('N'),
     .dialog = true},
    {.id = cmd::set_dup,
     .key = u"menu_set_dup",
     .shortcut = key::alt | key::letter('D'),
     .need = N::current,
     .dialog = true},
    {.id = cmd::set_edit,
     .key = u"menu_set_edit",
     .shortcut = key::f2,
     .need = N::current,
     .dialog = true},
    {.kind = K::bulk_change, .id = bulk_submenu_change, .key = u"menu_multi", .need = N::selection},
    {.kind = K::bulk_mark, .id = bulk_submenu_mark, .key = u"menu_set_mark", .need = N::selection},
    {.kind = K::separator},
    {.id = cmd::set_delete, .key = u"menu_set_del", .shortcut = key::del, .need = N::selection},
    {.kind = K::separator},
    {.id = cmd::data_receive,
     .key = u"menu_bs_receive",
     .shortcut = key::alt | key::letter('U'),
     .need = N::selection},
    {.id = cmd::data_refresh, .key = u"menu_bs_refresh", .need = N::selection},
    {.id = cmd::data_remove, .key = u"menu_bs_remove", .need = N::selection},
    {.id = cmd::data_open,
     .key = u"menu_bs_xml_open",
     .shortcut = key::alt | key::letter('O'),
     .need = N::current},
    {.id = cmd::data_reveal, .key = u"menu_bs_xml_show", .shortcut = key::alt | key::letter('B')},
    {.kind = K::separator},
    {.id = cmd::retail_override, .key = u"menu_overwrite_uvp", .need = N::current, .dialog = true},
    {.id = cmd::retail_override_remove, .key = u"menu_overwrite_del", .need = N::current},
    {.kind = K::separator},
    {.id = cmd::documents_open,
     .key = u"menu_document_open",
     .shortcut = key::alt | key::letter('E'),
     .need = N::current},
    {.id = cmd::documents_reveal,
     .key = u"menu_document_show",
     .shortcut = key::alt | key::letter('F'),
     .need = N::current,
     .suffix = u"txt_file_manager"},
    {.kind = K::separator},
    {.kind = K::select, .id = select_submenu, .key = u"menu_select", .need = N::rows},
    {.kind = K::filter_same,
     .id = filter_same_submenu,
     .key = u"menu_filter_same",
     .need = N::current},
    {.id = cmd::copy_set_key,
     .key = u"menu_copy_setnum",
     .shortcut = key::alt | key::letter('C'),
     .need = N::current},
};

// The selection entries in the order of their ids.
struct select_entry
{
    const char16_t *key;
    int shortcut;
};
// Position gives the command id: entry n becomes cmd::select_sets + n in list_context_menu.
// Inserting a row in the middle shifts the ids of every later row.
constexpr select_entry select_entries[] = {
    {u"menu_select_all", key::ctrl('A')},
    {u"menu_select_wbs", key::ctrl('B')},
    {u"menu_select_old1w", key::ctrl('O') | key::shift},
    {u"menu_select_old3d", 0},
    {u"menu_select_old1d", 0},
    {u"menu_select_docs", 0},
};
// Ties the table to the id range. With six rows, cmd::select_sets_last must equal cmd::select_sets
// + 5.
static_assert(std::size(select_entries) == cmd::select_sets_last - cmd::select_sets + 1);

// kind is not set here, so the node keeps menu_node's default kind, which separator() and
// submenu() overwrite.
menu_node entry(int id, const QString &text, int shortcut = 0)
{
    menu_node node;
    node.id = id;
    node.text = text;
    node.shortcut = shortcut;
    return node;
}

menu_node separator()
{
    menu_node node;
    node.kind = menu_node::Kind::separator;
    return node;
}

// The node starts without children; the caller adds them or, for the bulk submenus, leaves it
// empty.
menu_node submenu(int id, const QString &title)
{
    menu_node node;
    node.kind = menu_node::Kind::submenu;
    node.id = id;
    node.text = title;
    return node;
}

} // namespace

// Makes one top-level node per row of list_entries, with every text looked up in the given
// language.
std::vector<menu_node> list_context_menu(const Texts &texts)
{
    std::vector<menu_node> nodes;
    for (const list_entry &e : list_entries) {
        switch (e.kind) {
        case K::separator:
            nodes.push_back(separator());
            break;
        case K::entry: {
            // The suffix goes in before the ellipsis. For example, documents_reveal shows
            // text("menu_document_show"), a blank, then text("txt_file_manager").
            QString text = texts.text(e.key);
            if (e.suffix)
                text += u' ' + texts.text(e.suffix);
            if (e.dialog)
                text += u'\u2026';
            nodes.push_back(entry(e.id, text, e.shortcut));
            break;
        }
        // Both bulk kinds become an empty submenu whose negative id marks where the bulk entries
        // go.
        case K::bulk_change:
        case K::bulk_mark:
            nodes.push_back(submenu(e.id, texts.text(e.key)));
            break;
        case K::select: {
            menu_node sub = submenu(e.id, texts.text(e.key));
            // Ids count up from cmd::select_sets in table order. The third row, menu_select_old1w,
            // gets cmd::select_sets + 2 and Ctrl+Shift+O.
            int id = cmd::select_sets;
            for (const select_entry &s : select_entries)
                sub.children.push_back(entry(id++, texts.text(s.key), s.shortcut));
            nodes.push_back(std::move(sub));
            break;
        }
        case K::filter_same: {
            menu_node sub = submenu(e.id, texts.text(e.key));
            // id advances only for entries, not separators.
            int id = cmd::filter_same;
            for (const same_value_entry &s : same_value_entries()) {
                // Once the ids reach past cmd::filter_same_last, the remaining same-value entries
                // are dropped, along with any separator that would have come before them.
                if (id > cmd::filter_same_last)
                    break;
                if (s.separator_before)
                    sub.children.push_back(separator());
                sub.children.push_back(entry(id++, same_value_text(texts, s)));
            }
            nodes.push_back(std::move(sub));
            break;
        }
        }
    }
    return nodes;
}

// Linear search over the table. The negative submenu ids match their submenu rows. Any id not in
// the table, such as a child of the selection or filter submenus, gets ListNeed::nothing.
ListNeed list_entry_need(int id)
{
    for (const list_entry &e : list_entries) {
        // Skipping separators keeps their id of -1 from ever answering.
        if (e.kind != K::separator && e.id == id)
            return e.need;
    }
    return ListNeed::nothing;
}

// Every id other than cmd::set_delete gives false, even when its entry has a shortcut.
bool key_belongs_to_list(int id)
{
    return id == cmd::set_delete;
}

int bulk_input_shortcut(int row)
{
    // Listed by hand because the key:: codes of F1 to F12 are not consecutive, so no arithmetic on
    // them gives the next key.
    static constexpr std::array<int, 12> f_keys{key::f1, key::f2,  key::f3,  key::f4,
                                                key::f5, key::f6,  key::f7,  key::f8,
                                                key::f9, key::f10, key::f11, key::f12};
    if (row >= 1 && row <= 12)
        return key::alt | f_keys[size_t(row - 1)];
    // Row 15 gives Alt+Shift+f_keys[2], which is F3. The index row - 13 stays inside the twelve
    // keys only while bulk_row_count is at most 25.
    if (row >= 13 && row < bulk_row_count)
        return key::alt | key::shift | f_keys[size_t(row - 13)];
    return 0;
}

} // namespace tandora
