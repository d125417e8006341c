// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "column_window.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editor_window.h"
#include "figures_window.h"
#include "main_window.h"
#include "statistics_window.h"
#include "text_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace tandora;

namespace {

// Every title, tooltip and caption below is compared against this same text table, which is also
// the one each window is built with, so the tests follow any change to the wording.
const Texts &british()
{
    return british_english_texts();
}

using Factory = std::function<SecondaryWindow *(QWidget *main)>;

// Gives each test a visible main window at the small-screen size of 1280 x 800, to act as parent
// for the secondary windows; a new one is made for every test and every data row.
struct Fixture
{
    MainWindow main{british()};
    Fixture()
    {
        main.resize(1280, 800);
        main.show();
    }
};

} // namespace

// Registers the std::function type with Qt's meta-type system, which QTest::addColumn and QFETCH
// need to store a factory in a data row.
Q_DECLARE_METATYPE(Factory)

class TestWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondaryWindows_data();
    void secondaryWindows();
    void closingReturnsToTheMainWindow();
    void textWindowShowsCopiesAndCloses();
    void columnWindowControls();
    void figuresWindowControls();
    void editorWindowPanels();
    void screenshots();
};

// Each row gives a factory for the window, the exact size it must open at, whether it may be
// resized, whether it blocks the main window, and its expected title.
void TestWindows::secondaryWindows_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("blocks");
    QTest::addColumn<QString>("title");
    QTest::newRow("editor") << Factory([](QWidget *m) { return new EditorWindow(british(), m); })
                            << QSize(640, 704) << false << true << british().text(u"menu_set_new");
    QTest::newRow("columns") << Factory([](QWidget *m) { return new ColumnWindow(british(), m); })
                             << QSize(392, 472) << false << true << british().text(u"MID_Colset");
    QTest::newRow("figures") << Factory([](QWidget *m) { return new FiguresWindow(british(), m); })
                             << QSize(976, 520) << true << false
                             << british().text(u"MID_PopFiglist");
    // The text window and the statistics window both open with the same title.
    QTest::newRow("text") << Factory([](QWidget *m) { return new TextWindow(british(), m); })
                          << QSize(608, 552) << true << false << british().text(u"name_stat");
    QTest::newRow("statistics") << Factory([](QWidget *m) {
        // Static, so the prompt handed to the window still exists after this factory returns and
        // is shared by any later call.
        static UnattendedPrompt prompt;
        return new StatisticsWindow({british(), prompt, {}}, m);
    }) << QSize(960, 640) << true
                                << false << british().text(u"name_stat");
}

void TestWindows::secondaryWindows()
{
    QFETCH(Factory, make);
    QFETCH(QSize, size);
    QFETCH(bool, resizable);
    QFETCH(bool, blocks);
    QFETCH(QString, title);
    Fixture f;
    // The factory receives the fixture's main window as parent; the new window must already be a
    // top-level window but not yet shown.
    SecondaryWindow *window = make(&f.main);
    QVERIFY(window->isWindow());
    QVERIFY(window->isHidden());
    QCOMPARE(window->windowTitle(), title);
    // Secondary windows are tool windows rather than ordinary top-level windows.
    QCOMPARE(window->windowType(), Qt::Tool);
    QCOMPARE(window->size(), size);
    // A fixed size appears as a minimum equal to the maximum, so a resizable window must have the
    // two differ.
    QCOMPARE(window->minimumSize() == window->maximumSize(), !resizable);
    QCOMPARE(window->blocks_main(), blocks);

    // Every control fits into the size the window keeps.
    QVERIFY(window->minimumSizeHint().width() <= size.width());
    QVERIFY(window->minimumSizeHint().height() <= size.height());

    // Counts the window's own hidden signal: one is expected per close and one per later hide.
    QSignalSpy hidden(window, &SecondaryWindow::hidden);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), size);
    // Only a window that blocks the main window may become the active modal widget.
    QCOMPARE(QApplication::activeModalWidget(), blocks ? window : nullptr);
    // Closing only hides the window, which is why it can be shown again below and the spy reaches
    // two.
    QVERIFY(window->close());
    QVERIFY(window->isHidden());
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // After a blocking window closes, the main window must still be usable.
    QVERIFY(f.main.isEnabled());

    // Hidden, not gone: it shows again with its controls.
    window->show();
    QVERIFY(window->isVisible());
    window->hide();
    QCOMPARE(hidden.count(), 2);
}

