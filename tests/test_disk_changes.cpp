// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Another program changes the collection file between a load and a save: the check before the
// save, the question and its answers, the reload, the copies of synchronisation services, the
// quiet period of the file watch, and twenty command-line edits of one file at once.
#include "app/recovery.h"
#include "cli_run.h"
#include "core/commands.h"
#include "core/file_identity.h"
#include "core/in_use_marker.h"
#include "core/quiet_period.h"
#include "list_view.h"
#include "properties/column_layout.h"
#include "sample_collection.h"
#include "store/collection_file.h"
#include "store/conflict_copies.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace tandora;
using test::read_file;
using test::ScriptedPrompt;
using test::write_file;

namespace {

// 2026-12-13 10:42:00 as wall-clock seconds.
constexpr qint64 conflict_time = 1797158520;

// Builds the program's folders below root, with home ending in '/'. Only the support folder is
// created, because recovery copies are written there. The default collection file is named but
// never made.
Folders folders_below(const QString &root)
{
    Folders folders;
    folders.home = root + u'/';
    folders.support = root + QStringLiteral("/support/");
    folders.default_collection_file = root + QStringLiteral("/Documents/legosets.json");
    QDir().mkpath(folders.support);
    return folders;
}

// Returns a reset collection of two plain sets in which only the first set has a location, which
// location_in reads back. A backup_steps of 0 keeps no backups of the collection's own.
collection with_location(const QString &location, qint64 backup_steps = 0)
{
    collection c;
    reset_collection(c, british_english_texts());
    c.backup_steps = backup_steps;
    c.sets = {test::plain_set(QStringLiteral("10270-1")),
              test::plain_set(QStringLiteral("6399-1"))};
    c.sets[0].location = location;
    return c;
}

// What another program does: a whole new file renamed over the old one, as savers do.
void replace_by_rename(const QString &path, const QByteArray &bytes)
{
    // The temporary file lies beside the target, so the rename stays on one file system.
    // QFile::rename refuses to overwrite an existing name, so on failure the old file is removed
    // and the rename tried again. Either way the path then names a newly created file.
    const QString temp = path + QStringLiteral(".other");
    write_file(temp, bytes);
    QVERIFY(QFile::rename(temp, path) || (QFile::remove(path) && QFile::rename(temp, path)));
}

void set_mtime(const QString &path, const struct timespec &when)
{
    // Sets access and modification time both to `when`; the flags 0 make a symbolic link be
    // followed.
    const struct timespec times[2] = {when, when};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

// The result of stat is not checked; the zero-initialised struct makes a failed call return a zero
// time.
struct timespec mtime_of(const QString &path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

// Gives the first set's location, or "<unreadable>" when the file cannot be read or holds no sets.
// A failed read then shows up as a mismatch in a comparison instead of an index into an empty
// vector.
QString location_in(const QString &path)
{
    collection c;
    return read_collection_file(path, c, british_english_texts()).ok && !c.sets.empty()
               ? c.sets[0].location
               : QStringLiteral("<unreadable>");
}

// The shell without windows on a file it loaded, the collection changed here afterwards.
struct ShellOnFile : test::ListShell
{
    // The clock is set before the file is written and the shell started, so names built from the
    // time are fixed: answers expects the copy "legosets (conflict 2026-12-13 10-42).json". The
    // path is canonical so that it compares equal to the session's file path. The shell loads
    // "Theirs before" and knows that version of the file.
    explicit ShellOnFile(const QString &root)
        : ListShell(folders_below(root))
        , path(canonical_file_path(root + QStringLiteral("/legosets.json")))
    {
        clock.set(conflict_time);
        collection c = with_location(QStringLiteral("Theirs before"));
        write_collection_file(path, c, clock);
        shell.start(path);
    }

    // before_change must run before the edit so the step records the old location. Handing the
    // finished step to shell.changed marks the session modified, which the saves in the tests
    // need.
    void change_here()
    {
        StepRecorder step(session.current(), QStringLiteral("Location"));
        step.before_change(0);
        session.current().sets[0].location = QStringLiteral("Mine");
        shell.changed(step.finish());
    }

    QString path;
};

} // namespace

class TestDiskChanges : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Each call of fresh_folder takes the next number, so every test and data row works in an
    // empty folder of its own.
    int counter = 0;

    QString fresh_folder()
    {
        const QString path = dir.filePath(QString::number(++counter));
        QDir().mkpath(path);
        return path;
    }

private Q_SLOTS:
    void contentHash_data();
    void contentHash();
    void hashInPieces();
    void checkAgainstDisk_data();
    void checkAgainstDisk();
    void saveWritesNothingOverAnotherVersion();
    void answers_data();
    void answers();
    void saveAsOntoItself();
    void goneFromDisk_data();
    void goneFromDisk();
    void conflictCopyNames_data();
    void conflictCopyNames();
    void syncCopiesFound();
    void syncCopiesOfferedOnce();
    void quietPeriod();
    void restoredCopyKnowsItsFile();
    void pathsRememberedInFull();
    void twentyEditsAtOnce();
};

// Reference values of XXH64 with seed 0.
void TestDiskChanges::contentHash_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint64>("hash");
    QTest::newRow("nothing") << QByteArray() << quint64(0xEF46DB3751D8E999ULL);
    QTest::newRow("one byte") << QByteArray("a") << quint64(0xD24EC4F1A98C6E5BULL);
    QTest::newRow("three bytes") << QByteArray("abc") << quint64(0x44BC2CF5AD770999ULL);
    QTest::newRow("more than a block")
        << QByteArray("Nobody inspects the spammish repetition") << quint64(0xFBCEA83C8A378BF1ULL);
}

