// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"
#include "services/download_job.h"

#include "core/request_log.h"
#include "properties/formatting.h"
#include "store/records.h"

#include "brickset_fixture.h"
#include "fake_services.h"
#include "test_folders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>

using namespace tandora;
using test::fake_figure;
using test::FakeServices;

namespace {

// Every request uses the test texts, whose English step labels such as "Check key..." are what the
// assertions compare against.
download_texts texts()
{
    return test::download_test_texts();
}

// Combines option bit numbers into one mask through bit_value; a bit listed twice is ORed in twice
// and counts once.
qint64 bits(std::initializer_list<int> list)
{
    qint64 v = 0;
    for (int b : list)
        v |= bit_value(b);
    return v;
}

// The figures of a stored ".mini" file: "number×quantity" in file order, and the sets of each.
QStringList mini_figures(const QString &path, QStringList *insets = nullptr)
{
    // Text that does not parse as a JSON object yields an empty array here, so such a file
    // compares equal to an empty QStringList.
    const QJsonArray list = QJsonDocument::fromJson(test::read_file(path))
                                .object()
                                .value(QStringLiteral("figlist"))
                                .toArray();
    QStringList out;
    for (const QJsonValue &v : list) {
        const QJsonObject f = v.toObject();
        // Each entry is number, "x", quantity, so number sw0000 with quantity 3 becomes
        // "sw0000x3".
        out.append(f.value(QStringLiteral("number")).toString() + u'x' +
                   QString::number(f.value(QStringLiteral("quantity")).toInt()));
        if (insets) {
            QStringList sets;
            for (const QJsonValue &s : f.value(QStringLiteral("insets")).toArray())
                sets.append(s.toString());
            // One joined string is appended for every figure, even one with no sets, so insets
            // stays index-aligned with the returned list; no sets gives "".
            insets->append(sets.join(u','));
        }
    }
    return out;
}

} // namespace

class TestDownloadJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void threeSetsOfWhichTwoAreKnown();
    void keyCheckFailureEndsJobBeforeFirstSet_data();
    void keyCheckFailureEndsJobBeforeFirstSet();
    void errorStatusStopsSetRequestsButNotFigureLists();
    void failedTransfersKeepOlderFiles();
    void pageWithoutMarkersIsNoData();
    void unsafeKeysNeverReachAnAddress();
    void subItemsAliasesAndGearItems();
    void alternatesAndSetsOfFigures();
    void hostileQuantityIsClamped();
    void stopEndsStalledTransferAndStoresNothingHalf();
    void threadedJobReportsAndStops();
    void requestLogMasksTheKey();
    void summaryText();
    void modeFromOptions();

private:
    // Builds a request against the fake endpoints, this test's cache folder and the shared log;
    // tests change fields such as endpoints or gear_sets before running it.
    download_request request(const QStringList &queue,
                             download_mode mode = download_mode::sets_and_figures)
    {
        download_request r;
        r.queue = queue;
        r.mode = mode;
        r.endpoints = m_fake->endpoints();
        r.cache_folder = m_cache;
        r.texts = texts();
        r.log = &m_log;
        return r;
    }
    // Runs the job synchronously on this thread, with a stop flag that is never set and no
    // progress callback.
    download_state run(const download_request &r, qint64 options = 0)
    {
        const std::atomic<qint64> o{options};
        const std::atomic<bool> stop{false};
        return run_download(r, o, stop);
    }
    // m_cache ends with "/", so a file name is appended directly.
    QString cached(const QString &name) const { return m_cache + name; }

    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_cache;
    RequestLog m_log;
};

// Runs before every test function: a new fake service and a new temporary folder, so request
// counts and cached files start empty each time.
void TestDownloadJob::init()
{
    m_fake = std::make_unique<FakeServices>();
    m_dir = std::make_unique<QTemporaryDir>();
    // The cache is a subfolder of the temporary folder, so unsafeKeysNeverReachAnAddress can check
    // that nothing was written beside it.
    m_cache = m_dir->path() + QStringLiteral("/brickset/");
    QDir().mkpath(m_cache);
}

