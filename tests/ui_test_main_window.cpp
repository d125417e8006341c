// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"
#include "filter_panel.h"
#include "info_panel.h"
#include "main_window.h"
#include "status_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <memory>
#include <utility>

using namespace tandora;

namespace {

// Every window in these tests is built with the British English texts, and every caption is
// compared against the same table, so the expected strings follow that table instead of being
// written out here.
const Texts &british()
{
    return british_english_texts();
}

// A main window shown at the default size of a first start.
std::unique_ptr<MainWindow> shown_window(QSize size = QSize(1280, 800))
{
    // Returns nullptr when the window is never exposed, and each caller checks this with
    // QVERIFY(window). That way a window system that shows nothing fails the test instead of
    // leading to a null dereference.
    auto window = std::make_unique<MainWindow>(british());
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// The default filter height at the font of the test: every quick filter row in sight.
int fitted_filter_height(const MainWindow &window)
{
    // Takes the larger of 170 and the quick form's size hint. If the hint is 190 at the test font,
    // the expected height is 190; if it is 150, it stays 170. Because the result depends on the
    // font, it can only be worked out on a real window.
    return std::max(170, window.filter_panel()->quick_form()->sizeHint().height());
}

// Collects the captions in tab order, so comparing the whole list checks the order of the tabs as
// well as their texts.
QStringList tab_texts(const QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data fills the table that the slot of
// the same name then runs once per row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelsHaveTheirTabs();
    void setListSelectsRowsWithGrid();
    void helpLineShowsWhileNoSetIsShown();
    void tileOrderHasNineEntries();
    void quickFilterControls();
    void extendedFilterButtons_data();
    void extendedFilterButtons();
    void statusFieldWidths_data();
    void statusFieldWidths();
    void lastStatusFieldTakesTheRest();
    void statusNumbersStayWhole_data();
    void statusNumbersStayWhole();
    void panelSizes_data();
    void panelSizes();
    void panelsKeepTheirSizeWhenTheWindowResizes();
    void panelSizesHoldBeforeTheWindowIsShown();
    void firstRestoreShrinksOnce_data();
    void firstRestoreShrinksOnce();
    void restoreReturnsInsideTheStoredGeometry();
    void closeButtonAsksFirst();
    void screenshot();
};

// The window is never shown, so this checks only structure: tab captions and which widget sits in
// which splitter slot.
void TestMainWindow::panelsHaveTheirTabs()
{
    MainWindow window(british());
    QCOMPARE(tab_texts(window.info_panel()),
             QStringList({british().text(u"panel_setinfo"), british().text(u"panel_figinfo")}));
    QCOMPARE(tab_texts(window.filter_panel()),
             QStringList(
                 {british().text(u"panel_filter_fast"), british().text(u"panel_filter_extend")}));
    // Info panel right of the list and filter panel below it.
    QCOMPARE(window.outer_splitter()->widget(1), window.info_panel());
    // The list is checked with isAncestorOf because the first slot of the inner splitter holds a
    // widget that contains the list, not the list itself.
    QVERIFY(window.inner_splitter()->widget(0)->isAncestorOf(window.set_list()));
    QCOMPARE(window.inner_splitter()->widget(1), window.filter_panel());
}

// This checks only properties, so the window is never shown.
void TestMainWindow::setListSelectsRowsWithGrid()
{
    MainWindow window(british());
    const QTableView *list = window.set_list();
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(list->showGrid());
    QVERIFY(!list->horizontalHeader()->sectionsMovable());
    QCOMPARE(list->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestMainWindow::helpLineShowsWhileNoSetIsShown()
{
    // The window must be shown here, because isVisible is true only when every ancestor is shown.
    auto window = shown_window();
    QVERIFY(window);
    InfoPanel *panel = window->info_panel();
    QLabel *help = panel->help_line();
    QCOMPARE(help->text(), british().text(u"txt_listhelp"));
    // While no set is shown, the help line is drawn in grey.
    QCOMPARE(help->palette().color(QPalette::WindowText), QColor(136, 136, 136));
    QVERIFY(panel->upper_container()->isHidden());
    QVERIFY(panel->lower_container()->isHidden());
    QVERIFY(help->isVisible());

    // Showing the upper container hides the help line. The two share one geometry, so exactly one
    // of them can be seen at a time.
    panel->upper_container()->show();
    QVERIFY(!help->isVisible());
    // The containers lie over the help line.
    QCOMPARE(panel->upper_container()->parentWidget()->geometry(), help->geometry());
    panel->upper_container()->hide();
    QVERIFY(help->isVisible());

    // Also while the page is not on screen.
    panel->setCurrentIndex(InfoPanel::figures_page);
    // The container is shown while the set page is off screen, and the help line must still count
    // as hidden once that page is current again.
    panel->upper_container()->show();
    panel->setCurrentIndex(InfoPanel::set_page);
    QVERIFY(!help->isVisible());
}

void TestMainWindow::tileOrderHasNineEntries()
{
    MainWindow window(british());
    InfoPanel *panel = window.info_panel();
    const QComboBox *order = panel->tile_order_box();
    // tile_order_count is the number of combo entries. Entry 0 is the set order, and the later
    // entries come in ascending and descending pairs, so entry 2 is the descending form of entry
    // 1.
    QCOMPARE(order->count(), InfoPanel::tile_order_count);
    QCOMPARE(order->itemText(0), british().text(u"fig_sort_set"));
    QCOMPARE(order->itemText(1), british().text(u"fig_sort_fid") + QStringLiteral(" ▲"));
    QCOMPARE(order->itemText(2), british().text(u"fig_sort_fid") + QStringLiteral(" ▼"));
    QCOMPARE(order->itemText(8), british().text(u"fig_sort_ins") + QStringLiteral(" ▼"));

    // Only values from 0 to tile_order_count - 1 are kept. Out-of-range values such as 9 or -3
    // fall back to entry 0, the set order.
    panel->set_tile_order(6);
    QCOMPARE(panel->tile_order(), 6);
    panel->set_tile_order(9); // a settings file edited by hand
    QCOMPARE(panel->tile_order(), 0);
    panel->set_tile_order(-3);
    QCOMPARE(panel->tile_order(), 0);

    // The tile canvas has a light grey background and is the widget that the tile scroll area
    // scrolls.
    QCOMPARE(panel->tile_canvas()->palette().color(QPalette::Window), QColor(221, 221, 221));
    QCOMPARE(panel->tile_area()->widget(), panel->tile_canvas());
}

void TestMainWindow::quickFilterControls()
{
    MainWindow window(british());
    const QuickFilterControls &quick = window.filter_panel()->quick();
    QCOMPARE(quick.reset->text(), QStringLiteral("x"));
    QCOMPARE(quick.reset->toolTip(), british().text(u"tip_filter_reset"));

    // A label is its text followed by ": ". The name label also starts with "~".
    QCOMPARE(quick.labels[QuickFilterControls::set_number]->text(),
             british().text(u"VAL_Setnum") + QStringLiteral(": "));
    QCOMPARE(quick.labels[QuickFilterControls::name]->text(),
             QStringLiteral("~") + british().text(u"VAL_Name") + QStringLiteral(": "));
    // Every quick filter line edit exists, whatever its index.
    for (QLineEdit *field : quick.fields)
        QVERIFY(field);

    // Each choice box starts with just one entry, its "filter off" item. Every choice except
    // figure_tags has a negation check box captioned " ≠"; figure_tags has a null pointer there.
    for (int i = 0; i < QuickFilterControls::choice_count; ++i) {
        QVERIFY(quick.choices[size_t(i)]);
        QCOMPARE(quick.choices[size_t(i)]->count(), 1);
        const bool negatable = i != QuickFilterControls::figure_tags;
        QCOMPARE(quick.negations[size_t(i)] != nullptr, negatable);
        if (negatable)
            QCOMPARE(quick.negations[size_t(i)]->text(), QStringLiteral(" ≠"));
    }
    // The "filter off" item reads "<off text>: <field name>". For availability, "~" goes in front
    // of the field name.
    QCOMPARE(quick.choices[QuickFilterControls::seller]->itemText(0),
             british().text(u"gui_filtoff") + QStringLiteral(": ") +
                 british().text(u"VAL_P_Person"));
    QCOMPARE(quick.choices[QuickFilterControls::availability]->itemText(0),
             british().text(u"gui_filtoff") + QStringLiteral(": ~") +
                 british().text(u"VAL_Availability"));

    QCOMPARE(quick.boxes[QuickFilterControls::to_sell]->text(), british().text(u"VAL_To_Sell"));
    QCOMPARE(quick.boxes[QuickFilterControls::present]->text(), british().text(u"txt_present"));
}

void TestMainWindow::extendedFilterButtons_data()
{
    QTest::addColumn<QToolButton * ExtendedFilterControls::*>("member");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    // Each row holds a pointer to member, so one test function checks all nine buttons. The tip
    // column holds a text key, which is looked up in the British table only in the test itself.
    QTest::newRow("add first") << &ExtendedFilterControls::add_first << QStringLiteral("+")
                               << QStringLiteral("tip_filter_line_add");
    QTest::newRow("reset") << &ExtendedFilterControls::reset << QStringLiteral("x")
                           << QStringLiteral("tip_filter_reset");
    QTest::newRow("load") << &ExtendedFilterControls::load << QStringLiteral("<<")
                          << QStringLiteral("tip_filter_load");
    QTest::newRow("save") << &ExtendedFilterControls::save << QStringLiteral(">>")
                          << QStringLiteral("tip_filter_save");
    QTest::newRow("new") << &ExtendedFilterControls::new_filter << QStringLiteral("+ >")
                         << QStringLiteral("tip_filter_new");
    QTest::newRow("delete") << &ExtendedFilterControls::remove << QStringLiteral("−")
                            << QStringLiteral("tip_filter_del");
    QTest::newRow("rename") << &ExtendedFilterControls::rename << QStringLiteral("R")
                            << QStringLiteral("tip_filter_ren");
    QTest::newRow("up") << &ExtendedFilterControls::move_up << QStringLiteral("↑")
                        << QStringLiteral("tip_filter_move_up");
    QTest::newRow("down") << &ExtendedFilterControls::move_down << QStringLiteral("↓")
                          << QStringLiteral("tip_filter_move_down");
}

void TestMainWindow::extendedFilterButtons()
{
    QFETCH(QToolButton * ExtendedFilterControls::*, member);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    MainWindow window(british());
    const ExtendedFilterControls &extended = window.filter_panel()->extended();
    // Applies the pointer to member from the current row to the extended controls of this window.
    const QToolButton *button = extended.*member;
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), british().text(tip));
    // These checks do not depend on the row and repeat for each one: the logic box has two
    // entries, the second being "or". The rows widget lives inside the canvas.
    QCOMPARE(extended.logic->count(), 2);
    QCOMPARE(extended.logic->itemText(1), british().text(u"log_or"));
    QCOMPARE(extended.saved->toolTip(), british().text(u"tip_filter_list"));
    QVERIFY(extended.rows->parentWidget() == extended.canvas);
}

void TestMainWindow::statusFieldWidths_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("width");
    // The text fields from the British "WID_" texts; "060" reads as 60.
    const int text_widths[] = {130, 60, 130, 130, 190, 200, 170, 160};
    for (int i = 0; i < 8; ++i) {
        QTest::addRow("text %d", 2 * i) << 2 * i << text_widths[i];
        if (2 * i + 1 < StatusFields::field_count - 1)
            QTest::addRow("icon %d", 2 * i + 1) << 2 * i + 1 << 22;
    }
}

void TestMainWindow::statusFieldWidths()
{
    QFETCH(int, field);
    QFETCH(int, width);
    // The fields need 1324 pixels in British English; this window has room for all of them.
    auto window = shown_window(QSize(1600, 800));
    QVERIFY(window);
    StatusFields *fields = window->status_fields();
    QCOMPARE(fields->field_width(field), width);
    QCOMPARE(fields->field(field)->width(), width);
    // Odd fields are icons: each carries a pixmap and is centred.
    if (field % 2 == 1) {
        QVERIFY(!fields->field(field)->pixmap().isNull());
        QCOMPARE(fields->field(field)->alignment(), Qt::AlignCenter);
    }
}

void TestMainWindow::lastStatusFieldTakesTheRest()
{
    auto window = shown_window(QSize(1600, 800));
    QVERIFY(window);
    StatusFields *fields = window->status_fields();
    const QLabel *last = fields->field(StatusFields::field_count - 1);
    // The fields lie edge to edge from x 0, each starting one pixel right of the previous one's
    // right edge. The last field ends at the bar's own right edge, so at 1600 its width is the bar
    // width minus 1324.
    QCOMPARE(fields->field(0)->x(), 0);
    for (int i = 1; i < StatusFields::field_count; ++i)
        QCOMPARE(fields->field(i)->x(), fields->field(i - 1)->geometry().right() + 1);
    QCOMPARE(last->geometry().right(), fields->rect().right());
    QCOMPARE(last->width(), fields->width() - 1324);
    QCOMPARE(fields->field_width(StatusFields::field_count - 1), last->width());

    // A text that fits is kept as given, so text() and shown_text() return the same string.
    fields->set_text(4, QStringLiteral("Pieces:  1,234"));
    QCOMPARE(fields->text(4), QStringLiteral("Pieces:  1,234"));
    QCOMPARE(fields->shown_text(4), QStringLiteral("Pieces:  1,234"));
    // The index field_count is one past the last field. It is passed to check that set_text
    // accepts it without trouble; nothing is compared afterwards.
    fields->set_text(StatusFields::field_count, QStringLiteral("no such field"));
}

void TestMainWindow::statusNumbersStayWhole_data()
{
    // Each row gives a window width and says whether every label should stay whole and whether
    // every field should be shown. At 1280 the 1324 pixels of fixed fields no longer fit, so
    // labels shorten. At 420 even some numbers have no room, and fields hide.
    QTest::addColumn<int>("window_width");
    QTest::addColumn<bool>("labels_whole");
    QTest::addColumn<bool>("all_shown");
    QTest::newRow("room for everything") << 1600 << true << true;
    QTest::newRow("default size") << 1280 << false << true;
    QTest::newRow("narrow") << 900 << false << true;
    QTest::newRow("too narrow for the numbers") << 420 << false << false;
}

// The sums of a large collection in British English: the labels give way, the numbers never.
void TestMainWindow::statusNumbersStayWhole()
{
    QFETCH(int, window_width);
    QFETCH(bool, labels_whole);
    QFETCH(bool, all_shown);
    auto window = shown_window(QSize(window_width, 800));
    QVERIFY(window);
    StatusFields *fields = window->status_fields();
    // The texts go to the even text fields 0 to 14. Each is made of a label, a colon, two spaces
    // and the number.
    const std::pair<int, QString> sums[] = {
        {0, QStringLiteral("Sets:  51,234 / 52,000")},
        {2, QStringLiteral("Counted:  51,234")},
        {4, QStringLiteral("Pieces:  23,456,789")},
        {6, QStringLiteral("Minifigs:  345,678")},
        {8, QStringLiteral("Retail price:  1,234,567.89 £")},
        {10, QStringLiteral("Purchase total:  1,001,234.56 £")},
        {12, QStringLiteral("Sales value:  234,567.89 £")},
        {14, QStringLiteral("VIP points:  17,300")},
    };
    for (const auto &[field, text] : sums)
        fields->set_text(field, text);
    // Layout runs after the resize, so QTRY waits until the bar has a width inside the window
    // before anything is measured.
    QTRY_VERIFY(fields->width() > 0 && fields->width() < window_width);

    bool whole = true;
    bool shown = true;
    int right = -1;
    for (const auto &[field, text] : sums) {
        const QLabel *label = fields->field(field);
        // The number is everything after the last colon, trimmed. "Retail price:  1,234,567.89 £"
        // gives "1,234,567.89 £".
        const QString number = text.mid(text.lastIndexOf(u':') + 1).trimmed();
        // A hidden text field must have its icon in front of it hidden too. The shown flag stays
        // false from here on, so the QVERIFY2 below fails if any later field is still visible.
        if (!label->isVisible()) {
            shown = false;
            // With its icon, and so is every field after it.
            QVERIFY(field == 0 || !fields->field(field - 1)->isVisible());
            continue;
        }
        QVERIFY2(shown, qPrintable(text));
        QCOMPARE(fields->shown_text(field), label->text());
        // The whole number inside the field's width, the field inside the bar.
        QVERIFY2(label->text().endsWith(number), qPrintable(label->text()));
        // The whole label text must fit its field once the indent is taken off.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                     label->width() - label->indent(),
                 qPrintable(label->text()));
        // right holds the previous visible label's right edge, so the labels must run strictly
        // left to right without overlapping and stay inside the bar.
        QVERIFY(label->x() > right);
        right = label->geometry().right();
        QVERIFY(right <= fields->rect().right());
        // A shortened label ends in "…"; without room even for that only the number shows.
        if (label->text() == text) {
            QVERIFY(label->toolTip().isEmpty());
            continue;
        }
        whole = false;
        QCOMPARE(label->toolTip(), text);
        if (label->text() == number)
            continue;
        // For "Retail pr…:  1,234,567.89 £", the section before the colon is "Retail pr…".
        // Dropping the "…" leaves "Retail pr", which must begin the full text.
        const QString shortened = label->text().section(u':', 0, 0);
        QVERIFY2(shortened.endsWith(u'…'), qPrintable(label->text()));
        QVERIFY(text.startsWith(shortened.chopped(1)));
    }
    QCOMPARE(whole, labels_whole);
    QCOMPARE(shown, all_shown);
    // When every field is shown, field 14 must be visible as well.
    QVERIFY(fields->field(14)->isVisible() || !all_shown);

