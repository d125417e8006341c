// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every reader against special files and hostile content: each case ends in a message or the
// reader's documented fallback. Each read runs in a child process whose address space may
// grow by at most 1 GiB, so that a reader without bounds fails its case instead of taking the
// machine down; a reader that hangs shows as the test's time-out.
#include "app/session.h"
#include "app/settings_file.h"
#include "cli_run.h"
#include "core/clock.h"
#include "core/ini_file.h"
#include "core/support_files.h"
#include "core/texts.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"
#include "exchange/set_import.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "scripted_prompt.h"
#include "services/set_data_cache.h"
#include "store/collection_file.h"
#include "store/json_reader.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cfloat>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tandora;
using tandora::test::ScriptedPrompt;
using tandora::test::write_file;

namespace {

// How much more address space a read may take than the test program already has.
constexpr rlim_t read_budget = rlim_t(1) << 30;

// Reads the first field of /proc/self/statm, the program's total size in pages, and turns it into
// bytes. When the file cannot be opened it gives 0, and the limit falls to the bare budget.
rlim_t address_space_in_use()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(::getpagesize());
}

// Runs read in a child process with a bounded address space; its outcome, or how it died.
QString bounded(const std::function<QString()> &read)
{
    // The pipe carries the child's outcome text back. It must exist before the fork so both
    // processes share it.
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        return QStringLiteral("no pipe");
    // Measured in the parent before forking, so the child starts with its current size plus 1 GiB
    // of room; for example, 300 MiB in use gives a cap of 1324 MiB.
    const rlim_t limit = address_space_in_use() + read_budget;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fds[0]);
        // Soft and hard limits are both set, so the reader cannot raise its own cap, and
        // allocations past it fail instead of growing.
        const rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_AS, &bound);
        QByteArray outcome;
        try {
            // A reader that handles running out of memory returns its own message. One that lets
            // std::bad_alloc through gets this text instead, which matches no expectation and
            // fails the case.
            outcome = read().toUtf8();
        } catch (const std::bad_alloc &) {
            outcome = "std::bad_alloc escaped the reader";
        }
        // write may take less than asked, so the loop resumes at done until every byte is out or
        // writing fails.
        for (qsizetype done = 0; done < outcome.size();) {
            const ssize_t n =
                ::write(pipe_fds[1], outcome.constData() + done, size_t(outcome.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    // The parent closes its write end first, so read returns 0 once the child exits. Reading to
    // the end before waitpid keeps a long outcome from filling the pipe and blocking the child.
    QByteArray outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) != 0;) {
        // A read cut short by a signal is retried; any other error ends the outcome early.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        outcome.append(buffer, n);
    }
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal, or exiting non-zero, gives this text, which matches no
    // expectation.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the reader died (signal %1)").arg(WTERMSIG(status));
    return QString::fromUtf8(outcome);
}

QString system_text(int err)
{
    // The system's own message for err, which reason_for uses for the two link cases.
    return QString::fromLocal8Bit(std::strerror(err));
}

// ---- What stands at the path a reader is given ---------------------------------------

enum class Input { Fifo, Folder, CharDevice, ZeroDevice, DanglingLink, LinkLoop, Oversized };

// One row per special input, named for the test row it makes.
struct input_row
{
    const char *name;
    Input input;
};
constexpr input_row special_inputs[] = {
    {"named pipe", Input::Fifo},
    {"folder", Input::Folder},
    {"link to /dev/null", Input::CharDevice},
    {"link to /dev/zero", Input::ZeroDevice},
    {"dangling link", Input::DanglingLink},
    {"link loop", Input::LinkLoop},
    {"beyond the size limit", Input::Oversized},
};

// Makes the special input at path; oversized files are sparse and cost no disk space.
bool make_input(const QString &path, Input input, qint64 limit)
{
    // Paths go to the system calls in the file system's encoding.
    const QByteArray native = QFile::encodeName(path);
    switch (input) {
    case Input::Fifo:
        // A named pipe with owner read and write; opening it to read would wait for a writer.
        return ::mkfifo(native.constData(), 0600) == 0;
    case Input::Folder:
        return QDir().mkdir(path);
    case Input::CharDevice:
        // Devices are reached through links, so the path looks like an ordinary name.
        return QFile::link(QStringLiteral("/dev/null"), path);
    case Input::ZeroDevice:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Input::DanglingLink:
        // Points at a name beside it that is never created.
        return QFile::link(path + QStringLiteral(".missing"), path);
    case Input::LinkLoop:
        // Two links pointing at each other, so resolving either one ends with ELOOP.
        return QFile::link(path + QStringLiteral(".other"), path) &&
               QFile::link(path, path + QStringLiteral(".other"));
    case Input::Oversized: {
        QFile file(path);
        // Resizing past the end makes a file one byte over the given limit, so the limit passed
        // must be the one the reader applies.
        return file.open(QIODevice::WriteOnly) && file.resize(limit + 1);
    }
    }
    return false;
}

