// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/brickset_client.h"

#include "core/clock.h"
#include "core/request_log.h"
#include "properties/dates.h"

#include "brickset_fixture.h"
#include "test_folders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace tandora;

namespace {

// One of the two keys the local server accepts; any other key gets the "Invalid API key" answer.
const QString user_key = QStringLiteral("user-Key-42");
// The second accepted key. The client sends it when endpoint_settings.apikey is empty, as
// requestLogMasksKeys checks.
const QString built_in = QString::fromUtf16(built_in_api_key);
// Written in advance where a test needs an existing file, to prove that a failed download leaves
// it byte for byte as it was, and that a good download replaces it.
const QByteArray good_file = "{\"status\":\"success\",\"matches\":1,\"sets\":[]}\n";

// A loopback port with no listener: free a moment ago.
int closed_port()
{
    // Binds port 0 on loopback, so the system picks a free port, reads the port back with
    // getsockname and closes the socket. Nothing listens there afterwards, so a connection fails
    // unless another process takes the port in the meantime.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

endpoint_settings settings_for(int port, const QString &apikey)
{
    // The {apikey}, {number} and {variant} placeholders are left for the client to fill in. The
    // local server reads them back from the apiKey and params query values.
    const QString base = QStringLiteral("http://127.0.0.1:%1/api/v3.asmx/").arg(port);
    endpoint_settings s;
    s.apikey = apikey;
    s.checkkey = base + QStringLiteral("checkKey?=checkKey&apiKey={apikey}");
    s.getsets = base + QStringLiteral("getSets?=getSets&apiKey={apikey}&userHash=&params="
                                      "{'setNumber':'{number}-{variant}','extendedData':1}");
    s.keyusagestats = base + QStringLiteral("getKeyUsageStats?=getKeyUsageStats&apiKey={apikey}");
    return s;
}

} // namespace

class TestBricksetClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void checkKey_data();
    void checkKey();
    void storesAnswerOfKnownSet();
    void storesWholeAnswerOfSeveralSets();
    void unknownSetStoresNothing();
    void failedAnswersLeaveExistingFile_data();
    void failedAnswersLeaveExistingFile();
    void unsafeKeyRefusedWithoutRequest_data();
    void unsafeKeyRefusedWithoutRequest();
    void requestLogMasksKeys_data();
    void requestLogMasksKeys();
    void keyUsageLines();
    void listAnswerKeepsSetsAsSent();
    void readsListAnswers_data();
    void readsListAnswers();

private:
    // Every call logs into m_log and takes its time stamps from m_clock, so the log lines the
    // tests check are reproducible.
    brickset_options options() { return {{}, &m_log, &m_clock}; }
    // Read under the mutex because the server handlers count requests on m_thread.
    int requests()
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    QTemporaryDir m_fixtures;
    QMap<QString, QByteArray> m_answers; // set key -> getSets answer of the service
    QByteArray m_whole;                  // the real answer with 50 sets
    // Guards m_requests, m_seen_key, m_limit_reached and m_usage, which both the test thread and
    // the server thread use.
    std::mutex m_mutex;
    int m_requests = 0;
    std::string m_seen_key;
    // When true, getSets answers a valid key with "API limit exceeded"; init() clears it before
    // each test function.
    bool m_limit_reached = false;
    // The body that getKeyUsageStats returns, set by keyUsageLines before each call.
    QByteArray m_usage;
    RequestLog m_log;
    // Fixed time that appears at the start of each log line checked in requestLogMasksKeys.
    FixedClock m_clock{date_from_civil(2026, 3, 14, 15, 9, 26)};
};

