// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/menu_model.h"

#include <vector>

namespace tandora {

class Texts;

// The places of the bulk-edit submenus among the nodes of the context menu: submenus with these
// ids and no children, filled from the value lists whenever those change. Their entries are
// bound to what they change, not to command ids.
inline constexpr int bulk_submenu_change = -2; // rows 0 to 18, "#menu_multi"
inline constexpr int bulk_submenu_mark = -3;   // rows 19 and 20, "#menu_set_mark"
// The other two submenus, so that each node of the menu can be told by its id.
inline constexpr int select_submenu = -4;
inline constexpr int filter_same_submenu = -5;

// The context menu of the set list, in its order: new, duplicate and edit a set; the bulk-edit
// submenus; delete; download the selected sets' data, remove it, open and show the current
// set's data file; the retail price override; the current set's documents; the selection and
// same-value filter submenus; copy the set key.
std::vector<menu_node> list_context_menu(const Texts &texts);

// What the list must have for an entry of the context menu (or a submenu, by its id) to be of
// use; without it the entry is shown disabled.
enum class ListNeed : unsigned char {
    nothing,   // a new set; the data file's entry shows the data folder without a set
    rows,      // the selections choose among the listed sets
    selection, // works on the selected sets
    current,   // works on the current set
};
ListNeed list_entry_need(int id);

// Whether an entry's key works only while the list has the keyboard: Delete in another part of
// the window (a saved filter, a text field) must not delete sets.
bool key_belongs_to_list(int id);

// The key of a bulk-edit row's input entry: none for row 0, Alt+F1 to Alt+F12 for rows 1 to 12,
// Alt+Shift+F1 to Alt+Shift+F8 for rows 13 to 20.
int bulk_input_shortcut(int row);

} // namespace tandora
