// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a small laptop's desktop (a 1280 x 800 screen): the first start, the window's
// place, what fits where at the desktop's font, the calendars' language, and the order of the
// due reminders.
#include "cli_run.h"
#include "core/commands.h"
#include "dark_palette.h"
#include "editing/set_editor.h"
#include "editor_form.h"
#include "editor_window.h"
#include "empty_collection_panel.h"
#include "figure_fixture.h"
#include "figure_table_model.h"
#include "figure_tiles.h"
#include "figures/figure_overview.h"
#include "figures_window.h"
#include "filter_panel.h"
#include "list_header.h"
#include "message_prompt.h"
#include "properties/catalogue.h"
#include "running_program.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace tandora;

namespace {

const Texts &british()
{
    return british_english_texts();
}

// The settings of an earlier run: the main window's geometry and state.
QByteArray window_settings(QRect geometry, int state)
{
    return QStringLiteral("[windows]\nmain_posx = %1\nmain_posy = %2\nmain_width = %3\n"
                          "main_height = %4\nmain_state = %5\n")
        .arg(geometry.x())
        .arg(geometry.y())
        .arg(geometry.width())
        .arg(geometry.height())
        .arg(state)
        .toUtf8();
}

QRect screen_area()
{
    // This is the available area of the single 1280×800 screen that main() configures.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The environment of the locale, put back when the test ends.
class LocaleVariables
{
public:
    // Keeps the values of the three variables when the guard is built. The destructor writes them
    // back, so a test may change them freely.
    LocaleVariables()
    {
        for (int i = 0; i < 3; ++i)
            m_kept[i] = qgetenv(names[i]);
    }
    ~LocaleVariables()
    {
        for (int i = 0; i < 3; ++i)
            qputenv(names[i], m_kept[i]);
    }
    Q_DISABLE_COPY_MOVE(LocaleVariables)

    static constexpr const char *names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    QByteArray m_kept[3];
};

// The wall clock of the program as tandora-cli's --now takes it.
QString now_option(qint64 now)
{
    // Formats the seconds in UTC as "yyyy-MM-dd hh:mm:ss", the text given after --now.
    return QDateTime::fromSecsSinceEpoch(now, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

class TestDesktop : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a fresh program from ProgramPerTest, reached through p().
    void init() { begin_program(); }
    void cleanup()
    {
        end_program();
        // Tests can leave a chosen font on the application, such as the serif font in
        // desktopFontUnlessChosen. Later tests measure with QApplication::font(), so the desktop's
        // font is put back.
        QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }

    void languageDialogFollowsTheDesktop_data();
    void languageDialogFollowsTheDesktop();
    void languageDialogShowsThePreselection();
    void desktopFontUnlessChosen();
    void windowFitsItsScreen_data();
    void windowFitsItsScreen();
    void dueReminderBoxAtStart();
    void emptyCollectionShowsWhatToDo();
    void filterPanelShowsEveryRow();
    void columnTitlesFit();
    void statusBarNumbers();
    void calendarsSpeakTheLanguage_data();
    void calendarsSpeakTheLanguage();
    void tileCaptionsKeepTheCount_data();
    void tileCaptionsKeepTheCount();
    void minifigureWindowFits();
    void dueRemindersInListOrder();
};

void TestDesktop::languageDialogFollowsTheDesktop_data()
{
    // Indexes follow the language order used throughout the file: 0 German, 1 British English, 2
    // American English. German and Austrian locales pick 0 and en_US picks 2. French and an empty
    // locale fall back to 1. LC_ALL decides over LANG.
    QTest::addColumn<QByteArray>("lc_all");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<int>("preselected");
    QTest::newRow("German desktop") << QByteArray() << QByteArray("de_DE.UTF-8") << 0;
    QTest::newRow("American desktop") << QByteArray() << QByteArray("en_US.UTF-8") << 2;
    QTest::newRow("British desktop") << QByteArray() << QByteArray("en_GB.UTF-8") << 1;
    QTest::newRow("French desktop") << QByteArray() << QByteArray("fr_FR.UTF-8") << 1;
    QTest::newRow("LC_ALL over LANG") << QByteArray("de_AT.UTF-8") << QByteArray("en_US") << 0;
    QTest::newRow("no locale") << QByteArray() << QByteArray() << 1;
}

void TestDesktop::languageDialogFollowsTheDesktop()
{
    QFETCH(QByteArray, lc_all);
    QFETCH(QByteArray, lang);
    QFETCH(int, preselected);
    const LocaleVariables kept;
    qputenv("LC_ALL", lc_all);
    // LC_MESSAGES is emptied so that only LC_ALL and LANG decide. The guard restores all three
    // afterwards.
    qputenv("LC_MESSAGES", "");
    qputenv("LANG", lang);
    // The dialog closed: the program ends, having offered the entry.
    QVERIFY(!p().start());
    // The test prompt records which language entry the program offered as preselected.
    QCOMPARE(p().prompt.preselected_language, preselected);
}

// The real dialog shows the entry chosen; one outside the list falls back to the first.
void TestDesktop::languageDialogShowsThePreselection()
{
    MessagePrompt prompt;
    const QStringList names = {QStringLiteral("Deutsch"), QStringLiteral("English GB"),
                               QStringLiteral("English US")};
    for (const int preselected : {2, 0, 7}) {
        int shown = -1;
        // The zero-delay timer fires inside the dialog's own event loop. It reads the combo box's
        // current index and closes the dialog, so choose_language returns -1.
        QTimer::singleShot(0, [&shown] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            if (const auto *choice = dialog->findChild<QComboBox *>())
                shown = choice->currentIndex();
            dialog->close();
        });
        QCOMPARE(prompt.choose_language(names, preselected), -1);
        QCOMPARE(shown, preselected == 7 ? 0 : preselected);
    }
}

// The settings' built-in font means the desktop's; a font named there is taken, and the file
// keeps what it held.
void TestDesktop::desktopFontUnlessChosen()
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QVERIFY(p().start_in_english());
    QCOMPARE(QApplication::font().family(), desktop.family());
    QCOMPARE(QApplication::font().pointSizeF(), desktop.pointSizeF());
    const Settings read = p().commands().settings();
    QVERIFY(uses_desktop_font(read));
    // The written-back settings still hold the built-in font entry, not the desktop's font in its
    // place.
    QVERIFY(settings_text(p().app().current_settings(read))
                .contains("[font_mac]\nname = Helvetica\nsize = 13\n"));

    // A family and a size named in the settings are applied, and the size is taken as pixels.
    p().write_support_file(QStringLiteral("settings.ini"),
                           "[font_mac]\nname = DejaVu Serif\nsize = 15\n");
    QVERIFY(p().start_in_english());
    QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(QApplication::font().pixelSize(), 15);

    // The size alone changed counts too.
    p().write_support_file(QStringLiteral("settings.ini"), "[font_mac]\nsize = 16\n");
    QVERIFY(p().start_in_english());
    QCOMPARE(QApplication::font().pixelSize(), 16);
}

void TestDesktop::windowFitsItsScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("size_kept");
    // size_kept says whether the stored width and height must survive. A window as large as or
    // larger than the screen cannot keep its size, since its frame must fit too. Windows that are
    // merely off the screen return at their size. The rows with a nonzero state expect the window
    // maximised.
    QTest::newRow("the screen's size") << QRect(0, 0, 1280, 800) << 0 << false << false;
    QTest::newRow("larger than the screen") << QRect(100, 50, 1920, 1200) << 0 << false << false;
    QTest::newRow("off to the right") << QRect(2500, 300, 800, 600) << 0 << false << true;
    QTest::newRow("above and left") << QRect(-400, -300, 900, 600) << 0 << false << true;
    QTest::newRow("inside") << QRect(100, 80, 900, 600) << 0 << false << true;
    QTest::newRow("maximised") << QRect(0, 0, 1280, 800) << 512 << true << false;
    QTest::newRow("minimised comes back maximised")
        << QRect(50, 50, 900, 600) << 1024 << true << false;
}

