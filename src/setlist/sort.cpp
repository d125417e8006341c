// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/sort.h"

#include "core/folding.h"
#include "properties/catalogue.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "setlist/list_work.h"
#include "store/cache_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace tandora {

namespace {

// Each set's key with its position; sorted by key, ties stay in position order.
template<typename Key> using keyed = std::vector<std::pair<Key, size_t>>;

// "0000010030-001": number and variant compare as numbers would; a longer number is cut.
void append_set_number_key(QString &key, const own_set &s)
{
    const QStringView number = QStringView(s.number).left(10);
    key.append(QString(10 - number.size(), u'0'));
    append_folded(key, number);
    key.append(u'-');
    const QString version = QString::number(s.version);
    key.append(QString(std::max<qsizetype>(0, 3 - version.size()), u'0'));
    append_folded(key, version);
}

void make_text_key(kept_list_keys &keys, const PropertyContext &ctx, const own_set &s, qint64 id,
                   PropertyKind kind)
{
    QString &key = keys.sort_text;
    key.clear();
    if (id == prop::set_key) {
        append_set_number_key(key, s);
    } else {
        const PropertyValue v = compute_value(ctx, s, id, 0);
        if (kind == PropertyKind::TextList) {
            for (qsizetype i = 0; i < v.list.size(); ++i) {
                if (i > 0)
                    key.append(u", ");
                append_folded(key, v.list[i]);
            }
        } else {
            append_folded(key, v.text);
        }
    }
    keys.sort_empty = key.isEmpty();
}

double number_key(const PropertyContext &ctx, const own_set &s, qint64 id)
{
    double v = compute_value(ctx, s, id, 0).number;
    // Dates come as no_date when a set has none (see compute_value); a wishlist entry's
    // purchase date is the far end, not missing.
    if (id == prop::purchase_date && v == double(no_date))
        v = double(date_from_civil(int(std::clamp<qint64>(set_data(s).year, -99999, 99999)), 1, 1));
    // Undefined values (a division by zero) sort below every number, in a fixed place.
    return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

template<typename Key> void stable_sort_keys(keyed<Key> &keys, bool ascending)
{
    if (ascending)
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    else
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto &a, const auto &b) { return b.first < a.first; });
}

void prefetch(const void *set)
{
    const char *bytes = static_cast<const char *>(set);
    for (size_t line = 0; line < sizeof(own_set); line += 64)
        __builtin_prefetch(bytes + line);
}

// Puts sets[order[i]] at position i, moving every set once along its cycle instead of
// building a second list. A set is made of Qt's relocatable types and plain values, so it is
// moved as its bytes, like Qt's own containers move such types.
void apply_order(std::vector<own_set> &sets, std::vector<size_t> &order,
                 std::vector<size_t> *moved_from)
{
    static_assert(QTypeInfo<own_set>::isRelocatable);
    if (moved_from)
        *moved_from = order;
    alignas(own_set) unsigned char held[sizeof(own_set)];
    const auto bytes = [&](size_t i) { return static_cast<void *>(&sets[i]); };
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        std::memcpy(held, bytes(start), sizeof(own_set));
        // The sets a few steps ahead on the cycle are fetched from memory while these are
        // copied: the cycles jump through the collection, and waiting for each set in turn
        // is most of what moving them costs.
        constexpr int fetch_ahead = 4;
        size_t ahead = order[start];
        for (int n = 0; n < fetch_ahead && ahead != start; ++n) {
            prefetch(bytes(ahead));
            ahead = order[ahead];
        }
        size_t to = start;
        for (;;) {
            const size_t from = order[to];
            order[to] = to; // placed
            if (from == start) {
                std::memcpy(bytes(to), held, sizeof(own_set));
                break;
            }
            if (ahead != start) {
                prefetch(bytes(ahead));
                ahead = order[ahead];
            }
            std::memcpy(bytes(to), bytes(from), sizeof(own_set));
            to = from;
        }
    }
}

// Whether the keys kept for property id may be used again: only values that change with the
// set alone are kept (see ValueSource), and generation 0 keeps nothing.
bool keeps(const property_def &def, quint64 generation)
{
    return generation != 0 && def.source == ValueSource::the_set;
}