    // Room again: everything whole, at least at the language widths.
    window->resize(1600, 800);
    // QTRY waits until the last sum, in field 14, reads in full again. Every field must then reach
    // at least its language width.
    QTRY_COMPARE(fields->field(14)->text(), sums[7].second);
    for (const auto &[field, text] : sums) {
        QCOMPARE(fields->shown_text(field), text);
        QVERIFY(fields->field(field)->width() >= fields->field_width(field));
    }
}

void TestMainWindow::panelSizes_data()
{
    // Before each row, the test sets the panels to 300 and 150. A -1 keeps that size, as in "keep
    // info", which gives 300. A 0 collapses the panel. Asking for 170 as the filter height gives
    // the fitted height, which is at least 170.
    QTest::addColumn<int>("info");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("expected_info");
    QTest::addColumn<int>("expected_filter");
    // The default filter height is room for every row of the quick filter (-2 below).
    QTest::newRow("defaults") << 280 << 170 << 280 << -2;
    QTest::newRow("other sizes") << 400 << 240 << 400 << 240;
    QTest::newRow("one tile column") << 153 << 100 << 153 << 100;
    QTest::newRow("collapse info") << 0 << 170 << 0 << -2;
    QTest::newRow("collapse filter") << 280 << 0 << 280 << 0;
    QTest::newRow("collapse both") << 0 << 0 << 0 << 0;
    QTest::newRow("keep info") << -1 << 200 << 300 << 200;
    QTest::newRow("keep filter") << 350 << -1 << 350 << 150;
    QTest::newRow("keep both") << -1 << -1 << 300 << 150;
}

