// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "properties/catalogue.h"
#include "properties/column_layout.h"
#include "property_fixture.h"
#include "setlist/quick_filter.h"
#include "setlist/set_list.h"
#include "setlist/status_sums.h"

#include <QTest>

#include <limits>

using namespace tandora;

namespace {

own_set named(const char *number, qint64 state = 0, qint64 templ = 0)
{
    own_set s;
    s.number = QString::fromLatin1(number);
    s.version = 1;
    s.state = state;
    s.template_ = templ;
    s.purc.items = 1;
    s.sell.items = 1;
    return s;
}

} // namespace

class TestSetList : public QObject, public test::PropertyFixture
{
    Q_OBJECT

    SetList rows;

    std::optional<size_t> refresh(std::optional<size_t> keep)
    {
        return rows.refresh(context(), c, keep);
    }
    QStringList listed() const
    {
        QStringList out;
        for (size_t r = 0; r < rows.size(); ++r)
            out.append(c.sets[rows.set_at(r)].number);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        reset_collection(c, texts);
        c.sort_col = 3; // set number, ascending
        c.sort_dir = 0;
        c.sets = {named("30"), named("10"), named("20")};
        rows = SetList();
    }
    void keptSetFollowsTheSort();
    void filterHidesTheKeptSet();
    void bothFiltersAndKeptTexts();
    void retailOverridesMakeKeysStale();
    void cellColours_data();
    void cellColours();
    void coloursNeedTheValueOnlyWhereItCounts();
    void contextFollowsTheCollection();
    void rowIcons();
    void indent();
    void sums_data();
    void sums();
    void sumsDoNotDependOnTheOrder();
    void statusTexts();
    void unusableDates_data();
    void unusableDates();
};

void TestSetList::keptSetFollowsTheSort()
{
    // "20" was at position 2 before the sort; it is row 1 after it.
    QCOMPARE(refresh(2), std::optional<size_t>(1));
    QCOMPARE(listed(), QStringList({"10", "20", "30"}));
    QVERIFY(rows.all_shown());
    QCOMPARE(rows.row_of(2), std::optional<size_t>(2));
    c.sort_dir = 1;
    QCOMPARE(refresh(0), std::optional<size_t>(2)); // "10" goes to the end
    QCOMPARE(refresh(std::nullopt), std::optional<size_t>(0));
    c.sets.clear();
    QCOMPARE(refresh(std::nullopt), std::nullopt);
}

void TestSetList::filterHidesTheKeptSet()
{
    filter not_20;
    not_20.condis = {{prop::number, 4, QStringLiteral("20")}}; // does not correspond to
    rows.set_filters(nullptr, &not_20);
    // The kept set is hidden: the first row is the one to select.
    QCOMPARE(refresh(2), std::optional<size_t>(0));
    QCOMPARE(listed(), QStringList({"10", "30"}));
    QVERIFY(!rows.all_shown());
    QCOMPARE(rows.row_of(1), std::nullopt);
    filter nothing;
    nothing.logic = 1; // OR without conditions lists nothing
    rows.set_filters(nullptr, &nothing);
    QCOMPARE(refresh(0), std::nullopt);
    QCOMPARE(rows.size(), size_t(0));
}

// Both filters together; the filter texts of a set are kept between refreshes until the set is
// changed (and its keys forgotten) or the formats change.
void TestSetList::bothFiltersAndKeptTexts()
{
    c.sets.push_back(named("21", state_code::sold));
    QuickFilter quick;
    quick.fields[QuickFilter::set_number] = QStringLiteral("2");
    filter owned;
    owned.condis = {{prop::state, 11, QStringLiteral("10")}}; // state below 10
    rows.set_filters(&quick, &owned);
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList({"20"}));
    owned.invert = 1;
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList({"21"}));

    owned.invert = 0;
    // The sets are sorted now: "10", "20", "21", "30".
    c.sets[0].number = QStringLiteral("12"); // changed in place
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList({"20"})); // its kept texts still say "10-1"
    forget_list_keys(c.sets[0]);
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList({"12", "20"}));
    c.sets[0].number = QStringLiteral("10");
    c.fmt_date = QStringLiteral("%yyyy-%mm-%dd"); // a format change makes every key stale
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList({"20"}));
    c.sets[1].number = QStringLiteral("5"); // "20"
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList({"5"}));
    rows.forget_keys(); // as after the cached data were loaded again
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList());
}

