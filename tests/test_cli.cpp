// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "cli_run.h"
#include "core/clock.h"
#include "core/in_use_marker.h"
#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/column_layout.h"
#include "properties/formatting.h"
#include "sample_collection.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tandora;
using tandora::test::read_file;
using tandora::test::write_file;

namespace {

using Run = test::CliRun;
using test::cli;

// Fixed save time passed as --now, so the "last_saved" line of info and the written bytes do not
// depend on the real clock.
const QString now = QStringLiteral("2026-12-11 10:00:00");

} // namespace

// All slots of one TestCli object share a single temporary directory, so files written by one slot
// are still there for the later slots.
class TestCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Absolute path of a file in the shared temporary directory.
    QString file(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    void newAndInfo();
    void convertIsStableOnTheSecondSave();
    void convertMigratesAndKeepsBackups();
    void failures_data();
    void failures();
    void helpAndVersion_data();
    void helpAndVersion();
    void listEveryProperty();
    void listFormats_data();
    void listFormats();
    void listSortAndLanguage();
    void listFilters_data();
    void listFilters();
    void controlCharactersNeverReachTheTerminal();
    void warnsWhenTheProgramHasTheFileOpen();
};

void TestCli::newAndInfo()
{
    // `new` reports the written path and a byte count. Only the start of its output is compared,
    // since the byte count depends on the file's contents.
    const Run made = cli({QStringLiteral("new"), file("new.json"), QStringLiteral("--now"), now});
    QCOMPARE(made.code, 0);
    QVERIFY(made.out.startsWith("written: " + file("new.json") + "\nbytes: "));

    const Run info = cli({QStringLiteral("info"), file("new.json")});
    QCOMPARE(info.code, 0);
    QCOMPARE(info.err, QString());
    // A new file reports version L22, 102 columns and the --now time as last_saved.
    QCOMPARE(info.out, "file: " + file("new.json") +
                           "\nversion: L22\nmigrated: no\nsets: 0\ncolumns: 102\n"
                           "visible_columns: 33\nfilters: 0\njson_format: 0\nbackup_steps: 2\n"
                           "sort_col: 6\nsort_dir: 1\nlast_saved: 2026-12-11 10:00:00\n");
}

void TestCli::convertIsStableOnTheSecondSave()
{
    // The full sample collection is written with FixedClock(5) as its save time. The last
    // conversion below reuses that time.
    collection c = test::full_collection(british_english_texts());
    QVERIFY(write_collection_file(file("full.json"), c, FixedClock(5)));
    for (const QString &format : {QStringLiteral("indented"), QStringLiteral("compact")}) {
        const QString a = file("a-" + format + ".json");
        const QString b = file("b-" + format + ".json");
        // Each format is converted twice. The second conversion, without --format, must write byte
        // for byte what the first wrote, so it keeps the format it read.
        QCOMPARE(cli({"convert", file("full.json"), a, "--format", format, "--now", now}).code, 0);
        QCOMPARE(cli({"convert", a, b, "--now", now}).code, 0);
        QCOMPARE(read_file(b), read_file(a));
        // Only the indented output has more than 100 lines; the compact output does not.
        QCOMPARE(read_file(a).count('\n') > 100, format == QStringLiteral("indented"));
    }
    // Apart from the save time, the first conversion already writes what was read.
    QCOMPARE(
        cli({"convert", file("full.json"), file("same.json"), "--now", "1970-01-01 00:00:05"}).code,
        0);
    // "1970-01-01 00:00:05" is the same instant as FixedClock(5), so the converted file must equal
    // the source file exactly.
    QCOMPARE(read_file(file("same.json")), read_file(file("full.json")));
}