// A restored window stays on the screen it opens on, its frame included; the maximised state
// comes back.
void TestDesktop::windowFitsItsScreen()
{
    QFETCH(QRect, stored);
    QFETCH(int, state);
    QFETCH(bool, maximised);
    QFETCH(bool, size_kept);
    p().write_support_file(QStringLiteral("settings.ini"), window_settings(stored, state));
    QVERIFY(p().start_in_english());
    MainWindow &main = p().main();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // A short wait lets pending geometry changes be processed before the frame is measured.
    QTest::qWait(10);
    QCOMPARE(main.isMaximized(), maximised);
    // On failure, the message prints the frame as x,y widthxheight.
    QVERIFY2(screen_area().contains(main.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(main.frameGeometry().x())
                            .arg(main.frameGeometry().y())
                            .arg(main.frameGeometry().width())
                            .arg(main.frameGeometry().height())));
    // The normal geometry, the one used when leaving the maximised state, must fit on the screen
    // as well.
    QVERIFY(screen_area().contains(main.normalGeometry()));
    if (size_kept)
        QCOMPARE(main.normalGeometry().size(), stored.size());
}

// The due reminders are told in front of the placed window, which stays maximised on the
// screen.
void TestDesktop::dueReminderBoxAtStart()
{
    collection c = test::collection_of({QStringLiteral("10270-1")});
    // The reminder lies three days, or 3·86400 seconds, before the program clock's now, so it is
    // due at start.
    c.sets[0].reminder_date = p().clock.now() - 3 * 86400;
    const QString path = p().write_collection(c);
    p().language_chosen_before();
    MessagePrompt prompt;
    QString told;
    bool window_shown = false;
    // After 100 ms, inside the box's event loop, the timer records the box's text. It also records
    // whether the box's parent (if any) and every main window are visible. It then accepts the box
    // so that start_program can return.
    QTimer::singleShot(100, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        told = box->text();
        window_shown = box->parentWidget() == nullptr || box->parentWidget()->isVisible();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<MainWindow *>(w))
                window_shown = window_shown && w->isVisible();
        }
        box->accept();
    });
    // A real MessagePrompt is used, so the reminder appears as an actual QMessageBox that the
    // timer can find.
    p().shell = start_program({QStringLiteral("tandora"), path}, prompt, p().clock);
    QVERIFY(p().shell);
    QVERIFY2(told.startsWith(british().text(u"txt_alarm_output")), qPrintable(told));
    QVERIFY(window_shown);
    MainWindow &main = p().main();
    QTRY_VERIFY(main.isMaximized());
    QVERIFY(screen_area().contains(main.frameGeometry()));
}

