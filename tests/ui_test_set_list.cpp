// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "editor_window.h"
#include "list_header.h"
#include "running_program.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

namespace {

// Builds a set that is bought and sold as one item, with version 1 and no colour (-1). Its
// purchase date is 1600000000 plus whole days of 86400 seconds, so day 3 gives 1600259200, day 2
// gives 1600172800 and day 1 gives 1600086400.
own_set set_of(const char *number, const char *seller, qint64 day)
{
    own_set s;
    s.number = QString::fromLatin1(number);
    s.version = 1;
    s.purc.person = QString::fromLatin1(seller);
    s.purc.date = 1600000000 + day * 86400;
    s.purc.items = 1;
    s.sell.items = 1;
    s.color = -1;
    return s;
}

} // namespace

// Each test runs against a fresh program: init starts one through begin_program and cleanup ends
// it.
class TestSetListView : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    SetListModel &model() { return p().list().model(); }
    ListHeader &header() { return *qobject_cast<ListHeader *>(p().view().horizontalHeader()); }
    // Reads the number column (id 3) row by row in model order, so the result is the order the
    // list shows, as texts such as "7-1".
    QStringList numbers()
    {
        QStringList out;
        for (int r = 0; r < model().rowCount(); ++r)
            out.append(model().index(r, p().column_of(3)).data().toString());
        return out;
    }

private Q_SLOTS:
    void init();
    void cleanup() { end_program(); }
    void modelIsSound();
    void cellsColoursIcons();
    void headerClickSortsAndKeepsTheSet();
    void titlesShortenAtTheEndAndKeepTheMark_data();
    void titlesShortenAtTheEndAndKeepTheMark();
    void columnWidthsAreKept();
    void sumsAndTitle();
    void sumsKeepTheirNumbersAtTheDefaultSize();
    void openEditorRequests();
};

// Sets up three sets with distinct purchase days (1, 3 and 2), so the start-up order by newest
// purchase is 7, 6020, 10030. Only 10030 has prices, only 7 has a platform and template 2, and
// only 6020 has a state, a colour and a marker.
void TestSetListView::init()
{
    begin_program();
    collection c = test::empty_collection();
    c.sets = {set_of("10030", "anna", 1), set_of("7", "Zoe", 3), set_of("6020", "", 2)};
    c.sets[1].template_ = 2;
    c.sets[1].purc.platform = QStringLiteral("Shop");
    c.sets[2].state = 10;
    c.sets[2].color = 0x0000FF;
    c.sets[2].marker = 5;
    c.sets[0].purc.price = 100;
    c.sets[0].sell.price = 150;
    // The file name given here is the one that sumsAndTitle later finds in the window title.
    QVERIFY(p().start_on(c, QStringLiteral("c.json")));
}

