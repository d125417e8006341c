// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"
#include "app/shell.h"
#include "cli_run.h"
#include "core/commands.h"
#include "core/request_log.h"
#include "core/text_file.h"
#include "exchange/formats.h"
#include "exchange/set_export.h"
#include "list_view.h"
#include "properties/column_layout.h"
#include "property_fixture.h"
#include "scripted_prompt.h"
#include "setlist/list_columns.h"
#include "store/cache_records.h"
#include "store/collection_file.h"
#include "store/flat_fields.h"
#include "store/json_writer.h"
#include "test_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace tandora;
using test::read_file;
using test::write_file;

namespace {

// Fixed time passed as --now in the first command-line export.
const QString now = QStringLiteral("2026-12-11 10:00:00");

// Only number and version are given. The dates and the colour get their no_date and no_color
// values, whose exported forms the value tests check.
own_set make_set(const QString &number, qint64 version)
{
    own_set s;
    s.number = number;
    s.version = version;
    s.reminder_date = no_date;
    s.purc.date = no_date;
    s.sell.date = no_date;
    s.color = no_color;
    return s;
}

// The export of all sets of the fixture's collection, in collection order.
QString exported(test::PropertyFixture &f, int format, const std::vector<qint64> &columns = {},
                 const QString &group = QString(), qint64 *count = nullptr)
{
    // The pointers into f.c.sets keep collection order. The count starts at -1, so a count left
    // unwritten cannot pass as 0.
    std::vector<const own_set *> sets;
    for (const own_set &s : f.c.sets)
        sets.push_back(&s);
    // Plain output is switched on for every export here; tableShowsPlainTexts switches it off
    // again only to build the titles it compares.
    f.scope.set_plain(true);
    const ExchangeFormats formats;
    qint64 n = -1;
    const QByteArray text =
        export_text(format, formats.at(format), f.context(), sets, columns, group, &n);
    if (count)
        *count = n;
    return QString::fromUtf8(text);
}

// The values of the lines after the header, by header name.
QList<QHash<QString, QString>> csv_records(const QString &text)
{
    // Splits naively on newline and ";" with no quote handling; this works for the own CSV because
    // its values carry ";" and line breaks only as escapes. The header line is taken off first,
    // and empty lines, such as the one after the final newline, are skipped. "#values" stores how
    // many values each line held.
    QStringList lines = text.split(u'\n');
    const QStringList header = lines.takeFirst().split(u';');
    QList<QHash<QString, QString>> records;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        const QStringList values = line.split(u';');
        QHash<QString, QString> record;
        // Values beyond the header, or header names beyond the values, are left out, so "#values"
        // is what reveals a mismatch.
        for (qsizetype i = 0; i < header.size() && i < values.size(); ++i)
            record.insert(header[i], values[i]);
        record.insert(QStringLiteral("#values"), QString::number(values.size()));
        records.append(record);
    }
    return records;
}

// The names are read as Latin-1, in the flat table's order.
QStringList flat_names(std::span<const flat_field> fields)
{
    QStringList names;
    for (const flat_field &f : fields)
        names.append(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())));
    return names;
}

// Fail_one_step is the save-step hook: it returns failing_step_errno for the step whose name
// equals failing_step and 0 for every other step. With failing_step null it fails none, and
// cleanup resets both.
int failing_step_errno = 0;
const char *failing_step = nullptr;
int fail_one_step(const char *step, const QByteArray &)
{
    return failing_step && qstrcmp(step, failing_step) == 0 ? failing_step_errno : 0;
}

// The home ends in a slash and the default collection sits in its Documents folder, which is where
// the shell's export dialog starts, as shellExportAsksAndReports shows.
Folders folders_below(const QString &root)
{
    Folders folders;
    folders.home = root + u'/';
    folders.default_collection_file = root + QStringLiteral("/Documents/legosets.json");
    return folders;
}

// A shell over a collection of three sets, 10030-1 twice and 6210-1 once, listed in that order.
struct ShellFixture : test::ListShell
{
    // Set 0 is in group "Castle", set 2 in "castle" and set 1 in none; all three are listed,
    // showing set_key only.
    explicit ShellFixture(const QString &root)
        : ListShell(folders_below(root))
    {
        session.new_collection(folders.default_collection_file);
        collection &c = session.current();
        c.sets = {make_set("10030", 1), make_set("10030", 1), make_set("6210", 1)};
        c.sets[0].mygroup = QStringLiteral("Castle");
        c.sets[2].mygroup = QStringLiteral("castle");
        view.shown.sets = {0, 1, 2};
        view.shown.columns = {prop::set_key};
    }
};

} // namespace

class TestCsvExport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The home returned by isolate_home for the temporary dir, set once before all tests.
    QString home;