// The user's retail prices live in the collection, not in the sets: a change of them sorts
// anew though no set changed.
void TestSetList::retailOverridesMakeKeysStale()
{
    c.sort_col = prop::retail_price;
    c.sort_dir = sort_order::descending;
    c.UVP_overwrite = {{"10-1", 5.0}, {"20-1", 7.0}, {"30-1", 6.0}};
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList({"20", "30", "10"}));
    c.UVP_overwrite[QStringLiteral("10-1")] = 9.0;
    refresh(std::nullopt);
    QCOMPARE(listed(), QStringList({"10", "20", "30"}));
}

void TestSetList::cellColours_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("templ");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("colour");
    const auto row = [](const char *name, int id, int state, int templ, double value,
                        CellColour colour) {
        QTest::newRow(name) << id << state << templ << value << int(colour);
    };
    row("signed above 0", 17, 0, 0, 5, CellColour::green);
    row("signed below 0", 45, 0, 0, -5, CellColour::red);
    row("signed 0", 18, 0, 0, 0, CellColour::standard);
    row("not signed", 12, 0, 0, -5, CellColour::standard);
    row("dearer than retail", 24, 0, 0, 10, CellColour::red);
    row("cheaper than retail", 23, 0, 0, -10, CellColour::green);
    row("sold", 29, 10, 0, 10, CellColour::red);
    row("lent out", 29, 9, 0, 9, CellColour::standard);
    row("reminder ahead", 90, 0, 0, 3, CellColour::blue);
    row("reminder past", 90, 0, 0, -3, CellColour::red);
    row("reminder today", 90, 0, 0, 0, CellColour::standard);
    row("wishlist shop", 7, 0, 2, 0, CellColour::orange);
    row("bought shop", 7, 0, 1, 0, CellColour::standard);
}

void TestSetList::cellColours()
{
    QFETCH(int, id);
    QFETCH(int, state);
    QFETCH(int, templ);
    QFETCH(double, value);
    QFETCH(int, colour);
    QCOMPARE(int(cell_colour(id, named("1", state, templ), value)), colour);
}

// The list computes a cell's value for its colour only where the colour rule asks for it; a
// rule that looks at the value without saying so would colour from a value of 0.
void TestSetList::coloursNeedTheValueOnlyWhereItCounts()
{
    const own_set sets[] = {named("1"), named("2", state_code::sold),
                            named("3", state_code::none, template_code::wishlist)};
    for (qint64 id = 0; id < property_count; ++id) {
        if (colour_needs_value(id))
            continue;
        for (const own_set &s : sets) {
            const CellColour at_zero = cell_colour(id, s, 0);
            for (const double value : {-5.0, 5.0})
                QVERIFY2(cell_colour(id, s, value) == at_zero, qPrintable(QString::number(id)));
        }
    }
    QVERIFY(colour_needs_value(prop::vip_balance)); // signed
    QVERIFY(colour_needs_value(prop::price_difference));
    QVERIFY(!colour_needs_value(prop::state));
}

// The list takes the context again on every refresh: formats and options as they are now,
// the quantities as last counted (counting reads every set).
void TestSetList::contextFollowsTheCollection()
{
    c.sets.push_back(named("10"));
    own_set s = named("10");
    s.purc.price = 1234.5;
    QCOMPARE(display_text(context(), s, prop::quantity, 0), QStringLiteral("2"));
    QCOMPARE(display_text(context(), s, prop::purchase_price, 0), QStringLiteral("1,234.50 £"));

    c.fmt_decimal = 44;
    c.fmt_thousand = 46;
    c.fmt_currency = 1;
    c.sets.push_back(named("10"));
    const PropertyContext &kept = scope.context(c, PropertyScope::Quantities::keep);
    QCOMPARE(display_text(kept, s, prop::purchase_price, 0), QStringLiteral("1.234,50 €"));
    QCOMPARE(display_text(kept, s, prop::quantity, 0), QStringLiteral("2"));
    scope.count_quantities(c);
    QCOMPARE(display_text(kept, s, prop::quantity, 0), QStringLiteral("3"));
}

