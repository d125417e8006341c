// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "cli_run.h"
#include "core/texts.h"
#include "fake_services.h"
#include "services/download_job.h"
#include "services/endpoints.h"
#include "test_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tandora;
using test::cli;
using test::CliRun;
using test::FakeServices;
using test::read_file;
using test::write_file;

namespace {

// Four entries of three sets the service is asked for (one owned twice), and one the cached
// data marks as unknown to the service.
const QByteArray collection_text =
    R"({"version":"L22","fmt_date":"%yyyy-%mm-%dd","sets":[
        {"number":"10030","version":1},{"number":"6399","version":1},
        {"number":"10030","version":1},{"number":"7140","version":1},
        {"number":"9999","version":1}]})";

// Download texts built once from the British English texts; the expected progress and summary
// lines are composed from them, not typed out.
const download_texts &texts()
{
    static const download_texts t = download_texts::from(british_english_texts());
    return t;
}

} // namespace

// Runs the download and key-usage commands against FakeServices. Each test gets new services from
// init, so request counts start at zero, and serve writes their endpoints file into the support
// folder where the CLI reads it. sets.json is written once for all tests and must stay unchanged.
class TestCliDownload : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The support folder below the home folder from test::isolate_home; it holds the endpoints
    // file "1.21_urls.txt".
    QString support;
    // Held by pointer so that serve can replace it for each test and failedKeyCheck can drop it to
    // make the service unreachable.
    std::unique_ptr<FakeServices> fake;
    QString file(const QString &name) const { return dir.filePath(name); }
    // Path of a file cached by the download in the Brickset folder of the data folder.
    QString cached(const QString &name) const { return file("data/brickset/" + name); }

    // Each test talks to services of its own, which know 10030-1 and 7140-1 with minifigures.
    void serve()
    {
        // Only 10030-1 and 7140-1 are known here; 6399-1 gets no set data, which
        // downloadsTheCollection expects as "no data".
        fake = std::make_unique<FakeServices>();
        fake->add_set(QStringLiteral("10030-1"));
        fake->add_set(QStringLiteral("7140-1"));
        fake->add_page(QStringLiteral("S=10030-1"),
                       FakeServices::inventory_page({{QStringLiteral("sw0001a"), 2, "Figure"}}));
        fake->add_page(QStringLiteral("S=7140-1"),
                       FakeServices::inventory_page({{QStringLiteral("sw0002"), 1, "Pilot"}}));
        // Rewritten in each test so the CLI contacts these services and not those of an earlier
        // test.
        write_file(support + "1.21_urls.txt", fake->endpoints_file());
    }
    CliRun download(const QStringList &more = {})
    {
        // Every download uses the test's data folder; extra options are appended.
        return cli(QStringList{"download", file("sets.json"), "--data-folder", file("data")} +
                   more);
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void downloadsTheCollection();
    void queueAndKinds_data();
    void queueAndKinds();
    void picturesAgainOnlyWhenAsked();
    void failedKeyCheck_data();
    void failedKeyCheck();
    void refusals_data();
    void refusals();
    void keyUsage_data();
    void keyUsage();
    void bricksetExportInFewCalls();
    void sharedKeyWarning_data();
    void sharedKeyWarning();
    void refreshChangedSets();
};

void TestCliDownload::initTestCase()
{
    const QString home = test::isolate_home(dir.path());
    support = home + "/.local/share/Norvanda/Tandora/";
    QVERIFY(QDir().mkpath(support));
    write_file(file("sets.json"), collection_text);
}

void TestCliDownload::init()
{
    // Clears what an earlier test downloaded, so cached files and picture requests start from
    // nothing.
    QDir(file("data")).removeRecursively();
    QVERIFY(QDir().mkpath(file("data/brickset")));
    // The cached 9999 file marked notBrickset makes the download skip that set without asking the
    // service.
    test::write_set_file(file("data/brickset"),
                         QJsonObject{{"number", "9999"}, {"numberVariant", 1}, {"notBrickset", 1}});
    serve();
}

