// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"
#include "core/clock.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/column_layout.h"
#include "sample_collection.h"
#include "scripted_prompt.h"
#include "store/collection_file.h"
#include "store/json_reader.h"
#include "store/json_writer.h"
#include "store/record_tables.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tandora;
using tandora::test::read_file;
using tandora::test::ScriptedPrompt;
using tandora::test::write_file;

namespace {

// Serialises a collection into one string, so two collections compare by their whole JSON text
// instead of field by field.
std::string json_of(const collection &c)
{
    return collection_json(c);
}

// Lists only files, hidden ones included, sorted by name. A leftover hidden temporary file would
// therefore show up, while a folder standing in place of a backup does not.
QStringList folder_entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// One object runs every test function, so the fixed clock and the last time set on it carry over
// from one test to the next.
class TestCollectionFile : public QObject
{
    Q_OBJECT

    const Texts &texts = british_english_texts();
    // The catalogue gets a currency function that answers "$" for any id.
    Catalogue catalogue{texts, [](int) { return QStringLiteral("$"); }};
    // Writes take their timestamps from this clock, so two writes without a clock.set in between
    // stamp the same time.
    FixedClock clock{1765443600};

private Q_SLOTS:
    void roundTripEveryField_data();
    void roundTripEveryField();
    void scratchAndLinksAreWrittenEmpty();
    void alignedLayout();
    void compactLayout();
    void numberTexts_data();
    void numberTexts();
    void memberMatching();
    void backups_data();
    void backups();
    void emptyGenerationIsLeftAlone();
    void rotationStepRefused_data();
    void rotationStepRefused();
    void failedSaveKeepsEverything();
    void readOnlyFolder();
    void unreadableFiles_data();
    void unreadableFiles();
    void extensionWarning();
    void refusedFileGivesOneMessage_data();
    void refusedFileGivesOneMessage();
    void columnCheck();
    void saveAsName_data();
    void saveAsName();
};

void TestCollectionFile::roundTripEveryField_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("indented") << 0;
    QTest::newRow("compact") << 1;
    QTest::newRow("reserved") << 2;
}