void TestSetList::rowIcons()
{
    own_set s = named("1", 0, 3);
    QCOMPARE(int(row_icon_of(s, 0).kind), int(row_icon::Kind::template_icon));
    QCOMPARE(row_icon_of(s, 0).index, 3);
    const qint64 hidden = bit_value(view_bit::hide_icon);
    QCOMPARE(int(row_icon_of(s, hidden).kind), int(row_icon::Kind::none));
    s.marker = 7;
    // The marker shows also while the template icons are hidden.
    QCOMPARE(int(row_icon_of(s, hidden).kind), int(row_icon::Kind::marker));
    QCOMPARE(row_icon_of(s, hidden).index, 7);
}

void TestSetList::indent()
{
    own_set s = named("1");
    s.packaging = 1;
    const PropertyContext ctx = context();
    QCOMPARE(cell_text(ctx, s, 31, 0), QStringLiteral("   ✓"));
    QCOMPARE(cell_text(ctx, s, 29, 0), QString());
    c.view_settings = 2; // codes shown: no indent
    QCOMPARE(cell_text(context(), s, 31, 0), QStringLiteral("1 = ✓"));
}

void TestSetList::sums_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("counted");
    QTest::addColumn<double>("price");
    QTest::newRow("plain") << 0 << QList<int>() << 2 << 30.0;
    QTest::newRow("with wishlist") << 16 << QList<int>() << 3 << 70.0;
    // The sold set's 7 points are worth 7 / 8 / 20 in pounds, taken off its purchase total.
    QTest::newRow("with gone sets") << 32 << QList<int>() << 3 << 129.95625;
    QTest::newRow("both") << 48 << QList<int>() << 4 << 169.95625;
    QTest::newRow("selection") << 48 + 64 << QList<int>{0, 3} << 2 << 109.95625;
    QTest::newRow("empty selection") << 64 << QList<int>() << 0 << 0.0;
}

void TestSetList::sums()
{
    QFETCH(int, view);
    QFETCH(QList<int>, selected);
    QFETCH(int, counted);
    QFETCH(double, price);
    c.sets = {named("1"), named("2", 0, 2), named("3"), named("4", 11)};
    c.sets[0].purc.price = 10;
    c.sets[1].purc.price = 40;
    c.sets[2].purc.price = 20;
    c.sets[3].purc.price = 100;
    c.sets[3].vip_points_get = 7;
    c.vip_stock = 3;
    c.view_settings = view;
    refresh(std::nullopt);
    const status_sums sums =
        sum_up(context(), rows, [&](size_t row) { return selected.contains(int(row)); });
    QCOMPARE(sums.rows, 4);
    QCOMPARE(sums.sets, 4);
    QCOMPARE(sums.counted, counted);
    QCOMPARE(sums.purchase, price);
    QCOMPARE(sums.vip_total, 10.0); // every set and the base stock, whatever is counted
}

void TestSetList::sumsDoNotDependOnTheOrder()
{
    // Shipping shared by two sets makes half cents: the purchase totals add up to 1918.455,
    // which a running sum rounds to .46 in one order and to .45 in the other.
    const struct
    {
        double price, shipping;
        qint64 items;
    } bought[] = {{295.42, 5.95, 2}, {233.13, 5.95, 1}, {312.25, 0, 1},
                  {360.67, 0, 1},    {343.67, 4.99, 1}, {355.41, 3.99, 1}};
    c.sets.clear();
    for (const auto &b : bought) {
        own_set s = named("1");
        s.purc.price = b.price;
        s.purc.shipc = b.shipping;
        s.purc.items = b.items;
        c.sets.push_back(s);
    }
    c.fmt_decimal = 44;
    c.fmt_thousand = 46;
    c.fmt_currency = 1;
    c.sort_col = prop::purchase_total;

    QStringList naive;
    QStringList shown;
    for (const qint64 direction : {sort_order::ascending, sort_order::descending}) {
        c.sort_dir = direction;
        refresh(std::nullopt);
        const PropertyContext &ctx = context();
        double running = 0;
        for (size_t row = 0; row < rows.size(); ++row)
            running += purchase_total(ctx, c.sets[rows.set_at(row)]);
        naive.append(QString::number(running, 'f', 2));
        const status_sums sums = sum_up(ctx, rows, [](size_t) { return true; });
        shown.append(status_texts(ctx, texts, sums)[10]);
    }
    QVERIFY2(naive[0] != naive[1], "the amounts no longer show the fault");
    const QString total = texts.text(u"VAL_P_Total") + QStringLiteral(":  1.918,46 €");
    QCOMPARE(shown, QStringList({total, total}));
}

