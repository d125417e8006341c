// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli edit: one bulk edit of the context menu on the sets the list filters give.
#include "cli_filters.h"
#include "cli_support.h"

#include "editing/bulk_edit.h"
#include "editing/pick_lists.h"
#include "properties/formatting.h"
#include "services/set_data_cache.h"
#include "setlist/extended_filter.h"
#include "setlist/quick_filter.h"

#include <vector>

namespace tandora::cli {

namespace {

QString field_names()
{
    QStringList names;
    for (int row = 0; row < bulk_row_count; ++row)
        names.append(bulk_field_name(row));
    return names.join(QStringLiteral(", "));
}

} // namespace

int edit(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("edit wants one FILE"));
    if (o.assignment.isEmpty())
        return fail(err, QStringLiteral("edit wants --set FIELD=VALUE"));
    const qsizetype equals = o.assignment.indexOf(u'=');
    if (equals <= 0)
        return fail(err, QStringLiteral("--set wants FIELD=VALUE"));
    const QString field = o.assignment.left(equals);
    const QString value = o.assignment.mid(equals + 1).trimmed();
    const int row = bulk_row_of_field(field);
    if (row < 0)
        return fail(err, QStringLiteral("unknown --set field ") + field +
                             QStringLiteral("; one of ") + field_names());
    if (row == pick::colours && !value.isEmpty() && parse_colour(value) < 0)
        return fail(err, QStringLiteral("--set color wants #rrggbb, not ") + value);

    const Folders folders = resolve_folders();
    const Texts &texts = british_english_texts();
    Context ctx(err, o.now, texts, CurrencyTable::built_in(), folders);
    if (!load_with_cache(ctx, o, err))
        return 1;
    collection &c = ctx.session.current();

    PickLists &lists = ctx.program.pick_lists();
    lists.collect_pick_lists(c);
    QuickFilter quick;
    filter current;
    QString why;
    if (!read_filter_options(o.filters, c, lists, &quick, &current, &why))
        return fail(err, why);
    // The listed sets without sorting the collection: the file keeps its order.
    std::vector<size_t> positions;
    {
        const ExtendedFilterCheck extended(ctx.properties.context(c), current);
        for (size_t i = 0; i < c.sets.size(); ++i) {
            if (!quick_filter_rejects(quick, c.sets[i]) && extended.accepts(c.sets[i]))
                positions.push_back(i);
        }
    }

    // An empty VALUE stands for the remove entry: the program's input box would end the action,
    // and the command line has no other way to reach that entry.
    const bulk_choice choice{
        row, value.isEmpty() ? bulk_choice::Entry::remove : bulk_choice::Entry::input, 0};
    const NumberFormat format = NumberFormat::of(c, texts);
    const BulkEditScope scope{lists, texts, format, folders.home, {}};
    const qint64 changed = bulk_edit(c, positions, choice, value, scope, *ctx.clock);
    line(out, "changed", changed);
    if (changed == 0)
        return 0;
    ctx.session.mark_modified();
    return save_and_report(ctx, QString(), out, err);
}

} // namespace tandora::cli
