// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"
#include "core/texts.h"
#include "editing/bulk_edit.h"
#include "editing/pick_lists.h"
#include "editing/templates.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "store/json_writer.h"
#include "store/record_tables.h"

#include "json_path.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QTest>

#include <array>
#include <numeric>

using namespace tandora;

// Registering the entry type with Qt's meta-type system lets
// `QTest::addColumn<bulk_choice::Entry>` and `QFETCH` carry it as a data column in edits_data and
// edits.
Q_DECLARE_METATYPE(tandora::bulk_choice::Entry)

namespace {

// The clock time that bulk_edit stamps into last_edit. It differs from `before`, so a stamped set
// can be told apart from an untouched one.
constexpr qint64 now = 1800000000;
// The last_edit value each set starts with. edits() expects it to survive on every set whose
// stored form did not change.
constexpr qint64 before = 100;
const QString home = QStringLiteral("/home/user/");
// The swatch palette handed to BulkEditScope. Its first entry, -1, matches the "no colour" value
// the colour rows expect. Choosing value 3 picks index 3, 0xff0000, which prints as 16711680 in
// the checks.
constexpr std::array<qint64, 7> swatches = {-1,       0x0000ff, 0x00ff00, 0xff0000,
                                            0x00ffff, 0xff00ff, 0xffff00};

// Builds a bare set with empty trading data, no reminder date, no colour and last_edit = before,
// so only the fields each test sets differ between sets.
own_set make_set(const char *number)
{
    own_set s;
    s.number = QString::fromLatin1(number);
    s.version = 1;
    s.purc = empty_trading();
    s.sell = empty_trading();
    s.reminder_date = no_date;
    s.color = no_color;
    s.last_edit = before;
    return s;
}

// Three sets that differ where the edits below can tell: the last one is sold.
collection three_sets()
{
    // Set a: condition 2, tag x, platform "LEGO Store". Set b: tags x and y, one document, a
    // reminder date and swatch 2. The sold set has no tags and no condition, which gives the rows
    // below their counts of changed sets.
    collection c;
    own_set a = make_set("1");
    a.state = state_code::assembled;
    a.purc.condition = 2;
    a.purc.platform = QStringLiteral("LEGO Store");
    a.location = QStringLiteral("Shelf");
    a.mytags = {QStringLiteral("x")};
    own_set b = make_set("2");
    b.state = state_code::opened;
    b.purc.platform = QStringLiteral("Market");
    b.location = QStringLiteral("Box");
    b.mytags = {QStringLiteral("x"), QStringLiteral("y")};
    b.documents = {QStringLiteral("~old.pdf")};
    b.reminder_date = date_from_civil(2026, 5, 1);
    b.color = swatches[2];
    own_set sold = make_set("3");
    apply_template(sold, template_code::sold, british_english_texts());
    sold.purc.platform = QStringLiteral("Market");
    sold.sell.platform = QStringLiteral("eBay");
    sold.sell.person = QStringLiteral("Bert");
    sold.sell.price = 80;
    sold.location = QStringLiteral("Attic"); // a hand-edited file: a sold set still stored
    c.sets = {a, b, sold};
    return c;
}

// A set as the file stores it, last_edit left out.
QJsonObject stored(const own_set &s)
{
    // Round-trips the set through the compact JSON writer, so comparisons see exactly what a save
    // would write.
    QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(to_json(s, JsonLayout::Compact)))
            .object();
    // Dropping last_edit means a stamp alone never counts as a change. edits() can then tell
    // whether a field really changed before checking the stamp.
    o.remove(QStringLiteral("last_edit"));
    return o;
}

} // namespace

// The slots are run by QTest in declaration order. edits is paired with edits_data, which supplies
// one row per case.
class TestBulkEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void edits_data();
    void edits();
    void identifiersFollowTheRows();
    void thousandSellersStayInTheirMenu();
    void fieldNames();
};