private Q_SLOTS:
    void initTestCase() { home = test::isolate_home(dir.path()); }
    // Runs after every test, so a test that fails while a hook is installed does not leave later
    // saves failing.
    void cleanup()
    {
        set_save_step_hook(nullptr);
        failing_step = nullptr;
    }

    void setListsCountBySetKey_data();
    void setListsCountBySetKey();
    void ownCsvHasEveryField();
    void ownCsvValueTexts_data();
    void ownCsvValueTexts();
    void tableShowsPlainTexts();
    void dataFileLayout();
    void dataFileReadsBackInPython();
    void secondFlatTableReachesItsFields();
    void failedExportKeepsTheFile_data();
    void failedExportKeepsTheFile();
    void exportWritesThroughALink();
    void groupListNamesAreSafeAndDistinct();
    void cliExportsTheListedSets();
    void cliRefusesBadFormats();
    void shellExportAsksAndReports();
    void shellExportFailureIsReported();
    void shellGroupLists();
};

// Each row gives the format, the group filter, the exact text and the count of sets written. Three
// sets with 10030-1 twice give two lines but a count of 3: the count is of sets, while the
// quantity sums the duplicates.
void TestCsvExport::setListsCountBySetKey_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<qint64>("count");
    QTest::newRow("rebrickable") << format_index::rebrickable << QString()
                                 << "Set Number,Quantity\n10030-1,2\n6210-1,1\n"
                                 << qint64(3);
    QTest::newRow("brickset") << format_index::brickset << QString()
                              << "Number,Qty owned\n10030-1,2\n6210-1,1\n"
                              << qint64(3);
    // A group compares exactly: "castle" is another group.
    QTest::newRow("one group") << format_index::rebrickable << "Castle"
                               << "Set Number,Quantity\n10030-1,1\n"
                               << qint64(1);
    // A group that no set has gives the header alone and a count of 0.
    QTest::newRow("group without sets") << format_index::rebrickable << "Space"
                                        << "Set Number,Quantity\n"
                                        << qint64(0);
}

void TestCsvExport::setListsCountBySetKey()
{
    QFETCH(int, format);
    QFETCH(QString, group);
    test::PropertyFixture f;
    // 10030-1 is first and third here, yet it is written first with quantity 2: a key's line comes
    // at its first appearance.
    f.c.sets = {make_set("10030", 1), make_set("6210", 1), make_set("10030", 1)};
    f.c.sets[0].mygroup = QStringLiteral("Castle");
    f.c.sets[1].mygroup = QStringLiteral("castle");
    QFETCH(QString, expected);
    QFETCH(qint64, count);
    qint64 written = -1;
    QCOMPARE(exported(f, format, {}, group, &written), expected);
    QCOMPARE(written, count);
}

void TestCsvExport::ownCsvHasEveryField()
{
    test::PropertyFixture f;
    reset_collection(f.c, f.texts);
    f.c.sets = {make_set("10294", 1), make_set("6210", 2)};
    own_set &s = f.c.sets[0];
    // The note holds a line break, a ";" and quotes. They come out as \n, \a59 and \a34, so the
    // record still has one value per header name.
    s.notes = QStringLiteral("two\nlines; one \"quote\"");
    s.mytags = {QStringLiteral("a"), QStringLiteral("b c")};
    s.purc.price = 12.5;
    qint64 count = 0;
    const QString text = exported(f, format_index::own_csv, {}, {}, &count);
    // The text ends with a line break, and the header is every own-set flat field name joined with
    // ";", in table order.
    QVERIFY(text.endsWith(u'\n'));
    const QStringList names = flat_names(own_set_flat_fields());
    QCOMPARE(text.section(u'\n', 0, 0), names.join(u';'));
    const auto records = csv_records(text);
    QCOMPARE(records.size(), 2);
    QCOMPARE(count, 2);
    for (const auto &r : records)
        QCOMPARE(r.value("#values").toInt(), names.size());
    QCOMPARE(records[0].value("number"), "10294");
    QCOMPARE(records[1].value("version"), "2");
    QCOMPARE(records[0].value("notes"), "two\\nlines\\a59 one \\a34quote\\a34");
    // Tags are joined with "|".
    QCOMPARE(records[0].value("mytags"), "a|b c");
    QCOMPARE(records[0].value("purc_price"), "12.5");
}

