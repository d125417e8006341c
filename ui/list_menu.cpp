// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_menu.h"

#include "app/commands.h"
#include "core/texts.h"

namespace tandora {

namespace {

// One row of the context menu table; a separator row sets only its id, and the other fields keep
// these defaults.
struct list_entry
{
    int id;                        // -1: a separator
    const char16_t *key = nullptr; // language key
    int shortcut = 0;
    bool opens_window = false; // "..." follows the text
};

// The menu shows its entries in this array's order, since list_context_menu walks it front to back
// and adds one node per row.
constexpr list_entry list_entries[] = {
    {cmd::set_new, u"menu_set_new", key::alt | key::letter('N'), true},
    {cmd::set_dup, u"menu_set_dup", key::alt | key::letter('D'), true},
    {cmd::set_edit, u"menu_set_edit", key::enter, true},
    {-1},
    {cmd::data_receive, u"menu_bs_receive", key::alt | key::letter('U')},
    {cmd::data_remove, u"menu_bs_remove"},
    {cmd::data_open, u"menu_bs_xml_open", key::alt | key::letter('O')},
    {cmd::data_reveal, u"menu_bs_xml_show", key::alt | key::letter('B')},
};

} // namespace

std::vector<menu_node> list_context_menu(const Texts &texts)
{
    std::vector<menu_node> nodes;
    for (const list_entry &e : list_entries) {
        menu_node node;
        // A separator node is pushed with only its kind set here; no id, text or shortcut is
        // assigned.
        if (e.id < 0) {
            node.kind = menu_node::Kind::separator;
            nodes.push_back(std::move(node));
            continue;
        }
        node.id = e.id;
        node.text = texts.text(e.key);
        // The "..." is appended after the language lookup, so it follows the text in every
        // language.
        if (e.opens_window)
            node.text += QStringLiteral("...");
        node.shortcut = e.shortcut;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

bool key_bound_by_list(int id)
{
    // Only the edit entry counts, because the list binds its Return key itself.
    return id == cmd::set_edit;
}

} // namespace tandora