void TestDownloadJob::cleanup()
{
    m_fake.reset();
    m_dir.reset();
}

void TestDownloadJob::threeSetsOfWhichTwoAreKnown()
{
    if (!test::fixtures_present())
        QSKIP("the real service answers are not present");
    // a comes from the recorded fixtures and b is added to the fake; 99999-1 has only an empty
    // inventory page and no set data.
    const QString a = m_fake->add_fixture_set(0);
    const QString b = m_fake->add_set(QStringLiteral("10030-1"), QStringLiteral("Star Destroyer"));
    m_fake->add_page(QStringLiteral("S=") + a, FakeServices::inventory_page({{"sw0002", 2, "B"}}));
    m_fake->add_page(QStringLiteral("S=10030-1"),
                     FakeServices::inventory_page({{"sw0001a", 1, "A"}, {"SW0000", 3, "C"}}));
    m_fake->add_page(QStringLiteral("S=99999-1"), FakeServices::inventory_page({}));

    QStringList steps;
    const std::atomic<qint64> options{0};
    const std::atomic<bool> stop{false};
    const download_state s =
        run_download(request({a, b, QStringLiteral("99999-1")}), options, stop,
                     [&](const download_state &st) { steps.append(st.status_line().trimmed()); });

    // sets_done counts all three even though one set has no data; only two set answers are stored.
    QCOMPARE(s.sets_total, 3);
    QCOMPARE(s.sets_done, 3);
    QCOMPARE(s.setinfo_stored, 2);
    QCOMPARE(s.figlists_stored, 3); // a page without rows is an empty list, stored
    // Every job message ends with "\r".
    QCOMPARE(s.job_messages, QStringLiteral("99999-1: No set data!\r"));
    QVERIFY(!s.stopped);
    // Each set is stored as an answer of its own, holding the set as received; the preview
    // beside it.
    const QJsonObject answer =
        QJsonDocument::fromJson(test::read_file(cached(a + QStringLiteral(".set")))).object();
    QCOMPARE(answer.value(QStringLiteral("status")).toString(), QStringLiteral("success"));
    QCOMPARE(answer.value(QStringLiteral("matches")).toInt(), 1);
    QCOMPARE(answer.value(QStringLiteral("sets")).toArray().size(), 1);
    QVERIFY(QFile::exists(cached(b + QStringLiteral(".jpg"))));
    QVERIFY(!QFile::exists(cached(QStringLiteral("99999-1.set"))));
    // The page lists sw0001a first and gives "SW0000" in capitals, yet the stored list holds
    // "sw0000x3" first, in lower case and in number order.
    QCOMPARE(mini_figures(cached(QStringLiteral("10030-1.mini"))),
             (QStringList{"sw0000x3", "sw0001ax1"}));
    QCOMPARE(mini_figures(cached(QStringLiteral("99999-1.mini"))), QStringList());
    // Received and stored bytes agree with the files written.
    qint64 stored = 0;
    // bytes_stored must equal the total size of the files in the cache, and nothing can be stored
    // that was not received.
    for (const QFileInfo &f : QDir(m_cache).entryInfoList(QDir::Files))
        stored += f.size();
    QCOMPARE(s.bytes_stored, stored);
    QVERIFY(s.bytes_received >= s.bytes_stored);

    QCOMPARE(steps.first(), QStringLiteral("Check key..."));
    // One getSets call for the three, made when the first is begun.
    QCOMPARE(s.set_calls, 1);
    QCOMPARE(m_fake->sets_calls(), 1);
    QVERIFY(steps.contains(QStringLiteral("Download 1/3: ") + a + QStringLiteral(" - Set data")));
    QVERIFY(!steps.contains(QStringLiteral("Download 2/3: 10030-1 - Set data")));
    QVERIFY(steps.contains(QStringLiteral("Download 2/3: 10030-1 - Preview")));
    QVERIFY(steps.contains(QStringLiteral("Download 3/3: 99999-1 - Minifigs")));

    // A second run finds the previews present and does not fetch them again.
    const qsizetype images = m_fake->request_count(QStringLiteral("/images/"));
    run(request({a, b}, download_mode::sets_only));
    QCOMPARE(m_fake->request_count(QStringLiteral("/images/")), images);
    // Unless the pictures-again option is on.
    run(request({a, b}, download_mode::sets_only), bits({load_bit::pictures_again}));
    // With pictures_again set, both previews are fetched again even though they are cached: two
    // more requests.
    QCOMPARE(m_fake->request_count(QStringLiteral("/images/")), images + 2);

    // The steps speak the language of the texts.
    Texts german;
    // The German texts come from a resource file; the step labels then change while the "Download
    // n/m:" prefix stays the same.
    QVERIFY(german.load_file(QStringLiteral(":/lang/de.txt")));
    download_request in_german = request({a, QStringLiteral("99999-1")});
    in_german.texts = download_texts::from(german);
    steps.clear();
    run_download(in_german, options, stop,
                 [&](const download_state &st) { steps.append(st.status_line().trimmed()); });
    QVERIFY2(steps.contains(QStringLiteral("Download 1/2: ") + a + QStringLiteral(" - Setdaten")),
             qPrintable(steps.join(u'|')));
    QVERIFY2(steps.contains(QStringLiteral("Download 2/2: 99999-1 - Minifiguren")),
             qPrintable(steps.join(u'|')));
}