void TestCliDownload::downloadsTheCollection()
{
    const CliRun run = download();
    QCOMPARE(run.code, 0);
    // Progress goes to stderr: the key check first, then a "Download i/n: key" line for each
    // queued set.
    QVERIFY(run.err.startsWith(texts().check_key + "...\nDownload 1/3: 10030-1\n"));
    // The three sets are asked for in one getSets call.
    QVERIFY(run.err.contains("\nDownload 1/3: 10030-1 - Set data\n"));
    // 6399-1 is queued but gets no set data from the service, so no "Set data" step is reported
    // for it.
    QVERIFY(!run.err.contains("\nDownload 2/3: 6399-1 - Set data\n"));
    QVERIFY(run.err.contains("\nDownload 3/3: 7140-1 - Minifigs\n"));
    // Summary on stdout: 2 of 3 sets with data from one call, 2 of 3 with minifigures, a blank
    // line, then the received amount.
    QVERIFY(run.out.startsWith(texts().sum_set + ": 2/3\n" + texts().sum_calls + ": 1\n" +
                               texts().sum_fig + ": 2/3\n\n" + texts().sum_received + ": "));
    QVERIFY(run.out.contains("\n6399-1: " + texts().no_data + "\n"));
    // stdout holds no carriage return.
    QVERIFY(!run.out.contains('\r'));

    for (const char *name :
         {"10030-1.set", "10030-1.jpg", "10030-1.mini", "7140-1.set", "7140-1.jpg", "7140-1.mini"})
        QVERIFY2(QFileInfo(cached(name)).size() > 0, name);
    QVERIFY(!QFileInfo::exists(cached("6399-1.set")));
    QVERIFY(read_file(cached("10030-1.mini")).contains("\"sw0001a\""));
    // Each set once; the one the service does not have is not asked for.
    QCOMPARE(fake->request_count("/api/v3.asmx/getSets"), 1);
    QCOMPARE(fake->request_count("/bl/catalogItemInv.asp"), 3);
    QVERIFY(!fake->requests().join(' ').contains("9999"));
    QCOMPARE(read_file(file("sets.json")), collection_text);
}

void TestCliDownload::queueAndKinds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<int>("set_requests");
    QTest::addColumn<int>("page_requests");
    QTest::addColumn<QString>("summary");

    const QString calls = texts().sum_calls + ": 1\n";
    const QString sets = texts().sum_set + ": 1/1\n" + calls;
    // Duplicates and spaces in --sets collapse to two keys. 9999-1 is queued here although the
    // collection run skips it, so the summary reads 1/2.
    QTest::newRow("named sets, each once")
        << QStringList{"--sets", "7140-1, 7140-1,9999-1"} << "Download 2/2: 9999-1" << 1 << 2
        << texts().sum_set + ": 1/2\n" + calls + texts().sum_fig + ": 1/2\n\n";
    // Figures only: no getSets call, three page requests, and a summary with only the figures
    // line.
    QTest::newRow("figures only") << QStringList{"--what", "figures"} << "Download 3/3: 7140-1" << 0
                                  << 3 << texts().sum_fig + ": 2/3\n\n";
    // Sets only: one getSets call and no pages; the last step of the set is its preview picture.
    QTest::newRow("sets only") << QStringList{"--what", "sets", "--sets", "10030-1"}
                               << "Download 1/1: 10030-1 - Preview" << 1 << 0 << sets + "\n";
}

void TestCliDownload::queueAndKinds()
{
    QFETCH(QStringList, args);
    QFETCH(QString, progress);
    QFETCH(int, set_requests);
    QFETCH(int, page_requests);
    QFETCH(QString, summary);
    const CliRun run = download(args);
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.contains("\n" + progress + "\n"), qPrintable(run.err));
    QCOMPARE(fake->request_count("/api/v3.asmx/getSets"), set_requests);
    QCOMPARE(fake->request_count("/bl/catalogItemInv.asp"), page_requests);
    QVERIFY2(run.out.startsWith(summary + texts().sum_received + ": "), qPrintable(run.out));
}

