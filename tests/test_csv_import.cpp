// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "cli_run.h"
#include "core/clock.h"
#include "core/ini_file.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editing/templates.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"
#include "exchange/set_import.h"
#include "properties/dates.h"
#include "store/collection_file.h"
#include "store/collection_ops.h"
#include "store/json_writer.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace tandora;
using test::read_file;
using test::write_file;

namespace {

// Looked up when used: at static initialisation the built-in resources may not be there yet.
const Texts &texts()
{
    return british_english_texts();
}
// Passed as a FixedClock to every import_text call, so each added set gets exactly this last_edit
// and setLists and ownCsv can compare it with ==.
constexpr qint64 now = 1765443600; // 2025-12-11 09:00:00

collection new_collection()
{
    // Each test starts from a fresh collection; the reset gives it the date mask that the
    // "12.03.2019" rows of collectionExportDates depend on.
    collection c;
    reset_collection_settings(c, texts()); // dates "%dd.%mm.%yyyy"
    return c;
}

QStringList keys_of(const collection &c)
{
    // Keys come in collection order, so a list of keys checks both which sets were added and their
    // order; a number without a variant reads as number-0, for example "6210-0".
    QStringList keys;
    for (const own_set &s : c.sets)
        keys.append(set_key(s));
    return keys;
}

// An import of csv as the program does it; the zero question is answered by answer and
// counted in *asked.
ImportResult import_text(const QByteArray &csv, int format, collection &c, bool answer = false,
                         int *asked = nullptr, const ExchangeFormats &formats = ExchangeFormats())
{
    // The table is split with the chosen format's own separator: by formatTable, ',' for formats 0
    // to 2 and ';' for format 3, the own CSV.
    const exchange_format &def = formats.at(format);
    return import_sets(parse_csv(csv, def.separator), format, def, c, texts(), FixedClock(now),
                       [&] {
                           // The callback may run any number of times; the counter lets setLists
                           // check that one import asks once, however many lines have quantity 0.
                           if (asked)
                               ++*asked;
                           return answer;
                       });
}

ExchangeFormats formats_with(const QByteArray &csv_keys)
{
    // Wrapping the text in a [csv_keys] section lets a test override a single key. For example,
    // "keys_RB_CSV = set_num,Quantity" renames the columns of format 0 and leaves the others built
    // in.
    return ExchangeFormats(IniFile::parse("[csv_keys]\n" + csv_keys));
}

// The value lists of a table, one text per row: values joined by "|".
QStringList row_texts(const CsvTable &t)
{
    // Joining each row with '|' turns a whole table into one string list, so rows {1,2} and {3,4}
    // compare as "1|2" and "3|4".
    QStringList out;
    for (const QStringList &row : t.rows)
        out.append(row.join(u'|'));
    return out;
}

QList<qint64> as_list(const std::vector<qint64> &v)
{
    // QCOMPARE needs the same type on both sides: the table keeps its line numbers in std::vector,
    // while the data columns are QList<qint64>.
    return QList<qint64>(v.begin(), v.end());
}

// The default column names of Brickset's collection export, for files of our own making.
const QByteArray acm_header =
    "CollectionID,SetNumber,SetName,Theme,Subtheme,Year,DateAcquired,AcquiredFrom,PricePaid,"
    "AdditionalPricePaid,CurrentEstimatedValue,ConditionWhenAcquired,ConditionNow,Location,"
    "Parts,Minifigs,Instructions,Box,WillTrade,Notes,MinifigsInSet,Pieces,USRetailPrice,"
    "UKRetailPrice,DERetailPrice,CARetailPrice,Deleted\n";

} // namespace

// Each private slot runs as one QtTest case, and each _data slot feeds rows to the slot of the
// same name. The temporary folder lives as long as the object and is shared by all cases, so
// cli.json and failures.json persist across rows and later cases.
class TestCsvImport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Paths inside the temporary folder; the folder is removed with the test object.
    QString file(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    void initTestCase();
    void formatTable();
    void splitLine_data();
    void splitLine();
    void readTable_data();
    void readTable();
    void unreadableFiles();
    void hostileInput_data();
    void hostileInput();
    void boundsOfAHugeFile();
    void setLists_data();
    void setLists();
    void collectionExport();
    void collectionExportDates_data();
    void collectionExportDates();
    void collectionExportCompleteness_data();
    void collectionExportCompleteness();
    void ownCsv();
    void shortLinesAndMessage();
    void fixtureBricksetSetList();
    void fixtureOldBricksetDownload();
    void fixtureRebrickableDump();
    void commandLine();
    void commandLineFailures_data();
    void commandLineFailures();
};

void TestCsvImport::initTestCase()
{
    // Without a valid temporary folder, the file and command-line cases would write to wrong
    // paths, so the run stops here.
    QVERIFY(dir.isValid());
    // The command-line tool reads the endpoints file of the support folder: never the user's.
    test::isolate_home(dir.path());
}

