// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures from files the program did not make (downloads): JPEG through libjpeg(-turbo) with
// DCT down-scaling, PNG through libpng. Every file is hostile: a truncated, oversized or
// mislabelled file gives a null image, never a crash, and memory stays bounded.
namespace tandora {

// Larger pictures are refused: far above any preview or minifigure picture.
inline constexpr qint64 max_picture_pixels = qint64(40) * 1000 * 1000;
inline constexpr qint64 max_picture_file = qint64(32) << 20;

// Decodes JPEG or PNG (told by the bytes, not the name). A JPEG is decoded at the smallest of
// its 1/1, 1/2, 1/4, 1/8 sizes that is still at least target (a 0 side of target does not
// count); the caller scales the rest of the way. A null image for anything else.
QImage decode_picture(QByteArrayView bytes, QSize target = QSize());

// The file's picture as decode_picture gives it; null when missing, empty or too large.
QImage read_picture(const QString &path, QSize target = QSize());

} // namespace tandora
