// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Sets without downloaded data named by the offline catalogue (downloaded data winning), still
// counted as without data; the search of the add bar; adding sets by number, barcode and name,
// each one step of the history; barcodes checked and remembered.
#include "app/add_sets.h"
#include "app/program.h"
#include "brickset_fixture.h"
#include "core/clock.h"
#include "core/texts.h"
#include "editing/list_actions.h"
#include "figures/set_info.h"
#include "properties/catalogue.h"
#include "properties/property_values.h"
#include "scripted_prompt.h"
#include "services/offline_catalogue.h"
#include "services/set_search.h"
#include "setlist/collection_statistics.h"
#include "store/collection_ops.h"
#include "test_folders.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using tandora::test::read_file;
using tandora::test::write_file;

namespace {

const Texts &british()
{
    return british_english_texts();
}

// Catalogue entries chosen for edge cases: 10030-1 has a name and piece count that differ from its
// downloaded data, 6210 exists only as variant 2, 102940-1 starts with 10294, 7965-1 shares a name
// with the newer 75192-1, and the book's number is its own ISBN barcode.
std::vector<catalogue_set> catalogue_sets()
{
    return {
        {.key = QStringLiteral("10294-1"),
         .name = QStringLiteral("Titanic"),
         .year = 2021,
         .theme = QStringLiteral("Icons"),
         .pieces = 9092},
        {.key = QStringLiteral("75192-1"),
         .name = QStringLiteral("Millennium Falcon"),
         .year = 2017,
         .theme = QStringLiteral("Star Wars"),
         .subtheme = QStringLiteral("Ultimate Collector Series"),
         .pieces = 7541},
        {.key = QStringLiteral("7965-1"),
         .name = QStringLiteral("Millennium Falcon"),
         .year = 2011,
         .theme = QStringLiteral("Star Wars"),
         .pieces = 1254},
        {.key = QStringLiteral("10030-1"),
         .name = QStringLiteral("ISD of the catalogue"),
         .year = 2002,
         .theme = QStringLiteral("Star Wars"),
         .pieces = 3104},
        {.key = QStringLiteral("6210-2"),
         .name = QStringLiteral("Jabba's Sail Barge"),
         .year = 2006,
         .theme = QStringLiteral("Star Wars"),
         .pieces = 781},
        {.key = QStringLiteral("9781465401731-1"),
         .name = QStringLiteral("Character Encyclopedia"),
         .year = 2011,
         .theme = QStringLiteral("Books")},
        {.key = QStringLiteral("102940-1"),
         .name = QStringLiteral("Titanic Key Chain"),
         .year = 2022,
         .theme = QStringLiteral("Gear")},
    };
}

// A program with a data folder that holds the catalogue above and the downloaded data of
// 10030-1 (with an EAN code) and 4002-1 (with a UPC code, in no catalogue).
struct World
{
    // Each World gets its own temporary folder, which is removed when the World is destroyed.
    QTemporaryDir dir;
    FixedClock clock{1765443600};
    // Clock and prompt are declared before program, so they are constructed before it and
    // destroyed after it.
    test::ScriptedPrompt prompt;
    std::unique_ptr<Program> program;