void TestSetList::statusTexts()
{
    c.fmt_decimal = 44;
    c.fmt_thousand = 46;
    c.fmt_currency = 1;
    status_sums sums;
    sums.rows = 2048;
    sums.sets = 51234;
    sums.counted = 0;
    sums.purchase = 1234.5;
    sums.pieces = 12345;
    sums.vip_total = 1212.5;
    std::array<QString, 16> fields = status_texts(context(), texts, sums);
    // Every number with the collection's thousands separator; a sum of nothing says 0.
    QCOMPARE(fields[0], QStringLiteral("Sets:  2.048 / 51.234"));
    QCOMPARE(fields[2], texts.text(u"txt_counted") + QStringLiteral(":  0"));
    QCOMPARE(fields[4], texts.text(u"VAL_Pieces") + QStringLiteral(":  12.345"));
    QCOMPARE(fields[6], texts.text(u"VAL_FigAnz") + QStringLiteral(":  0"));
    QCOMPARE(fields[8], texts.text(u"VAL_UVP") + QStringLiteral(":  0,00 €"));
    QCOMPARE(fields[10], texts.text(u"VAL_P_Total") + QStringLiteral(":  1.234,50 €"));
    QCOMPARE(fields[14], texts.text(u"VAL_VIP") + QStringLiteral(":  1.212,5"));
    QVERIFY(fields[1].isEmpty() && fields[15].isEmpty());
    // Every text field names what its number is.
    for (int field = 0; field < 15; field += 2)
        QVERIFY2(fields[size_t(field)].contains(QStringLiteral(":  ")), qPrintable(fields[field]));

    c.fmt_thousand = 32;
    sums.counted = 2048;
    fields = status_texts(context(), texts, sums);
    QCOMPARE(fields[2], texts.text(u"txt_counted") + QStringLiteral(":  2 048"));
}

// A date field holds a date only from 0 up to below 2147483647; anything else is no date in
// every column, in the days until a reminder and in the sort keys.
void TestSetList::unusableDates_data()
{
    QTest::addColumn<qint64>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("days");
    QTest::newRow("-2") << qint64(-2) << QString() << QString();
    QTest::newRow("-1") << no_date << QString() << QString();
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << QString() << QString();
    QTest::newRow("0") << qint64(0) << QStringLiteral("01.01.1970")
                       << QStringLiteral("−20798 days");
    QTest::newRow("normal") << date_from_civil(2026, 12, 21, 9, 30) << QStringLiteral("21.12.2026")
                            << QStringLiteral("+10 days");
    QTest::newRow("2147483646") << qint64(2147483646) << QStringLiteral("19.01.2038")
                                << QStringLiteral("+4057 days");
    QTest::newRow("2147483647") << date_limit << QString() << QString();
    QTest::newRow("huge") << qint64(1'000'000'000'000) << QString() << QString();
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QString() << QString();
}

void TestSetList::unusableDates()
{
    QFETCH(qint64, date);
    QFETCH(QString, text);
    QFETCH(QString, days);
    clock.set(date_from_civil(2026, 12, 11, 12, 0));
    const bool valid = !text.isEmpty();
    own_set s = named("1");
    s.purc.date = date;
    s.sell.date = date;
    s.last_edit = date;
    s.reminder_date = date;
    const PropertyContext &ctx = context();
    for (const qint64 id :
         {prop::purchase_date, prop::sale_date, prop::last_edit, prop::reminder_date}) {
        QCOMPARE(cell_text(ctx, s, id, 0), text);
        // The value is also the sort key: no date sorts with the sets that have none.
        QCOMPARE(compute_value(ctx, s, id, 0).number, double(valid ? date : no_date));
    }
    QCOMPARE(cell_text(ctx, s, prop::days_until_reminder, 0), days);
    const double until = compute_value(ctx, s, prop::days_until_reminder, 0).number;
    QCOMPARE(until, double(days_until(ctx, date)));
    if (!valid) {
        QCOMPARE(until, 0.0);
        QCOMPARE(int(cell_colour(prop::days_until_reminder, s, until)), int(CellColour::standard));
    }
}

QTEST_GUILESS_MAIN(TestSetList)
#include "test_set_list.moc"