void TestWindows::closingReturnsToTheMainWindow()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.main));
    auto *editor = new EditorWindow(british(), &f.main);
    // The program disables the main window while the editor is open.
    f.main.setEnabled(false);
    editor->show();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QVERIFY(editor->close());
    QVERIFY(f.main.isEnabled());
    // Activation and focus arrive through the event loop, so these checks retry until they hold or
    // time out.
    QTRY_VERIFY(f.main.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), f.main.set_list());
}

void TestWindows::textWindowShowsCopiesAndCloses()
{
    Fixture f;
    auto *window = new TextWindow(british(), &f.main);
    window->set_text_font(QFont(QStringLiteral("Courier New"), 12));
    QCOMPARE(window->text_area()->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(window->copy_button()->text(), british().text(u"gui_copy"));
    QCOMPARE(window->close_button()->text(), british().text(u"gui_close"));

    // Aligned columns, leading spaces and a final newline check that the text is shown and copied
    // exactly as given.
    const QString text = QStringLiteral("Sets        12\nPieces   3,096\n  indented\n");
    // The title is cleared first, so the name_stat title seen afterwards must have been set by
    // show_text.
    window->setWindowTitle(QString());
    // The second argument set to true makes the text area read-only; with false it stays editable.
    window->show_text(text, true);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), british().text(u"name_stat"));
    QCOMPARE(window->text(), text);
    QVERIFY(window->is_read_only());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The clipboard is filled beforehand, so the copy button must overwrite it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(window->copy_button(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);

    // Other texts stay editable, and what the user typed is what is copied.
    window->show_text(QStringLiteral("two"), false);
    QVERIFY(!window->is_read_only());
    // appendPlainText starts a new paragraph, which is where the newline in "two\nthree" comes
    // from; the copy takes what is in the area now, not the text that was passed in.
    window->text_area()->appendPlainText(QStringLiteral("three"));
    window->copy_text();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two\nthree"));

    QSignalSpy hidden(window, &SecondaryWindow::hidden);
    QTest::mouseClick(window->close_button(), Qt::LeftButton);
    QVERIFY(window->isHidden());
    QCOMPARE(hidden.count(), 1);
    // Hiding the window keeps its text.
    QCOMPARE(window->text(), QStringLiteral("two\nthree"));
}

void TestWindows::columnWindowControls()
{
    Fixture f;
    ColumnWindow window(british(), &f.main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.column_list()->headerItem()->text(0), british().text(u"txt_column"));
    QCOMPARE(window.column_list()->columnCount(), 1);
    // The order of these keys must match the Move values from 0 upward, from the top button to the
    // bottom one.
    const char16_t *move_tips[] = {u"tip_move_u99", u"tip_move_u10", u"tip_move_u01",
                                   u"tip_move_d01", u"tip_move_d10", u"tip_move_d99"};
    for (int i = 0; i < ColumnWindow::move_count; ++i) {
        const QToolButton *button = window.move_button(ColumnWindow::Move(i));
        QCOMPARE(button->toolTip(), british().text(move_tips[i]));
        QVERIFY(!button->icon().isNull());
        // Top to bottom on screen as in the table.
        if (i > 0)
            QVERIFY(button->y() > window.move_button(ColumnWindow::Move(i - 1))->y());
    }
    // Pairs each selection-group button with its tooltip key and its caption; select_none has an
    // empty caption, so its icon is checked instead.
    const struct
    {
        ColumnWindow::Group group;
        const char16_t *tip;
        const char16_t *caption;
    } groups[] = {{ColumnWindow::select_none, u"tip_sel_none", u""},
                  {ColumnWindow::select_all, u"tip_sel_all", u"❋"},
                  {ColumnWindow::select_editable, u"tip_sel_editable", u"_"},
                  {ColumnWindow::select_brickset, u"tip_sel_brickset", u"~"}};
    for (const auto &group : groups) {
        QCOMPARE(window.group_button(group.group)->toolTip(), british().text(group.tip));
        QCOMPARE(window.group_button(group.group)->text(), QString::fromUtf16(group.caption));
    }
    QVERIFY(!window.group_button(ColumnWindow::select_none)->icon().isNull());
    // The OK and Cancel buttons take their captions from the yes and no texts.
    QCOMPARE(window.ok_button()->text(), british().text(u"gui_y"));
    QCOMPARE(window.cancel_button()->text(), british().text(u"gui_n"));
}

