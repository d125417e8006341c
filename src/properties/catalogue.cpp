// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "properties/catalogue.h"

#include "core/texts.h"

#include <array>

namespace tandora {

namespace {

using K = PropertyKind;
using A = Align;
using C = ChoiceList;

// Rows set sortDir only where it differs from the default that property_def derives from the kind:
// ascending for text kinds, descending for everything else. For example, the number, state and
// condition rows are not text, yet they sort ascending first.
constexpr qint64 ascending = sort_order::ascending;

// In catalogue order: the default column order. A row per property, kept as rows.
// clang-format off
constexpr property_def catalogue_rows[] = {
    {.valID = prop::index, .label_key = "VAL_Index", .kind = K::Number, .width = 55, .cHide = 0,
     .print = 1},
    {.valID = prop::number, .label_key = "VAL_Number", .kind = K::Number, .width = 95,
     .sortDir = ascending},
    {.valID = prop::version, .label_key = "VAL_Version", .kind = K::Number, .width = 60,
     .align = A::Centre, .sortDir = ascending},
    {.valID = prop::set_key, .label_key = "VAL_Setnum", .kind = K::Text, .width = 95, .cHide = 0,
     .print = 1},
    {.valID = prop::name, .label_key = "VAL_Name", .brickset = true, .kind = K::Text, .width = 220,
     .cHide = 0, .print = 1},
    {.valID = prop::year, .label_key = "VAL_Year", .brickset = true, .kind = K::Number, .width = 60,
     .align = A::Centre, .cHide = 0},
    {.valID = prop::purchase_date, .label_key = "VAL_P_Date", .kind = K::Date, .width = 95,
     .align = A::Centre, .cHide = 0},
    {.valID = prop::purchase_platform, .label_key = "VAL_P_Platform", .kind = K::Text, .width = 100,
     .colour = ColourRule::wishlist_orange},
    {.valID = prop::purchase_person, .label_key = "VAL_P_Person", .kind = K::Text, .width = 100},
    {.valID = prop::purchase_platform_person, .label_key = "VAX_P_Platform", .kind = K::Text,
     .width = 155, .cHide = 0},
    {.valID = prop::purchase_condition, .label_key = "VAL_P_Condition", .kind = K::Choice,
     .width = 165, .sortDir = ascending, .choices = C::Condition},
    {.valID = prop::purchase_number, .label_key = "VAL_P_Number", .kind = K::Text, .width = 165},
    {.valID = prop::purchase_price, .label_key = "VAL_P_Price", .kind = K::Money, .width = 75,
     .align = A::Right},
    {.valID = prop::purchase_shipping, .label_key = "VAX_P_Shipc", .kind = K::Money, .width = 65,
     .align = A::Right},
    {.valID = prop::purchase_costs, .label_key = "VAX_P_Costs", .kind = K::Money, .width = 65,
     .align = A::Right},
    {.valID = prop::purchase_items, .label_key = "VAL_P_Items", .kind = K::Number, .width = 60,
     .align = A::Centre},
    {.valID = prop::vip_points_credited, .label_key = "VAX_VIP_Get", .kind = K::Number, .width = 85,
     .align = A::Right, .format = format_grouped, .decimals = -1},
    {.valID = prop::vip_points_spent, .label_key = "VAX_VIP_Sub", .kind = K::Number, .width = 85,
     .align = A::Right, .format = format_grouped, .decimals = -1},
    {.valID = prop::vip_balance, .label_key = "VAX_VIP_Sum", .kind = K::Number, .width = 85,
     .align = A::Right, .format = format_signed | format_grouped, .decimals = -1},
    {.valID = prop::vip_value, .label_key = "VAX_VIP_Sum", .kind = K::Money, .width = 75,
     .align = A::Right, .format = format_signed},
    {.valID = prop::cashback_percent, .label_key = "VAL_Cashback", .kind = K::Number, .width = 75,
     .align = A::Right, .format = format_signed, .decimals = 1, .unit_key = "unit_perc"},
    {.valID = prop::cashback_amount, .label_key = "VAL_Cashback", .kind = K::Money, .width = 75,
     .align = A::Right, .format = format_signed},
    {.valID = prop::purchase_total, .label_key = "VAL_P_Total", .kind = K::Money, .width = 75,
     .align = A::Right, .cHide = 0},
    {.valID = prop::retail_price_us, .label_key = "VAL_UVP", .brickset = true,
     .label_suffix = "* US", .kind = K::Number, .width = 75, .align = A::Right, .decimals = 2,
     .unit_currency_row = 22},
    {.valID = prop::retail_price_uk, .label_key = "VAL_UVP", .brickset = true,
     .label_suffix = "* UK", .kind = K::Number, .width = 75, .align = A::Right, .decimals = 2,
     .unit_currency_row = 21},
    {.valID = prop::retail_price_ca, .label_key = "VAL_UVP", .brickset = true,
     .label_suffix = "* CA", .kind = K::Number, .width = 75, .align = A::Right, .decimals = 2,
     .unit_currency_row = 23},
    {.valID = prop::retail_price_de, .label_key = "VAL_UVP", .brickset = true,
     .label_suffix = "* DE", .kind = K::Number, .width = 75, .align = A::Right, .decimals = 2,
     .unit_currency_row = 1},
    {.valID = prop::retail_price, .label_key = "VAL_UVP", .brickset = true, .kind = K::Money,
     .width = 75, .align = A::Right, .cHide = 0},
    {.valID = prop::price_difference_percent, .label_key = "VAL_DIF", .brickset = true,
     .kind = K::Number, .width = 75, .align = A::Right, .cHide = 0, .sortDir = ascending,
     .format = format_signed, .decimals = 1, .unit_key = "unit_perc",
     .colour = ColourRule::below_retail_green},
    {.valID = prop::price_difference, .label_key = "VAL_DIF", .brickset = true, .kind = K::Money,
     .width = 75, .align = A::Right, .sortDir = ascending, .format = format_signed,
     .colour = ColourRule::below_retail_green},
    {.valID = prop::quantity, .label_key = "VAL_Quantity", .kind = K::Number, .width = 65,
     .align = A::Centre, .source = ValueSource::other_sets},
    {.valID = prop::location, .label_key = "VAL_Location", .kind = K::Text, .width = 130},
    {.valID = prop::addition, .label_key = "VAL_Addition", .kind = K::Text, .width = 100},
    {.valID = prop::location_addition, .label_key = "VAX_Location", .kind = K::Text, .width = 180,
     .cHide = 0, .print = 1},
    {.valID = prop::state, .label_key = "VAL_State", .kind = K::Choice, .width = 165, .cHide = 0,
     .print = 1, .sortDir = ascending, .choices = C::State, .colour = ColourRule::gone_red},
    {.valID = prop::completeness, .label_key = "VAL_Completeness", .kind = K::Choice, .width = 110,
     .cHide = 0, .print = 1, .sortDir = ascending, .choices = C::Completeness},
    {.valID = prop::packaging, .label_key = "VAL_Packaging", .kind = K::Choice, .width = 60,
     .cHide = 0, .print = 1, .choices = C::Presence},
    {.valID = prop::instructions, .label_key = "VAL_Instructions", .kind = K::Choice, .width = 60,
     .cHide = 0, .print = 1, .choices = C::Presence},
    {.valID = prop::to_sell, .label_key = "VAL_To_Sell", .kind = K::Choice, .width = 60,
     .choices = C::CheckMark},
    {.valID = prop::sales_value, .label_key = "VAL_Sales_Value", .kind = K::Money, .width = 80,
     .align = A::Right},
    {.valID = prop::sale_date, .label_key = "VAL_S_Date", .kind = K::Date, .width = 95,
     .align = A::Centre},
    {.valID = prop::sale_platform, .label_key = "VAL_S_Platform", .kind = K::Text, .width = 100},
    {.valID = prop::sale_person, .label_key = "VAL_S_Person", .kind = K::Text, .width = 100},
    {.valID = prop::sale_platform_person, .label_key = "VAX_S_Platform", .kind = K::Text,
     .width = 155},
    {.valID = prop::sale_condition, .label_key = "VAL_S_Condition", .kind = K::Choice, .width = 165,
     .sortDir = ascending, .choices = C::Condition},
    {.valID = prop::sale_number, .label_key = "VAL_S_Number", .kind = K::Text, .width = 165},
    {.valID = prop::sale_price, .label_key = "VAL_S_Price", .kind = K::Money, .width = 75,
     .align = A::Right},
    {.valID = prop::sale_shipping, .label_key = "VAX_S_Shipc", .kind = K::Money, .width = 65,
     .align = A::Right},
    {.valID = prop::sale_costs, .label_key = "VAX_S_Costs", .kind = K::Money, .width = 65,
     .align = A::Right},
    {.valID = prop::sale_items, .label_key = "VAL_S_Items", .kind = K::Number, .width = 60,
     .align = A::Centre},
    {.valID = prop::sale_total, .label_key = "VAL_S_Total", .kind = K::Money, .width = 75,
     .align = A::Right},
    {.valID = prop::profit, .label_key = "VAL_Profit", .kind = K::Money, .width = 75,
     .align = A::Right, .format = format_signed},
    {.valID = prop::has_notes, .label_key = "VAL_Notes", .kind = K::Choice, .width = 60, .cHide = 0,
     .choices = C::CheckMark},
    {.valID = prop::notes, .label_key = "VAL_Notes", .kind = K::Text, .width = 200},
    {.valID = prop::packaging_type, .label_key = "VAL_Packtyp", .brickset = true, .kind = K::Text,
     .width = 110, .cHide = 0, .print = 1},
    {.valID = prop::theme_group, .label_key = "VAL_Group", .brickset = true, .kind = K::Text,
     .width = 150},
    {.valID = prop::theme, .label_key = "VAL_Theme", .brickset = true, .kind = K::Text,
     .width = 150},
    {.valID = prop::subtheme, .label_key = "VAL_Subtheme", .brickset = true, .kind = K::Text,
     .width = 150},
    {.valID = prop::theme_path, .label_key = "VAX_Group", .brickset = true, .kind = K::TextList,
     .width = 250, .cHide = 0},
    {.valID = prop::tags, .label_key = "VAL_Tags", .brickset = true, .kind = K::TextList,
     .width = 250, .cHide = 0},
    {.valID = prop::figure_tags, .label_key = "VAL_FigTags", .brickset = true, .kind = K::TextList,
     .width = 180, .cHide = 0},
    {.valID = prop::mytags, .label_key = "VAL_Mytags", .kind = K::TextList, .width = 180,
     .cHide = 0},
    {.valID = prop::mygroup, .label_key = "VAL_Mygroup", .kind = K::Text, .width = 130, .cHide = 0},
    {.valID = prop::document_names, .label_key = "VAL_Documents", .kind = K::TextList,
     .width = 300},
    {.valID = prop::document_paths, .label_key = "VAX_Documents_WP", .kind = K::TextList,
     .width = 300},
    {.valID = prop::missing_documents, .label_key = "VAX_Documents_ST", .kind = K::Number,
     .width = 65, .align = A::Centre, .format = format_na, .source = ValueSource::disk},
    {.valID = prop::availability, .label_key = "VAL_Availability", .brickset = true,
     .kind = K::Text, .width = 120, .cHide = 0},
    {.valID = prop::released, .label_key = "VAL_Released", .brickset = true, .kind = K::Choice,
     .width = 60, .cHide = 0, .choices = C::CheckMark},
    {.valID = prop::category, .label_key = "VAL_Category", .brickset = true, .kind = K::Text,
     .width = 100},
    {.valID = prop::minimum_age, .label_key = "VAL_Minage", .brickset = true, .kind = K::Number,
     .width = 65, .align = A::Centre, .cHide = 0, .unit_key = "unit_plus"},
    {.valID = prop::minifig_count, .label_key = "VAL_FigAnz", .brickset = true, .kind = K::Number,
     .width = 65, .align = A::Centre, .cHide = 0},
    {.valID = prop::minifig_ids, .label_key = "VAL_FigIDs", .brickset = true, .kind = K::TextList,
     .width = 250, .cHide = 0},
    {.valID = prop::altern_pieces, .label_key = "VAL_Altparts", .kind = K::Number, .width = 65,
     .align = A::Right, .format = format_grouped},
    {.valID = prop::pieces, .label_key = "VAL_Pieces", .brickset = true, .kind = K::Number,
     .width = 65, .align = A::Right, .cHide = 0, .format = format_grouped},
    {.valID = prop::weight_grams, .label_key = "VAL_Weight", .brickset = true, .kind = K::Number,
     .width = 75, .align = A::Right, .cHide = 0, .format = format_grouped, .unit_key = "unit_g"},
    {.valID = prop::weight_kilograms, .label_key = "VAL_Weight", .brickset = true,
     .kind = K::Number, .width = 75, .align = A::Right, .format = format_grouped, .decimals = 2,
     .unit_key = "unit_kg"},
    {.valID = prop::retail_price_per_piece, .label_key = "VAX_PPP_UVP", .brickset = true,
     .kind = K::Money, .width = 75, .align = A::Right, .cHide = 0, .sortDir = ascending,
     .format = format_minor},
    {.valID = prop::total_price_per_piece, .label_key = "VAX_PPP_TOT", .brickset = true,
     .kind = K::Money, .width = 75, .align = A::Right, .sortDir = ascending,
     .format = format_minor},
    {.valID = prop::retail_price_per_gram, .label_key = "VAX_PPG_UVP", .brickset = true,
     .kind = K::Money, .width = 75, .align = A::Right, .cHide = 0, .sortDir = ascending,
     .format = format_minor},
    {.valID = prop::total_price_per_gram, .label_key = "VAX_PPG_TOT", .brickset = true,
     .kind = K::Money, .width = 75, .align = A::Right, .sortDir = ascending,
     .format = format_minor},
    {.valID = prop::box_width, .label_key = "VAL_Boxsize_w", .brickset = true, .kind = K::Number,
     .width = 75, .align = A::Right, .format = format_grouped, .decimals = -1,
     .unit_key = "unit_cm"},
    {.valID = prop::box_height, .label_key = "VAL_Boxsize_h", .brickset = true, .kind = K::Number,
     .width = 75, .align = A::Right, .format = format_grouped, .decimals = -1,
     .unit_key = "unit_cm"},
    {.valID = prop::box_depth, .label_key = "VAL_Boxsize_d", .brickset = true, .kind = K::Number,
     .width = 75, .align = A::Right, .format = format_grouped, .decimals = -1,
     .unit_key = "unit_cm"},
    {.valID = prop::box_volume, .label_key = "VAL_Boxsize_v", .brickset = true, .kind = K::Number,
     .width = 90, .align = A::Right, .format = format_grouped, .unit_key = "unit_cm3"},
    {.valID = prop::box_size, .label_key = "VAL_Boxsize", .brickset = true, .kind = K::Text,
     .width = 160, .align = A::Right, .cHide = 0},
    {.valID = prop::description, .label_key = "VAL_Description", .brickset = true, .kind = K::Text,
     .width = 200},
    {.valID = prop::ean, .label_key = "VAL_Code_EAN", .brickset = true, .kind = K::Text,
     .width = 120, .align = A::Right},
    {.valID = prop::upc, .label_key = "VAL_Code_UPC", .brickset = true, .kind = K::Text,
     .width = 120, .align = A::Right},
    {.valID = prop::owned_by, .label_key = "VAL_OwnedBy", .brickset = true, .kind = K::Number,
     .width = 75, .align = A::Right, .format = format_grouped},
    {.valID = prop::wanted_by, .label_key = "VAL_WantedBy", .brickset = true, .kind = K::Number,
     .width = 75, .align = A::Right, .format = format_grouped},
    {.valID = prop::rating, .label_key = "VAL_Rating", .brickset = true, .kind = K::Number,
     .width = 75, .align = A::Right, .decimals = 2},
    {.valID = prop::on_brickset, .label_key = "VAL_Brickset", .brickset = true, .kind = K::Choice,
     .width = 60, .choices = C::CheckMark},
    {.valID = prop::alternate, .label_key = "VAL_Alternate", .brickset = true, .kind = K::Choice,
     .width = 60, .choices = C::CheckMark},
    {.valID = prop::brickset_updated, .label_key = "VAL_Modified_BS", .brickset = true,
     .kind = K::Date, .width = 95, .align = A::Centre},
    {.valID = prop::data_received, .label_key = "VAL_Received_BS", .kind = K::Date, .width = 95,
     .align = A::Centre, .cHide = 0},
    {.valID = prop::last_edit, .label_key = "VAL_Last_Edit", .kind = K::Date, .width = 95,
     .align = A::Centre, .cHide = 0},
    {.valID = prop::reminder_date, .label_key = "VAL_Reminder", .kind = K::Date, .width = 95,
     .align = A::Centre},
    {.valID = prop::days_until_reminder, .label_key = "VAL_Reminder", .kind = K::Number,
     .width = 80, .align = A::Right, .format = format_signed, .unit_key = "unit_days",
     .colour = ColourRule::reminder_blue_red, .source = ValueSource::clock},
    {.valID = prop::set_template, .label_key = "VAL_Template", .kind = K::Choice, .width = 120,
     .sortDir = ascending, .choices = C::Template},
    {.valID = prop::thumbnail_size, .label_key = "VAL_Thumbsize", .kind = K::Number, .width = 100,
     .align = A::Right, .format = format_grouped | format_na, .unit_key = "unit_byte",
     .source = ValueSource::disk},
    {.valID = prop::marker, .label_key = "VAL_Marker", .kind = K::Number, .width = 60,
     .align = A::Right},
    {.valID = prop::color, .label_key = "VAL_Color", .kind = K::Colour, .width = 100,
     .align = A::Right},
};
// clang-format on
static_assert(std::size(catalogue_rows) == property_count);

// Walks the rows at compile time and checks each id. It fails if an id lies outside
// 0..property_count-1 or appears twice. Together with the size static_assert above, this means the
// rows hold each id from 0 to 101 exactly once. positions() relies on that to fill every slot.
constexpr bool every_id_once()
{
    // Holds one counter per id, zero-initialised, so the first sighting of an id reads 0.
    std::array<int, property_count> seen{};
    // The range test comes first and short-circuits, so seen is indexed only with a valid id. The
    // post-increment returns the old count, so a second row with the same id reads 1 and fails the
    // check.
    for (const property_def &p : catalogue_rows) {
        if (p.valID < 0 || p.valID >= property_count || seen[size_t(p.valID)]++ != 0)
            return false;
    }
    // No id was out of range or repeated.
    return true;
}
// Breaks the build if the rows ever miss or repeat an id, rather than letting positions() leave a
// slot at 0.
static_assert(every_id_once());

// Entry 0 of each list is empty and gives the empty display text. Entry 1 here is the bare mark.
constexpr choice_entry check_mark[] = {{"", ""}, {"✓", ""}};
// Six entries, indexed by the stored value 0..5. These are literal prefixes only: no language key,
// so no translated text follows them.
constexpr choice_entry presence_marks[] = {{"", ""},    {"✓", ""},    {"✓-", ""},
                                           {"✓--", ""}, {"✓---", ""}, {"✓*", ""}};
// Each non-empty entry is only a language key, so the Catalogue shows just the translated text.
constexpr choice_entry template_texts[] = {{"", ""},        {"", "templ_1"}, {"", "templ_2"},
                                           {"", "templ_3"}, {"", "templ_4"}, {"", "templ_5"}};
// Used by both the purchase and the sale condition rows, so both columns share the same six texts.
constexpr choice_entry condition_texts[] = {{"", ""},        {"", "condi_1"}, {"", "condi_2"},
                                            {"", "condi_3"}, {"", "condi_4"}, {"", "condi_5"}};
// Thirteen entries, indexed 0..12. The last three carry a literal "✝ " prefix before their
// translated text. They are the states that the gone_red colour rule of the state row is about.
constexpr choice_entry state_texts[] = {
    {"", ""},
    {"", "state_01_sealed"},
    {"", "state_02_opened"},
    {"", "state_03_under_construction"},
    {"", "state_04_assembled"},
    {"", "state_05_loose_parts_set"},
    {"", "state_06_loose_parts_mix"},
    {"", "state_07_loose_parts_sale"},
    {"", "state_08_packed_up"},
    {"", "state_09_lend_out"},
    {"✝ ", "state_10_sold"},
    {"✝ ", "state_11_given_away"},
    {"✝ ", "state_12_lost"},
};
// Five entries, the first empty, like the other lists.
constexpr choice_entry completeness_texts[] = {
    {"", ""}, {"", "compl_1"}, {"", "compl_2"}, {"", "compl_3"}, {"", "compl_4"}};

// Maps a property id to its row index in catalogue order, which differs from id order. For
// example, prop::purchase_items is 95 but is the sixteenth row, so positions()[95] is 15. Likewise
// the four regional retail prices (97..100) sit just before retail_price (22).
const std::array<int, property_count> &positions()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe. Later calls return the same table.
    static const std::array<int, property_count> table = [] {
        std::array<int, property_count> p{};
        // Inverts the rows: slot id receives the row number i. every_id_once guarantees each slot
        // is written once, so none keeps its zero default by mistake.
        for (int i = 0; i < property_count; ++i)
            p[size_t(catalogue_rows[i].valID)] = i;
        return p;
    }();
    return table;
}

// Catalogue keys are string_views that need not end in a null byte, so the length is passed
// explicitly. An empty view gives an empty QString.
QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

// Returns a view over the static rows. It stays valid for the whole program and lists rows in
// catalogue order, not id order.
std::span<const property_def> property_table()
{
    return catalogue_rows;
}

// Valid ids are 0..101. Negative ids and ids from a file beyond property_count are rejected here.
// Every lookup below guards with this test before indexing.
bool is_property_id(qint64 id)
{
    return id >= 0 && id < property_count;
}

// Returns -1 for any id outside 0..101. Otherwise it returns the precomputed position; for
// example, 95 gives 15.
int catalogue_position(qint64 id)
{
    return is_property_id(id) ? positions()[size_t(id)] : -1;
}

// The fallback row keeps property_def's other defaults: valID -1, width 0, hidden (cHide 1), not
// printed, no choices and no unit. Callers can therefore render it without a special case.
const property_def &property_def_of(qint64 id)
{
    // Ids come from files; one that names no property gets a row without kind or label.
    static constexpr property_def no_property{.sortDir = ascending};
    // The id was range-checked just before, so catalogue_position cannot return -1 here. The row
    // index is always in bounds.
    return is_property_id(id) ? catalogue_rows[catalogue_position(id)] : no_property;
}

// Returns the static array for each list, so the span never dangles. ChoiceList::None gives an
// empty span, so callers can loop over the result unconditionally.
std::span<const choice_entry> choice_entries(ChoiceList list)
{
    switch (list) {
    case ChoiceList::None:
        return {};
    case ChoiceList::CheckMark:
        return check_mark;
    case ChoiceList::Presence:
        return presence_marks;
    case ChoiceList::Template:
        return template_texts;
    case ChoiceList::Condition:
        return condition_texts;
    case ChoiceList::State:
        return state_texts;
    case ChoiceList::Completeness:
        return completeness_texts;
    }
    // Reached only by a ChoiceList value outside the named enumerators, for example one cast from
    // a stored number. Such a value gets an empty list.
    return {};
}

// Works through property_def_of, so an unknown id falls back to the no-property row, whose choices
// are None, and gets 0.
qint64 property_indent(qint64 id)
{
    const ChoiceList list = property_def_of(id).choices;
    // Only the check-mark and presence lists are indented by 3. For example, packaging (Presence)
    // gives 3 and state (State) gives 0.
    return list == ChoiceList::CheckMark || list == ChoiceList::Presence ? 3 : 0;
}

// The icon order is not the enum's numeric order. TextList is -2 in the enum but icon 4, and Text
// is -1 but icon 1, so a switch is used instead of arithmetic on the value.
int kind_icon(PropertyKind kind)
{
    switch (kind) {
    case PropertyKind::None:
        return 0;
    case PropertyKind::Text:
        return 1;
    case PropertyKind::Choice:
        return 2;
    case PropertyKind::Number:
        return 3;
    case PropertyKind::TextList:
        return 4;
    case PropertyKind::Date:
        return 5;
    case PropertyKind::Money:
        return 6;
    case PropertyKind::Colour:
        return 7;
    }
    // A PropertyKind value outside the named enumerators gets the no-kind icon 0.
    return 0;
}

// A runtime counterpart to every_id_once that only sums the ids. With each of 0..101 present once,
// as the static_asserts enforce, the sum is 102 * 101 / 2 = 5151.
bool catalogue_ids_complete()
{
    // Summed in qint64 because valID is qint64. The expected value is also computed in qint64
    // before the multiplication.
    qint64 sum = 0;
    for (const property_def &p : catalogue_rows)
        sum += p.valID;
    // For property_count 102 this compares the sum with 102 * 101 / 2 = 5151.
    return sum == qint64(property_count) * (property_count - 1) / 2;
}

// Builds one column from the property's row, using the id, hide flag, width and print flag in that
// order. An unknown id takes the fallback row and yields id -1, hidden, width 0 and not printed.
column default_column(qint64 id)
{
    const property_def &p = property_def_of(id);
    return column{p.valID, p.cHide, p.width, p.print};
}

// Gives the factory layout. Columns follow catalogue order, so index, number and version come
// first and purchase_items follows purchase_costs. Each property appears once, with the hide and
// print defaults from its row.
std::vector<column> default_columns()
{
    std::vector<column> columns;
    // The result always holds property_count entries, one per row, so a single allocation
    // suffices.
    columns.reserve(property_count);
    for (const property_def &p : catalogue_rows)
        columns.push_back(column{p.valID, p.cHide, p.width, p.print});
    return columns;
}

// All three vectors are sized to property_count and indexed by id, not by catalogue position. That
// is why at() can use the id directly once is_property_id passes.
Catalogue::Catalogue(const Texts &texts, const std::function<QString(int row)> &symbol1)
    : m_label(property_count)
    , m_unit(property_count)
    , m_choices(property_count)
{
    for (const property_def &p : catalogue_rows) {
        // The row's id becomes the slot index. every_id_once guarantees it is in range and that no
        // slot is written twice.
        const auto id = size_t(p.valID);
        // Builds the label from an optional "~" for downloaded data, the translated key and the
        // literal suffix. For example, retail_price_us becomes "~" + text("VAL_UVP") + "* US",
        // while retail_price becomes "~" + text("VAL_UVP").
        m_label[id] = (p.brickset ? QStringLiteral("~") : QString()) +
                      texts.text(utf8(p.label_key)) + utf8(p.label_suffix);
        // A language unit key takes precedence over a currency row. A row with neither keeps an
        // empty unit, which label_with_unit later treats as "no unit".
        if (!p.unit_key.empty())
            m_unit[id] = texts.text(utf8(p.unit_key));
        else if (p.unit_currency_row >= 0)
            m_unit[id] = symbol1(p.unit_currency_row);
        // Appends entries in list order, so index n of m_choices matches stored choice value n.
        // Each entry is the literal prefix plus, when a key is present, its translated text. For
        // example, state entry 10 gives "✝ " + text("state_10_sold"), and entry 0 of every list
        // gives an empty string.
        for (const choice_entry &e : choice_entries(p.choices))
            m_choices[id].append(utf8(e.prefix) +
                                 (e.key.empty() ? QString() : texts.text(utf8(e.key))));
    }
}

// For example, weight_grams gives its "~"-prefixed label followed by " (" + text("unit_g") + ")".
// A property without a unit returns the bare label, and an unknown id returns an empty string.
QString Catalogue::label_with_unit(qint64 id) const
{
    // at() returns a reference to a per-type static empty value for an unknown id. Binding it to a
    // const reference therefore does not dangle.
    const QString &u = unit(id);
    return u.isEmpty() ? label(id) : label(id) + QStringLiteral(" (") + u + u')';
}

} // namespace tandora
