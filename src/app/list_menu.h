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

// The context menu of the set list, in its order: new, duplicate and edit a set; the bulk-edit
// submenus; delete; download the selected sets' data, remove it, open and show the current
// set's data file; the retail price override; the current set's documents; the selection and
// same-value filter submenus; copy the set key.
std::vector<menu_node> list_context_menu(const Texts &texts);

// Whether the list binds an entry's key itself (Return on a row edits the set): the entry
// shows the key, but binding it a second time in the window would make the key ambiguous.
bool key_bound_by_list(int id);

// The key of a bulk-edit row's input entry: none for row 0, Alt+F1 to Alt+F12 for rows 1 to 12,
// Alt+Shift+F1 to Alt+Shift+F8 for rows 13 to 20.
int bulk_input_shortcut(int row);

} // namespace tandora
