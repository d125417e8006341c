// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_commands.h"

#include "cli_filters.h"
#include "cli_support.h"

#include "app/about.h"
#include "app/import_file.h"
#include "app/language_files.h"
#include "app/language_texts.h"
#include "app/session.h"
#include "core/folders.h"
#include "core/ini_file.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "editing/pick_lists.h"
#include "editing/reminders.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"
#include "exchange/set_export.h"
#include "exchange/set_import.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "properties/formatting.h"
#include "properties/property_scope.h"
#include "properties/property_values.h"
#include "services/set_data_cache.h"
#include "setlist/list_columns.h"
#include "setlist/set_list.h"
#include "setlist/sort.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace tandora::cli {

namespace {

// Printed whole on an empty command line, for --help and after an unknown command, and cut into
// per-command blocks by command_usage, which depends on its layout. A command's first line starts
// with exactly two blanks and then the name. Every wrapped option line and every description line
// starts with more blanks. A new entry must keep that layout, or its help merges into the entry
// above. Both catalogue entries start with the word "catalogue", so "catalogue --help" shows the
// two together.
constexpr char usage[] =
    "usage: tandora-cli <command> [arguments]\n"
    "       tandora-cli --help | --version | <command> --help\n"
    "  info FILE                       facts about a collection file\n"
    "  convert IN OUT [--format indented|compact] [--now \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                                  load IN as the program does and save it as OUT\n"
    "  new OUT [--now \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                                  write a new empty collection\n"
    "  list FILE [--language en-gb|en-us|de|PATH] [--data-folder DIR] [--columns ID,ID,...]\n"
    "            [--sort ID[:asc|:desc]] [--plain] [--now \"YYYY-MM-DD hh:mm:ss\"]\n"
    "            [--quick FIELD=TEXT|FIELD!=TEXT]... [--only BOX,BOX,...]\n"
    "            [--filter NAME | --condition ID:OP:TEXT...] [--logic and|or] [--invert]\n"
    "            [--case-sensitive]\n"
    "                                  the sets as the list shows them: a line of column\n"
    "                                  titles, then a line per listed set, cells between\n"
    "                                  tabs. FIELD: number name theme tags mytags year\n"
    "                                  platform seller location addition group\n"
    "                                  packaging-type availability figtag (the entry's\n"
    "                                  text), condition state completeness template (the\n"
    "                                  entry's code); != ticks the negation box. BOX:\n"
    "                                  packaging instructions notes for-sale reminder\n"
    "                                  present. --filter: a saved filter of the file\n"
    "  export FILE OUT --format brickset|rebrickable|own|table|data [the options of list\n"
    "            but --plain]\n"
    "                                  the listed sets written to OUT (\".csv\" or \".py\"\n"
    "                                  appended when missing): set lists with counts, every\n"
    "                                  field, the table as shown, or a Python data file\n"
    "  reminders FILE [--data-folder DIR] [--now \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                                  the due reminders, a line per set: \"KEY: NAME\",\n"
    "                                  \" (-N)\" after it when due N days ago\n"
    "  import FILE CSV --format brickset|rebrickable|brickset-collection|own\n"
    "         [--zero add|skip] [--now \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                                  add the sets of a CSV file and save FILE; --zero:\n"
    "                                  lines of quantity 0 add one set or none (skip)\n"
    "  download FILE [--sets KEY,KEY,...] [--what sets|figures|both] [--pictures]\n"
    "           [--refresh] [--data-folder DIR]\n"
    "                                  fetch set data, previews and minifigure lists of the\n"
    "                                  collection's sets (or those named) into the data\n"
    "                                  folder: progress on stderr, the summary and the\n"
    "                                  problems on stdout; --pictures fetches previews\n"
    "                                  already there again; --refresh fetches only the set\n"
    "                                  data changed since it was fetched, and previews\n"
    "                                  whose address changed. FILE is not changed\n"
    "  key-usage [FILE]                the use of the API key over the last days, with the\n"
    "                                  date format of FILE when given\n"
    "  figures FILE [--data-folder DIR] [--separate] [--sort [-]COLUMN] [--search TEXT]\n"
    "                                  the minifigures of the sets as the minifigure window\n"
    "                                  lists them: a line of titles, then a line per figure\n"
    "                                  (or copy with --separate), cells between tabs.\n"
    "                                  COLUMN: 1-6 or number quantity description sets\n"
    "                                  exclusive picture; \"-\" sorts descending\n"
    "  columns FILE [--reset] [--now \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                                  the column layout, a line per column: id, label,\n"
    "                                  width, shown or hidden, \"✿\" when printed; --reset\n"
    "                                  puts back the default layout and saves FILE\n"
    "  edit FILE --set FIELD=VALUE [--dry-run] [--data-folder DIR]\n"
    "       [--now \"YYYY-MM-DD hh:mm:ss\"] [the filter options of list]\n"
    "                                  one bulk edit of the listed sets, VALUE as typed\n"
    "                                  into the context menu's input entry (an empty\n"
    "                                  VALUE removes); saves FILE with backups when a set\n"
    "                                  changed. --dry-run writes nothing and prints a line\n"
    "                                  per set that would change: KEY #PLACE: FIELD:\n"
    "                                  \"OLD\" → \"NEW\" (PLACE: the set's place in FILE, from\n"
    "                                  1; the texts as the list shows them), then\n"
    "                                  \"changed: N\". FIELD: template purc.date purc.platform\n"
    "                                  purc.person sell.person purc.condition location\n"
    "                                  addition mygroup state completeness packaging\n"
    "                                  instructions to_sell reminder_date documents\n"
    "                                  purc.number mytags (adds) mytags- (removes) marker\n"
    "                                  color (#rrggbb)\n"
    "  stats FILE --by purchase-year|purchase-month|purchase-release|purchase-shop|\n"
    "       sale-year|sale-month|sale-release|sale-shop|over-time|theme\n"
    "       [--chart OUT.png|OUT.svg] [--language en-gb|en-us|de|PATH] [--data-folder DIR]\n"
    "       [--now \"YYYY-MM-DD hh:mm:ss\"] [the filter options of list]\n"
    "                                  a statistic of the listed sets, a line each: what\n"
    "                                  was spent or earned per group (\"KEY: AMOUNT (N\n"
    "                                  Sets)\"), the sets owned, spent and received at\n"
    "                                  the end of each month with a purchase or sale and\n"
    "                                  the estimated value now, or sets, pieces and money\n"
    "                                  per theme; --chart also draws the chart the\n"
    "                                  program shows into a PNG picture or SVG drawing\n"
    "  print FILE --pdf OUT | --png BASE [--language en-gb|en-us|de|PATH] [--data-folder DIR]\n"
    "        [--sort ID[:asc|:desc]] [--now \"YYYY-MM-DD hh:mm:ss\"] [the filter options of\n"
    "        list]\n"
    "                                  the listed sets as the program prints them: A4 pages\n"
    "                                  of the printed columns, into one PDF file (\".pdf\"\n"
    "                                  appended when missing) or PNG pages at 200 dpi\n"
    "                                  (BASE.png, BASE(2).png, ...); files of these names\n"
    "                                  are replaced\n"
    "  demo DIR [--sets N] [--now \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                                  write a made-up collection of N sets (300 when not\n"
    "                                  given) as DIR/legosets.json with its downloaded data,\n"
    "                                  previews and minifigure pictures in DIR/data/, dated\n"
    "                                  from the day of now; files of these names are\n"
    "                                  replaced\n"
    "  catalogue import SETS.csv[.gz] THEMES.csv[.gz] [--data-folder DIR]\n"
    "                                  make the offline catalogue of the data folder (the\n"
    "                                  default one when not given) from Rebrickable's\n"
    "                                  downloaded set and theme lists, plain or gzip; an\n"
    "                                  older catalogue is replaced only when both files\n"
    "                                  read. Lines that cannot be read are warned about\n"
    "  catalogue search TEXT [--data-folder DIR]\n"
    "                                  the sets of the offline catalogue and the downloaded\n"
    "                                  data whose number starts with TEXT or whose name and\n"
    "                                  theme hold its words, best first: KEY, name, year,\n"
    "                                  theme between tabs\n"
    "  add FILE KEY_OR_BARCODE... [--template 0-5] [--data-folder DIR]\n"
    "      [--now \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                                  add a new set for each set number (10294 is\n"
    "                                  10294-1) or EAN-13/UPC-A barcode, as the add bar\n"
    "                                  does, and save FILE with backups; a barcode no data\n"
    "                                  knows or a misread one adds nothing at all\n";

// Loads FILE the way the program does and prints one "key: value" fact per line, followed by the
// load report. Nothing is saved, so the file is read only.
int info(const Options &o, FILE *out, FILE *err)
{
    // Exactly one positional argument: the command name is not in o.positional, because run passes
    // only the words after it to parse_options.
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("info wants one FILE"));
    Context ctx(err, o.now);
    LoadResult r;
    if (!load_input(ctx, o.positional[0], err, &r))
        return 1;
    const collection &c = ctx.session.current();
    qint64 visible = 0;
    // A column counts as visible only when cHide is exactly 0; any other value counts as hidden,
    // the same test the columns command uses for "shown".
    for (const column &col : c.columns)
        visible += col.cHide == 0 ? 1 : 0;
    line(out, "file", ctx.session.file_path());
    line(out, "version", r.version);
    line(out, "migrated", r.migrated ? QStringLiteral("yes") : QStringLiteral("no"));
    line(out, "sets", qint64(c.sets.size()));
    line(out, "columns", qint64(c.columns.size()));
    line(out, "visible_columns", visible);
    line(out, "filters", qint64(c.filters.size()));
    line(out, "json_format", c.json_format);
    line(out, "backup_steps", c.backup_steps);
    line(out, "sort_col", c.sort_col);
    line(out, "sort_dir", c.sort_dir);
    line(out, "last_saved", wall_clock_text(c.last_saved));
    // The load report comes after the facts, so a caller reading fixed keys finds them first.
    report_lines(out, r.report);
    return 0;
}