void TestMainWindow::panelSizes()
{
    QFETCH(int, info);
    QFETCH(int, filter);
    QFETCH(int, expected_info);
    QFETCH(int, expected_filter);
    auto window = shown_window();
    QVERIFY(window);
    // The -2 marker is swapped for the fitted height, which can only be measured once the window
    // is shown at the test font.
    if (expected_filter == -2)
        expected_filter = fitted_filter_height(*window);
    // A known starting size, so that the -1 rows have a fixed value to keep.
    window->set_panel_sizes(300, 150);
    QCOMPARE(window->info_width(), 300);
    QCOMPARE(window->filter_height(), 150);

    window->set_panel_sizes(info, filter);
    QCOMPARE(window->info_width(), expected_info);
    QCOMPARE(window->filter_height(), expected_filter);
    // The page itself has that size, not only the splitter's share.
    if (expected_info > 0)
        QCOMPARE(window->info_panel()->currentWidget()->width(), expected_info);
    if (expected_filter > 0)
        QCOMPARE(window->filter_panel()->currentWidget()->height(), expected_filter);
    // A panel's own size is 0 exactly when its expected size is 0, so a small size never reads as
    // collapsed.
    QCOMPARE(window->info_panel()->width() == 0, expected_info == 0);
    QCOMPARE(window->filter_panel()->height() == 0, expected_filter == 0);

    // A collapsed panel opens again at the size asked for.
    window->set_panel_sizes(250, 120);
    QCOMPARE(window->info_width(), 250);
    QCOMPARE(window->filter_height(), 120);
}

