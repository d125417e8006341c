// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "column_window.h"
#include "core/texts.h"
#include "main_window.h"
#include "properties/catalogue.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

using namespace tandora;

namespace {

const Texts &british()
{
    return british_english_texts();
}

// Built once on first use and shared by every test. Its currency callback returns the euro sign
// for any argument, so labels do not vary between calls.
const Catalogue &catalogue()
{
    static const Catalogue c(british(), [](int) { return QStringLiteral("€"); });
    return c;
}

// The main window, the column window over it and a layout of five columns, the third printed.
struct Fixture
{
    // window gets a pointer to main. main is declared first, so it is built before the window and
    // destroyed after it.
    MainWindow main{british()};
    ColumnWindow window{british(), &main};
    collection c;
    // applied stays empty until the window hands over a layout. calls counts how many times that
    // happened.
    std::optional<std::vector<column>> applied;
    int calls = 0;

    Fixture()
    {
        // The second value is 0 for a row that opens ticked and 1 for one that opens unticked.
        // Only notes has 1 as its fourth value, and its row text gains " ✿".
        c.columns = {{prop::number, 0, 60, 0},
                     {prop::name, 0, 220, 0},
                     {prop::notes, 1, 90, 1},
                     {prop::year, 1, 40, 0},
                     {prop::theme, 0, 100, 0}};
        // main is shown at a fixed size before the column window opens over it.
        main.resize(1280, 800);
        main.show();
    }

    void open()
    {
        // OK calls this callback with the edited columns. Cancel and close never call it, and the
        // tests tell the cases apart by calls.
        window.open_with(c, catalogue(), [this](std::vector<column> columns) {
            ++calls;
            applied = std::move(columns);
        });
    }
    QTreeWidget *list() const { return window.column_list(); }
    // Returns -1 when no row is current.
    int current() const { return list()->indexOfTopLevelItem(list()->currentItem()); }
    QString text(int row) const { return list()->topLevelItem(row)->text(0); }
    bool ticked(int row) const { return list()->topLevelItem(row)->checkState(0) == Qt::Checked; }
};

} // namespace

class TestColumnWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheLayout();
    void buttonsMoveAndTick();
    void okHandsOverTheEditedLayout();
    void cancelAndCloseDropTheEdits();
};

void TestColumnWindow::opensWithTheLayout()
{
    Fixture f;
    f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // The window is opened modally over main.
    QCOMPARE(QApplication::activeModalWidget(), &f.window);
    QCOMPARE(f.list()->topLevelItemCount(), 5);
    // After opening, the first row is current and exactly one row is selected.
    QCOMPARE(f.current(), 0);
    QCOMPARE(f.list()->selectedItems().size(), 1);
    QCOMPARE(f.text(1), catalogue().label(prop::name));
    QCOMPARE(f.text(2), catalogue().label(prop::notes) + QStringLiteral(" ✿"));
    const bool ticks[] = {true, true, false, false, true};
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(f.ticked(row), ticks[row]);
        QVERIFY(!f.list()->topLevelItem(row)->icon(0).isNull());
    }
}