// The full sample collection is written, loaded back and written again. The loaded copy must give
// the same JSON text, raise no message and produce a byte-identical second file.
void TestCollectionFile::roundTripEveryField()
{
    QFETCH(int, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    collection c = test::full_collection(texts);
    c.json_format = format;
    QVERIFY(write_collection_file(path, c, clock));
    const QByteArray first = read_file(path);

    ScriptedPrompt prompt;
    collection loaded;
    const LoadResult r = load_collection_file(path, loaded, texts, catalogue);
    QVERIFY(r.ok);
    show_load_messages(r, texts, prompt);
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(json_of(loaded), json_of(c));
    QCOMPARE(loaded.sets[0].mygroup, c.sets[0].mygroup);
    // 9223372036854775807 is 2^63-1, which a double cannot hold exactly, so this passes only if
    // the integer is never carried as a double on the way through.
    QCOMPARE(loaded.sets[0].reminder_date, 9223372036854775807LL);
    // Negative zero compares equal to zero, so only signbit shows that the minus sign survived.
    QVERIFY(std::signbit(loaded.sets[0].vip_points_sub));
    QCOMPARE(loaded.UVP_overwrite.value(QStringLiteral("10294-1")), 123456789.123);
    QCOMPARE(loaded.sets[0].sell.costs, 0.3333333333333333);

    QVERIFY(write_collection_file(path, loaded, clock));
    // The clock is the same both times, so any byte difference would have to come from the data
    // itself.
    QCOMPARE(read_file(path), first);
    // Only format 0 puts line breaks in the file; format 2 is written on one line like format 1.
    QCOMPARE(first.contains('\n'), format == 0);
}

// The scratch fields and the bs link are filled with non-empty values; bs points at the set itself
// just to be non-null. The compact text must still carry "", 0, [] and 0 for them, and bl is
// written as 0 as well.
void TestCollectionFile::scratchAndLinksAreWrittenEmpty()
{
    collection c;
    own_set s;
    s._str = QStringLiteral("x");
    s._val = 5;
    s._lst = {QStringLiteral("y")};
    s.bs = reinterpret_cast<const database_bs *>(&s);
    c.sets.push_back(s);
    c.json_format = 1;
    const std::string json = json_of(c);
    QVERIFY(json.find(R"("_str":"","_val":0,"_lst":[],"bs":0,"bl":0)") != std::string::npos);
}

// Indented layout pads each key so the colons of one object line up after its longest key.
// "sensitiv" takes 10 characters with quotes, so "name" gets four spaces. Nested objects align on
// their own keys, and the UVP_overwrite keys pad "1-1" to the width of "10294-1".
void TestCollectionFile::alignedLayout()
{
    filter f;
    f.name = QStringLiteral("Mine");
    f.logic = 1;
    f.condis = {{3, 1, QStringLiteral("x")}};
    const std::string expected = "{\n"
                                 "  \"name\"    : \"Mine\",\n"
                                 "  \"logic\"   : 1,\n"
                                 "  \"invert\"  : 0,\n"
                                 "  \"sensitiv\": 0,\n"
                                 "  \"condis\"  : [\n"
                                 "    {\n"
                                 "      \"valID\": 3,\n"
                                 "      \"opera\": 1,\n"
                                 "      \"input\": \"x\"\n"
                                 "    }\n"
                                 "  ]\n"
                                 "}";
    QCOMPARE(to_json(f, JsonLayout::Indented), expected);

    collection c;
    c.user_links = {QStringLiteral("a"), QStringLiteral("b")};
    c.UVP_overwrite.insert(QStringLiteral("1-1"), 2.5);
    c.UVP_overwrite.insert(QStringLiteral("10294-1"), 3);
    const std::string text = to_json(c, JsonLayout::Indented);
    // Empty strings and empty arrays are still written, each on a line of its own.
    QVERIFY(text.find("\n  \"version\"      : \"\",\n") != std::string::npos);
    QVERIFY(text.find("\n  \"columns\"      : [],\n") != std::string::npos);
    QVERIFY(text.find("\n  \"user_links\"   : [\n    \"a\",\n    \"b\"\n  ],\n") !=
            std::string::npos);
    // The whole value 3 is written without a decimal point, next to 2.5 with one.
    QVERIFY(
        text.find("\n  \"UVP_overwrite\": {\n    \"1-1\"    : 2.5,\n    \"10294-1\": 3\n  },") !=
        std::string::npos);
}

// Compact layout has no spaces at all, and an empty condition list still appears as [].
void TestCollectionFile::compactLayout()
{
    filter f;
    f.name = QStringLiteral("Mine");
    QCOMPARE(to_json(f, JsonLayout::Compact),
             std::string(R"({"name":"Mine","logic":0,"invert":0,"sensitiv":0,"condis":[]})"));
}

// The expected texts pin down the exact output. 12.0 loses its decimal point, while -0.0 keeps
// ".0" so the minus sign stays visible. 1e-20 comes out as 9.999999999999999e-21, and 1e21
// switches to exponent form. Infinity and NaN become null, as JSON has no literal for them.
void TestCollectionFile::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("tiny") << 1e-20 << "9.999999999999999e-21";
    QTest::newRow("big") << 123456789.123 << "123456789.123";
    QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("huge") << 1e21 << "1e+21";
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("infinity") << double(INFINITY) << "null";
    QTest::newRow("nan") << double(NAN) << "null";
}

// Appends to an empty string, so the whole output must equal the expected text.
void TestCollectionFile::numberTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    std::string out;
    append_json_double(out, value);
    QCOMPARE(QString::fromStdString(out), text);
}

