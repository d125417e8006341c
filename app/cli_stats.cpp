// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli stats: the statistics of the listed sets the program's statistics window shows,
// as text lines and, with --chart, as the chart drawn into a file.
#include "chart_builder.h"
#include "cli_support.h"

#include "setlist/chart_data.h"
#include "setlist/statistics.h"

#include <QPalette>

namespace tandora::cli {

int stats(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("stats wants one FILE"));
    const statistic_row *row = statistic_named(o.by);
    if (!row) {
        QStringList names;
        for (const statistic_row &r : statistic_rows())
            names.append(QLatin1StringView(r.cli_name));
        const QString last = names.takeLast();
        return fail(err, QStringLiteral("--by is ") + names.join(QStringLiteral(", ")) +
                             QStringLiteral(" or ") + last);
    }
    const bool svg = o.chart.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    if (!o.chart.isEmpty() && !svg &&
        !o.chart.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return fail(err, QStringLiteral("--chart wants a file ending in .png or .svg"));

    ListedSets listed;
    if (!list_sets(o, false, err, listed))
        return 1;
    std::vector<size_t> positions;
    positions.reserve(listed.rows.size());
    for (size_t r = 0; r < listed.rows.size(); ++r)
        positions.push_back(listed.rows.set_at(r));
    const statistic_result result =
        compute_statistic(*listed.properties, listed.ctx->program.texts(), row->kind, positions);
    // The window's lines end in "\r"; here each is a line of its own.
    for (const QString &l : result.text.split(u'\r', Qt::SkipEmptyParts))
        print_line(out, l);
    if (o.chart.isEmpty())
        return 0;
    // A chart on paper: dark text on white, whatever the desktop's appearance.
    QString why;
    if (!write_chart(result.chart, o.chart, chart_file_size, paper_palette(), &why))
        return fail(err, o.chart + QStringLiteral(": ") + why);
    return 0;
}

} // namespace tandora::cli
