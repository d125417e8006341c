// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/statistics.h"

#include "core/commands.h"
#include "properties/dates.h"
#include "setlist/chart_data.h"
#include "setlist/collection_statistics.h"
#include "store/cache_records.h"

#include "property_fixture.h"

#include <QTest>

using namespace tandora;

namespace {

// Makes an owned set with a purchase price, day number and shop; sell.date -1 with no sale price
// keeps it unsold, so only sets given a sale later show up in the sales rows.
own_set bought(double price, qint64 date, const char *shop)
{
    own_set s;
    s.number = QStringLiteral("1");
    s.purc.price = price;
    s.purc.date = date;
    s.purc.platform = QString::fromUtf8(shop);
    s.sell.date = -1;
    return s;
}

} // namespace

// Each slot checks one layer of the statistics: grouped text, filtering by listed positions, the
// over-time and theme results on a collection worked out by hand, the chart description built from
// them, axis rounding, and the table that ties each statistic to a command and a name.
class TestStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groups_data();
    void groups();
    void listedSetsOnly();
    void collection_data();
    void collection();
    void overTimeMonths();
    void charts_data();
    void charts();
    void roundAxis_data();
    void roundAxis();
    void everyStatisticHasARow();
};

// Each row pairs a statistic with the full text expected from the seven sets built in groups();
// groups are joined by "\r" and each shows its total in euros and its set count.
void TestStatistics::groups_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // The set bought without a date (-1) forms its own group keyed -1; set 5 with price 0 and the
    // wishlist set are absent, so 2021 holds 10 + 20 = 30 over 2 sets.
    QTest::newRow("purchase by year")
        << int(statistic::purchase_year)
        << "-1: 5.00 € (1 Sets)\r2020: 1,100.50 € (2 Sets)\r2021: 30.00 € (2 Sets)\r";
    // The undated set appears here under the key -1--1.
    QTest::newRow("purchase by month")
        << int(statistic::purchase_month)
        << "-1--1: 5.00 € (1 Sets)\r2020-12: 1,100.50 € (2 Sets)\r2021-03: 30.00 € (2 Sets)\r";
    // Only set 0 points at a record with a release year; the other four counted purchases, 100.5 +
    // 10 + 20 + 5 = 135.50, fall under ?, which is listed after the years.
    QTest::newRow("purchase by release year: no data sorts last as ?")
        << int(statistic::purchase_release) << "2019: 1,000.00 € (1 Sets)\r?: 135.50 € (4 Sets)\r";
    // The empty shop becomes ?, and "Shop" and "shop" stay separate groups, ordered Shop, shop,
    // Zed; Shop holds 1000 + 10, and the 0-price set 5 adds nothing.
    QTest::newRow("purchase by shop: letter case makes two groups")
        << int(statistic::purchase_shop)
        << "?: 5.00 € (1 Sets)\rShop: 1,010.00 € (2 Sets)\rshop: 20.00 € (1 Sets)\r"
           "Zed: 100.50 € (1 Sets)\r";
    // Set 1 sold for 80 and set 2 for 5 with 15 costs, a net -10; both sold in 2022, so the year
    // totals 70 over 2 sets.
    QTest::newRow("sales: a negative total counts")
        << int(statistic::sale_year) << "2022: 70.00 € (2 Sets)\r";
    // A net loss prints with the U+2212 minus sign, and each sale platform forms its own group.
    QTest::newRow("sales by shop")
        << int(statistic::sale_shop) << "eBay: −10.00 € (1 Sets)\rMarket: 80.00 € (1 Sets)\r";
}

