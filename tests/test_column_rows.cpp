// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_prompt.h"

#include "core/texts.h"
#include "properties/catalogue.h"
#include "setlist/column_rows.h"
#include "setlist/list_columns.h"

#include <QTest>

#include <algorithm>

using namespace tandora;
using Move = ColumnRows::Move;
using Group = ColumnRows::Group;

// Registering both enums lets the data tables below carry Move and Group values through addColumn
// and QFETCH.
Q_DECLARE_METATYPE(ColumnRows::Move)
Q_DECLARE_METATYPE(ColumnRows::Group)

namespace {

// Built once on first use and shared by every test; the lambda answers every int with the euro
// sign, so the catalogue gets the same answer in every test.
const Catalogue &catalogue()
{
    static const Catalogue c(british_english_texts(), [](int) { return QStringLiteral("€"); });
    return c;
}

// Reduces a layout to its valID sequence, so column order can be compared without widths or ticks
// getting in the way.
std::vector<qint64> ids_of(const std::vector<column> &columns)
{
    std::vector<qint64> ids;
    for (const column &col : columns)
        ids.push_back(col.valID);
    return ids;
}

// The starting layout of most tests; default_columns() gives property_count columns, as
// noTickNoVisibleColumn confirms after apply_to.
collection default_layout()
{
    collection c;
    c.columns = default_columns();
    return c;
}

} // namespace

class TestColumnRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void groups_data();
    void groups();
    void rowsCarryLabelsAndApplyBack();
    void cancellingLeavesTheLayout();
    void noTickNoVisibleColumn();
    void widthsTaken();
    void reset();
};

// Each row gives a move, the current row index and the index move() must return. Up_10 from row 2
// clamps to 0 and down_10 from last - 3 clamps to last. The index property_count, one past the
// end, stands for no current row and comes back unchanged.
void TestColumnRows::moves_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    const int last = property_count - 1;
    QTest::newRow("up 10 from the third row: top") << Move::up_10 << 2 << 0;
    QTest::newRow("up 10 on the first row: nothing") << Move::up_10 << 0 << 0;
    QTest::newRow("up 10") << Move::up_10 << 30 << 20;
    QTest::newRow("up 1") << Move::up_1 << 30 << 29;
    QTest::newRow("up 1 on the first row") << Move::up_1 << 0 << 0;
    QTest::newRow("to the top") << Move::to_top << 50 << 0;
    QTest::newRow("down 1") << Move::down_1 << 30 << 31;
    QTest::newRow("down 1 on the last row") << Move::down_1 << last << last;
    QTest::newRow("down 10") << Move::down_10 << 0 << 10;
    QTest::newRow("down 10 near the end") << Move::down_10 << last - 3 << last;
    QTest::newRow("to the bottom") << Move::to_bottom << 50 << last;
    QTest::newRow("to the bottom from the last row") << Move::to_bottom << last << last;
    QTest::newRow("no current row") << Move::to_top << property_count << property_count;
}

void TestColumnRows::moves()
{
    QFETCH(Move, move);
    QFETCH(int, current);
    QFETCH(int, expected);
    const collection c = default_layout();
    ColumnRows rows(c, catalogue());
    QCOMPARE(rows.move(size_t(current), move), size_t(expected));

    // The moved row lands at its new place; the others keep their order.
    std::vector<qint64> order = ids_of(c.columns);
    // The expected order is the original with the row at current erased and reinserted at
    // expected; for up 10 from 30, rows 20 to 29 each shift down one place. With no current row
    // nothing moves, so the original order must come back.
    if (current < property_count) {
        const qint64 moved = order[size_t(current)];
        order.erase(order.begin() + current);
        order.insert(order.begin() + expected, moved);
    }
    QCOMPARE(ids_of(rows.columns()), order);
}

void TestColumnRows::groups_data()
{
    QTest::addColumn<Group>("group");
    QTest::newRow("all") << Group::all;
    QTest::newRow("none") << Group::none;
    QTest::newRow("editable") << Group::editable;
    QTest::newRow("brickset") << Group::brickset;
}

void TestColumnRows::groups()
{
    QFETCH(Group, group);
    collection c = default_layout();
    // Moved and partly ticked first: a group command replaces every tick, wherever the row is.
    c.columns[3].cHide = 0;
    // Rotating by 40 makes the default row 40 the first, so ticks are checked on rows far from
    // their default places; the layout needs at least 40 columns for this.
    std::rotate(c.columns.begin(), c.columns.begin() + 40, c.columns.end());
    ColumnRows rows(c, catalogue());
    rows.select(group);
    int brickset_rows = 0;
    for (const column &col : rows.columns()) {
        const bool brickset = property_def_of(col.valID).brickset;
        brickset_rows += brickset ? 1 : 0;
        // Expected tick per group: all shows every row, none hides every row, editable shows only
        // rows whose property is not brickset, and brickset shows only those that are.
        bool shown = true;
        if (group == Group::none)
            shown = false;
        else if (group == Group::editable)
            shown = !brickset;
        else if (group == Group::brickset)
            shown = brickset;
        // A tick means cHide is 0; the row's label names the row that fails.
        QVERIFY2((col.cHide == 0) == shown, qPrintable(catalogue().label(col.valID)));
    }
    // Both kinds must occur, or the editable and brickset cases could not be told apart from all
    // and none.
    QVERIFY(brickset_rows > 0 && brickset_rows < property_count);
}