// What the reading helper says about each input.
QString reason_for(Input input, qint64 limit)
{
    // The pipe, folder and device texts name the kind of file; the two link cases carry the
    // system's error text.
    switch (input) {
    case Input::Fifo:
        return QStringLiteral("not a regular file but a named pipe");
    case Input::Folder:
        return QStringLiteral("not a regular file but a folder");
    case Input::CharDevice:
    case Input::ZeroDevice:
        return QStringLiteral("not a regular file but a device");
    case Input::DanglingLink:
        return system_text(ENOENT);
    case Input::LinkLoop:
        return system_text(ELOOP);
    case Input::Oversized:
        return QStringLiteral("larger than %1 bytes").arg(limit);
    }
    return {};
}

// ---- The readers, each giving its outcome as one text ---------------------------------

enum class Reader { Collection, Language, Settings, Currency, Cache, Csv };

const Texts &texts()
{
    // Every reader and every expected message draw on the same texts, so expectations match word
    // for word.
    return british_english_texts();
}

// The messages a collection load showed, or "loaded" with its report.
QString load_collection(const QString &path)
{
    // The catalogue gets a formatter that gives $ for whatever int it receives; these tests look
    // at messages, not prices.
    const Catalogue catalogue(texts(), [](int) { return QStringLiteral("$"); });
    ScriptedPrompt prompt;
    collection c;
    // Messages go through the scripted prompt, which records what would be shown instead of asking
    // anyone.
    const LoadResult r = load_collection_file(path, c, texts(), catalogue);
    show_load_messages(r, texts(), prompt);
    if (r.ok) {
        // The columns a file without any gets are no concern here.
        QString outcome = QStringLiteral("loaded %1 sets").arg(c.sets.size());
        // Report lines that start with the txt_new_val text are dropped, so rows compare only the
        // lines they are about.
        const QString added = texts().text(u"txt_new_val");
        for (const QString &line : r.report.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(added))
                outcome += u'\n' + line;
        }
        return outcome;
    }
    QStringList shown;
    // On failure, the outcome is everything the prompt showed, joined by vertical bars.
    for (const ScriptedPrompt::Shown &s : prompt.shown)
        shown.append(s.text);
    return shown.join(QStringLiteral(" | "));
}

QString load_language(const QString &path)
{
    Texts t;
    QString error;
    if (!t.load_file(path, &error))
        return QStringLiteral("refused: ") + error;
    // The longest text shows whether long lines and references were bounded.
    qsizetype longest = 0;
    for (const Texts::mylabels &label : t.entries())
        longest = std::max(longest, label.str.size());
    return QStringLiteral("keys %1, longest %2").arg(t.size()).arg(longest);
}

QString read_settings_file(const QString &path)
{
    const QSize screen(1920, 1080);
    // Compared with the defaults for a fixed 1920×1080 screen, so any fallback reads as defaults.
    return read_settings(path, screen) == default_settings(screen) ? QStringLiteral("defaults")
                                                                   : QStringLiteral("read");
}

QString read_currencies(const QString &path)
{
    const CurrencyTable table = CurrencyTable::load(path);
    int rows = 0;
    // Counts the valid rows among currency_row_count; a table that could not load gives 0.
    for (int i = 0; i < currency_row_count; ++i)
        rows += table.row(i).valid ? 1 : 0;
    return QStringLiteral("%1 currencies").arg(rows);
}

QString read_cache(const QString &data_folder)
{
    SetDataCache cache;
    // The reader is given the data folder, not a file, and finds its files below it, such as
    // brickset/1-1.set.
    cache.set_up_folders(data_folder);
    collection c;
    cache.load_cache(c);
    return QStringLiteral("%1 set records, %2 minifigure lists")
        .arg(cache.bs_count())
        .arg(cache.bl_count());
}