// Each row gives a flat field, a value, the fmt_decimal setting and the expected cell. Zero,
// negative zero, integer 0, no_date, a date at date_limit and no_color all come out empty.
void TestCsvExport::ownCsvValueTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("decimal");
    QTest::addColumn<QString>("expected");
    const QVariant zero_number = 0.0;
    QTest::newRow("price 0") << "purc_price" << zero_number << qint64(46) << "";
    QTest::newRow("price -0") << "sell_price" << QVariant(-0.0) << qint64(46) << "";
    // Only the decimal character follows the setting: 12.5 becomes "12,5" in this row, and
    // 1234567.25 gets no grouping.
    QTest::newRow("decimal comma") << "purc_price" << QVariant(12.5) << qint64(44) << "12,5";
    // One third is cut to ten decimals.
    QTest::newRow("ten decimals") << "cashback" << QVariant(1.0 / 3) << qint64(46)
                                  << "0.3333333333";
    QTest::newRow("no grouping") << "sales_value" << QVariant(1234567.25) << qint64(46)
                                 << "1234567.25";
    QTest::newRow("negative") << "vip_points_get" << QVariant(-2.0) << qint64(46) << "-2";
    QTest::newRow("integer 0") << "packaging" << QVariant(qint64(0)) << qint64(46) << "";
    QTest::newRow("integer") << "state" << QVariant(qint64(4)) << qint64(46) << "4";
    QTest::newRow("no date") << "purc_date" << QVariant(qint64(no_date)) << qint64(46) << "";
    QTest::newRow("date") << "reminder_date" << QVariant(date_from_civil(2024, 3, 9)) << qint64(46)
                          << "09.03.2024";
    QTest::newRow("date past the limit")
        << "sell_date" << QVariant(qint64(date_limit)) << qint64(46) << "";
    // For a set colour, 0x0a0b0c has 0c in its lowest byte, so "#" is followed by 0c, 0b and 0a:
    // the bytes are read from lowest to highest.
    QTest::newRow("no colour") << "color" << QVariant(qint64(no_color)) << qint64(46) << "";
    // Red lies in the lowest byte.
    QTest::newRow("colour") << "color" << QVariant(qint64(0x0a0b0c)) << qint64(46) << "#0c0b0a";
    // The carriage return and line feed become one \n, and ";" becomes its escape.
    QTest::newRow("text") << "location" << QVariant("a;b\r\nc") << qint64(46) << "a\\a59b\\nc";
    QTest::newRow("empty list") << "documents" << QVariant(QStringList()) << qint64(46) << "";
}

void TestCsvExport::ownCsvValueTexts()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    test::PropertyFixture f;
    reset_collection(f.c, f.texts);
    QFETCH(qint64, decimal);
    QFETCH(QString, expected);
    f.c.fmt_decimal = decimal;
    // With this pattern, 2024-03-09 prints as 09.03.2024.
    f.c.fmt_date = QStringLiteral("%dd.%mm.%yyyy");
    f.c.sets = {make_set("1", 1)};
    // The field is found by its flat name, and the value is written through flat_value with the
    // C++ type of its kind; every kind not listed in the switch is stored as qint64.
    const flat_field *flat = find_own_set_flat_field(field);
    QVERIFY(flat);
    own_set &s = f.c.sets[0];
    switch (flat->kind) {
    case FlatKind::Text:
        flat_value<QString>(s, *flat) = value.toString();
        break;
    case FlatKind::Number:
        flat_value<double>(s, *flat) = value.toDouble();
        break;
    case FlatKind::List:
        flat_value<QStringList>(s, *flat) = value.toStringList();
        break;
    default:
        flat_value<qint64>(s, *flat) = value.toLongLong();
        break;
    }
    // The first record's cell for the field is compared; a missing record or field reads as an
    // empty string.
    QCOMPARE(csv_records(exported(f, format_index::own_csv)).value(0).value(field), expected);
}

void TestCsvExport::tableShowsPlainTexts()
{
    test::PropertyFixture f;
    reset_collection(f.c, f.texts);
    f.c.fmt_currency = 1;
    f.c.sort_col = prop::set_key;
    f.c.sets = {make_set("10294", 1), make_set("6210", 1)};
    f.c.sets[0].notes = QStringLiteral("first line\nsecond; line");
    f.c.sets[0].vip_points_get = 1234;
    f.c.sets[1].sell.price = 100;
    f.c.sets[1].purc.price = 150.5;
    // The second set's profit is 100 - 150.5 = -50.5, written "-50.50". The first set has no
    // prices and its profit cell stays empty. Its vip_points_get of 1234 appears as "1,234" in the
    // last column, which the second set leaves empty.
    const std::vector<qint64> columns = {prop::set_key, prop::notes, prop::profit,
                                         prop::vip_points_credited};
    const QStringList lines = exported(f, format_index::table, columns).split(u'\n');
    QCOMPARE(lines.size(), 4); // header, two rows, the end of the last line
    QCOMPARE(lines[3], QString());
    QStringList titles;
    // The expected header is built with plain output off, from column_title for each column.
    f.scope.set_plain(false);
    for (qint64 id : columns)
        titles.append(column_title(f.scope.catalogue(), f.c, id));
    QCOMPARE(lines[0], titles.join(u';'));
    QVERIFY(lines[0].startsWith(f.scope.catalogue().label(prop::set_key)));
    // No separator written into the cell: the note's own ";" stays, a line break is a blank.
    QCOMPARE(lines[1], "10294-1;first line second; line;;1,234");
    // A plain hyphen-minus and no currency; grouping stays.
    QCOMPARE(lines[2], "6210-1;;-50.50;");
}

