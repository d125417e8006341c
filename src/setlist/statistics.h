// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tandora {

struct PropertyContext;

// The grouped statistics: what was spent on the collection or earned from it, per year, month,
// release year of the sets or shop.
enum class statistic {
    purchase_year,
    purchase_month,
    purchase_release,
    purchase_shop,
    sale_year,
    sale_month,
    sale_release,
    sale_shop,
};

// One line per group in case-insensitive key order: "key: amount (n Sets)", each ending in
// "\r". Wishlist entries and sets whose amount is 0 do not count; a date that is none groups as
// -1 (by year) or -1--1 (by month), an empty key as "?". Empty when no set has an amount.
QString grouped_statistics(const PropertyContext &ctx, statistic kind);

} // namespace tandora
