// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "core/commands.h"
#include "core/request_log.h"
#include "download_area.h"
#include "fake_services.h"
#include "info_panel.h"
#include "properties/catalogue.h"
#include "properties/property_values.h"
#include "running_program.h"
#include "services/endpoints.h"
#include "services/set_data_cache.h"
#include "text_window.h"
#include "url_catcher.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <optional>

using namespace tandora;

namespace {

// Expected texts are looked up in the British English texts, so each check passes only while the
// program shows those same texts.
const Texts &british()
{
    return british_english_texts();
}

} // namespace

// One program per test, started on a made-up collection and pointed at fake services. The checks
// then read the download area, the files in the cache, the requests the fakes received and the
// messages the scripted prompt recorded.
class TestDownloads : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    std::optional<test::FakeServices> fake;
    // initTestCase makes this the handler for file URLs, so whatever the program opens through
    // QDesktopServices is recorded in urls.opened and no real viewer starts.
    test::UrlCatcher urls;

    // The program started on a collection of these sets with these download options.
    bool start(const QStringList &keys, qint64 load_settings,
               const QStringList &extra_figs = QStringList(),
               const std::function<void(collection &)> &adjust = {})
    {
        // adjust runs before load_settings and extra_figs are assigned, so a test cannot change
        // those two through adjust; the arguments always win.
        collection c = test::collection_of(keys);
        if (adjust)
            adjust(c);
        c.load_settings = load_settings;
        c.extra_figs = extra_figs;
        return p().start_on(c);
    }

    // Dereferences without a check: the main window's info panel must already have its download
    // area.
    DownloadArea &area() { return *p().main().info_panel()->download_area(); }

    // Every message shown so far, a line each.
    QString messages()
    {
        // Each message is followed by a newline, so one message "x" gives "x\n";
        // refreshWhatChanged compares against a text plus u'\n' for that reason.
        QString all;
        for (const test::ScriptedPrompt::Shown &shown : p().prompt.shown)
            all += shown.text + u'\n';
        return all;
    }

    // ORs bit_value of each listed bit into one setting, e.g. options({load_bit::set_data,
    // load_bit::minifigs}) has both bits set; an empty list gives 0, which is no download option
    // at all.
    static qint64 options(std::initializer_list<int> bits)
    {
        qint64 value = 0;
        for (const int bit : bits)
            value |= bit_value(bit);
        return value;
    }

private Q_SLOTS:
    // The handler stays registered for the whole test case and is removed in cleanupTestCase, so
    // every test's opened URLs reach the same catcher.
    void initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init()
    {
        begin_program();
        // The catcher outlives each test, so its record is emptied here; openAndRevealTheDataFile
        // compares the whole list.
        urls.opened.clear();
        // A new set of fake services for each test, so added sets, stalls, accepted keys and
        // request counts never carry over.
        fake.emplace();
        p().language_chosen_before();
        // The endpoints file sends the program's requests to the fakes; sharedKeyQuestion writes
        // its own version over this one.
        p().write_support_file(QStringLiteral("1.21_urls.txt"), fake->endpoints_file());
    }
    void cleanup()
    {
        // The program ends (and stops its job) before the services it talks to.
        program.reset();
        // The services go next, and the temporary folder is reset last.
        fake.reset();
        dir.reset();
    }

    void contextMenuEntries();
    void jobOverTheSelection();
    void refreshWhatChanged();
    void sharedKeyQuestion_data();
    void sharedKeyQuestion();
    void stopEndsTheJobAndShowsWhatWasDone();
    void additionalFiguresIgnoreTheOptions();
    void deleteCachedData();
    void openAndRevealTheDataFile();
    void dataFolderDefineAndReset();
    void keyUsageInTheTextWindow();
};

