// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/http_client.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace tandora;
using namespace std::chrono_literals;

namespace {

// Known body for the text routes. Tests compare sizes with sizeof minus 1, because sizeof counts
// the terminating NUL that is never sent.
const char plain_text[] = "Tandora reads this text compressed, and again: compressed.\n";
// plain_text, gzip-compressed.
const unsigned char gzip_body[] = {
    0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0x0b, 0x49, 0xcc, 0x4b,
    0xc9, 0x2f, 0x4a, 0x54, 0x28, 0x4a, 0x4d, 0x4c, 0x29, 0x56, 0x28, 0xc9, 0xc8, 0x04,
    0x12, 0xa9, 0x15, 0x25, 0x0a, 0xc9, 0xf9, 0xb9, 0x05, 0x45, 0xa9, 0xc5, 0xc5, 0xa9,
    0x29, 0x3a, 0x0a, 0x40, 0x25, 0x0a, 0x89, 0xe9, 0x89, 0x99, 0x79, 0x56, 0x48, 0xc2,
    0x7a, 0x5c, 0x00, 0x6e, 0x3e, 0x1e, 0xf1, 0x3b, 0x00, 0x00, 0x00};

// Written into the target before a fetch, so a test can tell whether a failing fetch left the
// earlier contents in place.
const QByteArray old_file = "the good file from before\n";

} // namespace

// Runs a local cpp-httplib server on a background thread for the whole test case and checks the
// http client functions against it. Handlers on the server thread record request details under
// m_mutex, and the test slots read them afterwards. initTestCase must run before any slot that
// calls url(), and cleanupTestCase stops the server.
class TestHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void fetchesTextAndFile();
    void sendsUserAgentAndAcceptsCompression();
    void decodesGzipBody();
    void redirectFailsForTextAndIsFollowedForFile();
    void failuresLeaveExistingFile_data();
    void failuresLeaveExistingFile();
    void stopEndsTransferInProgress();
    void unreachableServerGivesTransferMessage();
    void missingFolderIsReported();
    void postSendsForm();
    void slowTransfersEnd_data();
    void slowTransfersEnd();
    void onlyPicturesAreStored_data();
    void onlyPicturesAreStored();
    void privateAddresses_data();
    void privateAddresses();

private:
    // Builds a loopback URL for the test server. m_port is 0 until initTestCase has bound the
    // socket, so calling this earlier yields a URL with port 0.
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path));
    }
    // Names in the folder other than the target itself: temporary files left behind.
    static QStringList others(const QTemporaryDir &dir)
    {
        // QDir::Hidden is included so that dot-prefixed temporary files also count as leftovers.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("target"));
        return names;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Ends the handlers that keep a connection open without sending.
    std::atomic<bool> m_release{false};
    // Guards the m_seen_ strings, which handlers write on the server's worker threads and test
    // slots read on the main thread.
    std::mutex m_mutex;
    std::string m_seen_agent;
    std::string m_seen_encoding;
    std::string m_seen_form;
    std::string m_seen_type;
    std::string m_seen_method;
};

