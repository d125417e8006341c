// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/offline_catalogue.h"

#include "core/file_read.h"

#include <QHash>
#include <QHashFunctions>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace tandora {

namespace {

// The file: a header, the rows sorted by key, then the texts as little-endian UTF-16.
//   header: "TANDCAT1", u32 rows, u32 text units, i64 import time
//   row:    u32 offsets of key, name, theme, subtheme; u16 their lengths; i32 year, i32 pieces
constexpr char magic[8] = {'T', 'A', 'N', 'D', 'C', 'A', 'T', '1'};
constexpr qsizetype header_size = 24;
constexpr qsizetype row_size = 32;
constexpr int text_fields = 4; // key, name, theme, subtheme

quint32 u32_at(const uchar *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 u16_at(const uchar *p)
{
    return qFromLittleEndian<quint16>(p);
}

// Keys in the order of their UTF-16 code units, compared inline: a start links every set of a
// collection through a search of the keys.
int compare_keys(QStringView a, QStringView b)
{
    return std::u16string_view(a.utf16(), size_t(a.size()))
        .compare(std::u16string_view(b.utf16(), size_t(b.size())));
}

} // namespace

void OfflineCatalogue::clear()
{
    m_slots.clear();
    m_bytes.clear();
    m_rows = nullptr;
    m_texts = nullptr;
    m_text_units = 0;
    m_count = 0;
    m_imported = 0;
}

void OfflineCatalogue::set_path(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    m_read = FileIdentity();
}

bool OfflineCatalogue::refresh()
{
    const bool had_sets = m_count > 0;
    FileIdentity now;
    if (m_path.isEmpty())
        now.kind = FileIdentity::Kind::none;
    else
        now = identity_of(m_path);
    if (now.unchanged_from(m_read))
        return false;
    m_read = now;
    m_error.clear();
    if (now.kind != FileIdentity::Kind::regular) {
        clear();
        ++m_generation;
        return had_sets;
    }
    QString why;
    std::optional<QByteArray> bytes = read_regular_file(m_path, max_file_size, &why);
    if (!bytes) {
        clear();
        m_error = why;
        ++m_generation;
        return had_sets;
    }
    take(std::move(*bytes));
    return true;
}

bool OfflineCatalogue::take(QByteArray bytes)
{
    clear();
    ++m_generation;
    const auto refuse = [this](const char *why) {
        clear();
        m_error = QString::fromLatin1(why);
        return false;
    };
    if (bytes.size() < header_size || std::memcmp(bytes.constData(), magic, sizeof magic) != 0)
        return refuse("not a catalogue file");
    const auto *head = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 count = u32_at(head + 8);
    const qint64 units = u32_at(head + 12);
    if (count > max_sets || units > max_file_size / 2 ||
        bytes.size() != header_size + count * row_size + units * 2)
        return refuse("the catalogue file is damaged");
    // The texts are read in place: they must lie at an even address in the host's byte order.
    const qsizetype text_start = header_size + qsizetype(count) * row_size;
    if (quintptr(bytes.constData() + text_start) % alignof(char16_t) != 0)
        bytes = QByteArray(bytes.constData(), bytes.size());
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        char *t = bytes.data() + text_start;
        for (qint64 i = 0; i < units; ++i)
            std::swap(t[2 * i], t[2 * i + 1]);
    }
    m_bytes = std::move(bytes);
    m_rows = reinterpret_cast<const uchar *>(m_bytes.constData()) + header_size;
    m_texts = reinterpret_cast<const char16_t *>(m_bytes.constData() + text_start);
    m_text_units = quint32(units);
    m_count = count;
    // Every text inside the block and of a sensible length, every key there and the keys in
    // strictly ascending order: then every later look at the rows is safe.
    QStringView previous;
    for (qint64 i = 0; i < count; ++i) {
        const uchar *row = m_rows + i * row_size;
        for (int f = 0; f < text_fields; ++f) {
            const quint64 at = u32_at(row + 4 * f);
            const quint64 length = u16_at(row + 16 + 2 * f);
            if (length > quint64(max_text_length) || at + length > quint64(units))
                return refuse("the catalogue file is damaged");
        }
        const QStringView key = key_at(i);
        if (key.isEmpty() || (i > 0 && compare_keys(previous, key) >= 0))
            return refuse("the catalogue file is damaged");
        previous = key;
    }
    m_imported = qFromLittleEndian<qint64>(head + 16);
    build_index();
    return true;
}

void OfflineCatalogue::build_index()
{
    // At most half full, so that a probe ends soon.
    size_t size = 16;
    while (size < size_t(m_count) * 2)
        size *= 2;
    m_slots.assign(size, slot());
    const size_t mask = size - 1;
    for (qint64 i = 0; i < m_count; ++i) {
        const size_t hash = qHash(key_at(i));
        size_t at = hash & mask;
        while (m_slots[at].row != 0)
            at = (at + 1) & mask;
        m_slots[at] = {quint32(i + 1), quint32(hash)};
    }
}