void TestStatistics::groups()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    test::PropertyFixture f;
    // Separator settings that give the 1,100.50 form used in every expected text.
    f.c.fmt_decimal = 46;
    f.c.fmt_thousand = 44;
    // The only catalogue record with a release year; set 0 points at it.
    database_bs released;
    released.filedate = 1;
    released.database.sets.year = 2019;
    const qint64 march = date_from_civil(2021, 3, 5);
    const qint64 december = date_from_civil(2020, 12, 24);
    // The expectations refer to sets by position: 0 and 1 bought in December 2020, 2, 3, 5 and 6
    // in March 2021, 4 without a date.
    f.c.sets = {bought(1000, december, "Shop"),
                bought(100.5, december, "Zed"),
                bought(10, march, "Shop"),
                bought(20, march, "shop"),
                bought(5, -1, ""),
                bought(0, march, "Shop"),
                bought(999, march, "Shop")};
    f.c.sets[0].bs = &released;
    f.c.sets[6].template_ = template_code::wishlist; // never counts
    own_set &sold = f.c.sets[1];
    sold.sell.date = date_from_civil(2022, 1, 2);
    sold.sell.price = 80;
    sold.sell.platform = QStringLiteral("Market");
    own_set &loss = f.c.sets[2];
    loss.sell.date = date_from_civil(2022, 6, 1);
    loss.sell.price = 5;
    loss.sell.costs = 15; // costs above the price
    loss.sell.items = 1;
    loss.sell.platform = QStringLiteral("eBay");
    // Sets still without a record get the shared empty one, so no set keeps a null bs when the
    // statistic reads it.
    for (own_set &s : f.c.sets) {
        if (!s.bs)
            s.bs = &empty_bs();
    }
    // grouped_statistics renders the chosen statistic over the fixture's sets as one text.
    QCOMPARE(grouped_statistics(f.context(), statistic(kind)), text);
}

// The filters decide: only the listed sets count.
void TestStatistics::listedSetsOnly()
{
    test::PropertyFixture f;
    const qint64 march = date_from_civil(2021, 3, 5);
    // Set 1 (Shop, 20) is left out of the listed positions, so Shop totals only set 0's 10 and
    // counts 1.
    f.c.sets = {bought(10, march, "Shop"), bought(20, march, "Shop"), bought(40, march, "Zed")};
    for (own_set &s : f.c.sets)
        s.bs = &empty_bs();
    const size_t listed[] = {2, 0, 7}; // a position past the end is ignored
    const std::vector<stat_group> groups =
        group_sets(f.context(), statistic::purchase_shop, listed);
    // Two groups remain in key order, Shop before Zed, though position 2 is listed first.
    QCOMPARE(groups.size(), size_t(2));
    QCOMPARE(groups[0].key, "Shop");
    QCOMPARE(groups[0].amount, 10.0);
    QCOMPARE(groups[0].count, 1);
    QCOMPARE(groups[1].key, "Zed");
    QCOMPARE(groups[1].amount, 40.0);
}

namespace {

// A small collection worked out by hand, "now" in June 2021:
//   0 10001-1 Castle, 500 pieces, bought 2021-01-10 for 100, sales value 150
//   1 10002-1 Castle, 300 pieces, bought 2021-01-20 for 50, sold 2021-03-05 for 80
//   2 10002-1 Castle (a copy), bought 2021-03-01 for 60, retail price 70
//   3 20001-1 Space, 200 pieces, bought without a date for 25, retail price 30
//   4 30001-1 without catalogue data, bought 2021-02-14 for 40
//   5 40001-1 on the wishlist: never counts
//   6 50001-1 Space, 100 pieces, bought 2020-12-24 for 10, sold without a date for 5 (gone)
struct HandCollection
{
    test::PropertyFixture f;
    // The records live as members so the bs pointers set in the constructor stay valid as long as
    // the struct.
    database_bs castle_a;
    database_bs castle_b;
    database_bs space_a;
    database_bs space_b;

