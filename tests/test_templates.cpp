// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"
#include "editing/set_editor.h"
#include "editing/templates.h"
#include "store/json_writer.h"
#include "store/record_tables.h"

#include <QTest>

#include <functional>

using namespace tandora;

using Change = std::function<void(own_set &)>;
// Registering the std::function type lets QTest::addColumn<Change> store a lambda in each data row
// of forcedFields_data.
Q_DECLARE_METATYPE(Change)

namespace {

// A set with every field away from its empty value, so each forced field shows.
own_set filled()
{
    own_set s;
    s.number = QStringLiteral("10270");
    s.version = 1;
    s.state = state_code::assembled;
    s.packaging = 3;
    s.instructions = 0;
    s.completeness = 2;
    s.altern_pieces = 4000;
    s.location = QStringLiteral("Shelf");
    s.addition = QStringLiteral("Top");
    s.mygroup = QStringLiteral("Modular");
    s.notes = QStringLiteral("notes");
    s.vip_points_get = -2;
    s.vip_points_sub = 50;
    s.to_sell = 1;
    s.cashback = 3;
    s.cashback_type = cashback_code::amount;
    s.sales_value = 180;
    s.reminder_date = 1800000000;
    s.marker = 2;
    s.color = 255;
    s.last_edit = 1700000000;
    // Purchase and sale differ in every position, so a test that empties or keeps one of them
    // cannot pass by matching the other.
    s.purc = {4, "Shop", "Anna", 1600000000, "P-1", 159.99, 5, 2, 2};
    s.sell = {5, "Market", "Bert", 1650000000, "S-1", 200, 6, 1, 3};
    s.mytags = {"Display"};
    s.documents = {"~box.pdf"};
    return s;
}

// Sets are compared as indented JSON text, so a failing QCOMPARE prints both sets field by field
// instead of a bare inequality.
QString json(const own_set &s)
{
    return QString::fromStdString(to_json(s, JsonLayout::Indented));
}

} // namespace

// Checks template_locks and apply_template against filled() and the edit field table, using the
// British English texts that apply_template takes.
class TestTemplates : public QObject
{
    Q_OBJECT

    const Texts &texts = british_english_texts();

private Q_SLOTS:
    void locks_data();
    void locks();
    void forcedFields_data();
    void forcedFields();
    void packagingKeepsItsRating_data();
    void packagingKeepsItsRating();
    void backToFreeKeepsTheForcedValues();
    void wishlistLocksEveryTradingField();
};

// Each row holds a code and five lock flags, in the same order as the groups array in locks().
void TestTemplates::locks_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QList<bool>>("locked"); // state, purchase condition, purchase, sale, storage
    QTest::newRow("0 free") << qint64(0) << QList<bool>{false, false, false, false, false};
    QTest::newRow("1 sealed") << qint64(1) << QList<bool>{true, true, false, true, false};
    QTest::newRow("2 wishlist") << qint64(2) << QList<bool>{true, true, true, true, true};
    // Codes 3 to 5 share one pattern: state and storage locked, purchase condition, purchase and
    // sale open.
    QTest::newRow("3 sold") << qint64(3) << QList<bool>{true, false, false, false, true};
    QTest::newRow("4 given away") << qint64(4) << QList<bool>{true, false, false, false, true};
    QTest::newRow("5 lost") << qint64(5) << QList<bool>{true, false, false, false, true};
    // A code a hand-edited file invents locks nothing: the user can still mend every field.
    QTest::newRow("6") << qint64(6) << QList<bool>{false, false, false, false, false};
    QTest::newRow("-1") << qint64(-1) << QList<bool>{false, false, false, false, false};
}

void TestTemplates::locks()
{
    QFETCH(qint64, code);
    QFETCH(QList<bool>, locked);
    const FieldGroup groups[] = {FieldGroup::state, FieldGroup::purchase_condition,
                                 FieldGroup::purchase, FieldGroup::sale, FieldGroup::storage};
    // Adding a locked group without extending this array fails the static_assert, so the array
    // cannot silently miss a group.
    static_assert(std::size(groups) == locked_group_count);
    for (int g = 0; g < locked_group_count; ++g)
        QCOMPARE(template_locks(code, groups[g]), locked[g]);
    // The none group is checked for every row, including the unknown codes 6 and -1.
    QVERIFY(!template_locks(code, FieldGroup::none));
}

