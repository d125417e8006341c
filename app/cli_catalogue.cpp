// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline catalogue from the command line: importing the downloaded catalogue files,
// searching them, and adding sets by number or barcode as the add bar does.
#include "cli_support.h"

#include "app/add_sets.h"
#include "core/clock.h"
#include "core/folders.h"
#include "core/texts.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "services/catalogue_import.h"
#include "services/set_data_cache.h"
#include "services/set_search.h"
#include "store/records.h"

#include <QDir>

namespace tandora::cli {

namespace {

// The data folder of the catalogue: --data-folder, else the default one (that of a collection
// that names none).
QString catalogue_folder(const Options &o, const Folders &folders)
{
    return data_folder_of(o, folders, collection());
}

int import_files(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 3)
        return fail(err, QStringLiteral("catalogue import wants SETS.csv and THEMES.csv"));
    Context ctx(err, o.now, british_english_texts(), CurrencyTable::built_in(), resolve_folders());
    const QString folder = catalogue_folder(o, ctx.folders);
    QDir().mkpath(folder);
    const QString target = folder + OfflineCatalogue::file_name;
    const CatalogueImport result = import_catalogue(o.positional[1], o.positional[2], target,
                                                    ctx.clock->now(), ctx.program.texts());
    for (const QString &problem : result.problems)
        CliPrompt::warn(err, problem);
    if (!result.ok)
        return fail(err, result.error);
    line(out, "sets", result.sets);
    line(out, "themes", result.themes);
    line(out, "skipped", result.skipped);
    line(out, "ignored", result.ignored);
    line(out, "written", target);
    return 0;
}

int search(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() < 2)
        return fail(err, QStringLiteral("catalogue search wants TEXT"));
    Context ctx(err, o.now, british_english_texts(), CurrencyTable::built_in(), resolve_folders());
    SetDataCache &cache = ctx.program.cache();
    cache.set_up_folders(catalogue_folder(o, ctx.folders));
    cache.load_cache(ctx.session.current());
    if (!cache.catalogue().error().isEmpty())
        CliPrompt::warn(err, cache.catalogue().path() + QStringLiteral(": ") +
                                 cache.catalogue().error());
    SetSearch finder;
    const QString text = o.positional.mid(1).join(u' ');
    for (const set_proposal &p : finder.search(cache, text)) {
        // Each cell kept to its column: tabs and line breaks inside become blanks.
        const QStringList cells = {printable(p.key), printable(p.name),
                                   p.year > 0 ? QString::number(p.year) : QString(),
                                   printable(p.theme)};
        std::fprintf(out, "%s\n", cells.join(u'\t').toUtf8().constData());
    }
    return 0;
}

} // namespace

int catalogue(const Options &o, FILE *out, FILE *err)
{
    const QString what = o.positional.value(0);
    if (what == QStringLiteral("import"))
        return import_files(o, out, err);
    if (what == QStringLiteral("search"))
        return search(o, out, err);
    return fail(err, QStringLiteral("catalogue wants import or search"));
}

int add(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() < 2)
        return fail(err, QStringLiteral("add wants FILE and at least one KEY_OR_BARCODE"));
    qint64 template_code = 0;
    if (!o.template_code.isEmpty()) {
        bool ok = false;
        template_code = o.template_code.toLongLong(&ok);
        if (!ok || template_code < 0 || template_code > template_code::lost)
            return fail(err, QStringLiteral("--template wants 0 to 5"));
    }
    Context ctx(err, o.now, british_english_texts(), CurrencyTable::built_in(), resolve_folders());
    if (!load_with_cache(ctx, o, err))
        return 1;
    SetAdder adder(ctx.program);
    // Every set is added or none: a refused one leaves the file as it was.
    QStringList added;
    for (const QString &wanted : o.positional.mid(1)) {
        // Set numbers and barcodes only: words would add whatever matches best today.
        if (classify_add_input(wanted, [](QStringView) { return false; }).kind ==
            add_input::Kind::words)
            return fail(err, ctx.program.texts().text(u"add_bad_number").replace(u'@', wanted));
        const AddOutcome outcome = adder.add(wanted, std::nullopt, template_code, false);
        if (!outcome.added)
            return fail(err, outcome.message.isEmpty() ? wanted : outcome.message);
        const own_set &set = ctx.session.current().sets[outcome.position];
        added.append(outcome.key +
                     (outcome.unknown ? QString() : u' ' + clean(set_data(set).name)));
        if (outcome.unknown)
            CliPrompt::warn(err, outcome.message);
    }
    for (const QString &set : added)
        line(out, "added", set);
    return save_and_report(ctx, QString(), out, err);
}

} // namespace tandora::cli
