// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_file.h"
#include "brickset_fixture.h"
#include "core/commands.h"
#include "filter_panel.h"
#include "guide_window.h"
#include "running_program.h"
#include "text_window.h"
#include "url_catcher.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using test::ScriptedPrompt;
using Answer = UserPrompt::Answer;

class TestShell : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    // A collection of empty sets in the temporary folder; its path.
    QString saved_collection(const QString &name, size_t sets)
    {
        collection c = test::empty_collection();
        c.sets.resize(sets);
        for (own_set &s : c.sets)
            s.reminder_date = no_date; // a reminder on 1970-01-01 would be reported at every load
        return p().write_collection(c, name);
    }

private Q_SLOTS:
    void init() { begin_program(); }
    void cleanup() { end_program(); }

    void firstStartAsksForTheLanguage();
    void commandLineFile();
    void registry();
    void everyEntryAndKeyHasARoute();
    void acknowledgements();
    void shortcutReachesItsId();
    void panels();
    void leaveProcedure_data();
    void leaveProcedure();
    void saveAsAsksBeforeReplacing();
    void settingsRoundTrip();
    void formatsTickAndStay();
    void backupStepsAndVipStock();
    void damagedFileIsNeverWrittenOver();
    void damagedFileOffersNewestGoodBackup();
    void saveRedrawsTheList();
    void collectionOpenElsewhere();
    void recoveryCopyAfterCrash();
    void dueRemindersAfterLoad();
    void pagesOpenTheGuide();
    void screenshot();
};

void TestShell::firstStartAsksForTheLanguage()
{
    // Closing the dialog ends the program, after the support files were written.
    QVERIFY(!p().start());
    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(p().prompt.shown[0].text, QStringLiteral("Deutsch\nEnglish GB\nEnglish US"));
    for (const char *name : {"1.21_currency.txt", "1.21_links.txt", "1.21_urls.txt"})
        QVERIFY(QFileInfo(p().support(QString::fromLatin1(name))).size() > 0);
    QVERIFY(!QFileInfo::exists(p().support(QStringLiteral("1.21_strings.txt"))));

    p().prompt.languages = {0};
    QVERIFY(p().start());
    QCOMPARE(test::read_file(p().support(QStringLiteral("1.21_strings.txt"))),
             test::read_file(QStringLiteral(":/lang/de.txt")));
    // The program's language names the keys too.
    QCOMPARE(test::RunningProgram::plain_text(p().action(cmd::load)),
             QStringLiteral("Öffnen…\tStrg+O"));
    QCOMPARE(p().session().file_path(), p().documents(QStringLiteral("legosets.json")));
}

void TestShell::commandLineFile()
{
    const QString path = saved_collection(QStringLiteral("mine.json"), 3);
    QVERIFY(p().start_in_english({path}));
    QCOMPARE(p().session().file_path(), path);
    QCOMPARE(p().current().sets.size(), size_t(3));
    // The file's name in the title, its whole path where the status bar tells it.
    QCOMPARE(p().main().windowTitle(), QStringLiteral("mine.json — Tandora"));
    QCOMPARE(p().main().status_fields()->toolTip(), path);

    // The system's "-psn_" argument is not a file; a file that does not exist yet is the one
    // the next save writes.
    QVERIFY(p().start_in_english({QStringLiteral("-psn_0_12345")}));
    QCOMPARE(p().session().file_path(), p().documents(QStringLiteral("legosets.json")));
    // A file named that does not exist: the user is asked whether a new collection goes there.
    const QString fresh = dir->filePath(QStringLiteral("new.json"));
    p().prompt.shown.clear();
    p().prompt.answers = {Answer::Yes};
    QVERIFY(p().start_in_english({fresh}));
    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(p().prompt.shown[0].text, QStringLiteral("There is no collection in this place:\n") +
                                           fresh +
                                           QStringLiteral("\n\nCreate a new collection there?"));
    QCOMPARE(p().session().file_path(), fresh);
    QVERIFY(p().current().sets.empty());
    QCOMPARE(p().main().windowTitle(), QStringLiteral("new.json — Tandora"));

    // No: nothing is bound to the name; Save asks where, starting there.
    p().prompt.shown.clear();
    QVERIFY(p().start_in_english({fresh}));
    QCOMPARE(p().prompt.shown.size(), 1);
    QVERIFY(!p().session().bound());
    QVERIFY(p().current().sets.empty());
    QCOMPARE(p().main().windowTitle(), QStringLiteral("(new database) — Tandora"));
    p().prompt.files = {QString()};
    p().dispatch(cmd::save);
    QVERIFY(!QFileInfo::exists(fresh));
    QCOMPARE(p().prompt.shown.size(), 2); // the file requester, starting at the name given
    QVERIFY(p().prompt.shown[1].text.contains(fresh));

    // The default collection of a first start is simply started, unasked.
    p().prompt.shown.clear();
    QVERIFY(p().start_in_english());
    QVERIFY(p().prompt.shown.isEmpty());
    QCOMPARE(p().session().file_path(), p().documents(QStringLiteral("legosets.json")));
}