// Each row holds the edits that applying the code should make to filled(); forcedFields applies
// them to a copy and compares the whole set.
void TestTemplates::forcedFields_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<Change>("forced"); // what applying the code changes on filled()

    const auto empty_sale = [](own_set &s) { s.sell = empty_trading(); };
    // Codes 3, 4 and 5 force the same fields, differing only in the state value passed here: the
    // state is set, storage is cleared and the sale intent and value are zeroed.
    const auto gone = [](qint64 state) {
        return Change([state](own_set &s) {
            s.state = state;
            s.location.clear();
            s.addition.clear();
            s.to_sell = 0;
            s.sales_value = 0;
        });
    };
    QTest::newRow("0") << qint64(0) << Change([](own_set &) {});
    QTest::newRow("1") << qint64(1) << Change([&](own_set &s) {
        s.state = 1;
        s.completeness = 1;
        s.altern_pieces = 0;
        s.purc.condition = 1;
        empty_sale(s);
        s.instructions = 1; // was 0; the packaging rating 3 stays
    });
    QTest::newRow("2") << qint64(2) << Change([&](own_set &s) {
        s.state = 0;
        s.completeness = 0;
        s.altern_pieces = 0;
        s.purc = empty_trading();
        // The wishlist template empties the whole purchase and then writes the platform text,
        // which backToFreeKeepsTheForcedValues expects to survive leaving the template.
        s.purc.platform = QStringLiteral("Wishlist");
        s.vip_points_get = 0;
        s.vip_points_sub = 0;
        s.cashback = 0;
        s.cashback_type = 0;
        empty_sale(s);
        s.location.clear();
        s.addition.clear();
        // Unlike sealed, which keeps a nonzero packaging rating, wishlist zeroes packaging and
        // instructions.
        s.packaging = 0;
        s.instructions = 0;
        s.sales_value = 0;
        s.to_sell = 0;
    });
    QTest::newRow("3") << qint64(3) << gone(10);
    QTest::newRow("4") << qint64(4) << gone(11);
    QTest::newRow("5") << qint64(5) << gone(12);
    // Code 7 forces no field; only template_ changes, which forcedFields sets for every row.
    QTest::newRow("7 outside") << qint64(7) << Change([](own_set &) {});
}

void TestTemplates::forcedFields()
{
    QFETCH(qint64, code);
    QFETCH(Change, forced);
    own_set expected = filled();
    forced(expected);
    // apply_template records the code in template_ even for code 7, which changes nothing else.
    expected.template_ = code;

    own_set s = filled();
    apply_template(s, code, texts);
    // Comparing whole sets catches extra changes as well as missing ones on any field.
    QCOMPARE(json(s), json(expected));
}

void TestTemplates::packagingKeepsItsRating_data()
{
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");
    // Under sealed a rating of 0 becomes 1 and every nonzero rating is kept, for packaging and
    // instructions alike.
    QTest::newRow("not available") << qint64(0) << qint64(1);
    QTest::newRow("as good as new") << qint64(1) << qint64(1);
    QTest::newRow("slightly damaged") << qint64(3) << qint64(3);
    QTest::newRow("incomplete") << qint64(5) << qint64(5);
}

void TestTemplates::packagingKeepsItsRating()
{
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    own_set s = filled();
    s.packaging = before;
    // Both fields get the same starting value so one row checks the rule on both.
    s.instructions = before;
    apply_template(s, template_code::sealed, texts);
    QCOMPARE(s.packaging, after);
    QCOMPARE(s.instructions, after);
}

// Going from wishlist back to free configuration unlocks every field but restores none of the
// values wishlist forced; only template_ changes.
void TestTemplates::backToFreeKeepsTheForcedValues()
{
    own_set s = filled();
    apply_template(s, template_code::wishlist, texts);
    own_set wished = s;
    apply_template(s, template_code::free_configuration, texts);
    wished.template_ = 0;
    QCOMPARE(json(s), json(wished));
    QCOMPARE(s.purc.platform, QStringLiteral("Wishlist"));
    for (const edit_field_def &f : edit_field_table())
        QVERIFY(!template_locks(s.template_, f.group));
}

// Every purchase and sale widget, the points and the cashback are locked for a wishlist
// entry; for a sealed set the purchase stays open but its condition and the sale do not.
void TestTemplates::wishlistLocksEveryTradingField()
{
    // This relies on EditField order: the purchase fields from purc_condition to cashback_type and
    // the sale fields from sell_condition to sell_items must each be one contiguous range.
    const auto trading_field = [](EditField f) {
        return (f >= EditField::purc_condition && f <= EditField::cashback_type) ||
               (f >= EditField::sell_condition && f <= EditField::sell_items);
    };
    for (const edit_field_def &f : edit_field_table()) {
        if (trading_field(f.field))
            QVERIFY(template_locks(template_code::wishlist, f.group));
        const bool sale = f.field >= EditField::sell_condition && f.field <= EditField::sell_items;
        // For sealed the expected lock is exact for every field: true only for the sale range,
        // purchase condition, state, completeness and altern_pieces. Locks are looked up by group,
        // so fields sharing a group must agree.
        QCOMPARE(template_locks(template_code::sealed, f.group),
                 sale || f.field == EditField::purc_condition || f.field == EditField::state ||
                     f.field == EditField::completeness || f.field == EditField::altern_pieces);
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since no widgets are involved.
QTEST_GUILESS_MAIN(TestTemplates)
#include "test_templates.moc"
