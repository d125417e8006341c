// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figure_fixture.h"

#include "services/bricklink_pages.h"
#include "test_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace tandora::test {

minifig figure(const QString &number, qint64 quantity, const QString &description,
               const QStringList &insets)
{
    minifig f;
    f.number = number;
    f.quantity = quantity;
    f.description = description;
    f.insets = insets;
    return f;
}

// Only the figure list is filled; every other field of the list keeps its default. The folder is
// made first, so the write also works on a fresh cache folder.
void write_minifig_list(const QString &cache_folder, const QString &set_key,
                        const std::vector<minifig> &figures)
{
    minifig_list list;
    list.figlist = figures;
    QDir().mkpath(cache_folder);
    write_file(cache_folder + u'/' + set_key + QStringLiteral(".mini"), mini_file_text(list));
}

void write_picture(const QString &path, QSize size, const QColor &colour)
{
    // The parent folder is made first; QImage::save picks JPEG or PNG from the file name's ending.
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path);
}

} // namespace tandora::test