void TestDesktop::emptyCollectionShowsWhatToDo()
{
    QVERIFY(p().start_on(test::empty_collection()));
    EmptyCollectionPanel &panel = *p().main().empty_panel();
    QTRY_VERIFY(panel.isVisible());
    // The panel sits inside the list view's viewport and entirely within its rectangle.
    QVERIFY(p().view().viewport()->isAncestorOf(&panel));
    QVERIFY(p().view().viewport()->rect().contains(panel.geometry()));
    QCOMPARE(panel.heading()->text(), british().text(u"txt_empty_list"));
    QCOMPARE(panel.add_button()->text(), QStringLiteral("Add a set…"));
    QCOMPARE(panel.import_button()->text(), QStringLiteral("Import a CSV file"));
    QCOMPARE(panel.open_button()->text(), QStringLiteral("Open a collection…"));

    // Import: the formats of the import menu.
    QVERIFY(panel.import_button()->menu());
    QVERIFY(panel.import_button()->menu()->actions().contains(p().action(cmd::import_bs)));
    QVERIFY(panel.import_button()->menu()->actions().contains(p().action(cmd::import_rb)));

    // Add: the editor on a new set.
    QTest::mouseClick(panel.add_button(), Qt::LeftButton);
    QTRY_VERIFY(p().editor_window().isVisible());
    QCOMPARE(p().editor_window().windowTitle(), british().text(u"menu_set_new"));
    p().dispatch(cmd::editor_close);
    QTRY_VERIFY(!p().editor_window().isVisible());

    // Open: the file requester; a collection with sets takes the panel away.
    const QString other = p().write_collection(test::collection_of({QStringLiteral("6210-1")}),
                                               QStringLiteral("other.json"));
    // prompt.files answers the file requester, and clearing shown makes the count cover only this
    // request.
    p().prompt.shown.clear();
    p().prompt.files = {other};
    QTest::mouseClick(panel.open_button(), Qt::LeftButton);
    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(p().session().file_path(), other);
    QTRY_VERIFY(!panel.isVisible());

    // A filter that hides every set is no empty collection.
    p().list().quick_filter().fields[QuickFilter::name] = QStringLiteral("no such name");
    p().list().refresh_list();
    // Zero rows come from the filter here, not from an empty collection, so the panel must stay
    // hidden.
    QCOMPARE(p().row_count(), 0);
    QVERIFY(!panel.isVisible());
}