void TestCsvExport::dataFileLayout()
{
    test::PropertyFixture f;
    reset_collection(f.c, f.texts);
    f.c.sets = {make_set("6210", 1), make_set("10294", 1)};
    f.c.sets[0].purc.price = 19.990;
    f.c.sets[0].mytags = {QStringLiteral("x"), QStringLiteral("y")};
    f.c.sets[0].color = 255;
    database_bs cached;
    api3_sets &data = cached.database.sets;
    data.number = QStringLiteral("10294");
    data.numberVariant = 1;
    data.year = 2021;
    data.rating = 4.5;
    data.LEGOCom.UK.retailPrice = 629.99;
    data.LEGOCom.UK.dateFirstAvailable = QStringLiteral("2021-11-01T00:00:00Z");
    data.dimensions.weight = 9.12;
    data.extendedData.tags = {QStringLiteral("Titanic")};
    f.c.sets[1].bs = &cached;
    // Set 0 points at empty_bs() and set 1 at the local record, which lives until the end of this
    // test, after the export.
    f.c.sets[0].bs = &empty_bs();

    const QStringList lines = exported(f, format_index::data_file).split(u'\n');
    const qsizetype own = qsizetype(own_set_flat_fields().size());
    const qsizetype cached_fields = qsizetype(set_data_flat_fields().size());
    // Each set takes the opening brace, one line per own field, the brickset_data line, one line
    // per cached field and the closing brace. Around them come the coding comment and "sets = ["
    // before, and "]" plus the empty piece after the final line break.
    const qsizetype per_set = 1 + own + 1 + cached_fields + 1;
    QCOMPARE(lines.size(), 2 + 2 * per_set + 2);
    QCOMPARE(lines[0], "# -*- coding: utf-8 -*-");
    QCOMPARE(lines[1], "sets = [");
    QCOMPARE(lines[2], "  {");
    QCOMPARE(lines[3], "    \"LW_number\": \"6210\",");
    QCOMPARE(lines[4], "    \"LW_version\": 1,");
    // The brickset_data line follows the own fields: index 2 opens the set and 2 + own is its last
    // own field. It reads False for the set on empty_bs() and True for the one with data.
    QCOMPARE(lines[2 + own + 1], "    \"brickset_data\": False, # check before read BS_xxx items");
    QCOMPARE(lines[2 + per_set + own + 1],
             "    \"brickset_data\": True, # check before read BS_xxx items");
    // The first set ends with "  },", and so does the last, as the final expected text shows.
    QCOMPARE(lines[2 + per_set - 1], "  },");
    QCOMPARE(lines[lines.size() - 2], "]");
    QCOMPARE(lines.last(), QString());

    const QString text = lines.join(u'\n');
    // Own fields carry the prefix LW_ and cached ones BS_. No_date is written as -1, 19.990 as
    // 19.99, unset prices as 0, and lists as bracketed quoted texts.
    for (const char *expected :
         {"    \"LW_color\": 255,\n", "    \"LW_purc_date\": -1,\n",
          "    \"LW_purc_price\": 19.99,\n", "    \"LW_sell_price\": 0,\n",
          "    \"LW_mytags\": [\"x\", \"y\"],\n", "    \"LW_documents\": [],\n",
          // The set without cached data: empty texts and zeros.
          "    \"BS_number\": \"\",\n    \"BS_numberVariant\": 0,\n", "    \"BS_rating\": 0,\n",
          "    \"BS_extendedData_tags\": [],\n",
          // The set with cached data.
          "    \"BS_number\": \"10294\",\n    \"BS_numberVariant\": 1,\n",
          "    \"BS_year\": 2021,\n", "    \"BS_rating\": 4.5,\n",
          "    \"BS_LEGOCom_UK_retailPrice\": 629.99,\n", "    \"BS_dimensions_weight\": 9.12,\n",
          "    \"BS_extendedData_tags\": [\"Titanic\"],\n    \"BS_lastUpdated\": \"\",\n",
          "    \"BS_LEGOCom_UK_dateFirstAvailable\": \"2021-11-01T00:00:00Z\",\n"
          "    \"BS_LEGOCom_UK_dateLastAvailable\": \"\",\n",
          "    \"BS_LEGOCom_DE_dateLastAvailable\": \"\",\n  },\n"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
}

// Every text comes back exactly when Python reads the file.
void TestCsvExport::dataFileReadsBackInPython()
{
    // Skipped where no python3 is on the path.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    test::PropertyFixture f;
    reset_collection(f.c, f.texts);
    // The texts cover backslashes, quotes, several kinds of line break and control character, NUL,
    // non-ASCII text including U+2028 and U+2029, a lone surrogate, and text that looks like
    // syntax.
    const QStringList texts = {
        QStringLiteral("back\\slash \\n \\x41 \\u0041 \\"),
        QStringLiteral("\"quoted\" and 'single' \"\"\""),
        QStringLiteral("line\nbreak\r\nand\rreturn"),
        QStringLiteral("tab\there\vvertical\fform"),
        QString::fromUtf16(u"control \x01\x1f\x7f\x80\x9f end"),
        QString(QChar(0)) + QStringLiteral(" nul"),
        QStringLiteral("non-ASCII äöü ß 日本語 🧱 \u2028 \u2029 \u00a0"),
        QString(QChar(0xd800)) + QStringLiteral(" lone surrogate"),
        QStringLiteral("# not a comment, ] } ,"),
    };
    for (const QString &t : texts) {
        // Each text is the set number, the note and the first of two tags, so three places in each
        // record are checked.
        own_set s = make_set(t, 1);
        s.notes = t;
        s.mytags = {t, QStringLiteral("plain")};
        f.c.sets.push_back(s);
    }
    const QString path = dir.filePath(QStringLiteral("sets.py"));
    write_file(path, exported(f, format_index::data_file).toUtf8());

    // The texts as JSON (ASCII escapes), so nothing of the comparison depends on encodings.
    QProcess p;
    // The script evaluates everything after the first "sets = " as a literal, so the list must
    // hold literals only. For each set it prints the number, the note and the tags as JSON.
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import ast,json,sys\n"
                                    "src = open(sys.argv[1], encoding='utf-8').read()\n"
                                    "sets = ast.literal_eval(src.split('sets = ', 1)[1])\n"
                                    "out = [[s['LW_number'], s['LW_notes']] + s['LW_mytags'] "
                                    "for s in sets]\n"
                                    "print(json.dumps(out))\n"),
                     path});
    QVERIFY(p.waitForFinished(30000));
    // A non-zero exit shows Python's error output.
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QJsonArray sets = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QCOMPARE(sets.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QJsonArray got = sets[i].toArray();
        QCOMPARE(got.size(), 4);
        // The first three entries must equal the text exactly, and the fourth is the plain tag.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(got[k].toString(), texts[i]);
        QCOMPARE(got[3].toString(), "plain");
    }
}