void TestCollectionFile::memberMatching()
{
    // Unknown members are ignored, wrongly typed ones stay empty, links are ignored, order
    // does not matter, a later duplicate wins.
    const QByteArray text =
        R"({"sets":[{"number":7,"version":"2","color":3,"bs":99,"purc":{"price":"9","items":2},
        "mytags":["a",1,"b"],"extra":{"x":1}}, 5, {"number":"8","version":1.0}],
        "version":"L22","sort_col":4,"sort_col":5,"vip_stock":true,"UVP_overwrite":{"1-1":2,"2-1":"x"}})";
    JsonDocument doc;
    QVERIFY(doc.parse(text));
    QCOMPARE(doc.string_member("version"), QStringLiteral("L22"));
    collection c;
    // Set before filling: reading 0 afterwards shows that a member missing from the text is reset,
    // not kept from before.
    c.backup_steps = 7;
    doc.fill(c);
    QCOMPARE(c.backup_steps, 0);
    QCOMPARE(c.json_format, 0);
    QCOMPARE(c.sort_col, 5);
    // vip_stock is given as the boolean true, so the numeric member stays 0.0.
    QCOMPARE(c.vip_stock, 0.0);
    // The bare 5 in the sets array is not an object and is dropped, leaving the first object and
    // the one numbered "8".
    QCOMPARE(c.sets.size(), size_t(2));
    // "number":7 is a number where text is wanted, so it stays empty; likewise "version":"2" gives
    // 0.
    QCOMPARE(c.sets[0].number, QString());
    QCOMPARE(c.sets[0].version, 0);
    QCOMPARE(c.sets[0].color, 3);
    QVERIFY(c.sets[0].bs == nullptr);
    // Inside purc the string "9" is refused for the price, while items 2 is taken.
    QCOMPARE(c.sets[0].purc.price, 0.0);
    QCOMPARE(c.sets[0].purc.items, 2);
    // The 1 among the tags is dropped and the two strings are kept in their order.
    QCOMPARE(c.sets[0].mytags, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(c.sets[1].number, QStringLiteral("8"));
    // 1.0 is accepted for an integer member and read as 1.
    QCOMPARE(c.sets[1].version, 1);
    // "2-1":"x" is dropped, leaving only "1-1".
    QCOMPARE(c.UVP_overwrite.size(), 1);
}

// steps goes into backup_steps; saves is how many writes happen in a row on the same path.
void TestCollectionFile::backups_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("saves");
    QTest::addColumn<QStringList>("expected");
    const QString f = QStringLiteral("c.json");
    QTest::newRow("two steps, three saves")
        << 2 << 3 << QStringList{f, f + ".backup1", f + ".backup2"};
    QTest::newRow("no backups") << 0 << 3 << QStringList{f};
    QTest::newRow("first save of a new file") << 2 << 1 << QStringList{f};
    // Four saves leave only three earlier states, so three backups exist although nine are
    // allowed.
    QTest::newRow("nine steps, four saves")
        << 9 << 4 << QStringList{f, f + ".backup1", f + ".backup2", f + ".backup3"};
}

// Each save changes vip_stock and the clock so every state differs. prepend keeps the newest file
// at written[0], so written[g] is the state g saves back, as the generation check below needs.
void TestCollectionFile::backups()
{
    QFETCH(int, steps);
    QFETCH(int, saves);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    collection c;
    reset_collection(c, texts);
    c.backup_steps = steps;
    QList<QByteArray> written;
    for (int i = 0; i < saves; ++i) {
        c.vip_stock = i;
        clock.set(1000 + i);
        QVERIFY(write_collection_file(path, c, clock));
        written.prepend(read_file(path));
    }
    QCOMPARE(folder_entries(dir.path()), expected);
    // Generation n holds the state n saves ago.
    for (int g = 1; g < expected.size(); ++g)
        QCOMPARE(read_file(backup_path(path, g)), written[g]);
}