// A CSV file imported in a format: what was added and how many problems were found.
QString import_csv(const QString &path, int format)
{
    const ExchangeFormats formats;
    const exchange_format &def = formats.at(format);
    // The CSV is split with the format's own separator, and a file that cannot be read stops here
    // with the helper's reason.
    const CsvTable table = read_csv(path, def.separator);
    if (!table.readable)
        return QStringLiteral("unreadable: ") + table.error;
    collection c;
    const ImportResult r =
        import_sets(table, format, def, c, texts(), FixedClock(0), [] { return true; });
    // Listed problems and those counted beyond the list add up to one figure.
    return QStringLiteral("%1 sets, %2 problems")
        .arg(r.added)
        .arg(r.problems.size() + r.unlisted_problems);
}

QString ini_counts(const QString &path)
{
    const IniFile ini = IniFile::load(path);
    qsizetype keys = 0;
    // Keys are summed across all groups.
    for (const QString &group : ini.groups())
        keys += ini.entries(group).size();
    return QStringLiteral("%1 groups, %2 keys").arg(ini.groups().size()).arg(keys);
}

// n copies of piece joined by commas.
QByteArray repeated(const QByteArray &piece, qsizetype n)
{
    QByteArray out;
    // Reserves room for every piece with a comma after each, one byte more than needed;
    // repeated("{}", 3) gives {},{},{}.
    out.reserve((piece.size() + 1) * n);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            out += ',';
        out += piece;
    }
    return out;
}

// "0":1,"1":1,... with n members.
QByteArray numbered_members(qsizetype n)
{
    QByteArray out;
    // numbered_members(2) gives "0":1,"1":1, the members of a JSON object without its braces.
    for (qsizetype i = 0; i < n; ++i)
        out += (i > 0 ? ",\"" : "\"") + QByteArray::number(i) + "\":1";
    return out;
}

QByteArray lines(qsizetype n, const std::function<QByteArray(qsizetype)> &line)
{
    QByteArray out;
    // Every line ends in a newline, the last one too.
    for (qsizetype i = 0; i < n; ++i)
        out += line(i) + '\n';
    return out;
}

QString unreadable(const QString &reason)
{
    // The expected message for a collection that cannot be read: the txt_cannot_read text, a colon
    // and the reason.
    return texts().text(u"txt_cannot_read") + QStringLiteral(": ") + reason;
}

QString not_collection(const QString &reason)
{
    // The expected message for a file that is read but not taken as a collection.
    return texts().text(u"txt_not_collection") + QStringLiteral(": ") + reason;
}

QString too_many_sets(qint64 count)
{
    // The expected message for a set count over the limit, naming both numbers.
    return texts().text(u"txt_too_many_sets") +
           QStringLiteral(": %1 > %2").arg(count).arg(max_collection_sets);
}

QString too_many_entries(const char *member)
{
    // The expected message naming the JSON member whose entries went over max_collection_entries.
    return texts().text(u"txt_too_many_entries") +
           QStringLiteral(" %1 (> %2)").arg(QLatin1StringView(member)).arg(max_collection_entries);
}

QString too_large_file(qint64 size)
{
    // The expected message for a file over max_collection_file_size, naming its size.
    return texts().text(u"txt_file_too_large") +
           QStringLiteral(": %1 > %2").arg(size).arg(max_collection_file_size);
}

QString cli_error(const QStringList &args)
{
    // Runs the command-line tool and gives its exit code and error output as one text.
    const test::CliRun run = test::cli(args);
    return QStringLiteral("exit %1: ").arg(run.code) + run.err;
}

} // namespace

class TestHostileInput : public QObject
{
    Q_OBJECT

    QTemporaryDir temp;
    // Counts the folders handed out, so each case gets its own (1, 2, 3…) and links or pipes left
    // by one case never meet the next.
    int counter = 0;

    // A fresh folder for each case.
    QString folder()
    {
        const QString path = temp.filePath(QString::number(++counter)) + u'/';
        QDir().mkpath(path);
        return path;
    }

private Q_SLOTS:
    void specialFiles_data();
    void specialFiles();
    void hostileCollections_data();
    void hostileCollections();
    void memoryRunsOut();
    void hostileLanguageFiles_data();
    void hostileLanguageFiles();
    void hostileIniFiles_data();
    void hostileIniFiles();
    void hostileCsvFiles_data();
    void hostileCsvFiles();
    void hugeMinifigureList();
    void hugeTagList();
    void mendedCollection();
    void faultsAreLocated_data();
    void faultsAreLocated();
    void commandLineNamesTheReason();
};