// Loads IN and saves it as OUT, optionally switching the stored JSON layout; the loaded file
// itself is left as it was.
int convert(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 2)
        return fail(err, QStringLiteral("convert wants IN and OUT"));
    // Empty means --format was not given, so the file keeps its own json_format. The option is
    // checked before anything is loaded, so a bad value such as "pretty" fails without reading IN.
    std::optional<qint64> format;
    if (o.format == QStringLiteral("indented"))
        format = storage_format::indented;
    else if (o.format == QStringLiteral("compact"))
        format = storage_format::compact;
    else if (!o.format.isEmpty())
        return fail(err, QStringLiteral("--format is indented or compact"));
    Context ctx(err, o.now);
    LoadResult r;
    if (!load_input(ctx, o.positional[0], err, &r))
        return 1;
    // Only an explicit --format overrides the layout the file was stored in.
    if (format)
        ctx.session.current().json_format = *format;
    line(out, "version", r.version);
    line(out, "sets", qint64(ctx.session.current().sets.size()));
    report_lines(out, r.report);
    // The other saving commands pass an empty path, while convert passes OUT, so the result is
    // written to OUT.
    return save_and_report(ctx, o.positional[1], out, err);
}

// The empty collection gets OUT as its path from new_collection first, so the save with an empty
// path goes there.
int new_collection(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("new wants OUT"));
    Context ctx(err, o.now);
    ctx.session.new_collection(o.positional[0]);
    return save_and_report(ctx, QString(), out, err);
}

