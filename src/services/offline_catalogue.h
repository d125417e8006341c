// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_identity.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tandora {

// One set of the offline catalogue, as the user will read it.
struct catalogue_set
{
    QString key = {}; // the set key: "10294-1"
    QString name = {};
    qint64 year = 0;
    QString theme = {};    // the top theme ("Star Wars")
    QString subtheme = {}; // the set's own theme below it ("Ultimate Collector Series")
    qint64 pieces = 0;
};

// A set of the loaded catalogue: views into its bytes, valid until the catalogue is read again.
struct catalogue_entry
{
    QStringView key;
    QStringView name;
    QStringView theme;
    QStringView subtheme;
    qint64 year = 0;
    qint64 pieces = 0;
};

// The catalogue of every set there is, without downloads: a compact file in the data folder made
// from the catalogue files the user downloaded (catalogue_import.h). The file holds fixed-size
// rows sorted by set key and one block of UTF-16 texts, so that reading it is one read and one
// pass of checks, and a lookup one probe of a table of hashes made then.
class OfflineCatalogue final
{
public:
    static constexpr QLatin1StringView file_name{"offline_catalogue.bin"};
    // Some 20,000 sets today; the bounds leave room for decades and refuse anything larger.
    static constexpr qint64 max_sets = 500000;
    static constexpr qint64 max_file_size = qint64(128) << 20;
    static constexpr qsizetype max_text_length = 512; // a name, a theme or a key

    // The file to read; nothing is read yet. An empty path is an empty catalogue.
    void set_path(const QString &path);
    const QString &path() const { return m_path; }
    // Reads the file when it changed since it was last read, or was never read. A missing file
    // is an empty catalogue; a damaged one is refused like a missing one, with the reason in
    // error(). True when the sets known changed.
    bool refresh();
    // Takes the bytes of a catalogue file; false with the reason in error(), leaving the
    // catalogue empty.
    bool take(QByteArray bytes);

    qint64 size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    catalogue_entry at(qint64 index) const;
    // The index of the set with this key, compared exactly.
    std::optional<qint64> find(QStringView key) const;
    // The first index whose key is not less than key (the start of a prefix's run of keys).
    qint64 lower_bound(QStringView key) const;
    // When the catalogue files were imported (wall-clock seconds); 0 when unknown.
    qint64 imported() const { return m_imported; }
    // Counts the contents taken, so that whoever derived something from them can tell.
    quint64 generation() const { return m_generation; }
    const QString &error() const { return m_error; }

private:
    void clear();
    QStringView text(quint32 at, quint32 length) const;
    QStringView key_at(qint64 index) const;
    void build_index();

    QString m_path;
    FileIdentity m_read; // the file as last read; unknown until then
    QByteArray m_bytes;
    const uchar *m_rows = nullptr;
    const char16_t *m_texts = nullptr;
    quint32 m_text_units = 0;
    qint64 m_count = 0;
    // The rows by the hash of their keys (open addressing; row + 1, 0 for an empty slot, and the
    // key's hash, so that a probe reads a row only when it is the one): a start finds every set
    // of a collection here, which a search of the sorted rows makes slow.
    struct slot
    {
        quint32 row = 0;
        quint32 hash = 0;
    };
    std::vector<slot> m_slots;
    qint64 m_imported = 0;
    quint64 m_generation = 0;
    QString m_error;
};

// The bytes of a catalogue file of these sets, sorted by key; of sets with the same key the first
// is kept. imported: wall-clock seconds of the import.
QByteArray catalogue_file_bytes(std::vector<catalogue_set> sets, qint64 imported);

} // namespace tandora
