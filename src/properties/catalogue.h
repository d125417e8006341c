// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace tandora {

class Texts;

// Every column, sort key and filter condition addresses one of these properties by id.
inline constexpr int property_count = 102;

// Property ids, named from what they show. The numbers are fixed: files, filters and the
// column layout hold them.
namespace prop {
inline constexpr qint64 index = 0;  // row number + 1
inline constexpr qint64 number = 1; // the integer at the start of the set number
inline constexpr qint64 version = 2;
inline constexpr qint64 set_key = 3; // number-version
inline constexpr qint64 name = 4;
inline constexpr qint64 year = 5;
inline constexpr qint64 purchase_date = 6;
inline constexpr qint64 purchase_platform = 7;
inline constexpr qint64 purchase_person = 8;
inline constexpr qint64 purchase_platform_person = 9; // platform (seller)
inline constexpr qint64 purchase_condition = 10;
inline constexpr qint64 purchase_number = 11;
inline constexpr qint64 purchase_price = 12;
inline constexpr qint64 purchase_shipping = 13; // the set's share of the order
inline constexpr qint64 purchase_costs = 14;    // the set's share of the order
inline constexpr qint64 vip_points_credited = 15;
inline constexpr qint64 vip_points_spent = 16; // points spent on the purchase
inline constexpr qint64 vip_balance = 17;
inline constexpr qint64 vip_value = 18; // the points' worth in money
inline constexpr qint64 cashback_percent = 19;
inline constexpr qint64 cashback_amount = 20;
inline constexpr qint64 purchase_total = 21;
inline constexpr qint64 retail_price = 22;             // the user's, else the catalogue's
inline constexpr qint64 price_difference_percent = 23; // purchase total against retail price
inline constexpr qint64 price_difference = 24;         // purchase total against retail price
inline constexpr qint64 quantity = 25;                 // sets with the same set key
inline constexpr qint64 location = 26;
inline constexpr qint64 addition = 27;
inline constexpr qint64 location_addition = 28; // location (addition)
inline constexpr qint64 state = 29;
inline constexpr qint64 completeness = 30;
inline constexpr qint64 packaging = 31;
inline constexpr qint64 instructions = 32;
inline constexpr qint64 to_sell = 33;
inline constexpr qint64 sales_value = 34;
inline constexpr qint64 sale_date = 35;
inline constexpr qint64 sale_platform = 36;
inline constexpr qint64 sale_person = 37;
inline constexpr qint64 sale_platform_person = 38; // platform (buyer)
inline constexpr qint64 sale_condition = 39;
inline constexpr qint64 sale_number = 40;
inline constexpr qint64 sale_price = 41;
inline constexpr qint64 sale_shipping = 42;
inline constexpr qint64 sale_costs = 43;
inline constexpr qint64 sale_total = 44;
inline constexpr qint64 profit = 45;
inline constexpr qint64 has_notes = 46; // the notes mark
inline constexpr qint64 notes = 47;
inline constexpr qint64 packaging_type = 48;
inline constexpr qint64 theme_group = 49;
inline constexpr qint64 theme = 50;
inline constexpr qint64 subtheme = 51;
inline constexpr qint64 theme_path = 52; // theme group, theme, subtheme
inline constexpr qint64 tags = 53;
inline constexpr qint64 figure_tags = 54; // tags of the minifigures
inline constexpr qint64 mytags = 55;
inline constexpr qint64 mygroup = 56;
inline constexpr qint64 document_names = 57;
inline constexpr qint64 document_paths = 58;
inline constexpr qint64 missing_documents = 59; // -1 without documents
inline constexpr qint64 availability = 60;
inline constexpr qint64 released = 61;
inline constexpr qint64 category = 62;
inline constexpr qint64 minimum_age = 63;
inline constexpr qint64 minifig_count = 64;
inline constexpr qint64 minifig_ids = 65; // minifigure numbers
inline constexpr qint64 pieces = 66;      // the user's count, else the catalogue's
inline constexpr qint64 weight_grams = 67;
inline constexpr qint64 weight_kilograms = 68;
inline constexpr qint64 retail_price_per_piece = 69;
inline constexpr qint64 total_price_per_piece = 70;
inline constexpr qint64 retail_price_per_gram = 71;
inline constexpr qint64 total_price_per_gram = 72;
inline constexpr qint64 box_width = 73;
inline constexpr qint64 box_height = 74;
inline constexpr qint64 box_depth = 75;
inline constexpr qint64 box_volume = 76;
inline constexpr qint64 box_size = 77;
inline constexpr qint64 description = 78;
inline constexpr qint64 ean = 79;
inline constexpr qint64 upc = 80;
inline constexpr qint64 owned_by = 81;
inline constexpr qint64 wanted_by = 82;
inline constexpr qint64 rating = 83;
inline constexpr qint64 on_brickset = 84;      // the set data has a Brickset id
inline constexpr qint64 alternate = 85;        // not a Brickset set
inline constexpr qint64 brickset_updated = 86; // last update of the Brickset record
inline constexpr qint64 data_received = 87;    // time the set data arrived
inline constexpr qint64 last_edit = 88;
inline constexpr qint64 reminder_date = 89;
inline constexpr qint64 days_until_reminder = 90;
inline constexpr qint64 set_template = 91;
inline constexpr qint64 thumbnail_size = 92; // bytes of the preview picture
inline constexpr qint64 color = 93;
inline constexpr qint64 marker = 94;
inline constexpr qint64 purchase_items = 95;
inline constexpr qint64 sale_items = 96;
inline constexpr qint64 retail_price_us = 97;
inline constexpr qint64 retail_price_uk = 98;
inline constexpr qint64 retail_price_ca = 99;
inline constexpr qint64 retail_price_de = 100;
inline constexpr qint64 altern_pieces = 101; // the piece count the user entered
} // namespace prop