// Every set's key for property id is brought up to date and read in one pass: those kept from
// an earlier sort by the same property are used again, the others computed (on two threads
// for a large collection: reading every set's data is what a first sort spends most of its
// time on, and it only reads the other sets).
void sort_by_text(const PropertyContext &ctx, std::vector<own_set> &sets, qint64 id,
                  quint64 generation, bool ascending, std::vector<size_t> *moved_from)
{
    const property_def &def = property_def_of(id);
    const bool keep = keeps(def, generation);
    // Kept between sorts: fresh memory for 50,000 keys costs more than computing them.
    thread_local keyed<QStringView> kept_keys;
    thread_local std::vector<size_t> order;
    keyed<QStringView> &keys = kept_keys;
    keys.resize(sets.size());
    for_parts(sets.size(), [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            kept_list_keys &k = keys_of(sets[i], generation);
            if (!keep || k.sort_id != id) {
                make_text_key(k, ctx, sets[i], id, def.kind);
                k.sort_id = keep ? id : -1;
            }
            keys[i] = {k.sort_empty ? QStringView() : QStringView(k.sort_text), i};
        }
    });
    // Empty texts come last in both directions, in the order they had.
    order.clear();
    size_t filled = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].first.isNull())
            order.push_back(i);
        else
            keys[filled++] = keys[i];
    }
    keys.resize(filled);
    stable_sort_keys(keys, ascending);
    const size_t empty_count = order.size();
    order.resize(sets.size());
    std::move_backward(order.begin(), order.begin() + qsizetype(empty_count), order.end());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].second;
    apply_order(sets, order, moved_from);
}

// The bits of a double as an unsigned number that orders like the double: negative numbers
// have all bits turned around, positive ones the sign bit set. -0 is 0 first, so that the two
// stay equal.
quint64 ordered_bits(double value)
{
    if (value == 0)
        value = 0;
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63);
}

// A stable sort of number keys by their bits, a byte at a time from the lowest: a few passes
// over the keys instead of the comparisons of a merge sort. Bytes that every key shares (the
// high bytes of years, prices and dates) cost one look each.
void radix_sort_numbers(keyed<double> &keys, bool ascending)
{
    thread_local std::vector<std::pair<quint64, size_t>> bits, spare;
    bits.resize(keys.size());
    spare.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const quint64 b = ordered_bits(keys[i].first);
        bits[i] = {ascending ? b : ~b, keys[i].second};
    }
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<size_t, 257> start{};
        for (const auto &k : bits)
            ++start[((k.first >> shift) & 0xFF) + 1];
        if (std::find(start.begin() + 1, start.end(), bits.size()) != start.end())
            continue; // every key has the same byte here
        for (size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (const auto &k : bits)
            spare[start[(k.first >> shift) & 0xFF]++] = k;
        bits.swap(spare);
    }
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i].second = bits[i].second;
}

void sort_by_number(const PropertyContext &ctx, std::vector<own_set> &sets, qint64 id,
                    quint64 generation, bool ascending, std::vector<size_t> *moved_from)
{
    const bool keep = keeps(property_def_of(id), generation);
    thread_local keyed<double> kept_keys;
    thread_local std::vector<size_t> order;
    keyed<double> &keys = kept_keys;
    keys.resize(sets.size());
    for_parts(sets.size(), [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            kept_list_keys &k = keys_of(sets[i], generation);
            if (!keep || k.sort_id != id) {
                k.sort_number = number_key(ctx, sets[i], id);
                k.sort_id = keep ? id : -1;
            }
            keys[i] = {k.sort_number, i};
        }
    });
    radix_sort_numbers(keys, ascending);
    order.resize(sets.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].second;
    apply_order(sets, order, moved_from);
}

} // namespace

void sort_sets(const PropertyContext &ctx, collection &c, std::vector<size_t> *moved_from,
               quint64 generation)
{
    const qint64 id = c.sort_col;
    if (!is_property_id(id) || c.sets.size() < 2) {
        if (moved_from) {
            moved_from->resize(c.sets.size());
            std::iota(moved_from->begin(), moved_from->end(), size_t(0));
        }
        return;
    }
    const bool ascending = c.sort_dir == sort_order::ascending;
    if (is_text_kind(property_def_of(id).kind))
        sort_by_text(ctx, c.sets, id, generation, ascending, moved_from);
    else
        sort_by_number(ctx, c.sets, id, generation, ascending, moved_from);
}

void sort_by_column(collection &c, qint64 id)
{
    if (id == c.sort_col) {
        c.sort_dir =
            c.sort_dir == sort_order::ascending ? sort_order::descending : sort_order::ascending;
    } else {
        c.sort_col = id;
        c.sort_dir = property_def_of(id).sortDir;
    }
}

} // namespace tandora