void TestHostileInput::specialFiles_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("input");
    // The names follow the Reader enum's order, so reader can be cast back; 6 readers by 7 inputs
    // give 42 rows.
    const char *readers[] = {"collection", "language", "settings", "currency", "cache", "csv"};
    for (int reader = 0; reader < int(std::size(readers)); ++reader) {
        for (const input_row &row : special_inputs) {
            QTest::addRow("%s: %s", readers[reader], row.name) << reader << int(row.input);
        }
    }
}

void TestHostileInput::specialFiles()
{
    QFETCH(int, reader);
    QFETCH(int, input);
    const auto kind = Input(input);
    const QString dir = folder();
    QString path = dir + QStringLiteral("input.json");
    // Most readers share the support-file limit. Collection, cache and CSV set their own below,
    // before the input is made.
    qint64 limit = max_support_file_size;
    QString expected;
    std::function<QString()> read;
    switch (Reader(reader)) {
    case Reader::Collection:
        limit = max_collection_file_size;
        // An oversized collection is named by its size, limit + 1, not by the helper's text.
        expected = kind == Input::Oversized ? too_large_file(limit + 1)
                                            : unreadable(reason_for(kind, limit));
        read = [path] { return load_collection(path); };
        break;
    case Reader::Language:
        expected = QStringLiteral("refused: ") + reason_for(kind, limit);
        read = [path] { return load_language(path); };
        break;
    case Reader::Settings:
        // The settings and currency readers fall back quietly, to the defaults and to an empty
        // table.
        expected = QStringLiteral("defaults");
        read = [path] { return read_settings_file(path); };
        break;
    case Reader::Currency:
        expected = QStringLiteral("0 currencies");
        read = [path] { return read_currencies(path); };
        break;
    case Reader::Cache:
        // The cache reads from brickset below the folder it is given, so the input goes to
        // brickset/1-1.set and the reader gets the folder.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("brickset")));
        path = dir + QStringLiteral("brickset/1-1.set");
        limit = SetDataCache::max_file_size;
        expected = QStringLiteral("0 set records, 0 minifigure lists");
        read = [dir] { return read_cache(dir); };
        break;
    case Reader::Csv:
        limit = max_csv_file_size;
        expected = QStringLiteral("unreadable: ") + reason_for(kind, limit);
        read = [path] { return import_csv(path, format_index::own_csv); };
        break;
    }
    // Made only now, once path and limit fit the reader.
    QVERIFY(make_input(path, kind, limit));
    QCOMPARE(bounded(read), expected);
}

void TestHostileInput::hostileCollections_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outcome");

    // An empty set takes hundreds of bytes in memory and three in the file.
    QTest::newRow("a million and one empty sets")
        << "{\"version\":\"L22\",\"sets\":[" + repeated("{}", 1000001) + "]}"
        << too_many_sets(1000001);
    // Three bytes a set, {} and a comma, make 9,000,000 bytes.
    QTest::newRow("3 million empty sets, 9 MB")
        << "{\"version\":\"L22\",\"sets\":[" + repeated("{}", 3000000) + "]}"
        << too_many_sets(3000000);
    // An older version text still meets the same limit.
    QTest::newRow("too many sets in an old file")
        << "{\"version\":\"1.04\",\"sets\":[" + repeated("{}", 1500000) + "]}"
        << too_many_sets(1500000);
    QTest::newRow("too many filters")
        << "{\"version\":\"L22\",\"filters\":[" + repeated("{}", 4000001) + "]}"
        << too_many_entries("filters");
    // Each filter alone holds 1,400,000 conditions, but the three together hold 4,200,000, more
    // than the filters row.
    QTest::newRow("too many conditions in few filters")
        << "{\"version\":\"L22\",\"filters\":[" +
               repeated("{\"condis\":[" + repeated("{}", 1400000) + "]}", 3) + "]}"
        << too_many_entries("condis");
    QTest::newRow("too many filters in an old file")
        << "{\"version\":\"0.81\",\"filters\":[" + repeated("{}", 4000001) + "]}"
        << too_many_entries("filters");
    // Strings count as much as records: a one-letter string takes dozens of bytes in memory.
    QTest::newRow("four million one-letter strings in gear_sets, 16 MB")
        << "{\"version\":\"L22\",\"gear_sets\":[" + repeated("\"a\"", 4000001) + "]}"
        << too_many_entries("gear_sets");
    // 1000 sets of 4000 tags each make four million tags in all.
    QTest::newRow("four million empty tags in a thousand sets")
        << "{\"version\":\"L22\",\"sets\":[" +
               repeated("{\"mytags\":[" + repeated("\"\"", 4000) + "]}", 1000) + "]}"
        << too_many_entries("mytags");
    // An object, not an array: numbered_members gives 4,000,001 members.
    QTest::newRow("prices of too many sets")
        << "{\"version\":\"L22\",\"UVP_overwrite\":{" + numbered_members(4000001) + "}}"
        << too_many_entries("UVP_overwrite");
    // Two million opening brackets, with the error placed at byte 1025, long before the end, so
    // the parse stops instead of nesting two million deep.
    QTest::newRow("nesting of two million arrays")
        << QByteArray(2000000, '[')
        << not_collection(QStringLiteral("line 1, byte 1025: The JSON document has an improper "
                                         "structure: missing or superfluous commas, braces, "
                                         "missing keys, etc."));
    // Each rewritten number is longer than the one it replaces.
    QTest::newRow("a million numbers beyond range")
        << "{\"version\":\"L22\",\"user_links\":[" + repeated("-1e999", 1000000) + "]}"
        << QStringLiteral("loaded 0 sets\n") + texts().text(u"txt_clamped_numbers") +
               QStringLiteral(": 1000000");
    // Each replaced byte takes three.
    QTest::newRow("five million bytes that are not UTF-8")
        << "{\"version\":\"L22\",\"notes\":\"" + QByteArray(5000000, '\xff') + "\"}"
        << QStringLiteral("loaded 0 sets\n") + texts().text(u"txt_bad_utf8") +
               QStringLiteral(": 5000000");
}

