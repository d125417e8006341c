// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "properties/property_values.h"

#include "core/clock.h"
#include "core/folders.h"
#include "core/leading_number.h"
#include "core/text_file.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "properties/formatting.h"
#include "store/cache_records.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace tandora {

// Counts how many sets share each set key, reserving for the case where all keys differ. Example:
// three sets, two with key k1 and one with k2, give k1 → 2 and k2 → 1.
QuantityTable build_quantity_table(const collection &c)
{
    QuantityTable table;
    table.reserve(qsizetype(c.sets.size()));
    for (const own_set &s : c.sets)
        ++table[set_key(s)];
    return table;
}

// A set without its database record reads a shared empty record instead, so every accessor below
// can read fields without a null check.
const database_bs &set_data_record(const own_set &set)
{
    return set.bs ? *set.bs : empty_bs();
}

// The same fallback for the minifigure record.
const database_bl &minifig_record(const own_set &set)
{
    return set.bl ? *set.bl : empty_bl();
}

const api3_sets &set_data(const own_set &set)
{
    return set_data_record(set).set();
}

// Trims the text and treats the placeholder {Not specified} as empty, so it neither shows nor
// sorts as text.
QString clean(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1StringView("{Not specified}") ? QString() : t;
}

// Example: 'Shop' and 'web' give 'Shop (web)'. An empty second part gives the first alone, while
// an empty first part still gives ' (web)'.
QString join_detail(const QString &a, const QString &b)
{
    return b.isEmpty() ? a : a + QStringLiteral(" (") + b + u')';
}

namespace {

// Shipping and costs belong to a whole order and are shared by its sets. Files of earlier
// versions may hold no item count at all; such an order counts as one set rather than
// turning every total into a division by zero.
double share(double amount, qint64 items)
{
    // Example: shipping of 9.00 over 3 items gives 3.00 per set; 0 items gives the full 9.00.
    return items >= 1 ? amount / double(items) : amount;
}

} // namespace

// A stored value of zero or more is the credited count itself. A negative value is a multiplier of
// price times the currency's vip_factor, rounded. Example: factor 10, price 19.99 and value -1
// give round(199.9) = 200.
double vip_points_credited(const PropertyContext &ctx, const own_set &set)
{
    if (set.vip_points_get >= 0)
        return set.vip_points_get;
    return std::round(ctx.currency.vip_factor * set.purc.price * std::fabs(set.vip_points_get));
}

// Credited points minus the points spent on this set.
double vip_balance(const PropertyContext &ctx, const own_set &set)
{
    return vip_points_credited(ctx, set) - set.vip_points_sub;
}

// Example: a balance of 200 with factor 10 gives 200 / 10 / 20 = 1.0.
double vip_value(const PropertyContext &ctx, const own_set &set)
{
    // A currency without points is worth nothing in points.
    if (ctx.currency.vip_factor == 0)
        return 0;
    return vip_balance(ctx, set) / ctx.currency.vip_factor / 20;
}

// Gives cashback as a percentage of the purchase price for every kind. Amounts and points are
// divided by the price, and a zero price gives 0 instead of dividing. Example: 500 points on a
// price of 50 give 0.01 × 500 = 5, which is 10 %.
double cashback_percent(const own_set &set)
{
    const double price = set.purc.price;
    switch (set.cashback_type) {
    case cashback_code::percent:
        return set.cashback;
    case cashback_code::amount:
        return price != 0 ? set.cashback / price * 100 : 0;
    case cashback_code::points:
        return price != 0 ? 0.01 * set.cashback / price * 100 : 0;
    default:
        return 0;
    }
}

// The same cashback as money. Example: 10 % of a price of 50 is 5; points count 0.01 each, so 500
// points also give 5.
double cashback_amount(const own_set &set)
{
    switch (set.cashback_type) {
    case cashback_code::percent:
        return set.purc.price * set.cashback / 100;
    case cashback_code::amount:
        return set.cashback;
    case cashback_code::points:
        return 0.01 * set.cashback;
    default:
        return 0;
    }
}

