// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "editing/pick_lists.h"
#include "property_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

// Registers pick_row::Images as a metatype, which addColumn and QFETCH need for a data column of
// that type.
Q_DECLARE_METATYPE(tandora::pick_row::Images)

namespace {

// Only number and version 1 are set; every other field keeps own_set's defaults.
own_set owned(const char *number)
{
    own_set s;
    s.number = QString::fromLatin1(number);
    s.version = 1;
    return s;
}

// Builds a cached catalogue record of the shape written by test::write_set_file; tags ending in
// "|n" are the ones the minifig-tag row is expected to collect, with the suffix removed.
QJsonObject set_data_json(const char *number, const char *packaging, const char *availability,
                          const QStringList &tags)
{
    return {{"number", number},
            {"numberVariant", 1},
            {"packagingType", packaging},
            {"availability", availability},
            {"extendedData", QJsonObject{{"tags", QJsonArray::fromStringList(tags)}}}};
}

// Entry 0 stays empty; the values follow.
QStringList with_entry_0(const QStringList &values)
{
    // Worked example: with_entry_0({"Top"}) gives {"", "Top"}, the layout of pick_row::texts for a
    // row whose count is 1.
    return QStringList{QString()} + values;
}

} // namespace

// The fixture supplies texts, the collection c and the cache used by every slot; dir keeps the
// cache folders alive for the whole run.
class TestPickLists : public QObject, public test::PropertyFixture
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase();
    void fixedRows_data();
    void fixedRows();
    void collectedRows_data();
    void collectedRows();
    void collectingAgain();
    void makePickRow();
};

// Runs once before all slots, so each slot reads the same c and cache; slots that need other sets
// work on a copy.
void TestPickLists::initTestCase()
{
    // Skipping in initTestCase skips every slot of this class.
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    cache.set_up_folders(dir.path() + u'/');
    test::write_fixture_set_files(cache.cache_folder());
    // "Star Destroyer" has no "|n", so it must not reach the minifig-tag row, while the two "|n"
    // tags do.
    test::write_set_file(cache.cache_folder(),
                         set_data_json("10030", "Box", "Retail",
                                       {"Star Destroyer", "Darth Vader|n", "Emperor Palpatine|n"}));
    // This record's empty availability must add no entry of its own to the availability row.
    test::write_set_file(cache.cache_folder(),
                         set_data_json("75060", "Polybag", "", {"boba fett|n", "Darth Vader|n"}));

    // From the real records: 10270-1 Box / Retail - limited, 10909-1 Box / Retail, 10273-1
    // "{Not specified}" for both. No set has a location.
    own_set bookshop = owned("10270");
    // The bookshop set alone holds Amazon, Bert, capital "Anna", Top, Modular and capital
    // "Display", which collectingAgain relies on when it erases it.
    bookshop.purc.platform = "Shop A";
    bookshop.sell.platform = "Amazon";
    bookshop.purc.person = "Anna";
    bookshop.sell.person = "Bert";
    bookshop.addition = "Top";
    bookshop.mygroup = "Modular";
    bookshop.mytags = {"Display", "Winter"};

    own_set heart = owned("10909");
    // The same values in other letter case, so the rows must keep both spellings.
    heart.purc.platform = "shop a";
    // Equal to the bookshop's purchase platform; purchase and sale platforms share one row, so
    // "Shop A" must appear once.
    heart.sell.platform = "Shop A";
    heart.purc.person = "anna";
    heart.mytags = {"display"};

    own_set haunted = owned("10273");
    haunted.purc.platform = "eBay";
    haunted.mytags = {"", "Winter"}; // an empty tag of a hand-edited file

    // 10030 is owned twice, yet its catalogue tags and texts must each appear only once.
    c.sets = {bookshop,       heart,          haunted,      owned("10030"),
              owned("75060"), owned("10030"), owned("6210")};
    cache.load_cache(c);
}