void TestHttpClient::initTestCase()
{
    // A proxy from the environment must not stand between the tests and their server.
    qputenv("no_proxy", "127.0.0.1");
    // Set in both letter cases so that whichever spelling the transfer code consults excludes the
    // loopback address.
    qputenv("NO_PROXY", "127.0.0.1");

    // Records User-Agent and Accept-Encoding so sendsUserAgentAndAcceptsCompression can check what
    // the client sent.
    m_server.Get("/text", [this](const httplib::Request &req, httplib::Response &res) {
        {
            std::lock_guard lock(m_mutex);
            m_seen_agent = req.get_header_value("User-Agent");
            m_seen_encoding = req.get_header_value("Accept-Encoding");
        }
        res.set_content(plain_text, "application/octet-stream");
    });
    // The Content-Encoding header is set by hand and the bytes are passed through as they are, so
    // the client itself has to undo the gzip encoding.
    m_server.Get("/gzip", [](const httplib::Request &, httplib::Response &res) {
        res.set_header("Content-Encoding", "gzip");
        // sizeof gives the full array length here, because gzip_body is a byte list with no
        // terminator.
        res.set_content(reinterpret_cast<const char *>(gzip_body), sizeof gzip_body,
                        "application/octet-stream");
    });
    // The regex capture becomes the status code. For example, /status/404 yields std::stoi("404")
    // = 404. The error page gives the client a body that it must not keep on failure.
    m_server.Get(R"(/status/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("an error page", "text/plain");
    });
    // Redirects to /text, so a client that follows it ends with plain_text and status 200.
    m_server.Get("/moved", [this](const httplib::Request &, httplib::Response &res) {
        res.set_redirect(url("/text").toStdString(), 302);
    });
    // Announces 1000 bytes, sends 100 and closes.
    m_server.Get("/truncated", [](const httplib::Request &, httplib::Response &res) {
        // Returning false after one write makes httplib abandon the response, so the client
        // receives 100 of the 1000 announced bytes.
        res.set_content_provider(1000, "application/octet-stream",
                                 [](size_t, size_t, httplib::DataSink &sink) {
                                     sink.write(std::string(100, 'a').data(), 100);
                                     return false;
                                 });
    });
    // Sent with a Content-Length of 5000. With max_bytes 1000, the client can refuse the answer as
    // soon as the header arrives.
    m_server.Get("/big", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(std::string(5000, 'b'), "application/octet-stream");
    });
    // No length announced: the cap can only be noticed while the body arrives.
    m_server.Get("/big-chunked", [](const httplib::Request &, httplib::Response &res) {
        // Each call writes 500 bytes and advances offset by 500. After ten writes, offset reaches
        // 5000 and sink.done() ends the body, which is five times the 1000-byte cap used by the
        // tests.
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t offset, httplib::DataSink &sink) {
                                             if (offset >= 5000) {
                                                 sink.done();
                                                 return true;
                                             }
                                             return sink.write(std::string(500, 'c').data(), 500);
                                         });
    });
    // Sends a little, then keeps the connection open and silent.
    m_server.Get("/stall", [this](const httplib::Request &, httplib::Response &res) {
        // After four bytes, the provider sleeps in 20 ms steps for up to 1000 × 20 ms = 20 s, or
        // until m_release is set, then returns false to drop the connection.
        res.set_chunked_content_provider("application/octet-stream",
                                         [this](size_t, httplib::DataSink &sink) {
                                             sink.write("some", 4);
                                             for (int i = 0; i < 1000 && !m_release; ++i)
                                                 std::this_thread::sleep_for(20ms);
                                             return false;
                                         });
    });

    // A byte every 100 ms, for as long as the client takes it.
    m_server.Get("/dribble", [this](const httplib::Request &, httplib::Response &res) {
        // Announces 1 << 20 = 1048576 bytes but sends one byte per 100 ms, about 10 bytes a
        // second. It stops after 1000 bytes, when m_release is set, or when a write fails because
        // the client has gone.
        res.set_content_provider(1 << 20, "image/jpeg",
                                 [this](size_t offset, size_t, httplib::DataSink &sink) {
                                     std::this_thread::sleep_for(100ms);
                                     return !m_release && offset < 1000 && sink.write("x", 1);
                                 });
    });
    // Records body, Content-Type and method for postSendsForm.
    m_server.Post("/form", [this](const httplib::Request &req, httplib::Response &res) {
        {
            std::lock_guard lock(m_mutex);
            m_seen_form = req.body;
            m_seen_type = req.get_header_value("Content-Type");
            m_seen_method = req.method;
        }
        res.set_content("posted", "text/plain");
    });
    // The body starts with the JPEG start-of-image marker, which is what onlyPicturesAreStored
    // checks in the stored file.
    m_server.Get("/jpeg", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(std::string("\xff\xd8\xff\xe0 a picture"), "image/jpeg");
    });

    // bind_to_any_port returns a negative value on failure, and the QVERIFY then aborts the test
    // case before a listener thread starts.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    QVERIFY(m_port > 0);
    // The socket already listens: requests made before the loop runs wait in its backlog.
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

