// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The save against what can go wrong around it: a kill at every step, a step that fails, a
// second saver, targets that are no regular file, link chains, missing folders.
#include "core/clock.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "properties/column_layout.h"
#include "scripted_prompt.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tandora;
using tandora::test::read_file;
using tandora::test::write_file;

namespace {

// What the save step hook does: kill the process at one step, fail one step or every step of
// one kind, or report the first rename to the parent and pause.
struct Arming
{
    // Counts every hook call of the save, so that kill_at and fail_at pick a step by its place in
    // order.
    int calls = 0;
    // Call number at which the process kills itself; 0 never matches, since calls is at least 1
    // when it is checked.
    int kill_at = 0;
    int fail_at = 0;
    // Error returned at call fail_at alone.
    int fail_error = EIO;
    // Name of a step that fails with fail_kind_error every time it comes, such as "link" with
    // EPERM for a file system without hard links.
    const char *fail_kind = nullptr;
    int fail_kind_error = 0;
    // Write end of a pipe to the parent, or -1 for no pause.
    int pause_pipe = -1;
};
// The hook is a plain function with no context, so its settings live in this global; a forked
// child inherits them.
Arming arming;

// Checks run in this order: a kill comes before any failure, a step of fail_kind fails before
// fail_at is considered, and a nonzero return is the error number the step is made to fail with.
int armed_hook(const char *step, const QByteArray &)
{
    ++arming.calls;
    if (arming.calls == arming.kill_at)
        ::raise(SIGKILL);
    if (arming.fail_kind && std::strcmp(step, arming.fail_kind) == 0)
        return arming.fail_kind_error;
    if (arming.calls == arming.fail_at)
        return arming.fail_error;
    // Signals the parent once, at the first rename, then sleeps 0.7 s so the parent can act while
    // this save is under way; setting the pipe to -1 keeps later renames from pausing.
    if (arming.pause_pipe >= 0 && std::strcmp(step, "rename") == 0) {
        (void)!::write(arming.pause_pipe, "r", 1);
        ::close(arming.pause_pipe);
        arming.pause_pipe = -1;
        ::usleep(700 * 1000);
    }
    return 0;
}

// Every entry of the folder, hidden ones too, with its content; other kinds by their kind.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Comparing two snapshots shows any entry created, removed, renamed or changed.
    QMap<QString, QByteArray> entries;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot)) {
        // Links are tested first because isDir and isFile follow a link; a link is thus recorded
        // by its kind, and its target's content is not read through it.
        entries.insert(info.fileName(), info.isSymLink() ? "<link>"
                                        : info.isDir()   ? "<folder>"
                                        : info.isFile()  ? read_file(info.filePath())
                                                         : "<special>");
    }
    return entries;
}

QStringList temporary_files(const QString &folder)
{
    // Matches hidden names such as ".c.json.tmp-1a2b3c4d".
    return QDir(folder).entryList({QStringLiteral(".*.tmp-*")}, QDir::Files | QDir::Hidden);
}

// The names a version can be kept under: the file and its nine backup names.
QStringList proper_names(const QString &file)
{
    // Index 0 is the file and index g its g-th backup; only the file name is kept, so the names
    // serve as keys into a snapshot.
    QStringList names{file};
    for (int g = 1; g <= 9; ++g)
        names.append(QFileInfo(backup_path(file, g)).fileName());
    return names;
}

} // namespace

class TestSaveSafety : public QObject
{
    Q_OBJECT

    const Texts &texts = british_english_texts();

    collection version(int i) const
    {
        collection c;
        reset_collection(c, texts);
        // Tests tell versions apart only by their bytes, so each version must serialize
        // differently.
        c.vip_stock = i; // every version differs
        return c;
    }

    // Saves versions 1..saves in order, as earlier sessions did.
    bool save_versions(const QString &path, qint64 steps, int saves) const
    {
        for (int i = 1; i <= saves; ++i) {
            collection c = version(i);
            c.backup_steps = steps;
            // Each save gets its own time: 1001, 1002 and so on.
            if (!write_collection_file(path, c, FixedClock(1000 + i)))
                return false;
        }
        return true;
    }

    bool loads(const QString &path) const
    {
        collection c;
        const LoadResult r = read_collection_file(path, c, texts);
        // A load that succeeds with a warning counts as a failure here.
        return r.ok && r.warning.isEmpty();
    }