void TestHostileInput::hostileCollections()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, outcome);
    const QString path = folder() + QStringLiteral("c.json");
    write_file(path, content);
    // Written in the parent and read in the bounded child.
    QCOMPARE(bounded([path] { return load_collection(path); }), outcome);
}

// A text that needs more memory than the read may take: said as what it is, never as a file of
// an unknown version. The file is sparse and costs no disk space.
void TestHostileInput::memoryRunsOut()
{
    // The file is closed when the block ends, before the child reads it.
    const QString path = folder() + QStringLiteral("c.json");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An open string that is never closed; resize fills the rest, up to 600 MiB, with zero
        // bytes.
        file.write("{\"version\":\"L22\",\"notes\":\"");
        QVERIFY(file.resize(qint64(600) << 20));
    }
    // The expected message is about memory and names the path; a size refusal or a parse error
    // would read differently.
    QCOMPARE(bounded([path] { return load_collection(path); }),
             texts().text(u"txt_out_of_memory") + QStringLiteral(": ") + path);
}

void TestHostileInput::hostileLanguageFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outcome");

    const QByteArray long_text(80000, 'x');
    // 80,000 characters come back as a text of 65,536, the cap on one text.
    QTest::newRow("a text beyond the limit")
        << "a \xC2\xA6 " + long_text << QStringLiteral("keys 1, longest 65536");
    // 175 KB that would expand to gigabytes: thousands of texts that each insert a long one.
    QTest::newRow("many texts naming a long one")
        << "a \xC2\xA6 " + long_text + '\n' +
               lines(9000,
                     [](qsizetype i) {
                         // Each of the 9000 texts names key a. If each took a's full text, 9000 ×
                         // 65,536 characters would be needed.
                         return "b" + QByteArray::number(i) +
                                " \xC2\xA6 y\xC2\xA7"
                                "a\xC2\xA7";
                     })
        << QStringLiteral("keys 9001, longest 65536");
    // One text naming a 60,000-character text 50,000 times would expand to three thousand million
    // characters; it too stays at the cap.
    QTest::newRow("one text naming a long one many times")
        << "a \xC2\xA6 " + QByteArray(60000, 'x') + "\nb \xC2\xA6 " +
               repeated("\xC2\xA7"
                        "a\xC2\xA7",
                        50000)
        << QStringLiteral("keys 2, longest 65536");
    // Each text names the one before twice: doubling at every step if references were
    // expanded again and again.
    QTest::newRow("reference bomb")
        << "k0 \xC2\xA6 " + QByteArray(1000, 'x') + '\n' +
               lines(20000,
                     [](qsizetype i) {
                         // k(i+1) names k(i) twice. k1 is 2000 characters, twice k0, and no later
                         // key reaches 4000, so the doubling stops after one step.
                         const QByteArray ref = "\xC2\xA7k" + QByteArray::number(i) + "\xC2\xA7";
                         return "k" + QByteArray::number(i + 1) + " \xC2\xA6 " + ref + ref;
                     })
        << QStringLiteral("keys 20001, longest 2000");
    // The file holds 300,000 keys, and 100,000 are kept.
    QTest::newRow("more keys than the limit")
        << lines(300000, [](qsizetype i) { return "k" + QByteArray::number(i) + " \xC2\xA6 v"; })
        << QStringLiteral("keys 100000, longest 1");
    // 40 texts of 7000 references each, every one to a key of its own.
    QTest::newRow("references to more missing keys than the limit")
        << lines(40,
                 [](qsizetype line) {
                     // Line n names m(7000n) to m(7000n + 6999), so no missing key is named twice,
                     // 280,000 in all. The outcome is 100,000 keys and no text longer than 0,
                     // though the file defines 40.
                     QByteArray text = "a" + QByteArray::number(line) + " \xC2\xA6 ";
                     for (qsizetype i = line * 7000; i < (line + 1) * 7000; ++i)
                         text += "\xC2\xA7m" + QByteArray::number(i) + "\xC2\xA7";
                     return text;
                 })
        << QStringLiteral("keys 100000, longest 0");
}