void TestDiskChanges::contentHash()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint64, hash);
    QCOMPARE(content_hash(bytes), hash);
}

// 300 bytes of i*7+3, wrapping in char. For each start of the middle piece (0, 7, …, 294) and
// middle lengths 1, 31 and 64, the bytes are fed in three pieces, and the incremental hash must
// match the one-shot hash. At first = 294 the middle is min(64, 6) = 6 bytes and the last piece is
// empty. At first = 0 the first piece is empty.
void TestDiskChanges::hashInPieces()
{
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes += char(i * 7 + 3);
    const quint64 whole = content_hash(bytes);
    for (qsizetype first = 0; first <= bytes.size(); first += 7) {
        for (const qsizetype second : {qsizetype(1), qsizetype(31), qsizetype(64)}) {
            ContentHash hash;
            hash.add(QByteArrayView(bytes).first(first));
            const qsizetype middle = std::min(second, bytes.size() - first);
            hash.add(QByteArrayView(bytes).sliced(first, middle));
            hash.add(QByteArrayView(bytes).sliced(first + middle));
            QCOMPARE(hash.value(), whole);
        }
    }
}

void TestDiskChanges::checkAgainstDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("outcome");
    QTest::newRow("nothing") << "nothing" << int(DiskChange::unchanged);
    QTest::newRow("touched only") << "touch" << int(DiskChange::unchanged);
    QTest::newRow("copied over with the same bytes") << "same bytes" << int(DiskChange::unchanged);
    QTest::newRow("other size") << "grown" << int(DiskChange::changed);
    QTest::newRow("other bytes, same size and time") << "same size" << int(DiskChange::changed);
    QTest::newRow("deleted") << "deleted" << int(DiskChange::deleted);
    QTest::newRow("a folder in its place") << "folder" << int(DiskChange::replaced);
}

