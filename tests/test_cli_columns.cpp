// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.h"
#include "test_folders.h"

#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using test::cli;
using test::read_file;
using test::write_file;

namespace {

// Three columns in an order of the user's, the notes printed; the rest of the properties
// are added as hidden columns when the file loads.
const QByteArray collection_text =
    R"({"version":"L22","backup_steps":2,"sort_col":4,"sort_dir":0,"columns":[
        {"valID":47,"cHide":0,"width":150,"print":1},
        {"valID":4,"cHide":0,"width":250,"print":0},
        {"valID":67,"cHide":1,"width":80,"print":0}]})";

// Builds the label that the columns command is expected to print for a property id, with British
// English texts and the first symbol of each built-in currency row for units. The statics build
// the table and the catalogue once for all calls.
QString label(qint64 id)
{
    static const CurrencyTable currencies = CurrencyTable::built_in();
    static const Catalogue catalogue(british_english_texts(),
                                     [](int row) { return currencies.row(row).symbol1; });
    return catalogue.label_with_unit(id);
}

} // namespace

// Checks the columns command on collection files in one temporary folder, which is set as home
// once for all tests. It covers the printed layout, --reset, and refused arguments.
class TestCliColumns : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString file(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() { test::isolate_home(dir.path()); }
    void printsTheLayout();
    void resetSavesTheDefaults();
    void refusals_data();
    void refusals();
};

void TestCliColumns::printsTheLayout()
{
    write_file(file("sets.json"), collection_text);
    const test::CliRun run = cli({"columns", file("sets.json")});
    QCOMPARE(run.code, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // Loading adds a column for every property, so the output is the header plus property_count
    // rows.
    QCOMPARE(lines.size(), 1 + property_count);
    QCOMPARE(lines[0], "valID\tlabel\twidth\tshown\tprint");
    // The user's columns in their order, between those the load added.
    const QStringList own = lines.filter(QRegularExpression("^(47|4|67)\t"));
    QCOMPARE(own, (QStringList{"47\t" + label(prop::notes) + "\t150\tshown\t✿",
                               "4\t" + label(prop::name) + "\t250\tshown\t",
                               "67\t" + label(prop::weight_grams) + "\t80\thidden\t"}));
    QVERIFY(label(prop::weight_grams).endsWith(u')')); // with the unit
    // Printing changes nothing.
    QCOMPARE(read_file(file("sets.json")), collection_text);
}

void TestCliColumns::resetSavesTheDefaults()
{
    write_file(file("reset.json"), collection_text);
    // --now fixes the time of the save, so the run does not depend on the clock.
    const test::CliRun run =
        cli({"columns", file("reset.json"), "--reset", "--now", "2026-12-11 10:00:00"});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith("written: " + file("reset.json") + "\nbytes: "));
    // With backup_steps 2, the first save keeps the previous bytes unchanged as .backup1.
    QCOMPARE(read_file(file("reset.json.backup1")), collection_text);

    const QStringList lines =
        cli({"columns", file("reset.json")}).out.split(u'\n', Qt::SkipEmptyParts);
    const std::vector<column> defaults = default_columns();
    // After the reset, the layout printed back must match default_columns() row for row, in the
    // same format as printsTheLayout.
    QCOMPARE(lines.size(), 1 + int(defaults.size()));
    for (size_t i = 0; i < defaults.size(); ++i) {
        const column &d = defaults[i];
        QCOMPARE(lines[qsizetype(i) + 1],
                 QString::number(d.valID) + u'\t' + label(d.valID) + u'\t' +
                     QString::number(d.width) + u'\t' +
                     (d.cHide == 0 ? QStringLiteral("shown") : QStringLiteral("hidden")) + u'\t' +
                     (d.print != 0 ? QStringLiteral("✿") : QString()));
    }
    const QString info = cli({"info", file("reset.json")}).out;
    // The reset also stores sort column 6 and sort direction 1, in place of the 4 and 0 the file
    // held.
    QVERIFY(info.contains("\nsort_col: 6\nsort_dir: 1\n"));
}

void TestCliColumns::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Each row must exit with 1, show the message on stderr and print nothing on stdout.
    QTest::newRow("no file") << QStringList{"columns"} << "columns wants one FILE";
    QTest::newRow("two files") << QStringList{"columns", "a.json", "b.json"}
                               << "columns wants one FILE";
    QTest::newRow("an option of another command")
        << QStringList{"columns", "a.json", "--plain"} << "columns does not take --plain";
    QTest::newRow("reset is not for other commands")
        << QStringList{"info", "a.json", "--reset"} << "info does not take --reset";
    // Only the file name is required in the message of a file that does not exist.
    QTest::newRow("missing file") << QStringList{"columns", "missing.json"} << "missing.json";
}

void TestCliColumns::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const test::CliRun run = cli(args);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(TestCliColumns)
#include "test_cli_columns.moc"