    World()
    {
        Folders folders;
        folders.support = dir.path() + QStringLiteral("/support/");
        // Home points into the temporary folder as well, so the program looks at nothing outside
        // it.
        folders.home = dir.path();
        QDir().mkpath(folders.support);
        program = std::make_unique<Program>(
            Program::Setup{folders, british(), CurrencyTable::built_in()}, clock, prompt);
        collection &c = program->current();
        // Settings are reset first, then the data folder is pointed at the temporary one.
        reset_collection_settings(c, british());
        c.data_folder = data();
        QDir().mkpath(data());
        write_file(data() + OfflineCatalogue::file_name, catalogue_file_bytes(catalogue_sets(), 0));
        // Downloaded data for 10030-1: name "Imperial Star Destroyer" and 3096 pieces against the
        // catalogue's 3104, plus an EAN code.
        test::write_set_file(
            data() + QStringLiteral("brickset"),
            QJsonObject{{QStringLiteral("setID"), 1234},
                        {QStringLiteral("number"), QStringLiteral("10030")},
                        {QStringLiteral("numberVariant"), 1},
                        {QStringLiteral("name"), QStringLiteral("Imperial Star Destroyer")},
                        {QStringLiteral("year"), 2002},
                        {QStringLiteral("theme"), QStringLiteral("Star Wars")},
                        {QStringLiteral("pieces"), 3096},
                        {QStringLiteral("barcode"),
                         QJsonObject{{QStringLiteral("EAN"), QStringLiteral("5702016667974")}}}});
        // 4002-1 exists only in downloaded data, with a UPC code and no year, theme or pieces.
        test::write_set_file(
            data() + QStringLiteral("brickset"),
            QJsonObject{{QStringLiteral("setID"), 77},
                        {QStringLiteral("number"), QStringLiteral("4002")},
                        {QStringLiteral("numberVariant"), 1},
                        {QStringLiteral("name"), QStringLiteral("Brick Box")},
                        {QStringLiteral("barcode"),
                         QJsonObject{{QStringLiteral("UPC"), QStringLiteral("673419266161")}}}});
        // Called only after the catalogue and both data files are written.
        program->cache().set_up_folders(data());
    }
    // Ends with a slash, so file names are appended directly.
    QString data() const { return dir.path() + QStringLiteral("/data/"); }
    collection &coll() { return program->current(); }
    // Tests assign their sets first and then call this, so the cache is read for those sets.
    void load() { program->cache().load_cache(coll()); }
    QString shown(size_t set, qint64 id)
    {
        PropertyScope &scope = program->properties();
        // Returns the text the property with this id would display for the set at that index.
        return display_text(scope.context(coll()), coll().sets[set], id, 0);
    }
};

// Unlike plain_set, leaves every field but number and version at the own_set defaults.
own_set set_of(const QString &number, qint64 version)
{
    own_set s;
    s.number = number;
    s.version = version;
    return s;
}

} // namespace

class TestAddSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void catalogueWhereNoDataIs_data();
    void catalogueWhereNoDataIs();
    void stillWithoutData();
    void catalogueReadAgain();
    void barcodes_data();
    void barcodes();
    void search_data();
    void search();
    void addByNumber();
    void addAsTemplate();
    void addByNameWords();
    void addByBarcode();
    void unknownBarcodeAskedOnceAndRemembered();
    void rememberedPairsAreHostileInput();
    void typedNumbers_data();
    void typedNumbers();

private:
    // init emplaces a new World before each test; emplace destroys the previous one first, so its
    // temporary folder is gone before the next is made.
    std::optional<World> m_world;
    World &w() { return *m_world; }
};

void TestAddSets::init()
{
    m_world.emplace();
}

void TestAddSets::catalogueWhereNoDataIs_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QStringList>("texts"); // for 10030-1 (downloaded), 75192-1, 99999-1
    // Downloaded data wins over the catalogue for 10030-1; 99999-1 is in neither, so every row
    // expects empty text for it.
    QTest::newRow("name") << prop::name
                          << QStringList{"Imperial Star Destroyer", "Millennium Falcon", ""};
    QTest::newRow("year") << prop::year << QStringList{"2002", "2017", ""};
    QTest::newRow("theme") << prop::theme << QStringList{"Star Wars", "Star Wars", ""};
    QTest::newRow("subtheme") << prop::subtheme << QStringList{"", "Ultimate Collector Series", ""};
    QTest::newRow("theme path") << prop::theme_path
                                << QStringList{"Star Wars", "Star Wars, Ultimate Collector Series",
                                               ""};
    // 3096 comes from the download, not the catalogue's 3104, and British texts use a comma as
    // thousands separator.
    QTest::newRow("pieces") << prop::pieces << QStringList{"3,096", "7,541", ""};
    // Only the set with downloaded data gets the check mark.
    QTest::newRow("Brickset") << prop::on_brickset << QStringList{"✓", "", ""};
}

void TestAddSets::catalogueWhereNoDataIs()
{
    QFETCH(qint64, id);
    QFETCH(QStringList, texts);
    w().coll().sets = {set_of(QStringLiteral("10030"), 1), set_of(QStringLiteral("75192"), 1),
                       set_of(QStringLiteral("99999"), 1)};
    w().load();
    for (size_t i = 0; i < 3; ++i)
        QCOMPARE(w().shown(i, id), texts[qsizetype(i)]);
}