// Each row gives a pick row, the kind of entry, the chosen value, the typed text, and the expected
// count of changed sets. Each check string names a stored field and then its expected text for
// sets 1, 2 and 3.
void TestBulkEdit::edits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bulk_choice::Entry>("entry");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("changed");
    QTest::addColumn<QStringList>("checks"); // "field=set 1|set 2|set 3"
    using E = bulk_choice::Entry;
    // Wraps QTest::newRow so each case fits on one or two lines.
    const auto row = [](const char *name, int r, E entry, qint64 value, const char *typed,
                        qint64 changed, QStringList checks) {
        QTest::newRow(name) << r << entry << value << QString::fromUtf8(typed) << changed << checks;
    };
    // The expected date text is computed with the same date_from_civil the code uses, rather than
    // written as a number.
    const QString christmas = QString::number(date_from_civil(2025, 12, 24));

    // Expects 2 changes because one of the three sets already has state 4 and keeps its last_edit.
    row("state: one set has it already", pick::state, E::value, 4, "", 2, {"state=4|4|4"});
    row("template 3 keeps the sale and clears the storage", pick::template_code, E::value, 3, "", 3,
        {"template=3|3|3", "state=10|10|10", "location=||", "sell.person=||Bert",
         "sell.price=0|0|80"});
    // A typed template number above the row's count is clamped: 9 becomes 5, the count.
    row("template typed above its count", pick::template_code, E::input, 0, "9", 3,
        {"template=5|5|5", "state=12|12|12"});
    row("condition typed 99 stores the count", pick::condition, E::input, 0, "99", 3,
        {"purc.condition=5|5|5"});
    // Only set a had a condition (2), so storing 0 changes one set.
    row("condition typed -3 stores 0", pick::condition, E::input, 0, "-3", 1,
        {"purc.condition=0|0|0"});
    row("condition typed text stores 0", pick::condition, E::input, 0, "good", 1,
        {"purc.condition=0|0|0"});
    row("choice remove", pick::condition, E::remove, 0, "", 1, {"purc.condition=0|0|0"});
    row("to sell: the check mark", pick::to_sell, E::value, 1, "", 3, {"to_sell=1|1|1"});
    // The spaces around the typed date must be trimmed before it is read with the mask
    // "%dd.%mm.%yyyy" set in edits().
    row("date typed with the collection's mask", pick::purchase_date, E::input, 0, " 24.12.2025 ",
        3, {"purc.date=" + christmas + "|" + christmas + "|" + christmas});
    row("date that does not read is none", pick::reminder, E::input, 0, "soon", 1,
        {"reminder_date=-1|-1|-1"});
    row("date remove", pick::reminder, E::remove, 0, "", 1, {"reminder_date=-1|-1|-1"});
    // The purchase date row collects no values, so value 1 matches nothing and bulk_edit reports 0
    // changes.
    row("date row has no values", pick::purchase_date, E::value, 1, "", 0, {});
    // Platform value 3 is "Market", the entry at menu index 4 checked in identifiersFollowTheRows.
    // Only set a's purchase platform changes, and the sold set's sale platform stays "eBay".
    row("text value (purchase and sale platforms collected)", pick::platform, E::value, 3, "", 1,
        {"purc.platform=Market|Market|Market", "sell.platform=||eBay"});
    row("text typed, trimmed", pick::location, E::input, 0, "  Box 7 ", 3,
        {"location=Box 7|Box 7|Box 7"});
    row("text remove", pick::location, E::remove, 0, "", 3, {"location=||"});
    // Typed text of only spaces trims to empty and ends the action with nothing written, unlike
    // the remove entry.
    row("empty answer ends the action", pick::location, E::input, 0, "   ", 0, {});
    row("code text", pick::purchase_number, E::input, 0, "P-1", 3, {"purc.number=P-1|P-1|P-1"});
    row("marker value", pick::markers, E::value, 3, "", 3, {"marker=3|3|3"});
    // A typed marker above the icon count is stored as 31, not 40.
    row("marker typed above the icons", pick::markers, E::input, 0, "40", 3, {"marker=31|31|31"});
    row("colour of a swatch", pick::colours, E::value, 3, "", 3,
        {"color=16711680|16711680|16711680"});
    // The typed "#ff0000" is expected as 255 (0x0000ff): the stored number has its bytes in the
    // reverse order of the typed hex.
    row("colour from the dialog", pick::colours, E::input, 0, "#ff0000", 3, {"color=255|255|255"});
    row("colour remove", pick::colours, E::remove, 0, "", 1, {"color=-1|-1|-1"});
    // Text that is not a colour changes nothing, not even the sets that already have no colour.
    row("not a colour changes nothing", pick::colours, E::input, 0, "red", 0, {});
    row("tags remove entry empties the lists", pick::tags_add, E::remove, 0, "", 2, {"mytags=||"});
    row("tags remove entry of the removing row too", pick::tags_remove, E::remove, 0, "", 2,
        {"mytags=||"});
    // Tags are stored merged and sorted: set b's x,y plus a,b gives a,b,x,y. The untagged sold set
    // gets just a,b.
    row("two tags typed are both added", pick::tags_add, E::input, 0, "a, b", 3,
        {"mytags=a,b,x|a,b,x,y|a,b"});
    // Tag value 2 of the collected list is y. It is added to sets a and sold, while set b already
    // has it, so 2 sets change.
    row("tag value added", pick::tags_add, E::value, 2, "", 2, {"mytags=x,y|x,y|y"});
    // Tag value 1 is x. It leaves set a empty and set b with y; the untagged sold set is
    // unchanged.
    row("tag value removed", pick::tags_remove, E::value, 1, "", 2, {"mytags=|y|"});
    row("tags typed removed", pick::tags_remove, E::input, 0, "y,x", 2, {"mytags=||"});
    // A path under home ("/home/user/") is stored as "~docs/a.pdf". It is merged before set b's
    // existing "~old.pdf".
    row("document typed below home", pick::documents, E::input, 0, "/home/user/docs/a.pdf", 3,
        {"documents=~docs/a.pdf|~docs/a.pdf,~old.pdf|~docs/a.pdf"});
    row("documents remove", pick::documents, E::remove, 0, "", 1, {"documents=||"});
}

