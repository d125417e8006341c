// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/demo_pictures.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <iterator>

namespace tandora::demo {

namespace {

// Indexes themes() directly, so theme must be a valid index into that table.
QColor theme_colour(size_t theme)
{
    return QColor::fromRgb(themes()[theme].colour);
}

} // namespace

QImage preview_picture(const model &m)
{
    // RGB32 has no alpha, and the gradient fill below covers every pixel, so the image needs no
    // clearing first.
    QImage image(320, 240, QImage::Format_RGB32);
    const QColor colour = theme_colour(m.theme);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs top to bottom: the theme colour lightened at the top, darkened at the bottom.
    QLinearGradient back(0, 0, 0, 240);
    back.setColorAt(0, colour.lighter(150));
    back.setColorAt(1, colour.darker(120));
    p.fillRect(image.rect(), back);
    // A 34-pixel band for the header; the theme name and the number share one rect, aligned left
    // and right.
    p.fillRect(QRect(0, 0, 320, 34), colour.darker(160));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 0, 300, 34), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8(themes()[m.theme].theme));
    p.drawText(QRect(10, 0, 300, 34), Qt::AlignVCenter | Qt::AlignRight, m.number);

    // A little pile of bricks, different for every set.
    static const QColor bricks[] = {QColor(200, 40, 40), QColor(250, 200, 40), QColor(40, 110, 200),
                                    QColor(240, 240, 240), QColor(60, 150, 70)};
    // toInt gives 0 for a number that is not plain digits, so all such sets draw the same pile.
    const int seed = m.number.toInt();
    for (int i = 0; i < 6; ++i) {
        // Six bricks step through the five colours by threes; for seed 10, brick 0 is red (10 % 5
        // = 0) and brick 1 is white (13 % 5 = 3).
        const QColor c = bricks[(seed + i * 3) % 5];
        // Width is 44, 66 or 88 pixels, picked by the seed shifted by i; for seed 10, brick 0 gets
        // 10 % 3 = 1, so 66 pixels and 3 studs.
        const int w = 44 + (seed >> i) % 3 * 22;
        // Three bricks per row in two rows; the upper row is shifted 22 pixels right, and the
        // whole pile is shifted left by seed % 7.
        const int x = 60 + (i % 3) * 66 + (i / 3) * 22 - (seed % 7);
        const int y = 150 - (i / 3) * 34;
        p.setPen(c.darker(140));
        p.setBrush(c);
        p.drawRect(QRect(x, y, w, 30));
        // One 12 x 6 stud sits on top of the brick for every 22 pixels of its width.
        for (int stud = 0; stud < w / 22; ++stud)
            p.drawRect(QRect(x + 6 + stud * 22, y - 6, 12, 6));
    }
    font.setPixelSize(18);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 190, 300, 44), Qt::AlignCenter | Qt::TextWordWrap, m.name);
    p.end();
    return image;
}

QImage figure_picture(const QString &number, size_t theme, size_t figure)
{
    // The ARGB image is cleared to transparent because only the figure itself is painted.
    QImage image(120, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor torsos[] = {QColor(40, 90, 170), QColor(180, 40, 40),
                                    QColor(60, 60, 60),  QColor(230, 230, 230),
                                    QColor(50, 130, 70), QColor(200, 140, 40)};
    // Looks of one theme differ only in torso colour; for figure 2 of theme 1, (2 + 1) % 6 = 3
    // picks light grey.
    const QColor torso = torsos[(figure + theme) % std::size(torsos)];
    const QColor legs = theme_colour(theme).darker(130);
    const QColor skin(250, 205, 40);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(skin);
    p.drawRect(QRectF(51, 8, 18, 6));                // stud
    p.drawRoundedRect(QRectF(42, 13, 36, 30), 8, 8); // head
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(53, 26), 2.2, 2.2);
    p.drawEllipse(QPointF(67, 26), 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree: the arc starts at 200° and spans 140°, so it
    // forms the smile below the eyes.
    p.drawArc(QRectF(52, 26, 16, 10), 200 * 16, 140 * 16);
    // The torso is a trapezoid, 32 pixels wide at the shoulders and 44 at the hips.
    QPainterPath body;
    body.moveTo(44, 46);
    body.lineTo(76, 46);
    body.lineTo(82, 86);
    body.lineTo(38, 86);
    body.closeSubpath();
    p.setBrush(torso);
    p.drawPath(body);
    p.drawRect(QRectF(28, 50, 12, 32)); // arms
    p.drawRect(QRectF(80, 50, 12, 32));
    p.setBrush(skin);
    p.drawEllipse(QRectF(28, 80, 12, 10)); // hands
    p.drawEllipse(QRectF(80, 80, 12, 10));
    p.setBrush(legs);
    p.drawRect(QRectF(38, 86, 44, 10)); // hips
    // The two legs leave a 2-pixel gap between x 59 and 61.
    p.drawRect(QRectF(38, 96, 21, 34));
    p.drawRect(QRectF(61, 96, 21, 34));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(0, 136, 120, 22), Qt::AlignCenter, number.toUpper());
    p.end();
    return image;
}

} // namespace tandora::demo