void TestAddSets::stillWithoutData()
{
    w().coll().sets = {set_of(QStringLiteral("10030"), 1), set_of(QStringLiteral("75192"), 1),
                       set_of(QStringLiteral("99999"), 1)};
    w().load();
    // The catalogue never hides a missing download.
    const SetSelection without(select_mode::without_data, w().clock.now(), QString());
    QVERIFY(!without.selects(w().coll().sets[0]));
    QVERIFY(without.selects(w().coll().sets[1]));
    QVERIFY(without.selects(w().coll().sets[2]));
    // Ten days (10 * 86400 seconds) after now, the catalogue-only set is still not picked as
    // having old data, because it has none.
    const SetSelection old(select_mode::data_day_old, w().clock.now() + 10 * 86400, QString());
    QVERIFY(!old.selects(w().coll().sets[1]));
    QCOMPARE(w().shown(1, prop::data_received), QString());

    // The info panel tells what the catalogue knows, but no minifigure count and no picture.
    const set_info info = describe_set(w().coll(), w().coll().sets[1], 1, british(), QString());
    QVERIFY(info.has_data);
    QCOMPARE(info.name, QStringLiteral("Millennium Falcon"));
    QCOMPARE(info.theme_line, QStringLiteral("Theme: Star Wars - Ultimate Collector Series"));
    QCOMPARE(info.minifigs_line, QString());
    QCOMPARE(info.received_line, british().text(u"txt_no_data"));
    QVERIFY(!describe_set(w().coll(), w().coll().sets[2], 1, british(), QString()).has_data);

    // The sets per theme count it under its theme.
    const std::vector<size_t> all = {0, 1, 2};
    // 10030-1 and 75192-1 share the Star Wars theme, giving 2 sets and 3096 + 7541 = 10637 pieces;
    // only 99999-1 goes under without_data.
    const theme_statistic themes =
        sets_by_theme(w().program->properties().context(w().coll()), all);
    QCOMPARE(themes.themes.size(), size_t(1));
    QCOMPARE(themes.themes[0].theme, QStringLiteral("Star Wars"));
    QCOMPARE(themes.themes[0].sets, qint64(2));
    QCOMPARE(themes.themes[0].pieces, qint64(3096 + 7541));
    QCOMPARE(themes.without_data.sets, qint64(1));
}

void TestAddSets::catalogueReadAgain()
{
    // "1-1" with version 1 has the key "1-1-1", which the first catalogue lacks, so it has no name
    // until the catalogue is rewritten.
    w().coll().sets = {set_of(QStringLiteral("75192"), 1), set_of(QStringLiteral("1-1"), 1)};
    w().load();
    // A copy of a set (as the editor holds one) keeps a record that stays valid.
    const own_set copy = w().coll().sets[0];
    std::vector<catalogue_set> sets = catalogue_sets();
    sets[1].name = QStringLiteral("Millennium Falcon UCS");
    sets.push_back({.key = QStringLiteral("1-1-1"), .name = QStringLiteral("One")});
    write_file(w().data() + OfflineCatalogue::file_name, catalogue_file_bytes(sets, 0));
    // The cache generation must change when the catalogue is read again.
    const quint64 before = w().program->cache().generation();
    QVERIFY(w().program->cache().reload_catalogue(w().coll()));
    QVERIFY(w().program->cache().generation() != before);
    QCOMPARE(w().shown(0, prop::name), QStringLiteral("Millennium Falcon UCS"));
    QCOMPARE(w().shown(1, prop::name), QStringLiteral("One"));
    QCOMPARE(set_data(copy).name, QStringLiteral("Millennium Falcon UCS"));
    // Read again only when the file changed.
    QVERIFY(!w().program->cache().reload_catalogue(w().coll()));
    // A catalogue that is gone leaves the sets without a name, and their copies too.
    QFile::remove(w().data() + OfflineCatalogue::file_name);
    // Loading again after the catalogue file is removed leaves both sets and the copy without a
    // name.
    w().load();
    QCOMPARE(w().shown(0, prop::name), QString());
    QCOMPARE(set_data(copy).name, QString());
}

