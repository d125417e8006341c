// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The set data of download jobs against the faked services: many sets per getSets call, pages,
// a service that ignores lists, the daily limit, refreshing what changed, previews a few at once,
// and servers that misbehave.
#include "core/request_log.h"
#include "core/texts.h"
#include "services/download_job.h"
#include "services/download_plan.h"
#include "services/set_data_cache.h"
#include "store/records.h"

#include "brickset_fixture.h"
#include "fake_services.h"
#include "test_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using test::FakeServices;

namespace {

download_texts texts()
{
    return test::download_test_texts();
}

// The one set of a stored answer, or an empty object when the file is not one.
QJsonObject stored_set(const QString &path)
{
    // A missing file or text that is not JSON yields a null document whose object() is empty, so
    // this falls through to the empty return rather than failing.
    const QJsonObject answer = QJsonDocument::fromJson(test::read_file(path)).object();
    const QJsonArray sets = answer.value(QStringLiteral("sets")).toArray();
    // Only a successful answer with exactly one match and one set counts; any other shape, such as
    // a list answer with seven matches, returns {} so callers can test isEmpty().
    if (answer.value(QStringLiteral("status")).toString() != QStringLiteral("success") ||
        answer.value(QStringLiteral("matches")).toInt() != 1 || sets.size() != 1)
        return {};
    return sets.first().toObject();
}

// Builds count keys of variant 1 from first upward, e.g. keys(100, 3) gives "100-1", "101-1",
// "102-1"; a count of zero gives an empty list.
QStringList keys(int first, int count)
{
    QStringList list;
    for (int i = first; i < first + count; ++i)
        list.append(QStringLiteral("%1-1").arg(i));
    return list;
}

} // namespace

// init() builds new fake services, a new temporary cache folder and a new request log before each
// test, so no test sees the files or call counters of another.
class TestDownloadSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listAnswerStoresEachSetAlone();
    void pages_data();
    void pages();
    void longListIsPosted();
    void serviceIgnoringLists();
    void dailyLimitMidway();
    void refreshAsksForChangedSets();
    void previewsFourAtOnceOneFailing();
    void hostilePictures_data();
    void hostilePictures();
    void oversizedSetIsReportedAndBounded();
    void inventoryWithoutMinifigures();
    void plannedCallsAndSharedKey_data();
    void plannedCallsAndSharedKey();
    void refreshTakesSetsWithData();

private:
    // Points the job at the fake services' endpoints and the temporary cache; tests then change
    // listsize, apikey or getsetslist on the copy before running it. The log is the fixture's own,
    // so it must stay alive for the run.
    download_request request(const QStringList &queue,
                             download_mode mode = download_mode::sets_only) const
    {
        download_request r;
        r.queue = queue;
        r.mode = mode;
        r.endpoints = m_fake->endpoints();
        r.cache_folder = m_cache;
        r.texts = texts();
        r.log = m_log.get();
        return r;
    }
    // The stop flag is never set, so the job runs to its end; options is a bit set such as
    // bit_value(load_bit::pictures_again).
    static download_state run(const download_request &r, qint64 options = 0)
    {
        const std::atomic<qint64> o{options};
        const std::atomic<bool> stop{false};
        return run_download(r, o, stop);
    }
    // m_cache already ends with a slash, so a bare file name is joined straight on.
    QString cached(const QString &name) const { return m_cache + name; }

    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RequestLog> m_log;
    // The brickset subfolder of the temporary folder, with a trailing slash.
    QString m_cache;
};

void TestDownloadSets::init()
{
    m_fake = std::make_unique<FakeServices>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_log = std::make_unique<RequestLog>();
    m_cache = m_dir->path() + QStringLiteral("/brickset/");
    // Created up front so the first job writes into an existing folder.
    QDir().mkpath(m_cache);
}

void TestDownloadSets::cleanup()
{
    // The services go first, then the temporary folder, which deletes the cache; the log stays
    // until the next init() replaces it.
    m_fake.reset();
    m_dir.reset();
}