void TestBricksetClient::initTestCase()
{
    // Both spellings are set so that an HTTP client honouring either one connects to the local
    // server directly instead of through a proxy from the environment.
    qputenv("no_proxy", "127.0.0.1");
    qputenv("NO_PROXY", "127.0.0.1");
    // Without the recorded service answers every test here would fail, so the whole class is
    // skipped.
    if (!test::fixtures_present())
        QSKIP("the real service answers are not present");
    QVERIFY(m_fixtures.isValid());
    // Each fixture set is written as <key>.set, and its bytes are read back as the answer the
    // server gives for that key.
    for (const QString &key : test::write_fixture_set_files(m_fixtures.path()))
        m_answers.insert(key, test::read_file(m_fixtures.filePath(key + QStringLiteral(".set"))));
    QVERIFY(m_answers.contains(QStringLiteral("10270-1")));
    m_whole = test::read_file(
        test::fixture_path(QStringLiteral("brickset_getSets_avido_608matches.json")));

    // Counts every request and records the apiKey it carried, so tests can check that a refused
    // key sent nothing and which key actually went out.
    auto key_of = [this](const httplib::Request &req) {
        std::lock_guard lock(m_mutex);
        ++m_requests;
        m_seen_key = req.get_param_value("apiKey");
        return m_seen_key;
    };
    auto valid = [](const std::string &key) {
        return key == user_key.toStdString() || key == built_in.toStdString();
    };
    m_server.Get("/api/v3.asmx/checkKey", [=](const httplib::Request &req, httplib::Response &res) {
        res.set_content(valid(key_of(req)) ? R"({"status":"success","message":""})"
                                           : R"({"status":"error","message":"Invalid API key"})",
                        "application/json");
    });
    // Picks the answer from the setNumber inside the params value; the other keys on the left of
    // the chain are special cases, and unknown keys get a success answer with 0 matches.
    m_server.Get("/api/v3.asmx/getSets", [=, this](const httplib::Request &req,
                                                   httplib::Response &res) {
        const bool ok = valid(key_of(req));
        std::smatch m;
        const std::string params = req.get_param_value("params");
        const std::string key =
            std::regex_search(params, m, std::regex("'setNumber':'([^']*)'")) ? m[1].str() : "";
        // Locked only after key_of returns, because key_of takes the same non-recursive std::mutex
        // itself.
        std::lock_guard lock(m_mutex);
        // An invalid key is answered with "Invalid API key" even while the limit flag is set.
        if (!ok || m_limit_reached) {
            res.set_content(ok ? R"({"status":"error","message":"API limit exceeded"})"
                               : R"({"status":"error","message":"Invalid API key"})",
                            "application/json");
        } else if (key == "404-1" || key == "500-1") {
            // The first three characters become the status, for example "404-1" gives 404, while
            // the body stays a well-formed success answer, so only the status can make it fail.
            res.status = std::stoi(key.substr(0, 3));
            res.set_content(R"({"status":"success","matches":1,"sets":[]})", "application/json");
        } else if (key == "junk-1") {
            res.set_content("<html>Service Unavailable</html>", "text/html");
        } else if (key == "whole-1") {
            res.set_content(m_whole.toStdString(), "application/json");
        } else if (const auto it = m_answers.constFind(QString::fromStdString(key));
                   it != m_answers.cend()) {
            res.set_content(it->toStdString(), "application/json");
        } else {
            res.set_content(R"({"status":"success","matches":0,"sets":[]})", "application/json");
        }
    });
    m_server.Get("/api/v3.asmx/getKeyUsageStats",
                 [=, this](const httplib::Request &req, httplib::Response &res) {
                     key_of(req);
                     std::lock_guard lock(m_mutex);
                     res.set_content(m_usage.toStdString(), "application/json");
                 });
    // Binding first fixes m_port before the thread starts, so tests can use the port right away
    // while listen_after_bind runs in the background.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    QVERIFY(m_port > 0);
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

void TestBricksetClient::cleanupTestCase()
{
    // stop() makes listen_after_bind return, so the join that follows can finish.
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

// Runs before each test function, so a limit set by one data row of failedAnswersLeaveExistingFile
// does not reach later tests.
void TestBricksetClient::init()
{
    std::lock_guard lock(m_mutex);
    m_limit_reached = false;
}

void TestBricksetClient::checkKey_data()
{
    QTest::addColumn<QString>("apikey");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message");
    using o = key_check_result::outcome;
    // An empty key means the built-in one, which the server accepts.
    QTest::newRow("built-in key") << QString() << true << int(o::accepted) << QString();
    QTest::newRow("user key") << user_key << true << int(o::accepted) << QString();
    QTest::newRow("rejected") << QStringLiteral("wrong-key") << true << int(o::rejected)
                              << QStringLiteral("Invalid API key");
    QTest::newRow("unreachable") << user_key << false << int(o::unreachable) << QString();
}

void TestBricksetClient::checkKey()
{
    QFETCH(QString, apikey);
    QFETCH(bool, reachable);
    QFETCH(int, expected);
    QFETCH(QString, message);
    // An unreachable row aims at closed_port(), so the request fails at connecting.
    const key_check_result r =
        tandora::check_key(settings_for(reachable ? m_port : closed_port(), apikey), options());
    QCOMPARE(int(r.result), expected);
    if (reachable)
        QCOMPARE(r.message, message);
    else
        QVERIFY(!r.message.isEmpty()); // the transfer's own reason
}

void TestBricksetClient::storesAnswerOfKnownSet()
{
    QTemporaryDir dir;
    const set_fetch_result r =
        get_set(settings_for(m_port, user_key), QStringLiteral("10270-1"), dir.path(), options());
    // The enums are compared as int because the data columns hold ints.
    QCOMPARE(int(r.result), int(set_fetch_result::outcome::stored));
    QVERIFY(!r.stop_set_requests);
    const QByteArray answer = m_answers.value(QStringLiteral("10270-1"));
    QCOMPARE(test::read_file(dir.filePath(QStringLiteral("10270-1.set"))), answer);
    // Received and stored sizes both equal the fixture's size, so the answer is written unchanged.
    QCOMPARE(r.bytes_received, answer.size());
    QCOMPARE(r.bytes_stored, answer.size());
    QVERIFY(r.image_url.startsWith(QStringLiteral("https://")));
    // Only the file itself: no temporary file stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("10270-1.set")});

    // A second download replaces the file.
    test::write_file(dir.filePath(QStringLiteral("10270-1.set")), good_file);
    get_set(settings_for(m_port, user_key), QStringLiteral("10270-1"), dir.path(), options());
    QCOMPARE(test::read_file(dir.filePath(QStringLiteral("10270-1.set"))), answer);
}

void TestBricksetClient::storesWholeAnswerOfSeveralSets()
{
    QTemporaryDir dir;
    const set_fetch_result r =
        get_set(settings_for(m_port, user_key), QStringLiteral("whole-1"), dir.path(), options());
    QCOMPARE(int(r.result), int(set_fetch_result::outcome::stored));
    QCOMPARE(test::read_file(dir.filePath(QStringLiteral("whole-1.set"))), m_whole);
    // The preview is the first set's.
    QCOMPARE(r.image_url, QStringLiteral("https://images.brickset.com/sets/images/10270-1.jpg"));
}

void TestBricksetClient::unknownSetStoresNothing()
{
    QTemporaryDir dir;
    const set_fetch_result r =
        get_set(settings_for(m_port, user_key), QStringLiteral("99999-1"), dir.path(), options());
    QCOMPARE(int(r.result), int(set_fetch_result::outcome::unknown_set));
    // Unlike the failures in failedAnswersLeaveExistingFile, an unknown set does not stop the rest
    // of the job.
    QVERIFY(!r.stop_set_requests); // the job goes on with the next set
    QVERIFY(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden));
}

void TestBricksetClient::failedAnswersLeaveExistingFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("apikey");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message");
    using o = set_fetch_result::outcome;
    // Every row expects stop_set_requests, an unchanged existing file and no other file. A row
    // with an empty message only requires some non-empty reason.
    QTest::newRow("limit exceeded")
        << QStringLiteral("10270-1") << user_key << true << true << int(o::service_error)
        << QStringLiteral("API limit exceeded");
    QTest::newRow("invalid key") << QStringLiteral("10270-1") << QStringLiteral("wrong") << false
                                 << true << int(o::service_error)
                                 << QStringLiteral("Invalid API key");
    // Non-2xx statuses give no_answer with the message "HTTP <status>", even though the body
    // itself would be valid.
    QTest::newRow("404") << QStringLiteral("404-1") << user_key << false << true
                         << int(o::no_answer) << QStringLiteral("HTTP 404");
    QTest::newRow("500") << QStringLiteral("500-1") << user_key << false << true
                         << int(o::no_answer) << QStringLiteral("HTTP 500");
    QTest::newRow("not JSON") << QStringLiteral("junk-1") << user_key << false << true
                              << int(o::no_answer) << QString();
    QTest::newRow("unreachable") << QStringLiteral("10270-1") << user_key << false << false
                                 << int(o::no_answer) << QString();
}

