// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Short journeys through the windows, one per task a collector comes back for: a set typed
// into the editor, a saved filter and a column layout kept across a restart, the statistics,
// a Rebrickable list read with the column names the user set in the endpoints file.
#include "brickset_fixture.h"
#include "column_window.h"
#include "core/commands.h"
#include "core/texts.h"
#include "editing/set_editor.h"
#include "editor_form.h"
#include "editor_window.h"
#include "extended_filter_page.h"
#include "filter_panel.h"
#include "properties/catalogue.h"
#include "running_program.h"
#include "statistics_window.h"
#include "store/collection_file.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

using namespace tandora;

namespace {

const Texts &british()
{
    return british_english_texts();
}

} // namespace

class TestJourneyTasks : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    QString path() const { return program->file(QStringLiteral("sets.json")); }

    // Cmd+S, then Cmd+Q, then the next start on the same file.
    void save_quit_and_start_again()
    {
        QVERIFY(p().focus_list());
        QTest::keyClick(&p().main(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!p().session().modified());
        QTest::keyClick(&p().main(), Qt::Key_Q, Qt::ControlModifier);
        p().shell.reset();
        p().prompt.shown.clear();
        QVERIFY(p().start({path()}));
        QVERIFY(p().prompt.shown.isEmpty());
    }

private Q_SLOTS:
    void init() { begin_program(); }
    void cleanup() { end_program(); }

    void setTypedIntoTheEditor();
    void savedFilterAfterARestart();
    void columnLayoutAfterARestart();
    void statisticsAsChartAndText();
    void rebrickableDumpWithTheUsersColumnNames();
};

// Alt+N, a number, a price and a location typed in, OK: the list shows the set, the status bar
// counts its price, and the save holds it.
void TestJourneyTasks::setTypedIntoTheEditor()
{
    p().language_chosen_before();
    QVERIFY(p().start());
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().main(), Qt::Key_N, Qt::AltModifier);
    EditorWindow &editor = p().editor_window();
    QVERIFY(editor.isVisible());
    QVERIFY(p().activate(&editor));
    QLineEdit *number = editor.form().line(EditField::number);
    QTRY_COMPARE(QApplication::focusWidget(), number);
    QTest::keyClicks(number, QStringLiteral("10030"));
    QLineEdit *price = editor.form().line(EditField::purc_price);
    price->setFocus();
    QTest::keyClicks(price, QStringLiteral("49,99"));
    QLineEdit *location = editor.form().line(EditField::location);
    location->setFocus();
    QTest::keyClicks(location, QStringLiteral("Attic"));
    QTest::mouseClick(editor.commit_button(), Qt::LeftButton);

    QVERIFY(!editor.isVisible());
    QCOMPARE(p().column_texts(prop::set_key), QStringList({"10030-1"}));
    QCOMPARE(p().cell(0, prop::location_addition), QStringLiteral("Attic"));
    QTRY_VERIFY2(
        p().status(10).startsWith(british().text(u"VAL_P_Total") + QStringLiteral(":  49.99 ")),
        qPrintable(p().status(10)));
    QVERIFY(p().main().windowTitle().contains(QStringLiteral("* — ")));

    QVERIFY(p().focus_list());
    QTest::keyClick(&p().main(), Qt::Key_S, Qt::ControlModifier);
    collection saved;
    QVERIFY(
        read_collection_file(p().documents(QStringLiteral("legosets.json")), saved, british()).ok);
    QCOMPARE(saved.sets.size(), size_t(1));
    QCOMPARE(set_key(saved.sets[0]), QStringLiteral("10030-1"));
    QCOMPARE(saved.sets[0].purc.price, 49.99);
    QCOMPARE(saved.sets[0].location, QStringLiteral("Attic"));
}

