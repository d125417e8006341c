// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli edit: one bulk edit of the context menu on the sets the list filters give.
#include "cli_filters.h"
#include "cli_support.h"

#include "editing/bulk_edit.h"
#include "editing/pick_lists.h"
#include "editing/set_editor.h"
#include "properties/catalogue.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "services/set_data_cache.h"
#include "setlist/extended_filter.h"
#include "setlist/quick_filter.h"

#include <vector>

namespace tandora::cli {

namespace {

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The edit runs on copies of the listed sets, so the collection and its file stay as they are;
// a set would change where its copy is stored differently afterwards. A line per such set:
// "10294-1 #12: location: "Shelf" → "Attic"", #12 its place in the file (copies share a key).
qint64 dry_run(Context &ctx, const collection &c, std::span<const size_t> positions,
               const bulk_choice &choice, const QString &value, const BulkEditScope &scope,
               const QString &field, FILE *out)
{
    collection trial;
    trial.sets.reserve(positions.size());
    std::vector<size_t> places(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        trial.sets.push_back(c.sets[positions[i]]);
        places[i] = i;
    }
    std::vector<size_t> changed_at;
    const qint64 changed = bulk_edit(trial, places, choice, value, scope, *ctx.clock, &changed_at);
    const PropertyContext &properties = ctx.properties.context(c);
    const qint64 column = bulk_column(choice.row);
    for (const size_t i : changed_at) {
        const own_set &before = c.sets[positions[i]];
        const own_set &after = trial.sets[i];
        const qint64 row = qint64(positions[i]);
        print_line(out, set_key(before) + QStringLiteral(" #") + QString::number(row + 1) +
                            QStringLiteral(": ") + field + QStringLiteral(": ") +
                            quoted(display_text(properties, before, column, row)) +
                            QStringLiteral(" → ") +
                            quoted(display_text(properties, after, column, row)));
    }
    return changed;
}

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
    // A value the field cannot take changes nothing, as in the program's input box.
    if (const QString problem = bulk_input_problem(scope, row, value); !problem.isEmpty())
        return fail(err, field + QStringLiteral(": ") + problem.simplified());
    if (o.dry_run) {
        line(out, "changed", dry_run(ctx, c, positions, choice, value, scope, field, out));
        return 0;
    }
    StepRecorder step(c, QString());
    step.before_change(positions, bulk_written_fields(row));
    std::vector<size_t> changed_at;
    const qint64 changed = bulk_edit(c, positions, choice, value, scope, *ctx.clock, &changed_at);
    line(out, "changed", changed);
    if (!ctx.session.record(step.finish(changed_at)))
        return 0;
    return save_and_report(ctx, QString(), out, err);
}

} // namespace tandora::cli
