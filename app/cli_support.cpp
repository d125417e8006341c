// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_support.h"

#include "core/in_use_marker.h"
#include "core/text_file.h"
#include "properties/dates.h"
#include "services/set_data_cache.h"
#include "store/records.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>

#include <algorithm>

namespace tandora::cli {

// Turns text into something safe to print on one line. Tab, newline, CR, VT and FF each become one
// space, so rows stay on one line and tab-separated columns stay aligned. Other controls below
// 0x20, and 0x7f to 0x9f, are written as "\x" plus two hex digits, so U+001B prints as "\x1b".
QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f')
            out += u' ';
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

void print_line(FILE *out, const QString &text)
{
    // Each call writes exactly one UTF-8 line, because printable has removed every line break
    // first.
    std::fprintf(out, "%s\n", printable(text).toUtf8().constData());
}

namespace {

// The options every command accepts; each command checks which it uses. An option takes a
// value, may be given several times (a list), or is a switch; "--now" is read on its own.
struct option_spec
{
    // In each entry, exactly one of value, list or flag is set, except "--now", which sets none
    // and is parsed by parse_options itself.
    const char *name;
    QString *(*value)(Options &) = nullptr;
    QStringList *(*list)(Options &) = nullptr;
    bool *(*flag)(Options &) = nullptr;
};

const option_spec option_specs[] = {
    {"--format", [](Options &o) { return &o.format; }},
    {"--zero", [](Options &o) { return &o.zero; }},
    {"--now"},
    {"--language", [](Options &o) { return &o.language; }},
    {"--data-folder", [](Options &o) { return &o.data_folder; }},
    {"--columns", [](Options &o) { return &o.columns; }},
    {"--sort", [](Options &o) { return &o.sort; }},
    {"--plain", nullptr, nullptr, [](Options &o) { return &o.plain; }},
    {"--quick", nullptr, [](Options &o) { return &o.filters.quick; }},
    {"--only", [](Options &o) { return &o.filters.only; }},
    {"--filter", [](Options &o) { return &o.filters.saved; }},
    {"--condition", nullptr, [](Options &o) { return &o.filters.conditions; }},
    {"--logic", [](Options &o) { return &o.filters.logic; }},
    {"--invert", nullptr, nullptr, [](Options &o) { return &o.filters.invert; }},
    {"--case-sensitive", nullptr, nullptr, [](Options &o) { return &o.filters.case_sensitive; }},
    {"--sets", [](Options &o) { return &o.sets; }},
    {"--what", [](Options &o) { return &o.what; }},
    {"--pictures", nullptr, nullptr, [](Options &o) { return &o.pictures; }},
    {"--refresh", nullptr, nullptr, [](Options &o) { return &o.refresh; }},
    {"--separate", nullptr, nullptr, [](Options &o) { return &o.separate; }},
    {"--search", [](Options &o) { return &o.search; }},
    {"--reset", nullptr, nullptr, [](Options &o) { return &o.reset; }},
    {"--set", [](Options &o) { return &o.assignment; }},
    {"--dry-run", nullptr, nullptr, [](Options &o) { return &o.dry_run; }},
    {"--by", [](Options &o) { return &o.by; }},
    {"--chart", [](Options &o) { return &o.chart; }},
    {"--pdf", [](Options &o) { return &o.pdf; }},
    {"--png", [](Options &o) { return &o.png; }},
    {"--template", [](Options &o) { return &o.template_code; }},
};

} // namespace

// Arguments that do not start with "--" are positional, so "-h" lands there too. A value option
// takes the next argument whatever it looks like, so "--sort --plain" sorts by "--plain".
// Repeating a value option keeps the last value, while list options keep every value. The loop
// stops at the first error.
Options parse_options(const QStringList &args)
{
    Options o;
    for (qsizetype i = 0; i < args.size() && o.error.isEmpty(); ++i) {
        const QString &a = args[i];
        if (!a.startsWith(QStringLiteral("--"))) {
            o.positional.append(a);
            continue;
        }
        const auto spec =
            std::find_if(std::begin(option_specs), std::end(option_specs),
                         [&](const option_spec &s) { return a == QLatin1StringView(s.name); });
        if (spec == std::end(option_specs)) {
            o.error = QStringLiteral("unknown option ") + a;
            break;
        }
        // given records every option name in order, duplicates included, so commands can tell an
        // option given empty from one not given.
        o.given.append(a);
        if (spec->flag) {
            *spec->flag(o) = true;
        } else if (i + 1 >= args.size()) {
            // The error ends the loop through its condition, so nothing after the option is read.
            o.error = a + QStringLiteral(" needs a value");
        } else if (spec->value) {
            *spec->value(o) = args[++i];
        } else if (spec->list) {
            spec->list(o)->append(args[++i]);
        } else {
            // A negative result means the time could not be read.
            const qint64 t = parse_wall_clock(args[++i]);
            if (t < 0)
                o.error = QStringLiteral("--now wants \"YYYY-MM-DD hh:mm:ss\"");
            o.now = t;
        }
    }
    return o;
}

// Writes a "key: value" line. Numbers go through the overload below it.
void line(FILE *out, const char *key, const QString &value)
{
    print_line(out, QLatin1StringView(key) + QStringLiteral(": ") + value);
}

void line(FILE *out, const char *key, qint64 value)
{
    line(out, key, QString::number(value));
}

// Returns an empty string for a value has_date rejects. Otherwise it formats the time in UTC, so a
// date of 86400 gives "1970-01-02 00:00:00".
QString wall_clock_text(qint64 date)
{
    if (!has_date(date))
        return QString();
    return QDateTime::fromSecsSinceEpoch(date, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Prefixes each non-empty line with "report: ", so empty lines vanish.
void report_lines(FILE *out, const QString &report)
{
    for (const QString &l : report.split(u'\n', Qt::SkipEmptyParts))
        line(out, "report", l);
}

// Returns 1 so that a command can return the result directly as its exit code.
int fail(FILE *err, const QString &message)
{
    print_line(err, QStringLiteral("tandora-cli: ") + message);
    return 1;
}

void CliPrompt::warn(FILE *err, const QString &text)
{
    // simplified() folds newlines into spaces, so a warning stays on one line.
    print_line(err, QStringLiteral("warning: ") + text.simplified());
}

// The clock is a FixedClock when a time is given, so dates and reminders repeat from run to run.
// program is handed *clock and prompt, so both must exist before it, and folders, properties and
// session are taken from program.
Context::Context(FILE *err, std::optional<qint64> now, const Texts &texts,
                 CurrencyTable currency_table, Folders user_folders)
    : clock(now ? std::unique_ptr<Clock>(std::make_unique<FixedClock>(*now))
                : std::make_unique<SystemClock>())
    , prompt(err)
    , program({std::move(user_folders), texts, std::move(currency_table)}, *clock, prompt)
    , folders(program.folders())
    , properties(program.properties())
    , session(program.session())
{
}

// *result is filled in every case. A warning is printed, but the load still counts as a success.
bool load_input(Context &ctx, const QString &path, FILE *err, LoadResult *result)
{
    *result = ctx.session.load(path);
    if (!result->ok) {
        fail(err, path + QStringLiteral(": ") + result->failure.simplified());
        return false;
    }
    if (!result->warning.isEmpty())
        CliPrompt::warn(err, result->warning);
    return true;
}

// An empty path saves to the session's own file. An in-use marker only adds a warning; the save
// still goes ahead.
int save_and_report(Context &ctx, const QString &path, FILE *out, FILE *err)
{
    const QString target = path.isEmpty() ? ctx.session.file_path() : path;
    // The program's next save would replace what is written here.
    if (const QString holder = InUseMarker::holder(target); !holder.isEmpty())
        print_line(err, QStringLiteral("warning: ") + target +
                            QStringLiteral(" is open in another program: ") + holder);
    if (const SaveResult saved = ctx.session.save(path); !saved.ok) {
        // Another writer came between the load and the save: its version stays, and the
        // command can simply run again.
        if (saved.change != DiskChange::unchanged)
            return fail(err, target + QStringLiteral(": ") +
                                 saved.error.section(u'\n', 0, 0).simplified() +
                                 QStringLiteral(" Nothing was written; run the command again."));
        return fail(err, saved.error.simplified());
    }
    // Reports the session's file path after saving, which is the file just written.
    line(out, "written", ctx.session.file_path());
    line(out, "bytes", file_size(ctx.session.file_path()));
    return 0;
}

QString data_folder_of(const Options &o, const Folders &folders, const collection &c)
{
    // --data-folder is made absolute with a trailing slash: "data", run from /home/u, gives
    // "/home/u/data/". Without it, the collection's own data-folder setting decides.
    return o.data_folder.isEmpty() ? data_folder(folders, c.data_folder)
                                   : QDir(o.data_folder).absolutePath() + u'/';
}

// Expects a first positional argument, which callers check before calling. The collection must be
// loaded first, because the cache folder depends on it, and the folders must be set up before the
// cache is read.
bool load_with_cache(Context &ctx, const Options &o, FILE *err)
{
    LoadResult r;
    if (!load_input(ctx, o.positional[0], err, &r))
        return false;
    collection &c = ctx.session.current();
    SetDataCache &cache = ctx.program.cache();
    cache.set_up_folders(data_folder_of(o, ctx.folders, c));
    cache.load_cache(c);
    return true;
}

} // namespace tandora::cli