void TestHostileInput::hostileLanguageFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, outcome);
    const QString path = folder() + QStringLiteral("strings.txt");
    write_file(path, content);
    QCOMPARE(bounded([path] { return load_language(path); }), outcome);
}

void TestHostileInput::hostileIniFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outcome");
    // Filled in with the group and key counts each row expects.
    const QString limits = QStringLiteral("%1 groups, %2 keys");

    // Each group with a key holds an index of its own: gigabytes for these 16 MB.
    QTest::newRow("one group per key")
        << lines(1200000, [](qsizetype i) { return "[" + QByteArray::number(i) + "]\nk="; })
        << limits.arg(IniFile::max_groups).arg(IniFile::max_groups);
    // Empty groups still count against max_groups, with no keys.
    QTest::newRow("one-line groups")
        << lines(1400000, [](qsizetype i) { return "[g" + QByteArray::number(i) + "]"; })
        << limits.arg(IniFile::max_groups).arg(0);
    // One group with 1,600,000 keys stops at max_keys.
    QTest::newRow("keys in one group")
        << "[g]\n" + lines(1600000, [](qsizetype i) { return "k" + QByteArray::number(i) + "="; })
        << limits.arg(1).arg(IniFile::max_keys);
}

void TestHostileInput::hostileIniFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, outcome);
    // The content must fit the support-file limit, or the row would test the size check instead of
    // the counts.
    QVERIFY(content.size() <= max_support_file_size);
    const QString path = folder() + QStringLiteral("settings.ini");
    write_file(path, content);
    QCOMPARE(bounded([path] { return ini_counts(path); }), outcome);
}

void TestHostileInput::hostileCsvFiles_data()
{
    // In the first row, replacing aa with a| turns the run of a's into a|a|a…, one list entry
    // every two characters; the 100 spared bytes leave room for the header.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("outcome");
    // In the 999 row the import stops at the last whole line that fits max_imported_sets, with one
    // problem. With a cap of 10,000, for instance, 10,000 % 999 = 10, so the import stops at 9,990
    // sets, ten lines.
    const QString sets = QStringLiteral("%1 sets, %2 problems");

    // 16 million list entries in one value, each an entry with a text of its own.
    QTest::newRow("a list of an entry every two characters")
        << "number;mytags\n1;" + QByteArray(max_csv_file_size / 2 - 100, 'a').replace("aa", "a|")
        << int(format_index::own_csv) << sets.arg(0).arg(1);
    // A few kilobytes that ask for 999 sets a line.
    QTest::newRow("999 sets a line")
        << "Set Number,Quantity\n" + lines(1000, [](qsizetype) { return "10030-1,999"; })
        << int(format_index::rebrickable)
        << sets.arg(max_imported_sets - max_imported_sets % 999).arg(1);
    // A value of its own every two characters, in 24 MB.
    const QByteArray header = "number" + QByteArray(max_csv_columns - 1, ';').replace(";", ";a");
    // The header names max_csv_columns columns: number, then one a for each ;a.
    QTest::newRow("the most values a line")
        << header + '\n' +
               lines(3000,
                     [](qsizetype) {
                         // Each line fills every column, and the import stops when max_csv_values
                         // values are reached, at max_csv_values / max_csv_columns whole lines,
                         // with one problem.
                         return "1" + QByteArray(max_csv_columns - 1, ';').replace(";", ";1");
                     })
        << int(format_index::own_csv) << sets.arg(max_csv_values / max_csv_columns).arg(1);
}

