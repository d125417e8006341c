// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"
#include "artwork_kit.h"

#include <QPainter>

#include <array>

// The kind icons of the properties: a coloured tile with a white sign.
namespace tandora::artwork {

namespace {

using namespace kit;

// The rounded 13 by 13 square at 1.5 to 14.5 that kind_none through kind_money paint first. Its
// edges sit on half units, so the rim of width 1 from shape falls on whole pixels at 16 px.
void tile(QPainter &p, Hue hue)
{
    shape(p, rounded(QRectF(1.5, 1.5, 13, 13), 3), hue);
}

void kind_none(QPainter &p)
{
    tile(p, Hue::grey);
    stroke(p, polyline({{5, 8}, {11, 8}}), white, 2.0);
}

void kind_text(QPainter &p)
{
    tile(p, Hue::blue);
    stroke(p, polyline({{4.75, 4.75}, {11.25, 4.75}}), white, 2.0);
    stroke(p, polyline({{8, 4.75}, {8, 11.5}}), white, 2.0);
}

void kind_choice(QPainter &p)
{
    tile(p, Hue::purple);
    stroke(p, polyline({{4.5, 6.5}, {8, 10}, {11.5, 6.5}}), white, 2.0);
}

void kind_number(QPainter &p)
{
    tile(p, Hue::teal);
    // Two vertical and two horizontal strokes at 6.5 and 9.5 cross each other, giving a two by two
    // grid of lines across the tile.
    for (const qreal x : {6.5, 9.5})
        stroke(p, polyline({{x, 4.5}, {x, 11.5}}), white, 1.5);
    for (const qreal y : {6.5, 9.5})
        stroke(p, polyline({{4.5, y}, {11.5, y}}), white, 1.5);
}

void kind_list(QPainter &p)
{
    tile(p, Hue::orange);
    for (const qreal y : {5.0, 8.0, 11.0}) {
        solid(p, circle({5.25, y}, 1.1), white);
        stroke(p, polyline({{7.75, y}, {11.25, y}}), white, 1.5);
    }
}

void kind_date(QPainter &p)
{
    tile(p, Hue::red);
    // A white body from 4 to 12 across. The two short strokes at x 6 and 10 start at 3.5, above
    // its top edge at 5.
    solid(p, rounded(QRectF(4, 5, 8, 7), 1), white);
    for (const qreal x : {6.0, 10.0})
        stroke(p, polyline({{x, 3.5}, {x, 5.5}}), white, 1.5);
    // stroke left a white round pen on the painter. Without clearing it, every cell would get a
    // white outline and lose its size.
    p.setPen(Qt::NoPen);
    p.setBrush(fill(Hue::red));
    // Six 1.5 squares in tile red, in two rows of three (x 5.5 to 10.5, y 7 to 11), are cut into
    // the white body so the tile shows through.
    for (const qreal y : {7.0, 9.5})
        for (const qreal x : {5.5, 7.25, 9.0})
            p.drawRect(QRectF(x, y, 1.5, 1.5));
}

void kind_money(QPainter &p)
{
    tile(p, Hue::green);
    solid(p, rounded(QRectF(3.5, 5, 9, 6), 1), white);
    // The circle in the tile's own fill colour looks like a hole through the white note.
    solid(p, circle({8, 8}, 1.6), fill(Hue::green));
}

void kind_colour(QPainter &p)
{
    // The same outline as tile. Four hues fill it, so it has no single hue to rim with and is
    // rimmed in slate instead.
    const QPainterPath outline = rounded(QRectF(1.5, 1.5, 13, 13), 3);
    p.save();
    // The clip keeps the four 8 by 8 quarters inside the rounded square. restore drops the clip
    // before the rim is drawn; otherwise the outer half of the rim stroke would be cut away.
    p.setClipPath(outline);
    p.fillRect(QRectF(0, 0, 8, 8), fill(Hue::red));
    p.fillRect(QRectF(8, 0, 8, 8), fill(Hue::yellow));
    p.fillRect(QRectF(0, 8, 8, 8), fill(Hue::blue));
    p.fillRect(QRectF(8, 8, 8, 8), fill(Hue::green));
    p.restore();
    stroke(p, outline, rim(Hue::slate), 1.0);
}

// The position in this table is the kind index given to kind_icon. A new entry also needs the
// array size raised, and kind_icon_count reports that size.
constexpr std::array<Paint, 8> kind_art{
    kind_none,   // 0
    kind_text,   // 1
    kind_choice, // 2
    kind_number, // 3
    kind_list,   // 4 text list
    kind_date,   // 5
    kind_money,  // 6
    kind_colour, // 7
};

} // namespace

int kind_icon_count()
{
    return int(kind_art.size());
}

QIcon kind_icon(int index)
{
    // A negative index, or one of 8 or more, falls back to kind 0. For example, kind_icon(9)
    // returns the same cached icon as kind_icon(0) and adds no new cache entry.
    const int shown = in_table(kind_art, index) ? index : 0;
    return cached(Family::kinds, shown, [shown](QPainter &p) { kind_art[size_t(shown)](p); });
}

} // namespace tandora::artwork