void TestCsvImport::formatTable()
{
    const ExchangeFormats built_in;
    // Expected names by format index: indexes 3, 5 and 6 all share the name "tandora" and differ
    // only in separator, extension and header.
    const QStringList names{"rebrickable", "brickset", "brickset_acm", "tandora",
                            "table",       "tandora",  "tandora"};
    // Only the first five formats have a separator; for indexes 5 and 6 the loop expects a null
    // QChar.
    const QString separators = QStringLiteral(",,,;;");
    for (int i = 0; i < format_index::count; ++i) {
        const exchange_format &f = built_in.at(i);
        QCOMPARE(f.name, names[i]);
        QCOMPARE(f.separator, i < separators.size() ? separators[i] : QChar());
        // Indexes 0 to 4 use ".csv", 5 uses ".py" with a coding header, and 6 has neither an
        // extension nor a header.
        QCOMPARE(f.extension, QString::fromLatin1(i < 5 ? ".csv" : i == 5 ? ".py" : ""));
        QCOMPARE(f.header, i == 5 ? QStringLiteral("# -*- coding: utf-8 -*-") : QString());
        // Only the three foreign formats, indexes 0 to 2, carry column names; the program's own
        // formats have none.
        QCOMPARE(f.keys.isEmpty(), i > 2);
    }
    QCOMPARE(built_in.at(0).keys, (QStringList{"Set Number", "Quantity"}));
    QCOMPARE(built_in.at(1).keys, (QStringList{"Number", "Qty owned"}));
    const QStringList acm = built_in.at(2).keys;
    // 27 names, one for each column of acm_header and in the same order, so index 6 is
    // DateAcquired and index 26 is Deleted.
    QCOMPARE(acm.size(), 27);
    QCOMPARE(acm[1], QStringLiteral("SetNumber"));
    QCOMPARE(acm[6], QStringLiteral("DateAcquired"));
    QCOMPARE(acm[19], QStringLiteral("Notes"));
    QCOMPARE(acm[26], QStringLiteral("Deleted"));
    // The pattern is description|glob pairs followed by an all-files pair, with the extension
    // upper-cased in the description.
    QCOMPARE(file_patterns(built_in.at(3)), QStringLiteral("CSV-Files (*.csv)|*.csv|(*.*)|*.*"));
    QCOMPARE(file_patterns(built_in.at(5)), QStringLiteral("PY-Files (*.py)|*.py|(*.*)|*.*"));

    // The endpoints file renames columns; pieces are trimmed, empty ones dropped, and a key
    // that is missing or names nothing keeps the built-in names.
    const ExchangeFormats edited =
        formats_with(" keys_BS_CSV =  Number , QtyOwned ,, \nkeys_BS_ACM = , ,\n");
    // " Number , QtyOwned ,, " gives exactly two names: each piece loses its blanks, and the empty
    // piece between the two commas is dropped.
    QCOMPARE(edited.at(1).keys, (QStringList{"Number", "QtyOwned"}));
    QCOMPARE(edited.at(0).keys, built_in.at(0).keys);
    // keys_BS_ACM holds only commas and blanks, so every piece is empty and the 27 built-in names
    // stay.
    QCOMPARE(edited.at(2).keys, acm);
    // An ini file without a [csv_keys] section also keeps every built-in name.
    QCOMPARE(ExchangeFormats(IniFile()).at(0).keys, built_in.at(0).keys);
}

void TestCsvImport::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("plain") << "a,b,c"
                           << "," << QStringList{"a", "b", "c"};
    QTest::newRow("quoted separator") << "\"Building Plate, Green\",2"
                                      << "," << QStringList{"Building Plate, Green", "2"};
    // Inside quotes a doubled quote yields nothing rather than one quote character, so the value
    // reads as say hi with no quote left.
    QTest::newRow("doubled quote leaves none") << "\"say \"\"hi\"\"\",x"
                                               << "," << QStringList{"say hi", "x"};
    // Quotes switch quoting on and off anywhere in a value, not only at its start: in ab"c,d"e the
    // comma is data and both quotes vanish, giving abc,de.
    QTest::newRow("quote inside a value") << "ab\"c,d\"e,f"
                                          << "," << QStringList{"abc,de", "f"};
    QTest::newRow("trailing separator") << "a,b,"
                                        << "," << QStringList{"a", "b", ""};
    // Outside quotes the number of values is always the number of separators plus one, so an empty
    // line is one empty value and ";;" gives three.
    QTest::newRow("empty line") << ""
                                << "," << QStringList{""};
    QTest::newRow("only separators") << ";;"
                                     << ";" << QStringList{"", "", ""};
    QTest::newRow("other separator kept") << "a,b;c"
                                          << ";" << QStringList{"a,b", "c"};
    // An unclosed quote runs to the end of the line, so the separator after it stays in the value.
    QTest::newRow("unclosed quote") << "\"a;b"
                                    << ";" << QStringList{"a;b"};
}

void TestCsvImport::splitLine()
{
    QFETCH(QString, line);
    QFETCH(QString, separator);
    QFETCH(QStringList, values);
    // Only the first character of the separator column is passed as the separator.
    QCOMPARE(split_csv_line(line, separator[0]), values);
}

void TestCsvImport::readTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<qint64>>("row_lines");
    QTest::addColumn<QList<qint64>>("short_lines");
    const QStringList ab{"a", "b"};
    QTest::newRow("LF") << QByteArray("a,b\n1,2\n3,4\n") << ab << QStringList{"1|2", "3|4"}
                        << QList<qint64>{2, 3} << QList<qint64>{};
    QTest::newRow("CRLF") << QByteArray("a,b\r\n1,2\r\n3,4") << ab << QStringList{"1|2", "3|4"}
                          << QList<qint64>{2, 3} << QList<qint64>{};
    QTest::newRow("lone CR") << QByteArray("a,b\r1,2\r\r3,4\r") << ab << QStringList{"1|2", "3|4"}
                             << QList<qint64>{2, 4} << QList<qint64>{};
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF"
                      "a,b\n1,2")
        << ab << QStringList{"1|2"} << QList<qint64>{2} << QList<qint64>{};
    QTest::newRow("empty and blank lines skipped, lines trimmed")
        << QByteArray("  a,b  \n\n   \n 1,2 \n") << ab << QStringList{"1|2"} << QList<qint64>{4}
        << QList<qint64>{};
    QTest::newRow("extra values left out, short lines dropped")
        << QByteArray("a,b\n1,2,3,\n4\n5,6\n7\n") << ab << QStringList{"1|2", "5|6"}
        << QList<qint64>{2, 4} << QList<qint64>{3, 5};
    QTest::newRow("UTF-8") << QByteArray("Name,Größe\nÖl,✓\n") << QStringList{"Name", "Größe"}
                           << QStringList{"Öl|✓"} << QList<qint64>{2} << QList<qint64>{};
    // A header with no following line gives headers but no rows; an empty file gives neither. Both
    // still count as readable.
    QTest::newRow("header only") << QByteArray("a,b") << ab << QStringList{} << QList<qint64>{}
                                 << QList<qint64>{};
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{} << QList<qint64>{}
                                << QList<qint64>{};
}