    // The save runs in a child process with the hook armed; its wait status.
    static int save_in_child(const QString &path, collection c, qint64 now)
    {
        // The save runs in a forked child so that SIGKILL ends only the child, and the parent can
        // then inspect what the kill left behind.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The hook is armed only in the child; _exit ends it without the exit handlers of the
            // test process it copied, and its code is 0 only for a completed save.
            set_save_step_hook(&armed_hook);
            ::_exit(write_collection_file(path, c, FixedClock(now)) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

private Q_SLOTS:
    // Runs after each test function, so a hook or setting from one cannot reach the next.
    void cleanup()
    {
        set_save_step_hook(nullptr);
        arming = {};
    }

    void killAtEveryStep_data();
    void killAtEveryStep();
    void failedStepIsUndone_data();
    void failedStepIsUndone();
    void staleTemporaryFiles();
    void twoSaversOneAfterTheOther();
    void lockWaitRunsOut();
    void refusedTargets_data();
    void refusedTargets();
    void linkChains_data();
    void linkChains();
    void ownerAndModeKept();
    void missingFoldersCreated();
};

void TestSaveSafety::killAtEveryStep_data()
{
    // steps is the number of backups kept and saves the number of earlier versions before the save
    // under test; empty_newest replaces the first backup with an empty file, and no_links makes
    // every "link" step fail with EPERM.
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("empty_newest");
    QTest::addColumn<bool>("no_links");
    // With no earlier save there is no old file yet.
    QTest::newRow("first save") << 2 << 0 << false << false;
    QTest::newRow("no backups") << 0 << 2 << false << false;
    QTest::newRow("one generation") << 1 << 2 << false << false;
    QTest::newRow("three generations filling up") << 3 << 3 << false << false;
    QTest::newRow("two generations, oldest dropped") << 2 << 3 << false << false;
    // Four saves with three backups, then the newest backup emptied, which leaves no version worth
    // keeping under that name.
    QTest::newRow("empty newest generation") << 3 << 4 << true << false;
    QTest::newRow("no hard links") << 2 << 3 << false << true;
}

void TestSaveSafety::killAtEveryStep()
{
    QFETCH(int, steps);
    QFETCH(int, saves);
    QFETCH(bool, empty_newest);
    QFETCH(bool, no_links);
    // This version differs from every saved one, so its bytes are recognizable.
    collection next = version(saves + 1);
    next.backup_steps = steps;
    const qint64 now = 5000;
    QByteArray new_bytes;
    {
        // Saving the same collection with the same time in a scratch folder gives the exact bytes
        // the file must end with; a copy is passed, so next stays as it was for the later runs.
        QTemporaryDir scratch;
        collection copy = next;
        QVERIFY(write_collection_file(scratch.filePath("c.json"), copy, FixedClock(now)));
        new_bytes = read_file(scratch.filePath("c.json"));
    }

    // Round k kills the save at its k-th hook call, each round in a fresh folder with the same
    // history; the loop ends at the first round whose save finishes before call k comes.
    int k = 1;
    for (;; ++k) {
        QVERIFY2(k < 200, "the save never completed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.json"));
        QVERIFY(save_versions(path, steps, saves));
        if (empty_newest)
            write_file(backup_path(path, 1), "");
        const QMap<QString, QByteArray> before = snapshot(dir.path());
        // The versions to keep: the file and every generation but the oldest.
        QList<QByteArray> keep;
        // With steps 2 and saves 3, keep holds the file and the first backup; the second backup is
        // the oldest and the one this save may drop. An empty backup is not a version.
        for (int g = 0; g < steps; ++g) {
            const QByteArray bytes = before.value(proper_names(QStringLiteral("c.json"))[g]);
            if (!bytes.isEmpty())
                keep.append(bytes);
        }

        // Designated initializers reset every field not named, calls included.
        arming = {.kill_at = k, .fail_kind = no_links ? "link" : nullptr, .fail_kind_error = EPERM};
        const int status = save_in_child(path, next, now);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // A child that was not killed must have saved without error.
        QVERIFY2(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0),
                 qPrintable(QStringLiteral("status %1 at step %2").arg(status).arg(k)));

        const QMap<QString, QByteArray> after = snapshot(dir.path());
        const QByteArray file = after.value(QStringLiteral("c.json"));
        const QString at = QStringLiteral("kill at step %1").arg(k);
        // On the first save there is no old file; both values are then empty, so a missing file
        // passes.
        QVERIFY2(file == new_bytes || file == before.value(QStringLiteral("c.json")),
                 qPrintable(at + QStringLiteral(": the file is neither the old nor the new")));
        if (after.contains(QStringLiteral("c.json")))
            QVERIFY2(loads(path), qPrintable(at));
        QList<QByteArray> kept;
        for (const QString &name : proper_names(QStringLiteral("c.json"))) {
            if (!after.contains(name))
                continue;
            const QByteArray bytes = after.value(name);
            // A backup name may hold only the new bytes or something the folder held before.
            QVERIFY2(bytes == new_bytes || before.values().contains(bytes),
                     qPrintable(at + QStringLiteral(": unknown content in ") + name));
            kept.append(bytes);
        }
        // Every version worth keeping must still exist under some proper name, though not
        // necessarily its final one.
        for (const QByteArray &bytes : keep)
            QVERIFY2(kept.contains(bytes), qPrintable(at + QStringLiteral(": a version is lost")));

        // The next save takes up from there and clears what the killed one left behind: the
        // file and its generations end as they would have without the kill, no version lost
        // and none kept twice.
        collection later = version(saves + 2);
        later.backup_steps = steps;
        // Time now + 1 keeps this save's bytes distinct from those of next.
        QVERIFY(write_collection_file(path, later, FixedClock(now + 1)));
        QVERIFY(loads(path));
        QVERIFY2(temporary_files(dir.path()).isEmpty(),
                 qPrintable(at + u' ' + temporary_files(dir.path()).join(u' ')));
        // The same history is rebuilt in a second folder without a kill; if the killed save
        // already put the new bytes in place, it counts as done and is repeated there too.
        QTemporaryDir unbroken;
        const QString same_path = unbroken.filePath(QStringLiteral("c.json"));
        QVERIFY(save_versions(same_path, steps, saves));
        if (empty_newest)
            write_file(backup_path(same_path, 1), "");
        if (file == new_bytes) {
            collection completed = next;
            QVERIFY(write_collection_file(same_path, completed, FixedClock(now)));
        }
        collection same_later = later;
        QVERIFY(write_collection_file(same_path, same_later, FixedClock(now + 1)));
        const QMap<QString, QByteArray> expected = snapshot(unbroken.path());
        const QMap<QString, QByteArray> ended = snapshot(dir.path());
        // Each proper name must be present or absent alike in both folders and hold the same
        // bytes.
        for (const QString &name : proper_names(QStringLiteral("c.json"))) {
            QVERIFY2(ended.contains(name) == expected.contains(name) &&
                         ended.value(name) == expected.value(name),
                     qPrintable(at + QStringLiteral(": after the next save ") + name +
                                QStringLiteral(" differs from a run without the kill")));
        }
        // The save came through unkilled, so the hook had fewer than k calls and the loop is done.
        if (!killed) {
            QCOMPARE(file, new_bytes);
            break;
        }
    }
    // k is one past the number of hook calls, so at least five calls were exercised.
    QVERIFY2(k > 5, "the hook saw almost no steps");
}