// A value written through a flat name of the cached set data shows up in the service's record
// under its own member, and nowhere else.
void TestCsvExport::secondFlatTableReachesItsFields()
{
    // The flat names of the cached set data, in table order; an underscore separates nesting
    // levels.
    QCOMPARE(flat_names(set_data_flat_fields()), QStringList({"number",
                                                              "numberVariant",
                                                              "name",
                                                              "year",
                                                              "theme",
                                                              "themeGroup",
                                                              "subtheme",
                                                              "category",
                                                              "released",
                                                              "pieces",
                                                              "minifigs",
                                                              "bricksetURL",
                                                              "rating",
                                                              "packagingType",
                                                              "availability",
                                                              "LEGOCom_US_retailPrice",
                                                              "LEGOCom_UK_retailPrice",
                                                              "LEGOCom_CA_retailPrice",
                                                              "LEGOCom_DE_retailPrice",
                                                              "ageRange_min",
                                                              "ageRange_max",
                                                              "dimensions_height",
                                                              "dimensions_width",
                                                              "dimensions_depth",
                                                              "dimensions_weight",
                                                              "barcode_EAN",
                                                              "barcode_UPC",
                                                              "extendedData_description",
                                                              "extendedData_tags",
                                                              "lastUpdated",
                                                              "LEGOCom_US_dateFirstAvailable",
                                                              "LEGOCom_US_dateLastAvailable",
                                                              "LEGOCom_UK_dateFirstAvailable",
                                                              "LEGOCom_UK_dateLastAvailable",
                                                              "LEGOCom_CA_dateFirstAvailable",
                                                              "LEGOCom_CA_dateLastAvailable",
                                                              "LEGOCom_DE_dateFirstAvailable",
                                                              "LEGOCom_DE_dateLastAvailable"}));
    const auto json = [](const api3_sets &data) {
        return QJsonDocument::fromJson(
                   QByteArray::fromStdString(to_json(data, JsonLayout::Compact)))
            .object();
    };
    // The JSON of a default api3_sets is the baseline that every change is measured against.
    const QJsonObject blank = json(api3_sets{});
    for (const flat_field &f : set_data_flat_fields()) {
        const QString name = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        api3_sets data;
        // Ref gives the address of the field inside data. Each kind gets a value that differs from
        // the default: "x", 7, 2.5 or a one-element list.
        void *value = f.ref(&data);
        QJsonValue expected;
        switch (f.kind) {
        case FlatKind::Text:
            *static_cast<QString *>(value) = QStringLiteral("x");
            expected = QStringLiteral("x");
            break;
        case FlatKind::Integer:
            *static_cast<qint64 *>(value) = 7;
            expected = 7;
            break;
        case FlatKind::Number:
            *static_cast<double *>(value) = 2.5;
            expected = 2.5;
            break;
        case FlatKind::List:
            *static_cast<QStringList *>(value) = {QStringLiteral("x")};
            expected = QJsonArray{QStringLiteral("x")};
            break;
        default:
            QFAIL(qPrintable(name + QStringLiteral(": a kind the set data do not have")));
        }
        // "LEGOCom_UK_retailPrice" is LEGOCom.UK.retailPrice, "ageRange_min" ageRange.min.
        const QStringList path = name.split(u'_');
        QJsonObject changed = json(data);
        QJsonObject unchanged = blank;
        // Both objects are walked down to the leaf's parent: "barcode_EAN" ends at barcode, while
        // "numberVariant", with no underscore, stays at the top.
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            changed = changed.value(path[i]).toObject();
            unchanged = unchanged.value(path[i]).toObject();
        }
        QVERIFY2(changed.value(path.last()) == expected, qPrintable(name));
        changed.remove(path.last());
        unchanged.remove(path.last());
        // With the leaf removed from both, the parent objects must match, so no sibling member
        // changed.
        QVERIFY2(changed == unchanged, qPrintable(name));
    }
}