void TestShell::registry()
{
    QVERIFY(p().start_in_english());
    QCOMPARE(test::RunningProgram::plain_text(p().action(cmd::save)),
             QStringLiteral("Save\tCtrl+S"));
    QCOMPARE(p().action(cmd::import_bs)->text().section(u'\t', 1), QStringLiteral("Ctrl+Alt+1"));
    QVERIFY(!p().action(cmd::json_reserved)->isEnabled());
    // Open: on Ctrl+O in the menu and on Ctrl+L without a menu entry.
    const std::vector<registry_record> load = p().registry().find(cmd::load);
    QCOMPARE(load.size(), size_t(2));
    QCOMPARE(load[0].menu, MenuId::menu_bar);
    QCOMPARE(load[0].shortcut, key::ctrl('O'));
    QCOMPARE(load[1].menu, MenuId::none);
    QCOMPARE(load[1].shortcut, key::ctrl('L'));
    // Quit has its menu entry and Ctrl+Q, nothing else.
    QCOMPARE(p().registry().find(cmd::quit).size(), size_t(1));
    // The set editor's Shift+Return.
    const std::vector<registry_record> store = p().registry().find(cmd::editor_store_new);
    QCOMPARE(store.size(), size_t(1));
    QCOMPARE(store[0].window, WindowId::editor);
    QCOMPARE(shortcut_name(store[0].shortcut, british_english_texts()),
             QStringLiteral("Shift+Return"));
    // Every id of the menu bar reaches the dispatch table, built or not.
    for (const registry_record &r : p().registry().records())
        QVERIFY(r.id >= 0);
}

// Every enabled entry of every menu and every shortcut leads somewhere: to a handler of the
// shell, or through the shell to the windows, which carry out exactly the ids sent to them.
void TestShell::everyEntryAndKeyHasARoute()
{
    QVERIFY(p().start_in_english());
    QStringList unrouted;
    for (const registry_record &r : p().registry().records()) {
        const QAction *entry = r.menu == MenuId::none ? nullptr : p().action(r.id);
        const bool enabled = !entry || entry->isEnabled() || r.shortcut != 0;
        const Shell::Route route = Shell::route_of(r.id);
        if (enabled && (route == Shell::Route::none ||
                        (route == Shell::Route::view && !AppShell::handles_view_command(r.id))))
            unrouted.append(QString::number(r.id) + u' ' + r.text);
    }
    QVERIFY2(unrouted.isEmpty(), qPrintable(unrouted.join(QStringLiteral(", "))));
    for (int id = 0; id < cmd::filter_same_last + 100; ++id) {
        QCOMPARE(Shell::route_of(id) == Shell::Route::view, AppShell::handles_view_command(id));
    }
}

// Help > Acknowledgements: the libraries, the data services and the trademark note, in the
// text window, read-only.
void TestShell::acknowledgements()
{
    QVERIFY(p().start_in_english());
    QAction *entry = p().menu_bar_entry(cmd::supporters);
    QVERIFY(entry && entry->isEnabled());
    QCOMPARE(test::RunningProgram::plain_text(entry),
             british_english_texts().text(u"MID_Supporter"));
    entry->trigger();
    TextWindow &window = p().text_window();
    QTRY_VERIFY(window.isVisible());
    QVERIFY(window.is_read_only());
    QCOMPARE(window.windowTitle(), british_english_texts().text(u"MID_Supporter"));
    const QString shown = window.text();
    // The window shows lines as they are: the notes come broken into lines that fit.
    for (const QString &line : shown.split(u'\n'))
        QVERIFY2(line.size() <= 72, qPrintable(line));
    for (const char *name : {"Qt 6", "Qt Charts", "libcurl", "simdjson", "libjpeg-turbo", "libpng",
                             "zlib", "cpp-httplib", "Brickset", "BrickLink", "Rebrickable"})
        QVERIFY2(shown.contains(QLatin1StringView(name)), name);
    for (const char16_t *key : {u"ack_data_note", u"ack_trademark", u"ack_licence"})
        QVERIFY(shown.simplified().contains(british_english_texts().text(key)));
}

