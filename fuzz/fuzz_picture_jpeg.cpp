// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a downloaded picture, behind a JPEG start marker so that every run reaches the
// decoder.
#include "figures/picture_decode.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    QByteArray bytes = QByteArray("\xff\xd8\xff", 3);
    bytes.append(reinterpret_cast<const char *>(data), qsizetype(size));
    // The target picks the DCT reduction; vary it with the input.
    const int height = size > 0 ? int(data[0]) * 2 : 0;
    const QImage image = decode_picture(bytes, QSize(0, height));
    (void)image;
    return 0;
}