// Writes and loads a file, then checks that the loaded identity is of a regular file with the
// content's hash. Each row then changes the file its own way, and compare_with_disk must classify
// the result. "touch" moves only the time, and "same bytes" puts a new file with equal content in
// place; both must count as unchanged. "same size" swaps in an equally long word and restores the
// old time, yet must count as changed.
void TestDiskChanges::checkAgainstDisk()
{
    QFETCH(QString, change);
    QFETCH(int, outcome);
    const QString path = fresh_folder() + QStringLiteral("/c.json");
    collection c = with_location(QStringLiteral("Attic"));
    QVERIFY(write_collection_file(path, c, FixedClock(0)));
    collection loaded;
    const LoadResult read = read_collection_file(path, loaded, british_english_texts());
    QVERIFY(read.ok);
    QCOMPARE(read.identity.kind, FileIdentity::Kind::regular);
    QCOMPARE(read.identity.hash, content_hash(read_file(path)));

    const QByteArray bytes = read_file(path);
    const struct timespec time = mtime_of(path);
    if (change == QStringLiteral("touch")) {
        set_mtime(path, {time.tv_sec + 100, 0});
    } else if (change == QStringLiteral("same bytes")) {
        replace_by_rename(path, bytes);
    } else if (change == QStringLiteral("grown")) {
        replace_by_rename(path, bytes + ' ');
    } else if (change == QStringLiteral("same size")) {
        QByteArray other = bytes;
        other.replace("Attic", "Cabin");
        replace_by_rename(path, other);
        set_mtime(path, time);
    } else if (change == QStringLiteral("deleted")) {
        QVERIFY(QFile::remove(path));
    } else if (change == QStringLiteral("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    }
    // found receives what compare_with_disk saw on disk; its hash is optional and is compared only
    // when set.
    FileIdentity found;
    QCOMPARE(int(compare_with_disk(path, read.identity, &found)), outcome);
    // Once the bytes were read for it, the hash is that of what is there now.
    if (found.kind == FileIdentity::Kind::regular && found.hash)
        QCOMPARE(*found.hash, content_hash(read_file(path)));
}

// The collection keeps two backups. loaded is the identity of the first write, and the second
// write stands for another program. A save that expects loaded must fail with changed and leave
// the bytes, the folder listing and last_saved as they were. The listing includes hidden files, so
// a stray temporary file would show.
void TestDiskChanges::saveWritesNothingOverAnotherVersion()
{
    const QString folder = fresh_folder();
    const QString path = folder + QStringLiteral("/c.json");
    collection c = with_location(QStringLiteral("Attic"), 2);
    QVERIFY(write_collection_file(path, c, FixedClock(0)));
    const FileIdentity loaded = identity_of(path);
    collection theirs = with_location(QStringLiteral("Cabin"), 2);
    QVERIFY(write_collection_file(path, theirs, FixedClock(1)));
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QByteArray their_bytes = read_file(path);

    c.sets[0].location = QStringLiteral("Mine");
    const SaveOutcome refused = save_collection_file(path, c, FixedClock(2), {.expected = &loaded});
    QVERIFY(!refused.ok);
    QCOMPARE(refused.change, DiskChange::changed);
    QCOMPARE(read_file(path), their_bytes);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(c.last_saved, qint64(0)); // as it was: nothing was saved

    // Saved over the version found: that version is the newest backup.
    const SaveOutcome over =
        save_collection_file(path, c, FixedClock(3), {.expected = &refused.identity});
    QVERIFY(over.ok);
    QCOMPARE(read_file(backup_path(path, 1)), their_bytes);
    QCOMPARE(location_in(path), QStringLiteral("Mine"));
    QCOMPARE(over.identity.hash, content_hash(read_file(path)));
    QVERIFY(over.identity.same_stat(identity_of(path)));
}

// Per answer: the location expected in the file, the location expected in the session, and whether
// the session stays modified. Only Cancel leaves the change unsaved.
void TestDiskChanges::answers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("on_disk");
    QTest::addColumn<QString>("here");
    QTest::addColumn<bool>("modified");
    using C = UserPrompt::Conflict;
    QTest::newRow("reload") << int(C::Reload) << "Theirs"
                            << "Theirs" << false;
    QTest::newRow("save as copy") << int(C::SaveCopy) << "Theirs"
                                  << "Mine" << false;
    QTest::newRow("overwrite") << int(C::Overwrite) << "Mine"
                               << "Mine" << false;
    QTest::newRow("cancel") << int(C::Cancel) << "Theirs"
                            << "Mine" << true;
}

void TestDiskChanges::answers()
{
    QFETCH(int, answer);
    QFETCH(QString, on_disk);
    QFETCH(QString, here);
    QFETCH(bool, modified);
    const QString root = fresh_folder();
    // The shell loads "Theirs before" and changes the location here. Writing "Theirs" afterwards
    // plays the other program, so the save finds a different file.
    ShellOnFile s(root);
    QCOMPARE(location_in(s.path), QStringLiteral("Theirs before"));
    s.change_here();
    collection theirs = with_location(QStringLiteral("Theirs"));
    QVERIFY(write_collection_file(s.path, theirs, FixedClock(5)));
    const QByteArray their_bytes = read_file(s.path);

    // One conflict answer is scripted. The first question shown must start with the
    // changed-on-disk text, a line break and the file's path, and end with the three choices.
    s.prompt.conflicts = {UserPrompt::Conflict(answer)};
    s.shell.dispatch(cmd::save);
    const ScriptedPrompt::Shown &asked = s.prompt.shown.first();
    const Texts &texts = british_english_texts();
    QVERIFY2(asked.text.startsWith(texts.text(u"txt_changed_on_disk") + u'\n' + s.path),
             qPrintable(asked.text));
    QVERIFY(asked.text.endsWith(QStringLiteral("Reload|Save as copy|Overwrite")));
    QCOMPARE(location_in(s.path), on_disk);
    QCOMPARE(s.session.current().sets[0].location, here);
    QCOMPARE(s.session.modified(), modified);

    // The copy's name comes from the time the ShellOnFile clock was set to; it may exist only
    // after SaveCopy.
    const QString copy =
        canonical_file_path(root + QStringLiteral("/legosets (conflict 2026-12-13 10-42).json"));
    QCOMPARE(QFile::exists(copy), UserPrompt::Conflict(answer) == UserPrompt::Conflict::SaveCopy);
    // Recovery copies left in the support folder; only the Reload answer is expected to leave one.
    std::vector<RecoveryCopy> kept = RecoveryKeeper::left_behind(s.folders.support);
    switch (UserPrompt::Conflict(answer)) {
    case UserPrompt::Conflict::Reload: {
        // The changes given up are offered at the next start.
        QCOMPARE(kept.size(), size_t(1));
        QCOMPARE(kept[0].collection_path, s.path);
        QCOMPARE(location_in(kept[0].json_path), QStringLiteral("Mine"));
        QVERIFY(s.prompt.shown.last().text.contains(kept[0].json_path));
        break;
    }
    // The session moves to the copy, and the file of the other program stays untouched.
    case UserPrompt::Conflict::SaveCopy:
        QCOMPARE(location_in(copy), QStringLiteral("Mine"));
        QCOMPARE(s.session.file_path(), copy);
        QCOMPARE(read_file(s.path), their_bytes);
        break;
    case UserPrompt::Conflict::Overwrite:
        // Without backups of its own, theirs is kept as the newest backup all the same.
        QCOMPARE(s.session.current().backup_steps, qint64(0));
        QCOMPARE(read_file(backup_path(s.path, 1)), their_bytes);
        break;
    case UserPrompt::Conflict::Cancel:
        // Cancel writes nothing: no recovery copy and no other file starting with legosets.
        QCOMPARE(read_file(s.path), their_bytes);
        QVERIFY(kept.empty());
        QCOMPARE(QDir(root).entryList({QStringLiteral("legosets*")}, QDir::Files),
                 QStringList{QStringLiteral("legosets.json")});
        break;
    }
    // Whatever was chosen, the next save of an unchanged file asks nothing.
    if (UserPrompt::Conflict(answer) != UserPrompt::Conflict::Cancel) {
        s.prompt.shown.clear();
        s.change_here();
        s.shell.dispatch(cmd::save);
        QVERIFY(s.prompt.shown.isEmpty());
        QVERIFY(!s.session.modified());
    }
}

// Save as onto the file itself is a save of it: after the question whether to replace the file,
// the check asks what to do with the other program's version.
void TestDiskChanges::saveAsOntoItself()
{
    const QString root = fresh_folder();
    ShellOnFile s(root);
    s.change_here();
    collection theirs = with_location(QStringLiteral("Theirs"));
    QVERIFY(write_collection_file(s.path, theirs, FixedClock(5)));
    // The chosen name spells the session's own file with "/./"; that it counts as the same file
    // shows in the third question being the conflict. With Cancel, theirs stays on disk.
    s.prompt.files = {root + QStringLiteral("/./legosets.json")};
    s.prompt.answers = {UserPrompt::Answer::Yes};
    s.prompt.conflicts = {UserPrompt::Conflict::Cancel};
    s.shell.dispatch(cmd::save_as);
    QCOMPARE(s.prompt.shown.size(), 3); // the chooser, replace the file?, and the conflict
    QVERIFY(
        s.prompt.shown[2].text.startsWith(british_english_texts().text(u"txt_changed_on_disk")));
    QCOMPARE(location_in(s.path), QStringLiteral("Theirs"));
}

void TestDiskChanges::goneFromDisk_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("deleted") << false;
    QTest::newRow("a folder in its place") << true;
}