// The built-in language of a short name, or a language file; false with the reason in *error.
bool load_language(const QString &choice, Texts &texts, QString *error)
{
    // A short name that language_index knows (a non-negative index) picks the built-in language's
    // resource. Anything else, with index -1, is treated as a path to a language file. For
    // example, "./mine.lang" is read through load_language_texts.
    const int index = language_index(choice);
    if (index >= 0)
        return texts.load_file(built_in_languages()[size_t(index)].resource.toString(), error);
    return load_language_texts(choice, texts, error);
}

// "4,6,21" as property ids.
bool parse_columns(const QString &text, std::vector<qint64> *ids)
{
    // Each comma-separated part is trimmed and must be a known property id, or the whole text is
    // refused. An empty part, as in "3,,4" or a trailing comma, fails toLongLong. Ids already
    // pushed stay in *ids when a later part fails, but the caller then gives up anyway. Duplicates
    // are kept in order, so "4, 6,4" yields {4, 6, 4}.
    for (const QString &part : text.split(u',')) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || !is_property_id(id))
            return false;
        ids->push_back(id);
    }
    return true;
}

// "ID", "ID:asc" or "ID:desc"; without a direction the property's own one.
bool parse_sort(const QString &text, collection &c)
{
    // "12:desc" sorts by property 12 descending, and "12" uses property 12's own default
    // direction. "12:up", "12:ASC" (the test is case-sensitive) and "12:asc:x" (three parts) are
    // refused. The collection's sort is changed only when the whole text is valid.
    const QStringList parts = text.split(u':');
    bool ok = false;
    const qint64 id = parts[0].trimmed().toLongLong(&ok);
    if (!ok || !is_property_id(id) || parts.size() > 2)
        return false;
    qint64 direction = property_def_of(id).sortDir;
    if (parts.size() == 2) {
        if (parts[1] == QStringLiteral("asc"))
            direction = sort_order::ascending;
        else if (parts[1] == QStringLiteral("desc"))
            direction = sort_order::descending;
        else
            return false;
    }
    // Sets the in-memory sort column and direction of the loaded collection, replacing whatever
    // the file had stored.
    c.sort_col = id;
    c.sort_dir = direction;
    return true;
}

