// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_files.h"
#include "app/settings_file.h"
#include "app_shell.h"
#include "app_startup.h"
#include "brickset_fixture.h"
#include "core/clock.h"
#include "core/commands.h"
#include "core/texts.h"
#include "main_list.h"
#include "main_window.h"
#include "properties/column_layout.h"
#include "scripted_prompt.h"
#include "set_list_model.h"
#include "store/collection_file.h"
#include "test_folders.h"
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

class TestShell : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> dir;
    QString home;
    ScriptedPrompt prompt;
    FixedClock clock{1765443600};

    QString support(const QString &name) const
    {
        return home + QStringLiteral("/.local/share/Norvanda/Tandora/") + name;
    }
    QString documents(const QString &name) const
    {
        return home + QStringLiteral("/Documents/") + name;
    }

    // A start-up with British English already chosen.
    std::unique_ptr<AppShell> started(const QStringList &extra = {})
    {
        QDir().mkpath(support(QString()));
        if (!QFileInfo::exists(support(QStringLiteral("1.21_strings.txt"))))
            write_language_file(1, support(QStringLiteral("1.21_strings.txt")));
        return start_program(QStringList{QStringLiteral("tandora")} + extra, prompt, clock);
    }

    QString saved_collection(const QString &path, size_t sets)
    {
        collection c;
        reset_collection(c, british_english_texts());
        c.sets.resize(sets);
        for (own_set &s : c.sets)
            s.reminder_date = no_date; // a reminder on 1970-01-01 would be reported at every load
        write_collection_file(path, c, clock);
        return path;
    }

private Q_SLOTS:
    void init()
    {
        dir.emplace();
        home = test::isolate_home(dir->path());
        prompt = ScriptedPrompt();
    }

    void firstStartAsksForTheLanguage();
    void commandLineFile();
    void registry();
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
    QVERIFY(!start_program({QStringLiteral("tandora")}, prompt, clock));
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].text, QStringLiteral("Deutsch\nEnglish GB\nEnglish US"));
    for (const char *name : {"1.21_currency.txt", "1.21_links.txt", "1.21_urls.txt"})
        QVERIFY(QFileInfo(support(QString::fromLatin1(name))).size() > 0);
    QVERIFY(!QFileInfo::exists(support(QStringLiteral("1.21_strings.txt"))));

    prompt.languages = {0};
    const std::unique_ptr<AppShell> shell =
        start_program({QStringLiteral("tandora")}, prompt, clock);
    QVERIFY(shell);
    QCOMPARE(test::read_file(support(QStringLiteral("1.21_strings.txt"))),
             test::read_file(QStringLiteral(":/lang/de.txt")));
    QCOMPARE(shell->action(cmd::load)->text(), QStringLiteral("Öffnen\tCmd+L"));
    QCOMPARE(shell->session().file_path(), documents(QStringLiteral("legosets.json")));
}

void TestShell::commandLineFile()
{
    const QString path = saved_collection(dir->filePath(QStringLiteral("mine.json")), 3);
    std::unique_ptr<AppShell> shell = started({path});
    QCOMPARE(shell->session().file_path(), path);
    QCOMPARE(shell->session().current().sets.size(), size_t(3));
    QCOMPARE(shell->main_window().windowTitle(), QStringLiteral("Tandora 1.21 - ") + path);

    // The system's "-psn_" argument is not a file; a file that does not exist yet is the one
    // the next save writes.
    shell = started({QStringLiteral("-psn_0_12345")});
    QCOMPARE(shell->session().file_path(), documents(QStringLiteral("legosets.json")));
    const QString fresh = dir->filePath(QStringLiteral("new.json"));
    shell = started({fresh});
    QCOMPARE(shell->session().file_path(), fresh);
    QVERIFY(shell->session().current().sets.empty());
}