// Price plus this set's share of shipping and costs, minus the points value and the cashback.
// Example: price 50, shipping 6 over 2 items, no costs, no VIP points and 500 cashback points give
// 50 + 3 + 0 - 0 - 5 = 48.
double purchase_total(const PropertyContext &ctx, const own_set &set)
{
    return set.purc.price + share(set.purc.shipc, set.purc.items) +
           share(set.purc.costs, set.purc.items) - vip_value(ctx, set) - cashback_amount(set);
}

// Unlike a purchase, the costs of a sale are subtracted and the shipping received is added, each
// shared over the sale's item count.
double sale_total(const own_set &set)
{
    return set.sell.price + share(set.sell.shipc, set.sell.items) -
           share(set.sell.costs, set.sell.items);
}

// A set with sale price 0 has no profit unless the profit_always view bit is set; with that bit
// set, it too gets sale_total minus purchase_total.
double profit(const PropertyContext &ctx, const own_set &set)
{
    const bool always = has_bit(ctx.coll.view_settings, view_bit::profit_always);
    if (!always && set.sell.price == 0)
        return 0;
    return sale_total(set) - purchase_total(ctx, set);
}

// The user's own retail price from UVP_overwrite, keyed by set key; 0 when the collection holds
// none.
double user_retail_price(const PropertyContext &ctx, const own_set &set)
{
    return ctx.coll.UVP_overwrite.value(set_key(set), 0.0);
}

// Picks the database price of the region named by the currency's uvp_get; any other region code,
// the empty one included, gives 0.
double region_retail_price(const PropertyContext &ctx, const own_set &set)
{
    const api3_LEGOCom &prices = set_data(set).LEGOCom;
    const QString &region = ctx.currency.uvp_get;
    if (region == QLatin1StringView("DE"))
        return prices.DE.retailPrice;
    if (region == QLatin1StringView("UK"))
        return prices.UK.retailPrice;
    if (region == QLatin1StringView("US"))
        return prices.US.retailPrice;
    if (region == QLatin1StringView("CA"))
        return prices.CA.retailPrice;
    return 0;
}

// A user price other than 0 takes precedence; otherwise the regional price is used.
double retail_price(const PropertyContext &ctx, const own_set &set)
{
    const double user = user_retail_price(ctx, set);
    return user != 0 ? user : region_retail_price(ctx, set);
}

// 0 when no retail price is known or the set is a wishlist entry. Example: a purchase total of 80
// against a retail price of 100 gives -20, or -20 % with percent set.
double price_difference(const PropertyContext &ctx, const own_set &set, bool percent)
{
    const double retail = retail_price(ctx, set);
    if (retail == 0 || set.template_ == template_code::wishlist)
        return 0;
    const double d = purchase_total(ctx, set) - retail;
    return percent ? d / retail * 100 : d;
}

// altern_pieces replaces the database count whenever it is not 0.
qint64 piece_count(const own_set &set)
{
    return set.altern_pieces != 0 ? set.altern_pieces : set_data(set).pieces;
}

// Divides by the piece count or by the weight times 1000 (the factor weight_grams uses as well),
// then multiplies by 100; a zero divisor or a zero price gives 0. Example: retail 100 over 500
// pieces gives 100 / 500 × 100 = 20.
double price_per(const PropertyContext &ctx, const own_set &set, PricePer per, PriceBase base)
{
    const double divisor =
        per == PricePer::Piece ? double(piece_count(set)) : 1000 * set_data(set).dimensions.weight;
    if (divisor == 0)
        return 0;
    const double numerator =
        base == PriceBase::Retail ? retail_price(ctx, set) : purchase_total(ctx, set);
    if (numerator == 0)
        return 0;
    return numerator / divisor * 100;
}

// Whole days from today to the date. A past date gives a negative count, and a value that fails
// has_date gives 0.
qint64 days_until(const PropertyContext &ctx, qint64 date)
{
    if (!has_date(date))
        return 0;
    return day_number(date) - day_number(ctx.clock.now());
}

