// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using test::cli;

// The MIME type the desktop entry registers for collection files: file managers offer Tandora
// for a collection of any name because its first bytes are recognised, so those bytes are
// checked against what the program really writes, in both storage forms.
class TestCollectionMime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typeOfFile_data();
    void typeOfFile();

private:
    QTemporaryDir temp;
    QString indented, compact;
};

void TestCollectionMime::initTestCase()
{
    QVERIFY(temp.isValid());
    test::isolate_home(temp.filePath(QStringLiteral("home")));
    // The database sees the shipped definition beside a plain JSON type as every system has
    // it, and nothing installed on this machine.
    const QString packages = temp.filePath(QStringLiteral("share/mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(
        QStringLiteral(TANDORA_TEST_DATA "/../../packaging/org.norvanda.Tandora.mime.xml"),
        packages + QStringLiteral("/org.norvanda.Tandora.xml")));
    test::write_file(packages + QStringLiteral("/json.xml"), R"(<?xml version="1.0"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/json"><glob pattern="*.json"/></mime-type>
</mime-info>
)");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(temp.filePath(QStringLiteral("share"))));

    indented = temp.filePath(QStringLiteral("written.indented"));
    compact = temp.filePath(QStringLiteral("written.compact"));
    const test::CliRun made = cli({QStringLiteral("new"), indented});
    QCOMPARE(made.code, 0);
    const test::CliRun converted = cli({QStringLiteral("convert"), indented, compact,
                                        QStringLiteral("--format"), QStringLiteral("compact")});
    QCOMPARE(converted.code, 0);
    QVERIFY(test::read_file(compact) != test::read_file(indented));
}

void TestCollectionMime::typeOfFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("contents"); // "indented", "compact" or the bytes themselves
    QTest::addColumn<QString>("type");

    const QString ours = QStringLiteral("application/x-tandora-collection");
    const QString json = QStringLiteral("application/json");
    const QString other = QString(); // anything but a collection
    QTest::newRow("default name") << "legosets.json"
                                  << "indented" << ours;
    QTest::newRow("copy of the default name") << "legosets 2025.json"
                                              << "compact" << ours;
    // Names without a pattern of their own are told by the first bytes.
    QTest::newRow("backup") << "legosets.json.backup2"
                            << "indented" << ours;
    QTest::newRow("no extension, indented") << "Sammlung"
                                            << "indented" << ours;
    QTest::newRow("no extension, compact") << "castles"
                                           << "compact" << ours;
    // A .json name decides before the bytes do: the desktop entry offers Tandora for all JSON.
    QTest::newRow("own .json name") << "castles.json"
                                    << "compact" << json;
    QTest::newRow("other JSON opening alike")
        << "package"
        << R"({"version": "1.0", "vip_stock_list": []})" << other;
    QTest::newRow("other JSON") << "data"
                                << R"([{"version": "1", "vip_stock": 1}])" << other;
}

void TestCollectionMime::typeOfFile()
{
    QFETCH(QString, name);
    QFETCH(QString, contents);
    QFETCH(QString, type);

    const bool written =
        contents == QLatin1String("indented") || contents == QLatin1String("compact");
    const QByteArray bytes = !written                                ? contents.toUtf8()
                             : contents == QLatin1String("indented") ? test::read_file(indented)
                                                                     : test::read_file(compact);
    const QString path = temp.filePath(name);
    test::write_file(path, bytes);

    const QMimeDatabase database;
    const QString collection = QStringLiteral("application/x-tandora-collection");
    const QMimeType found = database.mimeTypeForFile(path);
    if (type.isEmpty())
        QVERIFY2(found.name() != collection, qPrintable(found.name()));
    else
        QCOMPARE(found.name(), type);
    // Without a name to go by (a download, a pipe) the first bytes alone tell a collection.
    QCOMPARE(database.mimeTypeForData(bytes).name() == collection, written);
    QVERIFY(database.mimeTypeForName(collection).inherits(QStringLiteral("application/json")));
}

QTEST_GUILESS_MAIN(TestCollectionMime)
#include "test_collection_mime.moc"