void TestHttpClient::cleanupTestCase()
{
    // m_release is set first so that any /stall or /dribble handler still sleeping returns
    // promptly instead of holding up stop() and the join.
    m_release = true;
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

void TestHttpClient::fetchesTextAndFile()
{
    const http::Result text = http::fetch_text(url("/text"));
    QVERIFY2(text.ok, qPrintable(text.error));
    QCOMPARE(text.status, 200);
    QCOMPARE(text.body, QByteArray(plain_text));
    // bytes counts decoded body bytes, which are compared without the NUL.
    QCOMPARE(text.bytes, qint64(sizeof plain_text - 1));
    QVERIFY(text.error.isEmpty());

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    // A pre-existing target shows that fetch_file replaces the contents rather than refusing or
    // appending.
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(old_file);
    old.close();
    const http::Result file = http::fetch_file(url("/text"), target);
    QVERIFY2(file.ok, qPrintable(file.error));
    QCOMPARE(file.bytes, qint64(sizeof plain_text - 1));
    // fetch_file reports only a byte count. The data goes to the file, and body stays empty.
    QVERIFY(file.body.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray(plain_text));
    // After a successful replace, no temporary sibling is left in the folder.
    QCOMPARE(others(dir), QStringList());
}

void TestHttpClient::sendsUserAgentAndAcceptsCompression()
{
    http::Options options;
    options.user_agent = "Tandora/1.21";
    QVERIFY(http::fetch_text(url("/text"), options).ok);
    // The handler wrote these strings before responding, so they are set once the fetch returns.
    // The lock is still needed because they were written on another thread.
    std::lock_guard lock(m_mutex);
    QCOMPARE(QByteArray::fromStdString(m_seen_agent), QByteArray("Tandora/1.21"));
    // Only containment is checked, so the client may list encodings besides gzip.
    QVERIFY2(QByteArray::fromStdString(m_seen_encoding).contains("gzip"), m_seen_encoding.c_str());
}

void TestHttpClient::decodesGzipBody()
{
    const http::Result text = http::fetch_text(url("/gzip"));
    QVERIFY2(text.ok, qPrintable(text.error));
    QCOMPARE(text.body, QByteArray(plain_text));

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    // The file path must decode the gzip body too, so the stored bytes equal plain_text.
    QVERIFY(http::fetch_file(url("/gzip"), target).ok);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(plain_text));
}

void TestHttpClient::redirectFailsForTextAndIsFollowedForFile()
{
    // fetch_text does not follow the redirect. It reports the 302 as a failure with the error text
    // HTTP 302 and keeps no body.
    const http::Result text = http::fetch_text(url("/moved"));
    QVERIFY(!text.ok);
    QCOMPARE(text.status, 302);
    QCOMPARE(text.error, QStringLiteral("HTTP 302"));
    QVERIFY(text.body.isEmpty());

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    // fetch_file follows the redirect to /text, and status holds the final 200, not the 302.
    const http::Result file = http::fetch_file(url("/moved"), target);
    QVERIFY2(file.ok, qPrintable(file.error));
    QCOMPARE(file.status, 200);
    QFile stored(target);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray(plain_text));
}

void TestHttpClient::failuresLeaveExistingFile_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<qint64>("max_bytes");
    QTest::addColumn<QString>("error"); // empty: the transfer library's own text

    // Each row is fetched both as text and as a file. The error column is compared exactly unless
    // it is empty.
    QTest::newRow("not found") << QByteArray("/status/404") << qint64(0) << "HTTP 404";
    QTest::newRow("server error") << QByteArray("/status/500") << qint64(0) << "HTTP 500";
    QTest::newRow("truncated") << QByteArray("/truncated") << qint64(0) << QString();
    QTest::newRow("over cap, announced")
        << QByteArray("/big") << qint64(1000) << "answer too large";
    QTest::newRow("over cap, chunked")
        << QByteArray("/big-chunked") << qint64(1000) << "answer too large";
    // With stall_limit set to 1 s below, the server's 20 s of silence ends the transfer after
    // about a second.
    QTest::newRow("stalled") << QByteArray("/stall") << qint64(0) << "no data for 1 s";
}