void TestColumnWindow::buttonsMoveAndTick()
{
    Fixture f;
    f.open();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.list()->setCurrentItem(f.list()->topLevelItem(2));
    // up_10 from row 2 stops at the top: notes becomes row 0 and the former rows 0 and 1 shift
    // down by one.
    QTest::mouseClick(f.window.move_button(ColumnWindow::up_10), Qt::LeftButton);
    QCOMPARE(f.current(), 0);
    QCOMPARE(f.text(0), catalogue().label(prop::notes) + QStringLiteral(" ✿"));
    QCOMPARE(f.text(1), catalogue().label(prop::number));
    // After a button press, focus returns to the list. QTRY waits, because the focus change may be
    // delivered later.
    QTRY_COMPARE(QApplication::focusWidget(), f.list());

    // At the top nothing moves up any more.
    QTest::mouseClick(f.window.move_button(ColumnWindow::top), Qt::LeftButton);
    QCOMPARE(f.current(), 0);
    QTest::mouseClick(f.window.move_button(ColumnWindow::down_1), Qt::LeftButton);
    QCOMPARE(f.current(), 1);
    QTest::mouseClick(f.window.move_button(ColumnWindow::bottom), Qt::LeftButton);
    QCOMPARE(f.current(), 4);
    QCOMPARE(f.text(4), catalogue().label(prop::notes) + QStringLiteral(" ✿"));

    // Rows now: number, name, year, theme, notes. Brickset rows (with "~"): name, year, theme.
    QTest::mouseClick(f.window.group_button(ColumnWindow::select_brickset), Qt::LeftButton);
    const bool brickset[] = {false, true, true, true, false};
    for (int row = 0; row < 5; ++row)
        QCOMPARE(f.ticked(row), brickset[row]);
    // Group buttons change only the ticks, keeping the current row and the single selection.
    QCOMPARE(f.current(), 4);
    QCOMPARE(f.list()->selectedItems().size(), 1);
    QTest::mouseClick(f.window.group_button(ColumnWindow::select_editable), Qt::LeftButton);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(f.ticked(row), !brickset[row]);
    QTest::mouseClick(f.window.group_button(ColumnWindow::select_none), Qt::LeftButton);
    for (int row = 0; row < 5; ++row)
        QVERIFY(!f.ticked(row));
    QTest::mouseClick(f.window.group_button(ColumnWindow::select_all), Qt::LeftButton);
    for (int row = 0; row < 5; ++row)
        QVERIFY(f.ticked(row));
    // None of these buttons reached the callback; only OK does.
    QCOMPARE(f.calls, 0);
}

void TestColumnWindow::okHandsOverTheEditedLayout()
{
    Fixture f;
    f.open();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.list()->setCurrentItem(f.list()->topLevelItem(4));
    // up_1 swaps theme and year, giving the rows number, name, notes, theme, year.
    QTest::mouseClick(f.window.move_button(ColumnWindow::up_1), Qt::LeftButton);
    f.list()->topLevelItem(0)->setCheckState(0, Qt::Unchecked); // the user's own tick
    // Row 2 is now notes, which opened unticked.
    f.list()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(f.window.ok_button(), Qt::LeftButton);

    QVERIFY(f.window.isHidden());
    // After OK, main is enabled again, so the modal block is lifted.
    QVERIFY(f.main.isEnabled());
    QCOMPARE(f.calls, 1);
    // The columns come back in row order. The second value is 1 for unticked rows and 0 for ticked
    // ones. Widths and the fourth value pass through unchanged.
    const std::vector<column> expected{{prop::number, 1, 60, 0},
                                       {prop::name, 0, 220, 0},
                                       {prop::notes, 0, 90, 1},
                                       {prop::theme, 0, 100, 0},
                                       {prop::year, 1, 40, 0}};
    QCOMPARE(*f.applied, expected);
}

void TestColumnWindow::cancelAndCloseDropTheEdits()
{
    Fixture f;
    // One fixture and one window serve both ways of leaving, so the second pass opens a window
    // that was already used once.
    for (const bool by_button : {true, false}) {
        f.open();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::mouseClick(f.window.move_button(ColumnWindow::bottom), Qt::LeftButton);
        QTest::mouseClick(f.window.group_button(ColumnWindow::select_none), Qt::LeftButton);
        if (by_button)
            QTest::mouseClick(f.window.cancel_button(), Qt::LeftButton);
        else
            QVERIFY(f.window.close());
        QVERIFY(f.window.isHidden());
        QVERIFY(f.main.isEnabled());
        // Leaving empties the working copy, so these edits cannot carry into the next opening.
        QCOMPARE(f.window.working_copy().size(), size_t(0));
    }
    QCOMPARE(f.calls, 0);

    // The next opening starts from the layout again, and OK now hands over only this opening's
    // rows.
    f.open();
    QCOMPARE(f.text(0), catalogue().label(prop::number));
    QVERIFY(f.ticked(0));
    QTest::mouseClick(f.window.ok_button(), Qt::LeftButton);
    QCOMPARE(f.calls, 1);
    // OK without edits hands back exactly the layout the window was opened with.
    QCOMPARE(*f.applied, f.c.columns);
}

QTEST_MAIN(TestColumnWindow)
#include "ui_test_column_window.moc"
