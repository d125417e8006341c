// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/status_sums.h"

#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "setlist/collection_statistics.h"
#include "setlist/set_list.h"
#include "store/cache_records.h"

#include <cmath>

namespace tandora {

namespace {

// Neumaier's compensated sum: the rounding error of every addition is carried along and added
// at the end. A plain running sum of amounts such as shipping shares (2.975) may differ in the
// last cent with the order of the rows, so a sort would change the totals.
class CompensatedSum final
{
public:
    // This is Neumaier's step. Whichever of m_sum and x is larger in magnitude, the low bits the
    // rounding drops from the smaller one go into m_error. For example, adding 1e16, 1 and -1e16
    // gives 0 as a plain sum, but total() gives 1.
    void add(double x)
    {
        const double t = m_sum + x;
        m_error += std::fabs(m_sum) >= std::fabs(x) ? (m_sum - t) + x : (x - t) + m_sum;
        m_sum = t;
    }
    // The carried error is added only once, at the end.
    double total() const { return m_sum + m_error; }

private:
    double m_sum = 0;
    double m_error = 0;
};

} // namespace

bool counts_for_sums(const collection &c, const own_set &set, bool selected)
{
    // Each of these bits widens or narrows what counts. sum_wishlist lets wishlist entries count,
    // sum_gone lets gone sets count, and sum_selection limits the count to selected rows.
    const bool wishlist = has_bit(c.view_settings, view_bit::sum_wishlist);
    const bool gone = has_bit(c.view_settings, view_bit::sum_gone);
    const bool selection_only = has_bit(c.view_settings, view_bit::sum_selection);
    return (wishlist || set.template_ != template_code::wishlist) &&
           (gone || !is_gone(set.state)) && (!selection_only || selected);
}

std::vector<size_t> counted_sets(const collection &c, const SetList &rows,
                                 const std::function<bool(size_t row)> &selected)
{
    std::vector<size_t> out;
    out.reserve(rows.size());
    const bool selection_only = has_bit(c.view_settings, view_bit::sum_selection);
    for (size_t row = 0; row < rows.size(); ++row) {
        const size_t position = rows.set_at(row);
        // The && means selected is only called when sum_selection is on. Rows follow the
        // collection's order, so the positions come out ascending.
        if (counts_for_sums(c, c.sets[position], selection_only && selected(row)))
            out.push_back(position);
    }
    return out;
}

status_sums sum_up(const PropertyContext &ctx, const SetList &rows,
                   const std::function<bool(size_t row)> &selected)
{
    const collection &c = ctx.coll;
    status_sums sums;
    sums.rows = qint64(rows.size());
    sums.sets = qint64(c.sets.size());
    // The VIP total covers the stock plus every set of the collection, whatever the filters or the
    // selection. The other sums cover only counted rows.
    CompensatedSum vip;
    vip.add(c.vip_stock);
    for (const own_set &s : c.sets)
        vip.add(vip_balance(ctx, s));
    sums.vip_total = vip.total();

    CompensatedSum retail;
    CompensatedSum purchase;
    CompensatedSum sales;
    CompensatedSum pieces;
    CompensatedSum minifigs;
    for (size_t row = 0; row < rows.size(); ++row) {
        const own_set &s = c.sets[rows.set_at(row)];
        // This applies the same rule as counted_sets, so sums.counted matches the size of that
        // function's result for the same rows and selection.
        if (!counts_for_sums(c, s,
                             has_bit(c.view_settings, view_bit::sum_selection) && selected(row)))
            continue;
        ++sums.counted;
        retail.add(retail_price(ctx, s));
        purchase.add(purchase_total(ctx, s));
        sales.add(s.sales_value);
        // Pieces and minifigures go through the compensated sum as doubles too. status_texts shows
        // them with count.
        pieces.add(double(piece_count(s)));
        minifigs.add(double(set_data(s).minifigs));
    }
    sums.retail = retail.total();
    sums.purchase = purchase.total();
    sums.sales = sales.total();
    sums.pieces = pieces.total();
    sums.minifigs = minifigs.total();
    return sums;
}

std::array<QString, 16> status_texts(const PropertyContext &ctx, const Texts &texts,
                                     const status_sums &sums)
{
    const QString gap = QStringLiteral(":  ");
    // Every field says a number, 0 included, grouped with the collection's separator.
    const auto count = [&](double v) { return count_text(ctx, v); };
    const auto amount = [&](double v) { return money_text(ctx, v); };
    // Only the even indices are filled. The odd ones stay empty strings.
    std::array<QString, 16> fields;
    fields[0] = texts.text(u"txt_sets") + gap + count(double(sums.rows)) + QStringLiteral(" / ") +
                count(double(sums.sets));
    fields[2] = texts.text(u"txt_counted") + gap + count(double(sums.counted));
    fields[4] = texts.text(u"VAL_Pieces") + gap + count(sums.pieces);
    fields[6] = texts.text(u"VAL_FigAnz") + gap + count(sums.minifigs);
    fields[8] = texts.text(u"VAL_UVP") + gap + amount(sums.retail);
    fields[10] = texts.text(u"VAL_P_Total") + gap + amount(sums.purchase);
    fields[12] = texts.text(u"VAL_Sales_Value") + gap + amount(sums.sales);
    // Unlike the other amounts, the VIP total is formatted with with_zero(ctx), with -1 passed as
    // the decimal count and no currency symbol.
    fields[14] = texts.text(u"VAL_VIP") + gap +
                 format_number(with_zero(ctx), sums.vip_total, -1, {}, format_grouped);
    return fields;
}

} // namespace tandora
