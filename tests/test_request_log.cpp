// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"
#include "core/request_log.h"
#include "test_folders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <sys/stat.h>

using namespace tandora;

class TestRequestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestLogEntriesNeverInterleave();
    void writesLogFile();
    void emptyLogKeepsOlderFile();
    void exitLogName_data();
    void exitLogName();
};

void TestRequestLog::requestLogEntriesNeverInterleave()
{
    // Two threads append at the same time, and each entry's three lines must stay together in the
    // log.
    RequestLog log;
    constexpr int entries = 3000;
    const auto writer = [&log](const QString &who) {
        for (int i = 0; i < entries; ++i) {
            const QString id = who + QString::number(i);
            log.append({id + QStringLiteral(" request"), id + QStringLiteral(" status"),
                        id + QStringLiteral(" answer")});
        }
    };
    // QThread::create binds the name as the writer's argument, so the worker writes "worker 0" to
    // "worker 2999" while the main thread writes its own entries.
    std::unique_ptr<QThread> worker(QThread::create(writer, QStringLiteral("worker ")));
    worker->start();
    writer(QStringLiteral("main "));
    QVERIFY(worker->wait(30000));

    const QStringList lines = log.lines();
    // 2 threads × 3000 entries × 3 lines gives 18000 lines.
    QCOMPARE(lines.size(), 2 * entries * 3);
    for (qsizetype i = 0; i < lines.size(); i += 3) {
        // Takes the first two words, such as "main 42" from "main 42 request", so each triple is
        // checked against its own first line.
        const QString id = lines.at(i).section(QLatin1Char(' '), 0, 1);
        QCOMPARE(lines.at(i + 1), id + QStringLiteral(" status"));
        QCOMPARE(lines.at(i + 2), id + QStringLiteral(" answer"));
    }
}

void TestRequestLog::writesLogFile()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // A world-readable file of that name is replaced by a private one.
    test::write_file(folder + QStringLiteral("Tandora_show.log"), "old");
    // Owner read and write plus read for others, the mode 0604 that the written log must not keep.
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("Tandora_show.log"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));

    RequestLog log;
    log.append({QStringLiteral("GET a"), QStringLiteral("200 €")});
    log.append({QStringLiteral("GET b")});
    // The name gets ".log" appended inside the folder, and the path of the written file comes
    // back.
    const QString path = write_log(log, folder, QString(show_log_name));
    QCOMPARE(path, folder + QStringLiteral("Tandora_show.log"));
    // The lines of all entries are joined with CRLF, with none after the last, and the text is
    // written as UTF-8.
    QCOMPARE(test::read_file(path), QByteArray("GET a\r\n200 \xE2\x82\xAC\r\nGET b"));

    struct stat st
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The rewritten file is readable and writable by its owner only.
    QCOMPARE(st.st_mode & 0777, 0600u);
}

void TestRequestLog::emptyLogKeepsOlderFile()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const RequestLog log;
    QVERIFY(log.isEmpty());

    // An empty log writes nothing, yet the path it would have written is still returned.
    const QString path = write_log(log, folder, QStringLiteral("Tandora_x"));
    QCOMPARE(path, folder + QStringLiteral("Tandora_x.log"));
    QVERIFY(!QFileInfo::exists(path));

    test::write_file(path, "earlier run");
    QCOMPARE(write_log(log, folder, QStringLiteral("Tandora_x")), path);
    // Nor does an empty log remove or truncate a file left by an earlier run.
    QCOMPARE(test::read_file(path), QByteArray("earlier run"));
}

void TestRequestLog::exitLogName_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("expected");

    // Each field is zero-padded, date and time are joined by an underscore and colons become
    // hyphens; the rows cover padding, the epoch and the last second of a leap day.
    QTest::newRow("padded fields")
        << QStringLiteral("2026-12-11 09:05:03") << QStringLiteral("Tandora_2026-12-11_09-05-03");
    QTest::newRow("epoch") << QStringLiteral("1970-01-01 00:00:00")
                           << QStringLiteral("Tandora_1970-01-01_00-00-00");
    QTest::newRow("leap day, last second")
        << QStringLiteral("2028-02-29 23:59:59") << QStringLiteral("Tandora_2028-02-29_23-59-59");
}

void TestRequestLog::exitLogName()
{
    QFETCH(QString, now);
    QFETCH(QString, expected);
    QCOMPARE(exit_log_name(parse_wall_clock(now)), expected);
}

QTEST_GUILESS_MAIN(TestRequestLog)
#include "test_request_log.moc"