void TestCliDownload::picturesAgainOnlyWhenAsked()
{
    // The collection's own option is for the program's jobs; a run of the tool asks itself.
    write_file(file("pictures.json"),
               R"({"version":"L22","load_settings":7,"sets":[{"number":"10030","version":1}]})");
    const QStringList args{
        "download", file("pictures.json"), "--data-folder", file("data"), "--what", "sets"};
    // The second run finds the picture cached, so only one picture request is counted until
    // --pictures asks for it again.
    QCOMPARE(cli(args).code, 0);
    QCOMPARE(cli(args).code, 0);
    QCOMPARE(fake->request_count("/images/"), 1);
    QCOMPARE(cli(args + QStringList{"--pictures"}).code, 0);
    QCOMPARE(fake->request_count("/images/"), 2);
}

void TestCliDownload::failedKeyCheck_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("message");
    QTest::newRow("key rejected") << true << texts().invalid_key;
    QTest::newRow("service unreachable") << false << texts().no_connection;
}

void TestCliDownload::failedKeyCheck()
{
    QFETCH(bool, reachable);
    QFETCH(QString, message);
    // A different accepted key makes the service reject the built-in one; dropping the services
    // leaves nothing at the address in the endpoints file.
    if (reachable)
        fake->set_accepted_key("another key");
    else
        fake.reset(); // the endpoints file now names a port nobody listens on
    const CliRun run = download();
    // Either way the run fails before any download: exit 1, nothing on stdout, the message as the
    // last stderr line, no getSets call.
    QCOMPARE(run.code, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.endsWith("tandora-cli: " + message + "\n"), qPrintable(run.err));
    if (fake)
        QCOMPARE(fake->request_count("/api/v3.asmx/getSets"), 0);
    QCOMPARE(QDir(file("data/brickset")).entryList(QDir::Files).size(), 1);
}

void TestCliDownload::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown kind") << QStringList{"download", "sets.json", "--what", "pictures"}
                                  << "--what is sets, figures or both";
    QTest::newRow("empty set list")
        << QStringList{"download", "sets.json", "--sets", " , "} << "--sets wants set keys";
    QTest::newRow("no file") << QStringList{"download"} << "download wants one FILE";
    QTest::newRow("unreadable file") << QStringList{"download", "missing.json"} << "missing.json";
    QTest::newRow("data folder missing")
        << QStringList{"download", "sets.json", "--data-folder", "gone/deeper"} << "no such folder";
    QTest::newRow("option of another command")
        << QStringList{"download", "sets.json", "--plain"} << "download does not take --plain";
    QTest::newRow("key usage of two files")
        << QStringList{"key-usage", "sets.json", "sets.json"} << "no more than one FILE";
}

void TestCliDownload::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Names ending in .json and the "gone" folder are made paths inside the temporary folder, so
    // missing.json and gone/deeper do not exist.
    for (QString &a : args) {
        if (a.endsWith(".json") || a.startsWith("gone"))
            a = file(a);
    }
    const CliRun run = cli(args);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Each refusal happens before any request reaches the services.
    QVERIFY(fake->requests().isEmpty());
}

void TestCliDownload::keyUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    // The sample's one day, 8 June 2020, was a Monday ("Montag").
    QTest::newRow("default date mask") << QStringList{"key-usage"} << "Mo 08.06.2020 = 5\n";
    QTest::newRow("date mask of a collection")
        << QStringList{"key-usage", "sets.json"} << "Mo 2020-06-08 = 5\n";
}