void TestDownloads::contextMenuEntries()
{
    // The menu is checked by position: separator at index 7, then the five data entries at 8 to
    // 12, three of them with their shortcut after a tab; an entry added before them moves every
    // index.
    QVERIFY(start({}, 0));
    const QList<QAction *> entries = p().list_menu()->actions();
    QVERIFY(entries.size() > 12);
    QVERIFY(entries[7]->isSeparator());
    QCOMPARE(test::RunningProgram::plain_text(entries[8]),
             british().text(u"menu_bs_receive") + QStringLiteral("\tAlt+U"));
    QCOMPARE(test::RunningProgram::plain_text(entries[9]), british().text(u"menu_bs_refresh"));
    QCOMPARE(test::RunningProgram::plain_text(entries[10]), british().text(u"menu_bs_remove"));
    QCOMPARE(test::RunningProgram::plain_text(entries[11]),
             british().text(u"menu_bs_xml_open") + QStringLiteral("\tAlt+O"));
    QCOMPARE(test::RunningProgram::plain_text(entries[12]),
             british().text(u"menu_bs_xml_show") + QStringLiteral("\tAlt+B"));
    // Each of the five data commands must also be one the shell handles.
    for (const int id :
         {cmd::data_receive, cmd::data_refresh, cmd::data_remove, cmd::data_open, cmd::data_reveal})
        QVERIFY(Shell::handles(id));
}