void TestBricksetClient::failedAnswersLeaveExistingFile()
{
    QFETCH(QString, key);
    QFETCH(QString, apikey);
    QFETCH(bool, limit);
    QFETCH(bool, reachable);
    QFETCH(int, expected);
    QFETCH(QString, message);
    {
        std::lock_guard lock(m_mutex);
        m_limit_reached = limit;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(key + QStringLiteral(".set"));
    // The existing file that the failed download must leave alone.
    test::write_file(path, good_file);
    const set_fetch_result r = get_set(settings_for(reachable ? m_port : closed_port(), apikey),
                                       key, dir.path(), options());
    QCOMPARE(int(r.result), expected);
    QVERIFY(r.stop_set_requests); // no further set requests in this job
    if (!message.isEmpty())
        QCOMPARE(r.message, message);
    else
        QVERIFY(!r.message.isEmpty());
    QCOMPARE(r.bytes_stored, qint64(0));
    QCOMPARE(test::read_file(path), good_file);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{key + QStringLiteral(".set")});
}

void TestBricksetClient::unsafeKeyRefusedWithoutRequest_data()
{
    QTest::addColumn<QString>("key");
    // Keys with path parts, query characters, a missing or empty variant, or no text at all.
    QTest::newRow("parent folder") << QStringLiteral("../10270-1");
    QTest::newRow("slash") << QStringLiteral("a/b-1");
    QTest::newRow("query") << QStringLiteral("10270-1&x=1");
    QTest::newRow("no variant") << QStringLiteral("10270");
    QTest::newRow("empty variant") << QStringLiteral("10270-");
    QTest::newRow("empty") << QString();
}