void TestShell::shortcutReachesItsId()
{
    QVERIFY(p().start_in_english());
    MainWindow &main = p().main();
    QVERIFY(p().activate(&main));
    QCOMPARE(p().current().view_settings & 64, 0);
    QTest::keyClick(&main, Qt::Key_M, Qt::ControlModifier); // Ctrl+M: sums of the selection
    QCOMPARE(p().current().view_settings & 64, 64);
    QVERIFY(p().action(cmd::view_option + 6)->isChecked());

    // Escape never leaves the program, not even through the save question.
    p().session().mark_modified();
    QVERIFY(p().focus_list());
    QTest::keyClick(&main, Qt::Key_Escape);
    QTest::keyClick(&p().view(), Qt::Key_Escape);
    QVERIFY(p().prompt.shown.isEmpty());
    QVERIFY(main.isVisible());
    QVERIFY(!QFileInfo::exists(p().support(QStringLiteral("settings.ini"))));
}

void TestShell::panels()
{
    QVERIFY(p().start_in_english());
    MainWindow &main = p().main();
    p().dispatch(cmd::info_width_1 + 1); // two tiles wide
    QCOMPARE(main.info_width(), 127 * 2 + 26);
    p().dispatch(cmd::hide_filter_panel);
    QCOMPARE(main.filter_height(), 0);
    QCOMPARE(main.info_width(), 127 * 2 + 26);
    p().dispatch(cmd::hide_info_panel);
    QCOMPARE(main.info_width(), 0);
    p().dispatch(cmd::reset_panels);
    QCOMPARE(main.info_width(), 280);
    // The default height shows every row of the quick filter.
    QCOMPARE(main.filter_height(),
             std::max(170, main.filter_panel()->quick_form()->sizeHint().height()));
}

void TestShell::leaveProcedure_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("saved");
    for (const auto &[name, id] :
         {std::pair{"new", int(cmd::new_collection)}, std::pair{"load", int(cmd::load)},
          std::pair{"quit", int(cmd::quit)}}) {
        QTest::addRow("%s, yes", name) << id << int(Answer::Yes) << true << true;
        QTest::addRow("%s, no", name) << id << int(Answer::No) << true << false;
        QTest::addRow("%s, cancel", name) << id << int(Answer::Cancel) << false << false;
    }
}

void TestShell::leaveProcedure()
{
    QFETCH(int, id);
    QFETCH(int, answer);
    QFETCH(bool, left);
    QFETCH(bool, saved);
    const QString path = saved_collection(QStringLiteral("mine.json"), 2);
    const QString other = saved_collection(QStringLiteral("other.json"), 5);
    QVERIFY(p().start_in_english({path}));
    Session &session = p().session();
    session.current().sets.resize(4);
    session.mark_modified();
    p().prompt.answers = {Answer(answer)};
    p().prompt.files = {other};
    const QByteArray before = test::read_file(path);

    p().dispatch(id);

    QCOMPARE(p().prompt.shown[0].text, QStringLiteral("Database has been changed. Save it?"));
    QCOMPARE(p().prompt.shown[0].icon, UserPrompt::Icon::Warning);
    QCOMPARE(test::read_file(path) != before, saved);
    if (!left) {
        QCOMPARE(session.file_path(), path);
        QCOMPARE(session.current().sets.size(), size_t(4));
        QVERIFY(session.modified());
        QVERIFY(!QFileInfo::exists(p().support(QStringLiteral("settings.ini"))));
        return;
    }
    switch (id) {
    case cmd::new_collection:
        QCOMPARE(session.file_path(), p().documents(QStringLiteral("legosets.json")));
        QVERIFY(session.current().sets.empty());
        QVERIFY(!session.modified());
        break;
    case cmd::load:
        QCOMPARE(session.file_path(), other);
        QCOMPARE(session.current().sets.size(), size_t(5));
        break;
    case cmd::quit:
        QVERIFY(QFileInfo::exists(p().support(QStringLiteral("settings.ini"))));
        break;
    }
}