    HandCollection()
    {
        f.c.fmt_decimal = 46;
        f.c.fmt_thousand = 44;
        f.c.fmt_currency = 1; // euros, German retail prices
        // "Now" is 15 June 2021, so the month range of the over-time statistic ends at 2021-06.
        f.clock.set(date_from_civil(2021, 6, 15));
        // Fills a record's theme, piece count and German retail price and sets filedate, as on the
        // released record in groups().
        const auto data = [](database_bs &d, const char *theme, qint64 pieces, double retail) {
            d.filedate = 1;
            d.database.sets.theme = QString::fromUtf8(theme);
            d.database.sets.pieces = pieces;
            d.database.sets.LEGOCom.DE.retailPrice = retail;
        };
        data(castle_a, "Castle", 500, 0);
        data(castle_b, "Castle", 300, 70);
        data(space_a, "Space", 200, 30);
        data(space_b, "Space", 100, 0);
        // A purchase with no shop and version 1, which gives number texts such as 20001-1.
        const auto set = [](const char *number, double price, qint64 date) {
            own_set s = bought(price, date, "");
            s.number = QString::fromUtf8(number);
            s.version = 1;
            return s;
        };
        f.c.sets = {set("10001", 100, date_from_civil(2021, 1, 10)),
                    set("10002", 50, date_from_civil(2021, 1, 20)),
                    set("10002", 60, date_from_civil(2021, 3, 1)),
                    set("20001", 25, -1),
                    set("30001", 40, date_from_civil(2021, 2, 14)),
                    set("40001", 999, date_from_civil(2021, 1, 1)),
                    set("50001", 10, date_from_civil(2020, 12, 24))};
        f.c.sets[0].bs = &castle_a;
        f.c.sets[0].sales_value = 150;
        f.c.sets[1].bs = &castle_b;
        f.c.sets[1].sell.date = date_from_civil(2021, 3, 5);
        f.c.sets[1].sell.price = 80;
        // Sold in March for 80: counts in that month's received total and drops out of the owned
        // count.
        f.c.sets[1].state = state_code::sold;
        f.c.sets[2].bs = &castle_b;
        f.c.sets[3].bs = &space_a;
        f.c.sets[4].bs = &empty_bs();
        f.c.sets[5].bs = &castle_a;
        f.c.sets[5].template_ = template_code::wishlist;
        f.c.sets[6].bs = &space_b;
        // A sale price with no date: reported as a sale without a date, and this set is absent
        // from the estimated value of 4 sets.
        f.c.sets[6].sell.price = 5;
        f.c.sets[6].state = state_code::given_away;
    }
};

} // namespace

void TestStatistics::collection_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QString>("text");
    // Positions 0 through 6; the wishlist set 5 is listed but never counted.
    const QList<int> all = {0, 1, 2, 3, 4, 5, 6};
    // Running totals: December 10 (set 6); January +100 +50 = 160 with 3 owned; February +40 =
    // 200; March +60 = 260 with set 1 sold, so 4 owned and 80 received; April to June print
    // nothing. Value now is 150 (set 0's sales value) + 70 + 30 retail = 250.
    QTest::newRow("over time: a line per month with a purchase or sale")
        << int(statistic::over_time) << all
        << "2020-12: 1 sets owned, 10.00 € spent to date, 0.00 € received to date\r"
           "2021-01: 3 sets owned, 160.00 € spent to date, 0.00 € received to date\r"
           "2021-02: 4 sets owned, 200.00 € spent to date, 0.00 € received to date\r"
           "2021-03: 4 sets owned, 260.00 € spent to date, 80.00 € received to date\r"
           "Estimated value now: 250.00 € (4 sets)\r"
           "Without purchase date: 1 (20001-1)\r"
           "Sales without a date: 1\r";
    // Only set 0 has a dated purchase; set 3 adds its 30 retail price to the value, 150 + 30 =
    // 180.
    QTest::newRow("over time of the listed sets")
        << int(statistic::over_time) << QList<int>{0, 3}
        << "2021-01: 1 sets owned, 100.00 € spent to date, 0.00 € received to date\r"
           "Estimated value now: 180.00 € (2 sets)\r"
           "Without purchase date: 1 (20001-1)\r";
    // The text stays empty when no listed set counts.
    QTest::newRow("over time of the wishlist alone: nothing")
        << int(statistic::over_time) << QList<int>{5} << QString();
    // Castle sums 500 + 300 + 300 pieces and 100 + 50 + 60 spent; Space 200 + 100 pieces and 25 +
    // 10; set 4 has no record and is placed last.
    QTest::newRow("themes: most sets first, no data last")
        << int(statistic::theme) << all
        << "Castle: 3 sets, 1,100 pieces, 210.00 € spent\r"
           "Space: 2 sets, 300 pieces, 35.00 € spent\r"
           "No catalogue data: 1 sets, 0 pieces, 40.00 € spent\r";
    // The order follows the sets per theme, not the listed order 6, 4.
    QTest::newRow("themes of the listed sets")
        << int(statistic::theme) << QList<int>{6, 4}
        << "Space: 1 sets, 100 pieces, 10.00 € spent\r"
           "No catalogue data: 1 sets, 0 pieces, 40.00 € spent\r";
}