void TestDownloads::jobOverTheSelection()
{
    // The fakes know 10030-1 with a name and 6210-1 without one; 9999-1 stays unknown, and only
    // 10030-1 gets an inventory page, listing sw0001a twice.
    fake->add_set(QStringLiteral("10030-1"), QStringLiteral("Star Destroyer"));
    fake->add_set(QStringLiteral("6210-1"));
    fake->add_page(QStringLiteral("S=10030-1"),
                   test::FakeServices::inventory_page({{QStringLiteral("sw0001a"), 2, {}}}));
    // 4000-1 is known as a set the service does not have: it is not asked for again.
    p().write_cached(QStringLiteral("4000-1.set"),
                     R"({"status":"success","matches":1,"sets":[{"number":"4000",)"
                     R"("numberVariant":1,"notBrickset":1}]})");
    // Five rows: 10030-1 twice, 9999-1 unknown to the service, and 4000-1 already cached as not on
    // the service.
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("6210-1"), QStringLiteral("9999-1"),
                   QStringLiteral("10030-1"), QStringLiteral("4000-1")},
                  options({load_bit::set_data, load_bit::minifigs, load_bit::show_summary}), {},
                  [](collection &c) {
                      // Listed in another order than the file's: the queue runs down the list.
                      c.sort_col = prop::set_key;
                      c.sort_dir = sort_order::descending;
                  }));
    // -1 is the file date these tests expect for a set without a data file, both before any
    // download and after removal.
    QVERIFY(p().set(QStringLiteral("10030-1")).bs->filedate == -1);
    QStringList listed;
    // Collects distinct keys in row order without 4000-1. The inequality proves the descending
    // sort changed the order from the file's, so the request check below really follows the list.
    for (size_t row = 0; row < p().list().rows().size(); ++row) {
        const QString key = set_key(p().current().sets[p().list().rows().set_at(row)]);
        if (!listed.contains(key) && key != QStringLiteral("4000-1"))
            listed.append(key);
    }
    QCOMPARE(listed.size(), 3);
    QVERIFY(listed != QStringList({QStringLiteral("10030-1"), QStringLiteral("6210-1"),
                                   QStringLiteral("9999-1")}));

    // The download area shows with the current set, before any other set info.
    InfoPanel *panel = p().main().info_panel();
    p().select({QStringLiteral("10030-1")});
    QTRY_VERIFY(panel->upper_container()->isVisibleTo(panel));
    // Before any download the received line says there is no data and the button offers to
    // receive.
    QCOMPARE(area().received_line()->text(), british().text(u"txt_no_data"));
    QVERIFY(area().download_button()->isVisibleTo(panel));
    QCOMPARE(area().download_button()->text(), british().text(u"menu_bs_receive"));
    QCOMPARE(area().options_button()->toolTip(), british().text(u"tip_setting"));
    QCOMPARE(area().stop_button()->toolTip(), british().text(u"tip_cancel"));
    area().options_button()->click();
    QTRY_VERIFY(p().download_options_menu()->isVisible());
    p().download_options_menu()->hide();

    // Selecting by key covers both rows of 10030-1.
    p().select({QStringLiteral("10030-1"), QStringLiteral("6210-1"), QStringLiteral("9999-1"),
                QStringLiteral("4000-1")});

    area().download_button()->click();
    QVERIFY(p().commands().download_running());
    QVERIFY(area().running());
    QCOMPARE(area().progress_bar()->maximum(), 3); // two copies of one set, one skipped
    QVERIFY(!area().download_button()->isVisibleTo(&area()));
    QVERIFY(area().stop_button()->isVisibleTo(&area()));
    // The job runs on its own; this waits up to 20 seconds for it to end.
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 20000);

    // Only sets the fake knows get files: set data, picture and minifigure list for 10030-1, set
    // data for 6210-1, nothing for 9999-1.
    for (const char *name : {"10030-1.set", "10030-1.jpg", "10030-1.mini", "6210-1.set"})
        QVERIFY2(QFileInfo(p().cached(QString::fromLatin1(name))).size() > 0, name);
    QVERIFY(!QFileInfo::exists(p().cached(QStringLiteral("9999-1.set"))));
    // One getSets call for the three, in list order.
    QStringList asked;
    // Takes the percent-decoded setNumber value of each getSets request, the text between
    // "'setNumber':'" and the next quote. The single value must be the three listed keys joined by
    // commas, in row order.
    for (const QString &request : fake->requests()) {
        if (request.startsWith(QStringLiteral("/api/v3.asmx/getSets")))
            asked.append(QUrl::fromPercentEncoding(request.toUtf8())
                             .section(QStringLiteral("'setNumber':'"), 1, 1)
                             .section(u'\'', 0, 0));
    }
    QCOMPARE(asked, QStringList{listed.join(u',')});
    // The cache was read again: the sets are linked to what arrived.
    QCOMPARE(p().set(QStringLiteral("10030-1")).bs->set().name, QStringLiteral("Star Destroyer"));
    // The page listed sw0001a with a count of 2, which gives two upper-case entries.
    QCOMPARE(p().set(QStringLiteral("10030-1")).bl->figure_id,
             QStringList({QStringLiteral("SW0001A"), QStringLiteral("SW0001A")}));

    QCOMPARE(p().prompt.shown.size(), 1);
    const QString summary = p().prompt.shown[0].text;
    QCOMPARE(p().prompt.shown[0].icon, UserPrompt::Icon::Information);
    // Sets 2/3 because 9999-1 is unknown, one call for all three, figures 1/3 because only 10030-1
    // has a page. A blank line follows, and then the per-set problems.
    QVERIFY2(summary.startsWith(british().text(u"brickset_sum_set") + QStringLiteral(": 2/3\n") +
                                british().text(u"brickset_sum_calls") + QStringLiteral(": 1\n") +
                                british().text(u"brickset_sum_fig") + QStringLiteral(": 1/3\n\n")),
             qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("9999-1: ") + british().text(u"brickset_no_data")),
             qPrintable(summary));
    QVERIFY(!summary.contains(u'\r'));

    // Back to idle; the received line of the current set tells when its data came.
    QVERIFY(!area().running());
    QVERIFY(area().download_button()->isVisibleTo(&area()));
    QVERIFY(!area().progress_bar()->isVisibleTo(&area()));
    p().select({QStringLiteral("10030-1")});
    // After the job the current set's received line begins with the received text and a space.
    QTRY_VERIFY2(area().received_line()->text().startsWith(british().text(u"txt_received") + u' '),
                 qPrintable(area().received_line()->text()));

    // A second job counts from 0 again; without the summary option only problems are shown.
    p().prompt.shown.clear();
    // 9999-1 now exists on the fake, so the second job succeeds; 1/1 shows the counts started
    // again from zero.
    fake->add_set(QStringLiteral("9999-1"));
    p().select({QStringLiteral("9999-1")});
    p().dispatch(cmd::data_receive);
    QCOMPARE(area().progress_bar()->value(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 20000);
    QCOMPARE(p().prompt.shown.size(), 1);
    QVERIFY2(p().prompt.shown[0].text.startsWith(british().text(u"brickset_sum_set") +
                                                 QStringLiteral(": 1/1\n")),
             qPrintable(p().prompt.shown[0].text));

    // Without show_summary a job where nothing went wrong shows no message at all.
    p().current().load_settings = options({load_bit::set_data});
    p().prompt.shown.clear();
    p().dispatch(cmd::data_receive);
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 20000);
    QVERIFY(p().prompt.shown.isEmpty());

    // Neither set data nor minifigures chosen: no job.
    p().current().load_settings = options({load_bit::show_summary});
    p().dispatch(cmd::data_receive);
    QVERIFY(!p().commands().download_running());
}