void TestCliDownload::keyUsage()
{
    if (!test::fixtures_present())
        QSKIP("the samples of the real services are not there");
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    // The collection argument becomes a path in the temporary folder, so its fmt_date mask formats
    // the date.
    if (args.size() > 1)
        args[1] = file(args[1]);
    const CliRun run = cli(args);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, QString());

    // With the key rejected, key-usage fails with the invalid key text alone on stderr.
    fake->set_accepted_key("another key");
    const CliRun refused = cli(args);
    QCOMPARE(refused.code, 1);
    QCOMPARE(refused.out, QString());
    QCOMPARE(refused.err, "tandora-cli: " + texts().invalid_key + "\n");
}

void TestCliDownload::bricksetExportInFewCalls()
{
    if (!test::fixtures_present())
        QSKIP("the samples of the real services are not there");
    // The 732 sets of a real Brickset export: 638 set keys, each known to the service with a
    // set object of the real shape.
    const QString csv = test::fixture_path("brickset_export_jackilyn_MySets-owned_v2016.csv");
    QStringList keys;
    // Takes the first CSV cell of each line after the header, with quotes removed; empty results
    // such as a final blank line are skipped.
    for (const QByteArray &line : read_file(csv).split('\n').mid(1)) {
        const QString key = QString::fromUtf8(line.split(',').value(0)).remove(u'"').trimmed();
        if (!key.isEmpty())
            keys.append(key);
    }
    QCOMPARE(keys.size(), 638);
    const QJsonArray samples =
        QJsonDocument::fromJson(
            read_file(test::fixture_path("brickset_getSets_avido_608matches.json")))
            .object()
            .value("sets")
            .toArray();
    // Each key gets a sample set object, cycling through the samples with i % samples.size(). Its
    // number and variant are split from the key, and its name holds quotes, a dash, umlauts and
    // brackets so escaping in stored files is exercised.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QJsonObject set = samples.at(i % samples.size()).toObject();
        set.insert("number", keys[i].section(u'-', 0, 0));
        set.insert("numberVariant", keys[i].section(u'-', 1).toInt());
        set.insert("name", QStringLiteral("Set \"%1\" – ÄÖÜ {[\\]}").arg(i));
        fake->add_set_answer(keys[i], QJsonDocument(QJsonObject{{"status", "success"},
                                                                {"matches", 1},
                                                                {"sets", QJsonArray{set}}})
                                          .toJson(QJsonDocument::Compact));
    }
    const QString collection = file("export.json");
    QFile::remove(collection);
    QCOMPARE(cli({"new", collection}).code, 0);
    const CliRun imported = cli({"import", collection, csv, "--format", "brickset"});
    QCOMPARE(imported.code, 0);
    QVERIFY(imported.out.contains("imported: 732"));

    const CliRun lists =
        cli({"download", collection, "--data-folder", file("data"), "--what", "sets"});
    QCOMPARE(lists.code, 0);
    const int calls = fake->sets_calls();
    QVERIFY2(calls <= 12, qPrintable(QString::number(calls)));
    // With the list template of the endpoints file, the 638 sets take 7 getSets calls, within the
    // bound of 12 checked above.
    QCOMPARE(calls, 7);
    QVERIFY2(lists.out.startsWith(texts().sum_set + ": 638/638\n" + texts().sum_calls + ": 7\n"),
             qPrintable(lists.out));
    QVERIFY(!lists.err.contains("warning"));

    // The same, one call per set, into another folder: every set object is the same.
    QByteArray endpoints = fake->endpoints_file();
    // With ";" in front of the getsetslist line, the test expects one getSets call per set, 638 in
    // all.
    endpoints.replace("getsetslist =", "; getsetslist =");
    write_file(support + "1.21_urls.txt", endpoints);
    QVERIFY(QDir().mkpath(file("alone/brickset")));
    const CliRun alone =
        cli({"download", collection, "--data-folder", file("alone"), "--what", "sets"});
    QCOMPARE(alone.code, 0);
    QCOMPARE(fake->sets_calls() - calls, 638);
    // Every set stored from a list answer must hold one set, matches 1 and status success, and a
    // sets array equal to the one stored from a single call.
    for (const QString &key : keys) {
        const QJsonObject listed =
            QJsonDocument::fromJson(read_file(cached(key + ".set"))).object();
        const QJsonObject single =
            QJsonDocument::fromJson(read_file(file("alone/brickset/" + key + ".set"))).object();
        QCOMPARE(listed.value("sets").toArray().size(), 1);
        QCOMPARE(listed.value("matches").toInt(), 1);
        QCOMPARE(listed.value("status").toString(), QStringLiteral("success"));
        QCOMPARE(listed.value("sets"), single.value("sets"));
    }
}