void TestMainWindow::panelsKeepTheirSizeWhenTheWindowResizes()
{
    auto window = shown_window();
    QVERIFY(window);
    // Going from 1280 by 800 to 1500 by 950, all 220 extra pixels of width and all 150 of height
    // go to the list, while both panels keep their size. The filter reads back at the fitted
    // height because 170 was asked for.
    window->set_panel_sizes(280, 170);
    const int list_width = window->set_list()->width();
    const int list_height = window->set_list()->height();
    window->resize(1500, 950);
    QTRY_COMPARE(window->set_list()->width(), list_width + 220);
    QCOMPARE(window->set_list()->height(), list_height + 150);
    QCOMPARE(window->info_width(), 280);
    QCOMPARE(window->filter_height(), fitted_filter_height(*window));
}

void TestMainWindow::panelSizesHoldBeforeTheWindowIsShown()
{
    // At start-up the sizes are set before the window is shown and maximised.
    MainWindow window(british());
    window.resize(1280, 800);
    window.set_panel_sizes(320, 190);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.info_width(), 320);
    QCOMPARE(window.filter_height(), 190);
    window.resize(1400, 900);
    // Waits until the resize has reached the central widget, then checks that the panels have not
    // moved from the sizes set before showing.
    QTRY_COMPARE(window.centralWidget()->width(), 1400);
    QCOMPARE(window.info_width(), 320);
    QCOMPARE(window.filter_height(), 190);
}