void TestShell::registry()
{
    const std::unique_ptr<AppShell> shell = started();
    QCOMPARE(shell->action(cmd::save)->text(), QStringLiteral("Save\tCmd+S"));
    QCOMPARE(shell->action(cmd::import_bs)->text().section(u'\t', 1), QStringLiteral("Cmd+Alt+1"));
    QVERIFY(!shell->action(cmd::json_reserved)->isEnabled());
    // Quit: on Cmd+Q in the menu and on Escape without a menu entry.
    const std::vector<registry_record> quit = shell->registry().find(cmd::quit);
    QCOMPARE(quit.size(), size_t(2));
    QCOMPARE(quit[0].menu, MenuId::menu_bar);
    QCOMPARE(quit[0].shortcut, key::cmd | key::letter('Q'));
    QCOMPARE(quit[1].menu, MenuId::none);
    QCOMPARE(quit[1].shortcut, key::escape);
    // The set editor's Shift+Return.
    const std::vector<registry_record> store = shell->registry().find(cmd::editor_store_new);
    QCOMPARE(store.size(), size_t(1));
    QCOMPARE(store[0].window, WindowId::editor);
    QCOMPARE(shortcut_name(store[0].shortcut), QStringLiteral("Shift+⏎"));
    // Every id of the menu bar reaches the dispatch table, built or not.
    for (const registry_record &r : shell->registry().records())
        QVERIFY(r.id >= 0);
}

void TestShell::shortcutReachesItsId()
{
    const std::unique_ptr<AppShell> shell = started();
    MainWindow &main = shell->main_window();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(shell->session().current().view_settings & 64, 0);
    QTest::keyClick(&main, Qt::Key_M, Qt::ControlModifier); // Cmd+M: sums of the selection
    QCOMPARE(shell->session().current().view_settings & 64, 64);
    QVERIFY(shell->action(cmd::view_option + 6)->isChecked());

    // Escape leaves through the save question; Cancel keeps the program running.
    shell->session().mark_modified();
    prompt.answers = {Answer::Cancel};
    QTest::keyClick(&main, Qt::Key_Escape);
    QCOMPARE(prompt.shown.last().text, QStringLiteral("Database has been changed. Save it?"));
    QVERIFY(main.isVisible());
    QVERIFY(!QFileInfo::exists(support(QStringLiteral("settings.ini"))));
}

void TestShell::panels()
{
    const std::unique_ptr<AppShell> shell = started();
    MainWindow &main = shell->main_window();
    shell->shell().dispatch(cmd::info_width_1 + 1); // two tiles wide
    QCOMPARE(main.info_width(), 127 * 2 + 26);
    shell->shell().dispatch(cmd::hide_filter_panel);
    QCOMPARE(main.filter_height(), 0);
    QCOMPARE(main.info_width(), 127 * 2 + 26);
    shell->shell().dispatch(cmd::hide_info_panel);
    QCOMPARE(main.info_width(), 0);
    shell->shell().dispatch(cmd::reset_panels);
    QCOMPARE(main.info_width(), 280);
    QCOMPARE(main.filter_height(), 170);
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
    const QString path = saved_collection(dir->filePath(QStringLiteral("mine.json")), 2);
    const QString other = saved_collection(dir->filePath(QStringLiteral("other.json")), 5);
    std::unique_ptr<AppShell> shell = started({path});
    Session &session = shell->session();
    session.current().sets.resize(4);
    session.mark_modified();
    prompt.answers = {Answer(answer)};
    prompt.files = {other};
    const QByteArray before = test::read_file(path);

    shell->shell().dispatch(id);

    QCOMPARE(prompt.shown[0].text, QStringLiteral("Database has been changed. Save it?"));
    QCOMPARE(prompt.shown[0].icon, UserPrompt::Icon::Warning);
    QCOMPARE(test::read_file(path) != before, saved);
    if (!left) {
        QCOMPARE(session.file_path(), path);
        QCOMPARE(session.current().sets.size(), size_t(4));
        QVERIFY(session.modified());
        QVERIFY(!QFileInfo::exists(support(QStringLiteral("settings.ini"))));
        return;
    }
    switch (id) {
    case cmd::new_collection:
        QCOMPARE(session.file_path(), documents(QStringLiteral("legosets.json")));
        QVERIFY(session.current().sets.empty());
        QVERIFY(!session.modified());
        break;
    case cmd::load:
        QCOMPARE(session.file_path(), other);
        QCOMPARE(session.current().sets.size(), size_t(5));
        break;
    case cmd::quit:
        QVERIFY(QFileInfo::exists(support(QStringLiteral("settings.ini"))));
        break;
    }
}

