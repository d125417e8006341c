// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/statistics.h"

#include "core/commands.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "store/cache_records.h"
#include "store/records.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace tandora {

namespace {

// The table lists the statistics in the order of the statistic enum, and statistic_rows hands them
// out in that order. The lookups below scan it from the start and return the first match.
constexpr statistic_row rows[] = {
    {.kind = statistic::purchase_year,
     .command = cmd::stat_purchase_year,
     .cli_name = "purchase-year",
     .menu_text = u"MID_Stat_P_Year"},
    {.kind = statistic::purchase_month,
     .command = cmd::stat_purchase_month,
     .cli_name = "purchase-month",
     .menu_text = u"MID_Stat_P_Mond"},
    {.kind = statistic::purchase_release,
     .command = cmd::stat_purchase_release,
     .cli_name = "purchase-release",
     .menu_text = u"MID_Stat_P_Rele"},
    {.kind = statistic::purchase_shop,
     .command = cmd::stat_purchase_shop,
     .cli_name = "purchase-shop",
     .menu_text = u"MID_Stat_P_Shop"},
    {.kind = statistic::sale_year,
     .command = cmd::stat_sale_year,
     .cli_name = "sale-year",
     .menu_text = u"MID_Stat_S_Year"},
    {.kind = statistic::sale_month,
     .command = cmd::stat_sale_month,
     .cli_name = "sale-month",
     .menu_text = u"MID_Stat_S_Mond"},
    {.kind = statistic::sale_release,
     .command = cmd::stat_sale_release,
     .cli_name = "sale-release",
     .menu_text = u"MID_Stat_S_Rele"},
    {.kind = statistic::sale_shop,
     .command = cmd::stat_sale_shop,
     .cli_name = "sale-shop",
     .menu_text = u"MID_Stat_S_Shop"},
    {.kind = statistic::over_time,
     .command = cmd::stat_over_time,
     .cli_name = "over-time",
     .menu_text = u"MID_Stat_Time"},
    {.kind = statistic::theme,
     .command = cmd::stat_theme,
     .cli_name = "theme",
     .menu_text = u"MID_Stat_Theme"},
};

// A running amount and set count for one key while group_sets collects them.
struct group
{
    double sum = 0;
    qint64 count = 0;
};

QString year_key(qint64 date)
{
    // A missing date gives "-1". That is a group of its own, not the "?" group.
    return has_date(date) ? QString::number(civil_from_date(date).year) : QStringLiteral("-1");
}

QString month_key(qint64 date)
{
    if (!has_date(date))
        return QStringLiteral("-1--1");
    const civil_time t = civil_from_date(date);
    // The month is padded to two digits, so that "2021-03" sorts before "2021-11" in the text
    // order group_sets uses.
    return QString::number(t.year) + u'-' + QStringLiteral("%1").arg(t.month, 2, 10, QChar(u'0'));
}

QString key_of(const own_set &s, statistic kind)
{
    switch (kind) {
    case statistic::purchase_year:
        return year_key(s.purc.date);
    case statistic::purchase_month:
        return month_key(s.purc.date);
    case statistic::sale_year:
        return year_key(s.sell.date);
    case statistic::sale_month:
        return month_key(s.sell.date);
    case statistic::purchase_release:
    case statistic::sale_release: {
        // A release year of 0 yields an empty key, which group_sets files under "?".
        const qint64 year = set_data(s).year;
        return year == 0 ? QString() : QString::number(year);
    }
    case statistic::purchase_shop:
        // The shop text is used as it stands, so "Shop" and "shop" are different groups. An empty
        // shop becomes "?".
        return s.purc.platform;
    case statistic::sale_shop:
        return s.sell.platform;
    // These two have no key. Should one arrive here, its sets all fall into the "?" group.
    case statistic::over_time:
    case statistic::theme:
        break;
    }
    return {};
}

bool is_purchase(statistic kind)
{
    // This relies on the enum's order: the four purchase kinds come first. A new kind placed
    // before purchase_shop would be counted as a purchase.
    return kind <= statistic::purchase_shop;
}

} // namespace