void TestStatistics::collection()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, listed);
    QFETCH(QString, text);
    HandCollection h;
    // compute_statistic takes positions as size_t, so the QList<int> is copied into a vector.
    std::vector<size_t> positions(listed.begin(), listed.end());
    const statistic_result r =
        compute_statistic(h.f.context(), h.f.texts, statistic(kind), positions);
    QCOMPARE(r.text, text);
}

// The months run on to now without gaps; a purchase long ago counts in the first month shown.
void TestStatistics::overTimeMonths()
{
    HandCollection h;
    const std::vector<size_t> all = all_positions(h.f.c);
    time_statistic t = sets_over_time(h.f.context(), all);
    // 2020-12 through 2021-06 makes 7 months, including April and May where nothing changed.
    QCOMPARE(t.months.size(), size_t(7));
    QCOMPARE(month_text(t.months.front().month), "2020-12");
    QCOMPARE(month_text(t.months.back().month), "2021-06");
    QCOMPARE(t.months.back().owned, 4);
    QVERIFY(!t.months[4].changed);

    // A purchase in 1970 reaches back beyond the cap, so the list holds max_months months and that
    // purchase folds into the first month shown: 1 set and 25 spent, with no undated purchase
    // left.
    h.f.c.sets[3].purc.date = date_from_civil(1970, 1, 2);
    t = sets_over_time(h.f.context(), all);
    QCOMPARE(qint64(t.months.size()), max_months);
    QCOMPARE(t.months.front().owned, 1);
    QCOMPARE(t.months.front().spent, 25.0);
    QCOMPARE(t.undated, 0);
}

void TestStatistics::charts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qsizetype>("categories");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("note");
    // Five categories: the undated purchase, named "no date", before the four months; two series.
    QTest::newRow("purchases per month: the undated group named")
        << int(statistic::purchase_month) << qsizetype(5)
        << QStringList{"no date", "2020-12", "2021-01", "2021-02", "2021-03"} << 2 << QString();
    // Seven months up to "now" and four series, one of them the reference; the note repeats the
    // text lines joined by "\n".
    QTest::newRow("over time: a point per month, the reference, the note")
        << int(statistic::over_time) << qsizetype(7)
        << QStringList{"2020-12", "2021-01", "2021-02", "2021-03", "2021-04", "2021-05", "2021-06"}
        << 4 << "Without purchase date: 1 (20001-1)\nSales without a date: 1";
    // Three series of percentage shares over three themes.
    QTest::newRow("themes: shares of sets, pieces and money")
        << int(statistic::theme) << qsizetype(3)
        << QStringList{"Castle", "Space", "No catalogue data"} << 3 << QString();
}