// Each edit over three selected sets: the fields written, and last_edit stamped on exactly the
// sets whose stored form changed.
void TestBulkEdit::edits()
{
    // One row of edits_data per run.
    QFETCH(int, row);
    QFETCH(bulk_choice::Entry, entry);
    QFETCH(qint64, value);
    QFETCH(QString, typed);
    QFETCH(qint64, changed);
    QFETCH(QStringList, checks);

    const Texts &texts = british_english_texts();
    collection c = three_sets();
    // Pick lists are collected from the same three sets, so value numbers refer to their collected
    // texts.
    PickLists lists(texts);
    lists.collect_pick_lists(c);
    NumberFormat format;
    format.date_mask = QStringLiteral("%dd.%mm.%yyyy");
    const BulkEditScope scope{lists, texts, format, home, swatches};
    const FixedClock clock(now);

    // Snapshots each set's stored form before the edit, so changed sets can be found by comparison
    // afterwards.
    std::vector<QJsonObject> was;
    for (const own_set &s : c.sets)
        was.push_back(stored(s));
    // All three sets are selected, so the sold set receives every edit as well.
    const std::array<size_t, 3> selected = {0, 1, 2};
    QCOMPARE(bulk_edit(c, selected, {row, entry, value}, typed, scope, clock), changed);

    // The count of stamped sets must equal bulk_edit's return value. A set with a changed stored
    // form must carry `now`; every other set must keep `before`.
    qint64 stamped = 0;
    for (size_t i = 0; i < c.sets.size(); ++i) {
        const bool differs = stored(c.sets[i]) != was[i];
        QCOMPARE(c.sets[i].last_edit, differs ? now : before);
        stamped += differs ? 1 : 0;
    }
    QCOMPARE(stamped, changed);
    // Each check splits at the first '=' into a field path and the '|'-separated texts for sets 1
    // to 3, and reads that field from the stored JSON.
    for (const QString &check : checks) {
        const QString field = check.section(u'=', 0, 0);
        const QStringList expected = check.section(u'=', 1).split(u'|');
        for (size_t i = 0; i < c.sets.size(); ++i)
            QCOMPARE(test::json_field_text(stored(c.sets[i]), field), expected[qsizetype(i)]);
    }
}