void TestDiskChanges::goneFromDisk()
{
    // The file is removed, or a folder takes its name. The scripted Yes and file choice answer the
    // offer to save elsewhere. The session must then be on the new file, which holds the change.
    QFETCH(bool, folder);
    const QString root = fresh_folder();
    ShellOnFile s(root);
    s.change_here();
    QVERIFY(QFile::remove(s.path));
    if (folder)
        QVERIFY(QDir().mkdir(s.path));
    const QString elsewhere = canonical_file_path(root + QStringLiteral("/kept.json"));
    s.prompt.answers = {UserPrompt::Answer::Yes};
    s.prompt.files = {elsewhere};
    s.shell.dispatch(cmd::save);
    const Texts &texts = british_english_texts();
    const QString said = s.prompt.shown.first().text;
    QVERIFY2(said.startsWith(texts.text(folder ? u"txt_replaced_on_disk" : u"txt_deleted_on_disk")),
             qPrintable(said));
    QVERIFY(said.endsWith(texts.text(u"txt_offer_save_as")));
    QCOMPARE(location_in(elsewhere), QStringLiteral("Mine"));
    QCOMPARE(s.session.file_path(), elsewhere);

    // Saved as onto the name where nothing is any more: nothing there to lose.
    if (!folder) {
        // The scripted prompt is emptied and only the old path is given to the chooser. The change
        // still arrives there, with no existing file to ask about.
        s.prompt = {};
        s.change_here();
        s.prompt.files = {s.path};
        s.shell.dispatch(cmd::save_as);
        QCOMPARE(location_in(s.path), QStringLiteral("Mine"));
    }
}