// Each row gives the save step to fail, its errno, and whether a directory stands at the target
// instead.
void TestCsvExport::failedExportKeepsTheFile_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("directory");
    QTest::newRow("read-only folder") << "create" << EROFS << false;
    QTest::newRow("no permission") << "create" << EACCES << false;
    QTest::newRow("disk full") << "write" << ENOSPC << false;
    QTest::newRow("flush fails") << "sync" << EIO << false;
    QTest::newRow("directory in the way") << QString() << 0 << true;
}

void TestCsvExport::failedExportKeepsTheFile()
{
    QFETCH(QString, step);
    QFETCH(int, error);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    QFETCH(bool, directory);
    if (directory) {
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    } else {
        write_file(path, "the export of last week\n");
        // Failing_step points into name's buffer, which lives until the end of this function; the
        // hook is cleared before then.
        const QByteArray name = step.toLatin1();
        failing_step = name.constData();
        failing_step_errno = error;
        set_save_step_hook(&fail_one_step);
    }
    QString why;
    QVERIFY(!write_export(path, QByteArray("Set Number,Quantity\n10030-1,2\n"), &why));
    set_save_step_hook(nullptr);
    // The reason names the folder in every row, and for a failed step it also gives the system
    // text for its errno.
    QVERIFY2(why.contains(folder.path()), qPrintable(why));
    if (error != 0) {
        QVERIFY2(why.contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(why));
        // The earlier contents must survive a failure at any step: creation, writing or flushing.
        QCOMPARE(read_file(path), QByteArray("the export of last week\n"));
    } else {
        QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
    }
    // Nothing left behind but what was there.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("export.csv")});
}

void TestCsvExport::exportWritesThroughALink()
{
    QTemporaryDir folder;
    const QString real = folder.filePath(QStringLiteral("real.csv"));
    const QString link = folder.filePath(QStringLiteral("link.csv"));
    write_file(real, "old\n");
    QVERIFY(QFile::link(real, link));
    QString why;
    // Write_export writes through a symbolic link: the target gets the new text and the link stays
    // a link.
    QVERIFY2(write_export(link, "new\n", &why), qPrintable(why));
    QCOMPARE(read_file(real), QByteArray("new\n"));
    QVERIFY(QFileInfo(link).isSymLink());
}

void TestCsvExport::groupListNamesAreSafeAndDistinct()
{
    QStringList taken;
    QStringList names;
    // The groups include path tricks, backslashes, control characters, non-ASCII text, the case
    // pair A and a, and a 300-character name.
    for (const QString &group :
         {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("A"), QStringLiteral("a"),
          QStringLiteral(".."), QStringLiteral("back\\slash"), QString::fromUtf16(u"tab\tnl\n"),
          QStringLiteral("Ünïcode 🧱"), QString(300, u'x')}) {
        // Each name is chosen against those already taken. "A" becomes "export_sets_a.csv", so "a"
        // clashes and gets " (2)".
        const QString name = group_list_file_name(group, taken);
        taken.append(name);
        names.append(name);
    }
    QCOMPARE(names[2], "export_sets_a.csv");
    QCOMPARE(names[3], "export_sets_a (2).csv");
    QCOMPARE(names[7], QString::fromUtf8("export_sets_ünïcode 🧱.csv"));
    // Each name is one file right inside the folder, and the names differ also without regard to
    // letter case.
    QTemporaryDir folder;
    QStringList folded;
    for (const QString &name : names) {
        QVERIFY2(name.startsWith(QStringLiteral("export_sets_")) && name.endsWith(".csv"),
                 qPrintable(name));
        QVERIFY2(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(".."),
                 qPrintable(name));
        for (const QChar c : name)
            QVERIFY2(c.unicode() >= 0x20, qPrintable(name));
        QVERIFY2(name.toUtf8().size() < 255, qPrintable(name));
        folded.append(name.toCaseFolded());
        const QString path = folder.filePath(name);
        QString why;
        QVERIFY2(write_export(path, "x\n", &why), qPrintable(why));
        // Writing each file and comparing canonical paths confirms that it lands directly in the
        // folder.
        QCOMPARE(QFileInfo(path).canonicalPath(), QFileInfo(folder.path()).canonicalFilePath());
    }
    folded.removeDuplicates();
    // The case-folded names must still all differ, and the folder must then hold exactly one file
    // per name.
    QCOMPARE(folded.size(), names.size());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), names.size());
}

