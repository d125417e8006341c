// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli catalogue import, catalogue search and add.
#include "brickset_fixture.h"
#include "cli_run.h"
#include "services/offline_catalogue.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using tandora::test::cli;
using tandora::test::read_file;
using tandora::test::write_file;

namespace {

// Builds the path of a file in the shared sample folder of downloaded CSV tables; importAndSearch
// passes the sets and themes tables from it to "catalogue import".
QString sample(const char *name)
{
    return test::fixture_path(QStringLiteral("rebrickable_downloads_2022-09/") +
                              QString::fromLatin1(name));
}

// Parses a collection file and returns its "sets" array. Bytes that do not parse give a null
// QJsonDocument, whose object() is empty, so the result is then an empty array.
QJsonArray stored_sets(const QString &path)
{
    return QJsonDocument::fromJson(read_file(path))
        .object()
        .value(QStringLiteral("sets"))
        .toArray();
}

} // namespace

// Runs the catalogue import, catalogue search and add commands of tandora-cli against a temporary
// folder. The folder is rebuilt before every test and holds a two-set offline catalogue and one
// cached Brickset set file.
class TestCliCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void importAndSearch();
    void failedImportKeepsTheCatalogue();
    void addSaves();
    void addRefusesAll();

private:
    // The folder passed with --data-folder, and stored as data_folder in collections made by
    // new_collection; init creates it.
    QString data() const { return m_dir->filePath(QStringLiteral("data")); }
    // A collection file with the data folder of the test; its path.
    QString new_collection();
    // Optional so that init can emplace a new temporary folder for each test; emplace destroys the
    // previous QTemporaryDir, which removes its folder.
    std::optional<QTemporaryDir> m_dir;
};

void TestCliCatalogue::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    test::isolate_home(m_dir->path());
    // The data folder must exist before the catalogue and the Brickset set file are written into
    // it.
    QDir().mkpath(data());
    // Writes a catalogue of two sets. 75192-1 has a tab inside its name and a subtheme, which
    // failedKeepsTheCatalogue checks through search; 10294-1 is what "add 10294" resolves to.
    write_file(data() + u'/' + OfflineCatalogue::file_name,
               catalogue_file_bytes({{.key = QStringLiteral("10294-1"),
                                      .name = QStringLiteral("Titanic"),
                                      .year = 2021,
                                      .theme = QStringLiteral("Icons"),
                                      .pieces = 9092},
                                     {.key = QStringLiteral("75192-1"),
                                      .name = QStringLiteral("Millennium\tFalcon"),
                                      .year = 2017,
                                      .theme = QStringLiteral("Star Wars"),
                                      .subtheme = QStringLiteral("UCS")}},
                                    0));
    // Caches a Brickset set 10030 variant 1 with a barcode but no year or theme. addSaves adds it
    // by that barcode, and the word search in importAndSearch finds it by name.
    test::write_set_file(
        data() + QStringLiteral("/brickset"),
        QJsonObject{{QStringLiteral("setID"), 1},
                    {QStringLiteral("number"), QStringLiteral("10030")},
                    {QStringLiteral("numberVariant"), 1},
                    {QStringLiteral("name"), QStringLiteral("Star Destroyer")},
                    {QStringLiteral("barcode"),
                     QJsonObject{{QStringLiteral("EAN"), QStringLiteral("5702016667974")}}}});
}

// Creates a collection with "new", then rewrites its JSON with data_folder set to the test's data
// folder plus a trailing slash, so "add" finds the catalogue and the cached set there. Returns an
// empty string when "new" fails, which addSaves checks.
QString TestCliCatalogue::new_collection()
{
    const QString path = m_dir->filePath(QStringLiteral("sets.json"));
    if (cli({QStringLiteral("new"), path}).code != 0)
        return {};
    QJsonObject file = QJsonDocument::fromJson(read_file(path)).object();
    file.insert(QStringLiteral("data_folder"), data() + u'/');
    write_file(path, QJsonDocument(file).toJson());
    return path;
}