void TestShell::saveAsAsksBeforeReplacing()
{
    const QString path = saved_collection(QStringLiteral("mine.json"), 2);
    const QString taken = saved_collection(QStringLiteral("taken.json"), 1);
    QVERIFY(p().start_in_english({path}));
    const QByteArray before = test::read_file(taken);
    p().prompt.files = {dir->filePath(QStringLiteral("taken"))};
    p().prompt.answers = {Answer::No};
    p().dispatch(cmd::save_as);
    QCOMPARE(test::read_file(taken), before);
    QVERIFY(p().prompt.shown.last().text.contains(taken));

    p().prompt.files = {dir->filePath(QStringLiteral("taken"))};
    p().prompt.answers = {Answer::Yes};
    p().dispatch(cmd::save_as);
    QVERIFY(test::read_file(taken) != before);
    QCOMPARE(p().session().file_path(), taken);

    p().prompt.files = {dir->filePath(QStringLiteral("fresh.JSON"))};
    p().dispatch(cmd::save_as);
    QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral("fresh.JSON.json"))));
}

void TestShell::settingsRoundTrip()
{
    p().write_support_file(
        QStringLiteral("settings.ini"),
        "[WINDOWS]\nMAIN_STATE = 1024\nMain_PosX = 300\nmain_width = 900\n"
        "[font_mac]\nname = DejaVu Sans\nsize = 12.5\n[Panels]\nINFOBOX_WIDTH = 333\n");
    QVERIFY(p().start_in_english());
    // A minimised window comes back maximised at the default place and size.
    QCOMPARE(p().commands().settings().main_state, window_maximised);
    QCOMPARE(p().commands().settings().main_posx, 0);
    QCOMPARE(list_font(p().commands().settings()).pixelSize(), 12);
    QCOMPARE(QApplication::font().pixelSize(), 12);
    Settings thirteen_and_a_half = p().commands().settings();
    thirteen_and_a_half.font_mac_size = 13.5;
    QCOMPARE(list_font(thirteen_and_a_half).pixelSize(), 14);

    p().dispatch(cmd::quit);
    const Settings written =
        read_settings(p().support(QStringLiteral("settings.ini")), QSize(1920, 1080));
    QCOMPARE(written.font_mac_size, 12.5);
    QCOMPARE(written.font_mac_name, QStringLiteral("DejaVu Sans"));
    QVERIFY(test::read_file(p().support(QStringLiteral("settings.ini"))).contains("size = 12.5\n"));
}

void TestShell::formatsTickAndStay()
{
    QVERIFY(p().start_in_english());
    collection &c = p().current();
    QVERIFY(p().action(cmd::date_mask + 0)->isChecked());
    p().action(cmd::date_mask + 3)->trigger();
    QCOMPARE(c.fmt_date, QStringLiteral("%yyyy-%mm-%dd"));
    QVERIFY(p().action(cmd::date_mask + 3)->isChecked());
    QVERIFY(!p().action(cmd::date_mask + 0)->isChecked());
    // Choosing the ticked entry again keeps its tick.
    p().action(cmd::date_mask + 3)->trigger();
    QVERIFY(p().action(cmd::date_mask + 3)->isChecked());
    p().action(cmd::decimal_separator + 0)->trigger();
    QCOMPARE(c.fmt_decimal, 44);
    p().action(cmd::thousands_separator + 4)->trigger();
    QCOMPARE(c.fmt_thousand, 32);
    p().action(cmd::currency + 22)->trigger();
    QCOMPARE(c.fmt_currency, 22);
    QVERIFY(p().action(cmd::currency + 22)->isChecked());
    QVERIFY(!p().action(cmd::currency + 21)->isChecked());
    // Formats belong to the collection: a quit must not drop them unasked.
    QVERIFY(p().session().modified());
    QVERIFY(p().main().windowTitle().contains(QStringLiteral("* — ")));
}