void TestShell::saveAsAsksBeforeReplacing()
{
    const QString path = saved_collection(dir->filePath(QStringLiteral("mine.json")), 2);
    const QString taken = saved_collection(dir->filePath(QStringLiteral("taken.json")), 1);
    std::unique_ptr<AppShell> shell = started({path});
    const QByteArray before = test::read_file(taken);
    prompt.files = {dir->filePath(QStringLiteral("taken"))};
    prompt.answers = {Answer::No};
    shell->shell().dispatch(cmd::save_as);
    QCOMPARE(test::read_file(taken), before);
    QVERIFY(prompt.shown.last().text.contains(taken));

    prompt.files = {dir->filePath(QStringLiteral("taken"))};
    prompt.answers = {Answer::Yes};
    shell->shell().dispatch(cmd::save_as);
    QVERIFY(test::read_file(taken) != before);
    QCOMPARE(shell->session().file_path(), taken);

    prompt.files = {dir->filePath(QStringLiteral("fresh.JSON"))};
    shell->shell().dispatch(cmd::save_as);
    QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral("fresh.JSON.json"))));
}

void TestShell::settingsRoundTrip()
{
    QDir().mkpath(support(QString()));
    test::write_file(
        support(QStringLiteral("settings.ini")),
        "[WINDOWS]\nMAIN_STATE = 1024\nMain_PosX = 300\nmain_width = 900\n"
        "[font_mac]\nname = DejaVu Sans\nsize = 12.5\n[Panels]\nINFOBOX_WIDTH = 333\n");
    std::unique_ptr<AppShell> shell = started();
    // A minimised window comes back maximised at the default place and size.
    QCOMPARE(shell->shell().settings().main_state, window_maximised);
    QCOMPARE(shell->shell().settings().main_posx, 0);
    QCOMPARE(list_font(shell->shell().settings()).pixelSize(), 12);
    QCOMPARE(QApplication::font().pixelSize(), 12);
    Settings thirteen_and_a_half = shell->shell().settings();
    thirteen_and_a_half.font_mac_size = 13.5;
    QCOMPARE(list_font(thirteen_and_a_half).pixelSize(), 14);

    shell->shell().dispatch(cmd::quit);
    const Settings written =
        read_settings(support(QStringLiteral("settings.ini")), QSize(1920, 1080));
    QCOMPARE(written.font_mac_size, 12.5);
    QCOMPARE(written.font_mac_name, QStringLiteral("DejaVu Sans"));
    QVERIFY(test::read_file(support(QStringLiteral("settings.ini"))).contains("size = 12.5\n"));
}

void TestShell::formatsTickAndStay()
{
    std::unique_ptr<AppShell> shell = started();
    collection &c = shell->session().current();
    QVERIFY(shell->action(cmd::date_mask + 0)->isChecked());
    shell->action(cmd::date_mask + 3)->trigger();
    QCOMPARE(c.fmt_date, QStringLiteral("%yyyy-%mm-%dd"));
    QVERIFY(shell->action(cmd::date_mask + 3)->isChecked());
    QVERIFY(!shell->action(cmd::date_mask + 0)->isChecked());
    // Choosing the ticked entry again keeps its tick.
    shell->action(cmd::date_mask + 3)->trigger();
    QVERIFY(shell->action(cmd::date_mask + 3)->isChecked());
    shell->action(cmd::decimal_separator + 0)->trigger();
    QCOMPARE(c.fmt_decimal, 44);
    shell->action(cmd::thousands_separator + 4)->trigger();
    QCOMPARE(c.fmt_thousand, 32);
    shell->action(cmd::currency + 22)->trigger();
    QCOMPARE(c.fmt_currency, 22);
    QVERIFY(shell->action(cmd::currency + 22)->isChecked());
    QVERIFY(!shell->action(cmd::currency + 21)->isChecked());
    // Formats belong to the collection: a quit must not drop them unasked.
    QVERIFY(shell->session().modified());
    QVERIFY(shell->main_window().windowTitle().endsWith(QStringLiteral(" *")));
}