void TestCsvImport::readTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, rows);
    QFETCH(QList<qint64>, row_lines);
    QFETCH(QList<qint64>, short_lines);
    const CsvTable t = parse_csv(bytes, u',');
    QVERIFY(t.readable);
    QCOMPARE(t.headers, headers);
    QCOMPARE(row_texts(t), rows);
    QCOMPARE(as_list(t.row_lines), row_lines);
    QCOMPARE(as_list(t.short_lines), short_lines);
    // first_unread_line stays 0 when the whole input fits within the bounds; boundsOfAHugeFile
    // shows it set.
    QCOMPARE(t.first_unread_line, 0);

    // Through a file the same.
    write_file(file("table.csv"), bytes);
    // read_csv must give the same rows as parse_csv on the same bytes.
    const CsvTable read = read_csv(file("table.csv"), u',');
    QVERIFY(read.readable);
    QCOMPARE(row_texts(read), rows);
}

void TestCsvImport::unreadableFiles()
{
    // A missing file is reported through the result, not thrown: readable is false, error holds a
    // text, and headers and rows are empty.
    const CsvTable missing = read_csv(file("missing.csv"), u',');
    QVERIFY(!missing.readable);
    QVERIFY(!missing.error.isEmpty());
    QVERIFY(missing.headers.isEmpty() && missing.rows.empty());

    // A folder path is just as unreadable as a missing file.
    QVERIFY(!read_csv(dir.path(), u',').readable);

    // Refused by its size before a byte is read (the file is sparse, so this is quick).
    QFile huge(file("huge.csv"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // Going one byte past max_csv_file_size is enough for the file to be refused.
    QVERIFY(huge.resize(max_csv_file_size + 1));
    huge.close();
    const CsvTable too_large = read_csv(file("huge.csv"), u',');
    QVERIFY(!too_large.readable);
    QVERIFY(too_large.error.contains(QStringLiteral("larger than")));

    // Columns names are trimmed and in lower case; a repeated name keeps its last column.
    const CsvTable t = parse_csv(" Number , Qty,number ", u',');
    // " Number " and "number" both give the key "number", and the later column, index 2, wins.
    QCOMPARE(t.columns.value(QStringLiteral("number")), 2);
    QCOMPARE(t.columns.value(QStringLiteral("qty")), 1);
    // headers keep the values as they were split: only the two ends of the whole line lose their
    // blanks, so "Number " and " Qty" keep their inner ones.
    QCOMPARE(t.headers, (QStringList{"Number ", " Qty", "number"}));
}

void TestCsvImport::hostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    QByteArray noise(1 << 20, '\0');
    for (char &b : noise)
        b = char(random());
    QTest::newRow("random bytes") << noise;
    QByteArray long_line = "number;purc_date;color;mytags\n";
    for (int i = 0; i < 500000; ++i)
        long_line += "12\\a3;|";
    QTest::newRow("a very long line") << long_line;
    QTest::newRow("only quotes") << QByteArray(1000000, '"');
    QTest::newRow("quotes on every line")
        << QByteArray("a\n") + QByteArray(200000, '"').replace("\"\"\"\"", "\"\"\"\n");
    QTest::newRow("nul bytes") << QByteArray(100000, '\0');
    // 100000 commas would give a header of 100001 names; the checks below expect no more than
    // max_csv_columns.
    QTest::newRow("a header of separators")
        << QByteArray(100000, ',') + "\n1,2\n" + QByteArray(100000, ',');
    // The numbers overflow every integer type, "1e999999" overflows a double, the colour has eight
    // hex digits, and "1--5" has an empty variant.
    QTest::newRow("huge numbers") << QByteArray(
        "Set Number,Quantity,number;version;color;purc_price\n"
        "99999999999999999999-99999999999999999999,99999999999999999999,1;9999999999999999999999;"
        "#ffffffff;1e999999\n"
        "1--5,-99999999999999999999,x\n");
}

void TestCsvImport::hostileInput()
{
    QFETCH(QByteArray, bytes);
    for (const QChar separator : {u',', u';'}) {
        const CsvTable t = parse_csv(bytes, separator);
        // The checks run for both separators, because the same bytes split into very different
        // tables with each.
        QVERIFY(t.headers.size() <= max_csv_columns);
        for (const QStringList &row : t.rows)
            QCOMPARE(row.size(), t.headers.size());
    }
    // Formats 0 to 3 are the three foreign ones plus the own CSV. Answering yes adds quantity-0
    // lines as well, which is the case that adds the most.
    for (int format = 0; format < 4; ++format) {
        collection c = new_collection();
        const ImportResult r = import_text(bytes, format, c, true);
        // The collection starts empty, so its size must equal the count the result reports.
        QCOMPARE(qint64(c.sets.size()), r.added);
        QVERIFY(r.added <= max_imported_sets);
        for (const own_set &s : c.sets) {
            QVERIFY(!s.number.isEmpty());
            // Even from overflowing input, no added set has an empty number or a negative version.
            QVERIFY(s.version >= 0);
        }
        // The message is never empty, even when nothing was added.
        QVERIFY(!import_message(r, texts()).isEmpty());
    }
}

// The limits that keep memory bounded: lines read, sets added, problems kept as texts.
void TestCsvImport::boundsOfAHugeFile()
{
    QByteArray lines = "a\n";
    // Each line is two bytes, so this reserve covers the whole buffer without regrowing it.
    lines.reserve(2 * max_csv_lines + 100);
    for (qint64 i = 0; i < max_csv_lines + 5; ++i)
        lines += "x\n";
    const CsvTable t = parse_csv(lines, u',');
    // The header is not counted: exactly max_csv_lines rows are kept and the remaining five are
    // left unread.
    QCOMPARE(qint64(t.rows.size()), max_csv_lines);
    QCOMPARE(t.first_unread_line, max_csv_lines + 2);

    // Empty values take room as well: the rows end where they would pass the bound.
    QByteArray wide = QByteArray(99, ',') + '\n';
    // At 100 values a line, the value budget holds max_csv_values / 100 rows, rounded down; the
    // next row would pass it.
    const qint64 wide_rows = max_csv_values / 100;
    for (qint64 i = 0; i < wide_rows + 3; ++i)
        wide += QByteArray(99, ',') + '\n';
    const CsvTable w = parse_csv(wide, u',');
    QCOMPARE(qint64(w.rows.size()), wide_rows);
    QCOMPARE(w.first_unread_line, wide_rows + 2);

    // 999 sets a line: the import ends at its bound and says where.
    QByteArray list = "Set Number,Quantity\n";
    // Each line adds 999 sets, so this many lines is enough to go past max_imported_sets.
    const qint64 lines_needed = max_imported_sets / 999 + 2;
    for (qint64 i = 0; i < lines_needed; ++i)
        list += "10030-1,999\n";
    collection c = new_collection();
    ImportResult r = import_text(list, format_index::rebrickable, c);
    QCOMPARE(r.added, max_imported_sets - max_imported_sets % 999);
    QCOMPARE(r.problems, QStringList{QStringLiteral("line %1: file too large, the import ends here")
                                         .arg(max_imported_sets / 999 + 2)});
    // c is reused below, so it is emptied before the next import.
    c.sets.clear();

    // Short lines beyond the listed problems are counted, and the message says how many.
    QByteArray shorts = "a;b\n";
    // Under a two-column header each of these one-value lines is short, giving max_listed_problems
    // + 30 problems in all.
    for (int i = 0; i < max_listed_problems + 30; ++i)
        shorts += "1\n";
    r = import_text(shorts, format_index::own_csv, c);
    // Only the first max_listed_problems are kept as text; the rest are only counted.
    QCOMPARE(r.problems.size(), max_listed_problems);
    QCOMPARE(r.unlisted_problems, 30);
    QCOMPARE(r.problems.last(),
             QStringLiteral("line %1: too few values").arg(max_listed_problems + 1));
    // The message shows shown_problems lines and folds every other problem into the final count,
    // whether it was listed or only counted.
    QVERIFY(
        import_message(r, texts())
            .endsWith(
                QStringLiteral("\nand %1 more").arg(max_listed_problems + 30 - shown_problems)));
}

void TestCsvImport::setLists_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("problems");
    const int rb = format_index::rebrickable;
    const int bs = format_index::brickset;
    QTest::newRow("quantity 2 adds two sets")
        << QByteArray("Set Number,Quantity\n10030-1,2\n") << rb << false
        << QStringList{"10030-1", "10030-1"} << 0 << QStringList{};
    // 6210 has no dash, so its key gets variant 0.
    QTest::newRow("no variant gives 0") << QByteArray("Number,Qty owned\n6210,1\n") << bs << false
                                        << QStringList{"6210-0"} << 0 << QStringList{};
    // Both quantity-0 lines share one question; with yes each of them is added once.
    QTest::newRow("quantity 0 asked once, yes")
        << QByteArray("Number,Qty owned\n1-1,0\n2-1,0\n3-1,1\n") << bs << true
        << QStringList{"1-1", "2-1", "3-1"} << 1 << QStringList{};
    QTest::newRow("quantity 0 asked once, no")
        << QByteArray("Number,Qty owned\n1-1,0\n2-1,0\n3-1,1\n") << bs << false
        << QStringList{"3-1"} << 1 << QStringList{};
    QTest::newRow("quoted values, more columns, any order")
        << QByteArray("Name,Qty owned,Number,\n\"Cars, set II\",\"1\",\"10022-1\",x\n") << bs
        << false << QStringList{"10022-1"} << 0 << QStringList{};
    // Without a quantity column every line counts as quantity 0, so the single answer decides all
    // of them.
    QTest::newRow("no quantity column: every line asks as 0")
        << QByteArray("Number,Pieces\n1-1,40\n2-1,50\n") << bs << true << QStringList{"1-1", "2-1"}
        << 1 << QStringList{};
    // A header that differs from its name only in letter case and blanks is the column.
    QTest::newRow("headers compare without case and blanks")
        << QByteArray("setnumber,QUANTITY\n1-1,2\n") << rb << true << QStringList{"1-1", "1-1"} << 0
        << QStringList{};
    QTest::newRow("no number column: one word, nothing added")
        << QByteArray("set_num,quantity\n1-1,1\n2-1,1\n") << rb << true << QStringList{} << 0
        << QStringList{"line 1: the file has no column \"Set Number\""};
    // An empty number is reported with its file line and the line is skipped, so its quantity of 3
    // adds nothing.
    QTest::newRow("empty number skipped")
        << QByteArray("Set Number,Quantity\n,3\n2-1,1\n") << rb << false << QStringList{"2-1"} << 0
        << QStringList{"line 2: no set number"};
    // 1000000 is clamped to 999 and reported. -4 becomes 0 without any report and goes to the
    // question, answered no, so it is asked once and adds nothing.
    QTest::newRow("quantity brought into 0 to 999")
        << QByteArray("Set Number,Quantity\n1-1,1000000\n2-1,-4\n") << rb << false
        << QStringList(999, QStringLiteral("1-1")) << 1
        << QStringList{"line 2: quantity 1000000, 999 imported"};
    // "10030-1-2" keeps only its first two parts, " ab -x" loses its blanks and gets variant 0
    // from the non-numeric text, "00" keeps its zeros, and variant 99999 is clamped to 999.
    QTest::newRow("odd set keys") << QByteArray("Set Number,Quantity\n10030-1-2,1\n ab -x,1\n"
                                                "00-6,1\n7-99999,1\n")
                                  << rb << false << QStringList{"10030-1", "ab-0", "00-6", "7-999"}
                                  << 0 << QStringList{};
}

