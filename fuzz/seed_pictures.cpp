// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a small JPEG and PNG into the folder given, as starting points of the picture fuzz
// targets (scripts/fuzz), so that no picture needs to be kept in the repository.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_pictures FOLDER\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QImage picture(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 10, y * 15, 128));
    }
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
    alpha.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    const bool ok = picture.save(folder.filePath(QStringLiteral("colour.jpg")), "JPG", 50) &&
                    grey.save(folder.filePath(QStringLiteral("grey.jpg")), "JPG", 50) &&
                    picture.save(folder.filePath(QStringLiteral("colour.png")), "PNG") &&
                    grey.save(folder.filePath(QStringLiteral("grey.png")), "PNG") &&
                    alpha.save(folder.filePath(QStringLiteral("alpha.png")), "PNG");
    return ok ? 0 : 1;
}