// One line of cells: a cell keeps to its line and column.
void print_cells(FILE *out, const QStringList &cells)
{
    // Each "\r\n" pair becomes a single blank before printable, which turns the remaining tabs and
    // line breaks into blanks. So "a\r\nb" prints as "a b" rather than with two blanks, and every
    // cell stays inside its tab-separated column on one line.
    QStringList shown;
    shown.reserve(cells.size());
    for (const QString &cell : cells)
        shown.append(printable(QString(cell).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    std::fprintf(out, "%s\n", shown.join(u'\t').toUtf8().constData());
}

// Prints a line of column titles, then one line per set the filters let through, in the order the
// rows hold them.
int list(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("list wants one FILE"));
    // list_sets fills listed: the Context that owns the loaded file, the chosen column ids, the
    // filters and the filtered, sorted rows.
    ListedSets listed;
    if (!list_sets(o, o.plain, err, listed))
        return 1;
    const collection &c = listed.coll();
    QStringList cells;
    for (qint64 id : listed.columns)
        cells.append(column_title(listed.ctx->properties.catalogue(), c, id));
    print_cells(out, cells);
    // set_at maps a listed position to an index into c.sets, so hidden sets are skipped.
    // display_text also gets the set's place in the listed order.
    for (size_t row = 0; row < listed.rows.size(); ++row) {
        const own_set &s = c.sets[listed.rows.set_at(row)];
        cells.clear();
        for (qint64 id : listed.columns)
            cells.append(display_text(*listed.properties, s, id, qint64(row)));
        print_cells(out, cells);
    }
    return 0;
}

// The listed sets written to a file in one of the export formats; the table with plain
// numbers, as the program writes it.
int export_sets(const Options &o, FILE *out, FILE *err)
{
    // Exactly FILE and OUT. The format is checked before FILE is loaded, and an unknown name fails
    // with the list of valid export names.
    if (o.positional.size() != 2)
        return fail(err, QStringLiteral("export wants FILE and OUT"));
    using Direction = ExchangeFormats::Direction;
    const int format = ExchangeFormats::of_cli_name(o.format, Direction::export_);
    if (format < 0)
        return fail(err, QStringLiteral("--format is ") +
                             ExchangeFormats::cli_names(Direction::export_));
    ListedSets listed;
    // Always plain, whatever --plain says; run refuses --plain for export anyway.
    if (!list_sets(o, true, err, listed))
        return 1;
    const collection &c = listed.coll();
    // The format definitions, including each one's file extension, are read from the endpoints ini
    // file in the resolved folders.
    const ExchangeFormats formats(IniFile::load(listed.ctx->folders.endpoints_file));
    const exchange_format &def = formats.at(format);
    QString path = o.positional[1];
    // The extension is appended only when OUT lacks it: "out" becomes "out.csv" while "out.csv"
    // stays as it is. The test is case-sensitive, so "OUT.CSV" becomes "OUT.CSV.csv".
    if (!path.endsWith(def.extension))
        path += def.extension;
    // These pointers point into the collection held by listed's Context, which lives until this
    // function returns, so they stay valid through export_text.
    std::vector<const own_set *> sets;
    sets.reserve(listed.rows.size());
    for (size_t row = 0; row < listed.rows.size(); ++row)
        sets.push_back(&c.sets[listed.rows.set_at(row)]);
    qint64 exported = 0;
    const QByteArray text =
        export_text(format, def, *listed.properties, sets, listed.columns, QString(), &exported);
    QString why;
    // On a failed write the reason goes to err and nothing is reported on out.
    if (!write_export(path, text, &why))
        return fail(err, why);
    line(out, "written", path);
    line(out, "exported", exported);
    return 0;
}

// The report of due reminders the program shows after loading the file, a line per set.
int reminders(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("reminders wants one FILE"));
    const Folders folders = resolve_folders();
    // The texts are always British English here, because reminders takes no --language option.
    Context ctx(err, o.now, british_english_texts(), CurrencyTable::built_in(), folders);
    if (!load_with_cache(ctx, o, err))
        return 1;
    // In the order of the main list, as the program reports them after a load.
    collection &c = ctx.session.current();
    // Sorting first makes due_reminder_lines follow the main list's order. The sort changes only
    // the order in memory, and the file is not saved.
    sort_sets(ctx.properties.context(c), c);
    for (const QString &l : due_reminder_lines(c, *ctx.clock))
        print_line(out, l);
    return 0;
}