void TestCliCatalogue::importAndSearch()
{
    if (!test::fixtures_present())
        QSKIP("the shared samples are not here");
    const test::CliRun r =
        cli({QStringLiteral("catalogue"), QStringLiteral("import"), sample("sets.csv"),
             sample("themes.csv"), QStringLiteral("--data-folder"), data()});
    QCOMPARE(r.code, 0);
    // The counts come from the sample tables. The last line names the catalogue file that was
    // written, the same path init wrote, so the import replaces it.
    QCOMPARE(r.out, QStringLiteral("sets: 19821\nthemes: 458\nskipped: 0\nignored: 13\nwritten: ") +
                        data() + u'/' + OfflineCatalogue::file_name + u'\n');
    const test::CliRun found =
        cli({QStringLiteral("catalogue"), QStringLiteral("search"), QStringLiteral("10294"),
             QStringLiteral("--data-folder"), data()});
    QCOMPARE(found.code, 0);
    // Only the first line is compared; a row is key, name, year and theme separated by tabs.
    QCOMPARE(found.out.section(u'\n', 0, 0), QStringLiteral("10294-1\tTitanic\t2021\tIcons"));
    // The words of a name, the downloaded data's name too.
    const test::CliRun words =
        cli({QStringLiteral("catalogue"), QStringLiteral("search"), QStringLiteral("star"),
             QStringLiteral("destroyer"), QStringLiteral("--data-folder"), data()});
    // The cached Brickset set has no year and no theme, so its row ends in two empty cells.
    QVERIFY(words.out.contains(QStringLiteral("10030-1\tStar Destroyer\t\t\n")));
    QVERIFY(words.out.contains(QStringLiteral("6211-1\tImperial Star Destroyer\t2006\tStar Wars")));
}

void TestCliCatalogue::failedImportKeepsTheCatalogue()
{
    const QString catalogue = data() + u'/' + OfflineCatalogue::file_name;
    const QByteArray before = read_file(catalogue);
    const QString themes = m_dir->filePath(QStringLiteral("themes.csv"));
    // A themes table only: it is passed as both tables below, so the sets table lacks the set_num
    // column and the import must fail.
    write_file(themes, "id,name,parent_id\n1,Technic,\n");
    const test::CliRun r = cli({QStringLiteral("catalogue"), QStringLiteral("import"), themes,
                                themes, QStringLiteral("--data-folder"), data()});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("set_num")));
    // The failed import must leave the existing catalogue byte for byte as it was.
    QCOMPARE(read_file(catalogue), before);
    // A tab in a name stays inside its cell.
    const test::CliRun found =
        cli({QStringLiteral("catalogue"), QStringLiteral("search"), QStringLiteral("falcon"),
             QStringLiteral("--data-folder"), data()});
    // The tab inside the stored name is printed as a space, and theme and subtheme are joined with
    // " - ".
    QCOMPARE(found.out, QStringLiteral("75192-1\tMillennium Falcon\t2017\tStar Wars - UCS\n"));
}

void TestCliCatalogue::addSaves()
{
    const QString path = new_collection();
    QVERIFY(!path.isEmpty());
    // Three ways to name a set: a number without variant that the catalogue knows as 10294-1, a
    // barcode matched to the cached Brickset set 10030-1, and a key known nowhere, which is still
    // added but with a note on stderr.
    const test::CliRun r =
        cli({QStringLiteral("add"), path, QStringLiteral("10294"), QStringLiteral("5702016667974"),
             QStringLiteral("31337-2"), QStringLiteral("--template"), QStringLiteral("2"),
             QStringLiteral("--now"), QStringLiteral("2026-12-11 10:00:00")});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("added: 10294-1 Titanic\nadded: 10030-1 Star "
                                            "Destroyer\nadded: 31337-2\nwritten: ")));
    QVERIFY(r.err.contains(QStringLiteral("31337-2 (not in any catalogue yet)")));
    const QJsonArray sets = stored_sets(path);
    QCOMPARE(sets.size(), 3);
    // The set added by barcode is stored with its number alone; the variant goes to "version", as
    // checked for 31337-2 below.
    QCOMPARE(sets[1].toObject().value(QStringLiteral("number")).toString(), u"10030");
    QCOMPARE(sets[2].toObject().value(QStringLiteral("version")).toInt(), 2);
    // The --template value is stored on the added sets.
    QCOMPARE(sets[0].toObject().value(QStringLiteral("template")).toInt(), 2);
    // Saved with backups, as every command that changes a file.
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".backup1")));
}

void TestCliCatalogue::addRefusesAll()
{
    const QString path = new_collection();
    const QByteArray before = read_file(path);
    // One refused call: the arguments after the file, and a fragment that stderr must contain.
    struct refused
    {
        QStringList args;
        const char *said;
    };
    const refused cases[] = {
        {{QStringLiteral("10294"), QStringLiteral("5702016667975")}, "wrong check digit"},
        {{QStringLiteral("4000000000006")}, "is unknown"},
        {{QStringLiteral("millennium falcon")}, "no set number"},
        {{QStringLiteral("10294"), QStringLiteral("--template"), QStringLiteral("6")},
         "--template wants 0 to 5"},
    };
    // Every case must exit with 1 and leave the file unchanged. In the first case 10294 is valid
    // but the bad barcode rejects the whole command.
    for (const refused &c : cases) {
        const test::CliRun r = cli(QStringList{QStringLiteral("add"), path} + c.args);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QString::fromUtf8(c.said)), qPrintable(r.err));
        QCOMPARE(read_file(path), before);
    }
}

QTEST_GUILESS_MAIN(TestCliCatalogue)
#include "test_cli_catalogue.moc"
