// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli figures: the minifigure overview as the window lists it.
#include "cli_support.h"

#include "figures/figure_window.h"
#include "properties/property_scope.h"
#include "services/set_data_cache.h"
#include "setlist/sort.h"
#include "setlist/status_sums.h"
#include "store/records.h"

#include <array>

namespace tandora::cli {

namespace {

// "3", "-3", "description" or "-description"; 0 when it is none of them.
int sort_state_of(const QString &text)
{
    static constexpr std::array<QStringView, figure_column::count> names = {
        u"", u"number", u"quantity", u"description", u"sets", u"exclusive", u"picture"};
    const bool descending = text.startsWith(u'-');
    const QString name = descending ? text.mid(1) : text;
    bool numeric = false;
    int column = name.toInt(&numeric);
    if (!numeric)
        column = int(std::find(names.begin() + 1, names.end(), name) - names.begin());
    if (column < figure_column::number || column >= figure_column::count)
        return 0;
    return descending ? -column : column;
}

} // namespace

int figures(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("figures wants one FILE"));
    const int sort = o.sort.isEmpty() ? figure_column::number : sort_state_of(o.sort);
    if (sort == 0)
        return fail(err, QStringLiteral("--sort wants a column 1-6 or its name, \"-\" before it "
                                        "for descending"));
    const Folders folders = resolve_folders();
    Context ctx(err, std::nullopt, british_english_texts(), CurrencyTable::built_in(), folders);
    if (!load_with_cache(ctx, o, err))
        return 1;
    const SetDataCache &cache = ctx.program.cache();
    collection &c = ctx.session.current();
    // In the order of the main list, as the window walks it: the first set a figure is found
    // in gives its description and mark.
    sort_sets(ctx.properties.context(c), c);

    // Every set is listed and none is selected: the sets the sums count, and the additional
    // figures unless the sums cover a selection.
    std::vector<size_t> counted;
    for (size_t i = 0; i < c.sets.size(); ++i) {
        if (counts_for_sums(c, c.sets[i], true))
            counted.push_back(i);
    }
    const bool grouped = !o.separate;
    const figure_window_content content =
        build_figure_window(c, counted, grouped, !has_bit(c.view_settings, view_bit::sum_selection),
                            cache, british_english_texts());
    const QStringList headers = figure_headers(british_english_texts(), sort);
    std::fprintf(out, "%s\n", headers.join(u'\t').toUtf8().constData());
    qsizetype row = 0;
    for (size_t index : figure_rows(content.overview, sort, o.search)) {
        const figure_entry &entry = content.overview.entries()[index];
        QStringList cells;
        ++row;
        for (int column = 0; column < figure_column::count; ++column)
            cells.append(printable(figure_cell(entry, column, grouped, row)));
        std::fprintf(out, "%s\n", cells.join(u'\t').toUtf8().constData());
    }
    // The window's line below the list, apart from the table.
    std::fprintf(out, "\n%s\n", content.total_line.toUtf8().constData());
    return 0;
}

} // namespace tandora::cli
