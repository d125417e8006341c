// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli saving a collection or downloading set data while a full or broken disk makes one
// of its file calls fail (the fault shim, loaded with LD_PRELOAD): every call of every kind that
// a clean run makes in the folder, once with ENOSPC and once with EIO. After each run the
// command said whether it failed, the collection file is the old or the new complete file,
// every version a clean save keeps is still there, and nothing half-written is left; run again,
// the command ends exactly as a clean run.
#include "cli_run.h"
#include "core/clock.h"
#include "core/texts.h"
#include "fake_services.h"
#include "properties/column_layout.h"
#include "sample_collection.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tandora;
using test::cli;
using test::CliRun;
using test::read_file;
using test::write_file;

namespace {

const QString now = QStringLiteral("2026-12-11 10:00:00");
const QStringList errors = {QStringLiteral("ENOSPC"), QStringLiteral("EIO")};

// The files below a folder, by their path relative to it, with their bytes.
using Files = QMap<QString, QByteArray>;

Files files_below(const QString &folder)
{
    Files files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), read_file(path));
    }
    return files;
}

void put_files(const QString &folder, const Files &files)
{
    QDir(folder).removeRecursively();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        QDir().mkpath(QFileInfo(path).path());
        write_file(path, it.value());
    }
}

// What the shim counted in a run: calls per kind, and whether the fault was injected.
struct ShimRun
{
    CliRun run;
    QMap<QString, int> calls;
    bool fired = false;
};

// Runs tandora-cli under the shim, counting the calls on files below folder; fault is
// "call:N:ERROR" or empty for a clean run.
ShimRun run_under_shim(const QStringList &args, const QString &folder, const QString &fault,
                       const QString &counts_file)
{
    qputenv("LD_PRELOAD", TANDORA_FAULT_SHIM);
    qputenv("TANDORA_FAULT_DIR", QFile::encodeName(folder));
    qputenv("TANDORA_FAULT_COUNTS", QFile::encodeName(counts_file));
    if (!fault.isEmpty())
        qputenv("TANDORA_FAULT", fault.toLatin1());
    ShimRun out;
    out.run = cli(args);
    for (const char *name :
         {"LD_PRELOAD", "TANDORA_FAULT_DIR", "TANDORA_FAULT_COUNTS", "TANDORA_FAULT"})
        qunsetenv(name);
    for (const QByteArray &line : read_file(counts_file).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        if (parts[0] == "fired")
            out.fired = parts[1] == "1";
        else
            out.calls.insert(QString::fromLatin1(parts[0]), parts[1].toInt());
    }
    QFile::remove(counts_file);
    return out;
}

// The calls to fail: each one while there are few, else the first ones, the last ones and
// some between, where the steps of a save differ most.
QList<int> calls_to_fail(int count)
{
    if (count <= 12) {
        QList<int> all;
        for (int n = 1; n <= count; ++n)
            all.append(n);
        return all;
    }
    QList<int> some = {1, 2, 3, count / 4, count / 2, 3 * count / 4, count - 2, count - 1, count};
    std::sort(some.begin(), some.end());
    some.erase(std::unique(some.begin(), some.end()), some.end());
    return some;
}

// A command that writes below a folder, with the folder's files before it runs.
struct Scenario
{
    QString folder;
    Files before;
    QStringList args;
};

} // namespace

