// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "figures/figure_overview.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tandora {

class SetDataCache;
class Texts;
struct collection;

// What the minifigure window shows besides its rows.
struct figure_window_content
{
    FigureOverview overview;
    qint64 base = 0;        // figure copies of the counted sets
    qint64 extra = 0;       // additional figures
    QString total_line;     // "Minifigures: 120 + 3"
    QString grouping_label; // the grouping switch's label
};

// The overview of the counted sets (positions in list order), copies apart unless grouped,
// with the collection's additional figures when with_extras (the sums do not cover the
// selection only and no filter hides a set).
figure_window_content build_figure_window(const collection &c, const std::vector<size_t> &counted,
                                          bool grouped, bool with_extras, const SetDataCache &cache,
                                          const Texts &texts);

// The column headers, the sorted one with "▲" or "▼" after its text.
QStringList figure_headers(const Texts &texts, int sort_state);

// The sort state after a click on a column header: that column ascending, or the other
// direction when it is sorted already. Column 0 does not sort.
int clicked_sort_state(int sort_state, int column);

} // namespace tandora