// Empty when the depth is 0 or both width and height are 0. With decimals -1, whole sizes show
// without places, and only the depth carries the unit and grouping. Example: 38, 26 and 6.5 give
// '38 x 26 x 6.5 cm' with a point separator.
QString box_text(const PropertyContext &ctx, const own_set &set)
{
    const api3_dimensions &d = set_data(set).dimensions;
    if ((d.width == 0 && d.height == 0) || d.depth == 0)
        return QString();
    const QString x = QStringLiteral(" x ");
    return format_number(ctx.format, d.width, -1, {}, 0) + x +
           format_number(ctx.format, d.height, -1, {}, 0) + x +
           format_number(ctx.format, d.depth, -1, u"cm", format_grouped);
}

namespace {

// Drops trailing slashes except a lone '/', then takes the part after the last slash. Example:
// 'a/b/' gives 'b'; a path without a slash is returned whole.
QString file_name_part(const QString &path)
{
    QStringView p(path);
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p.mid(p.lastIndexOf(u'/') + 1).toString();
}

// -1 when the set lists no documents, which keeps that case apart from none missing. Otherwise
// each expanded path is checked on disk on every call.
qint64 missing_documents(const PropertyContext &ctx, const own_set &set)
{
    if (set.documents.isEmpty())
        return -1;
    qint64 missing = 0;
    for (const QString &d : set.documents)
        missing += QFileInfo::exists(expand_home(d, ctx.folders)) ? 0 : 1;
    return missing;
}

// Only the first ten characters are read, with the %yyyy-%mm-%dd mask, so anything after the date
// is ignored.
qint64 brickset_modified(const own_set &set)
{
    return parse_date_with_mask(QStringView(set_data(set).lastUpdated).left(10), u"%yyyy-%mm-%dd");
}

// A date field's value: the date, or no_date for anything that is no date, so that all of
// them show, sort and compare alike.
qint64 date_value(qint64 date)
{
    return has_date(date) ? date : no_date;
}

// num, txt and lst each fill one member of a PropertyValue and leave the others default;
// display_text later reads the member that matches the property's kind.
PropertyValue num(double v)
{
    PropertyValue value;
    value.number = v;
    return value;
}

PropertyValue txt(QString t)
{
    PropertyValue value;
    value.text = std::move(t);
    return value;
}

PropertyValue lst(QStringList l)
{
    PropertyValue value;
    value.list = std::move(l);
    return value;
}

using Ctx = PropertyContext;
using Set = own_set;
using Compute = PropertyValue (*)(const Ctx &, const Set &, qint64 row);

// Pairs an id with a capture-free lambda, which converts to a plain function pointer, so the rows
// and the table built from them can be constexpr.
struct compute_row
{
    qint64 id;
    Compute compute;
};

// How each property's value is obtained. Kinds, units and formats are the catalogue's.
constexpr compute_row compute_rows[] = {
    {prop::index, [](const Ctx &, const Set &, qint64 row) { return num(double(row + 1)); }},
    {prop::number,
     [](const Ctx &, const Set &s, qint64) { return num(double(leading_integer(s.number))); }},
    {prop::version, [](const Ctx &, const Set &s, qint64) { return num(double(s.version)); }},
    {prop::set_key, [](const Ctx &, const Set &s, qint64) { return txt(set_key(s)); }},
    {prop::name, [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).name)); }},
    {prop::year, [](const Ctx &, const Set &s, qint64) { return num(double(set_data(s).year)); }},
    {prop::purchase_date, [](const Ctx &, const Set &s, qint64) {
        // A wishlist entry has no purchase: it shows empty and sorts after every real date.
        return num(double(s.template_ == template_code::wishlist ? date_limit
                                                                   : date_value(s.purc.date)));
    }},
    {prop::purchase_platform,
     [](const Ctx &, const Set &s, qint64) { return txt(s.purc.platform); }},
    {prop::purchase_person, [](const Ctx &, const Set &s, qint64) { return txt(s.purc.person); }},
    {prop::purchase_platform_person, [](const Ctx &, const Set &s, qint64) {
        return txt(join_detail(s.purc.platform, s.purc.person));
    }},
    {prop::purchase_condition,
     [](const Ctx &, const Set &s, qint64) { return num(double(s.purc.condition)); }},
    {prop::purchase_number, [](const Ctx &, const Set &s, qint64) { return txt(s.purc.number); }},
    {prop::purchase_price, [](const Ctx &, const Set &s, qint64) { return num(s.purc.price); }},
    {prop::purchase_shipping,
     [](const Ctx &, const Set &s, qint64) { return num(share(s.purc.shipc, s.purc.items)); }},
    {prop::purchase_costs,
     [](const Ctx &, const Set &s, qint64) { return num(share(s.purc.costs, s.purc.items)); }},
    {prop::vip_points_credited,
     [](const Ctx &c, const Set &s, qint64) { return num(vip_points_credited(c, s)); }},
    {prop::vip_points_spent,
     [](const Ctx &, const Set &s, qint64) { return num(s.vip_points_sub); }},
    {prop::vip_balance, [](const Ctx &c, const Set &s, qint64) { return num(vip_balance(c, s)); }},
    {prop::vip_value, [](const Ctx &c, const Set &s, qint64) { return num(vip_value(c, s)); }},
    {prop::cashback_percent,
     [](const Ctx &, const Set &s, qint64) { return num(cashback_percent(s)); }},
    {prop::cashback_amount,
     [](const Ctx &, const Set &s, qint64) { return num(cashback_amount(s)); }},
    {prop::purchase_total,
     [](const Ctx &c, const Set &s, qint64) { return num(purchase_total(c, s)); }},
    {prop::retail_price,
     [](const Ctx &c, const Set &s, qint64) { return num(retail_price(c, s)); }},
    {prop::price_difference_percent,
     [](const Ctx &c, const Set &s, qint64) { return num(price_difference(c, s, true)); }},
    {prop::price_difference,
     [](const Ctx &c, const Set &s, qint64) { return num(price_difference(c, s, false)); }},
    {prop::quantity, [](const Ctx &c, const Set &s, qint64) {
        // Looks the set key up in the context's table. A key missing there, such as one for a set
        // added after the last count under Quantities::keep, gives 0.
        return num(double(c.quantities.value(set_key(s), 0)));
    }},
    {prop::location, [](const Ctx &, const Set &s, qint64) { return txt(s.location); }},
    {prop::addition, [](const Ctx &, const Set &s, qint64) { return txt(s.addition); }},
    {prop::location_addition,
     [](const Ctx &, const Set &s, qint64) { return txt(join_detail(s.location, s.addition)); }},
    {prop::state, [](const Ctx &, const Set &s, qint64) { return num(double(s.state)); }},
    {prop::completeness,
     [](const Ctx &, const Set &s, qint64) { return num(double(s.completeness)); }},
    {prop::packaging, [](const Ctx &, const Set &s, qint64) { return num(double(s.packaging)); }},
    {prop::instructions,
     [](const Ctx &, const Set &s, qint64) { return num(double(s.instructions)); }},
    {prop::to_sell, [](const Ctx &, const Set &s, qint64) { return num(double(s.to_sell)); }},
    {prop::sales_value, [](const Ctx &, const Set &s, qint64) { return num(s.sales_value); }},
    {prop::sale_date,
     [](const Ctx &, const Set &s, qint64) { return num(double(date_value(s.sell.date))); }},
    {prop::sale_platform, [](const Ctx &, const Set &s, qint64) { return txt(s.sell.platform); }},
    {prop::sale_person, [](const Ctx &, const Set &s, qint64) { return txt(s.sell.person); }},
    {prop::sale_platform_person, [](const Ctx &, const Set &s, qint64) {
        return txt(join_detail(s.sell.platform, s.sell.person));
    }},
    {prop::sale_condition,
     [](const Ctx &, const Set &s, qint64) { return num(double(s.sell.condition)); }},
    {prop::sale_number, [](const Ctx &, const Set &s, qint64) { return txt(s.sell.number); }},
    {prop::sale_price, [](const Ctx &, const Set &s, qint64) { return num(s.sell.price); }},
    {prop::sale_shipping,
     [](const Ctx &, const Set &s, qint64) { return num(share(s.sell.shipc, s.sell.items)); }},
    {prop::sale_costs,
     [](const Ctx &, const Set &s, qint64) { return num(share(s.sell.costs, s.sell.items)); }},
    {prop::sale_total, [](const Ctx &, const Set &s, qint64) { return num(sale_total(s)); }},
    {prop::profit, [](const Ctx &c, const Set &s, qint64) { return num(profit(c, s)); }},
    {prop::has_notes,
     [](const Ctx &, const Set &s, qint64) { return num(s.notes.isEmpty() ? 0 : 1); }},
    {prop::notes, [](const Ctx &, const Set &s, qint64) { return txt(s.notes); }},
    {prop::packaging_type,
     [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).packagingType)); }},
    {prop::theme_group,
     [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).themeGroup)); }},
    {prop::theme, [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).theme)); }},
    {prop::subtheme,
     [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).subtheme)); }},
    {prop::theme_path, [](const Ctx &, const Set &s, qint64) {
        // Collects only the theme levels that are not empty, so the list never holds blank
        // entries.
        QStringList groups;
        for (const QString *t :
             {&set_data(s).themeGroup, &set_data(s).theme, &set_data(s).subtheme}) {
            if (!t->isEmpty())
                groups.append(*t);
        }
        return lst(groups);
    }},
    {prop::tags,
     [](const Ctx &, const Set &s, qint64) { return lst(set_data_record(s).tags_norm); }},
    {prop::figure_tags,
     [](const Ctx &, const Set &s, qint64) { return lst(set_data_record(s).tags_figs); }},
    {prop::mytags, [](const Ctx &, const Set &s, qint64) { return lst(s.mytags); }},
    {prop::mygroup, [](const Ctx &, const Set &s, qint64) { return txt(s.mygroup); }},
    {prop::document_names, [](const Ctx &c, const Set &s, qint64) {
        // The names are taken after expand_home, so they are the last parts of the same paths that
        // document_paths shows in full.
        QStringList names;
        for (const QString &d : s.documents)
            names.append(file_name_part(expand_home(d, c.folders)));
        return lst(names);
    }},
    {prop::document_paths, [](const Ctx &c, const Set &s, qint64) {
        QStringList paths;
        for (const QString &d : s.documents)
            paths.append(expand_home(d, c.folders));
        return lst(paths);
    }},
    {prop::missing_documents,
     [](const Ctx &c, const Set &s, qint64) { return num(double(missing_documents(c, s))); }},
    {prop::availability,
     [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).availability)); }},
    {prop::released,
     [](const Ctx &, const Set &s, qint64) { return num(double(set_data(s).released)); }},
    {prop::category,
     [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).category)); }},
    {prop::minimum_age,
     [](const Ctx &, const Set &s, qint64) { return num(double(set_data(s).ageRange.min)); }},
    {prop::minifig_count,
     [](const Ctx &, const Set &s, qint64) { return num(double(set_data(s).minifigs)); }},
    {prop::minifig_ids,
     [](const Ctx &, const Set &s, qint64) { return lst(minifig_record(s).figure_id); }},
    {prop::pieces, [](const Ctx &, const Set &s, qint64) { return num(double(piece_count(s))); }},
    {prop::weight_grams,
     [](const Ctx &, const Set &s, qint64) { return num(1000 * set_data(s).dimensions.weight); }},
    {prop::weight_kilograms,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).dimensions.weight); }},
    {prop::retail_price_per_piece, [](const Ctx &c, const Set &s, qint64) {
        return num(price_per(c, s, PricePer::Piece, PriceBase::Retail));
    }},
    {prop::total_price_per_piece, [](const Ctx &c, const Set &s, qint64) {
        return num(price_per(c, s, PricePer::Piece, PriceBase::PurchaseTotal));
    }},
    {prop::retail_price_per_gram, [](const Ctx &c, const Set &s, qint64) {
        return num(price_per(c, s, PricePer::Gram, PriceBase::Retail));
    }},
    {prop::total_price_per_gram, [](const Ctx &c, const Set &s, qint64) {
        return num(price_per(c, s, PricePer::Gram, PriceBase::PurchaseTotal));
    }},
    {prop::box_width,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).dimensions.width); }},
    {prop::box_height,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).dimensions.height); }},
    {prop::box_depth,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).dimensions.depth); }},
    {prop::box_volume, [](const Ctx &, const Set &s, qint64) {
        const api3_dimensions &d = set_data(s).dimensions;
        // The product of the three sides; any side of 0 gives 0.
        return num(d.width * d.height * d.depth);
    }},
    {prop::box_size, [](const Ctx &c, const Set &s, qint64) { return txt(box_text(c, s)); }},
    {prop::description, [](const Ctx &, const Set &s, qint64) {
        return txt(clean(set_data(s).extendedData.description));
    }},
    {prop::ean,
     [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).barcode.EAN)); }},
    {prop::upc,
     [](const Ctx &, const Set &s, qint64) { return txt(clean(set_data(s).barcode.UPC)); }},
    {prop::owned_by,
     [](const Ctx &, const Set &s, qint64) {
         return num(double(set_data(s).collections.ownedBy));
     }},
    {prop::wanted_by,
     [](const Ctx &, const Set &s, qint64) {
         return num(double(set_data(s).collections.wantedBy));
     }},
    {prop::rating, [](const Ctx &, const Set &s, qint64) { return num(set_data(s).rating); }},
    {prop::on_brickset,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).setID != 0 ? 1 : 0); }},
    {prop::alternate,
     [](const Ctx &, const Set &s, qint64) { return num(double(set_data(s).notBrickset)); }},
    {prop::brickset_updated,
     [](const Ctx &, const Set &s, qint64) {
         return num(double(date_value(brickset_modified(s))));
     }},
    {prop::data_received,
     [](const Ctx &, const Set &s, qint64) {
         return num(double(date_value(set_data_record(s).filedate)));
     }},
    {prop::last_edit,
     [](const Ctx &, const Set &s, qint64) { return num(double(date_value(s.last_edit))); }},
    {prop::reminder_date,
     [](const Ctx &, const Set &s, qint64) { return num(double(date_value(s.reminder_date))); }},
    {prop::days_until_reminder,
     [](const Ctx &c, const Set &s, qint64) {
         return num(double(days_until(c, s.reminder_date)));
     }},
    {prop::set_template,
     [](const Ctx &, const Set &s, qint64) { return num(double(s.template_)); }},
    {prop::thumbnail_size, [](const Ctx &, const Set &s, qint64) {
        return num(double(file_size(set_data_record(s).path_jpg)));
    }},
    {prop::color, [](const Ctx &, const Set &s, qint64) { return num(double(s.color)); }},
    {prop::marker, [](const Ctx &, const Set &s, qint64) { return num(double(s.marker)); }},
    {prop::purchase_items,
     [](const Ctx &, const Set &s, qint64) { return num(double(s.purc.items)); }},
    {prop::sale_items, [](const Ctx &, const Set &s, qint64) { return num(double(s.sell.items)); }},
    {prop::retail_price_us,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).LEGOCom.US.retailPrice); }},
    {prop::retail_price_uk,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).LEGOCom.UK.retailPrice); }},
    {prop::retail_price_ca,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).LEGOCom.CA.retailPrice); }},
    {prop::retail_price_de,
     [](const Ctx &, const Set &s, qint64) { return num(set_data(s).LEGOCom.DE.retailPrice); }},
    {prop::altern_pieces,
     [](const Ctx &, const Set &s, qint64) { return num(double(s.altern_pieces)); }},
};