// Generations 1 to 3 are seeded by hand, the middle one empty, before a save with three steps
// allowed.
void TestCollectionFile::emptyGenerationIsLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    collection c;
    reset_collection(c, texts);
    c.backup_steps = 3;
    write_file(path, "current");
    write_file(backup_path(path, 1), "one");
    write_file(backup_path(path, 2), "");
    write_file(backup_path(path, 3), "three");
    QVERIFY(write_collection_file(path, c, clock));
    const QByteArray saved = read_file(path);
    QVERIFY(saved.startsWith('{'));
    // The empty generation 2 was neither deleted nor moved on: generation 1 moved onto it.
    QCOMPARE(read_file(backup_path(path, 1)), QByteArray("current"));
    QCOMPARE(read_file(backup_path(path, 2)), QByteArray("one"));
    // The old generation 3 is gone and no generation 4 appears, as only three steps are allowed.
    QVERIFY(!QFile::exists(backup_path(path, 3)));
    QVERIFY(!QFile::exists(backup_path(path, 4)));

    // An empty generation 3 is seeded again; after the save it holds "one", and generation 1 holds
    // the previous save.
    write_file(backup_path(path, 3), "");
    QVERIFY(write_collection_file(path, c, clock));
    QCOMPARE(read_file(backup_path(path, 3)), QByteArray("one"));
    QCOMPARE(read_file(backup_path(path, 1)), saved);

    // An empty collection file is not kept as a backup, and the backups are not shifted.
    write_file(path, "");
    QVERIFY(write_collection_file(path, c, clock));
    QCOMPARE(read_file(backup_path(path, 1)), saved);
    QCOMPARE(read_file(backup_path(path, 2)), QByteArray("current"));
    // c.json plus three backups: no fourth generation and no leftover file.
    QCOMPARE(folder_entries(dir.path()).size(), 4);
}

void TestCollectionFile::rotationStepRefused_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("kind");
    QTest::newRow("generation 1 is a folder") << 1 << "folder";
    QTest::newRow("the oldest is a folder") << 3 << "folder";
    QTest::newRow("a pipe in between") << 2 << "pipe";
    QTest::newRow("a link in between") << 2 << "link";
}

