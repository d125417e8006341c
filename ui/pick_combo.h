// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;
class QString;

namespace tandora {

struct pick_row;

// Fills a drop-down from a row of the pick lists: first as entry 0, the row's values 1 to
// count as entries 1 to count; entry 0 is selected. The drop-down's signals are blocked while
// it fills, so a refill reports no change of its own.
void fill_pick_combo(QComboBox *combo, const pick_row &row, const QString &first);

} // namespace tandora