// The tester watches the model through a refresh, a view option, a header sort click and a column
// rebuild, and any broken model rule fails the test through QtTest.
void TestSetListView::modelIsSound()
{
    QAbstractItemModelTester tester(&model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    p().list().refresh_list();
    p().dispatch(cmd::view_option + 1);
    p().view().horizontalHeader()->sectionClicked(p().column_of(4));
    p().list().build_columns();
    p().list().refresh_list();
    QCOMPARE(model().rowCount(), 3);
}

void TestSetListView::cellsColoursIcons()
{
    // Sorted by purchase date, newest first; the wishlist entry has none and comes first.
    QCOMPARE(numbers(), QStringList({"7-1", "6020-1", "10030-1"}));
    QCOMPARE(model().index(0, 0).data().toString(), QStringLiteral("1"));
    // Wishlist: the shop column in orange; sold: the state in red, its row in its colour and
    // its marker instead of the template icon.
    p().dispatch(cmd::column_window); // waiting command: nothing happens
    const QModelIndex state = model().index(1, p().column_of(29));
    QCOMPARE(state.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    QCOMPARE(state.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    // The other cells of a coloured row get a text that stands out from it, whatever the
    // palette's text colour (light in the dark appearance).
    const QModelIndex number = model().index(1, p().column_of(0));
    // The coloured row's other cells are forced to white, while the uncoloured row 0 returns no
    // foreground, so the palette's colour applies there.
    QCOMPARE(number.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    QVERIFY(model().index(0, p().column_of(0)).data(Qt::ForegroundRole).isNull());
    // Only 6020 (row 1) has a marker, and it is drawn in column 0 but not in column 1.
    QVERIFY(!model().index(1, 0).data(Qt::DecorationRole).isNull());
    QVERIFY(model().index(1, 1).data(Qt::DecorationRole).isNull());
    QCOMPARE(model().index(0, p().column_of(0)).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(model().index(0, p().column_of(21)).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    // Hidden template icons: the marker stays.
    p().dispatch(cmd::view_option + 2);
    QVERIFY(model().index(0, 0).data(Qt::DecorationRole).isNull());
    QVERIFY(!model().index(1, 0).data(Qt::DecorationRole).isNull());
}

void TestSetListView::headerClickSortsAndKeepsTheSet()
{
    // Row 2 is 10030, the oldest purchase under the start-up sort.
    p().view().setCurrentIndex(model().index(2, 0)); // 10030
    QCOMPARE(p().list().current_set(), std::optional<size_t>(2));
    // A first click on a new column sorts ascending (sort_dir 0). The numbers compare by value, 7
    // < 6020 < 10030, not as text, and the order happens to match the previous one, so 10030 stays
    // at row 2.
    p().view().horizontalHeader()->sectionClicked(p().column_of(3));
    QCOMPARE(p().current().sort_col, 3);
    QCOMPARE(p().current().sort_dir, 0);
    QCOMPARE(numbers(), QStringList({"7-1", "6020-1", "10030-1"}));
    QCOMPARE(p().view().currentIndex().row(), 2);
    QCOMPARE(header().sortIndicatorSection(), p().column_of(3));
    QCOMPARE(header().sortIndicatorOrder(), Qt::AscendingOrder);
    // A second click on the same column flips the order to descending, and the current index and
    // the single selected row follow 10030 to row 0.
    p().view().horizontalHeader()->sectionClicked(p().column_of(3));
    QCOMPARE(numbers(), QStringList({"10030-1", "6020-1", "7-1"}));
    QCOMPARE(header().sortIndicatorSection(), p().column_of(3));
    QCOMPARE(header().sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(p().view().currentIndex().row(), 0); // still 10030
    QCOMPARE(p().view().selectionModel()->selectedRows().size(), 1);
    // Seller: texts without regard to case, the empty one last.
    const int seller = p().column_of(9);
    // The new column starts ascending, giving anna (10030) before Zoe (7), with 6020's empty
    // seller last.
    p().view().horizontalHeader()->sectionClicked(seller);
    QCOMPARE(numbers(), QStringList({"10030-1", "7-1", "6020-1"}));
}

void TestSetListView::titlesShortenAtTheEndAndKeepTheMark_data()
{
    // The id is a column id resolved through column_of. The mark is the suffix the header adds,
    // and only the start-up sort column (6, descending) has one.
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("mark");
    // Purchase date: centred and the sort column at start-up, newest first.
    QTest::newRow("sort column") << qint64(6) << QStringLiteral("Purchase date")
                                 << QStringLiteral("▼");
    QTest::newRow("right aligned") << qint64(21) << QStringLiteral("Purchase total") << QString();
    QTest::newRow("left aligned") << qint64(9) << QStringLiteral("Shop / Seller") << QString();
}

void TestSetListView::titlesShortenAtTheEndAndKeepTheMark()
{
    QFETCH(qint64, id);
    QFETCH(QString, title);
    QFETCH(QString, mark);
    const int section = p().column_of(id);
    QVERIFY(header().isSortIndicatorShown());
    QCOMPARE(header().sortIndicatorSection(), p().column_of(6));
    QCOMPARE(header().sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(model().headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(), title);
    QVERIFY(
        model().headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith(title));

    // At 200 pixels, each of the three titles is shown whole, with its mark.
    header().resizeSection(section, 200);
    QCOMPARE(header().shown_title(section), title + mark);

    // Too narrow: cut at the end, the mark after the "…", all of it inside the column.
    const QFontMetrics metrics = header().fontMetrics();
    // The width is just enough for three characters, the ellipsis and the mark, plus 12 pixels.
    // For "Purchase total" this is about "Pur…", so the title has to be cut.
    const int narrow = metrics.horizontalAdvance(title.left(3) + QStringLiteral("…") + mark) + 12;
    header().resizeSection(section, narrow);
    const QString shown = header().shown_title(section);
    QVERIFY2(shown.endsWith(QStringLiteral("…") + mark), qPrintable(shown));
    // Removing the ellipsis and the mark leaves the part of the title that was kept, which must be
    // a non-empty start of the full title.
    const QString kept = shown.chopped(1 + mark.size());
    QVERIFY2(kept.size() >= 1 && title.startsWith(kept), qPrintable(shown));
    QVERIFY(metrics.horizontalAdvance(shown) <= narrow);
    // The sort mark survives every refresh.
    p().list().refresh_list();
    QCOMPARE(header().sortIndicatorSection(), p().column_of(6));
    QCOMPARE(header().shown_title(section), shown);
}

void TestSetListView::columnWidthsAreKept()
{
    QHeaderView *header = p().view().horizontalHeader();
    // A section is 18 pixels wider than the stored column width, so resizing section 0 to 100
    // stores 82.
    QCOMPARE(header->sectionSize(0), int(p().current().columns[0].width) + 18);
    header->resizeSection(0, 100);
    header->resizeSection(1, 123);
    QCOMPARE(p().current().columns[0].width, 82);
    // Section 1 maps to the first column after column 0 that is not hidden (cHide == 0), and its
    // stored width is 123 with no 18-pixel difference.
    const auto second = std::find_if(p().current().columns.begin() + 1, p().current().columns.end(),
                                     [](const column &col) { return col.cHide == 0; });
    QCOMPARE(second->width, 123);
}

void TestSetListView::sumsAndTitle()
{
    // Lets the deferred work run first, so the status fields hold current sums before they are
    // read.
    p().serve_deferred();
    StatusFields &status = *p().main().status_fields();
    QCOMPARE(status.text(0), QStringLiteral("Sets:  3 / 3"));
    QCOMPARE(status.text(2), QStringLiteral("Counted:  1")); // no wishlist, no sold set
    p().dispatch(cmd::view_option + 6);                      // selection only
    p().view().clearSelection();
    p().serve_deferred();
    QCOMPARE(status.text(2), QStringLiteral("Counted:  0"));

    // The title only gets its "*" mark after mark_modified, once update_title runs.
    QVERIFY(!p().main().windowTitle().contains(QStringLiteral("* — ")));
    p().session().mark_modified();
    p().commands().update_title();
    QCOMPARE(p().main().windowTitle(), QStringLiteral("c.json* — Tandora"));
}

// The British field widths add up to more than a 1280 pixel window has; the labels give way.
void TestSetListView::sumsKeepTheirNumbersAtTheDefaultSize()
{
    MainWindow &main = p().main();
    main.showNormal();
    // The first return from the maximised state places the window first.
    QTest::qWait(1);
    main.resize(1280, 800);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Three sets at 123456.78 each sum to 370370.34, which field 10 shows with a comma for
    // thousands. Field 14 shows the vip stock of 17300.
    p().current().vip_stock = 17300;
    for (own_set &s : p().current().sets)
        s.purc.price = 123456.78;
    p().current().view_settings |= 1 << 4 | 1 << 5; // count every set
    p().list().sum_up();

    StatusFields &status = *main.status_fields();
    // QTRY waits until the window has laid out the status bar at its resized width.
    QTRY_VERIFY(status.width() > 1200 && status.width() < 1280);
    QVERIFY(status.text(14).remove(u',').endsWith(QStringLiteral("17300")));
    QVERIFY(status.text(10).contains(QStringLiteral("370,370.34")));
    // Checks every even field. The number after the last colon, for example "3 / 3" from "Sets:  3
    // / 3", must stay at the end of the label. The text must fit inside the label's width minus
    // its indent, and the label must end inside the status bar.
    for (int field = 0; field < StatusFields::field_count - 1; field += 2) {
        const QString text = status.text(field);
        const QString number = text.mid(text.lastIndexOf(u':') + 1).trimmed();
        const QLabel *label = status.field(field);
        QVERIFY2(label->isVisible(), qPrintable(text));
        QVERIFY2(label->text().endsWith(number), qPrintable(label->text()));
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                     label->width() - label->indent(),
                 qPrintable(label->text()));
        QVERIFY2(label->geometry().right() <= status.rect().right(), qPrintable(text));
    }
}

void TestSetListView::openEditorRequests()
{
    // Return on row 1 must request the editor once, passing the index of the current set.
    QSignalSpy spy(&p().list(), &MainList::open_editor_requested);
    p().view().setCurrentIndex(model().index(1, 0));
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().view(), Qt::Key_Return);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].value<size_t>(), p().list().current_set().value());
    // The editor opened over the list; closed, it gives the list back.
    p().editor_window().close_editor();
    // The single click makes the cell current and gives the list focus back, and the double click
    // then sends the second request.
    const QRect cell = p().view().visualRect(model().index(0, 1));
    QTest::mouseClick(p().view().viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(p().view().viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(spy.size(), 2);
}

QTEST_MAIN(TestSetListView)
#include "ui_test_set_list.moc"