void TestBricksetClient::unsafeKeyRefusedWithoutRequest()
{
    QFETCH(QString, key);
    QTemporaryDir dir;
    // The server's request count and the log size taken beforehand: equal counts afterwards show
    // that the key was refused before any request was made or logged.
    const int before = requests();
    const qsizetype logged = m_log.lines().size();
    const set_fetch_result r = get_set(settings_for(m_port, user_key), key, dir.path(), options());
    QCOMPARE(int(r.result), int(set_fetch_result::outcome::refused));
    QVERIFY(r.message.contains(u'"' + key + u'"'));
    QVERIFY(!r.stop_set_requests);
    QCOMPARE(requests(), before);
    QCOMPARE(m_log.lines().size(), logged);
    QVERIFY(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden));
}

void TestBricksetClient::requestLogMasksKeys_data()
{
    QTest::addColumn<QString>("apikey");
    QTest::newRow("built-in key") << QString();
    QTest::newRow("user key") << user_key;
}

void TestBricksetClient::requestLogMasksKeys()
{
    QFETCH(QString, apikey);
    QTemporaryDir dir;
    // m_log is shared by all tests, so only the lines added from here on are checked.
    const qsizetype before = m_log.lines().size();
    get_set(settings_for(m_port, apikey), QStringLiteral("10270-1"), dir.path(), options());
    {
        // The service did receive the key the log hides.
        std::lock_guard lock(m_mutex);
        // With an empty apikey, the built-in key is what reached the server.
        QCOMPARE(QString::fromStdString(m_seen_key), apikey.isEmpty() ? built_in : apikey);
    }
    // A second request that gets no answer, to check how a failed request is logged.
    tandora::check_key(settings_for(closed_port(), apikey), options());

    const QStringList lines = m_log.lines().mid(before);
    // Three lines per request: the time stamp with duration and bytes, the URL with its key
    // masked, then an empty line.
    QCOMPARE(lines.size(), 6);
    const QString bytes = QString::number(m_answers.value(QStringLiteral("10270-1")).size());
    // The clock's fixed time, a duration with one decimal, and the byte count of the 10270-1
    // answer.
    QVERIFY2(QRegularExpression(QStringLiteral("^14\\.03\\.2026 15:09:26 - \\d+\\.\\d sec, ") +
                                bytes + QStringLiteral(" Bytes$"))
                 .match(lines[0])
                 .hasMatch(),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].contains(QStringLiteral("apiKey=****&")), qPrintable(lines[1]));
    QVERIFY(lines[1].contains(QStringLiteral("10270")));
    QVERIFY(lines[2].isEmpty());
    // A request that got no answer is logged with no bytes.
    QVERIFY2(lines[3].endsWith(QStringLiteral(" sec, 0 Bytes")), qPrintable(lines[3]));
    QVERIFY(lines[4].endsWith(QStringLiteral("apiKey=****")));
    QVERIFY(lines[5].isEmpty());
    // Neither the built-in nor the user key appears anywhere in the log.
    for (const QString &line : lines) {
        QVERIFY(!line.contains(built_in));
        QVERIFY(!line.contains(user_key));
    }
}

