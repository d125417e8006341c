// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"
#include "core/text_file.h"
#include "test_folders.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

class TestTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writeTextFile();
};

void TestTextFile::writeTextFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    // The old content is longer than the new, so the byte check below shows the file is truncated
    // rather than overwritten only at its start.
    test::write_file(path, "a much longer older content");

    const qint64 date = parse_wall_clock(QStringLiteral("2024-03-05 10:20:30"));
    // The result is the number of bytes written: two for ä and three for € in UTF-8.
    QCOMPARE(write_text_file(path, QStringLiteral("ä€"), date), qint64(5));
    QCOMPARE(test::read_file(path), QByteArray("\xC3\xA4\xE2\x82\xAC"));
    const QDateTime modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    // The file's modification time is set to the given wall-clock date.
    QCOMPARE(wall_clock_from_epoch(modified.toSecsSinceEpoch()), date);

    // A missing folder is not created; the call returns -1.
    QCOMPARE(
        write_text_file(dir.filePath(QStringLiteral("no/such/folder.txt")), QStringLiteral("x")),
        qint64(-1));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
