// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/bulk_edit.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;

namespace tandora {

class PickLists;
class Texts;

// Called with the choice of a bulk-edit entry and, for a value entry, the value's text as the
// entry showed it.
using BulkChooser = std::function<void(const bulk_choice &choice, const QString &value_text)>;

// Fills the menu with one submenu per value-list row from first to last: the row's title (with
// a picture of its image table, where it has one), the input entry showing its key, the remove
// entry and, after a separator, one entry per value (each with its picture). The entries are
// bound to their choices; nothing of them reaches the command dispatch.
void fill_bulk_menu(QMenu *menu, const PickLists &lists, const Texts &texts, int first, int last,
                    const BulkChooser &choose);

// The colours the swatches of the colour row stand for, by swatch index (red in the lowest
// byte; -1 for swatch 0).
std::vector<qint64> swatch_colours();

} // namespace tandora