std::span<const statistic_row> statistic_rows()
{
    return rows;
}

const statistic_row *statistic_of_command(int id)
{
    // The pointer returned points into the static table, so it stays valid for the whole run. It
    // is nullptr when no row has this command id.
    const auto it = std::find_if(std::begin(rows), std::end(rows),
                                 [id](const statistic_row &r) { return r.command == id; });
    return it == std::end(rows) ? nullptr : it;
}

const statistic_row *statistic_named(QStringView cli_name)
{
    const auto it =
        std::find_if(std::begin(rows), std::end(rows), [cli_name](const statistic_row &r) {
            // The match is exact and case-sensitive, so "Theme" finds no row.
            return cli_name == QLatin1StringView(r.cli_name);
        });
    return it == std::end(rows) ? nullptr : it;
}

std::vector<stat_group> group_sets(const PropertyContext &ctx, statistic kind,
                                   std::span<const size_t> listed)
{
    // Q_ASSERT checks only in debug builds.
    Q_ASSERT(is_grouped(kind));
    QHash<QString, group> groups;
    // reserve only sizes the table in advance. More groups than this still fit.
    groups.reserve(512);
    for (const own_set *counted : counted_sets(ctx.coll, listed)) {
        const own_set &s = *counted;
        // Purchase kinds sum purchase_total and sale kinds sum sale_total. A set whose amount is
        // exactly 0 adds to neither the sum nor the count of any group.
        const double amount = is_purchase(kind) ? purchase_total(ctx, s) : sale_total(s);
        if (amount == 0)
            continue;
        QString key = key_of(s, kind);
        if (key.isEmpty())
            key = QStringLiteral("?");
        // operator[] inserts a zeroed group the first time a key is seen.
        group &g = groups[key];
        g.sum += amount;
        ++g.count;
    }
    std::vector<stat_group> result;
    result.reserve(size_t(groups.size()));
    // QHash yields its entries in no set order, so the sort below alone decides the order of the
    // output.
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        result.push_back({.key = it.key(), .amount = it->sum, .count = it->count});
    std::sort(result.begin(), result.end(), [](const stat_group &a, const stat_group &b) {
        const int c = a.key.compare(b.key, Qt::CaseInsensitive);
        // Keys that differ only in case fall back to the case-sensitive compare, which keeps the
        // order strict and repeatable. For example, "eBay" comes before "ebay" because 'B' is
        // below 'b'. As text, "-1" sorts before years and "?" sorts after digits.
        return c != 0 ? c < 0 : a.key < b.key;
    });
    return result;
}

QString grouped_text(const PropertyContext &ctx, std::span<const stat_group> groups)
{
    QString text;
    for (const stat_group &g : groups) {
        // Each amount shows two decimals, the currency's symbol and grouped thousands. Each line
        // ends in "\r", with nothing after the last group.
        text += g.key + QStringLiteral(": ") +
                format_number(ctx.format, g.amount, 2, ctx.currency.symbol1, format_grouped) +
                QStringLiteral(" (") + QString::number(g.count) + QStringLiteral(" Sets)\r");
    }
    return text;
}

QString grouped_statistics(const PropertyContext &ctx, statistic kind)
{
    return grouped_text(ctx, group_sets(ctx, kind, all_positions(ctx.coll)));
}

std::vector<const own_set *> counted_sets(const collection &c, std::span<const size_t> listed)
{
    std::vector<const own_set *> counted;
    counted.reserve(listed.size());
    for (const size_t position : listed) {
        // Positions past the end are skipped without error, and wishlist entries are dropped here,
        // before any statistic sees them.
        if (position < c.sets.size() && c.sets[position].template_ != template_code::wishlist)
            counted.push_back(&c.sets[position]);
    }
    return counted;
}

std::vector<size_t> all_positions(const collection &c)
{
    std::vector<size_t> positions(c.sets.size());
    std::iota(positions.begin(), positions.end(), size_t(0));
    return positions;
}

} // namespace tandora