void TestShell::backupStepsAndVipStock()
{
    QVERIFY(p().start_in_english());
    collection &c = p().current();
    p().prompt.texts = {QStringLiteral("5"), QStringLiteral("42"), QStringLiteral(""),
                        std::nullopt};
    p().dispatch(cmd::backup_steps);
    QCOMPARE(c.backup_steps, 5);
    p().dispatch(cmd::backup_steps);
    QCOMPARE(c.backup_steps, 9);
    p().dispatch(cmd::backup_steps);
    p().dispatch(cmd::backup_steps);
    QCOMPARE(c.backup_steps, 9);
    QVERIFY(!p().session().modified());

    p().prompt.texts = {QStringLiteral("12,5")};
    p().dispatch(cmd::offset_vip);
    QCOMPARE(c.vip_stock, 12.5);
    QVERIFY(p().session().modified());
    QVERIFY(p().main().windowTitle().contains(QStringLiteral("* — ")));
}

// A file that fails to load at start-up must survive every later save: the empty collection
// is bound to no file, and Save asks where to.
void TestShell::damagedFileIsNeverWrittenOver()
{
    const QString path = dir->filePath(QStringLiteral("legosets.json"));
    test::write_file(path, "{\"version\": \"L22\", \"sets\": [ broken");
    const QByteArray damaged = test::read_file(path);
    QVERIFY(p().start_in_english({path}));
    Session &session = p().session();
    QVERIFY(!session.bound());
    QCOMPARE(p().main().windowTitle(), QStringLiteral("(not loaded) legosets.json — Tandora"));
    QCOMPARE(p().main().status_fields()->toolTip(), QStringLiteral("(not loaded) ") + path);

    session.current().sets.resize(1);
    session.mark_modified();
    for (int i = 0; i < 3; ++i) {
        p().prompt.files = {}; // Save asks for a file; cancelled, nothing is written
        p().dispatch(cmd::save);
    }
    QCOMPARE(test::read_file(path), damaged);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".backup1")));
    QVERIFY(session.modified());

    // Quitting with Yes asks where to save; cancelling that keeps the program running.
    p().prompt.answers = {Answer::Yes};
    p().dispatch(cmd::quit);
    QVERIFY(p().main().isVisible());
    QCOMPARE(test::read_file(path), damaged);

    // Saving elsewhere binds the collection to that file.
    const QString other = dir->filePath(QStringLiteral("rescued.json"));
    p().prompt.files = {other};
    p().dispatch(cmd::save);
    QCOMPARE(session.file_path(), other);
    QVERIFY(!session.modified());
    QCOMPARE(test::read_file(path), damaged);
}

void TestShell::damagedFileOffersNewestGoodBackup()
{
    const QString path = dir->filePath(QStringLiteral("legosets.json"));
    saved_collection(QStringLiteral("legosets.json.backup2"), 2);
    saved_collection(QStringLiteral("legosets.json.backup1"), 3);
    test::write_file(path + QStringLiteral(".backup1"), "damaged too");
    test::write_file(path, "not json");

    // Declined: the program goes on with an empty collection bound to no file.
    QVERIFY(p().start_in_english({path}));
    QVERIFY(p().prompt.shown.last().text.contains(path + QStringLiteral(".backup2")));
    QVERIFY(p().current().sets.empty());
    QVERIFY(!p().session().bound());

    p().prompt.answers = {Answer::Yes};
    QVERIFY(p().start_in_english({path}));
    Session &session = p().session();
    QCOMPARE(session.current().sets.size(), size_t(2));
    QVERIFY(!session.bound());
    QVERIFY(session.modified());
    QCOMPARE(p().main().windowTitle(),
             QStringLiteral("(unsaved copy of) legosets.json.backup2* — Tandora"));
    // Save starts beside the damaged file; saving over it needs the user's Yes and keeps
    // the damaged file as a backup.
    const QByteArray damaged = test::read_file(path);
    p().prompt.files = {path};
    p().prompt.answers = {Answer::Yes};
    p().dispatch(cmd::save);
    QCOMPARE(session.file_path(), path);
    QCOMPARE(test::read_file(path + QStringLiteral(".backup1")), damaged);
}

void TestShell::saveRedrawsTheList()
{
    const QString path = saved_collection(QStringLiteral("mine.json"), 2);
    QVERIFY(p().start_in_english({path}));
    p().current().sets[0].last_edit = p().clock.now() + 10;
    p().session().mark_modified();
    QSignalSpy redrawn(&p().list().model(), &QAbstractItemModel::dataChanged);
    p().dispatch(cmd::save);
    QVERIFY(!redrawn.isEmpty());
}