class TestFaultInjection : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString support;
    int faults_injected = 0;

    QString file(const QString &name) const { return dir.filePath(name); }

    // Runs the scenario clean, then once per call and error with that call failing; check is
    // given the files after the clean run, the run and the files after it, and the fault.
    template<typename Check> void each_fault(const Scenario &s, Check check)
    {
        put_files(s.folder, s.before);
        const ShimRun clean = run_under_shim(s.args, s.folder, {}, file("counts"));
        QVERIFY2(clean.run.code == 0, qPrintable(clean.run.err));
        QVERIFY2(!clean.calls.isEmpty(), "the shim was not loaded");
        const Files after = files_below(s.folder);
        QVERIFY(after != s.before);
        QStringList made;
        for (auto kind = clean.calls.cbegin(); kind != clean.calls.cend(); ++kind) {
            if (kind.value() > 0)
                made.append(kind.key() + u' ' + QString::number(kind.value()));
        }
        qInfo("calls of a clean run: %s", qPrintable(made.join(QStringLiteral(", "))));
        for (auto kind = clean.calls.cbegin(); kind != clean.calls.cend(); ++kind) {
            for (const int n : calls_to_fail(kind.value())) {
                for (const QString &error : errors) {
                    const QString fault =
                        QStringLiteral("%1:%2:%3").arg(kind.key()).arg(n).arg(error);
                    put_files(s.folder, s.before);
                    const ShimRun faulty = run_under_shim(s.args, s.folder, fault, file("counts"));
                    faults_injected += faulty.fired;
                    check(after, faulty, files_below(s.folder), fault);
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
    }

    // A saved collection with three backups (backup_steps 3), each version different.
    Files saved_collection(const QString &folder, const QString &name)
    {
        QDir(folder).removeRecursively();
        collection c;
        reset_collection(c, british_english_texts());
        c.backup_steps = 3;
        c.sets = {test::plain_set(QStringLiteral("10270-1")),
                  test::plain_set(QStringLiteral("21322-1"))};
        for (int version = 0; version < 4; ++version) {
            c.sets[0].location = QStringLiteral("Shelf %1").arg(version);
            if (!write_collection_file(QDir(folder).filePath(name), c, FixedClock(version)))
                return {};
        }
        return files_below(folder);
    }

private Q_SLOTS:
    void initTestCase();
    void saves_data();
    void saves();
    void downloads();
    void cleanupTestCase();
};

void TestFaultInjection::initTestCase()
{
    QVERIFY(dir.isValid());
    const QString home = test::isolate_home(file("home"));
    support = home + "/.local/share/Norvanda/Tandora/";
    QVERIFY(QDir().mkpath(support));
    write_file(file("list.csv"), "Number,Qty owned\n10030-1,1\n7140-1,2\n");
    collection c;
    reset_collection(c, british_english_texts());
    c.backup_steps = 3;
    c.sets = {test::plain_set(QStringLiteral("6399-1"))};
    QVERIFY(write_collection_file(file("other.json"), c, FixedClock(0)));
}

void TestFaultInjection::saves_data()
{
    QTest::addColumn<QStringList>("args");
    const QString path = file("saves/legosets.json");
    QTest::newRow("edit") << QStringList{"edit", path, "--set", "location=Attic", "--now", now};
    QTest::newRow("convert") << QStringList{"convert", file("other.json"), path, "--now", now};
    QTest::newRow("import") << QStringList{"import", path, file("list.csv"), "--format", "brickset",
                                           "--now",  now};
}

void TestFaultInjection::saves()
{
    QFETCH(QStringList, args);
    const QString folder = file("saves");
    const QString name = QStringLiteral("legosets.json");
    const Files before = saved_collection(folder, name);
    QCOMPARE(before.size(), 4);
    const QStringList backups = backup_paths(name, 3);

    each_fault({folder, before, args}, [&](const Files &clean, const ShimRun &faulty,
                                           const Files &after, const QString &fault) {
        const QString why = fault + QStringLiteral(": ") + faulty.run.err.trimmed();
        const QByteArray bytes = why.toLocal8Bit();
        const char *what = bytes.constData();
        QVERIFY2(faulty.run.code == 0 || faulty.run.code == 1, what);
        if (faulty.run.code == 1)
            QVERIFY2(faulty.run.err.startsWith(QStringLiteral("tandora-cli: ")), what);
        const bool saved = after.value(name) == clean.value(name);
        QVERIFY2(saved || after.value(name) == before.value(name), what);
        // A save that did not happen is never reported as done.
        QVERIFY2(saved || faulty.run.code == 1, what);
        if (saved) {
            // Replaced: the backups are those of a clean save.
            for (const QString &backup : backups)
                QVERIFY2(after.value(backup) == clean.value(backup), qPrintable(why + backup));
        } else {
            // Not replaced: each version a clean save keeps is still there.
            const QList<QByteArray> kept = after.values();
            for (const QString &backup : backups) {
                if (before.values().contains(clean.value(backup)))
                    QVERIFY2(kept.contains(clean.value(backup)), qPrintable(why + backup));
            }
            // And the command run again ends exactly as a clean run: no generation lost, none
            // kept twice.
            const CliRun again = cli(args);
            QVERIFY2(again.code == 0, qPrintable(why + again.err));
            const Files ended = files_below(folder);
            for (const QString &kept_name : QStringList{name} + backups) {
                QVERIFY2(ended.contains(kept_name) == clean.contains(kept_name) &&
                             ended.value(kept_name) == clean.value(kept_name),
                         qPrintable(why + QStringLiteral(": run again, ") + kept_name +
                                    QStringLiteral(" differs from a clean run")));
            }
        }
        // Nothing half-written stays behind, unless the fault kept a file from going.
        if (!fault.startsWith(QStringLiteral("unlink:"))) {
            for (const QString &left : after.keys())
                QVERIFY2(clean.contains(left) || before.contains(left), qPrintable(why + left));
        }
    });
}

void TestFaultInjection::downloads()
{
    test::FakeServices fake;
    fake.add_set(QStringLiteral("10030-1"), QStringLiteral("Star Destroyer"));
    fake.add_set(QStringLiteral("7140-1"), QStringLiteral("X-wing Fighter"));
    fake.add_page(QStringLiteral("S=10030-1"),
                  test::FakeServices::inventory_page({{QStringLiteral("sw0001a"), 2, "Figure"}}));
    fake.add_page(QStringLiteral("S=7140-1"),
                  test::FakeServices::inventory_page({{QStringLiteral("sw0002"), 1, "Pilot"}}));
    write_file(support + "1.21_urls.txt", fake.endpoints_file());
    write_file(file("sets.json"), R"({"version":"L22","fmt_date":"%yyyy-%mm-%dd","sets":[
        {"number":"10030","version":1},{"number":"7140","version":1}]})");

    // Older data of the first set, to be replaced whole or not at all.
    const QString folder = file("data");
    const Files before = {
        {QStringLiteral("brickset/10030-1.set"),
         R"({"status":"success","matches":1,"sets":[{"number":"10030","numberVariant":1,)"
         R"("name":"Old name","year":2002}]})"},
        {QStringLiteral("brickset/10030-1.mini"), R"({"figlist":[]})"},
        {QStringLiteral("brickset/10030-1.jpg"), QByteArray("\xff\xd8\xff\xe0 old picture")}};
    const QStringList args{"download", file("sets.json"), "--data-folder", folder, "--pictures"};

    each_fault({folder, before, args}, [&](const Files &clean, const ShimRun &faulty,
                                           const Files &after, const QString &fault) {
        const QString why = fault + QStringLiteral(": ") + faulty.run.err.right(300);
        QVERIFY2(faulty.run.code == 0 || faulty.run.code == 1, qPrintable(why));
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            // Each file is the old one or the whole new one, never a piece of either.
            const bool whole = it.value() == clean.value(it.key()) ||
                               (before.contains(it.key()) && it.value() == before.value(it.key()));
            QVERIFY2(whole || (fault.startsWith(QStringLiteral("unlink:")) &&
                               !clean.contains(it.key()) && !before.contains(it.key())),
                     qPrintable(why + it.key()));
        }
        // What was there before and is missing after a fault: no download deletes data.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.contains(it.key()), qPrintable(why + it.key()));
    });
}

void TestFaultInjection::cleanupTestCase()
{
    // The shim really failed calls; a count of none would mean it never matched a call.
    QVERIFY(faults_injected > 0);
    qInfo("faults injected: %d", faults_injected);
}

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "test_fault_injection.moc"