void TestDownloadSets::listAnswerStoresEachSetAlone()
{
    if (!test::fixtures_present())
        QSKIP("the real service answers are not present");
    // Real sets of the samples, and two sets the service does not know, in between.
    QStringList queue;
    // Five known keys with two unknown ones, one put in second place and one at the end, gives
    // seven keys in all.
    for (int i = 0; i < 5; ++i)
        queue.append(m_fake->add_fixture_set(i));
    queue.insert(1, QStringLiteral("99998-1"));
    queue.append(QStringLiteral("99999-1"));
    QStringList steps;
    const std::atomic<qint64> options{0};
    const std::atomic<bool> stop{false};
    // Each status line is trimmed before it is kept, so the checks below do not depend on padding.
    const download_state s =
        run_download(request(queue), options, stop,
                     [&](const download_state &st) { steps.append(st.status_line().trimmed()); });
    // All seven keys go in one getSets call: sets_calls is what the fake received, set_calls what
    // the job counted.
    QCOMPARE(m_fake->sets_calls(), 1);
    QCOMPARE(s.set_calls, 1);
    QCOMPARE(s.setinfo_stored, 5);
    // The two unknown keys are still done: 5 stored plus 2 without data makes 7.
    QCOMPARE(s.sets_done, 7);
    // Counting and messages stay per set, in queue order.
    QCOMPARE(s.job_messages, QStringLiteral("99998-1: No set data!\r99999-1: No set data!\r"));
    // Progress numbers follow queue order, so queue[2], the second known set, is 3/7 because the
    // unknown key holds place 2.
    QVERIFY(steps.contains(QStringLiteral("Download 1/7: ") + queue[0] +
                           QStringLiteral(" - Set data")));
    QVERIFY(
        steps.contains(QStringLiteral("Download 3/7: ") + queue[2] + QStringLiteral(" - Preview")));

    // Every file holds the set exactly as a download of that set alone stores it.
    QTemporaryDir alone_dir;
    // Clearing getsetslist makes the job ask set by set, seven calls, into a second folder, so
    // both caches can be compared file by file.
    download_request alone = request(queue);
    alone.endpoints.getsetslist.clear();
    alone.cache_folder = alone_dir.path() + u'/';
    const download_state t = run(alone);
    QCOMPARE(t.set_calls, 7);
    QCOMPARE(t.setinfo_stored, 5);
    // Index 0 and indices 2 to 5 are the five known keys, skipping the unknown ones at 1 and 6.
    for (const QString &key : queue.mid(0, 1) + queue.mid(2, 4)) {
        const QJsonObject set = stored_set(cached(key + QStringLiteral(".set")));
        QVERIFY2(!set.isEmpty(), qPrintable(key));
        QCOMPARE(set, stored_set(alone.cache_folder + key + QStringLiteral(".set")));
    }
    QVERIFY(!QFile::exists(cached(QStringLiteral("99998-1.set"))));
    // Sent as one address with the keys in order and the page asked for.
    const QString call = m_fake->requests().filter(QStringLiteral("/getSets")).first();
    QVERIFY2(call.contains(queue.join(u',')), qPrintable(call));
    QVERIFY2(call.contains(QStringLiteral("'pageSize':7,'pageNumber':1}")), qPrintable(call));
}

void TestDownloadSets::pages_data()
{
    QTest::addColumn<QString>("listsize");
    QTest::addColumn<int>("page_limit"); // the service's largest page
    QTest::addColumn<int>("calls");
    // Twelve sets, of which the service knows the first eleven.
    QTest::newRow("one list, one page") << "" << 500 << 1;
    QTest::newRow("one list, pages of four") << "" << 4 << 3;
    QTest::newRow("lists of five") << "5" << 500 << 3;
    QTest::newRow("lists of five, pages of two") << "5" << 2 << 7; // 3 + 3 + 1 pages
    QTest::newRow("listsize above the most the service pages") << "100000" << 500 << 1;
    QTest::newRow("listsize not a number") << "many" << 500 << 1;
}