void TestMainWindow::firstRestoreShrinksOnce_data()
{
    // Each row gives the state the window left and whether that first return to normal shrinks it.
    QTest::addColumn<int>("old_state");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("from maximised") << int(Qt::WindowMaximized) << true;
    QTest::newRow("from minimised") << int(Qt::WindowMinimized) << false;
    QTest::newRow("from normal") << int(Qt::WindowNoState) << false;
}

void TestMainWindow::firstRestoreShrinksOnce()
{
    QFETCH(int, old_state);
    QFETCH(bool, shrinks);
    MainWindow window(british());
    // The event below says the window was in old_state. Only a return from the maximised state
    // moves each edge 20 pixels inward: 100,80 at 1000 by 700 becomes 120,100 at 960 by 660.
    const QRect normal(100, 80, 1000, 700);
    window.setGeometry(normal);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), normal);

    // The window is normal now; the event tells what it was.
    QWindowStateChangeEvent restore{Qt::WindowStates(old_state)};
    QCoreApplication::sendEvent(&window, &restore);
    const QRect shrunk(120, 100, 960, 660);
    if (shrinks)
        QTRY_COMPARE(window.geometry(), shrunk);
    // A short wait, then a second check, so that a late or repeated shrink would also be caught.
    QTest::qWait(10);
    QCOMPARE(window.geometry(), shrinks ? shrunk : normal);

    // Only the first return from the maximised state shrinks.
    window.setGeometry(shrunk);
    QWindowStateChangeEvent again{Qt::WindowMaximized};
    QCoreApplication::sendEvent(&window, &again);
    QCoreApplication::sendEvent(&window, &again);
    QTest::qWait(10);
    QCOMPARE(window.geometry(), shrinks ? shrunk : QRect(140, 120, 920, 620));
}