void TestSaveSafety::failedStepIsUndone_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("empty_newest");
    QTest::addColumn<bool>("no_links");
    QTest::newRow("full generations") << 3 << 5 << false << false;
    QTest::newRow("one generation") << 1 << 2 << false << false;
    QTest::newRow("empty newest generation") << 3 << 4 << true << false;
    QTest::newRow("no hard links") << 2 << 3 << false << true;
}

void TestSaveSafety::failedStepIsUndone()
{
    QFETCH(int, steps);
    QFETCH(int, saves);
    QFETCH(bool, empty_newest);
    QFETCH(bool, no_links);
    // Counts the rounds in which the failed step made the save fail, as opposed to steps the save
    // can do without.
    int failures = 0;
    for (int k = 1;; ++k) {
        QVERIFY2(k < 200, "the save never completed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.json"));
        QVERIFY(save_versions(path, steps, saves));
        if (empty_newest)
            write_file(backup_path(path, 1), "");
        const QMap<QString, QByteArray> before = snapshot(dir.path());

        // A failing save must leave the collection it was given as it was; unchanged is the copy
        // to compare with.
        collection next = version(saves + 1);
        next.backup_steps = steps;
        const collection unchanged = next;
        arming = {.fail_at = k,
                  .fail_error = EIO,
                  .fail_kind = no_links ? "link" : nullptr,
                  .fail_kind_error = EPERM};
        // No fork is needed here: a failure returns instead of killing, so the hook runs in this
        // process and is disarmed right after.
        set_save_step_hook(&armed_hook);
        QString error;
        const bool saved = write_collection_file(path, next, FixedClock(9000), &error);
        set_save_step_hook(nullptr);
        if (saved) {
            // Call k never came, so no step failed and every step has been tried.
            if (arming.calls < k)
                break; // past the last step
            continue;  // a step the save can do without (keeping the oldest aside)
        }
        ++failures;
        const QString at = QStringLiteral("failure at step %1").arg(k);
        // The error must name a place in the folder and give a reason after a colon.
        QVERIFY2(error.contains(dir.path()) && error.contains(u':'), qPrintable(at + u' ' + error));
        // A failed save must undo every rename and remove every temporary file, leaving the folder
        // byte for byte as before.
        QVERIFY2(snapshot(dir.path()) == before, qPrintable(at));
        // Only a completed save may update these fields.
        QCOMPARE(next.last_saved, unchanged.last_saved);
        QCOMPARE(next.version, unchanged.version);
    }
    QVERIFY2(failures > 5, "the hook saw almost no steps");
}