void TestDownloadSets::pages()
{
    QFETCH(QString, listsize);
    QFETCH(int, page_limit);
    QFETCH(int, calls);
    // Only the first eleven keys are known, so 111-1 is the one reported without data.
    for (const QString &key : keys(100, 11))
        m_fake->add_set(key);
    m_fake->set_max_page_size(page_limit);
    download_request r = request(keys(100, 12));
    r.endpoints.listsize = listsize;
    const download_state s = run(r);
    QCOMPARE(m_fake->sets_calls(), calls);
    QCOMPARE(s.set_calls, calls);
    QCOMPARE(s.setinfo_stored, 11);
    QCOMPARE(s.job_messages, QStringLiteral("111-1: No set data!\r"));
    // Each file holds the number of its own key without the variant, e.g. "105" for 105-1, which
    // shows pages were not mixed between files.
    for (const QString &key : keys(100, 11))
        QCOMPARE(stored_set(cached(key + QStringLiteral(".set")))
                     .value(QStringLiteral("number"))
                     .toString(),
                 key.section(u'-', 0, 0));
}

void TestDownloadSets::longListIsPosted()
{
    const QStringList queue = keys(1000, 400);
    for (const QString &key : queue)
        m_fake->add_set(key);
    download_request r = request(queue);
    // One list of 400 keys; the fake sees it as a single posted call rather than an address with
    // the keys in it.
    r.endpoints.listsize = QStringLiteral("400");
    const download_state s = run(r);
    QCOMPARE(s.setinfo_stored, 400);
    QCOMPARE(m_fake->sets_calls(), 1);
    QCOMPARE(m_fake->posted_sets_calls(), 1);
    QVERIFY(s.job_messages.isEmpty());
    // The request log shows the whole request, its key masked.
    const QString log = m_log->lines().join(u'\n');
    QVERIFY(log.contains(QStringLiteral("apiKey=****")));
    // The last of the 400 keys, 1399-1, shows in the log, so the logged request is not shortened.
    QVERIFY(log.contains(QStringLiteral(",1399-1',")));
}

void TestDownloadSets::serviceIgnoringLists()
{
    // Sets 1 to 3 are unknown, 4 to 9 known; lists of three.
    for (const QString &key : keys(4, 6))
        m_fake->add_set(key);
    download_request r = request(keys(1, 9));
    r.endpoints.listsize = QStringLiteral("3");

    // A list that finds no set is asked for set by set; when that finds none either, the sets
    // are unknown and the next lists go as lists. Said once.
    download_state s = run(r);
    // First list (1-3) finds nothing, its three keys are asked alone and find nothing, so those
    // keys are unknown and lists 4-6 and 7-9 go as lists: 1+3+1+1 = 6.
    QCOMPARE(m_fake->sets_calls(), 1 + 3 + 1 + 1);
    QCOMPARE(s.set_calls, 6);
    QCOMPARE(s.setinfo_stored, 6);
    QCOMPARE(s.job_messages, QStringLiteral("Lists ignored.\r1-1: No set data!\r2-1: No set data!\r"
                                            "3-1: No set data!\r"));

    // A service that ignores lists: the second list finds none, its sets alone are known, so
    // from then on every set is asked for alone.
    QDir(m_cache).removeRecursively();
    QDir().mkpath(m_cache);
    m_fake->ignore_lists();
    // The fake's counters keep running across jobs, so the second run is measured as a difference.
    const int before = m_fake->sets_calls();
    s = run(r);
    // List 1 and its three singles find nothing, list 2 finds nothing but its singles do, so list
    // 3 is also asked key by key: 1+3+1+3+3 = 11.
    QCOMPARE(m_fake->sets_calls() - before, 1 + 3 + 1 + 3 + 3);
    QCOMPARE(s.set_calls, 11);
    QCOMPARE(s.setinfo_stored, 6);
    QCOMPARE(s.job_messages.count(QStringLiteral("Lists ignored.")), 1);
    QCOMPARE(s.job_messages.count(QStringLiteral("No set data!")), 3);
    for (const QString &key : keys(4, 6))
        QVERIFY2(!stored_set(cached(key + QStringLiteral(".set"))).isEmpty(), qPrintable(key));
}