void TestHttpClient::failuresLeaveExistingFile()
{
    QFETCH(QByteArray, path);
    QFETCH(qint64, max_bytes);
    QFETCH(QString, error);

    http::Options options;
    options.max_bytes = max_bytes;
    // Only the stalled row depends on this. The other rows fail on status, length or cap before
    // any silence.
    options.stall_limit = 1s;

    QElapsedTimer timer;
    timer.start();
    const http::Result text = http::fetch_text(url(path.constData()), options);
    QVERIFY(!text.ok);
    QVERIFY(text.body.isEmpty());
    QVERIFY(!text.error.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(text.error, error);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(old_file);
    old.close();
    const http::Result file = http::fetch_file(url(path.constData()), target, options);
    QVERIFY(!file.ok);
    // bytes stays 0 on failure even when data arrived. For example, the truncated row received 100
    // bytes.
    QCOMPARE(file.bytes, qint64(0));
    if (!error.isEmpty())
        QCOMPARE(file.error, error);
    else
        QCOMPARE(file.error, text.error);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), old_file);
    QCOMPARE(others(dir), QStringList());
    // Also a new file: a failure creates nothing.
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    // A failing fetch into a name that does not exist yet must not create that file either.
    QVERIFY(!http::fetch_file(url(path.constData()), fresh, options).ok);
    QVERIFY(!QFile::exists(fresh));
    // Both stalls together stay far below the server's silence of 20 s.
    QVERIFY(timer.elapsed() < 15000);
}

void TestHttpClient::stopEndsTransferInProgress()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(old_file);
    old.close();

    // Both modes share one target. fetch_file runs only in the second pass, so the checks after
    // the loop concern that pass.
    for (const bool to_file : {false, true}) {
        std::atomic<bool> stop{false};
        http::Options options;
        // The client reads the flag through this pointer. stop stays alive until the call returns
        // and stopper has been joined.
        options.stop = &stop;
        std::thread stopper([&stop] {
            std::this_thread::sleep_for(300ms);
            stop = true;
        });
        QElapsedTimer timer;
        timer.start();
        const http::Result r = to_file ? http::fetch_file(url("/stall"), target, options)
                                       : http::fetch_text(url("/stall"), options);
        const qint64 elapsed = timer.elapsed();
        // The join comes after timing, so elapsed measures only the fetch. It must also come
        // before stop leaves scope at the end of the iteration.
        stopper.join();
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("stopped"));
        // The server stays silent for 20 s and the stall limit is 60 s.
        QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));
    }
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), old_file);
    QCOMPARE(others(dir), QStringList());
}

void TestHttpClient::unreachableServerGivesTransferMessage()
{
    // A port that was free a moment ago and has no listener.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 (addr was zeroed) lets the kernel pick a free port. getsockname reads it
    // back, and close releases it without ever listening.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    QCOMPARE(::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len), 0);
    const int port = ntohs(addr.sin_port);
    ::close(fd);

    const http::Result r = http::fetch_text(QStringLiteral("http://127.0.0.1:%1/text").arg(port));
    QVERIFY(!r.ok);
    // Status 0 stands for no HTTP answer at all, as opposed to an error status from a server.
    QCOMPARE(r.status, 0);
    // Only the word connect is required, compared case-insensitively, so the exact library message
    // may vary.
    QVERIFY2(r.error.contains(QStringLiteral("connect"), Qt::CaseInsensitive), qPrintable(r.error));
}

void TestHttpClient::missingFolderIsReported()
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the file cannot be written. The error must name the
    // missing folder, and no file may appear.
    const QString target = dir.filePath(QStringLiteral("no-such-folder/target"));
    const http::Result r = http::fetch_file(url("/text"), target);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QStringLiteral("no-such-folder/")), qPrintable(r.error));
    QVERIFY(!QFile::exists(target));
}

void TestHttpClient::postSendsForm()
{
    // Braces, quotes and commas are sent unencoded. The server must receive exactly these bytes.
    const QByteArray form = "=getSets&apiKey=k&params={'setNumber':'1-1,2-1','pageSize':2}";
    // post_text must send the POST method and a form-urlencoded Content-Type, which are checked
    // below.
    const http::Result r = http::post_text(url("/form"), form);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.body, QByteArray("posted"));
    std::lock_guard lock(m_mutex);
    QCOMPARE(QByteArray::fromStdString(m_seen_method), QByteArray("POST"));
    QCOMPARE(QByteArray::fromStdString(m_seen_form), form);
    QCOMPARE(QByteArray::fromStdString(m_seen_type),
             QByteArray("application/x-www-form-urlencoded"));
}

