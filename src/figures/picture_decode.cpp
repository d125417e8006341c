// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/picture_decode.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace tandora {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it jumps back.
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpeg_failed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

void jpeg_silent(j_common_ptr) {}

// The decompressor and its error manager, destroyed however decoding ends.
struct JpegReader
{
    jpeg_decompress_struct info{};
    JpegError error{};
    JpegReader()
    {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = jpeg_failed;
        error.manager.output_message = jpeg_silent;
    }
    ~JpegReader() { jpeg_destroy_decompress(&info); }
};

bool fits(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width * height <= max_picture_pixels;
}

// The largest DCT reduction whose result still covers the target.
int jpeg_denominator(qint64 width, qint64 height, QSize target)
{
    if (target.width() <= 0 && target.height() <= 0)
        return 1;
    for (int denominator : {8, 4, 2}) {
        const qint64 w = (width + denominator - 1) / denominator;
        const qint64 h = (height + denominator - 1) / denominator;
        if ((target.width() <= 0 || w >= target.width()) &&
            (target.height() <= 0 || h >= target.height()))
            return denominator;
    }
    return 1;
}

// Runs between setjmp and a possible longjmp: it keeps no object of its own alive across
// the jump, everything lives in reader and out.
void decode_jpeg_into(JpegReader &reader, QByteArrayView bytes, QSize target, QImage &out)
{
    jpeg_decompress_struct &info = reader.info;
    jpeg_create_decompress(&info);
    // Decoding a huge progressive picture needs much memory: more than this is refused.
    info.mem->max_memory_to_use = 256L << 20;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return;
    if (!fits(info.image_width, info.image_height))
        return;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return; // not used for web pictures; shown as missing
    info.scale_num = 1;
    info.scale_denom = jpeg_denominator(info.image_width, info.image_height, target);
    info.out_color_space = JCS_EXT_BGRX; // the byte order of QImage::Format_RGB32
    jpeg_start_decompress(&info);
    out = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (out.isNull()) {
        jpeg_abort_decompress(&info);
        return;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
}

QImage decode_jpeg(QByteArrayView bytes, QSize target)
{
    // Both live on the heap and the pointers do not change after setjmp, so the jump back
    // leaves nothing undefined and the destructors free everything.
    const auto out = std::make_unique<QImage>();
    const auto reader = std::make_unique<JpegReader>();
    if (setjmp(reader->error.jump) != 0)
        return {}; // a corrupt stream: whatever was decoded is not shown
    decode_jpeg_into(*reader, bytes, target, *out);
    return std::move(*out);
}

QImage decode_png(QByteArrayView bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), size_t(bytes.size())))
        return {};
    // The declared size decides the memory taken: a small file declaring a huge picture (a
    // decompression bomb) is refused before anything is allocated.
    if (!fits(image.width, image.height)) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_BGRA; // the byte order of QImage::Format_ARGB32
    QImage out(int(image.width), int(image.height), QImage::Format_ARGB32);
    if (out.isNull()) {
        png_image_free(&image);
        return {};
    }
    if (!png_image_finish_read(&image, nullptr, out.bits(), int(out.bytesPerLine()), nullptr)) {
        png_image_free(&image);
        return {};
    }
    return out;
}

} // namespace

QImage decode_picture(QByteArrayView bytes, QSize target)
{
    if (bytes.size() >= 3 && uchar(bytes[0]) == 0xff && uchar(bytes[1]) == 0xd8 &&
        uchar(bytes[2]) == 0xff)
        return decode_jpeg(bytes, target);
    if (bytes.size() >= 8 && bytes.first(8) == QByteArrayView("\x89PNG\r\n\x1a\n", 8))
        return decode_png(bytes);
    return {};
}

QImage read_picture(const QString &path, QSize target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > max_picture_file)
        return {};
    // Read as much as the file holds (a read of the limit would take 32 MiB of memory for every
    // picture); one byte more shows a file that grew past the limit since.
    const QByteArray bytes = file.read(file.size() + 1);
    if (bytes.size() > max_picture_file)
        return {};
    return decode_picture(bytes, target);
}

} // namespace tandora