void TestDiskChanges::conflictCopyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("copy");
    // Taken names push the number up: the plain name and " 2" exist, so " 3" follows. With the
    // ending .JSON the label goes after the whole name.
    QTest::newRow("collection") << "legosets.json" << QStringList()
                                << "legosets (conflict 2026-12-13 10-42).json";
    QTest::newRow("taken twice") << "legosets.json"
                                 << QStringList{"legosets (conflict 2026-12-13 10-42).json",
                                                "legosets (conflict 2026-12-13 10-42 2).json"}
                                 << "legosets (conflict 2026-12-13 10-42 3).json";
    QTest::newRow("another ending")
        << "sets.JSON" << QStringList() << "sets.JSON (conflict 2026-12-13 10-42)";
}

void TestDiskChanges::conflictCopyNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, copy);
    const QString folder = fresh_folder();
    for (const QString &other : taken)
        write_file(folder + u'/' + other, "x");
    QCOMPARE(conflict_copy_path(folder + u'/' + name, QStringLiteral("conflict"), conflict_time),
             folder + u'/' + copy);
}

void TestDiskChanges::syncCopiesFound()
{
    const QString folder = fresh_folder();
    // Three naming styles of synchronisation copies must be found. The others must not be: the
    // file itself, its backup, the program's own conflict copy, and copies of other base names.
    const QStringList copies{
        "legosets.sync-conflict-20261213-104200-ABCDEFG.json",
        "legosets (Laptop's conflicted copy 2026-12-13).json",
        "legosets (conflicted copy 2026-12-14 093000).json",
    };
    const QStringList others{
        "legosets.json",
        "legosets.json.backup1",
        "legosets (conflict 2026-12-13 10-42).json", // the program's own, made on request
        "legosets2 (conflicted copy 2026-12-13).json",
        "other.sync-conflict-20261213-104200-ABCDEFG.json",
    };
    qint64 second = 0;
    // Each file gets a time 60 seconds later than the one before, so copies[2] is the newest copy.
    // The folder made afterwards has a matching name but is no file.
    for (const QString &name : copies + others) {
        write_file(folder + u'/' + name, "{}");
        set_mtime(folder + u'/' + name, {1797000000 + (second += 60), 0});
    }
    QDir().mkdir(folder + QStringLiteral("/legosets (conflicted copy folder).json"));
    QStringList found;
    for (const SyncCopy &copy : find_sync_copies(folder + QStringLiteral("/legosets.json")))
        found.append(QFileInfo(copy.path).fileName());
    // Newest first.
    QCOMPARE(found, QStringList({copies[2], copies[1], copies[0]}));
}

