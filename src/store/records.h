// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/list_keys.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace tandora {

// The collection file is the `collection` record written field for field, so these structs
// are at the same time the in-memory model and the file format. Every field starts empty or
// zero: a member missing from a file leaves exactly that. Copies are deep (QString and
// QStringList copy on write).

struct database_bs; // cached set data, owned by the set data cache
struct database_bl; // cached minifigure list, owned by the set data cache

struct trading
{
    qint64 condition = 0;
    QString platform;
    QString person;
    qint64 date = 0;
    QString number;
    double price = 0;
    double shipc = 0;
    double costs = 0;
    qint64 items = 0;
};

struct own_set
{
    // Scratch slots of the last computed property value; written to the file empty.
    QString _str;
    double _val = 0;
    QStringList _lst;
    // Links into the set data cache; written as 0, ignored when read.
    const database_bs *bs = nullptr;
    const database_bl *bl = nullptr;

    qint64 template_ = 0; // "template" in the file
    QString number;
    qint64 version = 0;
    qint64 state = 0;
    qint64 packaging = 0;
    qint64 instructions = 0;
    qint64 completeness = 0;
    qint64 altern_pieces = 0;
    QString location;
    QString addition;
    QString mygroup;
    QString notes;
    double vip_points_get = 0;
    double vip_points_sub = 0;
    qint64 to_sell = 0;
    double cashback = 0;
    qint64 cashback_type = 0;
    double sales_value = 0;
    qint64 reminder_date = 0;
    qint64 marker = 0;
    qint64 color = 0;
    qint64 last_edit = 0;
    trading purc;
    trading sell;
    QStringList mytags;
    QStringList documents;
    // What the list keeps of the set between refreshes; never in the file.
    kept_list_keys list_keys;
    // Which set this is while the program runs, wherever the list's sort moves it (an undo
    // finds its sets by it); never in the file. Copies keep it: a set added to the collection
    // gets a serial of its own there.
    quint64 serial = 0;
};

struct column
{
    qint64 valID = 0;
    qint64 cHide = 0;
    qint64 width = 0;
    qint64 print = 0;

    friend bool operator==(const column &, const column &) = default;
};

struct condi
{
    qint64 valID = 0;
    qint64 opera = 0;
    QString input;

    friend bool operator==(const condi &, const condi &) = default;
};

struct filter
{
    QString name;
    qint64 logic = 0;
    qint64 invert = 0;
    qint64 sensitiv = 0;
    std::vector<condi> condis;

    friend bool operator==(const filter &, const filter &) = default;
};

struct collection
{
    QString version;
    double vip_stock = 0;
    qint64 view_settings = 0;
    qint64 load_settings = 0;
    qint64 sort_col = 0;
    qint64 sort_dir = 0;
    qint64 last_saved = 0;
    QString fmt_date;
    qint64 fmt_decimal = 0;
    qint64 fmt_thousand = 0;
    qint64 fmt_currency = 0;
    QString data_folder;
    qint64 json_format = 0;
    qint64 backup_steps = 0;
    std::vector<column> columns;
    std::vector<own_set> sets;
    QStringList user_links;
    QMap<QString, double> UVP_overwrite;
    QStringList extra_figs;
    std::vector<filter> filters;
    QStringList gear_sets;
};

} // namespace tandora

