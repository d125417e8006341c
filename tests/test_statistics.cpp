// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/statistics.h"

#include "properties/dates.h"
#include "store/cache_records.h"

#include "property_fixture.h"

#include <QTest>

using namespace tandora;

namespace {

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

class TestStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groups_data();
    void groups();
};

void TestStatistics::groups_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("purchase by year")
        << int(statistic::purchase_year)
        << "-1: 5.00 € (1 Sets)\r2020: 1,100.50 € (2 Sets)\r2021: 30.00 € (2 Sets)\r";
    QTest::newRow("purchase by month")
        << int(statistic::purchase_month)
        << "-1--1: 5.00 € (1 Sets)\r2020-12: 1,100.50 € (2 Sets)\r2021-03: 30.00 € (2 Sets)\r";
    QTest::newRow("purchase by release year: no data sorts last as ?")
        << int(statistic::purchase_release) << "2019: 1,000.00 € (1 Sets)\r?: 135.50 € (4 Sets)\r";
    QTest::newRow("purchase by shop: letter case makes two groups")
        << int(statistic::purchase_shop)
        << "?: 5.00 € (1 Sets)\rShop: 1,010.00 € (2 Sets)\rshop: 20.00 € (1 Sets)\r"
           "Zed: 100.50 € (1 Sets)\r";
    QTest::newRow("sales: a negative total counts")
        << int(statistic::sale_year) << "2022: 70.00 € (2 Sets)\r";
    QTest::newRow("sales by shop")
        << int(statistic::sale_shop) << "eBay: −10.00 € (1 Sets)\rMarket: 80.00 € (1 Sets)\r";
}

void TestStatistics::groups()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    test::PropertyFixture f;
    f.c.fmt_decimal = 46;
    f.c.fmt_thousand = 44;
    database_bs released;
    released.filedate = 1;
    released.database.sets.year = 2019;
    const qint64 march = date_from_civil(2021, 3, 5);
    const qint64 december = date_from_civil(2020, 12, 24);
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
    for (own_set &s : f.c.sets) {
        if (!s.bs)
            s.bs = &empty_bs();
    }
    QCOMPARE(grouped_statistics(f.context(), statistic(kind)), text);
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "test_statistics.moc"
