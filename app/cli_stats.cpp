// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli stats: the grouped statistics of purchases and sales the program's text window
// shows.
#include "cli_support.h"

#include "services/set_data_cache.h"
#include "setlist/statistics.h"

#include <algorithm>
#include <iterator>

namespace tandora::cli {

int stats(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("stats wants one FILE"));
    struct grouping
    {
        const char *name;
        statistic kind;
    };
    static constexpr grouping groupings[] = {
        {"purchase-year", statistic::purchase_year},
        {"purchase-month", statistic::purchase_month},
        {"purchase-release", statistic::purchase_release},
        {"purchase-shop", statistic::purchase_shop},
        {"sale-year", statistic::sale_year},
        {"sale-month", statistic::sale_month},
        {"sale-release", statistic::sale_release},
        {"sale-shop", statistic::sale_shop},
    };
    const auto chosen =
        std::find_if(std::begin(groupings), std::end(groupings),
                     [&](const grouping &g) { return o.by == QLatin1StringView(g.name); });
    if (chosen == std::end(groupings))
        return fail(err, QStringLiteral("--by is purchase-year, purchase-month, purchase-release, "
                                        "purchase-shop, sale-year, sale-month, sale-release or "
                                        "sale-shop"));
    const Folders folders = resolve_folders();
    Context ctx(err, o.now, british_english_texts(), CurrencyTable::built_in(), folders);
    if (!load_with_cache(ctx, o, err))
        return 1;
    const QString text =
        grouped_statistics(ctx.properties.context(ctx.session.current()), chosen->kind);
    // The window's lines end in "\r"; here each is a line of its own.
    for (const QString &l : text.split(u'\r', Qt::SkipEmptyParts))
        print_line(out, l);
    return 0;
}

} // namespace tandora::cli