void TestSaveSafety::staleTemporaryFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    // The folder now holds c.json with version 1.
    QVERIFY(save_versions(path, 2, 1));
    // Only hexadecimal tails of this collection's prefix are the save's own temporary files.
    write_file(dir.filePath(".c.json.tmp-1a2b3c4d"), "left by a kill");
    // A tail of a single hexadecimal digit still counts.
    write_file(dir.filePath(".c.json.tmp-0"), "left by a kill");
    // A different collection's prefix: not this save's file.
    write_file(dir.filePath(".d.json.tmp-1a2b"), "another collection's");
    write_file(dir.filePath(".c.json.tmp-notes"), "the user's");
    // Its tail after ".c.json.tmp-" is "ab.tmp-1f", which is not hexadecimal, so it stays.
    write_file(dir.filePath(".c.json.tmp-ab.tmp-1f"), "the save of c.json.tmp-ab");
    // A folder is left alone even though its name fits the pattern.
    QDir(dir.path()).mkdir(QStringLiteral(".c.json.tmp-ff"));
    // Saving version 1 again clears the two stale files and moves the first save into
    // c.json.backup1.
    QVERIFY(save_versions(path, 2, 1));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{".c.json.tmp-ab.tmp-1f", ".c.json.tmp-ff", ".c.json.tmp-notes",
                          ".d.json.tmp-1a2b", "c.json", "c.json.backup1"}));
}

void TestSaveSafety::twoSaversOneAfterTheOther()
{
    // The program saves and pauses in its backup rotation; tandora-cli converts the same file
    // meanwhile. The tool read the version the program is replacing: its save waits for the
    // program's and then refuses to replace a version it has not seen. Run again, it keeps the
    // program's version as the newest backup.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    // Four backups kept and three saves made: the file holds version 3 and the first backup holds
    // version 2.
    QVERIFY(save_versions(path, 4, 3));
    const QByteArray v2 = read_file(backup_path(path, 1));
    const QByteArray v3 = read_file(path);

    int pipe_fds[2];
    QCOMPARE(::pipe(pipe_fds), 0);
    collection program = version(10);
    program.backup_steps = 4;
    // The forked child inherits this setting and pauses in its first rename.
    arming = {.pause_pipe = pipe_fds[1]};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fds[0]);
        set_save_step_hook(&armed_hook);
        ::_exit(write_collection_file(path, program, FixedClock(7000)) ? 0 : 1);
    }
    ::close(pipe_fds[1]);
    char byte = 0;
    // Blocks until the child has reached its rename step.
    QCOMPARE(::read(pipe_fds[0], &byte, 1), ssize_t(1)); // the program is in its rotation
    ::close(pipe_fds[0]);

    QProcess cli;
    // TANDORA_CLI names the tool's executable; it converts the file onto itself.
    cli.start(QStringLiteral(TANDORA_CLI),
              {QStringLiteral("convert"), path, path, QStringLiteral("--now"),
               QStringLiteral("2026-02-03 04:05:06")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 1);
    const QString said = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(said.contains(texts.text(u"txt_changed_on_disk")), qPrintable(said));
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The program's save was only paused and must still complete.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    collection saved;
    QVERIFY(read_collection_file(path, saved, texts).ok);
    QCOMPARE(saved.vip_stock, 10);
    // v3 moved to the first backup, so the program's rotation ran in full.
    QCOMPARE(read_file(backup_path(path, 1)), v3);

    cli.start(QStringLiteral(TANDORA_CLI),
              {QStringLiteral("convert"), path, path, QStringLiteral("--now"),
               QStringLiteral("2026-02-03 04:05:06")});
    QVERIFY(cli.waitForFinished(30000));
    // Now the tool has read version 10 itself, so its save goes through.
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(read_collection_file(path, saved, texts).ok);
    QCOMPARE(saved.last_saved, parse_wall_clock(QStringLiteral("2026-02-03 04:05:06")));
    QVERIFY(read_collection_file(backup_path(path, 1), saved, texts).ok);
    // Version 10 became the newest backup, and v3 and v2 each moved one place down.
    QCOMPARE(saved.vip_stock, 10);
    QCOMPARE(read_file(backup_path(path, 2)), v3);
    QCOMPARE(read_file(backup_path(path, 3)), v2);
    // Neither saver left a temporary file behind.
    QCOMPARE(temporary_files(dir.path()), QStringList());
}

