// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.h"
#include "test_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using test::cli;

namespace {

const QString now = QStringLiteral("2025-12-11 09:00:00");

QStringList lines(const test::CliRun &run)
{
    return run.out.split(u'\n', Qt::SkipEmptyParts);
}

// Every file below folder by its relative path, with its bytes.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), test::read_file(path));
    }
    return files;
}

} // namespace

class TestCliDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString home;

private Q_SLOTS:
    void initTestCase() { home = test::isolate_home(dir.path()); }
    void collection_data();
    void collection();
    void same_day_same_bytes();
    void default_size_and_refusals();
};

// The demo loads wherever it lies: below the home folder the collection names its data
// folder with "~", elsewhere by its full path, and either way the list finds the set data and
// the minifigure window the figures and their pictures.
void TestCliDemo::collection_data()
{
    QTest::addColumn<bool>("below_home");
    QTest::addColumn<QString>("stored");
    QTest::newRow("below home") << true << QStringLiteral("~demo/data/");
    QTest::newRow("elsewhere") << false << QString();
}

void TestCliDemo::collection()
{
    QFETCH(bool, below_home);
    QFETCH(QString, stored);
    const QString target = below_home ? home + QStringLiteral("/demo")
                                      : dir.filePath(QStringLiteral("elsewhere/demo"));
    if (stored.isEmpty())
        stored = target + QStringLiteral("/data/");
    const test::CliRun made = cli({"demo", target, "--sets", "80", "--now", now});
    QVERIFY2(made.code == 0, qPrintable(made.err));
    const QString file = target + QStringLiteral("/legosets.json");
    QVERIFY(lines(made).contains("written: " + file));
    QVERIFY(lines(made).contains("sets: 80"));
    QVERIFY(lines(made).contains("data folder: " + target + QStringLiteral("/data/")));

    const QJsonObject json = QJsonDocument::fromJson(test::read_file(file)).object();
    QCOMPARE(json.value(QStringLiteral("data_folder")).toString(), stored);

    const test::CliRun info = cli({"info", file});
    QCOMPARE(info.code, 0);
    QVERIFY2(lines(info).contains("sets: 80"), qPrintable(info.out));

    // Set key and name of every set: all but one set (left without data on purpose) are named.
    const test::CliRun list = cli({"list", file, "--columns", "3,4", "--plain"});
    QCOMPARE(list.code, 0);
    const QStringList rows = lines(list).mid(1);
    QCOMPARE(rows.size(), 80);
    QStringList unnamed;
    for (const QString &row : rows) {
        if (row.section(u'\t', 1).isEmpty())
            unnamed.append(row.section(u'\t', 0, 0));
    }
    unnamed.removeDuplicates();
    QCOMPARE(unnamed.size(), 1);

    // Owned, wished for and sold sets; the saved filters find something.
    for (const char *quick : {"template=2", "state=10", "state=1"})
        QVERIFY2(lines(cli({"list", file, "--quick", quick})).size() > 1, quick);
    QVERIFY(lines(cli({"list", file, "--filter", "Large sets"})).size() > 1);

    const test::CliRun figures = cli({"figures", file});
    QCOMPARE(figures.code, 0);
    const QStringList figure_rows = lines(figures).mid(1);
    QVERIFY(figure_rows.size() > 10);
    const auto with_picture = std::count_if(figure_rows.begin(), figure_rows.end(),
                                            [](const QString &row) { return row.endsWith(u'✓'); });
    QVERIFY(with_picture > 0 && with_picture < figure_rows.size());

    // Two reminders overdue and one due today, whatever day the demo was made for.
    const test::CliRun due = cli({"reminders", file, "--now", now});
    QCOMPARE(due.code, 0);
    QCOMPARE(lines(due).size(), 3);
    QCOMPARE(lines(due).filter(QStringLiteral(" (-")).size(), 2);
    QCOMPARE(lines(cli({"reminders", file, "--now", "2025-12-20 09:00:00"})).size(), 6);
}

void TestCliDemo::same_day_same_bytes()
{
    const QString target = dir.filePath(QStringLiteral("twice"));
    QCOMPARE(cli({"demo", target, "--sets", "40", "--now", now}).code, 0);
    const QMap<QString, QByteArray> first = contents(target);
    QCOMPARE(cli({"demo", target, "--sets", "40", "--now", "2025-12-11 17:30:00"}).code, 0);
    QMap<QString, QByteArray> second = contents(target);
    // The second save keeps the first file as its backup.
    QCOMPARE(second.take(QStringLiteral("legosets.json.backup1")),
             first.value(QStringLiteral("legosets.json")));
    QCOMPARE(second.keys(), first.keys());
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        QVERIFY2(second.value(it.key()) == it.value(), qPrintable(it.key()));
    QVERIFY(first.size() > 40);

    // Another day moves the dates along.
    const QString later = dir.filePath(QStringLiteral("later"));
    QCOMPARE(cli({"demo", later, "--sets", "40", "--now", "2026-03-01 09:00:00"}).code, 0);
    QVERIFY(test::read_file(later + QStringLiteral("/legosets.json")) !=
            first.value(QStringLiteral("legosets.json")));
}

void TestCliDemo::default_size_and_refusals()
{
    const QString target = dir.filePath(QStringLiteral("default"));
    const test::CliRun made = cli({"demo", target});
    QCOMPARE(made.code, 0);
    QVERIFY(lines(made).contains("sets: 300"));

    const QStringList refused[] = {{"demo"},
                                   {"demo", target, "--sets", "0"},
                                   {"demo", target, "--sets", "many"},
                                   {"demo", target, "--plain"},
                                   {"demo", target, "more"}};
    for (const QStringList &args : refused) {
        const test::CliRun run = cli(args);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("tandora-cli: "), qPrintable(args.join(u' ')));
    }
}

QTEST_GUILESS_MAIN(TestCliDemo)
#include "test_cli_demo.moc"
