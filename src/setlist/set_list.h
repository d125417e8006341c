// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace tandora {

struct PropertyContext;
struct QuickFilter;

// A set was changed in place: what the list kept of it is stale.
inline void forget_list_keys(own_set &set)
{
    set.list_keys.forget();
}

// The rows of the main list: the sets that pass the filters, in the collection's order.
class SetList final
{
public:
    // The filters every set must pass to be listed, borrowed: they must outlive the list (or
    // be set again). Without, every set is listed.
    void set_filters(const QuickFilter *quick, const filter *extended)
    {
        m_quick = quick;
        m_extended = extended;
    }

    // Sorts the collection and lists the sets that pass both filters. keep is the position
    // (before the sort) of the set to keep selected; the result is its row, row 0 when it is
    // not listed, or nullopt for an empty list.
    std::optional<size_t> refresh(const PropertyContext &ctx, collection &c,
                                  std::optional<size_t> keep);

    // The keys kept of every set are stale: the cached set data were loaded again or the
    // language changed. (A change of the collection's formats is noticed by the list itself;
    // a change of one set is forgotten with its keys, see forget_list_keys.)
    void forget_keys() { ++m_generation; }

    size_t size() const { return m_rows.size(); }
    // The position in the collection of the set of a row.
    size_t set_at(size_t row) const { return m_rows[row]; }
    // The row of a set's position, nullopt when it is not listed.
    std::optional<size_t> row_of(size_t set_position) const;
    // After the last refresh: the position each set had before its sort, by its position now.
    const std::vector<size_t> &moved_from() const { return m_moved_from; }
    // Every set of the collection is listed (no filter hides one).
    bool all_shown() const { return m_all_shown; }

private:
    struct format_signature
    {
        QString date_mask;
        char16_t decimal = 0;
        char16_t thousand = 0;
        bool show_zero = false;
        bool plain = false;
        QString not_available;
        qint64 view_settings = -1;
        qint64 currency = -1;
        QMap<QString, double> retail_overrides; // shared with the collection's: compared cheaply
        const void *catalogue = nullptr;
        const void *currency_row = nullptr;
        bool operator==(const format_signature &) const;
    };
    void note_formats(const PropertyContext &ctx);

    format_signature m_formats;
    const QuickFilter *m_quick = nullptr;
    const filter *m_extended = nullptr;
    quint64 m_generation = 1;
    std::vector<size_t> m_rows;
    std::vector<size_t> m_moved_from;
    std::vector<char> m_passed; // per position: the set passes both filters
    bool m_all_shown = true;
};

// How a cell's text is coloured.
enum class CellColour { standard, green, red, orange, blue };

// The text colour of a cell of property id, by the colour rule of its catalogue row, from the
// set and the property's value (see ColourRule).
CellColour cell_colour(qint64 id, const own_set &set, double value);
// Whether the colour of the property's cells depends on its value, so that the value must be
// computed for it; the other rules look at the set only.
bool colour_needs_value(qint64 id);

// The icon at the start of a row: the set's marker, else its template unless those are
// hidden.
struct row_icon
{
    enum class Kind { none, template_icon, marker } kind = Kind::none;
    qint64 index = 0;
};
row_icon row_icon_of(const own_set &set, qint64 view_settings);

// A cell as the list shows it: the display text, indented for the mark lists unless the codes
// are shown.
QString cell_text(const PropertyContext &ctx, const own_set &set, qint64 id, qint64 row);

} // namespace tandora