void TestShell::backupStepsAndVipStock()
{
    std::unique_ptr<AppShell> shell = started();
    collection &c = shell->session().current();
    prompt.texts = {QStringLiteral("5"), QStringLiteral("42"), QStringLiteral(""), std::nullopt};
    shell->shell().dispatch(cmd::backup_steps);
    QCOMPARE(c.backup_steps, 5);
    shell->shell().dispatch(cmd::backup_steps);
    QCOMPARE(c.backup_steps, 9);
    shell->shell().dispatch(cmd::backup_steps);
    shell->shell().dispatch(cmd::backup_steps);
    QCOMPARE(c.backup_steps, 9);
    QVERIFY(!shell->session().modified());

    prompt.texts = {QStringLiteral("12,5")};
    shell->shell().dispatch(cmd::offset_vip);
    QCOMPARE(c.vip_stock, 12.5);
    QVERIFY(shell->session().modified());
    QVERIFY(shell->main_window().windowTitle().endsWith(QStringLiteral(" *")));
}

// A file that fails to load at start-up must survive every later save: the empty collection
// is bound to no file, and Save asks where to.
void TestShell::damagedFileIsNeverWrittenOver()
{
    const QString path = dir->filePath(QStringLiteral("legosets.json"));
    test::write_file(path, "{\"version\": \"L22\", \"sets\": [ broken");
    const QByteArray damaged = test::read_file(path);
    std::unique_ptr<AppShell> shell = started({path});
    Session &session = shell->session();
    QVERIFY(!session.bound());
    QCOMPARE(shell->main_window().windowTitle(),
             QStringLiteral("Tandora 1.21 - (not loaded) ") + path);

    session.current().sets.resize(1);
    session.mark_modified();
    for (int i = 0; i < 3; ++i) {
        prompt.files = {}; // Save asks for a file; cancelled, nothing is written
        shell->shell().dispatch(cmd::save);
    }
    QCOMPARE(test::read_file(path), damaged);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".backup1")));
    QVERIFY(session.modified());

    // Quitting with Yes asks where to save; cancelling that keeps the program running.
    prompt.answers = {Answer::Yes};
    shell->shell().dispatch(cmd::quit);
    QVERIFY(shell->main_window().isVisible());
    QCOMPARE(test::read_file(path), damaged);

    // Saving elsewhere binds the collection to that file.
    const QString other = dir->filePath(QStringLiteral("rescued.json"));
    prompt.files = {other};
    shell->shell().dispatch(cmd::save);
    QCOMPARE(session.file_path(), other);
    QVERIFY(!session.modified());
    QCOMPARE(test::read_file(path), damaged);
}

void TestShell::damagedFileOffersNewestGoodBackup()
{
    const QString path = dir->filePath(QStringLiteral("legosets.json"));
    saved_collection(path + QStringLiteral(".backup2"), 2);
    saved_collection(path + QStringLiteral(".backup1"), 3);
    test::write_file(path + QStringLiteral(".backup1"), "damaged too");
    test::write_file(path, "not json");

    // Declined: the program goes on with an empty collection bound to no file.
    std::unique_ptr<AppShell> shell = started({path});
    QVERIFY(prompt.shown.last().text.contains(path + QStringLiteral(".backup2")));
    QVERIFY(shell->session().current().sets.empty());
    QVERIFY(!shell->session().bound());

    prompt.answers = {Answer::Yes};
    shell = started({path});
    Session &session = shell->session();
    QCOMPARE(session.current().sets.size(), size_t(2));
    QVERIFY(!session.bound());
    QVERIFY(session.modified());
    QCOMPARE(shell->main_window().windowTitle(),
             QStringLiteral("Tandora 1.21 - (unsaved copy of) ") + path +
                 QStringLiteral(".backup2 *"));
    // Save starts beside the damaged file; saving over it needs the user's Yes and keeps
    // the damaged file as a backup.
    const QByteArray damaged = test::read_file(path);
    prompt.files = {path};
    prompt.answers = {Answer::Yes};
    shell->shell().dispatch(cmd::save);
    QCOMPARE(session.file_path(), path);
    QCOMPARE(test::read_file(path + QStringLiteral(".backup1")), damaged);
}

