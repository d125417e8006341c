// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "properties/column_layout.h"

#include "core/texts.h"
#include "properties/catalogue.h"
#include "store/collection_ops.h"

#include <algorithm>
#include <array>

namespace tandora {

void reset_columns(collection &c)
{
    c.columns = default_columns();
    c.sort_col = prop::purchase_date;
    c.sort_dir = sort_order::descending;
}

void reset_collection(collection &c, const Texts &texts)
{
    // The columns are reset after the other settings, so whatever reset_collection_settings leaves
    // in the collection, the layout and sort order end as reset_columns sets them.
    reset_collection_settings(c, texts);
    reset_columns(c);
}

void check_columns(collection &c, const Catalogue &catalogue, const Texts &texts, QString &report)
{
    // Entries that name no property, or a property a second time, cannot be shown.
    std::array<bool, property_count> present{};
    // Keeps the first column of each property and drops every later duplicate, so present ends up
    // marking exactly the ids still shown; both loops below rely on that.
    std::erase_if(c.columns, [&](const column &col) {
        if (!is_property_id(col.valID) || present[size_t(col.valID)])
            return true;
        present[size_t(col.valID)] = true;
        return false;
    });

    // Runs before missing columns are added, so only the surviving columns take the catalogue's
    // print flag; inserted columns get theirs from default_column.
    if (std::none_of(c.columns.begin(), c.columns.end(),
                     [](const column &col) { return col.print != 0; })) {
        for (column &col : c.columns)
            col.print = property_def_of(col.valID).print;
    }

    const auto order = property_table();
    // Ids are handled in ascending order and each insertion marks its id present, so a missing
    // property can land after one inserted earlier in this loop. Example, with ids in catalogue
    // order A, B, C, only C shown: A goes first, then B after A, giving A, B, C.
    for (qint64 id = 0; id < property_count; ++id) {
        if (present[size_t(id)])
            continue;
        // After the nearest predecessor in catalogue order that has a column; first otherwise.
        auto where = c.columns.begin();
        for (int pos = catalogue_position(id) - 1; pos >= 0; --pos) {
            const qint64 before = order[size_t(pos)].valID;
            if (!present[size_t(before)])
                continue;
            where = std::find_if(c.columns.begin(), c.columns.end(),
                                 [&](const column &col) { return col.valID == before; }) +
                    1;
            break;
        }
        c.columns.insert(where, default_column(id));
        present[size_t(id)] = true;
        // One line per inserted property, each starting with a newline, so the report grows even
        // when it was empty.
        report += u'\n' + texts.text(u"txt_new_val") + QStringLiteral(": ") +
                  catalogue.label_with_unit(id);
    }
}

} // namespace tandora
