// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/picture_cache.h"

#include "core/clock.h"
#include "figures/picture_decode.h"

#include <QFileInfo>

namespace tandora {

// The limit is kept in bytes, 1,000,000 per megabyte.
PictureCache::PictureCache(qint64 limit_mb, const Clock &clock, qint64 minimum_idle_seconds)
    : m_clock(clock)
    , m_limit(limit_mb * 1000000)
    , m_minimum_idle(minimum_idle_seconds)
{
}

QImage PictureCache::get(const QString &key, int width, int height, const QImage *builtin)
{
    // An explicit builtin wins; otherwise a placeholder registered under the same key is used.
    if (!builtin) {
        if (const auto b = m_builtins.constFind(key); b != m_builtins.cend())
            builtin = &*b;
    }
    // size -1 and time 0 stand for a builtin or a missing file; they are compared with the cached
    // entry, so a file that appears or changes is loaded again.
    qint64 size = -1;
    qint64 time = 0;
    if (!builtin) {
        const QFileInfo info(key);
        if (info.isFile()) {
            size = info.size();
            time = info.lastModified().toMSecsSinceEpoch();
        }
    }
    const qint64 now = m_clock.now();
    if (const auto found = m_index.find(key); found != m_index.end()) {
        Entry &e = *found->second;
        // A hit needs the same file size, modification time and requested size; any difference
        // evicts the stale entry before reloading.
        if (e.file_size == size && e.file_time == time && e.width == width && e.height == height) {
            e.last_use = now;
            e.in_use = true;
            return e.picture;
        }
        evict(found->second);
    }

    QImage picture;
    if (builtin)
        picture = *builtin;
    else if (size > 0)
        picture = read_picture(key, QSize(width, height));
    // Nothing loaded: nothing is cached and a null image is returned, the stale entry being
    // already gone.
    if (picture.isNull())
        return {};

    // Only one side given: the other follows the aspect ratio, at least 1 pixel, e.g. 180 by 240
    // asked at height 140 gives 140 * 180 / 240 = 105 wide; qint64 keeps the product from
    // overflowing.
    if (width > 0 && height > 0)
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else if (height > 0)
        picture =
            picture.scaled(std::max(1, int(qint64(height) * picture.width() / picture.height())),
                           height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else if (width > 0)
        picture = picture.scaled(
            width, std::max(1, int(qint64(width) * picture.height() / picture.width())),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    Entry e;
    e.key = key;
    e.file_size = size;
    e.file_time = time;
    e.width = width;
    e.height = height;
    // An estimate in bytes: 105 by 140 at 32 bits is 58,800.
    e.memory = qint64(picture.width()) * picture.height() * picture.depth() / 8;
    e.sequence = ++m_sequence;
    e.last_use = now;
    e.in_use = true;
    e.picture = picture;
    m_total += e.memory;
    // New entries go to the back, so trim meets the earliest inserted first; a hit does not move
    // its entry.
    m_entries.push_back(std::move(e));
    // std::list iterators stay valid when other entries are inserted or erased, so the index can
    // hold them.
    m_index.emplace(key, std::prev(m_entries.end()));
    return picture;
}

QImage PictureCache::show(const QString &key, int width, int height, const QString &fallback)
{
    QImage picture = get(key, width, height);
    if (picture.isNull() && !fallback.isEmpty())
        picture = get(fallback, width, height);
    // Trim runs after both lookups, when the pictures just shown are marked in use and cannot be
    // dropped.
    trim();
    return picture;
}

void PictureCache::add_placeholder(const QString &key, const QImage &picture, int width, int height)
{
    m_builtins.insert(key, picture);
    get(key, width, height);
}

void PictureCache::release(const QString &key)
{
    // A placeholder is never released: it stays for every view that needs it.
    if (m_builtins.contains(key))
        return;
    if (const auto found = m_index.find(key); found != m_index.end()) {
        // The idle time counts from the release.
        found->second->last_use = m_clock.now();
        found->second->in_use = false;
    }
}

void PictureCache::trim()
{
    if (m_total <= m_limit)
        return;
    const qint64 now = m_clock.now();
    // The walk stops once the total fits; next is taken first because evict invalidates it.
    for (auto it = m_entries.begin(); it != m_entries.end() && m_total > m_limit;) {
        const auto next = std::next(it);
        // Entries in use or idle no longer than m_minimum_idle stay, so the total may remain above
        // the limit.
        if (!it->in_use && now - it->last_use > m_minimum_idle)
            evict(it);
        it = next;
    }
}

void PictureCache::evict(Entries::iterator it)
{
    m_total -= it->memory;
    // The index entry is erased while the list node holding its key still exists.
    m_index.erase(it->key);
    m_entries.erase(it);
}

PictureCaches::PictureCaches(qint64 setprev_mb, qint64 figlist_mb, qint64 figprev_mb,
                             const Clock &clock, const QImage &placeholder)
    : set_previews(setprev_mb, clock)
    , figure_list(figlist_mb, clock)
    , figure_previews(figprev_mb, clock)
{
    // Both placeholders take their width from the aspect ratio at their cache's height.
    figure_list.add_placeholder(QString::fromUtf16(placeholder_figlist), placeholder, 0, 240);
    figure_previews.add_placeholder(QString::fromUtf16(placeholder_figprev), placeholder, 0, 140);
}

QString picture_cache_report(const PictureCaches &caches, const QString &heading)
{
    QString text = heading + QStringLiteral(":\r");
    const auto line = [&](const char *prefix, const PictureCache &cache) {
        // The total shows two decimals, e.g. 12,345,678 bytes as "12.35"; the limit is whole
        // megabytes.
        text += QLatin1StringView(prefix) + QString::number(cache.count()) + QStringLiteral(" = ") +
                QString::number(float(cache.total()) / 1000000.0f, 'f', 2) + QStringLiteral(" / ") +
                QString::number(cache.limit_mb()) + QStringLiteral(" MB\r");
    };
    line("SP x ", caches.set_previews);
    line("FP x ", caches.figure_previews);
    line("FB x ", caches.figure_list);
    return text;
}

} // namespace tandora
