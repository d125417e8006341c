// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace tandora {

class Texts;
struct NumberFormat;
struct PropertyContext;

// The collection's number format, saying 0 where the view options would leave a zero empty.
NumberFormat with_zero(const PropertyContext &ctx);
// An amount with two decimals and the currency's symbol, and a whole number, in the collection's
// formats; zero shows as a number whatever the view options say.
QString money_text(const PropertyContext &ctx, double amount);
QString count_text(const PropertyContext &ctx, double count);

// A month as one number: year * 12 + month - 1.
inline constexpr qint64 month_number(qint64 year, qint64 month)
{
    return year * 12 + month - 1;
}
// "2021-03".
QString month_text(qint64 month);

// The collection at the end of a month: the sets owned, and what was spent on purchases and
// received from sales up to then.
struct month_totals
{
    qint64 month = 0; // month_number
    qint64 owned = 0;
    double spent = 0;
    double received = 0;
    bool changed = false; // a purchase or a sale in this month
};

// The collection over time, from the purchase and sale dates.
struct time_statistic
{
    // Every month from the first purchase or sale to the later of the last one and now; at most
    // max_months, events before the first shown month count in it.
    std::vector<month_totals> months;
    // What the sets still owned (not sold, given away or lost) are worth now: their sales value
    // where the user gave one, otherwise their retail price.
    double estimated_value = 0;
    qint64 owned_now = 0;
    // Sets without a purchase date: in no month, only counted; the first of them by key.
    qint64 undated = 0;
    QStringList undated_keys;
    // Sales with an amount but without a sale date: in no month.
    qint64 undated_sales = 0;
};
inline constexpr qint64 max_months = 600;
inline constexpr qsizetype max_named_sets = 10;

// Over the sets at the given positions of the collection; wishlist entries do not count. A set
// owns from its purchase month until its sale month.
time_statistic sets_over_time(const PropertyContext &ctx, std::span<const size_t> listed);

// A line per month with a purchase or a sale ("2021-03: 4 sets owned, 1,100.50 € spent to
// date, 80.00 € received to date"), then the estimated value and the sets without dates, each
// line ending in "\r". Empty without any set.
QString over_time_text(const PropertyContext &ctx, const Texts &texts, const time_statistic &t);
// The line of one month, without its end.
QString month_line(const PropertyContext &ctx, const Texts &texts, const month_totals &m);
// The note on what has no date: the sets without a purchase date named, the undated sales
// counted; empty when everything has its date.
QString undated_note(const Texts &texts, const time_statistic &t);

// The sets of one theme of the cached catalogue data.
struct theme_totals
{
    QString theme; // "?" for data without a theme
    qint64 sets = 0;
    qint64 pieces = 0;
    double spent = 0;
};

struct theme_statistic
{
    std::vector<theme_totals> themes; // most sets first, then most spent, then by name
    theme_totals without_data;        // sets without catalogue data
    theme_totals total;
};

// Over the sets at the given positions of the collection; wishlist entries do not count.
theme_statistic sets_by_theme(const PropertyContext &ctx, std::span<const size_t> listed);

// The first count themes, then the rest as one ("other") and the sets without data, each only
// when it has sets.
std::vector<theme_totals> top_themes(const theme_statistic &t, size_t count, const Texts &texts);

// A line per theme ("Harbour: 3 sets, 1,204 pieces, 240.00 € spent"), the sets without data
// last, each ending in "\r". Empty without any set.
QString theme_text(const PropertyContext &ctx, const Texts &texts, const theme_statistic &t);
QString theme_line(const PropertyContext &ctx, const Texts &texts, const theme_totals &theme);

} // namespace tandora