void TestCsvImport::setLists()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, format);
    QFETCH(bool, answer);
    QFETCH(QStringList, keys);
    QFETCH(int, asked);
    QFETCH(QStringList, problems);
    collection c = new_collection();
    // A set already in the collection must stay first and unchanged, because the import only
    // appends.
    c.sets.push_back(own_set{});
    c.sets[0].number = QStringLiteral("kept");
    int questions = 0;
    const ImportResult r = import_text(csv, format, c, answer, &questions);
    QCOMPARE(questions, asked);
    QCOMPARE(r.problems, problems);
    QCOMPARE(r.added, keys.size());
    // "kept" has no variant, so its key reads kept-0.
    QCOMPARE(keys_of(c), QStringList{"kept-0"} + keys);
    // Every set starts from the new-set defaults.
    for (size_t i = 1; i < c.sets.size(); ++i) {
        QCOMPARE(c.sets[i].last_edit, now);
        QCOMPARE(c.sets[i].purc.items, 1);
        QCOMPARE(c.sets[i].reminder_date, no_date);
        QCOMPARE(c.sets[i].color, no_color);
    }
}

void TestCsvImport::collectionExport()
{
    const QByteArray csv =
        acm_header +
        "1,10294-1,\"Titanic, the ship\",Icons,,2021,2021-11-08,LEGO Store,629.99,4.5,700,"
        "\"Used, incomplete\",Assembled,Shelf 3,Yes,No,Yes,No,Yes,\"Notes, with comma\",3,9090,"
        "679.99,,,,0\n"
        "2,75192-1,Falcon,,,,,,,,,MISB,MISB,,,,No,No,,,,,,,,,\n"
        "3,6210,Odd,,,,,,x,,,Mint,Ruined,,,,,,,,,,,,,,\n";
    collection c = new_collection();
    const ImportResult r = import_text(csv, format_index::brickset_collection, c);
    QCOMPARE(r.problems, QStringList());
    // A number without a variant gets variant 0 here too, just as in the set lists.
    QCOMPARE(keys_of(c), (QStringList{"10294-1", "75192-1", "6210-0"}));

    const own_set &a = c.sets[0];
    QCOMPARE(a.purc.date, date_from_civil(2021, 11, 8));
    QCOMPARE(a.purc.platform, QStringLiteral("LEGO Store"));
    QCOMPARE(a.purc.price, 629.99);
    QCOMPARE(a.purc.shipc, 4.5);
    QCOMPARE(a.sales_value, 700.0);
    // Condition and state are codes looked up from the export's texts: "Used, incomplete" gives 5
    // and "Assembled" gives 4.
    QCOMPARE(a.purc.condition, 5);
    QCOMPARE(a.state, 4);
    QCOMPARE(a.location, QStringLiteral("Shelf 3"));
    // Parts Yes with Minifigs No gives 3, just as the parts-only row of
    // collectionExportCompleteness does.
    QCOMPARE(a.completeness, 3);
    // Instructions Yes gives 1, Box No gives packaging 0, and WillTrade Yes gives to_sell 1.
    QCOMPARE(a.instructions, 1);
    QCOMPARE(a.packaging, 0);
    QCOMPARE(a.to_sell, 1);
    QCOMPARE(a.notes, QStringLiteral("Notes, with comma"));
    QCOMPARE(a.template_, 0);
    QCOMPARE(a.altern_pieces, 0); // Pieces is not read

    // MISB: sealed, with the effects of template 1.
    own_set sealed = c.sets[1];
    QCOMPARE(sealed.state, state_code::sealed);
    QCOMPARE(sealed.template_, template_code::sealed);
    QCOMPARE(sealed.purc.condition, 1);
    QCOMPARE(sealed.sell.platform, QString());
    QCOMPARE(sealed.sell.date, no_date);
    // The compact JSON is compared with that of a copy that had template 1 applied again; if the
    // two match, every effect of the template is already in the imported set.
    own_set expected = sealed;
    apply_template(expected, template_code::sealed, texts());
    QCOMPARE(to_json(sealed, JsonLayout::Compact), to_json(expected, JsonLayout::Compact));

    // Texts outside the tables leave the codes; a price that is no number reads as 0.
    QCOMPARE(c.sets[2].purc.condition, 0);
    QCOMPARE(c.sets[2].state, 0);
    QCOMPARE(c.sets[2].purc.price, 0.0);
    QCOMPARE(c.sets[2].purc.date, no_date);

    // A renamed column is followed through the endpoints file; the old name is then ignored.
    collection d = new_collection();
    // Only eight names are given, so Bought takes the place of DateAcquired. The file has both
    // SetNo and SetNumber, and only SetNo is read, so 10294-1 comes in and 1-1 does not.
    const ExchangeFormats renamed = formats_with(
        "keys_BS_ACM = CollectionID,SetNo,SetName,Theme,Subtheme,Year,Bought,AcquiredFrom\n");
    import_text("SetNo,Bought,SetNumber\n10294-1,2021-11-08,1-1\n",
                format_index::brickset_collection, d, false, nullptr, renamed);
    QCOMPARE(keys_of(d), QStringList{"10294-1"});
    QCOMPARE(d.sets[0].purc.date, date_from_civil(2021, 11, 8));
}