void TestDiskChanges::syncCopiesOfferedOnce()
{
    const QString root = fresh_folder();
    const QString copy = root + QStringLiteral("/legosets.sync-conflict-20261213-104200-XYZ.json");
    {
        collection other = with_location(QStringLiteral("Laptop"));
        QVERIFY(write_collection_file(copy, other, FixedClock(0)));
    }
    // The copy exists before the shell starts, so the start asks about it by name. No answer is
    // scripted, and the copy stays on disk.
    ShellOnFile s(root);
    const QString asked = s.prompt.shown.value(0).text;
    const Texts &texts = british_english_texts();
    QVERIFY2(asked.startsWith(texts.text(u"txt_sync_copy1") + u' ' + QFileInfo(copy).fileName() +
                              QStringLiteral(" (")),
             qPrintable(asked));
    QVERIFY(asked.endsWith(QStringLiteral("). ") + texts.text(u"txt_sync_copy2")));
    QVERIFY(QFile::exists(copy));

    // Loaded again in the same run: not asked again; when the user says yes, it opens.
    s.prompt.shown.clear();
    s.shell.dispatch(cmd::load);
    QVERIFY(s.prompt.shown.size() == 1); // only the file chooser
    // A copy under a new name is made from the first copy's bytes. With Yes scripted, the load
    // opens it, so the session's set comes from it and its path names the new copy.
    write_file(root + QStringLiteral("/legosets (Laptop's conflicted copy 2026-12-14).json"),
               read_file(copy));
    s.prompt.files = {s.path};
    s.prompt.answers = {UserPrompt::Answer::Yes};
    s.shell.dispatch(cmd::load);
    QCOMPARE(s.session.current().sets[0].location, QStringLiteral("Laptop"));
    QVERIFY(s.session.file_path().endsWith(QStringLiteral("conflicted copy 2026-12-14).json")));
}