void TestDownloadJob::keyCheckFailureEndsJobBeforeFirstSet_data()
{
    // The key check fails in two ways, each giving its own single message.
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("messages");
    QTest::newRow("rejected") << true << QStringLiteral("Invalid key!");
    QTest::newRow("unreachable") << false << QStringLiteral("No connection!");
}

void TestDownloadJob::keyCheckFailureEndsJobBeforeFirstSet()
{
    QFETCH(bool, reachable);
    QFETCH(QString, messages);
    m_fake->set_accepted_key(QStringLiteral("another-key"));
    download_request r = request({QStringLiteral("10030-1")});
    // Points the key check at a loopback address where nothing answers, so the request fails to
    // connect instead of being rejected.
    if (!reachable)
        r.endpoints.checkkey = QStringLiteral("http://127.0.0.1:1/checkKey?apiKey={apikey}");
    const download_state s = run(r);
    // No set is counted, and neither the set service nor the inventory pages receive a request.
    QCOMPARE(s.job_messages, messages);
    QCOMPARE(s.sets_total, 0);
    QCOMPARE(s.sets_done, 0);
    QCOMPARE(m_fake->request_count(QStringLiteral("/api/v3.asmx/getSets")), 0);
    QCOMPARE(m_fake->request_count(QStringLiteral("/bl/")), 0);
}

void TestDownloadJob::errorStatusStopsSetRequestsButNotFigureLists()
{
    for (const char *key : {"1-1", "2-1", "3-1"})
        m_fake->add_set(QLatin1StringView(key));
    // From the fake's second getSets call onward the answer carries this error status.
    m_fake->fail_sets_from(2, QStringLiteral("Invalid API key"));
    // An endpoints file without the list template: one call per set.
    download_request r = request({"1-1", "2-1", "3-1"});
    r.endpoints.getsetslist.clear();
    const download_state s = run(r);
    // The first call succeeds and the second fails, after which the third set is never asked for;
    // figure lists are still requested for all three sets. The message gains a "!" after the
    // service text.
    QCOMPARE(m_fake->request_count(QStringLiteral("/api/v3.asmx/getSets")), 2);
    QCOMPARE(m_fake->request_count(QStringLiteral("/bl/catalogItemInv.asp")), 3);
    QCOMPARE(s.setinfo_stored, 1);
    QCOMPARE(s.set_calls, 2);
    QVERIFY2(s.job_messages.contains(QStringLiteral("\rERROR: Invalid API key!\r")),
             qPrintable(s.job_messages));
}

