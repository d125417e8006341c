// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgGenerator>

#include <cstdio>

namespace {

// The mark as a drawing that scales to any size: the same painting into an SVG file.
bool write_scalable(const QString &root, const QString &id)
{
    constexpr int size = 64;
    const QString folder = root + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(folder))
        return false;
    QSvgGenerator svg;
    svg.setFileName(QStringLiteral("%1/%2.svg").arg(folder, id));
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(QStringLiteral("Tandora"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    tandora::artwork::draw_application_mark(p, size);
    return p.end();
}

} // namespace

// Writes the program's icon as the files of the hicolor icon theme, so that menus and file
// managers show the very picture the running program draws:
//     tandora-icon-files OUTDIR ID SIZE...  ->  OUTDIR/SIZExSIZE/apps/ID.png for each size and
//                                               OUTDIR/scalable/apps/ID.svg
// Run at build time without a display (QT_QPA_PLATFORM=offscreen).
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: tandora-icon-files OUTDIR ID SIZE...\n", stderr);
        return 1;
    }
    const QIcon icon = tandora::artwork::application_icon();
    const QString &id = arguments.at(2);
    for (const QString &argument : arguments.mid(3)) {
        bool ok = false;
        const int size = argument.toInt(&ok);
        // A size the drawing does not carry would come out scaled from another one, blurred.
        const QList<QSize> drawn = icon.availableSizes();
        if (!ok || !drawn.contains(QSize(size, size))) {
            std::fprintf(stderr, "tandora-icon-files: the icon is not drawn at %s pixels\n",
                         qPrintable(argument));
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(1)).arg(size);
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        if (!QDir().mkpath(folder) || image.size() != QSize(size, size) ||
            !image.save(QStringLiteral("%1/%2.png").arg(folder, id), "PNG")) {
            std::fprintf(stderr, "tandora-icon-files: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    if (!write_scalable(arguments.at(1), id)) {
        std::fputs("tandora-icon-files: cannot write the scalable icon\n", stderr);
        return 1;
    }
    return 0;
}