// Sets are made of Qt's implicitly shared types, plain values and the one owning pointer of
// the kept keys, none of which points into itself, so reordering them may move their bytes
// (keep it so when adding fields).
Q_DECLARE_TYPEINFO(tandora::trading, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(tandora::own_set, Q_RELOCATABLE_TYPE);

namespace tandora {

// Dates: a negative value means no date; -1 is what the program writes for an empty date.
inline constexpr qint64 no_date = -1;
// Dates from here on show empty as well.
inline constexpr qint64 date_limit = 2147483647;
inline constexpr qint64 no_color = -1;

// Whether a date field holds a date. Anything else (-1, another negative value, a value from
// date_limit on) is no date wherever dates are shown, counted or compared.
constexpr bool has_date(qint64 date)
{
    return date >= 0 && date < date_limit;
}

// Bits of collection.view_settings; bit n is the check mark of the view option command n.
namespace view_bit {
inline constexpr int show_zero = 0;     // zero values are shown
inline constexpr int show_codes = 1;    // coded values show their code before the text
inline constexpr int hide_icon = 2;     // no template icon at the start of a row
inline constexpr int profit_always = 3; // a profit also for sets not sold
inline constexpr int sum_wishlist = 4;  // the status bar sums include wishlist entries
inline constexpr int sum_gone = 5;      // ... and sets that are gone
inline constexpr int sum_selection = 6; // ... of the selected rows only
inline constexpr int count = 7;
} // namespace view_bit

// Bits of collection.load_settings; bit n is the check mark of the download option command n.
namespace load_bit {
inline constexpr int set_data = 0;       // set information from Brickset
inline constexpr int minifigs = 1;       // minifigure lists from BrickLink
inline constexpr int pictures_again = 2; // images again even if present
inline constexpr int show_summary = 3;   // always show the download summary
inline constexpr int exclusivity = 4;    // check minifigure exclusivity
inline constexpr int alternates = 5;     // alternates and counterparts
inline constexpr int count = 6;
} // namespace load_bit

constexpr qint64 bit_value(int bit)
{
    return qint64(1) << bit;
}
constexpr bool has_bit(qint64 settings, int bit)
{
    return ((settings >> bit) & 1) != 0;
}

// own_set.version: the editor and the import keep a set's version within 0 to this.
inline constexpr qint64 max_set_version = 999;

// own_set.template_: what applying the template forces on a set.
namespace template_code {
inline constexpr qint64 free_configuration = 0;
inline constexpr qint64 sealed = 1;
inline constexpr qint64 wishlist = 2; // wanted, not owned: no purchase, left out of the sums
inline constexpr qint64 sold = 3;
inline constexpr qint64 given_away = 4;
inline constexpr qint64 lost = 5;
} // namespace template_code

// own_set.state: where the set is now.
namespace state_code {
inline constexpr qint64 none = 0;
inline constexpr qint64 sealed = 1;
inline constexpr qint64 opened = 2;
inline constexpr qint64 under_construction = 3;
inline constexpr qint64 assembled = 4;
inline constexpr qint64 loose_parts_set = 5;
inline constexpr qint64 loose_parts_mix = 6;
inline constexpr qint64 loose_parts_sale = 7;
inline constexpr qint64 packed_up = 8;
inline constexpr qint64 lent_out = 9;
inline constexpr qint64 sold = 10;
inline constexpr qint64 given_away = 11;
inline constexpr qint64 lost = 12;
} // namespace state_code

// Sold, given away or lost (every state above lent out, also one a hand-edited file invents).
constexpr bool is_gone(qint64 state)
{
    return state > state_code::lent_out;
}

// own_set.cashback_type: how the cashback value is meant.
namespace cashback_code {
inline constexpr qint64 percent = 0; // of the purchase price
inline constexpr qint64 amount = 1;  // in the collection's currency
inline constexpr qint64 points = 2;  // payback points, 0.01 currency units each
} // namespace cashback_code

// collection.sort_dir and the catalogue's sortDir.
namespace sort_order {
inline constexpr qint64 ascending = 0;
inline constexpr qint64 descending = 1;
} // namespace sort_order

// collection.json_format.
namespace storage_format {
inline constexpr qint64 indented = 0;
inline constexpr qint64 compact = 1;
} // namespace storage_format

// The current file format tag.
inline constexpr QLatin1StringView current_format_version{"L22"};

// "number-version", e.g. 10294-1: identifies a set for the cache, the user retail prices,
// gear sets and additional minifigures.
QString set_key(const own_set &set);

} // namespace tandora