// Rows of different lengths: each row's entries follow the previous row's values, and every
// number maps back to the entry the menu shows for it.
void TestBulkEdit::identifiersFollowTheRows()
{
    // A fresh PickLists has no ids assigned, so even bulk_first_id maps to nothing until
    // assign_bulk_ids runs.
    const Texts &texts = british_english_texts();
    PickLists lists(texts);
    QCOMPARE(bulk_choice_of(lists, bulk_first_id), std::nullopt); // not numbered yet
    collection c = three_sets();
    lists.collect_pick_lists(c);
    // assign_bulk_ids returns one past the last id it gave out, and bulk_id_end must report the
    // same value.
    const qint64 end = assign_bulk_ids(lists);
    QCOMPARE(bulk_id_end(lists), end);

    // Template: 5 values; purchase date: none; platforms: 3 collected.
    QCOMPARE(lists.row(pick::template_code).input_entry, 242);
    // Each row takes an input id, a remove id, then one id per value. Template: input 242, remove
    // 243, values 244–248. Purchase date: input 249, remove 250, no values. Platform: input 251,
    // remove 252, values 253–255. Purchase person then starts at 256.
    QCOMPARE(lists.row(pick::template_code).remove_entry, 243);
    QCOMPARE(lists.row(pick::purchase_date).input_entry, 249);
    QCOMPARE(lists.row(pick::platform).input_entry, 251);
    QCOMPARE(lists.row(pick::purchase_person).input_entry, 256);
    // Summing 2 + count over all rows gives the full id range. The assigned ids must be contiguous
    // from bulk_first_id.
    qint64 entries = 0;
    for (int r = 0; r < bulk_row_count; ++r)
        entries += 2 + lists.row(r).count;
    QCOMPARE(end, bulk_first_id + entries);

    // Every menu entry's id must decode back to the same choice, and the number seen must equal
    // the total counted above.
    qint64 seen = 0;
    for (int r = 0; r < bulk_row_count; ++r) {
        for (const bulk_menu_entry &e : bulk_menu_entries(lists, texts, r)) {
            QCOMPARE(bulk_choice_of(lists, e.id), std::optional<bulk_choice>(e.choice));
            ++seen;
        }
    }
    QCOMPARE(seen, entries);
    // A row's menu lists input first, then remove, then the values, so index 4 is the third value.
    const std::vector<bulk_menu_entry> platforms = bulk_menu_entries(lists, texts, pick::platform);
    QCOMPARE(platforms[0].text, texts.text(u"txt_input"));
    QCOMPARE(platforms[1].text, texts.text(u"txt_remove"));
    QCOMPARE(platforms[4].text, QStringLiteral("Market"));
    // Ids just outside the assigned range decode to nothing.
    QCOMPARE(bulk_choice_of(lists, bulk_first_id - 1), std::nullopt);
    QCOMPARE(bulk_choice_of(lists, end), std::nullopt);

    // Fewer platforms collected since the menu was numbered: the last one's number is refused
    // rather than read as an entry of the next row.
    const qint64 last_platform = platforms.back().id;
    // Clearing the sold set's sale platform drops "eBay" from the collected platforms, so the
    // row's count falls from 3 to 2 while the old ids stay assigned.
    c.sets[2].sell.platform.clear();
    lists.collect_pick_lists(c);
    QCOMPARE(bulk_choice_of(lists, last_platform), std::nullopt);
}

