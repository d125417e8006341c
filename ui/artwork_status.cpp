// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"
#include "artwork_kit.h"

#include <QPainter>

#include <array>

// The icons of the status bar fields.
namespace tandora::artwork {

namespace {

using namespace kit;

void sum_sign(QPainter &p)
{
    // One open path stroked through rimmed, at the default width 2, in blue.
    rimmed(p, {polyline({{12, 3.5}, {4, 3.5}, {8.5, 8}, {4, 12.5}, {12, 12.5}})}, Hue::blue);
}

void pieces(QPainter &p)
{
    // The kit brick is moved down by half a unit.
    brick(p, fill(Hue::red), rim(Hue::red), 0.5);
}

void figure(QPainter &p)
{
    // The torso comes first. The stud is drawn before the head, which covers its lower edge.
    shape(p, polygon({{4.5, 9}, {11.5, 9}, {13.5, 14.5}, {2.5, 14.5}}), Hue::blue);
    shape(p, rounded(QRectF(6.5, 1, 3, 2), 0.5), Hue::yellow);
    shape(p, rounded(QRectF(4.5, 2.5, 7, 6), 2), Hue::yellow);
}

void retail_tag(QPainter &p)
{
    shape(p, tag_path(), Hue::orange);
    solid(p, circle({5.2, 8}, 1.2), white);
    stroke(p, polyline({{8.5, 6.5}, {12, 6.5}}), white, 1.25);
    stroke(p, polyline({{8.5, 9.5}, {11, 9.5}}), white, 1.25);
}

void coins(QPainter &p)
{
    // The lower bar (y 10.5) is drawn first so the upper bar overlaps it. The large coin then
    // covers the right ends of both.
    for (const qreal y : {10.5, 7.5}) {
        shape(p, rounded(QRectF(1.5, y, 9, 3.5), 1.75), Hue::yellow);
    }
    shape(p, circle({10.25, 8.75}, 4.75), Hue::yellow);
    // The inner ring, in the rim colour, is drawn inside the coin's own rim at 4.75.
    stroke(p, circle({10.25, 8.75}, 2.75), rim(Hue::yellow), 1.0);
}

void banknote(QPainter &p)
{
    shape(p, rounded(QRectF(1.5, 3.5, 13, 9), 1.5), Hue::green);
    solid(p, circle({8, 8}, 2.25), white);
    solid(p, circle({4, 8}, 0.9), white);
    solid(p, circle({12, 8}, 0.9), white);
}

void points(QPainter &p)
{
    badge(p, Hue::purple);
    solid(p, star_path({8, 8.4}, 4.6, 2.0), white);
}

struct StatusArt
{
    int field;
    Paint draw;
};

// Maps status field numbers, the odd values from 1 to 13, to their pictures. Any other field has
// no entry.
constexpr std::array<StatusArt, 7> status_art{{
    {1, sum_sign},
    {3, pieces},
    {5, figure},
    {7, retail_tag},
    {9, coins},
    {11, banknote},
    {13, points},
}};

} // namespace

QIcon status_icon(int field)
{
    // A linear search over the seven entries. The field number itself is the cache index.
    for (const StatusArt &art : status_art) {
        if (art.field == field)
            return cached(Family::status, field, [&art](QPainter &p) { art.draw(p); });
    }
    // A field with no entry gets a null QIcon.
    return QIcon();
}

} // namespace tandora::artwork