void TestAddSets::barcodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("ean13");
    QTest::newRow("EAN-13") << "5702016667974" << int(BarcodeCheck::valid) << "5702016667974";
    // A 12-digit UPC-A code becomes EAN-13 by a leading 0.
    QTest::newRow("UPC-A") << "673419266161" << int(BarcodeCheck::valid) << "0673419266161";
    QTest::newRow("ISBN") << "9781465401731" << int(BarcodeCheck::valid) << "9781465401731";
    // One changed final digit makes the check digit fail; wrong lengths, letters and non-ASCII
    // digits are no barcode at all.
    QTest::newRow("misread") << "5702016667975" << int(BarcodeCheck::wrong_check_digit) << "";
    QTest::newRow("misread UPC") << "673419266162" << int(BarcodeCheck::wrong_check_digit) << "";
    QTest::newRow("11 digits") << "57020166679" << int(BarcodeCheck::not_barcode) << "";
    QTest::newRow("14 digits") << "57020166679740" << int(BarcodeCheck::not_barcode) << "";
    QTest::newRow("letters") << "570201666797A" << int(BarcodeCheck::not_barcode) << "";
    QTest::newRow("other digits") << "５７０２０１６６６７９７４" << int(BarcodeCheck::not_barcode)
                                  << "";
}

void TestAddSets::barcodes()
{
    QFETCH(QString, text);
    // QTEST compares with the column of that name in the current row.
    QTEST(int(check_barcode(text)), "check");
    QTEST(ean13_of(text), "ean13");
}

void TestAddSets::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    // The number itself (or with variant 1) first, then longer numbers.
    QTest::newRow("number") << "10294" << QStringList{"10294-1", "102940-1"};
    QTest::newRow("number prefix") << "1029" << QStringList{"10294-1", "102940-1"};
    QTest::newRow("with variant") << "10294-1" << QStringList{"10294-1"};
    // Words of name and theme, case-blind, newer sets first; those where every word starts a
    // word before those where one sits inside a word.
    QTest::newRow("words") << "FALCON millennium" << QStringList{"75192-1", "7965-1"};
    QTest::newRow("theme word") << "falcon collector" << QStringList{"75192-1"};
    // Both names hold "tanic" inside a word, so the newer 102940-1 (2022) comes before 10294-1
    // (2021).
    QTest::newRow("inside a word") << "tanic" << QStringList{"102940-1", "10294-1"};
    // Only the downloaded name contains "imperial", so the search uses it instead of the catalogue
    // name.
    QTest::newRow("downloaded name wins") << "imperial" << QStringList{"10030-1"};
    QTest::newRow("downloaded only") << "brick box" << QStringList{"4002-1"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
    // Text of blanks only finds nothing.
    QTest::newRow("blank") << "   " << QStringList{};
}

void TestAddSets::search()
{
    QFETCH(QString, text);
    w().load();
    SetSearch finder;
    QStringList keys;
    for (const set_proposal &p : finder.search(w().program->cache(), text))
        keys.append(p.key);
    QTEST(keys, "keys");
}