// With 1,100 sellers the seller row's numbers run far into those of the tag popups (from 1242)
// and the link menus: the numbers still stand for the bulk menu's own entries, and choosing
// the last seller writes that seller and nothing else.
void TestBulkEdit::thousandSellersStayInTheirMenu()
{
    // 1,100 sets, each with its own seller (zero-padded to four digits) and its own tag, so both
    // the seller and tag rows get 1,100 values.
    const Texts &texts = british_english_texts();
    collection c;
    for (int i = 1; i <= 1100; ++i) {
        own_set s = make_set("10");
        s.purc.person = QStringLiteral("Seller %1").arg(i, 4, 10, QLatin1Char('0'));
        s.mytags = {QStringLiteral("t%1").arg(i)};
        c.sets.push_back(s);
    }
    PickLists lists(texts);
    lists.collect_pick_lists(c);
    assign_bulk_ids(lists);
    const pick_row &sellers = lists.row(pick::purchase_person);
    QCOMPARE(sellers.count, 1100);
    // Value ids start right after the remove id, so value 1100 is remove_entry + 1100.
    const qint64 last_seller = sellers.remove_entry + 1100;
    QVERIFY(last_seller > 1242);
    QVERIFY(lists.row(pick::tags_remove).input_entry > 2242);

    const std::optional<bulk_choice> choice = bulk_choice_of(lists, last_seller);
    QCOMPARE(choice,
             std::optional<bulk_choice>({pick::purchase_person, bulk_choice::Entry::value, 1100}));
    // Numbers where the tag popups start and where the link menus go mean entries of this menu.
    for (const qint64 id : {qint64(1242), qint64(2242), qint64(3242)})
        QVERIFY(bulk_choice_of(lists, id).has_value());

    // A default NumberFormat is enough here, since the choice is a value and no text is typed.
    NumberFormat format;
    const BulkEditScope scope{lists, texts, format, home, swatches};
    // Set 1099 already holds "Seller 1100", the 1,100th seller, so only sets 0 and 500 change and
    // bulk_edit must return 2.
    const std::array<size_t, 3> selected = {0, 500, 1099};
    std::vector<QJsonObject> was;
    for (const own_set &s : c.sets)
        was.push_back(stored(s));
    QCOMPARE(bulk_edit(c, selected, *choice, QString(), scope, FixedClock(now)), 2);
    // Every set other than the three selected must come back identical. The selected ones may
    // differ only in purc.person.
    for (size_t i = 0; i < c.sets.size(); ++i) {
        QJsonObject expected = was[i];
        if (i == 0 || i == 500 || i == 1099) {
            QJsonObject purc = expected.value(QStringLiteral("purc")).toObject();
            purc.insert(QStringLiteral("person"), QStringLiteral("Seller 1100"));
            expected.insert(QStringLiteral("purc"), purc);
        }
        QCOMPARE(stored(c.sets[i]), expected);
    }
}

void TestBulkEdit::fieldNames()
{
    // Every row's field name must map back to that row.
    for (int r = 0; r < bulk_row_count; ++r)
        QCOMPARE(bulk_row_of_field(bulk_field_name(r)), r);
    QCOMPARE(bulk_field_name(pick::tags_add), QStringLiteral("mytags"));
    QCOMPARE(bulk_field_name(pick::tags_remove), QStringLiteral("mytags-"));
    QCOMPARE(bulk_row_of_field(u"notes"), -1);
    // A row index past the last row has no field name.
    QCOMPARE(bulk_field_name(bulk_row_count), QString());

    const Texts &texts = british_english_texts();
    const PickLists lists(texts);
    // The prompt for the condition row shows the allowed maximum, 5, the same count that clamps
    // typed conditions in edits_data.
    QCOMPARE(bulk_input_message(texts, lists.row(pick::condition)),
             lists.row(pick::condition).title + " (" + texts.text(u"PT_Wert") + " 5):");
    QCOMPARE(bulk_input_message(texts, lists.row(pick::documents)),
             lists.row(pick::documents).title + " (" + texts.text(u"PT_Link") + "):");
}

QTEST_GUILESS_MAIN(TestBulkEdit)
#include "test_bulk_edit.moc"