void TestCsvImport::collectionExportDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("date");
    QTest::addColumn<QStringList>("problems");
    const qint64 day = date_from_civil(2019, 3, 12);
    // Both the ISO form and the collection's mask give the same day number.
    QTest::newRow("ISO") << "2019-03-12" << day << QStringList{};
    QTest::newRow("the collection's mask") << "12.03.2019" << day << QStringList{};
    // The mask accepts a one-digit month as well.
    QTest::newRow("single digits with the mask") << "12.3.2019" << day << QStringList{};
    QTest::newRow("empty") << "" << no_date << QStringList{};
    QTest::newRow("unreadable") << "March 2019" << no_date
                                << QStringList{"line 2: date not read: March 2019"};
    // 2019-02-30 has digits in the right places but no such day exists, so it is reported just
    // like unreadable text.
    QTest::newRow("impossible") << "2019-02-30" << no_date
                                << QStringList{"line 2: date not read: 2019-02-30"};
}

void TestCsvImport::collectionExportDates()
{
    QFETCH(QString, text);
    QFETCH(qint64, date);
    QFETCH(QStringList, problems);
    collection c = new_collection();
    const ImportResult r = import_text("SetNumber,DateAcquired\n1-1,\"" + text.toUtf8() + "\"\n",
                                       format_index::brickset_collection, c);
    // The set is added even when its date is not read; only the date stays no_date.
    QCOMPARE(c.sets.size(), size_t(1));
    QCOMPARE(c.sets[0].purc.date, date);
    QCOMPARE(r.problems, problems);
}

void TestCsvImport::collectionExportCompleteness_data()
{
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QString>("minifigs");
    QTest::addColumn<qint64>("completeness");
    // Parts and Minifigs map to a code: both Yes gives 1, parts only gives 3, minifigures only
    // gives 4, and neither gives 0.
    QTest::newRow("both") << "Yes"
                          << "Yes" << qint64(1);
    QTest::newRow("parts only") << "Yes"
                                << "No" << qint64(3);
    QTest::newRow("minifigures only") << ""
                                      << "Yes" << qint64(4);
    // Only the exact text "Yes" counts as yes; an empty value and "no" count as no.
    QTest::newRow("neither") << "No"
                             << "no" << qint64(0);
    // The comparison is case sensitive, so "yes" and "YES" both give 0.
    QTest::newRow("yes compares exactly") << "yes"
                                          << "YES" << qint64(0);
}