// The rows by id, for the lookup per cell.
constexpr std::array<Compute, property_count> compute_table = [] {
    // Built at compile time and indexed by property id, so compute_value needs one array access
    // per cell.
    std::array<Compute, property_count> table{};
    for (const compute_row &row : compute_rows)
        table[size_t(row.id)] = row.compute;
    return table;
}();
// With exactly property_count rows and no null slot left, each id appears exactly once. A repeated
// id would leave some other slot null, and an id out of range stops the constant evaluation.
static_assert(std::size(compute_rows) == property_count);
static_assert(std::find(compute_table.begin(), compute_table.end(), nullptr) == compute_table.end(),
              "every property has a value");

QString choice_text(const PropertyContext &ctx, qint64 id, double value)
{
    // Rounds the stored number to the nearest code; NaN and infinities count as 0. With the
    // show_codes view bit set, the text reads like '3 = ' followed by the trimmed entry.
    const qint64 code = qint64(std::llround(std::isfinite(value) ? value : 0));
    const QStringList &choices = ctx.catalogue.choices(id);
    // A code the list has no entry for (from a hand-edited file) shows as the number itself.
    if (code < 0 || code >= choices.size())
        return QString::number(code);
    if (has_bit(ctx.coll.view_settings, view_bit::show_codes))
        return QString::number(code) + QStringLiteral(" = ") + choices[code].trimmed();
    return choices[code];
}