QStringView OfflineCatalogue::key_at(qint64 index) const
{
    const uchar *row = m_rows + index * row_size;
    return text(u32_at(row), u16_at(row + 16));
}

QStringView OfflineCatalogue::text(quint32 at, quint32 length) const
{
    return QStringView(m_texts + at, qsizetype(length));
}

catalogue_entry OfflineCatalogue::at(qint64 index) const
{
    const uchar *row = m_rows + index * row_size;
    catalogue_entry e;
    e.key = text(u32_at(row), u16_at(row + 16));
    e.name = text(u32_at(row + 4), u16_at(row + 18));
    e.theme = text(u32_at(row + 8), u16_at(row + 20));
    e.subtheme = text(u32_at(row + 12), u16_at(row + 22));
    e.year = std::max<qint32>(qFromLittleEndian<qint32>(row + 24), 0);
    e.pieces = std::max<qint32>(qFromLittleEndian<qint32>(row + 28), 0);
    return e;
}

qint64 OfflineCatalogue::lower_bound(QStringView key) const
{
    qint64 low = 0;
    qint64 high = m_count;
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (compare_keys(key_at(middle), key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::optional<qint64> OfflineCatalogue::find(QStringView key) const
{
    if (m_slots.empty())
        return std::nullopt;
    const size_t mask = m_slots.size() - 1;
    const size_t hash = qHash(key);
    for (size_t at = hash & mask; m_slots[at].row != 0; at = (at + 1) & mask) {
        const qint64 row = qint64(m_slots[at].row) - 1;
        if (m_slots[at].hash == quint32(hash) && compare_keys(key_at(row), key) == 0)
            return row;
    }
    return std::nullopt;
}

namespace {

void put_u32(QByteArray &out, qsizetype at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

void put_u16(QByteArray &out, qsizetype at, quint16 value)
{
    qToLittleEndian(value, out.data() + at);
}

// The texts of all rows, each repeated text (the themes) once.
class TextBlock
{
public:
    // The text's offset; texts are cut to the length a row can say.
    quint32 add(const QString &text)
    {
        const QString t = text.left(OfflineCatalogue::max_text_length);
        const auto known = m_offsets.constFind(t);
        if (known != m_offsets.cend())
            return *known;
        const quint32 at = quint32(m_units.size());
        m_units.append(t);
        m_offsets.insert(t, at);
        return at;
    }
    const QString &units() const { return m_units; }

private:
    QString m_units;
    QHash<QString, quint32> m_offsets;
};

} // namespace

QByteArray catalogue_file_bytes(std::vector<catalogue_set> sets, qint64 imported)
{
    // A key must be whole in its row, or the rows would not be in the order of their keys.
    std::erase_if(sets, [](const catalogue_set &s) {
        return s.key.isEmpty() || s.key.size() > OfflineCatalogue::max_text_length;
    });
    std::stable_sort(sets.begin(), sets.end(), [](const catalogue_set &a, const catalogue_set &b) {
        return compare_keys(a.key, b.key) < 0;
    });
    sets.erase(
        std::unique(sets.begin(), sets.end(),
                    [](const catalogue_set &a, const catalogue_set &b) { return a.key == b.key; }),
        sets.end());
    const auto clamp32 = [](qint64 v) {
        return qint32(std::clamp<qint64>(v, 0, std::numeric_limits<qint32>::max()));
    };
    TextBlock texts;
    QByteArray rows(qsizetype(sets.size()) * row_size, '\0');
    for (size_t i = 0; i < sets.size(); ++i) {
        const catalogue_set &s = sets[i];
        const qsizetype r = qsizetype(i) * row_size;
        const QString *fields[text_fields] = {&s.key, &s.name, &s.theme, &s.subtheme};
        for (int f = 0; f < text_fields; ++f) {
            put_u32(rows, r + 4 * f, texts.add(*fields[f]));
            put_u16(rows, r + 16 + 2 * f,
                    quint16(std::min(fields[f]->size(), OfflineCatalogue::max_text_length)));
        }
        qToLittleEndian(clamp32(s.year), rows.data() + r + 24);
        qToLittleEndian(clamp32(s.pieces), rows.data() + r + 28);
    }
    QByteArray out(header_size, '\0');
    std::memcpy(out.data(), magic, sizeof magic);
    put_u32(out, 8, quint32(sets.size()));
    put_u32(out, 12, quint32(texts.units().size()));
    qToLittleEndian(imported, out.data() + 16);
    out.append(rows);
    out.reserve(out.size() + texts.units().size() * 2);
    for (const QChar c : texts.units()) {
        const quint16 unit = c.unicode();
        out.append(char(unit & 0xff)).append(char(unit >> 8));
    }
    return out;
}

} // namespace tandora