// QuietPeriod(500, 5000): notice marks a write, and take_due reports at most one due check. wait
// is -1 while nothing is pending. Notices every 10 ms until 1990 give one check at 1990 + 500 =
// 2490, after which nothing is pending.
void TestDiskChanges::quietPeriod()
{
    // A tool writing a hundred times a second for two seconds: one check, half a second after
    // the last write.
    QuietPeriod quiet(500, 5000);
    QCOMPARE(quiet.wait(0), qint64(-1));
    int due = 0;
    qint64 last_due = -1;
    for (qint64 now = 0; now < 4000; now += 10) {
        if (now < 2000)
            quiet.notice(now);
        if (quiet.take_due(now)) {
            ++due;
            last_due = now;
        }
    }
    QCOMPARE(due, 1);
    QCOMPARE(last_due, qint64(1990 + 500));
    QVERIFY(!quiet.pending());

    // One that never stops is still served, every longest wait.
    due = 0;
    for (qint64 now = 0; now < 12000; now += 10) {
        quiet.notice(now);
        due += quiet.take_due(now);
    }
    QCOMPARE(due, 2);
    QCOMPARE(quiet.wait(12000), qint64(11990 + 500 - 12000));
}

void TestDiskChanges::restoredCopyKnowsItsFile()
{
    const QString root = fresh_folder();
    const Folders folders = folders_below(root);
    const QString path = root + QStringLiteral("/legosets.json");
    collection c = with_location(QStringLiteral("Attic"));
    QVERIFY(write_collection_file(path, c, FixedClock(0)));
    {
        // A run that ended without a clean quit: its copy names the file by its full path,
        // whatever folder it started in, and what the file was.
        collection loaded;
        const LoadResult read = read_collection_file(path, loaded, british_english_texts());
        loaded.sets[0].location = QStringLiteral("Mine");
        RecoveryKeeper keeper(folders.support);
        // The working folder is changed so the relative name "legosets.json" means the file in
        // root. It is restored right after set_aside, so that later reads do not depend on it.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(root);
        QVERIFY(keeper.set_aside(loaded, QStringLiteral("legosets.json"), 0, read.identity) !=
                QString());
        QDir::setCurrent(cwd);
    }
    // The copy must name the canonical path, and its base hash must be that of the file as loaded,
    // which is still on disk.
    const std::vector<RecoveryCopy> left = RecoveryKeeper::left_behind(folders.support);
    QCOMPARE(left.size(), size_t(1));
    QCOMPARE(left[0].collection_path, canonical_file_path(path));
    QCOMPARE(left[0].base.hash, content_hash(read_file(path)));

    // Restored, it saves without a question while the file is as it was, and asks once another
    // program changed it.
    test::ListShell s(folders);
    // With no file given and Yes scripted, the start brings back the set-aside change. Once
    // another program has written the file, the save must refuse and ask, because the copy's base
    // no longer matches.
    s.prompt.answers = {UserPrompt::Answer::Yes};
    s.shell.start(QString());
    QCOMPARE(s.session.current().sets[0].location, QStringLiteral("Mine"));
    collection theirs = with_location(QStringLiteral("Theirs"));
    QVERIFY(write_collection_file(path, theirs, FixedClock(9)));
    s.prompt.shown.clear();
    s.shell.dispatch(cmd::save);
    QCOMPARE(location_in(path), QStringLiteral("Theirs"));
    QVERIFY(s.prompt.shown.value(0).text.startsWith(
        british_english_texts().text(u"txt_changed_on_disk")));
}