void TestDownloads::refreshWhatChanged()
{
    fake->add_set(QStringLiteral("10030-1"));
    fake->add_set(QStringLiteral("6210-1"));
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("6210-1"), QStringLiteral("9999-1")},
                  options({load_bit::set_data, load_bit::minifigs})));
    // Nothing downloaded yet: nothing to refresh.
    p().select({QStringLiteral("10030-1"), QStringLiteral("6210-1"), QStringLiteral("9999-1")});
    // With no data downloaded yet, the refresh only shows its message and makes no getSets call.
    p().dispatch(cmd::data_refresh);
    QVERIFY(!p().commands().download_running());
    QCOMPARE(messages(), british().text(u"brickset_refresh_none") + u'\n');
    QCOMPARE(fake->sets_calls(), 0);

    p().prompt.shown.clear();
    p().dispatch(cmd::data_receive);
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 20000);
    p().prompt.shown.clear();
    // Minifigure page requests after the first job; the refresh must add none.
    const qsizetype pages = fake->request_count(QStringLiteral("/bl/"));
    fake->add_set(QStringLiteral("6210-1"), QStringLiteral("Renamed"));
    // A rename dated one day ahead makes 6210-1 newer than its download.
    fake->set_updated(QStringLiteral("6210-1"),
                      QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate));
    p().select({QStringLiteral("10030-1"), QStringLiteral("6210-1"), QStringLiteral("9999-1")});
    p().dispatch(cmd::data_refresh);
    QVERIFY(p().commands().download_running());
    QCOMPARE(area().progress_bar()->maximum(), 2); // the sets with data
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 20000);
    // Two calls in all, one from the receive and one from the refresh, and only the refresh's call
    // carries updatedSince.
    QCOMPARE(fake->sets_calls(), 2);
    QCOMPARE(fake->requests().filter(QStringLiteral("'updatedSince':'")).size(), 1);
    QCOMPARE(fake->request_count(QStringLiteral("/bl/")), pages);
    QCOMPARE(p().set(QStringLiteral("6210-1")).bs->set().name, QStringLiteral("Renamed"));
    QVERIFY(p().prompt.shown.isEmpty()); // nothing went wrong, and 10030-1 is no "no data"
}

void TestDownloads::sharedKeyQuestion_data()
{
    // Rows: an own key typed with spaces is trimmed; No goes on with the shared key; Cancel, a
    // cancelled input box or a key with a space start no job.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("typed"); // "-": the input box cancelled
    QTest::addColumn<QString>("key");   // the key the job used; empty: no job
    const QString shared = QString::fromUtf16(built_in_api_key);
    QTest::newRow("own key entered") << int(UserPrompt::Answer::Yes) << " my-own-key "
                                     << "my-own-key";
    QTest::newRow("shared key after all") << int(UserPrompt::Answer::No) << "" << shared;
    QTest::newRow("not now") << int(UserPrompt::Answer::Cancel) << ""
                             << "";
    QTest::newRow("input cancelled") << int(UserPrompt::Answer::Yes) << "-"
                                     << "";
    QTest::newRow("not a key") << int(UserPrompt::Answer::Yes) << "a b"
                               << "";
}