// Adds the sets of a CSV file as the program's import does; the question about lines of
// quantity 0 is answered by --zero.
int import_csv(const Options &o, FILE *out, FILE *err)
{
    // Adds the sets of CSV to FILE and saves FILE only when at least one set was added.
    if (o.positional.size() != 2)
        return fail(err, QStringLiteral("import wants FILE and CSV"));
    using Direction = ExchangeFormats::Direction;
    const int format = ExchangeFormats::of_cli_name(o.format, Direction::import);
    if (format < 0)
        return fail(err,
                    QStringLiteral("--format is ") + ExchangeFormats::cli_names(Direction::import));
    // --zero must be empty, "add" or "skip", matched case-sensitively. When it is not given, lines
    // of quantity 0 are skipped.
    if (!o.zero.isEmpty() && o.zero != QStringLiteral("add") && o.zero != QStringLiteral("skip"))
        return fail(err, QStringLiteral("--zero is add or skip"));
    const ZeroLines zero = o.zero == QStringLiteral("add") ? ZeroLines::add : ZeroLines::skip;

    Context ctx(err, o.now, british_english_texts(), CurrencyTable::built_in(), resolve_folders());
    LoadResult r;
    if (!load_input(ctx, o.positional[0], err, &r))
        return 1;
    // A non-empty error aborts before anything is saved, so FILE stays as it was.
    const ImportResult result = import_file(ctx.program, format, o.positional[1], zero);
    if (!result.error.isEmpty())
        return fail(err, result.error);
    line(out, "imported", result.added);
    // Listed problems go to err one per line. Problems beyond the listed ones are summed up in one
    // more warning, built from the txt_import_more text with '@' replaced by their count.
    for (const QString &problem : result.problems)
        print_line(err, QStringLiteral("warning: ") + problem);
    if (result.unlisted_problems > 0)
        print_line(err, QStringLiteral("warning: ") +
                            ctx.program.texts()
                                .text(u"txt_import_more")
                                .replace(u'@', QString::number(result.unlisted_problems)));
    // With nothing added there is nothing to save: exit code 0 and FILE untouched.
    if (result.added == 0)
        return 0;
    return save_and_report(ctx, QString(), out, err);
}

} // namespace