void TestStatistics::charts()
{
    QFETCH(int, kind);
    QFETCH(qsizetype, categories);
    QFETCH(QStringList, labels);
    QFETCH(int, series);
    QFETCH(QString, note);
    HandCollection h;
    const statistic_result r =
        compute_statistic(h.f.context(), h.f.texts, statistic(kind), all_positions(h.f.c));
    const chart_description &c = r.chart;
    QCOMPARE(c.categories, categories);
    QStringList shown;
    for (const chart_tick &t : c.category_axis.ticks)
        shown.append(t.label);
    QCOMPARE(shown, labels);
    QCOMPARE(int(c.series.size()), series);
    QCOMPARE(c.note, note);
    for (const chart_series &s : c.series) {
        // A reference series carries one value and one hover text; every other series carries one
        // per category.
        const size_t points = s.kind == series_kind::reference ? 1 : size_t(categories);
        QCOMPARE(s.values.size(), points);
        QCOMPARE(s.hover.size(), points);
        for (double v : s.values) {
            // Series drawn on the right axis are checked against the count axis, the rest against
            // the value axis.
            const chart_axis &axis = s.right_axis ? c.count_axis : c.value_axis;
            QVERIFY2(v >= axis.min && v <= axis.max, qPrintable(s.name));
        }
    }
    QVERIFY(!c.value_axis.ticks.empty());
    if (kind == int(statistic::theme)) {
        // Castle: 3 of 6 sets, 1,100 of 1,400 pieces, 210 of 285 spent.
        QCOMPARE(c.series[0].values[0], 50.0);
        QCOMPARE(c.series[1].values[0], 1100.0 / 1400 * 100);
        QCOMPARE(c.series[2].values[0], 210.0 / 285 * 100);
        QCOMPARE(c.value_axis.ticks.back().label, "80 %");
    }
    if (kind == int(statistic::over_time)) {
        // series[2] is the reference at the estimated value of 250; series[3] ends at 4 sets
        // owned.
        QCOMPARE(c.series[2].kind, series_kind::reference);
        QCOMPARE(c.series[2].values[0], 250.0);
        QCOMPARE(c.series[3].values.back(), 4.0);
    }
}

void TestStatistics::roundAxis_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QList<double>>("ticks");
    // 0..1100.5 takes a step of 200 and extends the top to 1200.
    QTest::newRow("money") << 0.0 << 1100.5 << false
                           << QList<double>{0, 200, 400, 600, 800, 1000, 1200};
    // A minimum of -10 is extended down to -20 with a step of 20.
    QTest::newRow("below zero") << -10.0 << 80.0 << false << QList<double>{-20, 0, 20, 40, 60, 80};
    // With whole set the steps stay integers: 0..3 in steps of 1.
    QTest::newRow("counts stay whole") << 0.0 << 3.0 << true << QList<double>{0, 1, 2, 3};
    // An empty range still yields an axis from 0 to 1.
    QTest::newRow("nothing") << 0.0 << 0.0 << true << QList<double>{0, 1};
    // A NaN minimum yields the ticks 0 and 0.2.
    QTest::newRow("not a number") << qQNaN() << 5.0 << false << QList<double>{0, 0.2};
}

void TestStatistics::roundAxis()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, whole);
    QFETCH(QList<double>, ticks);
    const chart_axis axis = round_axis(min, max, 6, whole);
    QList<double> values;
    for (const chart_tick &t : axis.ticks)
        values.append(t.value);
    QCOMPARE(values, ticks);
    // The axis limits coincide with its outer ticks.
    QCOMPARE(axis.min, ticks.front());
    QCOMPARE(axis.max, ticks.back());
}

// Every statistic reaches the menu and the command line by one row.
void TestStatistics::everyStatisticHasARow()
{
    // Ten rows; each must map back to itself by its command and by its command-line name, and a
    // menu text starting with '?' counts here as unresolved.
    QCOMPARE(statistic_rows().size(), size_t(10));
    for (const statistic_row &row : statistic_rows()) {
        QCOMPARE(statistic_of_command(row.command), &row);
        QCOMPARE(statistic_named(QString::fromLatin1(row.cli_name)), &row);
        QVERIFY(!test::PropertyFixture().texts.text(row.menu_text).startsWith(u'?'));
    }
    // A command or name outside the table resolves to nullptr.
    QCOMPARE(statistic_of_command(cmd::stat_memory), nullptr);
    QCOMPARE(statistic_named(u"weekday"), nullptr);
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "test_statistics.moc"