// At its default height on the small screen, every quick filter row is in sight, unscrolled.
void TestDesktop::filterPanelShowsEveryRow()
{
    QVERIFY(p().start_with({QStringLiteral("10270-1")}));
    MainWindow &main = p().main();
    QTRY_VERIFY(main.isMaximized());
    FilterPanel &filters = *main.filter_panel();
    QCOMPARE(filters.currentIndex(), int(FilterPanel::quick_page));
    auto *page = qobject_cast<QScrollArea *>(filters.currentWidget());
    QVERIFY(page);
    // QTRY waits for the layout after maximising. A viewport at least as tall as the quick form's
    // size hint needs no scrolling.
    QTRY_VERIFY(page->viewport()->height() >= filters.quick_form()->sizeHint().height());
    QVERIFY(!page->verticalScrollBar()->isVisible());
    const QuickFilterControls &quick = filters.quick();
    std::vector<QWidget *> controls(quick.fields.begin(), quick.fields.end());
    controls.insert(controls.end(), quick.choices.begin(), quick.choices.end());
    for (QWidget *control : controls) {
        // Each control's rectangle, mapped into the viewport's coordinates, must lie inside it.
        // Its object name identifies a failure.
        const QRect at(control->mapTo(page->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(page->viewport()->rect().contains(at), qPrintable(control->objectName()));
    }
}

// The default columns show their titles at the desktop's font; a title longer than twice its
// column's width ends in "…" and its tooltip tells it whole.
void TestDesktop::columnTitlesFit()
{
    QVERIFY(p().start_with({QStringLiteral("10270-1")}));
    auto *header = qobject_cast<ListHeader *>(p().view().horizontalHeader());
    QVERIFY(header);
    // Its currency callback returns an empty string for every argument.
    const Catalogue catalogue(british(), [](int) { return QString(); });
    const std::vector<qint64> &columns = p().list().model().columns();
    QVERIFY(columns.size() > 10);
    int shortened = 0;
    for (int section = 0; section < int(columns.size()); ++section) {
        const QString title = catalogue.label(columns[size_t(section)]);
        QString shown = header->shown_title(section);
        // Sort arrows are removed, so the sorted column compares like the rest.
        shown.remove(u'▲').remove(u'▼');
        // The tooltip is always the label with its unit, whether or not the title was shortened.
        QCOMPARE(header->model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 catalogue.label_with_unit(columns[size_t(section)]));
        if (shown == title)
            continue;
        ++shortened;
        QVERIFY2(shown.endsWith(u'…'), qPrintable(shown));
        // For the first section, 18 pixels are subtracted first. A shortened title's column must
        // then be exactly twice its default width; for example, a default of 60 gives a section of
        // 120, or 138 for section 0.
        const int room = header->sectionSize(section) - (section == 0 ? 18 : 0);
        QCOMPARE(room, 2 * int(default_column(columns[size_t(section)]).width));
    }
    // Only the long ones ("~Price per piece (Retail price)").
    QVERIFY2(shortened <= 3, qPrintable(QString::number(shortened)));
}

void TestDesktop::statusBarNumbers()
{
    QStringList keys;
    // 1200 sets, 10000-1 to 11199-1, so the counts need a thousands separator.
    for (int i = 0; i < 1200; ++i)
        keys.append(QString::number(10000 + i) + QStringLiteral("-1"));
    QVERIFY(p().start_with(keys));
    // Deferred work is run so that the status fields hold the new counts before they are read.
    p().serve_deferred();
    QCOMPARE(p().status(0), QStringLiteral("Sets:  1,200 / 1,200"));
    QCOMPARE(p().status(2), QStringLiteral("Counted:  1,200"));
    // Steps through the even fields below field_count − 1. Each must carry a label with ":  " and
    // must not end in " =".
    for (int field = 0; field < StatusFields::field_count - 1; field += 2) {
        QVERIFY2(!p().status(field).endsWith(QStringLiteral(" =")), qPrintable(p().status(field)));
        QVERIFY2(p().status(field).contains(QStringLiteral(":  ")), qPrintable(p().status(field)));
    }
    // The collection's separator.
    p().current().fmt_thousand = 46;
    p().current().fmt_decimal = 44;
    // After the collection's separators change and the rows redraw, the count groups with a dot.
    p().list().redraw_rows();
    p().serve_deferred();
    QCOMPARE(p().status(0), QStringLiteral("Sets:  1.200 / 1.200"));
}

void TestDesktop::calendarsSpeakTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("first_day");
    // German names the month "März", and both German and British calendars start on Monday; the
    // American one starts on Sunday.
    QTest::newRow("Deutsch") << 0 << "März" << int(Qt::Monday);
    QTest::newRow("English GB") << 1 << "March" << int(Qt::Monday);
    QTest::newRow("English US") << 2 << "March" << int(Qt::Sunday);
}

// The editor's calendars name the months and days in the language of the texts and show six
// weeks whole, at the desktop's font.
void TestDesktop::calendarsSpeakTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, month);
    QFETCH(int, first_day);
    p().language_chosen_before(language);
    QVERIFY(p().start_with({QStringLiteral("10270-1")},
                           [](own_set &s) { s.purc.date = date_from_civil(2026, 3, 14, 12, 0); }));
    p().list().set_current_row(0);
    p().dispatch(cmd::set_edit);
    QTRY_VERIFY(p().editor_window().isVisible());
    for (const EditField field : {EditField::purc_date, EditField::reminder_date}) {
        QCalendarWidget *calendar = p().editor_window().form().calendar(field);
        QVERIFY(calendar);
        // The editor's page of the field in front.
        for (QWidget *w = calendar; w->parentWidget(); w = w->parentWidget()) {
            if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
                pages->setCurrentWidget(w);
        }
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(int(calendar->firstDayOfWeek()), first_day);
        // The calendar's own locale names the third month.
        QCOMPARE(calendar->locale().standaloneMonthName(3), month);
        if (field == EditField::purc_date) {
            const auto *month_button =
                calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY(month_button);
            QCOMPARE(month_button->text(), month);
        }
        // The day names and six weeks, each row whole.
        const auto *days = calendar->findChild<QTableView *>();
        QVERIFY(days);
        // Seven rows: the day names and six weeks. Each row's first cell must lie inside the
        // viewport, so no week is cut off at the bottom.
        QCOMPARE(days->model()->rowCount(), 7);
        for (int row = 0; row < 7; ++row) {
            const QRect cell = days->visualRect(days->model()->index(row, 0));
            QVERIFY2(days->viewport()->rect().contains(cell), qPrintable(QString::number(row)));
        }
    }
}