enum class PropertyKind : qint64 {
    TextList = -2,
    Text = -1,
    None = 0,
    Number = 1,
    Money = 2,
    Choice = 3,
    Date = 4,
    Colour = 5,
};

enum class Align : quint8 { Left = 0, Right = 1, Centre = 2 };

// Bits of a property's number format.
enum FormatFlag : qint64 {
    format_signed = 1,  // "+" before positive values, green and red in the list
    format_grouped = 2, // thousands separator
    format_na = 4,      // -1 shows the not-available text
    format_minor = 8,   // money in the hundredth unit
};

enum class ChoiceList : quint8 {
    None,
    CheckMark,
    Presence,
    Template,
    Condition,
    State,
    Completeness
};

// One entry of a choice list: a literal prefix followed by the text of a language key.
struct choice_entry
{
    std::string_view prefix;
    std::string_view key;
};

// How the list colours the text of a property's cells.
enum class ColourRule : quint8 {
    none,
    sign_green_red,     // green above 0, red below (the signed numbers)
    below_retail_green, // green below 0, red above: bought below the retail price is good news
    wishlist_orange,    // orange for a wishlist entry
    gone_red,           // red for a set that is sold, given away or lost
    reminder_blue_red,  // blue for days still ahead, red for days past
};

// What a property's value depends on besides the set, its cached data and the collection's
// formats. The list keeps the sort keys of a set between refreshes only for the first kind:
// the others change without the set changing.
enum class ValueSource : quint8 {
    the_set,
    other_sets, // counted over the whole collection
    clock,      // counted from today
    disk,       // looked up in the file system
};

constexpr bool is_text_kind(PropertyKind kind)
{
    return kind == PropertyKind::Text || kind == PropertyKind::TextList;
}

// The static description of a property, one row per property in catalogue order. A row
// states what differs from the defaults: hidden, not printed, left aligned, texts sorted
// ascending and everything else descending first, the signed numbers coloured by their sign.
struct property_def
{
    qint64 valID = -1;
    std::string_view label_key = {};
    bool brickset = false;              // value taken from downloaded set data: label begins "~"
    std::string_view label_suffix = {}; // region of the retail price columns
    PropertyKind kind = PropertyKind::None;
    qint64 width = 0;
    Align align = Align::Left;
    qint64 cHide = 1;
    qint64 print = 0;
    qint64 sortDir = is_text_kind(kind) ? sort_order::ascending : sort_order::descending;
    qint64 format = 0;
    ChoiceList choices = ChoiceList::None;
    qint64 decimals = 0; // -n: none for whole values, else n
    std::string_view unit_key = {};
    int unit_currency_row = -1; // first symbol of this currency row as unit; -1 none
    ColourRule colour =
        (format & format_signed) != 0 ? ColourRule::sign_green_red : ColourRule::none;
    ValueSource source = ValueSource::the_set;
};

// All rows in catalogue order (the default column order).
std::span<const property_def> property_table();
bool is_property_id(qint64 id);
// The row of a property id; an id outside 0..101 gets an empty row of no kind.
const property_def &property_def_of(qint64 id);
// Position of the id in catalogue order; -1 for an id that is no property.
int catalogue_position(qint64 id);

std::span<const choice_entry> choice_entries(ChoiceList list);
// Spaces put before the displayed text: 3 for the two mark lists.
qint64 property_indent(qint64 id);

// Index into the strip of eight kind icons: no kind 0, text 1, choice 2, number 3, text list 4,
// date 5, money 6, colour 7.
int kind_icon(PropertyKind kind);

// The registration check: every id once, so the ids add up to 0 + 1 + ... + 101.
bool catalogue_ids_complete();

column default_column(qint64 id);
// One default column per property, in catalogue order.
std::vector<column> default_columns();

// Labels, units and choice texts in the user's language.
class Catalogue final
{
public:
    // symbol1 gives the first symbol of a currency row, for the regional retail prices.
    Catalogue(const Texts &texts, const std::function<QString(int row)> &symbol1);

    // Empty for an id that is no property.
    const QString &label(qint64 id) const { return at(m_label, id); }
    const QString &unit(qint64 id) const { return at(m_unit, id); }
    QString label_with_unit(qint64 id) const;
    const QStringList &choices(qint64 id) const { return at(m_choices, id); }

private:
    template<typename T> static const T &at(const std::vector<T> &values, qint64 id)
    {
        static const T none;
        return is_property_id(id) ? values[size_t(id)] : none;
    }

    std::vector<QString> m_label;
    std::vector<QString> m_unit;
    std::vector<QStringList> m_choices;
};

} // namespace tandora