void TestCsvImport::collectionExportCompleteness()
{
    QFETCH(QString, parts);
    QFETCH(QString, minifigs);
    QFETCH(qint64, completeness);
    collection c = new_collection();
    import_text("SetNumber,Parts,Minifigs\n1-1," + parts.toUtf8() + "," + minifigs.toUtf8() + "\n",
                format_index::brickset_collection, c);
    QCOMPARE(c.sets.at(0).completeness, completeness);
}

void TestCsvImport::ownCsv()
{
    // In the own CSV, "12,50" reads as 12.5 because a comma works as the decimal point, and \a
    // followed by a decimal code stands for that character: \a59 gives ';', \a92 a backslash, \a34
    // a quote.
    const QByteArray csv =
        "number;version;purc_price;notes;purc_items;purc_date;color;mytags;documents;"
        "sell_price;Location;unknown;reminder_date\n"
        "10294;1;12,50;a\\a59b\\nc\\a92n\\a34;3;24.12.2024;#ff8000;b|a\\a124c| |d;~/x.pdf;;"
        "ignored;x;\n"
        "42;;1.5;  spaced  ;;;#FF8000;;;0;;;31.02.2024\n"
        ";1;2;no number;;;;;;;;;\n"
        "7;2;;;;;red;;;;;;garbage\n";
    collection c = new_collection();
    const ImportResult r = import_text(csv, format_index::own_csv, c);
    // Impossible or unreadable dates are reported but the set is still added; the line without a
    // number is reported and skipped.
    QCOMPARE(r.problems, (QStringList{"line 3: date not read: 31.02.2024", "line 4: no set number",
                                      "line 5: date not read: garbage"}));
    QCOMPARE(keys_of(c), (QStringList{"10294-1", "42-0", "7-2"}));

    const own_set &a = c.sets[0];
    QCOMPARE(a.purc.price, 12.5);
    // \n becomes a newline, while \a92 followed by n gives a backslash and a plain n.
    QCOMPARE(a.notes, QStringLiteral("a;b\nc\\n\""));
    QCOMPARE(a.purc.items, 3);
    QCOMPARE(a.purc.date, date_from_civil(2024, 12, 24));
    // #ff8000 is stored with its first and last bytes swapped, as 0x0080ff.
    QCOMPARE(a.color, 0x0080ff);
    // Tags split on '|'; the escaped \a124 keeps a '|' inside the tag a|c, and the blank tag " "
    // is dropped.
    QCOMPARE(a.mytags, (QStringList{"b", "a|c", "d"}));
    QCOMPARE(a.documents, QStringList{"~/x.pdf"});
    // An empty sell_price reads as 0.
    QCOMPARE(a.sell.price, 0.0);
    QCOMPARE(a.location, QString()); // "Location" is no flat name
    // The reminder_date column is empty here, so the default stays.
    QCOMPARE(a.reminder_date, no_date);

    // Empty integers read as 0; texts keep their spaces; fields without a column keep the
    // new-set defaults.
    const own_set &b = c.sets[1];
    QCOMPARE(b.version, 0);
    QCOMPARE(b.purc.price, 1.5);
    QCOMPARE(b.notes, QStringLiteral("  spaced  "));
    QCOMPARE(b.purc.items, 0);
    // The file has a purc_items column, so its empty value reads as 0, while there is no
    // sell_items column and sell.items keeps the default 1.
    QCOMPARE(b.sell.items, 1);
    // Upper-case hex digits give the same colour as lower-case ones.
    QCOMPARE(b.color, 0x0080ff);
    QCOMPARE(b.purc.date, no_date);
    QCOMPARE(b.last_edit, now);

    // "red" is not a hex colour, so the default stays; "garbage" in reminder_date leaves no_date
    // and is reported.
    QCOMPARE(c.sets[2].color, no_color);
    QCOMPARE(c.sets[2].reminder_date, no_date);
}

// A short line is reported with its file line, in file order among the other problems, and the
// lines after it are imported.
void TestCsvImport::shortLinesAndMessage()
{
    QByteArray csv = "Set Number,Quantity\n1-1,1\n2-1\n\n3-1,1000\n";
    for (int i = 0; i < 23; ++i)
        csv += "4-1\n";
    csv += "5-1,1\n";
    collection c = new_collection();
    const ImportResult r = import_text(csv, format_index::rebrickable, c);
    // 1-1 once, 3-1 clamped to 999, and 5-1 once.
    QCOMPARE(r.added, 1 + 999 + 1);
    // The stored number holds no variant: 5-1 is stored as "5".
    QCOMPARE(c.sets.back().number, QStringLiteral("5"));
    // One short line, one clamp and 23 more short lines make 25 problems.
    QCOMPARE(r.problems.size(), 25);
    QCOMPARE(r.problems[0], QStringLiteral("line 3: too few values"));
    QCOMPARE(r.problems[1], QStringLiteral("line 5: quantity 1000, 999 imported"));
    QCOMPARE(r.problems[2], QStringLiteral("line 6: too few values"));
    QCOMPARE(r.problems[24], QStringLiteral("line 28: too few values"));

    const QStringList message = import_message(r, texts()).split(u'\n');
    // The message has a count line, shown_problems problem lines and one "and N more" line; with
    // 25 problems N is 5, so 20 are shown.
    QCOMPARE(message.size(), 1 + shown_problems + 1);
    QCOMPARE(message.first(), QStringLiteral("1001 sets imported!"));
    QCOMPARE(message.mid(1, shown_problems), r.problems.mid(0, shown_problems));
    QCOMPARE(message.last(), QStringLiteral("and 5 more"));

    ImportResult clean;
    clean.added = 3;
    QCOMPARE(import_message(clean, texts()), QStringLiteral("3 sets imported!"));
    clean.problems = QStringList(shown_problems, QStringLiteral("p"));
    // With exactly shown_problems problems and nothing unlisted, the message gets no trailing
    // count line.
    QCOMPARE(import_message(clean, texts()).count(u'\n'), shown_problems); // no "and 0 more"

    Texts german;
    // The German text set comes from the built-in resources, so the same result yields a German
    // message.
    german.load_file(QStringLiteral(":/lang/de.txt"));
    collection d = new_collection();
    // The zero callback is left empty, and this file has no line that would ask the question.
    const ImportResult g =
        import_sets(parse_csv("Set Number,Quantity\n1-1\n", u','), format_index::rebrickable,
                    ExchangeFormats().at(0), d, german, FixedClock(now), {});
    QCOMPARE(import_message(g, german),
             QStringLiteral("0 Sets importiert!\nZeile 2: zu wenige Werte"));
}