void TestBricksetClient::keyUsageLines()
{
    const endpoint_settings settings = settings_for(m_port, user_key);
    {
        std::lock_guard lock(m_mutex);
        m_usage = test::read_file(
            test::fixture_path(QStringLiteral("brickset_getKeyUsageStats_avido.json")));
    }
    // The recorded fixture gives a single line: weekday letters, the date in the requested format,
    // then " = " and the count.
    QCOMPARE(key_usage(settings, QStringLiteral("%dd.%mm.%yyyy"), options()),
             QStringList{QStringLiteral("Mo 08.06.2020 = 5")});

    // Order as received; German weekday letters; a day without a readable date is left out.
    {
        std::lock_guard lock(m_mutex);
        // Three days: the one with the unreadable date "yesterday" is dropped, and a count of 0 is
        // still listed.
        m_usage = R"({"status":"success","matches":3,"apiKeyUsage":[
            {"dateStamp":"2020-06-07T00:00:00Z","count":12},
            {"dateStamp":"yesterday","count":3},
            {"dateStamp":"2020-06-04T00:00:00Z","count":0}]})";
    }
    QCOMPARE(
        key_usage(settings, QStringLiteral("%yyyy-%mm-%dd"), options()),
        (QStringList{QStringLiteral("So 2020-06-07 = 12"), QStringLiteral("Do 2020-06-04 = 0")}));

    // An empty usage list, a service error and a non-JSON body all give an empty list rather than
    // an error line.
    for (const QByteArray &body :
         {QByteArray(R"({"status":"success","matches":0,"apiKeyUsage":[]})"),
          QByteArray(R"({"status":"error","message":"Invalid API key"})"),
          QByteArray("not json")}) {
        {
            std::lock_guard lock(m_mutex);
            m_usage = body;
        }
        QVERIFY(key_usage(settings, QStringLiteral("%dd.%mm.%yyyy"), options()).isEmpty());
    }
    QVERIFY(
        key_usage(settings_for(closed_port(), user_key), QStringLiteral("%dd.%mm.%yyyy"), options())
            .isEmpty());
}

void TestBricksetClient::listAnswerKeepsSetsAsSent()
{
    // The real answer of 50 sets (of 608 matches), pretty-printed as the service sends it.
    const set_list_answer a = read_set_list_answer(m_whole);
    // matches is the service's total, while sets_in_answer and sets count only what this answer
    // holds.
    QCOMPARE(a.result, set_list_answer::outcome::success);
    QCOMPARE(a.matches, 608);
    QCOMPARE(a.sets_in_answer, 50);
    QCOMPARE(a.sets.size(), size_t(50));
    const QJsonArray sent =
        QJsonDocument::fromJson(m_whole).object().value(QStringLiteral("sets")).toArray();
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const listed_set &set = a.sets[size_t(i)];
        const QJsonObject original = sent.at(i).toObject();
        // The key is number, '-', numberVariant.
        QCOMPARE(set.key,
                 original.value(QStringLiteral("number")).toString() + u'-' +
                     QString::number(original.value(QStringLiteral("numberVariant")).toInt()));
        // Each set's answer is wrapped as its own document with status success, matches 1, and a
        // sets array holding only that set.
        const QJsonObject stored = QJsonDocument::fromJson(set.answer).object();
        QCOMPARE(stored.value(QStringLiteral("status")).toString(), QStringLiteral("success"));
        QCOMPARE(stored.value(QStringLiteral("matches")).toInt(), 1);
        QCOMPARE(stored.value(QStringLiteral("sets")).toArray(), QJsonArray{original});
        QCOMPARE(set.image_url, original.value(QStringLiteral("image"))
                                    .toObject()
                                    .value(QStringLiteral("imageURL"))
                                    .toString());
        // The set's own bytes, indentation and all.
        const QByteArray inside = set.answer.sliced(40).chopped(2);
        QVERIFY(m_whole.contains(inside));
    }
}