void TestDownloadJob::failedTransfersKeepOlderFiles()
{
    // Good files from an earlier job.
    const QByteArray old_set = "{\"status\":\"success\",\"matches\":1,\"sets\":[]}";
    test::write_file(cached(QStringLiteral("5-1.set")), old_set);
    test::write_file(cached(QStringLiteral("5-1.jpg")), "old picture");
    test::write_file(cached(QStringLiteral("5-1.mini")), "{\"figlist\":[]}");
    // Now the service answers with error pages.
    m_fake->add_set(QStringLiteral("5-1"));
    m_fake->add_file(QStringLiteral("/images/5-1.jpg"), "<html>Server error</html>", 500);
    m_fake->add_page(QStringLiteral("S=5-1"), FakeServices::inventory_page({{"x1", 1, "X"}}), 404);

    // With pictures_again set the preview is fetched again, but the 500 answer must not replace
    // the old picture, and the 404 page is not stored even though it has rows.
    const download_state s = run(request({"5-1"}), bits({load_bit::pictures_again}));
    QCOMPARE(test::read_file(cached(QStringLiteral("5-1.jpg"))), QByteArray("old picture"));
    QCOMPARE(test::read_file(cached(QStringLiteral("5-1.mini"))), QByteArray("{\"figlist\":[]}"));
    QCOMPARE(s.figlists_stored, 0);
    QVERIFY2(s.job_messages.contains(QStringLiteral("5-1: preview: HTTP 500")),
             qPrintable(s.job_messages));
    QVERIFY2(s.job_messages.contains(QStringLiteral("5-1: No figure data! (HTTP 404)")),
             qPrintable(s.job_messages));
    // Nothing but the three files: no temporary file is left behind.
    QCOMPARE(QDir(m_cache).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // A getSets answer that is not 200 stops set data with a message and stores nothing.
    m_fake->add_set(QStringLiteral("6-1"));
    download_request r = request({"6-1", "7-1"}, download_mode::sets_only);
    // The list template points at a path the fake does not serve; one call covers both sets, its
    // 404 stops set data after a single message, and 7-1 gets no message.
    r.endpoints.getsetslist = m_fake->base_url() + QStringLiteral("/missing?{numbers}");
    const download_state t = run(r);
    QCOMPARE(t.job_messages, QStringLiteral("6-1: No set data! (HTTP 404)\r"));
    QCOMPARE(m_fake->request_count(QStringLiteral("/missing")), 1);
}

void TestDownloadJob::pageWithoutMarkersIsNoData()
{
    test::write_file(cached(QStringLiteral("8-1.mini")), "kept");
    // The challenge page lacks what the inventory parser looks for, so it counts as no data and
    // the older file stays.
    m_fake->add_page(QStringLiteral("S=8-1"), FakeServices::challenge_page());
    const download_state s = run(request({"8-1"}, download_mode::figures_only));
    QCOMPARE(s.job_messages, QStringLiteral("8-1: No figure data!\r"));
    QCOMPARE(s.figlists_stored, 0);
    QCOMPARE(test::read_file(cached(QStringLiteral("8-1.mini"))), QByteArray("kept"));
    // A figures-only job still checks the key, and asks Brickset nothing else.
    QCOMPARE(m_fake->request_count(QStringLiteral("/api/v3.asmx/checkKey")), 1);
    QCOMPARE(m_fake->request_count(QStringLiteral("/api/v3.asmx/getSets")), 0);
}

void TestDownloadJob::unsafeKeysNeverReachAnAddress()
{
    m_fake->add_set(QStringLiteral("10-1"));
    // Keys with path parts, query characters, no dash or control characters are rejected before
    // any request is built.
    const QStringList keys = {QStringLiteral("../../evil-1"), QStringLiteral("a/b-1"),
                              QStringLiteral("10-1&x=1"),     QStringLiteral("nodash"),
                              QStringLiteral("tab\t-1"),      QStringLiteral("10-1")};
    const download_state s = run(request(keys));
    // Rejected keys still count as done; only the last key leads to one set request and one
    // inventory page.
    QCOMPARE(s.sets_done, keys.size());
    QCOMPARE(s.setinfo_stored, 1);
    QCOMPARE(s.job_messages.count(QStringLiteral("Unusable set number\r")), 5);
    // The tab is shown as "?" in the message.
    QVERIFY(s.job_messages.contains(QStringLiteral("tab?-1: Unusable")));
    QCOMPARE(m_fake->request_count(QStringLiteral("/api/v3.asmx/getSets")), 1);
    QCOMPARE(m_fake->request_count(QStringLiteral("/bl/")), 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("brickset")});
}