void TestCli::convertMigratesAndKeepsBackups()
{
    // A version 1.04 file with an old-style "own_tags" field. Reading it migrates it, and info
    // reports the step from 1.04 to L22.
    write_file(file("old.json"),
               R"({"version":"1.04","sets":[{"number":"10294","version":1,"own_tags":"b|a"}]})");
    const Run info = cli({QStringLiteral("info"), file("old.json")});
    QCOMPARE(info.code, 0);
    QVERIFY(info.out.contains("\nversion: 1.04\nmigrated: yes\nsets: 1\n"));
    QVERIFY(info.out.endsWith("\nreport: 1.04 > L22\n"));

    // An existing target is overwritten only after its contents are kept as out.json.backup1.
    write_file(file("out.json"), "{\"version\":\"L22\"}");
    const Run run = cli({"convert", file("old.json"), file("out.json"), "--now", now});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.contains("report: 1.04 > L22\n"));
    QCOMPARE(read_file(file("out.json.backup1")), QByteArray("{\"version\":\"L22\"}"));
    const Run again = cli({QStringLiteral("info"), file("out.json")});
    QVERIFY(again.out.contains("\nversion: L22\nmigrated: no\nsets: 1\n"));
}

void TestCli::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Each row's message need only appear somewhere in stderr.
    QTest::newRow("no command") << QStringList() << "usage:";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command";
    QTest::newRow("help of an unknown command")
        << QStringList{"frobnicate", "--help"} << "unknown command frobnicate";
    QTest::newRow("info without file") << QStringList{"info"} << "info wants one FILE";
    QTest::newRow("bad format") << QStringList{"convert", "a", "b", "--format", "zip"}
                                << "--format is indented or compact";
    QTest::newRow("bad now") << QStringList{"new", "x.json", "--now", "yesterday"} << "--now";
    QTest::newRow("unknown option") << QStringList{"new", "x.json", "--fast"} << "unknown option";
    QTest::newRow("newer version") << QStringList{"info", "newer.json"}
                                   << "newer.json: Database opened from an unknown or newer "
                                      "version: L99";
}

// Every failure must exit with 1, print nothing to stdout and create no x.json.
void TestCli::failures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Rewritten for each row so the "newer version" row finds a file from an unknown version, L99.
    write_file(file("newer.json"), R"({"version":"L99"})");
    // Relative names such as "newer.json" and "x.json" in the rows resolve inside the temporary
    // directory.
    QDir::setCurrent(dir.path());
    const Run run = cli(args);
    QCOMPARE(run.code, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(file("x.json")));
}

void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("first_line");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("--help") << QStringList{"--help"} << "usage: tandora-cli <command> [arguments]"
                            << QStringList{"info FILE", "demo DIR", "print FILE", "--version"};
    QTest::newRow("-h") << QStringList{"-h"} << "usage: tandora-cli <command> [arguments]"
                        << QStringList{"figures FILE"};
    QTest::newRow("help") << QStringList{"help"} << "usage: tandora-cli <command> [arguments]"
                          << QStringList{"key-usage [FILE]"};
    QTest::newRow("--version") << QStringList{"--version"} << "tandora-cli 1.21" << QStringList{};
    // A command's help names that command only, also after its other arguments.
    QTest::newRow("info --help") << QStringList{"info", "--help"} << "usage: tandora-cli"
                                 << QStringList{"  info FILE"};
    QTest::newRow("list FILE --help")
        << QStringList{"list", "missing.json", "--help"} << "usage: tandora-cli"
        << QStringList{"  list FILE", "--case-sensitive"};
    QTest::newRow("key-usage -h") << QStringList{"key-usage", "-h"} << "usage: tandora-cli"
                                  << QStringList{"  key-usage [FILE]"};
    QTest::newRow("help print") << QStringList{"help", "print"} << "usage: tandora-cli"
                                << QStringList{"  print FILE --pdf OUT"};
    QTest::newRow("demo --help") << QStringList{"demo", "--help"} << "usage: tandora-cli"
                                 << QStringList{"  demo DIR [--sets N]"};
}

