// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/list_menu.h"

#include "core/commands.h"
#include "core/texts.h"
#include "editing/bulk_edit.h"
#include "editing/list_actions.h"

#include <array>

namespace tandora {

namespace {

struct list_entry
{
    enum class Kind : quint8 { entry, separator, bulk_change, bulk_mark, select, filter_same };
    Kind kind = Kind::entry;
    int id = -1;
    const char16_t *key = nullptr; // language key
    int shortcut = 0;
    const char16_t *suffix = nullptr; // after the text: "..." for entries opening a window
};

using K = list_entry::Kind;
constexpr char16_t more[] = u"...";

constexpr list_entry list_entries[] = {
    {K::entry, cmd::set_new, u"menu_set_new", key::alt | key::letter('N'), more},
    {K::entry, cmd::set_dup, u"menu_set_dup", key::alt | key::letter('D'), more},
    {K::entry, cmd::set_edit, u"menu_set_edit", key::enter, more},
    {K::bulk_change, bulk_submenu_change, u"menu_multi"},
    {K::bulk_mark, bulk_submenu_mark, u"menu_set_mark"},
    {K::separator},
    {K::entry, cmd::set_delete, u"menu_set_del"},
    {K::separator},
    {K::entry, cmd::data_receive, u"menu_bs_receive", key::alt | key::letter('U')},
    {K::entry, cmd::data_refresh, u"menu_bs_refresh"},
    {K::entry, cmd::data_remove, u"menu_bs_remove"},
    {K::entry, cmd::data_open, u"menu_bs_xml_open", key::alt | key::letter('O')},
    {K::entry, cmd::data_reveal, u"menu_bs_xml_show", key::alt | key::letter('B')},
    {K::separator},
    {K::entry, cmd::retail_override, u"menu_overwrite_uvp", 0, more},
    {K::entry, cmd::retail_override_remove, u"menu_overwrite_del"},
    {K::separator},
    {K::entry, cmd::documents_open, u"menu_document_open", key::alt | key::letter('E')},
    {K::entry, cmd::documents_reveal, u"menu_document_show", key::alt | key::letter('F'),
     u" (Finder)"},
    {K::separator},
    {K::select, -1, u"menu_select"},
    {K::filter_same, -1, u"menu_filter_same"},
    {K::entry, cmd::copy_set_key, u"menu_copy_setnum", key::alt | key::letter('C')},
};

// The selection entries in the order of their ids.
struct select_entry
{
    const char16_t *key;
    int shortcut;
};
constexpr select_entry select_entries[] = {
    {u"menu_select_all", key::cmd | key::letter('A')},
    {u"menu_select_wbs", key::cmd | key::letter('B')},
    {u"menu_select_old1w", key::cmd | key::letter('O')},
    {u"menu_select_old3d", 0},
    {u"menu_select_old1d", 0},
    {u"menu_select_docs", 0},
};
static_assert(std::size(select_entries) == cmd::select_sets_last - cmd::select_sets + 1);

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

menu_node submenu(int id, const QString &title)
{
    menu_node node;
    node.kind = menu_node::Kind::submenu;
    node.id = id;
    node.text = title;
    return node;
}

} // namespace

std::vector<menu_node> list_context_menu(const Texts &texts)
{
    std::vector<menu_node> nodes;
    for (const list_entry &e : list_entries) {
        switch (e.kind) {
        case K::separator:
            nodes.push_back(separator());
            break;
        case K::entry: {
            QString text = texts.text(e.key);
            if (e.suffix)
                text += QString::fromUtf16(e.suffix);
            nodes.push_back(entry(e.id, text, e.shortcut));
            break;
        }
        case K::bulk_change:
        case K::bulk_mark:
            nodes.push_back(submenu(e.id, texts.text(e.key)));
            break;
        case K::select: {
            menu_node sub = submenu(-1, texts.text(e.key));
            int id = cmd::select_sets;
            for (const select_entry &s : select_entries)
                sub.children.push_back(entry(id++, texts.text(s.key), s.shortcut));
            nodes.push_back(std::move(sub));
            break;
        }
        case K::filter_same: {
            menu_node sub = submenu(-1, texts.text(e.key));
            int id = cmd::filter_same;
            for (const same_value_entry &s : same_value_entries()) {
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

bool key_bound_by_list(int id)
{
    return id == cmd::set_edit;
}

int bulk_input_shortcut(int row)
{
    static constexpr std::array<int, 12> f_keys{key::f1, key::f2,  key::f3,  key::f4,
                                                key::f5, key::f6,  key::f7,  key::f8,
                                                key::f9, key::f10, key::f11, key::f12};
    if (row >= 1 && row <= 12)
        return key::alt | f_keys[size_t(row - 1)];
    if (row >= 13 && row < bulk_row_count)
        return key::alt | key::shift | f_keys[size_t(row - 13)];
    return 0;
}

} // namespace tandora