// Rows that do not depend on the collection; count excludes the empty entry 0.
void TestPickLists::fixedRows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("empty_value");
    QTest::addColumn<pick_row::Images>("images");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    using I = pick_row::Images;
    // Each data row is named by its pick index, so a failure reports which pick row broke.
    const auto row = [](int index, const char *title, qint64 kind, qint64 count, qint64 empty_value,
                        I images, const char *first, const char *last) {
        QTest::addRow("%d", index)
            << index << QString::fromUtf8(title) << kind << count << empty_value << images
            << QString::fromUtf8(first) << QString::fromUtf8(last);
    };
    // Template entries carry a "Template: " prefix that the condition row's entries do not.
    row(pick::template_code, "Template", pick_row::choice, 5, 0, I::none, "Template: Sealed",
        "Template: Lost");
    // Date rows have no entries and -1 as their empty value, unlike the choice rows with 0.
    row(pick::purchase_date, "Purchase date", pick_row::date, 0, -1, I::none, "", "");
    row(pick::condition, "Purchase condition", pick_row::choice, 5, 0, I::none, "Sealed",
        "Second hand, incomplete");
    row(pick::state, "State", pick_row::choice, 12, 0, I::none, "Sealed", "Lost");
    row(pick::completeness, "Completeness", pick_row::choice, 4, 0, I::none, "Completely",
        "Minifigs only");
    row(pick::packaging, "Box", pick_row::choice, 5, 0, I::none, "available (as good as new)",
        "incomplete");
    row(pick::instructions, "Instructions", pick_row::choice, 5, 0, I::none,
        "available (as good as new)", "incomplete");
    row(pick::to_sell, "For sale", pick_row::choice, 1, 0, I::none, "✓", "✓");
    row(pick::reminder, "Reminder", pick_row::date, 0, -1, I::none, "", "");
    row(pick::documents, "Documents", pick_row::file_path, 0, 0, I::none, "", "");
    row(pick::purchase_number, "Order number", pick_row::free_text, 0, 0, I::none, "", "");
    // Marker and colour rows list the numbers 1 to count as texts; images ties them to icons or
    // row colours.
    row(pick::markers, "With icon", pick_row::choice, 31, 0, I::marker_icons, "1", "31");
    row(pick::colours, "With colour", pick_row::colour, 6, -1, I::row_colours, "1", "6");
    // Collected rows start empty, with their titles and kinds.
    row(pick::platform, "Shop", pick_row::free_text, 0, 0, I::none, "", "");
    row(pick::tags_add, "Add tag", pick_row::free_text, 0, 0, I::none, "", "");
    row(pick::tags_remove, "Remove tag", pick_row::free_text, 0, 0, I::none, "", "");
    row(pick::figure_tags, "Minifig tags", pick_row::catalogue_text, 0, 0, I::none, "", "");
}

void TestPickLists::fixedRows()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(qint64, kind);
    QFETCH(qint64, count);
    QFETCH(qint64, empty_value);
    QFETCH(pick_row::Images, images);
    QFETCH(QString, first);
    QFETCH(QString, last);

    // Built from texts alone, without collecting, so only the fixed content is checked.
    const PickLists picks(texts);
    const pick_row &row = picks.row(index);
    QCOMPARE(row.title, title);
    QCOMPARE(row.kind, kind);
    QCOMPARE(row.count, count);
    QCOMPARE(row.empty_value, empty_value);
    QCOMPARE(row.images, images);
    // texts is always count + 1 long: entry 0 is empty and no later entry may be.
    QCOMPARE(qint64(row.texts.size()), count + 1);
    QCOMPARE(row.texts.first(), QString());
    // Rows with a count of 0 hold the empty entry 0 only.
    if (count > 0) {
        QCOMPARE(row.texts[1], first);
        QCOMPARE(row.texts.last(), last);
        QVERIFY(!row.texts.mid(1).contains(QString()));
    }
}

// Rows that collect_pick_lists fills from the owned sets and from their cached catalogue records.
void TestPickLists::collectedRows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<QStringList>("values");

    // Letter-case variants both stay, next to each other, the upper-case one first.
    QTest::newRow("platforms of purchase and sale")
        << pick::platform << qint64(pick_row::free_text)
        << QStringList{"Amazon", "eBay", "Shop A", "shop a"};
    QTest::newRow("sellers") << pick::purchase_person << qint64(pick_row::free_text)
                             << QStringList{"Anna", "anna"};
    QTest::newRow("buyers") << pick::sale_person << qint64(pick_row::free_text)
                            << QStringList{"Bert"};
    // No set has a location, so only entry 0 is left.
    QTest::newRow("no location") << pick::location << qint64(pick_row::free_text) << QStringList();
    QTest::newRow("additions") << pick::addition << qint64(pick_row::free_text)
                               << QStringList{"Top"};
    QTest::newRow("own categories")
        << pick::mygroup << qint64(pick_row::free_text) << QStringList{"Modular"};
    // The cached texts as they are stored.
    QTest::newRow("availability") << pick::availability << qint64(pick_row::catalogue_text)
                                  << QStringList{"Retail", "Retail - limited", "{Not specified}"};
    QTest::newRow("packaging types") << pick::packaging_type << qint64(pick_row::catalogue_text)
                                     << QStringList{"Box", "Polybag", "{Not specified}"};
    QTest::newRow("minifigure tags")
        << pick::figure_tags << qint64(pick_row::catalogue_text)
        << QStringList{"boba fett", "Darth Vader", "Emperor Palpatine"};
    // Both tag rows list the collection's own tags; the empty hand-edited tag and the repeated
    // "Winter" drop out.
    QTest::newRow("tags to add") << pick::tags_add << qint64(pick_row::free_text)
                                 << QStringList{"Display", "display", "Winter"};
    QTest::newRow("tags to remove") << pick::tags_remove << qint64(pick_row::free_text)
                                    << QStringList{"Display", "display", "Winter"};
}