// Help and version exit with 0, print nothing to stderr, and start stdout with the given first
// line.
void TestCli::helpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QString, first_line);
    QFETCH(QStringList, names);
    QDir::setCurrent(dir.path());
    const Run run = cli(args);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out.section(u'\n', 0, 0), first_line);
    for (const QString &name : names)
        QVERIFY2(run.out.contains(name), qPrintable(name));
    // For a single command's help, no other command's usage line may appear. Section 2 of "
    // convert IN", split on spaces, is "convert" because of the two leading spaces. That line is
    // skipped only when its command is itself in the arguments.
    if (args.size() > 1) {
        // One command: no other command's line.
        for (const char *other : {"  convert IN", "  stats FILE", "  edit FILE"}) {
            if (!args.contains(QString::fromLatin1(other).section(u' ', 2, 2)))
                QVERIFY2(!run.out.contains(QLatin1StringView(other)), other);
        }
    }
    // Asking for help must not touch the file named in the arguments.
    QVERIFY(!QFile::exists(file("missing.json")));
}

namespace {

// A collection of three sets, the first two with the real cached data of the samples, saved
// beside a data folder that holds it; the path of the file.
QString listed_collection(const QTemporaryDir &dir, const QString &fmt_date, qint64 decimal,
                          qint64 thousand, const std::function<void(collection &)> &adjust = {})
{
    // Writes the cached set data under data/brickset beside the collection, which the list command
    // reads through --data-folder.
    test::write_fixture_set_files(dir.filePath(QStringLiteral("data/brickset")));
    collection c;
    reset_collection(c, british_english_texts());
    c.fmt_date = fmt_date;
    c.fmt_decimal = decimal;
    c.fmt_thousand = thousand;
    c.fmt_currency = 1;
    // Purchase dates are 1, 2 and 3 February 2024 in that order. The same price, 1234.5, lets the
    // format rows check grouping and decimals on one number.
    const std::pair<const char *, const char *> sets[] = {
        {"10270", "Zoe"}, {"21322", "anna"}, {"99999", ""}};
    qint64 day = 1;
    for (const auto &[number, seller] : sets) {
        own_set s;
        s.number = QString::fromLatin1(number);
        s.version = 1;
        s.purc.person = QString::fromUtf8(seller);
        s.purc.date = date_from_civil(2024, 2, int(day++), 0, 0, 0);
        s.purc.price = 1234.5;
        s.purc.items = 1;
        s.reminder_date = date_from_civil(2026, 12, 20);
        c.sets.push_back(s);
    }
    // The optional adjust hook changes the collection after the defaults are set and before it is
    // saved.
    if (adjust)
        adjust(c);
    const QString path = dir.filePath(QStringLiteral("listed.json"));
    // Saved with FixedClock(0), so the file does not depend on the real time.
    write_collection_file(path, c, FixedClock(0));
    return path;
}

// Splits list output into rows of tab-separated cells. Row 0 is the header. A trailing newline
// would otherwise add an empty last row.
QList<QStringList> table_of(const QString &out)
{
    QList<QStringList> rows;
    QStringList lines = out.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines)
        rows.append(line.split(u'\t'));
    return rows;
}

} // namespace