void TestHostileInput::hostileCsvFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, format);
    QFETCH(QString, outcome);
    // As in the INI rows, the content must fit the CSV size limit so that the caps, not the size
    // check, are tested.
    QVERIFY(content.size() <= max_csv_file_size);
    const QString path = folder() + QStringLiteral("import.csv");
    write_file(path, content);
    QCOMPARE(bounded([path, format] { return import_csv(path, format); }), outcome);
}

void TestHostileInput::hugeMinifigureList()
{
    // Five million empty figures in 15 MB: more than a list can hold, so the list is empty.
    const QString dir = folder();
    QVERIFY(QDir().mkpath(dir + QStringLiteral("brickset")));
    // Written as a .mini file under brickset for set 1-1, which find_bl looks up after the load.
    write_file(dir + QStringLiteral("brickset/1-1.mini"),
               "{\"figlist\":[" + repeated("{}", 5000000) + "]}");
    QCOMPARE(bounded([dir] {
                 SetDataCache cache;
                 cache.set_up_folders(dir);
                 collection c;
                 cache.load_cache(c);
                 const database_bl *list = cache.find_bl(QStringLiteral("1-1"));
                 // The list is found but kept empty, 0 figures, instead of being missing.
                 return list ? QStringLiteral("%1 figures").arg(list->minifigs.figlist.size())
                             : QStringLiteral("no list");
             }),
             QStringLiteral("0 figures"));
}

void TestHostileInput::hugeTagList()
{
    // Two million tags and a description of a million characters in 13 MB: the set keeps what
    // a set has, the rest is not read.
    const QString dir = folder();
    QVERIFY(QDir().mkpath(dir + QStringLiteral("brickset")));
    // The description is cut to 65,536 characters and the tags to 500.
    write_file(dir + QStringLiteral("brickset/1-1.set"),
               R"({"status":"success","matches":1,"sets":[{"number":"1","numberVariant":1,)"
               R"("extendedData":{"description":")" +
                   QByteArray(1000000, 'd') + R"(","tags":[)" + repeated("\"t|n\"", 2000000) +
                   "]}}]}");
    QCOMPARE(bounded([dir] {
                 SetDataCache cache;
                 cache.set_up_folders(dir);
                 collection c;
                 cache.load_cache(c);
                 const database_bs *set = cache.find_bs(QStringLiteral("1-1"));
                 return set ? QStringLiteral("%1 tags, %2 characters")
                                  .arg(set->tags_figs.size())
                                  .arg(set->set().extendedData.description.size())
                            : QStringLiteral("no set");
             }),
             QStringLiteral("500 tags, 65536 characters"));
}

void TestHostileInput::mendedCollection()
{
    // A byte-order mark, a byte that is not UTF-8 and numbers the parser refuses: read, each
    // number as the nearest value its field holds.
    const QByteArray content = "\xEF\xBB\xBF{\"version\":\"L22\",\"vip_stock\":1e400,"
                               "\"sort_col\":123456789012345678901234567890,"
                               "\"view_settings\":-1e400,\"sets\":[{\"number\":\"a\xFF"
                               "b\",\"version\":-99999999999999999999,"
                               "\"vip_points_get\":123456789012345678901234567890,"
                               "\"purc\":{\"price\":-1e400,\"items\":1e400,"
                               "\"date\":18446744073709551616}}]}";
    const QString path = folder() + QStringLiteral("c.json");
    write_file(path, content);
    const Catalogue catalogue(texts(), [](int) { return QStringLiteral("$"); });
    ScriptedPrompt prompt;
    collection c;
    // Loaded in this process, not bounded, so the collection's fields can be inspected.
    const LoadResult r = load_collection_file(path, c, texts(), catalogue);
    QVERIFY(r.ok);
    show_load_messages(r, texts(), prompt);
    // The report opens with one bad byte and eight clamped numbers: vip_stock, sort_col,
    // view_settings, version, vip_points_get, price, items and date.
    const QString mended = u'\n' + texts().text(u"txt_bad_utf8") + QStringLiteral(": 1\n") +
                           texts().text(u"txt_clamped_numbers") + QStringLiteral(": 8");
    QVERIFY2(r.report.startsWith(mended), qPrintable(r.report));
    // The prompt shows one message, and it includes the mended lines.
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(prompt.shown[0].text.contains(mended));

    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // Out-of-range values take the nearest value their field holds: double fields the largest
    // double of the same sign, integer fields the qint64 limits.
    QCOMPARE(c.vip_stock, DBL_MAX);
    QCOMPARE(c.sort_col, max);
    QCOMPARE(c.view_settings, min);
    QCOMPARE(c.sets.size(), size_t(1));
    const own_set &s = c.sets[0];
    // The byte that is not UTF-8 is replaced by U+FFFD.
    QCOMPARE(s.number, QStringLiteral("a\uFFFDb"));
    QCOMPARE(s.version, min);
    // A double field holds this integer as the nearest double, so it is kept rather than capped,
    // yet it still counts among the eight.
    QCOMPARE(s.vip_points_get, 123456789012345678901234567890.0);
    QCOMPARE(s.purc.price, -DBL_MAX);
    QCOMPARE(s.purc.items, max);
    QCOMPARE(s.purc.date, max);

    // A sound file is read as it is and mends nothing.
    write_file(path, "\xEF\xBB\xBF{\"version\":\"L22\",\"vip_stock\":1e300}");
    const LoadResult sound = load_collection_file(path, c, texts(), catalogue);
    QVERIFY(sound.ok);
    QVERIFY2(!sound.report.contains(texts().text(u"txt_clamped_numbers")),
             qPrintable(sound.report));
    // 1e300 lies within double range and is read as it is.
    QCOMPARE(c.vip_stock, 1e300);
}