// Three saves with three steps leave c.json and generations 1 and 2. The chosen generation is then
// replaced by a folder, a pipe or a symbolic link; for generation 3 this simply takes a free name.
void TestCollectionFile::rotationStepRefused()
{
    QFETCH(int, generation);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    collection c;
    reset_collection(c, texts);
    c.backup_steps = 3;
    for (int i = 0; i < 3; ++i) {
        c.vip_stock = i;
        QVERIFY(write_collection_file(path, c, clock));
    }
    const QString taken = backup_path(path, generation);
    QFile::remove(taken);
    if (kind == QStringLiteral("folder"))
        QVERIFY(QDir().mkdir(taken));
    else if (kind == QStringLiteral("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(taken).constData(), 0644), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("c.json"), taken));
    // The regular files with their content, and the one in the way by its kind.
    const auto kind_of = [&taken] {
        // lstat examines a link itself rather than its target, and 0 stands for nothing existing
        // under that name.
        struct stat st
        {
        };
        return ::lstat(QFile::encodeName(taken).constData(), &st) == 0 ? st.st_mode : 0;
    };
    const mode_t taken_kind = kind_of();
    // The content of every listed entry is recorded so the refused save can be shown to change
    // nothing.
    QMap<QString, QByteArray> before;
    for (const QString &name : folder_entries(dir.path()))
        before.insert(name, read_file(dir.filePath(name)));

    // No generation is dropped silently: the save stops and says which name is in the way.
    c.vip_stock = 9;
    QString error;
    QVERIFY(!write_collection_file(path, c, clock, &error));
    QVERIFY2(error.startsWith(taken + QStringLiteral(": ")), qPrintable(error));
    QMap<QString, QByteArray> after;
    for (const QString &name : folder_entries(dir.path()))
        after.insert(name, read_file(dir.filePath(name)));
    QCOMPARE(after, before);
    // Compared separately because a folder never appears in folder_entries.
    QCOMPARE(kind_of(), taken_kind);
}

// A session saves twice so that one backup exists, then a save is made to fail. Afterwards the
// session state and both files must be as before, and a plain retry must succeed.
void TestCollectionFile::failedSaveKeepsEverything()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    Session session(texts, catalogue, clock);
    session.new_collection(path);
    QVERIFY(session.save().ok);
    session.current().sets.resize(5);
    QVERIFY(session.save().ok);
    const QByteArray old_file = read_file(path);
    const QByteArray old_backup = read_file(backup_path(path, 1));

    // A large collection that cannot be written: the file size limit stands in for a full disk.
    // It was read from an older format, whose tag it keeps until a save succeeds.
    session.current().sets.resize(20000);
    session.current().version = QStringLiteral("L21");
    const qint64 saved_at = session.current().last_saved;
    clock.set(saved_at + 60);
    session.mark_modified();
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; ignoring it
    // makes the write fail with an error instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit limit = old_limit;
    // 64 * 1024 is a limit of 65536 bytes for any file this process writes.
    limit.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    const SaveResult saved = session.save();
    // The limit and the handler are restored right after the save and before any check. A failing
    // QVERIFY returns at once, so this order keeps them from being left in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    QVERIFY(!saved.ok);
    QVERIFY(session.modified());
    // On failure last_saved keeps its old value; only the successful retry below stamps a new one.
    QCOMPARE(session.current().last_saved, saved_at);
    QCOMPARE(session.current().version, QStringLiteral("L21"));
    QCOMPARE(read_file(path), old_file);
    QCOMPARE(read_file(backup_path(path, 1)), old_backup);
    QVERIFY(!QFile::exists(backup_path(path, 2)));
    QCOMPARE(folder_entries(dir.path()).size(), 2); // no temporary file is left behind
    QVERIFY(saved.error.startsWith(texts.text(u"warn_read_only") + u'\n' + path));

    QVERIFY(session.save().ok);
    QVERIFY(!session.modified());
    // The retry stamps the time set before the failed save, 60 seconds after the previous one.
    QCOMPARE(session.current().last_saved, saved_at + 60);
    QCOMPARE(session.current().version, QStringLiteral("L22"));
}

// The tool converts into a file inside a folder without write permission. It must exit with code
// 1, name the file, and leave both the file and the folder untouched.
void TestCollectionFile::readOnlyFolder()
{
    // Run the command-line tool without root rights, which would ignore folder permissions.
    QTemporaryDir dir;
    // The temporary folder is opened to everyone so that user 65534, used below, can reach the
    // input and the tool.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString in = dir.filePath(QStringLiteral("in.json"));
    collection c;
    reset_collection(c, texts);
    QVERIFY(write_collection_file(in, c, clock));
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(locked);
    const QString out = locked + QStringLiteral("/out.json");
    write_file(out, "precious");
    // Both the target file and its folder lose write permission, so the file can be neither
    // rewritten nor replaced.
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);

    // A copy of the tool in the open folder, since the build tree may be out of that user's reach.
    const QString tool = dir.filePath(QStringLiteral("tandora-cli"));
    QVERIFY(QFile::copy(QStringLiteral(TANDORA_CLI), tool));
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    QProcess process;
    QStringList args{tool, QStringLiteral("convert"), in, out};
    // As root, setpriv switches to user and group 65534 with no extra groups. Prepending in
    // reverse order puts --reuid first, then --regid and --clear-groups, all before the tool path.
    if (::geteuid() == 0) {
        args.prepend(QStringLiteral("--clear-groups"));
        args.prepend(QStringLiteral("--regid=65534"));
        args.prepend(QStringLiteral("--reuid=65534"));
        process.start(QStringLiteral("setpriv"), args);
    } else {
        // takeFirst removes the tool path from the list, so it becomes the program and the rest
        // its arguments.
        process.start(args.takeFirst(), args);
    }
    // Waits up to 30 seconds for the tool to end.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(texts.text(u"warn_read_only")), qPrintable(err));
    QVERIFY(err.contains(out));
    QCOMPARE(read_file(out), QByteArray("precious"));
    // No temporary or backup file was created beside the target.
    QCOMPARE(folder_entries(locked), QStringList{QStringLiteral("out.json")});
    // Write permission goes back on the folder so that dir can remove it and its contents when it
    // goes out of scope.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestCollectionFile::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QString unknown = british_english_texts().text(u"txt_unknown_db") + QStringLiteral(": ");
    const QString not_ours = QStringLiteral("Not a Tandora collection: ");
    const QString improper = QStringLiteral("The JSON document has an improper structure: missing "
                                            "or superfluous commas, braces, missing keys, etc.");
    // Only a file of a version this program does not know may be of a newer one.
    QTest::newRow("newer version")
        << QByteArray(R"({"version":"L23","sets":[]})") << unknown + "L23";
    QTest::newRow("no version") << QByteArray(R"({"sets":[]})")
                                << not_ours + "the file names no Tandora version";
    QTest::newRow("not JSON") << QByteArray("version: L22")
                              << not_ours + "line 1, byte 1: " + improper;
    QTest::newRow("not JSON on line 3")
        << QByteArray("{\n  \"version\": \"L22\",\n  \"sets\": [1, 2,, 3]\n}")
        << not_ours + "line 3, byte 17: " + improper;
    QTest::newRow("truncated") << QByteArray(R"({"version":"L22","sets":[{)")
                               << not_ours + "line 1, byte 27: the file ends too early; it was cut "
                                             "short";
    // The cut-short second line is 22 bytes long, so the end is reported at byte 23.
    QTest::newRow("truncated in a string")
        << QByteArray("{\"version\":\"L22\",\n\"sets\":[{\"number\":\"102")
        << not_ours + "line 2, byte 23: the file ends too early; it was cut short";
    QTest::newRow("empty file") << QByteArray() << not_ours + "the file is empty";
    QTest::newRow("array") << QByteArray(R"(["L22"])")
                           << not_ours + "the file names no Tandora version";
    QTest::newRow("version not a string")
        << QByteArray(R"({"version":22})") << not_ours + "the file names no Tandora version";
}

