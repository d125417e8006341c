// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/flat_fields.h"

#include "store/cache_records.h"
#include "store/field_table.h"

namespace tandora {

namespace {

using field_detail::member_ref;
using field_detail::nested_ref;

// A member two records down (the retail price of a region).
template<auto Outer, auto Middle, auto Inner> void *deep_ref(void *record)
{
    using R = typename field_detail::member_of<decltype(Outer)>::record;
    // Casts the untyped record to the record type that Outer belongs to, then follows the three
    // member pointers in turn; for LEGOCom, US and retailPrice it yields the address of
    // record.LEGOCom.US.retailPrice. Nothing checks the pointer's type, so callers must pass a
    // record of that type, exactly as with member_ref and nested_ref.
    return &(((static_cast<R *>(record)->*Outer).*Middle).*Inner);
}

// The own sets' fields as flat columns, each a name, a kind and an accessor that turns an untyped
// set pointer into the address of its member. A member of a nested record is joined to its
// record's name by an underscore, so "purc_price" reaches purc.price and "sell_items" reaches
// sell.items. Every name here is distinct, and the array's order is the order
// own_set_flat_fields() hands out. Being constexpr, the table is fixed at compile time and needs
// no set-up before the first call.
constexpr flat_field own_set_flat[] = {
    {"number", FlatKind::Text, &member_ref<&own_set::number>},
    {"version", FlatKind::Integer, &member_ref<&own_set::version>},
    {"marker", FlatKind::Integer, &member_ref<&own_set::marker>},
    {"color", FlatKind::Colour, &member_ref<&own_set::color>},
    {"template", FlatKind::Integer, &member_ref<&own_set::template_>},
    {"mygroup", FlatKind::Text, &member_ref<&own_set::mygroup>},
    {"state", FlatKind::Integer, &member_ref<&own_set::state>},
    {"purc_condition", FlatKind::Integer, &nested_ref<&own_set::purc, &trading::condition>},
    {"purc_platform", FlatKind::Text, &nested_ref<&own_set::purc, &trading::platform>},
    {"purc_person", FlatKind::Text, &nested_ref<&own_set::purc, &trading::person>},
    {"purc_date", FlatKind::Date, &nested_ref<&own_set::purc, &trading::date>},
    {"purc_number", FlatKind::Text, &nested_ref<&own_set::purc, &trading::number>},
    {"purc_price", FlatKind::Number, &nested_ref<&own_set::purc, &trading::price>},
    {"purc_shipc", FlatKind::Number, &nested_ref<&own_set::purc, &trading::shipc>},
    {"purc_costs", FlatKind::Number, &nested_ref<&own_set::purc, &trading::costs>},
    {"purc_items", FlatKind::Integer, &nested_ref<&own_set::purc, &trading::items>},
    {"sell_condition", FlatKind::Integer, &nested_ref<&own_set::sell, &trading::condition>},
    {"sell_platform", FlatKind::Text, &nested_ref<&own_set::sell, &trading::platform>},
    {"sell_person", FlatKind::Text, &nested_ref<&own_set::sell, &trading::person>},
    {"sell_date", FlatKind::Date, &nested_ref<&own_set::sell, &trading::date>},
    {"sell_number", FlatKind::Text, &nested_ref<&own_set::sell, &trading::number>},
    {"sell_price", FlatKind::Number, &nested_ref<&own_set::sell, &trading::price>},
    {"sell_shipc", FlatKind::Number, &nested_ref<&own_set::sell, &trading::shipc>},
    {"sell_costs", FlatKind::Number, &nested_ref<&own_set::sell, &trading::costs>},
    {"sell_items", FlatKind::Integer, &nested_ref<&own_set::sell, &trading::items>},
    {"vip_points_get", FlatKind::Number, &member_ref<&own_set::vip_points_get>},
    {"vip_points_sub", FlatKind::Number, &member_ref<&own_set::vip_points_sub>},
    {"cashback", FlatKind::Number, &member_ref<&own_set::cashback>},
    {"cashback_type", FlatKind::Integer, &member_ref<&own_set::cashback_type>},
    {"location", FlatKind::Text, &member_ref<&own_set::location>},
    {"addition", FlatKind::Text, &member_ref<&own_set::addition>},
    {"completeness", FlatKind::Integer, &member_ref<&own_set::completeness>},
    {"altern_pieces", FlatKind::Integer, &member_ref<&own_set::altern_pieces>},
    {"packaging", FlatKind::Integer, &member_ref<&own_set::packaging>},
    {"instructions", FlatKind::Integer, &member_ref<&own_set::instructions>},
    {"sales_value", FlatKind::Number, &member_ref<&own_set::sales_value>},
    {"to_sell", FlatKind::Integer, &member_ref<&own_set::to_sell>},
    {"notes", FlatKind::Text, &member_ref<&own_set::notes>},
    {"mytags", FlatKind::List, &member_ref<&own_set::mytags>},
    {"documents", FlatKind::List, &member_ref<&own_set::documents>},
    {"reminder_date", FlatKind::Date, &member_ref<&own_set::reminder_date>},
    {"last_edit", FlatKind::Integer, &member_ref<&own_set::last_edit>},
};

using S = api3_sets;

// The same flat view of the downloaded set data. Members two records deep go through deep_ref, so
// "LEGOCom_DE_retailPrice" reaches LEGOCom.DE.retailPrice, while one level down uses nested_ref,
// as in "dimensions_weight" for dimensions.weight. Entries keep the order in which they are
// listed, and the later date columns rely on it.
constexpr flat_field set_data_flat[] = {
    {"number", FlatKind::Text, &member_ref<&S::number>},
    {"numberVariant", FlatKind::Integer, &member_ref<&S::numberVariant>},
    {"name", FlatKind::Text, &member_ref<&S::name>},
    {"year", FlatKind::Integer, &member_ref<&S::year>},
    {"theme", FlatKind::Text, &member_ref<&S::theme>},
    {"themeGroup", FlatKind::Text, &member_ref<&S::themeGroup>},
    {"subtheme", FlatKind::Text, &member_ref<&S::subtheme>},
    {"category", FlatKind::Text, &member_ref<&S::category>},
    {"released", FlatKind::Integer, &member_ref<&S::released>},
    {"pieces", FlatKind::Integer, &member_ref<&S::pieces>},
    {"minifigs", FlatKind::Integer, &member_ref<&S::minifigs>},
    {"bricksetURL", FlatKind::Text, &member_ref<&S::bricksetURL>},
    {"rating", FlatKind::Number, &member_ref<&S::rating>},
    {"packagingType", FlatKind::Text, &member_ref<&S::packagingType>},
    {"availability", FlatKind::Text, &member_ref<&S::availability>},
    {"LEGOCom_US_retailPrice", FlatKind::Number,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::US, &api3_LEGOComDetails::retailPrice>},
    {"LEGOCom_UK_retailPrice", FlatKind::Number,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::UK, &api3_LEGOComDetails::retailPrice>},
    {"LEGOCom_CA_retailPrice", FlatKind::Number,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::CA, &api3_LEGOComDetails::retailPrice>},
    {"LEGOCom_DE_retailPrice", FlatKind::Number,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::DE, &api3_LEGOComDetails::retailPrice>},
    {"ageRange_min", FlatKind::Integer, &nested_ref<&S::ageRange, &api3_ageRange::min>},
    {"ageRange_max", FlatKind::Integer, &nested_ref<&S::ageRange, &api3_ageRange::max>},
    {"dimensions_height", FlatKind::Number, &nested_ref<&S::dimensions, &api3_dimensions::height>},
    {"dimensions_width", FlatKind::Number, &nested_ref<&S::dimensions, &api3_dimensions::width>},
    {"dimensions_depth", FlatKind::Number, &nested_ref<&S::dimensions, &api3_dimensions::depth>},
    {"dimensions_weight", FlatKind::Number, &nested_ref<&S::dimensions, &api3_dimensions::weight>},
    {"barcode_EAN", FlatKind::Text, &nested_ref<&S::barcode, &api3_barcodes::EAN>},
    {"barcode_UPC", FlatKind::Text, &nested_ref<&S::barcode, &api3_barcodes::UPC>},
    {"extendedData_description", FlatKind::Text,
     &nested_ref<&S::extendedData, &api3_extendedData::description>},
    {"extendedData_tags", FlatKind::List, &nested_ref<&S::extendedData, &api3_extendedData::tags>},
    {"lastUpdated", FlatKind::Text, &member_ref<&S::lastUpdated>},
    // The shop's first and last days per region, after the fields the data file always had, so
    // that their lines keep their places.
    {"LEGOCom_US_dateFirstAvailable", FlatKind::Text,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::US, &api3_LEGOComDetails::dateFirstAvailable>},
    {"LEGOCom_US_dateLastAvailable", FlatKind::Text,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::US, &api3_LEGOComDetails::dateLastAvailable>},
    {"LEGOCom_UK_dateFirstAvailable", FlatKind::Text,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::UK, &api3_LEGOComDetails::dateFirstAvailable>},
    {"LEGOCom_UK_dateLastAvailable", FlatKind::Text,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::UK, &api3_LEGOComDetails::dateLastAvailable>},
    {"LEGOCom_CA_dateFirstAvailable", FlatKind::Text,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::CA, &api3_LEGOComDetails::dateFirstAvailable>},
    {"LEGOCom_CA_dateLastAvailable", FlatKind::Text,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::CA, &api3_LEGOComDetails::dateLastAvailable>},
    {"LEGOCom_DE_dateFirstAvailable", FlatKind::Text,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::DE, &api3_LEGOComDetails::dateFirstAvailable>},
    {"LEGOCom_DE_dateLastAvailable", FlatKind::Text,
     &deep_ref<&S::LEGOCom, &api3_LEGOCom::DE, &api3_LEGOComDetails::dateLastAvailable>},
};

} // namespace

// A view of the whole own-set table in declaration order. It refers to the static array itself, so
// it stays valid for the program's life and no entry is copied.
std::span<const flat_field> own_set_flat_fields()
{
    return own_set_flat;
}

// A linear search of the own-set table by exact name. Because the names are distinct, the first
// match is the only one, and its address stays valid for the program's life.
const flat_field *find_own_set_flat_field(QStringView name)
{
    for (const flat_field &f : own_set_flat) {
        // The table's names are Latin-1 and are viewed in place. The comparison is exact and
        // case-sensitive, so "Location" finds no field where "location" does.
        if (name == QLatin1StringView(f.name.data(), qsizetype(f.name.size())))
            return &f;
    }
    // Reached for any name the table lacks. The dotted form that set_field_named takes, such as
    // "purc.price", also ends here, because this table spells the same field "purc_price".
    return nullptr;
}

// Like own_set_flat_fields, but for the downloaded set data. Its view also refers to the static
// array, so it stays valid for the program's life, and its order, the order written above, places
// the eight shop date columns after all the others.
std::span<const flat_field> set_data_flat_fields()
{
    return set_data_flat;
}

} // namespace tandora