void TestHostileInput::faultsAreLocated_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("place");
    QTest::newRow("comma before a bracket")
        << QByteArray("{\"version\":\"L22\",\n\"sets\":[1,]}") << QStringLiteral("line 2, byte 11");
    // Byte 30 is the 0, and byte 31, the digit after it, is where the error is placed.
    QTest::newRow("leading zero") << QByteArray("{\"version\":\"L22\",\"vip_stock\":01}")
                                  << QStringLiteral("line 1, byte 31");
    QTest::newRow("number beyond range, then a fault")
        << QByteArray("{\"version\":\"L22\",\"vip_stock\":1e400,\n\n}")
        << QStringLiteral("line 3, byte 1");
    // The string runs to the end at byte 29, and the error is placed one past it, at byte 30.
    QTest::newRow("string without its end")
        << QByteArray("{\"version\":\"L22\",\"notes\":\"abc") << QStringLiteral("line 1, byte 30");
    // The tab is byte 28.
    QTest::newRow("control character in a string")
        << QByteArray("{\"version\":\"L22\",\"notes\":\"a\tb\"}")
        << QStringLiteral("line 1, byte 28");
    // The document ends at byte 17, and the x after the space is byte 19.
    QTest::newRow("text after the document")
        << QByteArray("{\"version\":\"L22\"} x") << QStringLiteral("line 1, byte 19");
}

void TestHostileInput::faultsAreLocated()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, place);
    JsonDocument document;
    QVERIFY(!document.parse(content));
    const QString error = document.error();
    // The place comes last, as (at line L, byte B).
    QVERIFY2(error.endsWith(QStringLiteral(" (at ") + place + u')'), qPrintable(error));
    QVERIFY(error.size() > place.size() + 10); // the parser's own words come first
    QCOMPARE(document.repairs().clamped_numbers, 0);
}

void TestHostileInput::commandLineNamesTheReason()
{
    const QString dir = folder();
    const QString pipe = dir + QStringLiteral("pipe.json");
    // A pipe ignores the size limit, so 0 will do.
    QVERIFY(make_input(pipe, Input::Fifo, 0));
    const QString reason = reason_for(Input::Fifo, 0);
    // The tool exits with 1 and writes its name, the path, and the same unreadable message a
    // collection load gives.
    QCOMPARE(cli_error({QStringLiteral("info"), pipe}), QStringLiteral("exit 1: tandora-cli: ") +
                                                            pipe + QStringLiteral(": ") +
                                                            unreadable(reason) + u'\n');

    const QString sound = dir + QStringLiteral("c.json");
    write_file(sound, "{\"version\":\"L22\"}");
    // A language file given by option is named as such, with the bare reason and no
    // txt_cannot_read prefix.
    QCOMPARE(cli_error({QStringLiteral("list"), sound, QStringLiteral("--language"), pipe}),
             QStringLiteral("exit 1: tandora-cli: cannot read the language ") + pipe +
                 QStringLiteral(": ") + reason + u'\n');
}

QTEST_GUILESS_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