void TestColumnRows::rowsCarryLabelsAndApplyBack()
{
    collection c;
    // Each record is valID, cHide, width and the print mark; only the first has the mark set, and
    // only its text ends in " ✿".
    c.columns = {{prop::weight_grams, 0, 55, 1}, {prop::name, 1, 220, 0}, {prop::notes, 0, 90, 0}};
    ColumnRows rows(c, catalogue());
    QCOMPARE(rows.rows()[0].text,
             catalogue().label_with_unit(prop::weight_grams) + QStringLiteral(" ✿"));
    QVERIFY(rows.rows()[0].text.contains(u'('));
    QCOMPARE(rows.rows()[1].text, catalogue().label(prop::name));
    QVERIFY(rows.rows()[1].text.startsWith(u'~'));
    QCOMPARE(rows.rows()[2].icon, kind_icon(PropertyKind::Text));

    // Moved and ticked anew, each record keeps its width and its print mark.
    QCOMPARE(rows.move(0, Move::to_bottom), size_t(2));
    rows.set_shown(0, true);
    rows.set_shown(2, false);
    rows.apply_to(c);
    const std::vector<column> expected{
        {prop::name, 0, 220, 0}, {prop::notes, 0, 90, 0}, {prop::weight_grams, 1, 55, 1}};
    QCOMPARE(c.columns, expected);
}

// Moves and group ticks made through ColumnRows reach c only via apply_to, so dropping the object
// unapplied leaves c equal to before.
void TestColumnRows::cancellingLeavesTheLayout()
{
    collection c = default_layout();
    const std::vector<column> before = c.columns;
    {
        ColumnRows rows(c, catalogue());
        rows.move(5, Move::to_top);
        rows.select(Group::all);
    } // dropped, as the window drops it when closed without OK
    QCOMPARE(c.columns, before);
}

void TestColumnRows::noTickNoVisibleColumn()
{
    collection c = default_layout();
    ColumnRows rows(c, catalogue());
    rows.select(Group::none);
    rows.apply_to(c);
    // Hiding every row removes no column: apply_to still writes all property_count columns, none
    // of them visible.
    QCOMPARE(c.columns.size(), size_t(property_count));
    QVERIFY(visible_property_ids(c).empty());
}

void TestColumnRows::widthsTaken()
{
    collection c;
    c.columns = {{prop::name, 1, 220, 0},
                 {prop::number, 0, 60, 0},
                 {prop::year, 1, 40, 0},
                 {prop::theme, 0, 100, 0},
                 {prop::notes, 0, 80, 0}};
    // The first shown column is displayed with the icon room; a column the list did not report
    // keeps its width.
    const int displayed[] = {118, 150};
    // The shown columns are number, theme and notes, so 118 and 150 go to the first two and notes
    // is not reported. Number stores 100, 18 less than displayed. Theme, not first, keeps 150
    // exactly, and the hidden name and year are left alone.
    take_column_widths(c, displayed);
    QCOMPARE(c.columns[0].width, 220);
    QCOMPARE(c.columns[1].width, 100);
    QCOMPARE(c.columns[2].width, 40);
    QCOMPARE(c.columns[3].width, 150);
    QCOMPARE(c.columns[4].width, 80);

    // Those widths survive a move in the window: the row that becomes first is stored as it was.
    ColumnRows rows(c, catalogue());
    // Theme becomes first but keeps 150: apply_to does not take the icon room off again.
    rows.move(3, Move::to_top);
    rows.apply_to(c);
    QCOMPARE(c.columns[0], (column{prop::theme, 0, 150, 0}));
}

void TestColumnRows::reset()
{
    const Texts &texts = british_english_texts();
    QCOMPARE(reset_columns_question(texts),
             QStringLiteral("Reset columns (order, visibility and width)?"));

    collection c;
    c.columns = {{prop::name, 0, 300, 1}};
    c.sort_col = prop::name;
    c.sort_dir = sort_order::ascending;
    const collection before = c;

    // The scripted prompt replies from answers and records each question in shown. Answering No
    // must make the call return false after asking once, with columns and sort untouched.
    test::ScriptedPrompt no;
    no.answers = {UserPrompt::Answer::No};
    QVERIFY(!reset_column_layout(c, texts, no));
    QCOMPARE(no.shown.size(), 1);
    QCOMPARE(no.shown[0].text, reset_columns_question(texts));
    QCOMPARE(c.columns, before.columns);
    QCOMPARE(c.sort_col, prop::name);

    // Yes replaces the single custom column with default_columns() and the sort with purchase
    // date, descending, and the call returns true.
    test::ScriptedPrompt yes;
    yes.answers = {UserPrompt::Answer::Yes};
    QVERIFY(reset_column_layout(c, texts, yes));
    QCOMPARE(c.columns, default_columns());
    QCOMPARE(c.sort_col, prop::purchase_date);
    QCOMPARE(c.sort_dir, sort_order::descending);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestColumnRows)
#include "test_column_rows.moc"