void TestMainWindow::restoreReturnsInsideTheStoredGeometry()
{
    // A first start: the stored geometry, shown maximised, then restored by the user.
    MainWindow window(british());
    window.setGeometry(100, 80, 600, 500);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waits until the window is actually maximised, so that showNormal below is a real return from
    // that state.
    QTRY_VERIFY(window.geometry().width() > 600);
    window.showNormal();
    // The stored geometry of 100,80 at 600 by 500 comes back 20 pixels in on every side: 120,100
    // at 560 by 460.
    QTRY_COMPARE(window.geometry(), QRect(120, 100, 560, 460));
}

void TestMainWindow::closeButtonAsksFirst()
{
    auto window = shown_window();
    QVERIFY(window);
    QSignalSpy asked(window.get(), &MainWindow::close_requested);
    // The first close is refused. It emits close_requested exactly once, and the window stays
    // visible.
    QVERIFY(!window->close());
    QCOMPARE(asked.count(), 1);
    QVERIFY(window->isVisible());

    window->allow_close();
    // After allow_close, close succeeds without emitting the signal again; the count stays at 1.
    QVERIFY(window->close());
    QCOMPARE(asked.count(), 1);
    QVERIFY(!window->isVisible());
}

// With TANDORA_GRAB_DIR set, the window at the default size goes to main_window.png there,
// with a few rows so that the list can be judged.
void TestMainWindow::screenshot()
{
    const QString folder = qEnvironmentVariable("TANDORA_GRAB_DIR");
    // An unset or empty variable skips the test, so it writes files only when asked to.
    if (folder.isEmpty())
        QSKIP("TANDORA_GRAB_DIR is not set");
    auto window = shown_window();
    QVERIFY(window);
    window->set_panel_sizes(280, 170);
    // Twelve sample rows. Set numbers step by 7 from 10030, and pieces drop by 111 per row from
    // 3096.
    QStandardItemModel model(12, 6);
    model.setHorizontalHeaderLabels({QStringLiteral("Set number▲"), QStringLiteral("Name"),
                                     QStringLiteral("Theme"), QStringLiteral("Year"),
                                     QStringLiteral("Pieces"), QStringLiteral("Price")});
    for (int row = 0; row < model.rowCount(); ++row) {
        model.setItem(row, 0,
                      new QStandardItem(QString::number(10030 + row * 7) + QStringLiteral("-1")));
        model.setItem(row, 1, new QStandardItem(QStringLiteral("Imperial Star Destroyer")));
        model.setItem(row, 2, new QStandardItem(QStringLiteral("Star Wars")));
        model.setItem(row, 3, new QStandardItem(QString::number(2002 + row)));
        model.setItem(row, 4, new QStandardItem(QString::number(3096 - row * 111)));
        model.setItem(row, 5, new QStandardItem(QStringLiteral("£ 274.99")));
    }
    window->set_list()->setModel(&model);
    window->set_list()->setColumnWidth(1, 220);
    window->set_list()->selectRow(2);
    window->status_fields()->set_text(0, QStringLiteral("Sets:  12 / 12"));
    window->status_fields()->set_text(2, QStringLiteral("Counted:  12"));
    window->status_fields()->set_text(4, QStringLiteral("Pieces:  29,850"));
    window->status_fields()->set_text(6, QStringLiteral("Minifigs:  48"));
    window->status_fields()->set_text(8, QStringLiteral("Retail price:  3,299.88 £"));
    window->status_fields()->set_text(10, QStringLiteral("Purchase total:  2,950.00 £"));
    window->status_fields()->set_text(12, QStringLiteral("Sales value:  3,100.00 £"));
    window->status_fields()->set_text(14, QStringLiteral("VIP points:  17,300"));
    QVERIFY(window->grab().save(folder + QStringLiteral("/main_window.png")));
    // The second grab shows the extended filter page and the figures page.
    window->filter_panel()->setCurrentIndex(FilterPanel::extended_page);
    window->info_panel()->setCurrentIndex(InfoPanel::figures_page);
    QTest::qWait(20); // the pages shown now lay themselves out
    QVERIFY(window->grab().save(folder + QStringLiteral("/main_window_other_pages.png")));
    // model was declared after window, so it is destroyed first when the function ends. The view
    // is detached here so that it never holds a destroyed model.
    window->set_list()->setModel(nullptr);
}

QTEST_MAIN(TestMainWindow)
#include "ui_test_main_window.moc"