// A condition built on the extended filter page and kept under a name: after a restart the
// page is the one shown, the name is listed, and loading it narrows the list again.
void TestJourneyTasks::savedFilterAfterARestart()
{
    QVERIFY(p().start_with({"10030-1", "6210-1", "7140-1"}, [](own_set &s) {
        s.location = s.number == u"6210" ? QStringLiteral("Cellar") : QStringLiteral("Attic");
    }));
    FilterPanel *panel = p().main().filter_panel();
    QTabBar *tabs = panel->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(FilterPanel::extended_page).center());
    QCOMPARE(panel->currentIndex(), int(FilterPanel::extended_page));
    const ExtendedFilterControls &c = panel->extended();
    QTest::mouseClick(c.add_first, Qt::LeftButton);
    const ConditionRowControls row = p().extended_filter_page().rows()[0];
    row.property->setCurrentIndex(row.property->findData(prop::location));
    row.opera->setCurrentIndex(3); // equals
    row.input->setFocus();
    QTest::keyClicks(row.input, QStringLiteral("Cellar"));
    QCOMPARE(p().column_texts(prop::set_key), QStringList({"6210-1"}));

    p().prompt.texts = {QStringLiteral("In the cellar")};
    QTest::mouseClick(c.new_filter, Qt::LeftButton);
    QCOMPARE(p().prompt.shown.last().text,
             QStringLiteral("Tandora\n") + british().text(u"txt_filter_rename"));
    QCOMPARE(c.saved->count(), 1);
    QVERIFY(p().main().windowTitle().contains(QStringLiteral("* — ")));

    save_quit_and_start_again();
    if (QTest::currentTestFailed())
        return;
    FilterPanel *again = p().main().filter_panel();
    const ExtendedFilterControls &kept = again->extended();
    QCOMPARE(again->currentIndex(), int(FilterPanel::extended_page));
    QCOMPARE(kept.saved->count(), 1);
    QCOMPARE(kept.saved->item(0)->text(), QStringLiteral("In the cellar"));
    QCOMPARE(p().row_count(), 3); // the filter at work starts empty
    QTest::mouseClick(kept.load, Qt::LeftButton);
    QCOMPARE(p().column_texts(prop::set_key), QStringList({"6210-1"}));
    QCOMPARE(p().extended_filter_page().rows()[0].input->text(), QStringLiteral("Cellar"));
}