void TestCli::listEveryProperty()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    // 44 and 46 are the character codes of ',' and '.', used as decimal and thousands separators,
    // so prices read as "1.234,50 €".
    const QString path = listed_collection(dir, QStringLiteral("%dd.%mm.%yyyy"), 44, 46);
    QStringList ids;
    // Ids 0 through 101 ask for all 102 columns that info reports.
    for (int id = 0; id <= 101; ++id)
        ids.append(QString::number(id));
    const Run run = cli({"list", path, "--data-folder", dir.filePath("data"), "--columns",
                         ids.join(u','), "--sort", "3", "--now", "2026-12-11 12:00:00"});
    QCOMPARE(run.code, 0);
    const QList<QStringList> rows = table_of(run.out);
    // One header row and three set rows, each with all 102 columns.
    QCOMPARE(rows.size(), 4);
    for (const QStringList &row : rows)
        QCOMPARE(row.size(), 102);
    // The header marks the sort column with ▲.
    QCOMPARE(rows[0][3], QStringLiteral("Set number▲"));
    QCOMPARE(rows[0][4], QStringLiteral("~Name"));
    const QStringList &bookshop = rows[1];
    QCOMPARE(bookshop[0], QStringLiteral("1"));
    QCOMPARE(bookshop[3], QStringLiteral("10270-1"));
    QCOMPARE(bookshop[4], QStringLiteral("Bookshop"));
    QCOMPARE(bookshop[6], QStringLiteral("01.02.2024"));
    QCOMPARE(bookshop[12], QStringLiteral("1.234,50 €"));
    QCOMPARE(bookshop[22], QStringLiteral("159,99 €"));
    QCOMPARE(bookshop[24], QStringLiteral("+1.074,51 €"));
    QCOMPARE(bookshop[65], QStringLiteral("!!! 0: "));
    QCOMPARE(bookshop[69], QStringLiteral("6,4 ct"));
    QCOMPARE(bookshop[86], QStringLiteral("09.01.2020"));
    QCOMPARE(bookshop[90], QStringLiteral("+9 days"));
    QCOMPARE(bookshop[92], QStringLiteral("n.a."));
    QCOMPARE(bookshop[97], QStringLiteral("179,99 $"));
    QCOMPARE(rows[3][3], QStringLiteral("99999-1"));
    QCOMPARE(rows[3][4], QString());
    QCOMPARE(rows[3][0], QStringLiteral("3"));

    // --plain drops currency signs and the leading plus sign, and leaves column 65 empty instead
    // of "!!! 0: ".
    const Run plain = cli({"list", path, "--data-folder", dir.filePath("data"), "--columns",
                           "0,12,24,65", "--sort", "3", "--plain"});
    QCOMPARE(table_of(plain.out)[1], QStringList({"1", "1.234,50", "1.074,51", ""}));
}

void TestCli::listFormats_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<int>("thousand");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("price");
    const char *dates[] = {"01.02.2024", "01-02-2024", "02-01-2024", "2024-02-01",
                           "01/02/2024", "02/01/2024", "2024/02/01"};
    const std::pair<int, const char *> separators[] = {
        {0, "1234"}, {46, "1.234"}, {44, "1,234"}, {39, "1'234"}, {32, "1 234"}};
    // Each of the 7 date masks gets thousands separator m % 5 and decimal separator ',' (44) for
    // odd m, '.' (46) for even. For example, m = 2 gives "02-01-2024" with "1,234.50 €", and m = 5
    // wraps to no grouping: "1234,50 €".
    for (int m = 0; m < 7; ++m) {
        const auto [thousand, grouped] = separators[m % 5];
        const int decimal = m % 2 ? 44 : 46;
        QTest::addRow("%s", dates[m])
            << date_masks[size_t(m)].toString() << decimal << thousand
            << QString::fromLatin1(dates[m])
            << QString::fromLatin1(grouped) + (decimal == 44 ? ",50 €" : ".50 €");
    }
}

void TestCli::listFormats()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    QFETCH(QString, mask);
    QFETCH(int, decimal);
    QFETCH(int, thousand);
    QFETCH(QString, date);
    QFETCH(QString, price);
    const QString path = listed_collection(dir, mask, decimal, thousand);
    // Sorting by purchase date ascending puts the 1 February set in the first data row.
    const Run run = cli({"list", path, "--data-folder", dir.filePath("data"), "--columns", "6,12",
                         "--sort", "6:asc"});
    QCOMPARE(run.code, 0);
    QCOMPARE(table_of(run.out)[1], QStringList({date, price}));
}