void TestDownloadSets::dailyLimitMidway()
{
    for (const QString &key : keys(1, 7))
        m_fake->add_set(key);
    // An older file of a set the job will not reach stays as it was.
    const QByteArray old = R"({"status":"success","matches":1,"sets":[{"number":"6"}]})";
    test::write_file(cached(QStringLiteral("6-1.set")), old);
    // With lists of three the first call stores 1-1 to 3-1 and the second is refused: two calls,
    // three stored, 7-3 = 4 keys left.
    m_fake->fail_sets_from(2, QStringLiteral("API limit exceeded"));
    download_request r = request(keys(1, 7), download_mode::sets_and_figures);
    r.endpoints.listsize = QStringLiteral("3");
    const download_state s = run(r);
    QCOMPARE(s.set_calls, 2);
    QCOMPARE(s.setinfo_stored, 3);
    QCOMPARE(test::read_file(cached(QStringLiteral("6-1.set"))), old);
    QVERIFY(!QFile::exists(cached(QStringLiteral("4-1.set"))));
    QVERIFY2(s.job_messages.contains(
                 QStringLiteral("ERROR: API limit exceeded!\rQuota: 3 with data, 4 left.\r")),
             qPrintable(s.job_messages));
    // No set data is asked for after the limit, the minifigure lists go on.
    QCOMPARE(m_fake->request_count(QStringLiteral("/bl/catalogItemInv.asp")), 7);
    QCOMPARE(s.job_messages.count(QStringLiteral("ERROR")), 1);

    // Asked for one by one, the count of sets left starts at the refused one.
    m_fake = std::make_unique<FakeServices>();
    for (const QString &key : keys(1, 7))
        m_fake->add_set(key);
    m_fake->fail_sets_from(3, QStringLiteral("API limit exceeded"));
    r = request(keys(1, 7));
    r.endpoints.getsetslist.clear();
    const download_state t = run(r);
    // Calls one and two store 1-1 and 2-1, the third is refused; 7-2 = 5 left, counted from the
    // refused 3-1.
    QCOMPARE(t.set_calls, 3);
    QVERIFY2(t.job_messages.endsWith(QStringLiteral("Quota: 2 with data, 5 left.\r")),
             qPrintable(t.job_messages));
}