void TestShell::saveRedrawsTheList()
{
    const QString path = saved_collection(dir->filePath(QStringLiteral("mine.json")), 2);
    std::unique_ptr<AppShell> shell = started({path});
    shell->session().current().sets[0].last_edit = clock.now() + 10;
    shell->session().mark_modified();
    QSignalSpy redrawn(&shell->main_list().model(), &QAbstractItemModel::dataChanged);
    shell->shell().dispatch(cmd::save);
    QVERIFY(!redrawn.isEmpty());
}

void TestShell::collectionOpenElsewhere()
{
    const QString path = saved_collection(dir->filePath(QStringLiteral("mine.json")), 2);
    const std::unique_ptr<AppShell> first = started({path});
    QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral(".mine.json.in-use"))));

    // A second program asks; No leaves it without the collection.
    std::unique_ptr<AppShell> second = started({path});
    QVERIFY(prompt.shown.last().text.startsWith(
        QStringLiteral("This database is open in another program:\n") + path));
    QVERIFY(prompt.shown.last().text.contains(QStringLiteral("process")));
    QVERIFY(second->session().current().sets.empty());
    QVERIFY(!second->session().bound());

    prompt.answers = {Answer::Yes};
    second = started({path});
    QCOMPARE(second->session().file_path(), path);
    QCOMPARE(second->session().current().sets.size(), size_t(2));

    // The marker goes with a clean quit of the program that holds it.
    second.reset();
    first->shell().dispatch(cmd::quit);
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral(".mine.json.in-use"))));
}

void TestShell::recoveryCopyAfterCrash()
{
    const QString path = saved_collection(dir->filePath(QStringLiteral("mine.json")), 2);
    const QByteArray on_disk = test::read_file(path);
    const QDir support_folder(support(QString()));
    const QStringList copies{QStringLiteral("recovery-*")};
    {
        std::unique_ptr<AppShell> shell = started({path});
        shell->shell().keep_recovery_copy(); // nothing changed: no copy
        QVERIFY(support_folder.entryList(copies, QDir::Files).isEmpty());
        shell->session().current().sets.resize(5);
        shell->session().mark_modified();
        shell->shell().keep_recovery_copy();
        QCOMPARE(support_folder.entryList(copies, QDir::Files).size(), 2);
        // The program ends here without its leave procedure, as in a crash.
    }
    QCOMPARE(test::read_file(path), on_disk);

    prompt.answers = {Answer::Yes};
    std::unique_ptr<AppShell> shell = started({path});
    QVERIFY(prompt.shown.first().text.contains(path));
    Session &session = shell->session();
    QCOMPARE(session.current().sets.size(), size_t(5));
    QCOMPARE(session.file_path(), path);
    QVERIFY(session.modified());
    // The restored changes are kept again at once, under this run's name.
    QCOMPARE(support_folder.entryList(copies, QDir::Files).size(), 2);

    // Saving removes the copy; so does a clean quit.
    shell->shell().dispatch(cmd::save);
    QVERIFY(support_folder.entryList(copies, QDir::Files).isEmpty());
    shell->session().mark_modified();
    shell->shell().keep_recovery_copy();
    prompt.answers = {Answer::No};
    shell->shell().dispatch(cmd::quit);
    QVERIFY(support_folder.entryList(copies, QDir::Files).isEmpty());

    // A declined copy is removed and not offered again.
    {
        std::unique_ptr<AppShell> crashed = started({path});
        crashed->session().current().sets.resize(7);
        crashed->session().mark_modified();
        crashed->shell().keep_recovery_copy();
    }
    prompt.answers = {Answer::No};
    shell = started({path});
    QVERIFY(support_folder.entryList(copies, QDir::Files).isEmpty());
    QCOMPARE(shell->session().current().sets.size(), size_t(5)); // as saved above
}

