// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/demo_files.h"

#include "core/clock.h"
#include "core/folders.h"
#include "core/text_file.h"
#include "samples/demo_pictures.h"
#include "services/bricklink_pages.h"
#include "services/set_answer.h"
#include "store/collection_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>

#include <map>
#include <utility>

namespace tandora {

namespace {

using namespace demo;

// No flush to the disk: the demo is made again in a moment when lost.
constexpr PendingFile::Options quick{.durable = false};

bool write_image(const QString &path, const QImage &image, const char *format, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, format[0] == 'J' ? 85 : -1)) {
        *error = path + QStringLiteral(": the picture cannot be drawn");
        return false;
    }
    return atomic_write(path, bytes, quick, error);
}

// The file time is when the data counts as received: a few days back, like a download.
void set_received(const QString &path, qint64 when)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::fromSecsSinceEpoch(epoch_from_wall_clock(when)),
                         QFileDevice::FileModificationTime);
}

// The minifigure list of a set as the BrickLink reader stores it; the first figure of a
// special set comes in a look of its own. Notes each figure's theme and look in looks.
minifig_list figure_list(const model &m, const std::map<QString, QStringList> &insets,
                         std::map<QString, std::pair<size_t, size_t>> &looks)
{
    static constexpr const char *outfits[] = {"winter outfit", "with backpack", "gold trim",
                                              "festival outfit", "rain cape"};
    minifig_list list;
    for (size_t f : m.figures) {
        minifig fig;
        fig.number = figure_number(m.theme, f);
        fig.quantity = 1;
        fig.description = QString::fromUtf8(themes()[m.theme].figures[f]);
        fig.insets = insets.at(fig.number);
        size_t look = f;
        if (f == m.figures.front() && m.special >= 0) {
            fig.number += QChar(u'a' + m.special);
            fig.description +=
                QStringLiteral(", ") + QString::fromUtf8(outfits[size_t(m.special) % 5]);
            fig.insets = {key_of(m)};
            look += size_t(m.special) + 1;
        }
        looks[fig.number] = {m.theme, look};
        list.figlist.push_back(std::move(fig));
    }
    return list;
}

} // namespace

bool write_demo(const QString &folder, int set_count, qint64 now, const Folders &folders,
                DemoFiles *written, QString *error)
{
    const QString root = QDir(folder).absolutePath() + u'/';
    const QString data = root + QStringLiteral("data/");
    const QString cache = data + QStringLiteral("brickset/");
    const QString pictures = data + QStringLiteral("minifigs/");
    for (const QString &path : {root, cache, pictures}) {
        if (!QDir().mkpath(path)) {
            *error = path + QStringLiteral(": the folder cannot be created");
            return false;
        }
    }
    DemoFiles files;
    files.collection_file = root + QStringLiteral("legosets.json");
    files.data_folder = data;

    DemoCollection demo = demo_collection(set_count, now);
    collection &c = demo.c;
    c.data_folder = stored_data_folder(data, folders);
    const qint64 today = now / day * day;

    // Catalogue data for the sets in the collection; the last one bought stays without, as a set
    // just added is.
    QSet<QString> keys;
    for (const own_set &set : c.sets)
        keys.insert(set_key(set));
    Dice dice(7);
    // Which sets of the catalogue have a figure, whether collected or not.
    std::map<QString, QStringList> insets;
    for (const model &m : demo.catalogue) {
        for (size_t f : m.figures)
            insets[figure_number(m.theme, f)].append(key_of(m));
    }
    std::map<QString, std::pair<size_t, size_t>> looks; // collected figures: theme, look
    QString without_data;
    for (const model &m : demo.catalogue) {
        if (keys.contains(key_of(m)))
            without_data = key_of(m);
    }
    for (const model &m : demo.catalogue) {
        const QString key = key_of(m);
        if (!keys.contains(key) || key == without_data)
            continue;
        const QString set_path = cache + key + QStringLiteral(".set");
        if (!atomic_write(set_path, set_file_text(catalogue_entry(m, dice)), quick, error))
            return false;
        set_received(set_path, today - dice.between(1, 20) * day - 3600 * 5);
        ++files.set_files;
        if (!write_image(cache + key + QStringLiteral(".jpg"), preview_picture(m), "JPG", error))
            return false;
        ++files.previews;
        if (m.figures.empty())
            continue;
        if (!atomic_write(cache + key + QStringLiteral(".mini"),
                          mini_file_text(figure_list(m, insets, looks)), quick, error))
            return false;
        ++files.figure_lists;
    }
    // Most pictures are there; a few wait for a download.
    for (const auto &[number, look] : looks) {
        if (look.second % 5 == 4)
            continue;
        if (!write_image(pictures + number + QStringLiteral(".png"),
                         figure_picture(number, look.first, look.second), "PNG", error))
            return false;
        ++files.figure_pictures;
    }

    const FixedClock saved(today + 9 * 3600);
    if (!write_collection_file(files.collection_file, c, saved, error))
        return false;
    files.sets = qint64(c.sets.size());
    *written = files;
    return true;
}

} // namespace tandora