void TestDownloadSets::refreshAsksForChangedSets()
{
    const QStringList queue = keys(1, 4);
    for (const QString &key : queue)
        m_fake->add_set(key);
    QCOMPARE(run(request(queue)).setinfo_stored, 4);
    // The first run stores all four sets and fetches one picture each.
    QCOMPARE(m_fake->request_count(QStringLiteral("/images/")), 4);
    // The files were written on 10 January 2024; since then 2-1 and 3-1 changed, and 3-1 has a
    // new picture.
    const QDateTime written(QDate(2024, 1, 10), QTime(9, 30), Qt::UTC);
    for (const QString &key : queue) {
        // setFileTime needs an open file, hence the ReadWrite open; 4-1 is dated five days later
        // than the other three.
        QFile f(cached(key + QStringLiteral(".set")));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(written.addDays(key == QStringLiteral("4-1") ? 5 : 0),
                              QFileDevice::FileModificationTime));
    }
    // Relative to the files' day: 1-1 changed before it, 2-1 earlier that same day, 3-1 after it,
    // and 4-1 the day after, yet still before its own newer file.
    m_fake->set_updated(QStringLiteral("1-1"), QStringLiteral("2023-12-01T10:00:00Z"));
    m_fake->set_updated(QStringLiteral("2-1"), QStringLiteral("2024-01-10T08:00:00Z"));
    m_fake->set_updated(QStringLiteral("3-1"), QStringLiteral("2024-02-01T10:00:00Z"));
    const QString new_picture = m_fake->base_url() + QStringLiteral("/images/3-1-new.jpg");
    m_fake->set_image_url(QStringLiteral("3-1"), new_picture);
    m_fake->add_file(QStringLiteral("/images/3-1-new.jpg"), "\xff\xd8\xff\xe0 new picture");
    m_fake->set_updated(QStringLiteral("4-1"), QStringLiteral("2024-01-11T10:00:00Z"));

    download_request r =
        request(queue + QStringList{QStringLiteral("5-1")}, download_mode::sets_and_figures);
    // prepare_refresh drops keys with no stored set, takes the day of the oldest file as since,
    // and narrows the mode to sets only.
    QVERIFY(prepare_refresh(r));
    QCOMPARE(r.queue, queue); // 5-1 has no data to refresh
    QCOMPARE(r.since, QStringLiteral("2024-01-10"));
    QCOMPARE(r.mode, download_mode::sets_only);
    const int calls = m_fake->sets_calls();
    const download_state s = run(r, bit_value(load_bit::pictures_again));
    // All changed sets come from one call carrying updatedSince.
    QCOMPARE(m_fake->sets_calls() - calls, 1);
    QCOMPARE(m_fake->requests().filter(QStringLiteral("'updatedSince':'2024-01-10'")).size(), 1);
    // 2-1, 3-1 and 4-1 changed since the oldest file; only 3-1's picture moved.
    QCOMPARE(s.setinfo_stored, 3);
    QVERIFY2(s.job_messages.isEmpty(), qPrintable(s.job_messages));
    // Even with pictures_again set, only 3-1 gets a fifth picture request, its picture address
    // having changed.
    QCOMPARE(m_fake->request_count(QStringLiteral("/images/")), 5);
    QCOMPARE(test::read_file(cached(QStringLiteral("3-1.jpg"))),
             QByteArray("\xff\xd8\xff\xe0 new picture"));
    QCOMPARE(QFileInfo(cached(QStringLiteral("1-1.set"))).lastModified().toUTC(), written);
    // No inventory page is asked for, since the mode became sets only.
    QCOMPARE(m_fake->request_count(QStringLiteral("/bl/")), 0);
}

void TestDownloadSets::previewsFourAtOnceOneFailing()
{
    const QStringList queue = keys(1, 10);
    for (const QString &key : queue)
        m_fake->add_set(key);
    // 5-1's picture answers 404; the delay keeps requests open long enough to overlap.
    m_fake->add_file(QStringLiteral("/images/5-1.jpg"), "gone", 404);
    // Late enough that the pictures overlap.
    m_fake->set_file_delay(150);
    const download_state s = run(request(queue));
    QCOMPARE(m_fake->request_count(QStringLiteral("/images/")), 10);
    // The fake saw at most four picture requests open at the same time.
    QCOMPARE(m_fake->most_files_at_once(), 4);
    QCOMPARE(s.job_messages, QStringLiteral("5-1: preview: HTTP 404\r"));
    // Nine pictures are stored, the tenth failed; bytes_stored must equal the size of every file
    // in the cache, .set files included.
    QCOMPARE(QDir(m_cache).entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 9);
    qint64 stored = 0;
    for (const QFileInfo &f : QDir(m_cache).entryInfoList(QDir::Files))
        stored += f.size();
    QCOMPARE(s.bytes_stored, stored);
}

void TestDownloadSets::hostilePictures_data()
{
    QTest::addColumn<QString>("picture"); // how the preview is served
    // An empty message means the picture is expected to be stored with no job message.
    QTest::addColumn<QString>("message"); // empty: stored
    QTest::newRow("html page with 200") << "html"
                                        << "preview: not a JPEG or PNG picture";
    QTest::newRow("png") << "png"
                         << "";
    QTest::newRow("one byte every 200 ms") << "slow"
                                           << "preview: slower than 1024 bytes a second for 1 s";
    QTest::newRow("public address redirecting to loopback")
        << "redirect in"
        << "preview: redirected to the internal address 127.0.0.1";
    QTest::newRow("loopback redirecting to loopback") << "redirect local"
                                                      << "";
}