void TestShell::collectionOpenElsewhere()
{
    const QString path = saved_collection(QStringLiteral("mine.json"), 2);
    QVERIFY(p().start_in_english({path}));
    QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral(".mine.json.in-use"))));

    // A second program asks; No leaves it without the collection.
    test::RunningProgram second(dir->path());
    QVERIFY(second.start({path}));
    QVERIFY(second.prompt.shown.last().text.startsWith(
        QStringLiteral("This database is open in another program:\n") + path));
    QVERIFY(second.prompt.shown.last().text.contains(QStringLiteral("process")));
    QVERIFY(second.current().sets.empty());
    QVERIFY(!second.session().bound());

    second.prompt.answers = {Answer::Yes};
    QVERIFY(second.start({path}));
    QCOMPARE(second.session().file_path(), path);
    QCOMPARE(second.current().sets.size(), size_t(2));

    // The marker goes with a clean quit of the program that holds it.
    second.shell.reset();
    p().dispatch(cmd::quit);
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral(".mine.json.in-use"))));
}

void TestShell::recoveryCopyAfterCrash()
{
    const QString path = saved_collection(QStringLiteral("mine.json"), 2);
    const QByteArray on_disk = test::read_file(path);
    const QDir support_folder(p().support(QString()));
    const QStringList copies{QStringLiteral("recovery-*")};
    {
        QVERIFY(p().start_in_english({path}));
        p().commands().keep_recovery_copy(); // nothing changed: no copy
        QVERIFY(support_folder.entryList(copies, QDir::Files).isEmpty());
        p().current().sets.resize(5);
        p().session().mark_modified();
        p().commands().keep_recovery_copy();
        QCOMPARE(support_folder.entryList(copies, QDir::Files).size(), 2);
        // The program ends here without its leave procedure, as in a crash.
        p().shell.reset();
    }
    QCOMPARE(test::read_file(path), on_disk);

    p().prompt.answers = {Answer::Yes};
    QVERIFY(p().start_in_english({path}));
    QVERIFY(p().prompt.shown.first().text.contains(path));
    Session &session = p().session();
    QCOMPARE(session.current().sets.size(), size_t(5));
    QCOMPARE(session.file_path(), path);
    QVERIFY(session.modified());
    // The restored changes are kept again at once, under this run's name.
    QCOMPARE(support_folder.entryList(copies, QDir::Files).size(), 2);

    // Saving removes the copy; so does a clean quit.
    p().dispatch(cmd::save);
    QVERIFY(support_folder.entryList(copies, QDir::Files).isEmpty());
    p().session().mark_modified();
    p().commands().keep_recovery_copy();
    p().prompt.answers = {Answer::No};
    p().dispatch(cmd::quit);
    QVERIFY(support_folder.entryList(copies, QDir::Files).isEmpty());

    // A declined copy is removed and not offered again.
    {
        test::RunningProgram crashed(dir->path());
        QVERIFY(crashed.start({path}));
        crashed.current().sets.resize(7);
        crashed.session().mark_modified();
        crashed.commands().keep_recovery_copy();
    }
    p().prompt.answers = {Answer::No};
    QVERIFY(p().start_in_english({path}));
    QVERIFY(support_folder.entryList(copies, QDir::Files).isEmpty());
    QCOMPARE(p().current().sets.size(), size_t(5)); // as saved above
}