void TestSaveSafety::lockWaitRunsOut()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    write_file(path, "old");
    // An exclusive flock on the folder stands for another saver; the save takes the same lock and
    // must give up after waiting lock_wait_ms.
    const int held = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX), 0);

    PendingFile file;
    const PendingFile::Options options{.durable = false, .document = true, .lock_wait_ms = 200};
    QVERIFY(!file.write(path, "new", options));
    QVERIFY2(file.error().startsWith(path + QStringLiteral(": another program is saving")),
             qPrintable(file.error()));
    // The failed write left no temporary file and did not touch the old content.
    QCOMPARE(snapshot(dir.path()), (QMap<QString, QByteArray>{{"c.json", "old"}}));

    ::close(held);
    // Once the lock is released, write succeeds and commit puts the new content in place.
    QVERIFY(file.write(path, "new", options) && file.commit());
    QCOMPARE(read_file(path), QByteArray("new"));
}

void TestSaveSafety::refusedTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("named");
    // named is the start of the error after the folder: the name alone, or followed by "-> " where
    // the error goes on to show the link target.
    QTest::newRow("pipe") << "pipe"
                          << "c.json";
    QTest::newRow("character device") << "device"
                                      << "c.json";
    QTest::newRow("folder") << "folder"
                            << "c.json";
    QTest::newRow("dangling link") << "dangling"
                                   << "c.json -> ";
    QTest::newRow("dangling chain") << "dangling chain"
                                    << "c.json -> ";
    QTest::newRow("looping links") << "loop"
                                   << "c.json";
}

void TestSaveSafety::refusedTargets()
{
    QFETCH(QString, kind);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    const QByteArray native = QFile::encodeName(path);
    if (kind == QStringLiteral("pipe")) {
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    } else if (kind == QStringLiteral("device")) {
        // Like /dev/null; only where this process may make one.
        if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("cannot make a device node here");
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("c.json")));
    } else if (kind == QStringLiteral("dangling")) {
        QVERIFY(QFile::link(QStringLiteral("gone.json"), path));
    } else if (kind == QStringLiteral("dangling chain")) {
        // c.json leads to l2, which points into a folder that does not exist.
        QVERIFY(QFile::link(QStringLiteral("l2"), path));
        QVERIFY(QFile::link(QStringLiteral("no/folder/gone.json"), dir.filePath("l2")));
    } else {
        // c.json and l2 point at each other.
        QVERIFY(QFile::link(QStringLiteral("l2"), path));
        QVERIFY(QFile::link(QStringLiteral("c.json"), dir.filePath("l2")));
    }
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    // lstat reads the entry itself and not a link's target, so a link is compared as a link.
    struct stat st_before
    {
    };
    ::lstat(native.constData(), &st_before);

    collection c = version(1);
    c.backup_steps = 2;
    QString error;
    QVERIFY(!write_collection_file(path, c, FixedClock(1), &error));
    QVERIFY2(error.startsWith(dir.filePath(named)), qPrintable(error));
    QCOMPARE(snapshot(dir.path()), before); // nothing created, nothing renamed
    struct stat st_after
    {
    };
    ::lstat(native.constData(), &st_after);
    // The same inode and mode show the entry was neither replaced nor changed.
    QCOMPARE(st_after.st_ino, st_before.st_ino);
    QCOMPARE(st_after.st_mode, st_before.st_mode);
}

void TestSaveSafety::linkChains_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::newRow("relative targets") << false;
    QTest::newRow("absolute targets") << true;
}

