// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"
#include "artwork_kit.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

// The program's mark and the placeholder for a missing picture.
namespace tandora::artwork {

namespace {

using namespace kit;

// ---- the application's mark ----------------------------------------------------------------

void brick_mark(QPainter &p)
{
    // Drawn on a 64 grid inside the 16 grid of the other icons.
    p.scale(0.25, 0.25);
    // After the quarter scale, the 64 grid fits the 16 grid: the rect from 4 to 60 lands on 1 to
    // 15, and a pen of 2.5 becomes 0.625 wide.
    p.setPen(QPen(rim(Hue::red), 2.5));
    p.setBrush(fill(Hue::red));
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    // Four studs at 22 and 42 on each axis.
    for (const qreal y : {22.0, 42.0})
        for (const qreal x : {22.0, 42.0}) {
            // Each stud is built from three circles: a shadow in the rim colour offset by (1.5,
            // 2.5), then the stud itself, then a small highlight up and to the left of its centre.
            solid(p, circle({x + 1.5, y + 2.5}, 9), rim(Hue::red));
            solid(p, circle({x, y}, 9), QColor(0xf0675b));
            solid(p, circle({x - 2.5, y - 2.5}, 3), QColor(0xf79b91));
        }
}

// ---- the placeholder picture (designed at 180 by 240) --------------------------------------

const QColor placeholder_ground(Qt::white);

void placeholder(QPainter &p)
{
    // The frame is inset by 8 on the 180 by 240 design, with a pen 4 wide.
    p.setPen(QPen(QColor(0xcc0000), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 8, 164, 224), 14, 14);

    const QColor figure(0xc3cad3);
    // The two thick slanted strokes are drawn before the body parts, so the torso polygon covers
    // their upper ends.
    stroke(p, polyline({{57, 120}, {44, 160}}), figure, 18);
    stroke(p, polyline({{123, 120}, {136, 160}}), figure, 18);
    // A pen in the same colour as the fill, 6 wide with round joins, grows each part by 3 units
    // and rounds its corners without showing an outline.
    p.setPen(round_pen(figure, 6));
    p.setBrush(figure);
    p.drawPath(rounded(QRectF(77, 44, 26, 14), 4));
    p.drawPath(rounded(QRectF(62, 54, 56, 48), 16));
    p.drawPath(box(QRectF(78, 100, 24, 10)));
    p.drawPath(polygon({{58, 112}, {122, 112}, {132, 166}, {48, 166}}));
    p.drawPath(rounded(QRectF(48, 172, 84, 14), 3));
    p.drawPath(rounded(QRectF(48, 190, 40, 30), 4));
    p.drawPath(rounded(QRectF(92, 190, 40, 30), 4));

    // The question sticker, drawn on the 16 grid of the icons and placed over the shoulder.
    p.save();
    p.translate(112, 30);
    // The translate and scale place the 16 grid sticker at 54.4 units wide. Its circle centre (8,
    // 8) lands at (139.2, 57.2), with a radius of 22.1.
    p.scale(3.4, 3.4);
    shape(p, circle({8, 8}, 6.5), Hue::yellow);
    question_glyph(p, white);
    p.restore();
}

} // namespace

QPixmap placeholder_picture(int height)
{
    // A height below 1 gives a null pixmap. Heights above 2048 are clamped, so the cache holds at
    // most 2048 entries.
    if (height < 1)
        return QPixmap();
    height = qMin(height, 2048);
    static QHash<int, QPixmap> pictures;
    const auto found = pictures.constFind(height);
    if (found != pictures.cend())
        return *found;
    // The width is three quarters of the height: 240 gives 180. A height of 1 gives 0, which qMax
    // raises to 1.
    QPixmap picture(qMax(1, height * 3 / 4), height);
    // A new QPixmap has undefined contents, so the ground is filled before anything is drawn.
    picture.fill(placeholder_ground);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // One factor serves both axes because 180 / 240 is the same 3 / 4 as the pixmap's shape, up to
    // integer rounding of the width.
    p.scale(height / 240.0, height / 240.0);
    placeholder(p);
    p.end();
    return *pictures.insert(height, picture);
}

void draw_application_mark(QPainter &p, qreal size)
{
    // save and restore hand the caller's transform and render hints back unchanged after the
    // mark's own scaling.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / grid, size / grid);
    brick_mark(p);
    p.restore();
}

QIcon application_icon()
{
    // The static icon is rendered once, on the first call, with a wider range of sizes, up to 256,
    // than render's default.
    static const QIcon icon = render(brick_mark, {16, 22, 24, 32, 48, 64, 128, 256});
    return icon;
}

} // namespace tandora::artwork