void TestHttpClient::slowTransfersEnd_data()
{
    QTest::addColumn<qint64>("min_rate");
    QTest::addColumn<int>("time_limit_ms");
    QTest::addColumn<QString>("error");
    // Each byte restarts the stall limit: only the rate or the time limit ends it.
    QTest::newRow("below the rate")
        << qint64(1024) << 600000 << "slower than 1024 bytes a second for 1 s";
    // Here the expected error comes from the 1500 ms limit, which the client reports as 1.5 s.
    QTest::newRow("over the time") << qint64(0) << 1500 << "not done after 1.5 s";
}

void TestHttpClient::slowTransfersEnd()
{
    QFETCH(qint64, min_rate);
    QFETCH(int, time_limit_ms);
    QFETCH(QString, error);
    http::Options options;
    // A byte every 100 ms keeps restarting this 1 s stall limit, so it never fires here.
    options.stall_limit = 1s;
    options.min_rate = min_rate;
    options.rate_window = 1s;
    options.time_limit = std::chrono::milliseconds(time_limit_ms);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    for (const bool to_file : {false, true}) {
        QElapsedTimer timer;
        timer.start();
        const http::Result r = to_file ? http::fetch_file(url("/dribble"), target, options)
                                       : http::fetch_text(url("/dribble"), options);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, error);
        // The server would go on for 100 s.
        QVERIFY(timer.elapsed() < 10000);
    }
    // Unlike others(), nothing is removed from the list. A failed fetch_file into a target that
    // did not exist leaves no file and no temporary behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestHttpClient::onlyPicturesAreStored_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("stored");
    QTest::newRow("jpeg") << QByteArray("/jpeg") << true;
    QTest::newRow("text") << QByteArray("/text") << false;
    // Text is refused whether it arrives plain or gzip-encoded.
    QTest::newRow("compressed text") << QByteArray("/gzip") << false;
}

void TestHttpClient::onlyPicturesAreStored()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, stored);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(old_file);
    old.close();
    http::Options options;
    // With pictures_only set, a non-picture answer must fail and leave the old file untouched.
    options.pictures_only = true;
    const http::Result r = http::fetch_file(url(path.constData()), target, options);
    QCOMPARE(r.ok, stored);
    QVERIFY(old.open(QIODevice::ReadOnly));
    if (stored) {
        // A stored answer replaces old_file, so the file now begins with the JPEG marker bytes.
        QVERIFY(old.readAll().startsWith("\xff\xd8\xff"));
    } else {
        QCOMPARE(r.error, QStringLiteral("not a JPEG or PNG picture"));
        QCOMPARE(old.readAll(), old_file);
    }
    QCOMPARE(others(dir), QStringList());
}

void TestHttpClient::privateAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("internal");
    const struct
    {
        const char *address;
        bool internal;
    } rows[] = {
        {"127.0.0.1", true},
        {"127.255.0.9", true},
        {"10.1.2.3", true},
        {"172.16.0.1", true},
        {"172.31.255.255", true},
        {"172.32.0.1", false},
        {"192.168.178.1", true},
        {"192.169.0.1", false},
        {"169.254.169.254", true},
        {"100.64.0.1", true},
        {"100.128.0.1", false},
        {"0.0.0.0", true},
        {"93.184.216.34", false},
        {"::1", true},
        {"::", true},
        {"fe80::1", true},
        {"fd12:3456::1", true},
        {"::ffff:127.0.0.1", true},
        {"::ffff:8.8.8.8", false},
        {"2a00:1450::200e", false},
        {"brickset.com", false},
        {"", false},
    };
    // The address doubles as the row name, so the empty address makes a row with an empty name.
    for (const auto &row : rows)
        QTest::newRow(row.address) << QString::fromLatin1(row.address) << row.internal;
}

void TestHttpClient::privateAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, internal);
    QCOMPARE(http::is_private_address(address), internal);
}

// Runs the slots with a QCoreApplication, since no GUI is needed.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"