void TestCli::listSortAndLanguage()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    const QString path = listed_collection(dir, QStringLiteral("%dd.%mm.%yyyy"), 44, 46);
    // Column 8 holds the seller: "Zoe", "anna" and an empty one.
    const QStringList base{"list", path, "--data-folder", dir.filePath("data"), "--columns", "8"};
    // Texts compare without regard to case; empty ones come last either way.
    QCOMPARE(table_of(cli(base + QStringList{"--sort", "8"}).out).mid(1),
             QList<QStringList>({{"anna"}, {"Zoe"}, {""}}));
    QCOMPARE(table_of(cli(base + QStringList{"--sort", "8:desc"}).out).mid(1),
             QList<QStringList>({{"Zoe"}, {"anna"}, {""}}));
    // Without --sort the collection's own order: purchase date, newest first.
    QCOMPARE(table_of(cli(base).out)[1], QStringList{""});

    // With the German texts, both columns are still present and no character shows as '?'.
    const Run german = cli({"list", path, "--data-folder", dir.filePath("data"), "--language", "de",
                            "--columns", "10,29", "--sort", "3"});
    QCOMPARE(german.code, 0);
    QCOMPARE(table_of(german.out)[0].size(), 2);
    QVERIFY(!german.out.contains(u'?'));
    // A language file that does not exist is an error that names the language.
    const Run missing = cli({"list", path, "--language", dir.filePath("none.txt")});
    QCOMPARE(missing.code, 1);
    QVERIFY(missing.err.contains("language"));
}

void TestCli::listFilters_data()
{
    QTest::addColumn<QStringList>("options");
    // A row whose only entry starts with "error: " expects that text, after the program's name
    // prefix, on stderr with exit code 1.
    QTest::addColumn<QStringList>("listed"); // set numbers; "error: ..." for a refused option
    const auto row = [](const char *name, QStringList options, QStringList listed) {
        QTest::newRow(name) << options << listed;
    };
    row("no filter", {}, {"10270", "21322", "99999"});
    row("name", {"--quick", "name=BOOK"}, {"10270"});
    row("number", {"--quick", "number=2"}, {"10270", "21322"});
    row("theme path", {"--quick", "theme=model making / creator"}, {"10270"});
    row("year needs set data", {"--quick", "year=abc"}, {"10270", "21322"});
    row("seller", {"--quick", "seller=Zoe"}, {"10270"});
    row("seller, letter case counts", {"--quick", "seller=zoe"}, {});
    row("seller negated", {"--quick", "seller!=Zoe"}, {"21322", "99999"});
    row("two fields", {"--quick", "seller!=Zoe", "--quick", "availability=Retail - limited"},
        {"21322"});
    row("state code", {"--quick", "state=10"}, {"99999"});
    row("state code negated", {"--quick", "state!=10"}, {"10270", "21322"});
    row("only present", {"--only", "present"}, {"10270", "21322"});
    row("only notes, reminder", {"--only", "notes,reminder"}, {"21322"});
    row("condition", {"--condition", "8:3:ANNA"}, {"21322"});
    row("condition case-sensitive", {"--condition", "8:3:ANNA", "--case-sensitive"}, {});
    row("or", {"--condition", "8:3:anna", "--condition", "4:5:book", "--logic", "or"},
        {"10270", "21322"});
    row("and", {"--condition", "8:3:anna", "--condition", "4:5:book"}, {});
    row("inverted", {"--condition", "8:1:o", "--invert"}, {"21322", "99999"});
    row("colon in the text", {"--condition", "47:1:a:b"}, {"21322"});
    row("saved filter", {"--filter", "Pirates"}, {"21322"});
    row("saved filter inverted", {"--filter", "Pirates", "--invert"}, {"10270", "99999"});
    row("unknown field", {"--quick", "colour=red"}, {"error: unknown --quick field colour"});
    row("field without negation", {"--quick", "name!=x"}, {"error: --quick name has no negation"});
    row("code out of range", {"--quick", "state=13"},
        {"error: --quick state wants a code from 1 to 12, not 13"});
    row("unknown box", {"--only", "present,shiny"}, {"error: unknown --only box shiny"});
    row("unknown property", {"--condition", "102:1:x"}, {"error: unknown property id 102"});
    row("unknown operator", {"--condition", "4:23:x"}, {"error: unknown operator 23"});
    row("bad logic", {"--condition", "4:1:x", "--logic", "xor"},
        {"error: --logic is and or or, not xor"});
    row("unknown saved filter", {"--filter", "Nope"}, {"error: no saved filter named Nope"});
}