void TestPickLists::collectedRows()
{
    QFETCH(int, index);
    QFETCH(qint64, kind);
    QFETCH(QStringList, values);

    // Not const, because collecting fills the rows in place.
    PickLists picks(texts);
    picks.collect_pick_lists(c);
    const pick_row &row = picks.row(index);
    QCOMPARE(row.kind, kind);
    QCOMPARE(row.empty_value, qint64(0));
    QCOMPARE(row.count, qint64(values.size()));
    QCOMPARE(row.texts, with_entry_0(values));
    // collection_tags gives the same values as the tag rows, checked for every data row.
    QCOMPARE(picks.collection_tags(), QStringList({"Display", "display", "Winter"}));
}

// A second collection replaces each collected row's values with those of the new collection, while
// keeping the menu numbers and leaving the fixed rows alone.
void TestPickLists::collectingAgain()
{
    PickLists picks(texts);
    picks.collect_pick_lists(c);
    // The context menu numbers its entries once; collecting keeps them.
    picks.row(pick::platform).input_entry = 500;
    picks.row(pick::platform).remove_entry = 501;

    // A copy, so c stays as initTestCase left it for the other slots.
    collection changed = c;
    changed.sets.erase(changed.sets.begin()); // the only set with Amazon, Anna, Bert, Winter
    // After the erase, index 0 is the heart set.
    changed.sets[0].location = "Attic";
    picks.collect_pick_lists(changed);

    const pick_row &platforms = picks.row(pick::platform);
    // Amazon was only on the erased set, so it is gone rather than kept from the first collection.
    QCOMPARE(platforms.texts, with_entry_0({"eBay", "Shop A", "shop a"}));
    QCOMPARE(platforms.input_entry, qint64(500));
    QCOMPARE(platforms.remove_entry, qint64(501));
    QCOMPARE(picks.row(pick::sale_person).count, qint64(0));
    QCOMPARE(picks.row(pick::location).texts, with_entry_0({"Attic"}));
    // "Retail - limited" came only from 10270, the erased set.
    QCOMPARE(picks.row(pick::availability).texts, with_entry_0({"Retail", "{Not specified}"}));
    // The capital "Display" went with the bookshop set; heart's lower-case "display" stays.
    QCOMPARE(picks.collection_tags(), QStringList({"display", "Winter"}));
    QCOMPARE(picks.row(pick::tags_remove).texts, with_entry_0({"display", "Winter"}));
    // The fixed rows are not touched.
    QCOMPARE(picks.row(pick::state).count, qint64(12));
}

void TestPickLists::makePickRow()
{
    PickLists picks(texts);
    // A negative count gives a row with count 0 and the empty entry 0 only.
    picks.make_pick_row(pick::location, pick_row::free_text, "Somewhere", -3, 0,
                        pick_row::Images::none);
    QCOMPARE(picks.row(pick::location).count, qint64(0));
    QCOMPARE(picks.row(pick::location).texts, QStringList({QString()}));
    QCOMPARE(picks.row(pick::location).title, QStringLiteral("Somewhere"));

    // A row made again has room for its new values only, all empty until they are filled.
    picks.make_pick_row(pick::state, pick_row::choice, "State", 2, 0, pick_row::Images::none);
    // The state row held 12 entries; remade with count 2, it holds entry 0 plus two empty entries,
    // and none of the old ones.
    QCOMPARE(picks.row(pick::state).texts, QStringList({QString(), QString(), QString()}));
}

QTEST_GUILESS_MAIN(TestPickLists)
#include "test_pick_lists.moc"