// Builds everything a listing needs, in a fixed order. First the texts (en-gb when --language is
// empty) and the currency table. Then the Context inside listed, the loaded file, the column ids,
// the optional sort and the data cache. Then the pick lists collected from the file, the filters
// read against those lists, plain mode, and finally the refreshed rows. On any failure the reason
// is already on err and the function returns false.
bool list_sets(const Options &o, bool plain, FILE *err, ListedSets &listed)
{
    QString why;
    Texts texts;
    if (!load_language(o.language.isEmpty() ? QStringLiteral("en-gb") : o.language, texts, &why)) {
        fail(err,
             QStringLiteral("cannot read the language ") + o.language + QStringLiteral(": ") + why);
        return false;
    }
    const Folders folders = resolve_folders();
    // The currency file is used only when it exists and is non-empty; otherwise the built-in table
    // is used.
    const CurrencyTable currencies = file_size(folders.currency_file) > 0
                                         ? CurrencyTable::load(folders.currency_file)
                                         : CurrencyTable::built_in();
    // Constructing the Context inside listed keeps it alive after this function returns.
    // listed.properties and the collection that listed.coll() gives both point into it.
    Context &ctx = listed.ctx.emplace(err, o.now, texts, currencies, folders);
    LoadResult r;
    if (!load_input(ctx, o.positional[0], err, &r))
        return false;
    collection &c = listed.coll();

    // Without --columns, the listed columns are the collection's visible ones, as the list shows
    // them.
    if (o.columns.isEmpty())
        listed.columns = visible_property_ids(c);
    else if (!parse_columns(o.columns, &listed.columns)) {
        fail(err, QStringLiteral("--columns wants property ids 0 to 101, like 3,4,6"));
        return false;
    }
    if (!o.sort.isEmpty() && !parse_sort(o.sort, c)) {
        fail(err, QStringLiteral("--sort wants ID, ID:asc or ID:desc"));
        return false;
    }

    SetDataCache &cache = ctx.program.cache();
    // The data folder is --data-folder when given, otherwise the one that belongs to this
    // collection.
    cache.set_up_folders(data_folder_of(o, folders, c));
    cache.load_cache(c);

    // The filters as the panels would be set; the collected values are those of the file.
    PickLists &lists = ctx.program.pick_lists();
    lists.collect_pick_lists(c);
    // Filter names and values are resolved against the pick lists just collected from this file,
    // so the lists must be collected first.
    if (!read_filter_options(o.filters, c, lists, &listed.quick, &listed.current, &why)) {
        fail(err, why);
        return false;
    }

    // Plain mode is set before the property context is taken and the rows are refreshed, so every
    // cell text uses it.
    ctx.properties.set_plain(plain);
    listed.properties = &ctx.properties.context(c);
    // The rows keep pointers to listed's own quick and current filters, which stay valid as long
    // as listed does.
    listed.rows.set_filters(&listed.quick, &listed.current);
    listed.rows.refresh(*listed.properties, c, std::nullopt);
    return true;
}

// The lines of the usage about one command, from its line to the next command's; empty for a
// name that is no command.
QString command_usage(const QString &name)
{
    // Collects lines from a command's first line up to the next line that starts a command. "list"
    // gives its four option lines and its description and stops at "  export". "lis" gives
    // nothing, because the first word must equal the name exactly. The two header lines never
    // count: one does not start with blanks, and the other has more than two.
    const QStringList lines = QString::fromUtf8(usage).split(u'\n');
    QString block;
    bool inside = false;
    for (const QString &l : lines) {
        // A command's first line starts with two blanks and the command's name.
        const bool starts_command =
            l.size() > 2 && l.startsWith(QStringLiteral("  ")) && l[2] != u' ';
        if (starts_command)
            inside = l.mid(2).section(u' ', 0, 0) == name;
        if (inside)
            block += l + u'\n';
    }
    return block;
}

// "-h" and "--help" are both accepted as the help flag.
bool is_help(const QString &argument)
{
    return argument == QStringLiteral("--help") || argument == QStringLiteral("-h");
}