void TestDownloads::sharedKeyQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    // One set per call: 60 sets are more calls than the shared key should be asked for.
    QByteArray endpoints = fake->endpoints_file();
    // With one set per call the 60 sets need 60 calls, enough for the question about the shared
    // key.
    endpoints.replace("listsize = 100", "listsize = 1");
    p().write_support_file(QStringLiteral("1.21_urls.txt"), endpoints);
    QStringList keys;
    for (int i = 1; i <= 60; ++i)
        keys.append(QStringLiteral("%1-1").arg(i));
    // When no job should run, the fake accepts only "none", so any request that did go out would
    // use a key it refuses.
    fake->set_accepted_key(key.isEmpty() ? QStringLiteral("none") : key.trimmed());
    QVERIFY(start(keys, options({load_bit::set_data})));
    p().select(keys);
    p().prompt.answers = {UserPrompt::Answer(answer)};
    // For "-" no text is queued, so the input box gets nothing, as if cancelled.
    if (typed != u"-")
        p().prompt.texts = {typed};
    p().dispatch(cmd::data_receive);
    QVERIFY(!p().prompt.shown.isEmpty());
    const QString question = p().prompt.shown[0].text;
    // The question names the 60 sets and the page for requesting a key, and ends with the question
    // about an own key.
    QVERIFY2(question.contains(QStringLiteral("60")), qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("https://brickset.com/tools/webservices/requestkey")));
    QVERIFY(question.endsWith(british().text(u"brickset_own_key_ask")));
    // Right after the dispatch a job runs only in rows that expect a key.
    QCOMPARE(p().commands().download_running(), !key.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 20000);
    if (key.isEmpty()) {
        // No job: no API request went out, and no key was stored in the endpoints file.
        QCOMPARE(fake->request_count(QStringLiteral("/api/")), 0);
        if (typed == u"a b")
            QVERIFY(messages().contains(british().text(u"brickset_own_key_bad")));
        QCOMPARE(load_endpoints(p().support(QStringLiteral("1.21_urls.txt"))).apikey, QString());
        return;
    }
    QCOMPARE(fake->sets_calls(), 60);
    for (const QString &request : fake->requests().filter(QStringLiteral("/api/")))
        QVERIFY2(request.contains(QStringLiteral("apiKey=") + key), qPrintable(request));
    const QString stored = load_endpoints(p().support(QStringLiteral("1.21_urls.txt"))).apikey;
    // Every call used the chosen key, but only an entered own key is stored; the shared key leaves
    // the stored key empty.
    QCOMPARE(stored, answer == int(UserPrompt::Answer::Yes) ? key : QString());
}

