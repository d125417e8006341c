// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringList>

#include <array>

namespace tandora {

class Texts;

// The value lists the editor's drop-downs, the quick filter and the bulk-edit menus offer: 24
// rows, some fixed at start-up from the language texts, the others collected from the
// collection after every content change.
struct pick_row
{
    enum Kind : qint64 {
        choice = 0,
        free_text = 1,
        file_path = 2,
        date = 3,
        colour = 4,
        catalogue_text = 5
    };
    enum class Images : quint8 { none, marker_icons, row_colours };

    QString title; // language text of the row's title key
    qint64 kind = choice;
    qint64 input_entry = 0;  // menu identifiers, assigned by the context menu
    qint64 remove_entry = 0; // the value entries follow it directly
    qint64 count = 0;        // number of values, never negative
    qint64 empty_value = 0;  // what the remove entry stores: 0, or -1 for dates and colours
    Images images = Images::none;
    QStringList texts; // count + 1 texts: entry 0 stays empty, 1 to count are the values
};

// Row indexes of the table.
namespace pick {
inline constexpr int template_code = 0;
inline constexpr int purchase_date = 1;
inline constexpr int platform = 2;
inline constexpr int purchase_person = 3;
inline constexpr int sale_person = 4;
inline constexpr int condition = 5;
inline constexpr int location = 6;
inline constexpr int addition = 7;
inline constexpr int mygroup = 8;
inline constexpr int state = 9;
inline constexpr int completeness = 10;
inline constexpr int packaging = 11;
inline constexpr int instructions = 12;
inline constexpr int to_sell = 13;
inline constexpr int reminder = 14;
inline constexpr int documents = 15;
inline constexpr int purchase_number = 16;
inline constexpr int tags_add = 17;
inline constexpr int tags_remove = 18;
inline constexpr int markers = 19;
inline constexpr int colours = 20;
inline constexpr int availability = 21;
inline constexpr int packaging_type = 22;
inline constexpr int figure_tags = 23;
inline constexpr int row_count = 24;
} // namespace pick

// Pictures the fixed rows 19 and 20 count: marker icons and row colour swatches, each with an
// entry 0 that means none.
inline constexpr int marker_icon_count = 32;
inline constexpr int row_colour_count = 7;

class PickLists final
{
public:
    // Makes the fixed rows from the language texts (the collected rows start empty).
    explicit PickLists(const Texts &texts);

    const pick_row &row(int index) const { return m_rows[size_t(index)]; }
    pick_row &row(int index) { return m_rows[size_t(index)]; }
    // All distinct non-empty own tags of the collection, sorted without regard to letter case.
    const QStringList &collection_tags() const { return m_tags; }

    // Stores the members of a row; a negative count becomes 0 and the texts are resized to
    // count + 1 entries.
    void make_pick_row(int index, qint64 kind, const QString &title, qint64 count,
                       qint64 empty_value, pick_row::Images images);
    // Rebuilds the collection tag list and the collected rows from every set of the collection
    // (hidden ones included; the cached set data through each set's link): each distinct
    // non-empty text once (letter case counting), sorted without regard to letter case.
    void collect_pick_lists(const collection &c);

private:
    // Makes a row as the table of rows describes it, with these values.
    void fill_row(int index, const QStringList &values);

    const Texts &m_texts;
    std::array<pick_row, pick::row_count> m_rows;
    QStringList m_tags;
};

} // namespace tandora