// The session holds its own modified collection of three sets under another path. A failed load
// must leave that collection, its path and its modified flag as they were, and give no warning.
void TestCollectionFile::unreadableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.json"));
    write_file(path, content);
    Session session(texts, catalogue, clock);
    session.new_collection(QStringLiteral("/somewhere/else.json"));
    session.current().sets.resize(3);
    session.mark_modified();
    const LoadResult r = session.load(path);
    QVERIFY(!r.ok);
    QVERIFY(r.warning.isEmpty());
    // The reason follows on a second line.
    QCOMPARE(r.failure.section(u'\n', 0, 0), message);
    QCOMPARE(session.current().sets.size(), size_t(3));
    QCOMPARE(session.file_path(), QStringLiteral("/somewhere/else.json"));
    QVERIFY(session.modified());
}

// An upper-case extension, an extra suffix and no extension at all each load fine but produce
// exactly one box: the path, a blank line, then the extension warning.
void TestCollectionFile::extensionWarning()
{
    QTemporaryDir dir;
    collection c;
    reset_collection(c, texts);
    for (const QString &name :
         {QStringLiteral("c.JSON"), QStringLiteral("c.json.bak"), QStringLiteral("c")}) {
        const QString path = dir.filePath(name);
        QVERIFY(write_collection_file(path, c, clock));
        ScriptedPrompt prompt;
        collection loaded;
        const LoadResult r = load_collection_file(path, loaded, texts, catalogue);
        QVERIFY(r.ok);
        show_load_messages(r, texts, prompt);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown[0].text, path + "\n\n" + texts.text(u"warn_extenson"));
    }
}

void TestCollectionFile::refusedFileGivesOneMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder") << "sets"
                            << "Cannot read the file: not a regular file but a folder";
    QTest::newRow("folder named .json") << "sets.json"
                                        << "Cannot read the file: not a regular file but a folder";
    QTest::newRow("text file") << "notes.txt"
                               << "Not a Tandora collection: line 1, byte 1: The JSON document has "
                                  "an improper structure: missing or superfluous commas, braces, "
                                  "missing keys, etc.";
}