void TestDownloads::stopEndsTheJobAndShowsWhatWasDone()
{
    fake->add_set(QStringLiteral("10030-1"));
    fake->add_set(QStringLiteral("6210-1"));
    // Requests to the inventory page hang, so the job stops at the first set's minifigures.
    fake->stall(QStringLiteral("/bl/catalogItemInv.asp"));
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("6210-1")},
                  options({load_bit::set_data, load_bit::minifigs})));
    // Written after the start, so the set was linked before this list existed.
    p().write_cached(QStringLiteral("6210-1.mini"), R"({"figlist":[]})");

    p().select({QStringLiteral("10030-1"), QStringLiteral("6210-1")});
    p().dispatch(cmd::data_receive);
    // Waits for the first, hanging page request; by then one set counts as done and the status
    // line names 10030-1 as download 1 of 2.
    QTRY_VERIFY_WITH_TIMEOUT(fake->request_count(QStringLiteral("/bl/catalogItemInv.asp")) == 1,
                             20000);
    QTRY_COMPARE(area().progress_bar()->value(), 1);
    QVERIFY(area().status_line()->text().startsWith(QStringLiteral("     Download 1/2: 10030-1")));

    // Nothing is removed while the worker may write; a second job does not start.
    p().prompt.answers = {UserPrompt::Answer::Yes};
    p().dispatch(cmd::data_remove);
    QVERIFY(QFileInfo::exists(p().cached(QStringLiteral("10030-1.set"))));
    QVERIFY(QFileInfo::exists(p().cached(QStringLiteral("6210-1.mini"))));
    p().dispatch(cmd::data_receive);
    // Cleared after the remove and the second receive, so the count below covers only the summary
    // the stop shows.
    p().prompt.shown.clear();
    // The summary follows the option as it is at the end of the job.
    p().dispatch(cmd::download_option + load_bit::show_summary);

    QElapsedTimer timer;
    timer.start();
    area().stop_button()->click();
    // Far below the transfer's own stall limit of a minute.
    QVERIFY(timer.elapsed() < 20000);
    QVERIFY(!p().commands().download_running());
    QVERIFY(!area().running());
    // Both sets' data came before the stop, and no minifigure list was fetched, so figures 0/2.
    QCOMPARE(p().prompt.shown.size(), 1);
    // Both sets came in the one getSets call made before the stop.
    QVERIFY2(p().prompt.shown[0].text.startsWith(
                 british().text(u"brickset_sum_set") + QStringLiteral(": 2/2\n") +
                 british().text(u"brickset_sum_calls") + QStringLiteral(": 1\n") +
                 british().text(u"brickset_sum_fig") + QStringLiteral(": 0/2\n")),
             qPrintable(p().prompt.shown[0].text));
    QVERIFY(p().set(QStringLiteral("10030-1")).bs->filedate != -1);
    QCOMPARE(fake->request_count(QStringLiteral("/api/v3.asmx/getSets")), 1);

    // Quitting while a job runs stops it without a word.
    p().dispatch(cmd::data_receive);
    QTRY_VERIFY_WITH_TIMEOUT(fake->request_count(QStringLiteral("/bl/catalogItemInv.asp")) == 2,
                             20000);
    p().prompt.shown.clear();
    // Marked unmodified so quitting has no unsaved changes to ask about; any message would then
    // come from the running job.
    p().session().mark_modified(false);
    p().dispatch(cmd::quit);
    QVERIFY(!p().commands().download_running());
    QVERIFY(p().prompt.shown.isEmpty());
    // The run made transfers, so it left its exit log.
    const QString log = p().commands().program().folders().log_folder +
                        exit_log_name(p().clock.now()) + QStringLiteral(".log");
    // The log is named after the test clock's time; removing it checks that it exists and leaves
    // the folder as it was.
    QVERIFY(QFile::remove(log));
}

