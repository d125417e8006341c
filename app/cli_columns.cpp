// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_support.h"

#include "properties/catalogue.h"
#include "properties/column_layout.h"

namespace tandora::cli {

// The column layout as the column window lists it, or with --reset the default layout saved
// as Reset columns leaves it.
int columns(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("columns wants one FILE"));
    Context ctx(err, o.now);
    LoadResult r;
    if (!load_input(ctx, o.positional[0], err, &r))
        return 1;
    collection &c = ctx.session.current();
    if (o.reset) {
        reset_columns(c);
        return save_and_report(ctx, QString(), out, err);
    }
    const Catalogue &catalogue = ctx.properties.catalogue();
    std::fputs("valID\tlabel\twidth\tshown\tprint\n", out);
    for (const column &col : c.columns) {
        const QStringList cells{
            QString::number(col.valID),
            printable(catalogue.label_with_unit(col.valID)),
            QString::number(col.width),
            col.cHide == 0 ? QStringLiteral("shown") : QStringLiteral("hidden"),
            col.print != 0 ? QStringLiteral("✿") : QString(),
        };
        std::fprintf(out, "%s\n", cells.join(u'\t').toUtf8().constData());
    }
    return 0;
}

} // namespace tandora::cli