void TestCsvExport::cliExportsTheListedSets()
{
    const QString file = dir.filePath(QStringLiteral("cli.json"));
    collection c;
    reset_collection(c, british_english_texts());
    // Four sets, with 10030-1 twice. The first gets a price and the second a note containing ";",
    // which the table and data exports check.
    c.sets = {make_set("10030", 1), make_set("6210", 1), make_set("10030", 1),
              make_set("75192", 1)};
    c.sets[0].purc.price = 12.5;
    c.sets[1].notes = QStringLiteral("a; b");
    QVERIFY(write_collection_file(file, c, FixedClock(0)));

    // The quick filter lists the sets whose number holds "0030" only.
    const QString out = dir.filePath(QStringLiteral("rb"));
    test::CliRun run = test::cli(
        {"export", file, out, "--format", "rebrickable", "--quick", "number=0030", "--now", now});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(run.out.contains(QStringLiteral("exported: 2\n")));
    // The output path has no extension, so ".csv" is added and the bare path is never created.
    QVERIFY(!QFileInfo::exists(out));
    QCOMPARE(read_file(out + QStringLiteral(".csv")),
             QByteArray("Set Number,Quantity\n10030-1,2\n"));

    // An extension of the format is kept; the list's order (set keys sort by their number).
    const QString own = dir.filePath(QStringLiteral("own.csv"));
    run = test::cli({"export", file, own, "--format", "own", "--sort", "3:desc"});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(run.out.contains(QStringLiteral("exported: 4\n")));
    const auto records = csv_records(QString::fromUtf8(read_file(own)));
    QStringList keys;
    for (const auto &r : records)
        keys.append(r.value("number") + u'-' + r.value("version"));
    // The sort is descending by set number: 75192, then 10030, then 6210. Compared as text, 6210
    // would come before 10030.
    QCOMPARE(keys, QStringList({"75192-1", "10030-1", "10030-1", "6210-1"}));

    const QString data = dir.filePath(QStringLiteral("sets.csv"));
    run = test::cli({"export", file, data, "--format", "data", "--quick", "number=6210"});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(run.out.contains(QStringLiteral("exported: 1\n")));
    // For the data format, "sets.csv" keeps its name and gets ".py" added, unlike the own format,
    // which kept .csv as it was.
    QVERIFY(QFileInfo::exists(data + QStringLiteral(".py")));
    QVERIFY(read_file(data + QStringLiteral(".py")).contains("\"LW_notes\": \"a; b\","));

    run = test::cli({"export", file, dir.filePath(QStringLiteral("table.csv")), "--format", "table",
                     "--columns", "3,12", "--quick", "number=10030"});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    const QStringList lines =
        QString::fromUtf8(read_file(dir.filePath(QStringLiteral("table.csv")))).split(u'\n');
    // The lines are the header, two 10030-1 rows and the empty piece after the final line break.
    // The first row, from the set priced 12.5, shows "12.50".
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1], "10030-1;12.50");
}

void TestCsvExport::cliRefusesBadFormats()
{
    const QString file = dir.filePath(QStringLiteral("refuse.json"));
    QCOMPARE(test::cli({"new", file}).code, 0);
    const QString out = dir.filePath(QStringLiteral("refused.csv"));
    // Each of these is refused with exit code 1 and a message: no --format, an unknown format
    // name, no output path, and --plain with the own format. Nothing is written.
    for (const QStringList &args :
         {QStringList{"export", file, out}, QStringList{"export", file, out, "--format", "csv"},
          QStringList{"export", file, "--format", "own"},
          QStringList{"export", file, out, "--format", "own", "--plain"}}) {
        const test::CliRun run = test::cli(args);
        QCOMPARE(run.code, 1);
        QVERIFY(!run.err.isEmpty());
    }
    QVERIFY(!QFileInfo::exists(out));
    // Where the file cannot be written, the reason names it.
    const QString blocked = dir.filePath(QStringLiteral("blocked.csv"));
    // A directory at the output path makes the write fail; the message must name that path.
    QVERIFY(QDir().mkpath(blocked));
    const test::CliRun run = test::cli({"export", file, blocked, "--format", "own"});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(blocked), qPrintable(run.err));
}

