// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <list>
#include <unordered_map>

namespace tandora {

class Clock;

// Decoded and scaled pictures kept in memory per file version and requested size, up to a
// limit: pictures on screen are never dropped, the others oldest first once they have been
// idle a while. Main thread only.
class PictureCache final
{
public:
    // limit_mb: the setting in megabytes (1,000,000 bytes).
    PictureCache(qint64 limit_mb, const Clock &clock, qint64 minimum_idle_seconds = 10);
    PictureCache(const PictureCache &) = delete;
    PictureCache &operator=(const PictureCache &) = delete;

    // The picture of key (a file path), loaded and scaled when the file changed or another
    // size is asked; builtin, when not null, is the picture to use instead of a file (the
    // placeholders). width and height 0 mean "by aspect ratio" / "as it is". A null image when
    // nothing could be loaded. The entry is marked in use.
    QImage get(const QString &key, int width, int height, const QImage *builtin = nullptr);
    // get, else the fallback key's picture (a placeholder) when one is given, then trim: what
    // a view shows.
    QImage show(const QString &key, int width, int height, const QString &fallback = QString());
    // A built-in picture under key, at the given size, never released: it survives every trim
    // and serves show() as a fallback.
    void add_placeholder(const QString &key, const QImage &picture, int width, int height);
    // The view no longer shows it: it may be dropped once idle.
    void release(const QString &key);
    // Drops idle pictures not in use, oldest first, while the total is above the limit.
    void trim();

    qsizetype count() const { return qsizetype(m_index.size()); }
    qint64 total() const { return m_total; }
    qint64 limit() const { return m_limit; }
    qint64 limit_mb() const { return m_limit / 1000000; }
    bool contains(const QString &key) const { return m_index.count(key) != 0; }

private:
    struct Entry
    {
        QString key;
        QImage picture;
        qint64 file_size = -1;
        qint64 file_time = 0;
        int width = 0;
        int height = 0;
        qint64 memory = 0;
        qint64 sequence = 0;
        qint64 last_use = 0;
        bool in_use = false;
    };
    using Entries = std::list<Entry>;
    struct KeyHash
    {
        size_t operator()(const QString &key) const { return qHash(key); }
    };
    void evict(Entries::iterator it);

    const Clock &m_clock;
    qint64 m_limit;
    qint64 m_minimum_idle;
    qint64 m_total = 0;
    qint64 m_sequence = 0;
    Entries m_entries; // oldest first
    QHash<QString, QImage> m_builtins;
    std::unordered_map<QString, Entries::iterator, KeyHash> m_index;
};

// Keys of the placeholders in the two figure caches.
inline constexpr char16_t placeholder_figlist[] = u"no_figlist";
inline constexpr char16_t placeholder_figprev[] = u"no_figprev";

// The three caches of the program, with the placeholder of a missing minifigure picture (the
// program's own drawing, 180 by 240) loaded into the two figure caches, never released.
struct PictureCaches
{
    PictureCaches(qint64 setprev_mb, qint64 figlist_mb, qint64 figprev_mb, const Clock &clock,
                  const QImage &placeholder);
    PictureCache set_previews;    // the set info panel's preview, no placeholder
    PictureCache figure_list;     // the minifigure window, height 240
    PictureCache figure_previews; // the figure tiles of the set info panel, height 140
};

// The report of the text window: the heading and ":", then per cache its entries, the bytes
// held in megabytes and its limit; lines end in "\r".
QString picture_cache_report(const PictureCaches &caches, const QString &heading);

} // namespace tandora