// Either serves the preview directly in one of three ways, or points the set's picture at
// /outside.jpg, which redirects to /inside.jpg on the base address.
void TestDownloadSets::hostilePictures()
{
    QFETCH(QString, picture);
    QFETCH(QString, message);
    const QString key = QStringLiteral("7-1");
    m_fake->add_set(key);
    const QString path = QStringLiteral("/images/7-1.jpg");
    if (picture == u"html") {
        m_fake->add_file(path, "<html><body>Please log in</body></html>", 200, "text/html");
    } else if (picture == u"png") {
        m_fake->add_file(path, "\x89PNG\r\n\x1a\n and the rest", 200, "image/png");
    } else if (picture == u"slow") {
        m_fake->dribble(path);
    } else {
        m_fake->add_file(QStringLiteral("/inside.jpg"), "\xff\xd8\xff\xe0 inside");
        m_fake->add_redirect(QStringLiteral("/outside.jpg"),
                             m_fake->base_url() + QStringLiteral("/inside.jpg"));
        m_fake->set_image_url(
            key, (picture == u"redirect in" ? m_fake->public_base_url() : m_fake->base_url()) +
                     QStringLiteral("/outside.jpg"));
    }
    download_request r = request({key});
    // The one-second window matches the "for 1 s" in the expected slow-download message.
    r.rate_window = std::chrono::seconds(1);
    // The listed host counts as public, so its redirect to the base address is treated as going to
    // an internal address.
    r.public_addresses = {QStringLiteral("127.0.0.2")};
    const download_state s = run(r);
    // The set data is stored in every case; only the preview differs.
    QCOMPARE(s.setinfo_stored, 1);
    if (message.isEmpty()) {
        QVERIFY2(s.job_messages.isEmpty(), qPrintable(s.job_messages));
        QVERIFY(QFileInfo(cached(QStringLiteral("7-1.jpg"))).size() > 0);
    } else {
        QCOMPARE(s.job_messages, key + QStringLiteral(": ") + message + u'\r');
        // No picture, and nothing else left behind; the next job asks again.
        QCOMPARE(QDir(m_cache).entryList(QDir::Files | QDir::Hidden), QStringList{"7-1.set"});
    }
}

void TestDownloadSets::oversizedSetIsReportedAndBounded()
{
    QJsonArray tags;
    // 3000 tags and a 100000-character description, both above what the job keeps.
    for (int i = 0; i < 3000; ++i)
        tags.append(QStringLiteral("tag %1").arg(i));
    const QJsonObject set{{QStringLiteral("number"), QStringLiteral("8")},
                          {QStringLiteral("numberVariant"), 1},
                          {QStringLiteral("name"), QStringLiteral("Many tags")},
                          {QStringLiteral("extendedData"),
                           QJsonObject{{QStringLiteral("tags"), tags},
                                       {QStringLiteral("description"), QString(100000, u'd')}}}};
    const QJsonObject answer{{QStringLiteral("status"), QStringLiteral("success")},
                             {QStringLiteral("matches"), 1},
                             {QStringLiteral("sets"), QJsonArray{set}}};
    m_fake->add_set_answer(QStringLiteral("8-1"), QJsonDocument(answer).toJson(), {});
    // The same oversized answer is taken once through the list call and once set by set, and each
    // path must cut and report it the same way.
    for (const bool lists : {true, false}) {
        download_request r = request({QStringLiteral("8-1")});
        if (!lists)
            r.endpoints.getsetslist.clear();
        const download_state s = run(r);
        QCOMPARE(s.setinfo_stored, 1);
        QCOMPARE(s.job_messages, QStringLiteral("8-1: cut to 500 tags, 65536 characters\r"));
    }
    // The cache reads no more of it than a set has.
    collection c;
    // The cache is set up on the temporary folder's path, one level above the brickset folder.
    SetDataCache cache;
    cache.set_up_folders(m_dir->path());
    cache.load_cache(c);
    const database_bs *bs = cache.find_bs(QStringLiteral("8-1"));
    QVERIFY(bs);
    QCOMPARE(bs->set().name, QStringLiteral("Many tags"));
    // The first tags are kept, so with max_tags tags the last one is "tag 499"; the description is
    // cut to max_text_length.
    QCOMPARE(bs->tags_norm.size(), qsizetype(SetDataCache::max_tags));
    QCOMPARE(bs->tags_norm.last(), QStringLiteral("tag 499"));
    QCOMPARE(bs->set().extendedData.description.size(), SetDataCache::max_text_length);
}