void TestAddSets::addByNumber()
{
    w().load();
    SetAdder adder(*w().program);
    // The arguments are the typed text, an optional chosen key, a template code and whether the
    // user may be asked.
    AddOutcome a = adder.add(u"10294", std::nullopt, 0, false);
    QVERIFY(a.added);
    QCOMPARE(a.key, QStringLiteral("10294-1"));
    QCOMPARE(a.message, QStringLiteral("Added 10294-1 Titanic — you now have 1"));
    // Surrounding blanks are ignored, and the count rises to 2 for the same key.
    a = adder.add(u" 10294-1 ", std::nullopt, 0, false);
    QCOMPARE(a.message, QStringLiteral("Added 10294-1 Titanic — you now have 2"));
    // Without its variant a number takes the lowest one the catalogues know.
    QCOMPARE(adder.add(u"6210", std::nullopt, 0, false).key, QStringLiteral("6210-2"));
    // New sets come before any catalogue has them: added, with a note.
    a = adder.add(u"99999-3", std::nullopt, 0, false);
    QVERIFY(a.added && a.unknown);
    QCOMPARE(a.message,
             QStringLiteral("Added 99999-3 (not in any catalogue yet) — you now have 1"));

    const collection &c = w().coll();
    QCOMPARE(c.sets.size(), size_t(4));
    // Position 3 shows the fourth set went to the end of the list.
    QCOMPARE(a.position, size_t(3));
    const own_set &titanic = c.sets[0];
    QCOMPARE(titanic.version, qint64(1));
    QCOMPARE(titanic.purc.items, qint64(1));
    // last_edit comes from the fixed clock.
    QCOMPARE(titanic.last_edit, w().clock.now());
    QCOMPARE(set_data(titanic).name, QStringLiteral("Titanic"));

    // One step each, undone one at a time.
    QCOMPARE(w().program->session().history().size(), size_t(4));
    QCOMPARE(w().program->session().history().undo_name(), QStringLiteral("New set 99999-3"));
    QVERIFY(w().program->undo().done);
    QCOMPARE(c.sets.size(), size_t(3));
    QVERIFY(w().program->session().modified());
}

void TestAddSets::addAsTemplate()
{
    w().load();
    SetAdder adder(*w().program);
    adder.add(u"75192", std::nullopt, 0, false);
    // A wishlist add reports the template instead of a count, and the purchase platform takes the
    // template's text.
    const AddOutcome a = adder.add(u"75192", std::nullopt, template_code::wishlist, false);
    QCOMPARE(a.message, QStringLiteral("Added 75192-1 Millennium Falcon as Wishlist"));
    const own_set &wish = w().coll().sets[1];
    QCOMPARE(wish.template_, template_code::wishlist);
    QCOMPARE(wish.purc.platform, british().text(u"templ_2"));
    // A wish is not a copy one has.
    QCOMPARE(adder.add(u"75192", std::nullopt, 1, false).message,
             QStringLiteral("Added 75192-1 Millennium Falcon — you now have 2"));
    QCOMPARE(w().coll().sets[2].state, state_code::sealed);
}

void TestAddSets::addByNameWords()
{
    w().load();
    SetAdder adder(*w().program);
    // Of the two Falcons, the newer 75192-1 is the best match when no key is chosen.
    QCOMPARE(adder.add(u"millennium falcon", std::nullopt, 0, false).key,
             QStringLiteral("75192-1"));
    // The proposal the user chose wins over the best match.
    QCOMPARE(adder.add(u"millennium falcon", QStringLiteral("7965-1"), 0, false).key,
             QStringLiteral("7965-1"));
    const AddOutcome none = adder.add(u"no such thing", std::nullopt, 0, false);
    // No match adds nothing and returns a warning, so only the first two adds remain.
    QVERIFY(!none.added && none.warning);
    QCOMPARE(none.message, QStringLiteral("No set found for “no such thing”."));
    QCOMPARE(w().coll().sets.size(), size_t(2));
}

void TestAddSets::addByBarcode()
{
    w().load();
    SetAdder adder(*w().program);
    // EAN of the downloaded data, a UPC-A code of it, a book numbered by its barcode.
    QCOMPARE(adder.add(u"5702016667974", std::nullopt, 0, false).key, QStringLiteral("10030-1"));
    QCOMPARE(adder.add(u"673419266161", std::nullopt, 0, false).key, QStringLiteral("4002-1"));
    QCOMPARE(adder.add(u"9781465401731", std::nullopt, 0, false).key,
             QStringLiteral("9781465401731-1"));
    // A misread: refused, nothing added, nothing asked.
    const AddOutcome misread = adder.add(u"5702016667975", std::nullopt, 0, true);
    QVERIFY(!misread.added && misread.warning);
    QVERIFY(misread.message.contains(QStringLiteral("5702016667975")));
    QCOMPARE(w().coll().sets.size(), size_t(3));
    QVERIFY(w().prompt.shown.isEmpty());
}