// A date held as a double; values beyond 64 bits show empty like any far-off date.
qint64 date_of(double value)
{
    // NaN fails both comparisons and becomes no_date. Large values are bounded before the
    // conversion to qint64, which would not be defined for them.
    if (!(value > -9.2e18))
        return no_date;
    if (!(value < 9.2e18))
        return date_limit;
    return qint64(value);
}

QString colour_text(double value)
{
    // Negative values and NaN show empty. The value is clamped to 24 bits and written lowest byte
    // first, the reverse of parse_colour: 0x302010 gives '#102030'.
    if (!(value >= 0))
        return QString();
    const auto c = quint32(qint64(std::fmin(value, 16777215.0)) & 0xFFFFFF);
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

} // namespace

// Unknown ids give an empty PropertyValue rather than indexing past the table.
PropertyValue compute_value(const PropertyContext &ctx, const own_set &set, qint64 id, qint64 row)
{
    if (!is_property_id(id))
        return PropertyValue();
    return compute_table[size_t(id)](ctx, set, row);
}

QString display_text(const PropertyContext &ctx, const own_set &set, qint64 id, qint64 row)
{
    // Computes the value first, then formats it with the overload below.
    return display_text(ctx, set, id, compute_value(ctx, set, id, row));
}

QString display_text(const PropertyContext &ctx, const own_set &set, qint64 id,
                     const PropertyValue &value)
{
    // The catalogue definition supplies the kind, decimals, unit and format flags; the value
    // itself carries no kind.
    const property_def &p = property_def_of(id);
    QString text;
    switch (p.kind) {
    case PropertyKind::Text:
        text = value.text;
        break;
    case PropertyKind::TextList:
        text = value.list.join(QStringLiteral(", "));
        break;
    case PropertyKind::Number:
        text =
            format_number(ctx.format, value.number, p.decimals, ctx.catalogue.unit(id), p.format);
        break;
    case PropertyKind::Money: {
        // The minor flag switches to symbol2 with one place instead of symbol1 with two.
        const bool minor = p.format & format_minor;
        // Money is always grouped; only the signed and not-available bits of the catalogue format
        // are kept.
        const qint64 flags = (p.format & (format_signed | format_na)) | format_grouped;
        text = minor ? format_number(ctx.format, value.number, 1, ctx.currency.symbol2, flags)
                     : format_number(ctx.format, value.number, 2, ctx.currency.symbol1, flags);
        break;
    }
    case PropertyKind::Choice:
        text = choice_text(ctx, id, value.number);
        break;
    case PropertyKind::Date:
        text = date_text(ctx.format, date_of(value.number));
        break;
    case PropertyKind::Colour:
        text = colour_text(value.number);
        break;
    case PropertyKind::None:
        break;
    }
    // Plain output stops here, so exported values carry none of the markers below.
    if (ctx.format.plain)
        return text;

    switch (id) {
    case prop::index:
        // Edited since the last save.
        if (set.last_edit > ctx.coll.last_saved)
            text += QStringLiteral(" *");
        break;
    case prop::minifig_ids: {
        const qsizetype listed = minifig_record(set).figure_id.size();
        // When the number of listed minifigure ids differs from the database's minifig count, the
        // text is prefixed with '!!! ' and the listed count.
        if (listed != set_data(set).minifigs)
            text = QStringLiteral("!!! ") + QString::number(listed) + QStringLiteral(": ") + text;
        break;
    }
    case prop::retail_price: {
        const bool user = user_retail_price(ctx, set) != 0;
        // '! ' marks a user price that overrides a known regional price, and '* ' marks one that
        // stands alone.
        if (user && region_retail_price(ctx, set) != 0)
            text = QStringLiteral("! ") + text;
        else if (user)
            text = QStringLiteral("* ") + text;
        break;
    }
    default:
        break;
    }
    return text;
}

} // namespace tandora