void TestWindows::figuresWindowControls()
{
    Fixture f;
    FiguresWindow window(british(), &f.main);
    const QTableView *list = window.figure_list();
    QCOMPARE(list->model()->columnCount(), FiguresWindow::column_count);
    QCOMPARE(list->toolTip(), british().text(u"tip_fig_liste"));
    QCOMPARE(list->model()->headerData(3, Qt::Horizontal).toString(),
             british().text(u"FOL_FigName"));
    // Column 1 shows the ▲ mark after its title when the window opens, while the other headers,
    // such as column 3, show their plain titles.
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(),
             british().text(u"FOL_FigID") + QStringLiteral("▲"));
    // The name column opens at a fixed width of 250 pixels.
    QCOMPARE(list->horizontalHeader()->sectionSize(3), 250);
    QCOMPARE(window.picture()->size(), FiguresWindow::picture_size);
    QCOMPARE(window.download_button()->text(), british().text(u"txt_fig_download"));
    QCOMPARE(window.links_button()->toolTip(), british().text(u"tip_weblinks"));
    QVERIFY(window.details()->isReadOnly());
    // Grouping is switched on when the window opens.
    QVERIFY(window.grouping_switch()->isChecked());
    QCOMPARE(window.filter_field()->toolTip(), british().text(u"tip_fig_filter"));
    QCOMPARE(window.clear_button()->toolTip(), british().text(u"tip_fig_filter_ex"));
}

void TestWindows::editorWindowPanels()
{
    Fixture f;
    EditorWindow window(british(), &f.main);
    // The upper panel holds only the number tab; the lower one holds five tabs in the order of the
    // array.
    QCOMPARE(window.upper_panel()->count(), 1);
    QCOMPARE(window.upper_panel()->tabText(0), british().text(u"panel_number"));
    const char16_t *lower[] = {u"panel_purc", u"panel_state", u"panel_sell", u"panel_notes",
                               u"panel_alarm"};
    QCOMPARE(window.lower_panel()->count(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(window.lower_panel()->tabText(i), british().text(lower[i]));
    QCOMPARE(window.previous_button()->toolTip(), british().text(u"tip_prev"));
    QCOMPARE(window.next_button()->toolTip(), british().text(u"tip_next"));
    // The geometry checks need the window shown, because before that the layout has not yet placed
    // the buttons.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Commit and cancel end at the right edge of the panels, the arrows start at the left.
    QCOMPARE(window.cancel_button()->geometry().right(), window.lower_panel()->geometry().right());
    QCOMPARE(window.previous_button()->x(), window.lower_panel()->x());
    QVERIFY(window.commit_button()->x() < window.cancel_button()->x());
}

// With TANDORA_GRAB_DIR set, each secondary window goes to a PNG there.
void TestWindows::screenshots()
{
    const QString folder = qEnvironmentVariable("TANDORA_GRAB_DIR");
    // Without the variable the test is skipped, so ordinary runs write no files.
    if (folder.isEmpty())
        QSKIP("TANDORA_GRAB_DIR is not set");
    Fixture f;
    auto *text = new TextWindow(british(), &f.main);
    text->set_text_font(QFont(QStringLiteral("Courier New"), 12));
    // The text window is filled first, so its picture shows sample statistics rather than an empty
    // area.
    text->show_text(QStringLiteral("Statistics\n\nSets          12\nPieces    29,850\n"), true);
    // The statistics window is not in this list, so no picture is made of it.
    const std::pair<QWidget *, const char *> windows[] = {
        {new EditorWindow(british(), &f.main), "editor_window.png"},
        {new ColumnWindow(british(), &f.main), "column_window.png"},
        {new FiguresWindow(british(), &f.main), "figures_window.png"},
        {text, "text_window.png"},
    };
    for (const auto &[window, name] : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // grab renders the window into a pixmap, and save returns false if the file cannot be
        // written, which fails the test.
        QVERIFY(window->grab().save(folder + u'/' + QLatin1String(name)));
        window->hide();
    }
}

// QTEST_MAIN creates the application object and runs every private slot as a test; the moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestWindows)
#include "ui_test_windows.moc"