// Returns the exit code: 0 on success, otherwise the command's failure code. An empty argument
// list prints the full usage to err and returns 1. "help" or "--help" in first place prints the
// full usage to out, except that "help COMMAND" becomes "COMMAND --help". "--help list" still
// prints the full usage, because only the word help takes a command.
int run(const QStringList &arguments, FILE *out, FILE *err)
{
    if (arguments.isEmpty()) {
        std::fputs(usage, err);
        return 1;
    }
    if (is_help(arguments[0]) || arguments[0] == QStringLiteral("help")) {
        // "help COMMAND" is "COMMAND --help".
        if (arguments.size() > 1 && arguments[0] == QStringLiteral("help"))
            return run({arguments[1], QStringLiteral("--help")}, out, err);
        std::fputs(usage, out);
        return 0;
    }
    if (arguments[0] == QStringLiteral("--version")) {
        std::fprintf(out, "tandora-cli %s\n", program_version.data());
        return 0;
    }
    // "COMMAND --help" anywhere among its arguments: that command's part of the usage.
    if (std::any_of(arguments.begin() + 1, arguments.end(), is_help)) {
        // A help flag anywhere after the command wins over option parsing. So "list FILE --sort x
        // --help" prints the list usage without checking --sort. An unknown command asking for
        // help gets the full usage and a failure.
        const QString block = command_usage(arguments[0]);
        if (block.isEmpty()) {
            std::fputs(usage, err);
            return fail(err, QStringLiteral("unknown command ") + arguments[0]);
        }
        std::fprintf(out, "usage: tandora-cli\n%s", block.toUtf8().constData());
        return 0;
    }
    // Only the words after the command are parsed. o.given lists the options actually named, so
    // each command can refuse options that are not its own.
    const Options o = parse_options(arguments.mid(1));
    if (!o.error.isEmpty())
        return fail(err, o.error);

    // A command's name, its function and the options it accepts; positional counts are checked by
    // each function itself.
    struct command_spec
    {
        const char *name;
        int (*run)(const Options &, FILE *, FILE *);
        std::initializer_list<const char *> options;
    };
    // An option missing from a command's list is refused before the command runs. For example,
    // "export FILE OUT --plain" fails with "export does not take --plain". An option accepted here
    // must also be handled by the command's function.
    static const command_spec commands[] = {
        {"info", &info, {}},
        {"convert", &convert, {"--format", "--now"}},
        {"new", &new_collection, {"--now"}},
        {"list",
         &list,
         {"--language", "--data-folder", "--columns", "--sort", "--plain", "--now", "--quick",
          "--only", "--filter", "--condition", "--logic", "--invert", "--case-sensitive"}},
        {"export",
         &export_sets,
         {"--format", "--language", "--data-folder", "--columns", "--sort", "--now", "--quick",
          "--only", "--filter", "--condition", "--logic", "--invert", "--case-sensitive"}},
        {"reminders", &reminders, {"--data-folder", "--now"}},
        {"import", &import_csv, {"--format", "--zero", "--now"}},
        {"download", &download, {"--sets", "--what", "--pictures", "--refresh", "--data-folder"}},
        {"key-usage", &key_usage_lines, {}},
        {"figures", &figures, {"--data-folder", "--separate", "--sort", "--search"}},
        {"columns", &columns, {"--reset", "--now"}},
        {"edit",
         &edit,
         {"--set", "--dry-run", "--data-folder", "--now", "--quick", "--only", "--filter",
          "--condition", "--logic", "--invert", "--case-sensitive"}},
        {"stats",
         &stats,
         {"--by", "--chart", "--language", "--data-folder", "--now", "--quick", "--only",
          "--filter", "--condition", "--logic", "--invert", "--case-sensitive"}},
        {"print",
         &print,
         {"--pdf", "--png", "--language", "--data-folder", "--sort", "--now", "--quick", "--only",
          "--filter", "--condition", "--logic", "--invert", "--case-sensitive"}},
        {"demo", &demo, {"--sets", "--now"}},
        {"catalogue", &catalogue, {"--data-folder", "--now"}},
        {"add", &add, {"--template", "--data-folder", "--now"}},
    };
    // Names are compared exactly and case-sensitively; the first entry whose name matches runs.
    for (const command_spec &command : commands) {
        if (arguments[0] != QLatin1StringView(command.name))
            continue;
        for (const QString &given : o.given) {
            if (std::none_of(command.options.begin(), command.options.end(),
                             [&](const char *name) { return given == QLatin1StringView(name); }))
                return fail(err, arguments[0] + QStringLiteral(" does not take ") + given);
        }
        return command.run(o, out, err);
    }
    // No entry matched: the full usage goes to err, followed by the failure.
    std::fputs(usage, err);
    return fail(err, QStringLiteral("unknown command ") + arguments[0]);
}

} // namespace tandora::cli