// Due reminders are reported after the start-up load and after every Load, and only then.
void TestShell::dueRemindersAfterLoad()
{
    const auto with_reminder = [&](const QString &name, const char *number, qint64 reminder) {
        const QString path = saved_collection(name, 2);
        collection c;
        read_collection_file(path, c, british_english_texts());
        c.sets[1].number = QString::fromLatin1(number);
        c.sets[1].version = 1;
        c.sets[1].reminder_date = reminder;
        return p().write_collection(c, name);
    };
    const QString late =
        with_reminder(QStringLiteral("late.json"), "10270", p().clock.now() - 3 * 86400);
    const QString today = with_reminder(QStringLiteral("today.json"), "6000", p().clock.now());
    const QString ahead =
        with_reminder(QStringLiteral("ahead.json"), "7000", p().clock.now() + 86400);

    // The reports among everything shown (the file requester of Load counts as shown too).
    const auto reports = [&] {
        QStringList texts;
        for (const ScriptedPrompt::Shown &shown : p().prompt.shown) {
            if (shown.text.startsWith(QStringLiteral("Reminder active:"))) {
                texts.append(shown.text);
                if (shown.icon != UserPrompt::Icon::Warning)
                    texts.append(QStringLiteral("(not a warning)"));
            }
        }
        return texts;
    };
    QVERIFY(p().start_in_english({late}));
    QCOMPARE(reports(), QStringList{"Reminder active:\n10270-1:  (-3)"});

    p().prompt.files = {today};
    p().dispatch(cmd::load);
    QCOMPARE(p().session().file_path(), today);
    QCOMPARE(reports().size(), 2);
    QCOMPARE(reports().last(), QStringLiteral("Reminder active:\n6000-1: "));

    // Nothing due, a new collection, a save: no report.
    p().prompt.files = {ahead};
    p().dispatch(cmd::load);
    QCOMPARE(p().session().file_path(), ahead);
    p().dispatch(cmd::new_collection);
    p().prompt.files = {today};
    p().dispatch(cmd::load);
    p().session().mark_modified();
    p().dispatch(cmd::save);
    QCOMPARE(reports().size(), 3);
    QVERIFY(p().start_in_english({ahead}));
    QCOMPARE(reports().size(), 3);
}

// The guide opens in the program's own window, here the one of the source tree the tests were
// built in; the service's documentation stays on the web.
void TestShell::pagesOpenTheGuide()
{
    QVERIFY(p().start_in_english());
    test::UrlCatcher urls;
    for (const char *scheme : {"file", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
    for (const int id : {cmd::manual, cmd::brickset_docs})
        p().dispatch(id);
    for (const char *scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(urls.opened.size(), 1);
    QCOMPARE(urls.opened[0].host(), QStringLiteral("brickset.com"));
    const GuideWindow *guide = p().app().guide_window();
    QVERIFY(guide && guide->isVisible());
    const QString source_guide = QStringLiteral(TANDORA_TEST_DATA "/../../docs/guide.md");
    QCOMPARE(QFileInfo(guide->guide_path()).canonicalFilePath(),
             QFileInfo(source_guide).canonicalFilePath());
    QVERIFY(p().prompt.shown.isEmpty());
}

// scripts/screenshot keeps the README's picture of the main window current through this.
void TestShell::screenshot()
{
    const QString target = qEnvironmentVariable("TANDORA_SCREENSHOT");
    if (target.isEmpty())
        QSKIP("TANDORA_SCREENSHOT names no file");
    // A few sets of the real-service samples, with their downloaded data.
    const QStringList keys = test::write_fixture_set_files(p().cached());
    collection c = test::empty_collection();
    const char *shops[] = {"LEGO Store", "Toy shop", "Flea market"};
    for (qsizetype i = 0; i < std::min<qsizetype>(keys.size(), 24); ++i) {
        own_set s;
        s.number = keys[i].section(u'-', 0, 0);
        s.version = 1;
        s.template_ = i % 7 == 3 ? 2 : 1;
        s.state = 1 + i % 4;
        s.packaging = 1 + i % 3;
        s.instructions = 1;
        s.completeness = 1;
        s.color = i % 9 == 4 ? 0xCCF2FF : -1;
        s.marker = i % 11 == 5 ? 8 : 0;
        s.location = QStringLiteral("Shelf ") + QChar(u'A' + int(i % 4));
        s.purc = {1,         QString::fromLatin1(shops[i % 3]),
                  QString(), p().clock.now() - (i + 1) * 86400 * 9,
                  QString(), 19.99 + double(i * 7 % 60),
                  0,         0,
                  1};
        s.sell.items = 1;
        s.sell.date = -1;
        s.reminder_date = -1;
        s.last_edit = p().clock.now() - (i + 1) * 86400 * 3;
        c.sets.push_back(s);
    }
    QVERIFY(p().start_on(c, QStringLiteral("legosets.json")));
    MainWindow &main = p().main();
    p().list().model().index(0, 0);
    QTest::qWait(200);
    QVERIFY(main.grab().save(target));
}

QTEST_MAIN(TestShell)
#include "ui_test_shell.moc"