// A Brickset "my sets" export of about 2017: CRLF, a trailing comma on every line, and the
// quantity under "QtyOwned".
void TestCsvImport::fixtureBricksetSetList()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    const QByteArray bytes = read_file(
        test::fixture_path(QStringLiteral("brickset_export_jackilyn_MySets-owned_v2016.csv")));
    // Counted from the raw lines: the set key is the first value, the quantity the fourth from
    // the end (the values after the name hold no comma).
    QMap<QString, int> expected;
    int expected_total = 0;
    int lines = 0;
    for (const QByteArray &raw : bytes.split('\n').mid(1)) {
        const QByteArray l = raw.trimmed();
        if (l.isEmpty())
            continue;
        const QList<QByteArray> parts = l.split(',');
        const QString key = QString::fromUtf8(parts[0]).remove(u'"');
        // Every line ends in a comma, and the split keeps that empty last piece.
        const int quantity = parts[parts.size() - 4].toInt();
        expected[key] += quantity;
        expected_total += quantity;
        ++lines;
    }
    // 638 data lines hold 732 sets, so some lines have quantities above 1.
    QCOMPARE(lines, 638);
    QCOMPARE(expected_total, 732);

    const CsvTable table = parse_csv(bytes, u',');
    QCOMPARE(table.rows.size(), size_t(638));
    // The trailing comma only adds an extra value, which is left out, so no line is short.
    QVERIFY(table.short_lines.empty());

    // Brickset names the quantity "QtyOwned" where the endpoints file says "Qty owned": the
    // column is found all the same, and every quantity counts.
    collection d = new_collection();
    int asked = 0;
    ImportResult r = import_text(bytes, format_index::brickset, d, false, &asked);
    // No line has quantity 0, so the question is never asked.
    QCOMPARE(asked, 0);
    QCOMPARE(r.problems, QStringList());
    QCOMPARE(r.added, expected_total);
    QMap<QString, int> counted;
    for (const QString &key : keys_of(d))
        ++counted[key];
    QCOMPARE(counted, expected);
    QCOMPARE(counted.value(QStringLiteral("626-1")), 1);
    QVERIFY(counted.contains(QStringLiteral("620-3")));
}

// An old (2014) Brickset download: "SetID,Number,Variant,...,Owned,Wanted,QtyOwned". It is a set
// list with the variant in a column of its own, not the collection export: none of the
// collection export's own names (SetNumber, DateAcquired, ...) is in it.
void TestCsvImport::fixtureOldBricksetDownload()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    const QByteArray bytes = read_file(
        test::fixture_path(QStringLiteral("brickset_export_mkwhitacre_oldSetID_collection_1.csv")));
    const CsvTable table = parse_csv(bytes, u',');
    QCOMPARE(table.rows.size(), size_t(200));
    const QStringList acm = ExchangeFormats().at(format_index::brickset_collection).keys;
    QStringList shared;
    // Headers are matched here exactly as written, against the export's built-in names.
    for (const QString &h : table.headers) {
        if (acm.contains(h))
            shared.append(h);
    }
    // Only five names match and SetNumber is not among them, so read as a collection export, no
    // row has a number.
    QCOMPARE(shared, (QStringList{"Theme", "Subtheme", "Year", "Minifigs", "Pieces"}));

    // As a collection export: no set numbers, nothing added, the message lists 20 lines.
    collection c = new_collection();
    ImportResult r = import_text(bytes, format_index::brickset_collection, c);
    QCOMPARE(r.added, 0);
    // One problem per row, and all 200 are kept as text.
    QCOMPARE(r.problems.size(), 200);
    QCOMPARE(r.problems[0], QStringLiteral("line 2: no set number"));
    // 200 problems minus the 20 shown leaves 180 in the last line.
    QVERIFY(import_message(r, texts()).endsWith(QStringLiteral("\nand 180 more")));

    // As a set list: the variant comes from its own column, and every quantity is 0 (the
    // question is asked once).
    int asked = 0;
    // Every quantity is 0, so answering yes adds one set per row.
    r = import_text(bytes, format_index::brickset, c, true, &asked);
    QCOMPARE(asked, 1);
    QCOMPARE(r.added, 200);
    // The number 23 combined with the Variant column value 2 gives the key 23-2.
    QCOMPARE(keys_of(c).first(), QStringLiteral("23-2"));
    QCOMPARE(keys_of(c)[1], QStringLiteral("1979-2"));
    // Emptied so the second import's result can be seen on its own.
    c.sets.clear();
    r = import_text(bytes, format_index::brickset, c, false);
    // The same file answered no adds nothing, because every quantity is 0.
    QCOMPARE(r.added, 0);
}

// Rebrickable's database dump names its columns "set_num,...": not a set list under the
// built-in names (one word says so), one when the endpoints file says so.
void TestCsvImport::fixtureRebrickableDump()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    const QByteArray bytes = read_file(
        test::fixture_path(QStringLiteral("rebrickable_setsdump_nicolasserrano_HEAD.csv")));
    QStringList expected;
    // The expected keys are the first value of each data line, taken straight from the bytes.
    for (const QByteArray &l : bytes.trimmed().split('\n').mid(1))
        expected.append(QString::fromUtf8(l.left(l.indexOf(','))));
    QCOMPARE(expected.size(), 10);

    collection c = new_collection();
    // Under the built-in names the file has no "Set Number" column, so nothing is added.
    ImportResult r = import_text(bytes, format_index::rebrickable, c, true);
    QCOMPARE(r.added, 0);
    QCOMPARE(r.problems, QStringList{"line 1: the file has no column \"Set Number\""});

    // With set_num named as the number column, every line is read and no problem remains.
    r = import_text(bytes, format_index::rebrickable, c, true, nullptr,
                    formats_with("keys_RB_CSV = set_num,Quantity\n"));
    QCOMPARE(r.problems, QStringList());
    QCOMPARE(keys_of(c), expected);
    QCOMPARE(c.sets[5].number, QStringLiteral("1000430096"));
    // The part after the dash becomes version, so this line's variant reads as 13.
    QCOMPARE(c.sets[6].version, 13);
    // A number of "00" keeps its zeros.
    QCOMPARE(c.sets[4].number, QStringLiteral("00"));
}