void TestAddSets::unknownBarcodeAskedOnceAndRemembered()
{
    w().load();
    SetAdder adder(*w().program);
    // An unknown code whose check digit is valid.
    const QString code = QStringLiteral("4000000000006");
    // Without asking (the command line): refused.
    QVERIFY(!adder.add(code, std::nullopt, 0, false).added);
    // Cancelled: nothing added, nothing remembered.
    QVERIFY(!adder.add(code, std::nullopt, 0, true).added);
    QCOMPARE(w().prompt.shown.size(), 1);
    QVERIFY(w().prompt.shown[0].text.contains(code));
    // Answered: added and remembered, the number taken as the catalogue knows it.
    w().prompt.texts = {QStringLiteral("10294")};
    const AddOutcome a = adder.add(code, std::nullopt, 0, true);
    QCOMPARE(a.key, QStringLiteral("10294-1"));
    QCOMPARE(read_file(w().program->folders().support + RememberedBarcodes::file_name),
             QByteArray("4000000000006\t10294-1\n"));
    // The next scan adds at once, also in another program (the file is read again).
    QCOMPARE(adder.add(code, std::nullopt, 0, true).key, QStringLiteral("10294-1"));
    SetAdder other(*w().program);
    // A second adder finds the pair from the file, and shown stays at the two earlier questions.
    QCOMPARE(other.add(code, std::nullopt, 0, false).key, QStringLiteral("10294-1"));
    QCOMPARE(w().prompt.shown.size(), 2);
    // An answer that is no set number adds nothing.
    w().prompt.texts = {QStringLiteral("not a number")};
    // The answer does not parse as a set number, so nothing is added and the set count stays at 3
    // from the three adds above.
    const AddOutcome bad = adder.add(u"5702016187038", std::nullopt, 0, true);
    QVERIFY(!bad.added && bad.warning);
    QCOMPARE(w().coll().sets.size(), size_t(3));
}

void TestAddSets::rememberedPairsAreHostileInput()
{
    // Only two lines survive: the misread check digit, the missing tab, the key with blanks, the
    // control character and the empty fields are dropped, and CRLF endings are accepted.
    const QHash<QString, QString> pairs =
        RememberedBarcodes::parse("4000000000006\t10294-1\n"
                                  "673419266161\t4002-1\r\n" // UPC-A: kept in its EAN-13 form
                                  "4000000000007\t1-1\n"     // misread
                                  "no tab here\n"
                                  "5702016187038\tkey with blanks\n"
                                  "5702016187038\t\x01\n"
                                  "\t\t\n");
    QCOMPARE(pairs.size(), 2);
    // The UPC-A code is stored under its 0-prefixed EAN-13 form.
    QCOMPARE(pairs.value(QStringLiteral("0673419266161")), QStringLiteral("4002-1"));
    QCOMPARE(pairs.value(QStringLiteral("4000000000006")), QStringLiteral("10294-1"));
}

void TestAddSets::typedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number"); // empty: no set number
    QTest::addColumn<qint64>("version");
    QTest::newRow("plain") << "10294"
                           << "10294" << qint64(1);
    QTest::newRow("variant") << "10294-2"
                             << "10294" << qint64(2);
    // Only the part after the last dash is taken as the variant, so the earlier dashes stay in the
    // number.
    QTest::newRow("dashes") << "113-2-DUMMY-1"
                            << "113-2-DUMMY" << qint64(1);
    // A non-numeric part after the dash stays in the number, and the version defaults to 1.
    QTest::newRow("letters after dash") << "215-2B"
                                        << "215-2B" << qint64(1);
    // Variant 1000 is refused, as are inner blanks, text of blanks only and 65 characters.
    QTest::newRow("variant too large") << "10294-1000"
                                       << "" << qint64(0);
    QTest::newRow("blank inside") << "10 294"
                                  << "" << qint64(0);
    QTest::newRow("empty") << " "
                           << "" << qint64(0);
    QTest::newRow("too long") << QString(65, u'1') << "" << qint64(0);
}

void TestAddSets::typedNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, number);
    const std::optional<typed_number> typed = parse_set_number(text);
    // An empty expected number means parsing must fail; otherwise number and version must match.
    QCOMPARE(typed.has_value(), !number.isEmpty());
    if (typed) {
        QCOMPARE(typed->number, number);
        QTEST(typed->version, "version");
    }
}

QTEST_GUILESS_MAIN(TestAddSets)
#include "test_add_sets.moc"
