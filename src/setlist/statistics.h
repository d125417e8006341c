// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <span>
#include <vector>

namespace tandora {

struct PropertyContext;
struct collection;
struct own_set;

// The statistics of the Statistic menu: what was spent on the collection or earned from it, per
// year, month, release year of the sets or shop (the eight grouped ones), the collection over
// time and the sets per theme.
enum class statistic {
    purchase_year,
    purchase_month,
    purchase_release,
    purchase_shop,
    sale_year,
    sale_month,
    sale_release,
    sale_shop,
    over_time,
    theme,
};

constexpr bool is_grouped(statistic kind)
{
    return kind <= statistic::sale_shop;
}

// One row per statistic: its command id, its name for `tandora-cli stats --by` and the
// language key of its menu entry.
struct statistic_row
{
    statistic kind;
    int command;
    const char *cli_name;
    const char16_t *menu_text;
};
std::span<const statistic_row> statistic_rows();
const statistic_row *statistic_of_command(int id);
const statistic_row *statistic_named(QStringView cli_name);

// One group of a grouped statistic: its key as the text shows it, the sum of the amounts and
// the number of sets with an amount.
struct stat_group
{
    QString key;
    double amount = 0;
    qint64 count = 0;
};

// The groups of a grouped statistic over the sets at the given positions of the collection, in
// case-insensitive key order. Wishlist entries and sets whose amount is 0 do not count; a date
// that is none groups as -1 (by year) or -1--1 (by month), an empty key as "?".
std::vector<stat_group> group_sets(const PropertyContext &ctx, statistic kind,
                                   std::span<const size_t> listed);

// One line per group: "key: amount (n Sets)", each ending in "\r". Empty without groups.
QString grouped_text(const PropertyContext &ctx, std::span<const stat_group> groups);

// The text of a grouped statistic over every set of the collection.
QString grouped_statistics(const PropertyContext &ctx, statistic kind);

// The sets at these positions that statistics count: every one but wishlist entries, in the
// order given; positions past the end are passed over.
std::vector<const own_set *> counted_sets(const collection &c, std::span<const size_t> listed);

// The positions of every set of the collection, in order.
std::vector<size_t> all_positions(const collection &c);

} // namespace tandora
