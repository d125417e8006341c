// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_menu.h"

#include "app/commands.h"
#include "core/texts.h"

namespace tandora {

namespace {

struct list_entry
{
    int id;
    const char16_t *key; // language key; the entry opens a window, so "..." follows it
    int shortcut;
};

constexpr list_entry list_entries[] = {
    {cmd::set_new, u"menu_set_new", key::alt | key::letter('N')},
    {cmd::set_dup, u"menu_set_dup", key::alt | key::letter('D')},
    {cmd::set_edit, u"menu_set_edit", key::enter},
};

} // namespace

std::vector<menu_node> list_context_menu(const Texts &texts)
{
    std::vector<menu_node> nodes;
    for (const list_entry &e : list_entries) {
        menu_node node;
        node.id = e.id;
        node.text = texts.text(e.key) + QStringLiteral("...");
        node.shortcut = e.shortcut;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

bool key_bound_by_list(int id)
{
    return id == cmd::set_edit;
}

} // namespace tandora