void TestDesktop::tileCaptionsKeepTheCount_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // start and end are what the fitted caption must begin and end with. In "hardly room", not
    // even the count, "…" and the mark fit in 70 pixels, so the whole name is dropped and they are
    // kept.
    QTest::newRow("fits") << "2 × SW0001A ★"
                          << "SW0001A" << 115 << "2 × SW0001A ★"
                          << "2 × SW0001A ★";
    QTest::newRow("long number") << "12 × COLLECTIBLEMINIFIGURE0042 [3]"
                                 << "COLLECTIBLEMINIFIGURE0042" << 115 << "12 × COL"
                                 << "… [3]";
    QTest::newRow("no mark") << "1234 × FIGURENUMBERWITHOUTEND"
                             << "FIGURENUMBERWITHOUTEND" << 115 << "1234 × F"
                             << "…";
    QTest::newRow("hardly room") << "999 × SW0001A [12]"
                                 << "SW0001A" << 70 << "999 × "
                                 << "[12]";
}

// The count and the mark stay whole; the figure's number gives way.
void TestDesktop::tileCaptionsKeepTheCount()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const QFontMetrics metrics(QApplication::font());
    // Only the second and fourth fields of the entry are filled: the caption and the figure's
    // number.
    const QString shown = fitted_caption({QString(), caption, QString(), name}, metrics, width);
    QVERIFY2(shown.startsWith(start) && shown.endsWith(end), qPrintable(shown));
    if (shown != caption) {
        QVERIFY(shown.contains(u'…'));
        // Within the width, or the count, "…" and the mark when not even they fit.
        QVERIFY2(metrics.horizontalAdvance(shown) <= width ||
                     shown == caption.left(caption.indexOf(name)) + QStringLiteral("…") +
                                  caption.mid(caption.indexOf(name) + name.size()),
                 qPrintable(shown));
    }
}

