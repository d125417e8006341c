// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/figure_window.h"

#include "core/texts.h"
#include "services/set_data_cache.h"
#include "store/records.h"

#include <array>

namespace tandora {

figure_window_content build_figure_window(const collection &c, const std::vector<size_t> &counted,
                                          bool grouped, bool with_extras, const SetDataCache &cache,
                                          const Texts &texts)
{
    // The overview keeps copies apart exactly when not grouped; base and extra start at 0 and are
    // filled in below.
    figure_window_content out{
        build_overview(c, counted, !grouped, cache.minifig_folder()), 0, 0, {}, {}};
    // base is counted before any additional figures are added, so extra is the growth: 120
    // entries, then 123, gives extra 3 and the line "…: 120 + 3".
    out.base = out.overview.count();
    if (with_extras)
        out.overview.add_extra_figures(c.extra_figs,
                                       [&](const QString &key) { return cache.find_bl(key); });
    out.extra = out.overview.count() - out.base;
    out.total_line =
        texts.text(u"txt_fig_total") + QStringLiteral(": ") + QString::number(out.base);
    // Without additional figures the line ends with the base count alone.
    if (out.extra != 0)
        out.total_line += QStringLiteral(" + ") + QString::number(out.extra);
    // Grouped, the label gives the number of distinct entries; otherwise it is the plain switch
    // text.
    out.grouping_label = grouped ? texts.text(u"txt_fig_different") + QStringLiteral(": ") +
                                       QString::number(qsizetype(out.overview.entries().size()))
                                 : texts.text(u"txt_fig_group");
    return out;
}

QStringList figure_headers(const Texts &texts, int sort_state)
{
    static constexpr std::array<QStringView, figure_column::count> keys = {
        u"FOL_Index",   u"FOL_FigID",   u"FOL_FigAnz", u"FOL_FigName",
        u"FOL_FigSets", u"FOL_FigExcl", u"FOL_FigPic"};
    QStringList headers;
    for (int column = 0; column < figure_column::count; ++column) {
        QString text = texts.text(keys[size_t(column)]);
        // The sign of sort_state gives the direction and its absolute value the column; column 0
        // never gets an arrow.
        if (column != 0 && std::abs(sort_state) == column)
            text += sort_state > 0 ? QStringLiteral("▲") : QStringLiteral("▼");
        headers.append(text);
    }
    return headers;
}

int clicked_sort_state(int sort_state, int column)
{
    // A column outside figure_column::number up to count - 1 leaves the state as it was.
    if (column < figure_column::number || column >= figure_column::count)
        return sort_state;
    // A click on the sorted column flips the sign, e.g. 3 becomes -3 and then 3 again; another
    // column, say 4, gives 4, ascending.
    return std::abs(sort_state) == column ? -sort_state : column;
}

} // namespace tandora