void TestDownloads::additionalFiguresIgnoreTheOptions()
{
    fake->add_page(QStringLiteral("S=10030-1"),
                   test::FakeServices::inventory_page({{QStringLiteral("sw0001a"), 1, {}}}));
    // Set data only, for 6210-1, but three extra figures spread over two other sets.
    QVERIFY(start({QStringLiteral("6210-1")}, options({load_bit::set_data}),
                  {QStringLiteral("10030-1:sw0001a"), QStringLiteral("10030-1:sw0002"),
                   QStringLiteral("7140-1:sw0003")}));
    QVERIFY(p().activate(&p().main()));
    // Two jobs for three figures, one per distinct set (10030-1 and 7140-1), no getSets call
    // despite the set_data option, and one inventory page per set.
    QTest::keyClick(&p().main(), Qt::Key_F4, Qt::ControlModifier); // Cmd+F4
    QVERIFY(p().commands().download_running());
    QCOMPARE(area().progress_bar()->maximum(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 20000);
    QCOMPARE(fake->request_count(QStringLiteral("/api/v3.asmx/getSets")), 0);
    QCOMPARE(fake->request_count(QStringLiteral("/bl/catalogItemInv.asp?S=10030-1")), 1);
    QCOMPARE(fake->request_count(QStringLiteral("/bl/catalogItemInv.asp?S=7140-1")), 1);
    QVERIFY(QFileInfo(p().cached(QStringLiteral("10030-1.mini"))).size() > 0);
}

void TestDownloads::deleteCachedData()
{
    // Cached files for three sets and a figure picture; the picture must survive any removal.
    QDir().mkpath(p().support(QStringLiteral("minifigs")));
    const QStringList files = {QStringLiteral("10030-1.set"), QStringLiteral("10030-1.jpg"),
                               QStringLiteral("10030-1.mini"), QStringLiteral("6210-1.mini"),
                               QStringLiteral("7140-1.set")};
    for (const QString &name : files)
        p().write_cached(name, R"({"status":"success","matches":0,"sets":[]})");
    const QString picture = p().support(QStringLiteral("minifigs/sw0001a.png"));
    test::write_file(picture, "png");
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("6210-1"), QStringLiteral("7140-1")},
                  options({load_bit::set_data})));
    p().select({QStringLiteral("10030-1"), QStringLiteral("6210-1")});

    // Answering No to the delete question keeps every file.
    p().prompt.answers = {UserPrompt::Answer::No};
    p().dispatch(cmd::data_remove);
    QCOMPARE(p().prompt.shown.last().text, british().text(u"ask_del_bsd"));
    for (const QString &name : files)
        QVERIFY(QFileInfo::exists(p().cached(name)));

    p().prompt.answers = {UserPrompt::Answer::Yes};
    p().dispatch(cmd::data_remove);
    // Yes removes only the selected sets' files; 7140-1 keeps its file and its file date, the
    // selected sets lose their data links.
    for (const QString &name : files)
        QCOMPARE(QFileInfo::exists(p().cached(name)), name.startsWith(QStringLiteral("7140")));
    QVERIFY(QFileInfo::exists(picture));
    QCOMPARE(p().set(QStringLiteral("10030-1")).bs->filedate, -1);
    QVERIFY(p().set(QStringLiteral("6210-1")).bl->path_fig.isEmpty());
    QVERIFY(p().set(QStringLiteral("7140-1")).bs->filedate != -1);
}

void TestDownloads::openAndRevealTheDataFile()
{
    p().write_cached(QStringLiteral("10030-1.set"), "{}");
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("6210-1")}, 0));

    // A set without a data file: neither open nor reveal opens anything.
    p().select({QStringLiteral("6210-1")}); // no data file: nothing happens
    p().dispatch(cmd::data_open);
    p().dispatch(cmd::data_reveal);
    QVERIFY(urls.opened.isEmpty());

    p().select({QStringLiteral("10030-1")});
    p().dispatch(cmd::data_open);
    QCOMPARE(urls.opened,
             QList<QUrl>({QUrl::fromLocalFile(p().cached(QStringLiteral("10030-1.set")))}));

    // Without a file manager on the session bus, showing a file opens its folder.
    if (QDBusConnection::sessionBus().isConnected())
        return;
    urls.opened.clear();
    p().dispatch(cmd::data_reveal);
    // Both the selection and the current index are cleared, so no set is current.
    p().view().selectionModel()->clear();
    p().view().selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    p().dispatch(cmd::data_reveal); // no current set: the cache folder
    p().dispatch(cmd::data_show);
    // The cache path ends in a separator, which chop(1) removes. The three URLs come from the
    // reveal with 10030-1, the reveal without a current set, and data_show.
    QString folder = p().cached(QString());
    folder.chop(1);
    QCOMPARE(urls.opened, QList<QUrl>({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(folder),
                                       QUrl::fromLocalFile(folder)}));
}