void TestCsvImport::commandLine()
{
    const QString collection_file = file("cli.json");
    // The fixed --now time makes the file's contents repeatable, so "before" can be compared byte
    // for byte.
    QCOMPARE(test::cli({"new", collection_file, "--now", "2026-01-01 10:00:00"}).code, 0);
    const QByteArray before = read_file(collection_file);
    write_file(file("list.csv"), "Set Number,Quantity\n10030-1,2\n6210\n75192-1,0\n");

    // Quantity 0 is skipped unless --zero add says otherwise.
    test::CliRun run = test::cli({"import", collection_file, file("list.csv"), "--format",
                                  "rebrickable", "--now", "2026-01-02 10:00:00"});
    // Without --zero, 10030-1 is added twice and the quantity-0 line is skipped, so two sets come
    // in.
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.startsWith("imported: 2\nwritten: " + collection_file + "\nbytes: "),
             qPrintable(run.out));
    // The short line appears on stderr as a warning, and the exit code stays 0.
    QCOMPARE(run.err, QStringLiteral("warning: line 3: too few values\n"));
    // The first backup holds the collection exactly as it was before this import.
    QCOMPARE(read_file(collection_file + ".backup1"), before);
    QVERIFY(test::cli({"info", collection_file}).out.contains("\nsets: 2\n"));
    // The import needs no cached data: the data folder is left as it was.
    const QString support = dir.path() + QStringLiteral("/home/.local/share/Norvanda/Tandora/");
    QVERIFY(!QFileInfo::exists(support + QStringLiteral("brickset")));
    QVERIFY(!QFileInfo::exists(support + QStringLiteral("minifigs")));

    run = test::cli(
        {"import", collection_file, file("list.csv"), "--format", "rebrickable", "--zero", "add"});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith("imported: 3\n"));
    QVERIFY(test::cli({"info", collection_file}).out.contains("\nsets: 5\n"));

    // Nothing imported: nothing written, no backup made.
    write_file(file("empty.csv"), "number;version\n");
    const QByteArray saved = read_file(collection_file);
    const QByteArray backup = read_file(collection_file + ".backup1");
    // A header with no rows imports nothing, and the output is the single count line.
    run = test::cli({"import", collection_file, file("empty.csv"), "--format", "own"});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QStringLiteral("imported: 0\n"));
    QCOMPARE(read_file(collection_file), saved);
    QCOMPARE(read_file(collection_file + ".backup1"), backup);

    // The own CSV with its separator, and Brickset's collection export.
    write_file(file("own.csv"), "number;purc_price;notes\n10294;12,50;a\\a59b\n");
    run = test::cli({"import", collection_file, file("own.csv"), "--format", "own"});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith("imported: 1\n"));
    write_file(file("acm.csv"),
               acm_header + "1,21318-1,Tree House,,,,\"2019-08-01\"" + QByteArray(20, ',') + "\n");
    run =
        test::cli({"import", collection_file, file("acm.csv"), "--format", "brickset-collection"});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith("imported: 1\n"));
    // The collection is read back from the file to check what the command line wrote.
    std::optional<collection> loaded(std::in_place);
    QVERIFY(read_collection_file(collection_file, *loaded, texts()).ok);
    // Five sets from the earlier imports plus one from own.csv and one from acm.csv.
    QCOMPARE(loaded->sets.size(), size_t(7));
    QCOMPARE(loaded->sets[5].purc.price, 12.5);
    QCOMPARE(loaded->sets[5].notes, QStringLiteral("a;b"));
    // The number is stored without its variant.
    QCOMPARE(loaded->sets[6].number, QStringLiteral("21318"));
    QCOMPARE(loaded->sets[6].purc.date, date_from_civil(2019, 8, 1));
}

void TestCsvImport::commandLineFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no csv") << QStringList{"import", "x.json", "--format", "own"}
                            << "import wants FILE and CSV";
    // With no format given, and with an unknown one, the error lists the valid values.
    QTest::newRow("no format") << QStringList{"import", "@C", "@L"} << "--format is brickset";
    QTest::newRow("bad format") << QStringList{"import", "@C", "@L", "--format", "lego"}
                                << "--format is brickset";
    QTest::newRow("bad zero") << QStringList{"import", "@C",     "@L",   "--format",
                                             "own",    "--zero", "maybe"}
                              << "--zero is add or skip";
    QTest::newRow("option of another command")
        << QStringList{"import", "@C", "@L", "--format", "own", "--plain"} << "does not take";
    // When the collection file does not exist, the error names it.
    QTest::newRow("missing collection")
        << QStringList{"import", "@M", "@L", "--format", "own"} << "missing.json";
    QTest::newRow("missing csv") << QStringList{"import", "@C", "@M", "--format", "own"}
                                 << "missing.json: ";
}

void TestCsvImport::commandLineFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString collection_file = file("failures.json");
    // The collection is created only once and reused by every row.
    if (!QFileInfo::exists(collection_file))
        QCOMPARE(test::cli({"new", collection_file}).code, 0);
    // The CSV is rewritten for each row, so every run sees the same valid input.
    write_file(file("failures.csv"), "number;version\n1;1\n");
    const QByteArray before = read_file(collection_file);
    // The tokens are replaced by the collection file, the CSV file and a path that does not exist,
    // so one table of rows can name files of the temporary folder.
    for (QString &a : args) {
        if (a == QStringLiteral("@C"))
            a = collection_file;
        else if (a == QStringLiteral("@L"))
            a = file("failures.csv");
        else if (a == QStringLiteral("@M"))
            a = file("missing.json");
    }
    const test::CliRun run = test::cli(args);
    // Every failure exits with 1, writes nothing to stdout and leaves the collection file byte for
    // byte as it was.
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(read_file(collection_file), before);
}

// Runs without a GUI application object, so the tests need no display.
QTEST_GUILESS_MAIN(TestCsvImport)
#include "test_csv_import.moc"