void TestCliDownload::sharedKeyWarning_data()
{
    QTest::addColumn<QString>("apikey");
    QTest::addColumn<bool>("warned");
    QTest::newRow("built-in key") << "" << true;
    QTest::newRow("own key") << "my-own-key" << false;
}

void TestCliDownload::sharedKeyWarning()
{
    QFETCH(QString, apikey);
    QFETCH(bool, warned);
    // Without the list template, 51 sets take 51 calls.
    fake->set_accepted_key(apikey.isEmpty() ? QString::fromUtf16(built_in_api_key) : apikey);
    QByteArray endpoints = fake->endpoints_file(apikey);
    endpoints.replace("getsetslist =", "; getsetslist =");
    write_file(support + "1.21_urls.txt", endpoints);
    QStringList keys;
    for (int i = 1; i <= 51; ++i)
        keys.append(QStringLiteral("%1-1").arg(i));
    const CliRun run = download({"--what", "sets", "--sets", keys.join(u',')});
    QCOMPARE(run.code, 0);
    QCOMPARE(fake->sets_calls(), 51);
    // The expected warning: the shared-key text with the call count and key address, then the text
    // naming the endpoints file to put an own key in.
    const QString warning =
        "warning: " +
        british_english_texts()
            .text(u"brickset_shared_key")
            .arg(51)
            .arg(QString::fromUtf16(api_key_address)) +
        u' ' +
        british_english_texts().text(u"brickset_own_key_file").arg(support + "1.21_urls.txt");
    // Only the built-in key triggers the warning and the key request address.
    QCOMPARE(run.err.contains(warning + "\n"), warned);
    QVERIFY(run.err.contains("https://brickset.com/tools/webservices/requestkey") == warned);
}

void TestCliDownload::refreshChangedSets()
{
    // Nothing to refresh yet.
    CliRun run = download({"--refresh"});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err,
             "tandora-cli: " + british_english_texts().text(u"brickset_refresh_none") + "\n");
    QCOMPARE(fake->request_count("/api/v3.asmx/"), 0);
    QCOMPARE(download({"--refresh", "--what", "figures"}).code, 1);

    // A full download first, then the counts are recorded so that only the refresh's requests are
    // compared.
    QCOMPARE(download().code, 0);
    const int calls = fake->sets_calls();
    const qsizetype pictures = fake->request_count("/images/");
    const qsizetype pages = fake->request_count("/bl/");
    // An update time one day ahead is later than the full download, so the refresh must pick
    // 7140-1.
    fake->set_updated("7140-1", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate));
    run = download({"--refresh", "--pictures"});
    QCOMPARE(run.code, 0);
    QCOMPARE(fake->sets_calls() - calls, 1);
    // The refresh call passes updatedSince to the service.
    QVERIFY(fake->requests().last().contains("'updatedSince':'"));
    // Only the changed set is stored again, with no other set reported as missing; its picture
    // is where it was, so it is not fetched again, and neither are minifigure lists.
    QCOMPARE(run.out, texts().sum_set + ": 1/2\n" + texts().sum_calls + ": 1\n\n" +
                          texts().sum_received + run.out.section(texts().sum_received, 1));
    QVERIFY(!run.out.contains(texts().no_data));
    QCOMPARE(fake->request_count("/images/"), pictures);
    QCOMPARE(fake->request_count("/bl/"), pages);
}

QTEST_GUILESS_MAIN(TestCliDownload)
#include "test_cli_download.moc"