void TestSaveSafety::linkChains()
{
    QFETCH(bool, absolute);
    // l1 -> alias/l2, alias -> deep/sub (a linked folder), deep/sub/l2 -> ../../real/l3,
    // real/l3 -> c.json. The ".." of l2 counts from deep/sub, where the link really is.
    QTemporaryDir dir;
    QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("deep/sub")) && root.mkpath(QStringLiteral("real")));
    const QString file = dir.filePath(QStringLiteral("real/c.json"));
    QVERIFY(save_versions(file, 2, 1));
    const QByteArray old_bytes = read_file(file);
    // Gives either the relative text or the same place as an absolute path under the temporary
    // folder.
    const auto target = [&](const char *relative, const char *from_root) {
        return absolute ? dir.filePath(QString::fromUtf8(from_root)) : QString::fromUtf8(relative);
    };
    QVERIFY(QFile::link(QStringLiteral("deep/sub"), dir.filePath("alias")));
    QVERIFY(QFile::link(target("alias/l2", "alias/l2"), dir.filePath("l1")));
    QVERIFY(QFile::link(target("../../real/l3", "real/l3"), dir.filePath("deep/sub/l2")));
    QVERIFY(QFile::link(target("c.json", "real/c.json"), dir.filePath("real/l3")));
    // Neither folder may change in any entry: every link in the chain must stay a link.
    const QMap<QString, QByteArray> top = snapshot(dir.path());
    const QMap<QString, QByteArray> sub = snapshot(dir.filePath("deep/sub"));

    collection c = version(2);
    c.backup_steps = 2;
    QString error;
    // The save is given l1 and follows the whole chain to real/c.json.
    QVERIFY2(write_collection_file(dir.filePath("l1"), c, FixedClock(3000), &error),
             qPrintable(error));
    QCOMPARE(snapshot(dir.path()), top);
    QCOMPARE(snapshot(dir.filePath("deep/sub")), sub);
    QVERIFY(QFileInfo(dir.filePath("real/l3")).isSymLink());
    QVERIFY(loads(file));
    QCOMPARE(read_file(dir.filePath("l1")), read_file(file));
    // The backup lies next to the real file and holds version 1.
    QCOMPARE(read_file(backup_path(file, 1)), old_bytes);
    // Only the file, its backup and the link remain in real: no temporary file is left, and no
    // backup was made beside any link.
    QCOMPARE(QDir(dir.filePath("real"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"c.json", "c.json.backup1", "l3"}));
}

void TestSaveSafety::ownerAndModeKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(save_versions(path, 2, 1));
    // A mode other than the one the save gives by default, so keeping it is visible.
    QCOMPARE(::chmod(native.constData(), 0640), 0);
    // Giving the file away needs root; a user keeps their own, which the save then keeps too.
    const bool root = ::geteuid() == 0;
    // The uid and gid used here differ from root's, so a kept owner is visible.
    if (root)
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
    struct stat before
    {
    };
    QCOMPARE(::stat(native.constData(), &before), 0);

    // Saves versions 1 and 2 again; the last save replaces the file.
    QVERIFY(save_versions(path, 2, 2));
    struct stat after
    {
    };
    QCOMPARE(::stat(native.constData(), &after), 0);
    QVERIFY(after.st_ino != before.st_ino); // a new file took the place
    // The mask covers the set-id and sticky bits as well as the permissions.
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    // Skipped only after the checks, so a run without root still checks the mode and that the
    // owner stayed its own.
    if (!root)
        QSKIP("owner change checked as root only");
}

void TestSaveSafety::missingFoldersCreated()
{
    // A fresh account has no documents folder yet.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("home/Documents/c.json"));
    // With umask 027 the expected 0750 folders and 0640 file have no group write and no bit for
    // others.
    const mode_t old_umask = ::umask(027);
    collection c = version(1);
    // The result is kept so that the umask is restored before a check can return early.
    const bool saved = write_collection_file(path, c, FixedClock(1));
    ::umask(old_umask);
    QVERIFY(saved);
    QVERIFY(loads(path));
    for (const char *folder : {"home", "home/Documents"}) {
        struct stat st
        {
        };
        QCOMPARE(::stat(QFile::encodeName(dir.filePath(folder)).constData(), &st), 0);
        // Both missing levels were created, each with the same mode.
        QCOMPARE(st.st_mode & 07777, mode_t(0750));
    }
    struct stat st
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
}

QTEST_GUILESS_MAIN(TestSaveSafety)
#include "test_save_safety.moc"
