// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pick_combo.h"

#include "editing/pick_lists.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>

#include <algorithm>

namespace tandora {

void fill_pick_combo(QComboBox *combo, const pick_row &row, const QString &first)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(first);
    // One insertion for all values: a large collection collects thousands of sellers.
    const qsizetype count =
        std::max<qsizetype>(0, std::min<qsizetype>(row.count, row.texts.size() - 1));
    combo->addItems(row.texts.mid(1, count));
    combo->setCurrentIndex(0);
}

} // namespace tandora