// A file named relative to the folder the program started in is remembered by its full path:
// in the title, the in-use marker and the recovery copy, which a later start in another folder
// restores to the same file.
void TestDiskChanges::pathsRememberedInFull()
{
    const QString root = fresh_folder();
    const QString path = canonical_file_path(root + QStringLiteral("/legosets.json"));
    collection c = with_location(QStringLiteral("Attic"));
    QVERIFY(write_collection_file(path, c, FixedClock(0)));
    const QString started_in = QDir::currentPath();
    // The file is opened by a path relative to root. The working folder is put back right after
    // start, so the session must already hold the full path.
    QDir::setCurrent(root);
    {
        test::ListShell s(folders_below(root));
        s.shell.start(QStringLiteral("../") + QFileInfo(root).fileName() +
                      QStringLiteral("/legosets.json"));
        QDir::setCurrent(started_in);
        QCOMPARE(s.session.file_path(), path);
        QCOMPARE(s.session.title_path(), path);
        QCOMPARE(InUseMarker::holder(path).isEmpty(), false);
        StepRecorder step(s.session.current(), QStringLiteral("Location"));
        step.before_change(0);
        s.session.current().sets[0].location = QStringLiteral("Mine");
        s.shell.changed(step.finish());
        // The recovery copy is written while this run holds the file, so left_behind does not
        // offer it yet.
        s.shell.keep_recovery_copy();
        QVERIFY(RecoveryKeeper::left_behind(s.folders.support).empty()); // this run holds it
    }
    // The run ended without a clean quit: its copy names the file in full.
    const std::vector<RecoveryCopy> left = RecoveryKeeper::left_behind(folders_below(root).support);
    QCOMPARE(left.size(), size_t(1));
    QCOMPARE(left[0].collection_path, path);
    QCOMPARE(left[0].base.hash, content_hash(read_file(path)));
}

void TestDiskChanges::twentyEditsAtOnce()
{
    const QString folder = fresh_folder();
    const QString path = folder + QStringLiteral("/legosets.json");
    collection c = with_location(QStringLiteral("Attic"), 3);
    // The collection keeps three backups. Twenty command-line processes then each set the tag
    // "edit" plus their index on the same file at once.
    QVERIFY(write_collection_file(path, c, FixedClock(0)));
    test::cli({QStringLiteral("info"), path}); // the isolated home, made before the race
    constexpr int editors = 20;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < editors; ++i) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(QStringLiteral(TANDORA_CLI),
                           {QStringLiteral("edit"), path, QStringLiteral("--set"),
                            QStringLiteral("mytags=edit%1").arg(i)});
    }
    int failed = 0;
    QStringList failed_tags;
    QStringList saved_tags;
    // Each run gets up to 120 seconds. Exit code 1 means refused, with a one-line message; any
    // other run must exit with 0.
    for (int i = 0; i < editors; ++i) {
        QVERIFY(runs[size_t(i)]->waitForFinished(120000));
        const QString err = QString::fromUtf8(runs[size_t(i)]->readAllStandardError());
        const QString tag = QStringLiteral("edit%1").arg(i);
        if (runs[size_t(i)]->exitCode() == 1) {
            ++failed;
            failed_tags.append(tag);
            // One line, and it says why.
            QVERIFY2(err.count(u'\n') == 1 && err.startsWith(QStringLiteral("tandora-cli: ")),
                     qPrintable(err));
        } else {
            QCOMPARE(runs[size_t(i)]->exitCode(), 0);
            saved_tags.append(tag);
        }
    }
    collection after;
    QVERIFY(read_collection_file(path, after, british_english_texts()).ok);
    const QStringList present = after.sets[0].mytags;
    // Every tag of a successful run must be in the file, and no tag of a refused run. With the
    // count check below, the file holds exactly one tag per successful run and nothing else.
    for (const QString &tag : saved_tags)
        QVERIFY2(present.contains(tag), qPrintable(tag + QStringLiteral(" was lost")));
    for (const QString &tag : failed_tags)
        QVERIFY2(!present.contains(tag), qPrintable(tag + QStringLiteral(" failed but is there")));
    QCOMPARE(qsizetype(present.size()) + failed, qsizetype(editors));
    qInfo("edits saved: %lld, refused: %d", qlonglong(present.size()), failed);
}

QTEST_GUILESS_MAIN(TestDiskChanges)
#include "test_disk_changes.moc"