// scripts/screenshot keeps the README's picture of the main window current through this.
// Due reminders are reported after the start-up load and after every Load, and only then.
void TestShell::dueRemindersAfterLoad()
{
    const auto with_reminder = [&](const QString &name, const char *number, qint64 reminder) {
        const QString path = saved_collection(dir->filePath(name), 2);
        collection c;
        read_collection_file(path, c, british_english_texts());
        c.sets[1].number = QString::fromLatin1(number);
        c.sets[1].version = 1;
        c.sets[1].reminder_date = reminder;
        write_collection_file(path, c, clock);
        return path;
    };
    const QString late =
        with_reminder(QStringLiteral("late.json"), "10270", clock.now() - 3 * 86400);
    const QString today = with_reminder(QStringLiteral("today.json"), "6000", clock.now());
    const QString ahead = with_reminder(QStringLiteral("ahead.json"), "7000", clock.now() + 86400);

    // The reports among everything shown (the file requester of Load counts as shown too).
    const auto reports = [&] {
        QStringList texts;
        for (const ScriptedPrompt::Shown &shown : prompt.shown) {
            if (shown.text.startsWith(QStringLiteral("Reminder active:"))) {
                texts.append(shown.text);
                if (shown.icon != UserPrompt::Icon::Warning)
                    texts.append(QStringLiteral("(not a warning)"));
            }
        }
        return texts;
    };
    std::unique_ptr<AppShell> shell = started({late});
    QCOMPARE(reports(), QStringList{"Reminder active:\n10270-1:  (-3)"});

    prompt.files = {today};
    shell->shell().dispatch(cmd::load);
    QCOMPARE(shell->session().file_path(), today);
    QCOMPARE(reports().size(), 2);
    QCOMPARE(reports().last(), QStringLiteral("Reminder active:\n6000-1: "));

    // Nothing due, a new collection, a save: no report.
    prompt.files = {ahead};
    shell->shell().dispatch(cmd::load);
    QCOMPARE(shell->session().file_path(), ahead);
    shell->shell().dispatch(cmd::new_collection);
    prompt.files = {today};
    shell->shell().dispatch(cmd::load);
    shell->session().mark_modified();
    shell->shell().dispatch(cmd::save);
    QCOMPARE(reports().size(), 3);
    shell = started({ahead});
    QCOMPARE(reports().size(), 3);
}

// The program's own pages have no site: website, manual and donations open the user guide,
// here the one of the source tree the tests were built in; the service's page stays on the web.
void TestShell::pagesOpenTheGuide()
{
    const std::unique_ptr<AppShell> shell = started();
    test::UrlCatcher urls;
    for (const char *scheme : {"file", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
    for (const int id : {cmd::website, cmd::manual, cmd::donate, cmd::brickset_docs})
        shell->shell().dispatch(id);
    for (const char *scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(urls.opened.size(), 4);
    const QString guide =
        QFileInfo(QStringLiteral(TANDORA_TEST_DATA "/../../docs/guide.md")).canonicalFilePath();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QFileInfo(urls.opened[i].toLocalFile()).canonicalFilePath(), guide);
    QCOMPARE(urls.opened[3].host(), QStringLiteral("brickset.com"));
    QVERIFY(prompt.shown.isEmpty());
}

void TestShell::screenshot()
{
    const QString target = qEnvironmentVariable("TANDORA_SCREENSHOT");
    if (target.isEmpty())
        QSKIP("TANDORA_SCREENSHOT names no file");
    // A few sets of the real-service samples, with their downloaded data.
    QDir().mkpath(support(QString()));
    const QStringList keys = test::write_fixture_set_files(support(QStringLiteral("brickset")));
    collection c;
    reset_collection(c, british_english_texts());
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
                  QString(), clock.now() - (i + 1) * 86400 * 9,
                  QString(), 19.99 + double(i * 7 % 60),
                  0,         0,
                  1};
        s.sell.items = 1;
        s.sell.date = -1;
        s.reminder_date = -1;
        s.last_edit = clock.now() - (i + 1) * 86400 * 3;
        c.sets.push_back(s);
    }
    const QString path = dir->filePath(QStringLiteral("legosets.json"));
    write_collection_file(path, c, clock);
    const std::unique_ptr<AppShell> shell = started({path});
    MainWindow &main = shell->main_window();
    shell->main_list().model().index(0, 0);
    QTest::qWait(200);
    QVERIFY(main.grab().save(target));
}

QTEST_MAIN(TestShell)
#include "ui_test_shell.moc"