void TestDownloads::dataFolderDefineAndReset()
{
    // Under the test home, so the stored folder is written with a tilde: home + "/Lego/data"
    // becomes "~Lego/data/".
    const QString chosen = p().home + QStringLiteral("/Lego/data");
    QDir().mkpath(chosen + QStringLiteral("/brickset"));
    test::write_file(chosen + QStringLiteral("/brickset/10030-1.set"), "{}");
    QVERIFY(start({QStringLiteral("10030-1")}, 0));
    // The file exists only in the chosen folder, so the default folder gives the set no data.
    QCOMPARE(p().set(QStringLiteral("10030-1")).bs->filedate, -1);

    // An empty file name is a cancelled dialog: no folder, no modification.
    p().prompt.files = {QString()}; // cancelled: nothing changes
    p().dispatch(cmd::data_define);
    QVERIFY(p().current().data_folder.isEmpty());
    QVERIFY(!p().session().modified());

    p().prompt.files = {chosen};
    p().dispatch(cmd::data_define);
    QCOMPARE(p().current().data_folder, QStringLiteral("~Lego/data/"));
    QVERIFY(p().session().modified());
    // After the change the set is linked to the file in the chosen folder, and a minifigs folder
    // is created there.
    QCOMPARE(p().set(QStringLiteral("10030-1")).bs->path_xml,
             chosen + QStringLiteral("/brickset/10030-1.set"));
    QVERIFY(QFileInfo(chosen + QStringLiteral("/minifigs")).isDir());

    // The first reset answers No to a question showing the current and default folders; the second
    // answers Yes, empties the folder setting and drops the set's data link again.
    p().prompt.answers = {UserPrompt::Answer::No, UserPrompt::Answer::Yes};
    p().dispatch(cmd::data_reset);
    QCOMPARE(p().prompt.shown.last().text,
             british().text(u"data_current") + QStringLiteral(":\n~Lego/data/\n\n") +
                 british().text(u"data_default") + QStringLiteral(":\n") + p().support() +
                 QStringLiteral("\n\n") + british().text(u"MID_DataReset") + u'?');
    QCOMPARE(p().current().data_folder, QStringLiteral("~Lego/data/"));
    p().dispatch(cmd::data_reset);
    QVERIFY(p().current().data_folder.isEmpty());
    QCOMPARE(p().set(QStringLiteral("10030-1")).bs->filedate, -1);
}

void TestDownloads::keyUsageInTheTextWindow()
{
    // The expected lines come from the recorded service answers, so the test is skipped without
    // them.
    if (!test::fixtures_present())
        QSKIP("the real service answers are not present");
    QVERIFY(start({}, 0));
    QVERIFY(p().activate(&p().main()));
    QTest::keyClick(&p().main(), Qt::Key_F8, Qt::ControlModifier); // Cmd+F8
    QTRY_VERIFY(p().text_window().isVisible());
    QStringList lines = p().text_window().text().split(u'\n');
    // Two lines: the heading and one line for a day starting "Mo " with 5 calls.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("API calls of the 30 last days:"));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Mo ")) &&
                 lines[1].endsWith(QStringLiteral(" = 5")),
             qPrintable(lines[1]));
    QVERIFY(!p().text_window().text_area()->isReadOnly());

    // A key the service refuses gives no lines: the window says the usage could not be had.
    fake->set_accepted_key(QStringLiteral("another key"));
    p().dispatch(cmd::key_usage);
    lines = p().text_window().text().split(u'\n');
    QCOMPARE(lines, QStringList({QStringLiteral("API calls of the 30 last days:"),
                                 british().text(u"brickset_no_connection")}));
}

// Q_OBJECT is declared in this .cpp, so the moc output must be included after the class for the
// slots to link.
QTEST_MAIN(TestDownloads)
#include "ui_test_downloads.moc"