void TestDownloadJob::subItemsAliasesAndGearItems()
{
    // The built-in tables: 8683 is the complete series col01, whose 16 figures are items 1-16.
    for (int i = 1; i <= 16; ++i)
        m_fake->add_page(
            QStringLiteral("S=col01-%1").arg(i),
            FakeServices::inventory_page(
                {{QStringLiteral("col%1").arg(17 - i, 3, 10, QChar(u'0')), 1, "Figure"}}));
    // gear_sets makes 5004-1 read its inventory from the "G=5004" page instead of an "S=" page.
    QStringList steps;
    const std::atomic<qint64> options{0};
    const std::atomic<bool> stop{false};
    download_request r = request({"8683-17", "5004-1"}, download_mode::figures_only);
    r.gear_sets = {QStringLiteral("5004-1")};
    m_fake->add_page(QStringLiteral("G=5004"), FakeServices::inventory_page({{"gen001", 1, "G"}}));
    const download_state s = run_download(
        r, options, stop, [&](const download_state &st) { steps.append(st.progress_step); });
    QCOMPARE(m_fake->request_count(QStringLiteral("/bl/catalogItemInv.asp?S=col01-")), 16);
    QVERIFY(steps.contains(QStringLiteral(" - Minifigs 1/16")));
    QVERIFY(steps.contains(QStringLiteral(" - Minifigs 16/16")));
    const QStringList figures = mini_figures(cached(QStringLiteral("8683-17.mini")));
    QCOMPARE(figures.size(), 16);
    // Page i lists figure col(17-i), so item 16 supplies col001; it is first because the stored
    // list is sorted by number, not by fetch order.
    QCOMPARE(figures.first(), QStringLiteral("col001x1")); // in number order
    QCOMPARE(mini_figures(cached(QStringLiteral("5004-1.mini"))), QStringList{"gen001x1"});
    QCOMPARE(s.figlists_stored, 2);
}

void TestDownloadJob::alternatesAndSetsOfFigures()
{
    // The page holds regular figures, alternates and counterparts; with no options only regular
    // figures are stored.
    m_fake->add_page(QStringLiteral("S=20-1"),
                     FakeServices::inventory_page({{"reg1", 1, "Regular"}}, {{"alt1", 1, "Alt"}},
                                                  {{"cp1", 2, "Counterpart"}}));
    run(request({"20-1"}, download_mode::figures_only));
    QCOMPARE(mini_figures(cached(QStringLiteral("20-1.mini"))), QStringList{"reg1x1"});

    m_fake->add_page(QStringLiteral("M=reg1"), FakeServices::figure_sets_page({"20-1", "21-1"}));
    m_fake->add_page(QStringLiteral("M=cp1"), FakeServices::figure_sets_page({"20-1"}));
    // With alternates and exclusivity on, alternates and counterparts are kept and each figure's
    // sets come from its "M=" page; alt1 has no such page, so its sets are empty.
    run(request({"20-1"}, download_mode::figures_only),
        bits({load_bit::alternates, load_bit::exclusivity}));
    QStringList insets;
    QCOMPARE(mini_figures(cached(QStringLiteral("20-1.mini")), &insets),
             (QStringList{"alt1x1", "cp1x2", "reg1x1"}));
    QCOMPARE(insets, (QStringList{"", "20-1", "20-1,21-1"}));
}

