// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a downloaded picture file, read through the picture cache at the sizes the views
// ask for, with no signature in front, so that telling JPEG from PNG is fuzzed too: a picture
// comes back at the asked size, the cache counts what it holds, and a trim drops all that is
// released.
#include "core/clock.h"
#include "figures/picture_cache.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Size
{
    int width;
    int height;
};
// The minifigure window, the figure tiles, a fixed box, the set preview by its width.
constexpr Size sizes[] = {{0, 240}, {0, 140}, {180, 240}, {120, 0}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("picture.jpg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }

    FixedClock clock(1000);
    // A fresh cache each time: the file's size and time may repeat between inputs.
    PictureCache cache(1, clock, 0);
    qint64 held = 0;
    for (const Size s : sizes) {
        const QImage picture = cache.get(path, s.width, s.height);
        if (picture.isNull()) {
            if (cache.contains(path))
                std::abort();
            continue;
        }
        if ((s.width > 0 && picture.width() != s.width) ||
            (s.height > 0 && picture.height() != s.height) || picture.width() < 1 ||
            picture.height() < 1)
            std::abort();
        held = qint64(picture.width()) * picture.height() * picture.depth() / 8;
        if (cache.count() != 1 || cache.total() != held)
            std::abort();
        // Asked again at the same size: the same picture, from memory.
        if (cache.get(path, s.width, s.height).cacheKey() != picture.cacheKey())
            std::abort();
    }
    cache.release(path);
    clock.set(2000);
    cache.trim();
    if (cache.total() > cache.limit() && cache.count() != 0)
        std::abort();
    if (cache.count() == 0 && cache.total() != 0)
        std::abort();
    return 0;
}