void TestCsvExport::shellExportAsksAndReports()
{
    QTemporaryDir root;
    ShellFixture f(root.path());
    // The chosen path has no extension; the rebrickable export adds ".csv", and sets.csv already
    // exists.
    const QString chosen = root.filePath(QStringLiteral("sets"));
    const QString written = chosen + QStringLiteral(".csv");

    // The format's extension is added, and the question names the file that is written.
    write_file(written, "earlier\n");
    f.prompt.files = {chosen};
    f.prompt.answers = {UserPrompt::Answer::No};
    f.shell.dispatch(cmd::export_rb);
    QCOMPARE(f.prompt.shown.size(), 2);
    // The first prompt is the file dialog: its title, the suggested file in the home's Documents
    // folder, and the filter list.
    QCOMPARE(f.prompt.shown[0].text, "Export\n" + root.path() +
                                         "/Documents/export_rebrickable.csv\n" +
                                         "CSV-Files (*.csv)|*.csv|(*.*)|*.*");
    QCOMPARE(f.prompt.shown[1].text,
             "The following file already exists:\n" + written + "\nReally overwrite?");
    // Answering No to the overwrite question leaves the old file.
    QCOMPARE(read_file(written), QByteArray("earlier\n"));

    f.prompt.shown.clear();
    f.prompt.files = {chosen};
    f.prompt.answers = {UserPrompt::Answer::Yes};
    f.shell.dispatch(cmd::export_rb);
    QCOMPARE(read_file(written), QByteArray("Set Number,Quantity\n10030-1,2\n6210-1,1\n"));
    // Three sets are counted, even though 10030-1 fills only one line.
    QCOMPARE(f.prompt.shown.last().text, "3 sets exported!\n" + written);
    QCOMPARE(f.prompt.shown.last().icon, UserPrompt::Icon::Information);

    // Only the listed sets, in list order; the table with the list's columns.
    f.view.shown.sets = {2, 0};
    // The table gets the listed sets in list order, set 2 then set 0, and the list's only column,
    // set_key, under its title.
    const QString table = root.filePath(QStringLiteral("table.csv"));
    f.prompt.files = {table};
    f.shell.dispatch(cmd::export_vt);
    const QString title = column_title(f.program.catalogue(), f.session.current(), prop::set_key);
    QCOMPARE(read_file(table), (title + "\n6210-1\n10030-1\n").toUtf8());
    QCOMPARE(f.prompt.shown.last().text, "2 sets exported!\n" + table);

    // Cancelled: nothing asked, nothing said.
    f.prompt.shown.clear();
    // No file is queued in prompt.files any more, so the dialog is the one prompt shown.
    f.shell.dispatch(cmd::export_py);
    QCOMPARE(f.prompt.shown.size(), 1);
}

void TestCsvExport::shellExportFailureIsReported()
{
    QTemporaryDir root;
    ShellFixture f(root.path());
    // A directory whose name already ends in .py blocks the write, and the path is used unchanged.
    const QString path = root.filePath(QStringLiteral("in the way.py"));
    QVERIFY(QDir().mkpath(path));
    f.prompt.files = {path};
    f.prompt.answers = {UserPrompt::Answer::Yes};
    f.shell.dispatch(cmd::export_py);
    const auto &last = f.prompt.shown.last();
    QCOMPARE(last.icon, UserPrompt::Icon::Warning);
    // A warning whose text starts with the path twice: once after the header line and once on the
    // next line.
    QVERIFY2(last.text.startsWith("Error: File cannot be written:\n" + path + "\n" + path),
             qPrintable(last.text));
    QVERIFY(QFileInfo(path).isDir());
}

void TestCsvExport::shellGroupLists()
{
    QTemporaryDir root;
    ShellFixture f(root.path());
    const QString folder = root.path() + QStringLiteral("/Documents/Tandora group lists/");
    QVERIFY(QDir().mkpath(folder));
    // An older castle list is already in the folder. Afterwards the folder holds two files, so the
    // old list was overwritten, not kept beside the new ones.
    write_file(folder + QStringLiteral("export_sets_castle.csv"), "an older list\n");
    f.shell.dispatch(cmd::group_export);
    // "Castle" and "castle" are two groups, each with a list of its own.
    QSet<QByteArray> lists = {read_file(folder + QStringLiteral("export_sets_castle.csv")),
                              read_file(folder + QStringLiteral("export_sets_castle (2).csv"))};
    // Which group gets the plain name and which gets " (2)" is left open here, so the contents are
    // compared as a set.
    QCOMPARE(lists, QSet<QByteArray>(
                        {"Set Number,Quantity\n10030-1,1\n", "Set Number,Quantity\n6210-1,1\n"}));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    QCOMPARE(f.prompt.shown.size(), 1);
    // Only one prompt is shown, counting the two grouped sets; set 1 has no group and is in no
    // list, and no path is named.
    QCOMPARE(f.prompt.shown[0].text, "2 sets exported!");
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "test_csv_export.moc"
