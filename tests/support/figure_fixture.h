// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/cache_records.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace tandora::test {

// A minifigure as a downloaded ".mini" file lists it.
minifig figure(const QString &number, qint64 quantity, const QString &description,
               const QStringList &insets = {});
// Writes "<set key>.mini" into the cache folder, as a download stores it.
void write_minifig_list(const QString &cache_folder, const QString &set_key,
                        const std::vector<minifig> &figures);
// A picture of one colour; JPEG or PNG by the file name's ending.
void write_picture(const QString &path, QSize size, const QColor &colour = QColor(200, 60, 40));

} // namespace tandora::test
