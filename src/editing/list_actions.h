// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace tandora {

class SetDataCache;
class Texts;
struct NumberFormat;

// The actions of the list's context menu on the selected sets and on the current set, apart
// from the bulk edit (bulk_edit.h). Selected sets are given as positions in the collection, in
// list order.

// The question before deleting: the text of "#ask_del_set", "\r", then for each set "\r", its
// set key, ": " and its catalogue name (empty without cached data).
QString delete_question(const collection &c, std::span<const size_t> positions, const Texts &texts);
// Deletes the sets at the positions (each once; those past the end are ignored), keeping the
// others in their order. Returns the position of the set that becomes current: the one that
// followed the last deleted set, else the new last set; none when nothing was deleted or no
// set is left. The links of the remaining sets to their cached data are made again when a cache
// is given.
std::optional<size_t> delete_sets(collection &c, std::span<const size_t> positions,
                                  const SetDataCache *cache = nullptr);

// The modes of the selection entries.
namespace select_mode {
inline constexpr qint64 all = 0;
inline constexpr qint64 without_data = 1;   // no catalogue data
inline constexpr qint64 data_week_old = -7; // catalogue data received more than 7 days ago
inline constexpr qint64 data_3_days_old = -3;
inline constexpr qint64 data_day_old = -1;
inline constexpr qint64 missing_documents = 2; // a document file that does not exist
} // namespace select_mode

// Which sets a selection entry selects. With a set of keys (the minifigure window's sets of a
// figure) a set whose key is not among them is never selected, whatever the mode.
class SetSelection final
{
public:
    // now: the clock's time; home: the folder "~" in document paths stands for.
    SetSelection(qint64 mode, qint64 now, QString home,
                 std::optional<QSet<QString>> keys = std::nullopt);

    bool selects(const own_set &set) const;

private:
    qint64 m_mode;
    qint64 m_now;
    QString m_home;
    std::optional<QSet<QString>> m_keys;
};

// The entries of "#menu_filter_same": each makes a filter of the values of the current set.
struct same_value_entry
{
    QStringList title_keys; // joined with " + " for the entry's text
    bool separator_before = false;
};
std::span<const same_value_entry> same_value_entries();
// The entry's text: its title keys' texts joined with " + ".
QString same_value_text(const Texts &texts, const same_value_entry &entry);

// The extended filter of one entry (index into same_value_entries) for the set: name empty,
// logic AND, not inverted, case-insensitive, and the entry's conditions. The tag entries give
// one condition per tag, however many: the filter page shows each of them. Empty for an index
// outside the table.
filter filter_same(size_t entry, const own_set &set, const NumberFormat &format);

// The retail-price override of a set: the text the input box offers (the stored price with two
// decimals, or "0" when there is none).
QString retail_override_text(const collection &c, const own_set &set, const NumberFormat &format);
// Reads an answer: a price above 0 is stored under the set's key, anything else removes the
// key. An empty answer ends the action. True when the collection's overrides changed.
bool set_retail_override(collection &c, const own_set &set, const QString &answer);

} // namespace tandora