// The unusual extension is not worth a second box when the file does not load anyway.
void TestCollectionFile::refusedFileGivesOneMessage()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The .txt case gets plain text content; the other names become folders.
    if (name.endsWith(QStringLiteral(".txt")))
        write_file(path, "Shopping: bricks");
    else
        QVERIFY(QDir().mkpath(path));
    ScriptedPrompt prompt;
    collection loaded;
    const LoadResult r = load_collection_file(path, loaded, texts, catalogue);
    QVERIFY(!r.ok);
    show_load_messages(r, texts, prompt);
    // One box each, though notes.txt and the folder named sets carry no .json extension.
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].text, message);
    QCOMPARE(prompt.shown[0].icon, UserPrompt::Icon::Warning);
}

// check_columns must bring a damaged layout back to exactly the order of default_columns,
// reporting each restored column on a line of its own.
void TestCollectionFile::columnCheck()
{
    Texts t;
    t.set(QStringLiteral("txt_new_val"), QStringLiteral("New"));
    t.set(QStringLiteral("VAL_Weight"), QStringLiteral("Weight"));
    t.set(QStringLiteral("unit_g"), QStringLiteral("g"));
    t.set(QStringLiteral("VAL_Index"), QStringLiteral("Index"));
    t.set(QStringLiteral("VAL_P_Items"), QStringLiteral("Items"));
    const Catalogue cat(t, [](int) { return QString(); });

    collection c;
    reset_collection(c, t);
    // Drop index (first in order), weight in grams and the items, whose predecessor (14) is
    // dropped too; add an unknown id and a duplicate; no column is printed.
    std::erase_if(c.columns, [](const column &col) {
        return col.valID == 0 || col.valID == 67 || col.valID == 95 || col.valID == 14;
    });
    c.columns.push_back({150, 0, 10, 0});
    // Copies the entry now at index 3, after the erasure, to make a duplicate.
    c.columns.push_back(c.columns[3]);
    for (column &col : c.columns)
        col.print = 0;

    QString report;
    check_columns(c, cat, t, report);
    // The report starts with a line break and has one "New: " line per restored column, four here.
    QCOMPARE(report,
             QStringLiteral("\nNew: Index\nNew: ?VAX_P_Costs\nNew: ~Weight (g)\nNew: Items"));
    std::vector<column> expected = default_columns();
    QCOMPARE(c.columns.size(), expected.size());
    // The unknown 150 and the duplicate are gone, and every id sits at its default position.
    for (size_t i = 0; i < expected.size(); ++i)
        QCOMPARE(c.columns[i].valID, expected[i].valID);
    // Since no column was printed, the print flags are reset to their defaults: 1 for the first
    // column, 0 for the second.
    QCOMPARE(c.columns[0].print, 1); // print defaults restored
    QCOMPARE(c.columns[1].print, 0);

    // A complete layout with a printed column is left as it is.
    collection d;
    reset_collection(d, t);
    // A changed width does not count as damage: the complete layout must come back unchanged with
    // an empty report.
    d.columns[3].width = 1;
    const std::vector<column> before = d.columns;
    QString none;
    check_columns(d, cat, t, none);
    QVERIFY(none.isEmpty());
    QVERIFY(d.columns == before);
}

void TestCollectionFile::saveAsName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "/x/mysets"
                           << "/x/mysets.json";
    QTest::newRow("json") << "/x/mysets.json"
                          << "/x/mysets.json";
    QTest::newRow("capital") << "/x/mysets.JSON"
                             << "/x/mysets.JSON.json";
}

// .json is added unless the name already ends in lower-case .json, so "/x/mysets.JSON" becomes
// "/x/mysets.JSON.json".
void TestCollectionFile::saveAsName()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    QCOMPARE(with_json_extension(answer), stored);
}

QTEST_GUILESS_MAIN(TestCollectionFile)
#include "test_collection_file.moc"
