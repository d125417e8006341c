// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/offline_catalogue.h"
#include "store/cache_records.h"
#include "store/records.h"

#include <QByteArrayView>
#include <QHash>
#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

namespace tandora {

class JsonDocument;

// Downloaded catalogue data in memory, by set key, and the links of every set to it.
// The maps are node-based, so a record keeps its address while it is in the cache. A reload
// refills the records of the files still there, drops the others and re-links every set.
// Main thread only (a large cache is read with the help of short-lived threads).
class SetDataCache final
{
public:
    SetDataCache();

    // data_folder: the resolved data folder (ends in "/"). The cache folder is
    // data_folder + "brickset/", the minifigure picture folder data_folder + "minifigs/";
    // each is created when no file or folder of that name exists (failures are silent).
    void set_up_folders(const QString &data_folder);
    const QString &data_folder() const { return m_data_folder; }
    const QString &cache_folder() const { return m_cache_folder; }
    const QString &minifig_folder() const { return m_minifig_folder; }

    // Rebuilds both maps from the cache folder, then links every set of the collection. The
    // offline catalogue of the data folder is read again when its file changed.
    void load_cache(collection &c);
    // Links one set to its records, or to the shared empty ones. A set without downloaded data
    // that the offline catalogue knows is linked to a record made from the catalogue (made once
    // per set key and kept in place, like the downloaded ones).
    void attach_cache(own_set &set) const;

    // The offline catalogue of the data folder, as last read.
    const OfflineCatalogue &catalogue() const { return m_catalogue; }
    // Reads the offline catalogue again (after an import) and links every set anew. True when
    // the sets it knows changed.
    bool reload_catalogue(collection &c);
    // Counts the changes of the data in memory (a load, a catalogue read again), so that an index
    // built from them can tell it is stale.
    quint64 generation() const { return m_changes; }
    // Calls visit(key, record) for every downloaded record.
    template<typename Visit> void for_each_bs(Visit visit) const
    {
        for (const auto &[key, entry] : m_bs)
            visit(key, entry.record);
    }

    const database_bs *find_bs(const QString &key) const; // nullptr when not cached
    const database_bl *find_bl(const QString &key) const;
    size_t bs_count() const { return m_bs.size(); }
    size_t bl_count() const { return m_bl.size(); }

    // Cache files above this size are skipped: a stored answer holds one set and a minifigure
    // list a few dozen entries, so anything this large is not ours and would only eat memory.
    static constexpr qint64 max_file_size = qint64(16) << 20;
    // A set has a few dozen tags and a description of a few thousand characters: what a file
    // has beyond these is not read, so that one hostile answer cannot take the memory of
    // thousands of sets.
    static constexpr qint64 max_tags = 500;
    static constexpr qsizetype max_text_length = 65536;

private:
    struct KeyHash
    {
        // Not noexcept on purpose: the standard library then keeps each key's hash in its node,
        // which makes lookups and growth compare hashes instead of strings.
        size_t operator()(const QString &key) const { return qHash(key); }
    };
    // A record and the load that last read its file: a reload fills the records of the files
    // still there in place and drops the others.
    template<typename R> struct Entry
    {
        R record;
        quint64 loaded_in = 0;
    };
    using BsMap = std::unordered_map<QString, Entry<database_bs>, KeyHash>;
    using BlMap = std::unordered_map<QString, Entry<database_bl>, KeyHash>;

    // The record of the catalogue's set at index, made when first asked for; base: the set's
    // downloaded record when that names no set (a damaged file, data of the user's own without
    // a name).
    const database_bs *offline_record(qint64 index, const QString &key,
                                      const database_bs *base) const;
    // Every record made from the catalogue filled again from the catalogue as it is now.
    void refill_offline_records();

    QString m_data_folder;
    QString m_cache_folder;
    QString m_minifig_folder;
    BsMap m_bs;
    BlMap m_bl;
    OfflineCatalogue m_catalogue;
    // The records made from the catalogue and their keys. Records are never dropped: a copy of
    // a set (the editor's) may still point at one.
    mutable std::deque<database_bs> m_offline;
    mutable std::vector<QString> m_offline_keys;
    // By the catalogue's index: the record made of its set, -1 while there is none.
    mutable std::vector<qint32> m_offline_slot;
    // The theme texts of the records, by their place in the catalogue (see fill_offline).
    mutable QHash<const char16_t *, QString> m_theme_texts;
    quint64 m_offline_catalogue = 0; // the catalogue's generation they were made of
    quint64 m_generation = 0;        // of the loads, for the records a load read
    quint64 m_changes = 0;
};

// A parser that reads set data as the cache does: tags and texts cut at its bounds.
void bound_as_cached(JsonDocument &document);
// True when the last answer such a parser read had more tags or longer texts than the cache
// reads.
bool exceeded_set_bounds(const JsonDocument &document);

// Tags ending in "|n" name minifigure characters: those go (without the ending) to figs,
// every other non-empty tag to norm, in order. Appends to both lists.
void split_tags(const QStringList &tags, QStringList &norm, QStringList &figs);

// Sorts the list by number (case-sensitive) and returns each number in upper case, repeated
// quantity times. A hostile quantity must not fill the memory: the list ends at max_figure_ids.
inline constexpr qint64 max_figure_ids = 10000;
QStringList figure_ids(minifig_list &list);

} // namespace tandora