void TestDownloadJob::hostileQuantityIsClamped()
{
    // A quantity far outside the usual range is stored as 999, and a message names the figure and
    // the value it received.
    m_fake->add_page(QStringLiteral("S=30-1"),
                     FakeServices::inventory_page({{"big", 2000000000, "Many"}}));
    const download_state s = run(request({"30-1"}, download_mode::figures_only));
    QCOMPARE(mini_figures(cached(QStringLiteral("30-1.mini"))), QStringList{"bigx999"});
    QCOMPARE(s.job_messages, QStringLiteral("30-1: quantity 2000000000 of big taken as 999\r"));
}

void TestDownloadJob::stopEndsStalledTransferAndStoresNothingHalf()
{
    // Five previews that never end, four of them fetched at once: a stop ends them all.
    QStringList queue;
    // Keys 40-1 to 45-1: six sets, whose previews all stall except the one for 40-1.
    for (int i = 40; i < 46; ++i) {
        const QString key = QStringLiteral("%1-1").arg(i);
        m_fake->add_set(key);
        queue.append(key);
        if (i > 40)
            m_fake->stall(QStringLiteral("/images/") + key + QStringLiteral(".jpg"));
    }
    m_fake->add_page(QStringLiteral("S=40-1"), FakeServices::inventory_page({{"f1", 1, "F"}}));
    const std::atomic<qint64> options{0};
    std::atomic<bool> stop{false};
    QElapsedTimer timer;
    timer.start();
    std::thread stopper([&] {
        // "/images/4" matches every key here, so the thread waits for five image requests (40-1's
        // plus four stalled) before it stops the job.
        while (m_fake->request_count(QStringLiteral("/images/4")) < 5)
            QThread::msleep(5);
        QThread::msleep(200);
        stop = true;
    });
    const download_state s = run_download(request(queue), options, stop);
    stopper.join();
    QVERIFY2(timer.elapsed() < 10000, "the stalled transfers were not abandoned");
    QVERIFY(s.stopped);
    // Set data for all six was stored by the list call before the previews stalled.
    QCOMPARE(s.setinfo_stored, 6);
    // Four stalled at once; the fifth, still waiting, was dropped.
    QCOMPARE(m_fake->request_count(QStringLiteral("/images/")), 5);
    QVERIFY(QFile::exists(cached(QStringLiteral("40-1.mini"))));
    // Only the picture that came whole is kept; no half picture, no temporary file.
    QStringList pictures = QDir(m_cache).entryList(QDir::Files | QDir::Hidden);
    pictures = pictures.filter(QStringLiteral(".jpg"));
    QCOMPARE(pictures, QStringList{"40-1.jpg"});
    QCOMPARE(QDir(m_cache).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("tmp")),
             QStringList());
    // Transfers ended by the stop produce no preview error messages.
    QVERIFY2(!s.job_messages.contains(QStringLiteral("preview")), qPrintable(s.job_messages));
}

void TestDownloadJob::threadedJobReportsAndStops()
{
    m_fake->add_set(QStringLiteral("50-1"));
    QList<download_state> progress;
    QList<download_state> finished;
    QList<Qt::HANDLE> threads;
    // Both callbacks record their thread so the test can check they run on the test's own thread,
    // not the worker's.
    DownloadJob job(
        [&](const download_state &s) {
            progress.append(s);
            threads.append(QThread::currentThreadId());
        },
        [&](const download_state &s) {
            finished.append(s);
            threads.append(QThread::currentThreadId());
        });
    // start returns false for an empty queue and while a job is running.
    QVERIFY(!job.start(request({}), 0)); // an empty queue starts nothing
    QVERIFY(job.start(request({"50-1"}), 0));
    QVERIFY(job.running());
    QVERIFY(!job.start(request({"50-1"}), 0)); // one job at a time
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QVERIFY(!job.running());
    QCOMPARE(finished[0].setinfo_stored, 1);
    QVERIFY(!progress.isEmpty());
    for (Qt::HANDLE t : threads)
        QCOMPARE(t, QThread::currentThreadId());

    // A second job starts from 0, and a stop ends it at once with what it has so far.
    m_fake->stall(QStringLiteral("/bl/catalogItemInv.asp"));
    const qsizetype pages = m_fake->request_count(QStringLiteral("/bl/"));
    QVERIFY(job.start(request({"50-1", "51-1"}), 0));
    QTRY_VERIFY_WITH_TIMEOUT(m_fake->request_count(QStringLiteral("/bl/")) > pages, 10000);
    // sets_done reads 1 here, so the counts restart for each job.
    QTRY_COMPARE(progress.last().progress_step, QStringLiteral(" - Minifigs"));
    QCOMPARE(progress.last().sets_done, 1); // not 2 from the first job
    QElapsedTimer timer;
    timer.start();
    // stop returns within five seconds, and the finished callback has already run by then, holding
    // the partial counts.
    job.stop();
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(finished.size(), 2); // before stop() returned
    QVERIFY(finished[1].stopped);
    QCOMPARE(finished[1].sets_done, 1);
    QCOMPARE(finished[1].setinfo_stored, 1);
    // Events the stopped worker had queued are not served afterwards.
    const qsizetype seen = progress.size();
    QTest::qWait(100);
    QCOMPARE(progress.size(), seen);
    QCOMPARE(finished.size(), 2);
}