void TestDownloadSets::inventoryWithoutMinifigures()
{
    // The inventory page of a set without minifigures says so in the words of the endpoints file.
    const QByteArray no_figures = "<html><head><title>BrickLink Catalog: Minifigures</title></head>"
                                  "<body><p>No Item(s) were found.</p></body></html>";
    // An inventory page whose body says no items were found.
    m_fake->add_page(QStringLiteral("S=9-1"), no_figures);
    // Run twice, the second time with the .mini file already there; both runs must store the
    // figure list quietly.
    for (int run_count = 0; run_count < 2; ++run_count) {
        const download_state s = run(request({QStringLiteral("9-1")}, download_mode::figures_only));
        QCOMPARE(s.job_messages, QString());
        QCOMPARE(s.figlists_stored, 1);
    }
    // The stored figure list is an empty array, not a missing file.
    QCOMPARE(QJsonDocument::fromJson(test::read_file(cached(QStringLiteral("9-1.mini"))))
                 .object()
                 .value(QStringLiteral("figlist"))
                 .toArray()
                 .size(),
             0);
}

void TestDownloadSets::plannedCallsAndSharedKey_data()
{
    QTest::addColumn<QString>("listsize"); // "-": no list template
    QTest::addColumn<int>("sets");
    QTest::addColumn<QString>("apikey");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("limited");
    // In these rows the shared-key flag follows the planned calls: 51 calls are limited, 50 or
    // fewer are not, and an own apikey lifts it.
    const int sets = int(download_mode::sets_only);
    QTest::newRow("732 sets in lists") << "" << 732 << "" << sets << 8 << false;
    QTest::newRow("5001 sets in lists") << "" << 5001 << "" << sets << 51 << true;
    QTest::newRow("5001 sets, own key") << "" << 5001 << "abc" << sets << 51 << false;
    QTest::newRow("50 sets alone") << "-" << 50 << "" << sets << 50 << false;
    QTest::newRow("51 sets alone") << "-" << 51 << "" << sets << 51 << true;
    // Lists of 500 over 1001 sets need 500+500+1 = 3 calls; figures only plan none.
    QTest::newRow("lists of 500") << "500" << 1001 << "" << sets << 3 << false;
    QTest::newRow("figures only") << "-" << 100 << "" << int(download_mode::figures_only) << 0
                                  << false;
}

void TestDownloadSets::plannedCallsAndSharedKey()
{
    QFETCH(QString, listsize);
    QFETCH(int, sets);
    QFETCH(QString, apikey);
    QFETCH(int, mode);
    QFETCH(int, calls);
    QFETCH(bool, limited);
    download_request r =
        request(keys(1, sets) + QStringList{QStringLiteral("../x-1")}, download_mode(mode));
    if (listsize == u"-")
        r.endpoints.getsetslist.clear();
    else
        r.endpoints.listsize = listsize;
    r.endpoints.apikey = apikey;
    QCOMPARE(planned_set_calls(r), calls);
    QCOMPARE(shared_key_limited(r), limited);
}

void TestDownloadSets::refreshTakesSetsWithData()
{
    download_request r = request({QStringLiteral("1-1"), QStringLiteral("2-1")});
    // With no stored set files there is nothing to refresh: false, and the queue is emptied.
    QVERIFY(!prepare_refresh(r));
    QVERIFY(r.queue.isEmpty());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDownloadSets)
#include "test_download_sets.moc"