// Cmd+. opens the column window: the name moved to the top and the running number unticked.
// The layout belongs to the collection and comes back with it.
void TestJourneyTasks::columnLayoutAfterARestart()
{
    QVERIFY(p().start_with({"10030-1", "6210-1"}));
    const QAbstractItemModel &model = p().list().model();
    const QString index_title =
        model.headerData(p().column_of(prop::index), Qt::Horizontal, Qt::DisplayRole).toString();
    const QString name_title =
        model.headerData(p().column_of(prop::name), Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(p().column_of(prop::index), 0);
    QVERIFY(p().column_of(prop::name) > 0);

    QVERIFY(p().focus_list());
    QTest::keyClick(&p().main(), Qt::Key_Period, Qt::ControlModifier);
    ColumnWindow &window = p().column_window();
    QVERIFY(window.isVisible());
    QTreeWidget *rows = window.column_list();
    // A row shows the column's title, with a mark when the column is printed.
    const auto rows_of = [rows](const QString &title) {
        QList<QTreeWidgetItem *> found = rows->findItems(title, Qt::MatchExactly);
        found += rows->findItems(title + QStringLiteral(" ✿"), Qt::MatchExactly);
        return found;
    };
    const QList<QTreeWidgetItem *> index_rows = rows_of(index_title);
    const QList<QTreeWidgetItem *> name_rows = rows_of(name_title);
    QCOMPARE(index_rows.size(), 1);
    QCOMPARE(name_rows.size(), 1);
    index_rows[0]->setCheckState(0, Qt::Unchecked);
    rows->setCurrentItem(name_rows[0]);
    QTest::mouseClick(window.move_button(ColumnWindow::top), Qt::LeftButton);
    QTest::mouseClick(window.ok_button(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(p().column_of(prop::name), 0);
    QCOMPARE(p().column_of(prop::index), -1);
    const std::vector<qint64> chosen = p().list().model().columns();

    save_quit_and_start_again();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(p().list().model().columns(), chosen);
    QCOMPARE(p().list().model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             name_title);
}

// Statistic > purchases per year from the menu bar: the statistics window shows a bar per year
// and, on its text page, a line per year; its copy button puts the text on the clipboard.
void TestJourneyTasks::statisticsAsChartAndText()
{
    QVERIFY(p().start_with({"10030-1", "6210-1", "7140-1"}, [](own_set &s) {
        s.purc.price = s.number == u"10030" ? 300 : 20;
        // 10030 in 2024, the others in 2025 (local time counted as UTC).
        s.purc.date = s.number == u"10030" ? 1718445600 : 1750000000;
    }));
    QAction *per_year = p().menu_bar_entry(cmd::stat_purchase_year);
    QVERIFY(per_year);
    per_year->trigger();
    StatisticsWindow &window = p().statistics_window();
    QVERIFY(window.isVisible());
    QVERIFY(window.windowTitle().startsWith(british().text(u"name_stat")));
    QCOMPARE(window.pages()->currentIndex(), int(StatisticsWindow::chart_page));
    const QList<QAbstractSeries *> series = window.chart_view()->chart()->series();
    QCOMPARE(series.size(), 2);
    auto *bars = qobject_cast<QBarSeries *>(series[0]);
    QVERIFY(bars && bars->count() == 1);
    QCOMPARE(bars->barSets()[0]->count(), 2);
    QCOMPARE(bars->barSets()[0]->at(0), 300.0);

    window.pages()->setCurrentIndex(StatisticsWindow::text_page);
    const QStringList lines = window.text().trimmed().split(u'\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("2024: ")) &&
                 lines[0].endsWith(QStringLiteral("(1 Sets)")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("2025: ")) &&
                 lines[1].endsWith(QStringLiteral("(2 Sets)")),
             qPrintable(lines[1]));
    QVERIFY(lines[0].contains(QStringLiteral("300.00")));
    QVERIFY(lines[1].contains(QStringLiteral("40.00")));

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(window.copy_button(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), window.text());
    QTest::mouseClick(window.close_button(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

// Rebrickable's database dump names its set column "set_num". The user writes that name into
// the endpoints file; Cmd+Alt+2 then reads the dump's sets into the list. The dump has no
// quantities: the user says yes to taking those sets too.
void TestJourneyTasks::rebrickableDumpWithTheUsersColumnNames()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    QVERIFY(p().start_with({}));
    const QString endpoints = p().support(QStringLiteral("1.21_urls.txt"));
    QByteArray text = test::read_file(endpoints);
    QVERIFY(text.contains("\nkeys_RB_CSV = Set Number,Quantity\r\n"));
    text.replace("\nkeys_RB_CSV = Set Number,Quantity\r\n", "\nkeys_RB_CSV = set_num,Quantity\r\n");
    test::write_file(endpoints, text);

    const QString dump =
        test::fixture_path(QStringLiteral("rebrickable_setsdump_nicolasserrano_HEAD.csv"));
    p().prompt.files = {dump};
    p().prompt.answers = {UserPrompt::Answer::Yes};
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().main(), Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(p().prompt.shown.size(), 3);
    QCOMPARE(p().prompt.shown[1].text, british().text(u"txt_ask_import"));
    QCOMPARE(p().prompt.shown.last().text,
             QStringLiteral("10 ") + british().text(u"txt_sets_imported"));
    QStringList expected;
    for (const QByteArray &line : test::read_file(dump).trimmed().split('\n').mid(1))
        expected.append(QString::fromUtf8(line.left(line.indexOf(','))));
    QStringList shown = p().column_texts(prop::set_key);
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);
    QTRY_COMPARE(p().status(0), british().text(u"txt_sets") + QStringLiteral(":  10 / 10"));
}

QTEST_MAIN(TestJourneyTasks)
#include "ui_test_journey_tasks.moc"