void TestDownloadJob::requestLogMasksTheKey()
{
    m_fake->set_accepted_key(QStringLiteral("my-own-key"));
    m_fake->add_set(QStringLiteral("60-1"));
    download_request r = request({"60-1"}, download_mode::sets_only);
    r.endpoints.apikey = QStringLiteral("my-own-key");
    QCOMPARE(run(r).setinfo_stored, 1);
    const QString log = m_log.lines().join(u'\n');
    QVERIFY(!log.contains(QStringLiteral("my-own-key")));
    // The key is replaced by asterisks in every logged address, while the rest of each address,
    // such as image paths, stays readable.
    QVERIFY(log.contains(QStringLiteral("apiKey=****")));
    QVERIFY(log.contains(QStringLiteral("/images/60-1.jpg")));
}

void TestDownloadJob::summaryText()
{
    download_state s;
    s.sets_total = 3;
    s.setinfo_stored = 2;
    s.set_calls = 1;
    s.figlists_stored = 3;
    s.bytes_received = 1234567;
    s.bytes_stored = 0;
    s.job_messages = QStringLiteral("99-1: No set data!\r");
    NumberFormat format;
    // With "." as the thousands separator, 1234567 bytes reads "1.234.567"; sections are separated
    // by an empty "\r" line.
    format.thousand = u'.';
    QCOMPARE(download_summary(s, bits({load_bit::set_data, load_bit::minifigs}), texts(), format),
             QStringLiteral("Sets: 2/3\rCalls: 1\rFigs: 3/3\r\rReceived: 1.234.567 bytes\rStored: "
                            "0 bytes\r\r99-1: No set data!\r"));
    // Without set_data the summary begins at the figures line.
    QCOMPARE(download_summary(s, bits({load_bit::minifigs}), texts(), format).left(10),
             QStringLiteral("Figs: 3/3\r"));
    // A refresh asks for no minifigure lists.
    s.refresh = true;
    // With refresh set the figures line is dropped, and the set lines are followed directly by the
    // blank separator.
    QCOMPARE(download_summary(s, bits({load_bit::set_data, load_bit::minifigs}), texts(), format)
                 .left(20),
             QStringLiteral("Sets: 2/3\rCalls: 1\r\r"));
}

void TestDownloadJob::modeFromOptions()
{
    // set_data and minifigs each choose a part of the job; other bits such as show_summary are
    // ignored, and with neither bit there is no mode.
    QCOMPARE(mode_from_options(bits({load_bit::set_data, load_bit::minifigs})),
             download_mode::sets_and_figures);
    QCOMPARE(mode_from_options(bits({load_bit::set_data})), download_mode::sets_only);
    QCOMPARE(mode_from_options(bits({load_bit::minifigs, load_bit::show_summary})),
             download_mode::figures_only);
    QCOMPARE(mode_from_options(bits({load_bit::pictures_again})), std::nullopt);
}

QTEST_GUILESS_MAIN(TestDownloadJob)
#include "test_download_job.moc"