// The filters of the list, set from the command line over the real cached data.
void TestCli::listFilters()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    QFETCH(QStringList, options);
    QFETCH(QStringList, listed);
    // Only the second set gets notes, containing ':' to test the colon row. The third set gets
    // state 10 and no reminder. The first set's reminder becomes date_limit, so only the second
    // set still has a reminder. The saved filter "Pirates" matches by name.
    const QString path =
        listed_collection(dir, QStringLiteral("%dd.%mm.%yyyy"), 44, 46, [](collection &c) {
            c.sets[1].notes = QStringLiteral("a:b");
            c.sets[2].reminder_date = no_date;
            c.sets[2].state = 10;
            c.sets[0].reminder_date = date_limit; // no date either
            filter pirates;
            pirates.name = QStringLiteral("Pirates");
            pirates.condis = {{prop::name, 1, QStringLiteral("pirates")}};
            c.filters = {pirates};
        });
    const Run run = cli(QStringList{"list", path, "--data-folder", dir.filePath("data"),
                                    "--columns", "1", "--sort", "3"} +
                        options);
    // mid(7) strips the "error: " prefix, which is 7 characters.
    if (!listed.isEmpty() && listed[0].startsWith("error: ")) {
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err.trimmed(), "tandora-cli: " + listed[0].mid(7));
        return;
    }
    QCOMPARE(run.code, 0);
    // Column 1 is read from every row after the header and compared, in order, with the expected
    // set numbers.
    QStringList numbers;
    for (const QStringList &line : table_of(run.out).mid(1))
        numbers.append(line[0]);
    QCOMPARE(numbers, listed);
}

void TestCli::controlCharactersNeverReachTheTerminal()
{
    collection c;
    reset_collection(c, british_english_texts());
    own_set s;
    // The number and location carry a tab, an escape sequence, a bell, CR LF and the byte 0x9b, so
    // the test can check how each is printed.
    s.number = QStringLiteral("10\t294\x1b[2J\x07");
    s.version = 1;
    s.location = QStringLiteral("Shelf\r\nA\x9b");
    c.sets.push_back(s);
    QVERIFY(write_collection_file(file("hostile.json"), c, FixedClock(5)));

    const Run run = cli({QStringLiteral("list"), file("hostile.json"), QStringLiteral("--columns"),
                         QStringLiteral("3,26"), QStringLiteral("--plain")});
    QCOMPARE(run.code, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // Tabs and line breaks inside a value become single spaces, and the other control characters
    // are printed as \x escapes. The "-1" after the number is the set's version.
    QCOMPARE(lines[1], QStringLiteral("10 294\\x1b[2J\\x07-1\tShelf A\\x9b"));
    // Besides newline and tab between cells, no character below 0x20 and no 0x7f may appear
    // anywhere in the output.
    for (const QChar ch : run.out)
        QVERIFY(ch == u'\n' || ch == u'\t' || (ch.unicode() >= 0x20 && ch.unicode() != 0x7f));

    // Messages that quote the file name too.
    const Run failed = cli({QStringLiteral("info"), file("no\x1b]0;title\x07.json")});
    QCOMPARE(failed.code, 1);
    QVERIFY(!failed.err.contains(QChar(0x1b)));
    QVERIFY(failed.err.contains(QStringLiteral("no\\x1b]0;title\\x07.json")));
}

void TestCli::warnsWhenTheProgramHasTheFileOpen()
{
    QCOMPARE(cli({QStringLiteral("new"), file("open.json")}).code, 0);
    // Claiming the file with a description imitates the program holding it open. convert still
    // succeeds but must warn, quoting that description.
    InUseMarker marker;
    QVERIFY(marker.claim(file("open.json"), QStringLiteral("anna@desk, process 4711")));
    const Run run = cli({QStringLiteral("convert"), file("open.json"), file("open.json")});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QStringLiteral("warning: ") + file("open.json") +
                          QStringLiteral(" is open in another program: anna@desk, process 4711\n"));
    // Once the claim is released, the same conversion prints no warning.
    marker.release();
    QCOMPARE(cli({QStringLiteral("convert"), file("open.json"), file("open.json")}).err, QString());
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