void TestBricksetClient::readsListAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QStringList>("unusable");
    // Stored as int so the data column can hold them.
    const int success = int(set_list_answer::outcome::success);
    const int error = int(set_list_answer::outcome::service_error);
    const int none = int(set_list_answer::outcome::no_answer);

    // Brackets, braces and escaped quotes inside strings, and arrays nested in extendedData, must
    // not end a set or the sets array early.
    QTest::newRow("strings with brackets, quotes and escapes")
        << QByteArray(R"({"status":"success","matches":2,"sets":[{"name":"a}\"]{ [\\","number":)"
                      R"("1","numberVariant":1},{"number":"2","numberVariant":3,"extendedData":)"
                      R"({"tags":["x]","{y"]}}]})")
        << success << QStringList{"1-1", "2-3"} << 2 << QStringList();
    // A leading byte-order mark, blanks around every token, and sets placed before status are all
    // accepted.
    QTest::newRow("byte-order mark and blanks")
        << QByteArray("\xEF\xBB\xBF { \"sets\" : [ {\"number\":\"5\",\"numberVariant\":1} ] ,"
                      " \"status\" : \"success\" } ")
        << success << QStringList{"5-1"} << 1 << QStringList();
    // All five elements are counted in sets_in_answer, but only the object with a number becomes a
    // set; the others are neither kept nor listed as unusable.
    QTest::newRow("elements that are no set")
        << QByteArray(R"({"status":"success","sets":[1,"x",{"number":"2","numberVariant":1},)"
                      R"(null,[{"number":"3"}]]})")
        << success << QStringList{"2-1"} << 5 << QStringList();
    // A bad number is listed as its would-be key: "../x" gives "../x-1", and a missing number
    // gives "-1".
    QTest::newRow("unusable set numbers")
        << QByteArray(R"({"status":"success","sets":[{"number":"../x","numberVariant":1},)"
                      R"({"numberVariant":1},{"number":"7","numberVariant":1}]})")
        << success << QStringList{"7-1"} << 3 << QStringList{"../x-1", "-1"};
    // Only the top-level sets member is read, not one nested inside another member.
    QTest::newRow("sets inside another member do not count")
        << QByteArray(R"({"other":{"sets":[{"number":"1","numberVariant":1}]},)"
                      R"("status":"success","sets":[]})")
        << success << QStringList() << 0 << QStringList();
    // With two sets members, only the first one counts.
    QTest::newRow("the first of two sets members")
        << QByteArray(R"({"status":"success","sets":[{"number":"1","numberVariant":1}],)"
                      R"("sets":[{"number":"2","numberVariant":1}]})")
        << success << QStringList{"1-1"} << 1 << QStringList();
    QTest::newRow("limit reached")
        << QByteArray(R"({"status":"error","message":"API limit exceeded"})") << error
        << QStringList() << 0 << QStringList();
    // JSON cut off in the middle, so the answer is no_answer, with a non-empty message.
    QTest::newRow("not JSON") << QByteArray(R"({"status":"success","sets":[{"number":"1")") << none
                              << QStringList() << 0 << QStringList();
    QTest::newRow("empty") << QByteArray() << none << QStringList() << 0 << QStringList();
}

void TestBricksetClient::readsListAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, outcome);
    QFETCH(QStringList, keys);
    QFETCH(int, elements);
    QFETCH(QStringList, unusable);
    const set_list_answer a = read_set_list_answer(body);
    QCOMPARE(int(a.result), outcome);
    QCOMPARE(a.sets_in_answer, elements);
    QStringList found;
    for (const listed_set &set : a.sets) {
        found.append(set.key);
        // Each is a complete answer of one set, as a single request's answer would be stored.
        const set_fetch_result alone = read_set_answer(set.answer);
        QCOMPARE(alone.result, set_fetch_result::outcome::stored);
    }
    QCOMPARE(found, keys);
    QCOMPARE(QStringList(a.unusable.begin(), a.unusable.end()), unusable);
    if (outcome == int(set_list_answer::outcome::service_error))
        QCOMPARE(a.message, QStringLiteral("API limit exceeded"));
    if (outcome == int(set_list_answer::outcome::no_answer))
        QVERIFY(!a.message.isEmpty());
}

QTEST_GUILESS_MAIN(TestBricksetClient)
#include "test_brickset_client.moc"