// The minifigure window: titles in sight, the last column reaching the edge, every set in the
// sets column's tooltip, a filter field in the colours of the dark palette.
void TestDesktop::minifigureWindowFits()
{
    const QString folder = p().cached();
    // 10030-1 holds the figure twice, and fourteen more sets hold it once, fifteen sets in all.
    test::write_minifig_list(
        folder, QStringLiteral("10030-1"),
        {test::figure(QStringLiteral("sw0001"), 2, QStringLiteral("Stormtrooper"))});
    QStringList keys = {QStringLiteral("10030-1")};
    for (int i = 0; i < 14; ++i) {
        const QString key = QString::number(6200 + i) + QStringLiteral("-1");
        keys.append(key);
        test::write_minifig_list(
            folder, key,
            {test::figure(QStringLiteral("sw0001"), 1, QStringLiteral("Stormtrooper"))});
    }
    QVERIFY(p().start_with(keys));
    p().dispatch(cmd::figure_window);
    FiguresWindow &window = p().figures_window();
    QTRY_VERIFY(window.isVisible());
    QTableView &list = *window.figure_list();
    QHeaderView *header = list.horizontalHeader();
    QVERIFY(header->stretchLastSection());
    const int last = header->count() - 1;
    // The last section ends exactly at the viewport's right edge.
    QCOMPARE(header->sectionViewportPosition(last) + header->sectionSize(last),
             header->viewport()->width());
    for (int section = 0; section < header->count(); ++section) {
        const QString title = list.model()->headerData(section, Qt::Horizontal).toString();
        // Each title's text width must be strictly less than its section's width.
        QVERIFY2(header->fontMetrics().horizontalAdvance(title) < header->sectionSize(section),
                 qPrintable(title));
    }

    const QString tip =
        list.model()->index(0, figure_column::sets).data(Qt::ToolTipRole).toString();
    for (const QString &key : keys)
        QVERIFY2(tip.contains(key), qPrintable(key));
    // 10030-1 holds two of the figure, so its entry shows the count in parentheses.
    QVERIFY(tip.contains(QStringLiteral("10030-1 (2)")));
    QCOMPARE(tip.count(u'\n'), 2); // fifteen sets, six to a line

    const QPalette light = QApplication::palette();
    QApplication::setPalette(test::dark_palette());
    QLineEdit &filter = *window.filter_field();
    QTRY_COMPARE(filter.palette().color(QPalette::Base),
                 test::dark_palette().color(QPalette::Base));
    filter.setText(QStringLiteral("storm"));
    // Filter text shows a yellow base with black text, whatever the palette. Clearing it returns
    // the palette's base.
    QCOMPARE(filter.palette().color(QPalette::Base), QColor(Qt::yellow));
    QCOMPARE(filter.palette().color(QPalette::Text), QColor(Qt::black));
    filter.clear();
    QCOMPARE(filter.palette().color(QPalette::Base), test::dark_palette().color(QPalette::Base));
    // The light palette is restored for the tests that follow.
    QApplication::setPalette(light);
}

// The program after a load and tandora-cli reminders list the due sets alike, in the order of
// the list (here by set number, descending), not in the file's order.
void TestDesktop::dueRemindersInListOrder()
{
    const qint64 now = p().clock.now();
    collection c = test::collection_of(
        {QStringLiteral("10270-1"), QStringLiteral("70000-1"), QStringLiteral("6000-1")});
    // Set 10270-1 is due two days before now, 70000-1 now, and 6000-1 one day before.
    c.sets[0].reminder_date = now - 2 * 86400;
    c.sets[1].reminder_date = now;
    c.sets[2].reminder_date = now - 86400;
    c.sort_col = prop::set_key;
    // Sorting the set key with direction 1 gives 70000, 10270, 6000, which is descending by
    // number. A text sort would put 6000 before 10270.
    c.sort_dir = 1;
    const QString path = p().write_collection(c);
    QVERIFY(p().start_in_english({path}));
    QCOMPARE(p().prompt.shown.size(), 1);
    const QStringList told = p().prompt.shown[0].text.split(u'\n');
    QCOMPARE(told.first(), british().text(u"txt_alarm_output"));
    // Past-due sets end with their day count in parentheses; the set due now has none.
    QCOMPARE(told.mid(1), (QStringList{"70000-1: ", "10270-1:  (-2)", "6000-1:  (-1)"}));

    // The command-line run at the same now must exit with 0 and print the same lines, with blank
    // lines skipped.
    const test::CliRun run = test::cli({"reminders", path, "--now", now_option(now)});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), told.mid(1));
}

int main(int argc, char **argv)
{
    // A small laptop's screen: 1280 x 800 at 96 dpi.
    QTemporaryFile screen;
    if (!screen.open())
        return 1;
    // The offscreen platform reads its screens from this file. The variable must be set before
    // QApplication is built, because the platform is chosen then.
    screen.write(R"({ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": 1280,
        "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    screen.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    QApplication app(argc, argv);
    TestDesktop test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "ui_test_desktop.moc"
