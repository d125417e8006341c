// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/sort.h"

#include "properties/catalogue.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "setlist/folding.h"
#include "setlist/list_work.h"
#include "store/cache_records.h"

#include <algorithm>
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

void make_text_key(list_keys &keys, const PropertyContext &ctx, const own_set &s, qint64 id,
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
        size_t to = start;
        for (;;) {
            const size_t from = order[to];
            order[to] = to; // placed
            if (from == start) {
                std::memcpy(bytes(to), held, sizeof(own_set));
                break;
            }
            std::memcpy(bytes(to), bytes(from), sizeof(own_set));
            to = from;
        }
    }
}

// The keys of every set brought up to date for property id: those kept from an earlier sort
// of the same property are used again, the others computed (on two threads for a large
// collection: reading every set's data is what a sort spends most of its time on, and it
// only reads the other sets).
void update_keys(const PropertyContext &ctx, std::vector<own_set> &sets, qint64 id,
                 quint64 generation)
{
    const property_def &def = property_def_of(id);
    const bool keep = generation != 0 && def.source == ValueSource::the_set;
    const bool text = is_text_kind(def.kind);
    for_parts(sets.size(), [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            list_keys &keys = keys_of(sets[i], generation);
            if (keep && keys.sort_id == id)
                continue;
            if (text)
                make_text_key(keys, ctx, sets[i], id, def.kind);
            else
                keys.sort_number = number_key(ctx, sets[i], id);
            keys.sort_id = keep ? id : -1;
        }
    });
}

void sort_by_text(std::vector<own_set> &sets, bool ascending, std::vector<size_t> *moved_from)
{
    // Kept between sorts: fresh memory for 50,000 keys costs more than computing them.
    thread_local keyed<QStringView> kept_keys;
    thread_local std::vector<size_t> order;
    keyed<QStringView> &keys = kept_keys;
    keys.clear();
    order.clear();
    order.reserve(sets.size());
    // Empty texts come last in both directions, in the order they had.
    std::vector<size_t> &empties = order;
    for (size_t i = 0; i < sets.size(); ++i) {
        const list_keys &k = *sets[i].list_keys.get();
        if (k.sort_empty)
            empties.push_back(i);
        else
            keys.emplace_back(QStringView(k.sort_text), i);
    }
    stable_sort_keys(keys, ascending);
    const size_t empty_count = empties.size();
    order.resize(sets.size());
    std::move_backward(order.begin(), order.begin() + qsizetype(empty_count), order.end());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].second;
    apply_order(sets, order, moved_from);
}

void sort_by_number(std::vector<own_set> &sets, bool ascending, std::vector<size_t> *moved_from)
{
    thread_local keyed<double> kept_keys;
    thread_local std::vector<size_t> order;
    keyed<double> &keys = kept_keys;
    keys.resize(sets.size());
    for (size_t i = 0; i < sets.size(); ++i)
        keys[i] = {sets[i].list_keys.get()->sort_number, i};
    stable_sort_keys(keys, ascending);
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
    update_keys(ctx, c.sets, id, generation);
    if (is_text_kind(property_def_of(id).kind))
        sort_by_text(c.sets, ascending, moved_from);
    else
        sort_by_number(c.sets, ascending, moved_from);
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
