// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/menu_model.h"

#include <vector>

namespace tandora {

class Texts;

// The context menu of the set list, in its order: new, duplicate and edit a set; then download
// the selected sets' data, remove it, open and show the current set's data file.
std::vector<menu_node> list_context_menu(const Texts &texts);

// Whether the list binds an entry's key itself (Return on a row edits the set): the entry
// shows the key, but binding it a second time in the window would make the key ambiguous.
bool key_bound_by_list(int id);

} // namespace tandora
