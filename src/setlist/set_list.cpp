// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/set_list.h"

#include "properties/catalogue.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "setlist/extended_filter.h"
#include "setlist/list_work.h"
#include "setlist/quick_filter.h"
#include "setlist/sort.h"

#include <algorithm>

namespace tandora {

// The defaulted comparison checks every field in turn. The catalogue and the currency row are
// compared by address, so a different object counts as a change even when its contents are equal.
bool SetList::format_signature::operator==(const format_signature &) const = default;

// The kept keys were made with the formats, options, retail price overrides and language of
// their generation; a change of any of them starts a new one.
void SetList::note_formats(const PropertyContext &ctx)
{
    // The fields are given in the order format_signature declares them: the collection's
    // fmt_currency fills currency, and the address of ctx.currency fills currency_row.
    const format_signature now{
        ctx.format.date_mask,   ctx.format.decimal,    ctx.format.thousand,
        ctx.format.show_zero,   ctx.format.plain,      ctx.format.not_available,
        ctx.coll.view_settings, ctx.coll.fmt_currency, ctx.coll.UVP_overwrite,
        &ctx.catalogue,         &ctx.currency};
    // The first call always differs from the default signature, because a reference's address is
    // never null. It raises m_generation from 1 to 2.
    if (now != m_formats) {
        m_formats = now;
        // Raising the number, rather than visiting the sets, is what makes the keys kept under the
        // old generation unusable.
        ++m_generation;
    }
}

std::optional<size_t> SetList::refresh(const PropertyContext &ctx, collection &c,
                                       std::optional<size_t> keep)
{
    // The order of these steps matters. The formats are noted first so that the sort keys use the
    // current generation. The sort comes before the filters because m_passed and m_rows are
    // indexed by the positions after the sort.
    note_formats(ctx);
    sort_sets(ctx, c, &m_moved_from, m_generation);

    // Each filter made ready once, then asked for every set, on two threads for a large
    // collection. A set's filter texts are kept with it like its sort key.
    const QuickFilterCheck quick(m_quick ? *m_quick : QuickFilter());
    const ExtendedFilterCheck extended(ctx, m_extended ? *m_extended : filter());
    const size_t count = c.sets.size();
    // Every set starts as passing. The loop below only runs when some filter can reject a set, so
    // with no active filter every entry stays 1.
    m_passed.assign(count, 1);
    if (quick.active() || !extended.accepts_all()) {
        // parts is the mask of the text parts the quick filter needs. When it is 0, no texts are
        // made and every set is checked against the empty no_texts.
        const quint8 parts = quick.text_parts();
        const quint64 generation = m_generation;
        for_parts(count, [&](size_t begin, size_t end) {
            static const filter_texts no_texts;
            for (size_t i = begin; i < end; ++i) {
                own_set &set = c.sets[i];
                const filter_texts *t = &no_texts;
                if (parts != 0) {
                    // Only the parts of the fields in use, each made once.
                    filter_texts &kept = keys_of(set, generation).texts_to_fill();
                    // Only the missing bits are made. For example, with kept.parts 0b01 and parts
                    // 0b11, only 0b10 is built into kept.
                    if ((kept.parts & parts) != parts)
                        make_filter_texts(set, quint8(parts & ~kept.parts), kept);
                    t = &kept;
                }
                // The && means that a set the quick filter rejects is never handed to the extended
                // check.
                m_passed[i] = !quick.rejects(set, *t) && extended.accepts(set);
            }
        });
    }

    m_rows.clear();
    m_rows.reserve(count);
    std::optional<size_t> target;
    for (size_t i = 0; i < count; ++i) {
        if (!m_passed[i])
            continue;
        // m_moved_from maps a position after the sort to the one before it. If positions 0 and 1
        // pass and position 2 came from keep, target is 2, the row index it is about to get.
        if (keep && m_moved_from[i] == *keep)
            target = m_rows.size();
        m_rows.push_back(i);
    }
    // This is true only when no set was filtered out, which includes an empty collection.
    m_all_shown = m_rows.size() == count;
    if (m_rows.empty())
        return std::nullopt;
    // If keep was not given or its set was filtered out, the first row is chosen.
    return target.value_or(0);
}

// A binary search, so each lookup costs log n over the listed rows.
std::optional<size_t> SetList::row_of(size_t set_position) const
{
    // Rows follow the collection's order, so the positions are ascending.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), set_position);
    // lower_bound gives the first position not below set_position, so a position that is not
    // listed either lands past the end or on a larger one.
    if (it == m_rows.end() || *it != set_position)
        return std::nullopt;
    return size_t(it - m_rows.begin());
}

// The three rules that return true decide by the sign of the value. The others look only at the
// set's template or state.
bool colour_needs_value(qint64 id)
{
    switch (property_def_of(id).colour) {
    case ColourRule::sign_green_red:
    case ColourRule::below_retail_green:
    case ColourRule::reminder_blue_red:
        return true;
    case ColourRule::none:
    case ColourRule::wishlist_orange:
    case ColourRule::gone_red:
        break;
    }
    return false;
}

CellColour cell_colour(qint64 id, const own_set &set, double value)
{
    // A value of 0 gives standard. So does NaN, because neither comparison holds for it.
    const auto by_sign = [value](CellColour above, CellColour below) {
        return value > 0 ? above : value < 0 ? below : CellColour::standard;
    };
    switch (property_def_of(id).colour) {
    case ColourRule::none:
        break;
    case ColourRule::sign_green_red:
        return by_sign(CellColour::green, CellColour::red);
    case ColourRule::below_retail_green:
        // The colours are swapped here: a positive value is red and a negative one is green.
        return by_sign(CellColour::red, CellColour::green);
    case ColourRule::wishlist_orange:
        return set.template_ == template_code::wishlist ? CellColour::orange : CellColour::standard;
    case ColourRule::gone_red:
        return is_gone(set.state) ? CellColour::red : CellColour::standard;
    case ColourRule::reminder_blue_red:
        return by_sign(CellColour::blue, CellColour::red);
    }
    return CellColour::standard;
}

row_icon row_icon_of(const own_set &set, qint64 view_settings)
{
    // A marker wins even when hide_icon is set. A marker of 0 means the set has none.
    if (set.marker != 0)
        return {row_icon::Kind::marker, set.marker};
    if (has_bit(view_settings, view_bit::hide_icon))
        return {};
    return {row_icon::Kind::template_icon, set.template_};
}

QString cell_text(const PropertyContext &ctx, const own_set &set, qint64 id, qint64 row)
{
    const QString text = display_text(ctx, set, id, row);
    const qint64 indent = property_indent(id);
    // For example, an indent of 2 turns "text" into "  text". No spaces are added while the codes
    // are shown.
    if (indent > 0 && !has_bit(ctx.coll.view_settings, view_bit::show_codes))
        return QString(qsizetype(indent), u' ') + text;
    return text;
}

} // namespace tandora
