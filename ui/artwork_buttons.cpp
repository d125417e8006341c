// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"
#include "artwork_kit.h"

#include <QPainter>
#include <QTransform>

#include <array>

// The pictures of the picture buttons.
namespace tandora::artwork {

namespace {

using namespace kit;

// The pencil is drawn lying along the x axis around the origin, then turned by -45 degrees about
// (8.5, 7.5). save and restore keep that transform from reaching later drawing on the same
// painter.
void pencil(QPainter &p)
{
    p.save();
    p.translate(8.5, 7.5);
    p.rotate(-45);
    // From the right end: a rounded pink cap, a grey band, the yellow body, a light cone and a
    // darker point at x -8.
    shape(p, rounded(QRectF(5.25, -2.25, 2.5, 4.5), 1), Hue::pink);
    shape(p, box(QRectF(3.75, -2.25, 1.5, 4.5)), Hue::grey);
    shape(p, box(QRectF(-3.5, -2.25, 7.25, 4.5)), Hue::yellow);
    shape(p, polygon({{-3.5, -2.25}, {-7.75, 0}, {-3.5, 2.25}}), QColor(0xf3d6a4), rim(Hue::brown));
    solid(p, polygon({{-6.1, -0.9}, {-8, 0}, {-6.1, 0.9}}), rim(Hue::slate));
    p.restore();
}

void download_arrow(QPainter &p)
{
    rimmed(p, {polyline({{2.5, 10.5}, {2.5, 13.5}, {13.5, 13.5}, {13.5, 10.5}})}, Hue::grey, 1.5);
    shape(p, polygon({{6, 1.5}, {10, 1.5}, {10, 6}, {13, 6}, {8, 11.5}, {3, 6}, {6, 6}}),
          Hue::blue);
}

void gear(QPainter &p)
{
    // The wheel of radius 4.75 gets eight teeth, one every 45 degrees. Each tooth runs from 7 to 3
    // units above the centre before it is turned, so the teeth reach out to radius 7.
    QPainterPath wheel = circle({8, 8}, 4.75);
    for (int k = 0; k < 8; ++k) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-1.4, -7, 2.8, 4), 0.5, 0.5);
        wheel = wheel.united(QTransform().translate(8, 8).rotate(k * 45.0).map(tooth));
    }
    // The centre hole of radius 1.9 is cut out after all teeth are joined, and simplified turns
    // the union into one outline.
    wheel = wheel.subtracted(circle({8, 8}, 1.9));
    shape(p, wheel.simplified(), Hue::slate);
}

void stop(QPainter &p)
{
    badge(p, Hue::red);
    solid(p, rounded(QRectF(5.25, 5.25, 5.5, 5.5), 1), white);
}

void globe(QPainter &p)
{
    badge(p, Hue::blue);
    p.save();
    // Clipping to the radius-6 circle keeps the grid lines and the meridian inside the badge.
    p.setClipPath(circle({8, 8}, 6));
    QColor line = white;
    line.setAlpha(230);
    stroke(p, polyline({{1.5, 8}, {14.5, 8}}), line, 1.0);
    stroke(p, polyline({{8, 1.5}, {8, 14.5}}), line, 1.0);
    QPainterPath meridian;
    meridian.addEllipse(QPointF(8, 8), 3, 6.5);
    stroke(p, meridian, line, 1.0);
    stroke(p, polyline({{2.5, 4.75}, {13.5, 4.75}}), line, 1.0);
    stroke(p, polyline({{2.5, 11.25}, {13.5, 11.25}}), line, 1.0);
    p.restore();
}

// In painter coordinates y grows downward. A direction of 1 puts the arms 4.25 below the tip, so
// the chevron points up, and -1 makes it point down. chevron(5.5, 1) runs (3.75, 9.75), (8, 5.5),
// (12.25, 9.75).
QPainterPath chevron(qreal tip, qreal direction)
{
    const qreal base = tip + direction * 4.25;
    return polyline({{3.75, base}, {8, tip}, {12.25, base}});
}

QPainterPath bar(qreal y)
{
    return polyline({{3.5, y}, {12.5, y}});
}

// A bar above two up chevrons; down_99 mirrors it with the bar below.
void up_99(QPainter &p)
{
    rimmed(p, {bar(2.25), chevron(5.5, 1), chevron(9.25, 1)}, Hue::blue);
}
void up_10(QPainter &p)
{
    rimmed(p, {chevron(3.5, 1), chevron(8, 1)}, Hue::blue);
}
void up_1(QPainter &p)
{
    rimmed(p, {chevron(5.75, 1)}, Hue::blue);
}
void down_1(QPainter &p)
{
    rimmed(p, {chevron(10.25, -1)}, Hue::blue);
}
void down_10(QPainter &p)
{
    rimmed(p, {chevron(8, -1), chevron(12.5, -1)}, Hue::blue);
}
void down_99(QPainter &p)
{
    rimmed(p, {bar(13.75), chevron(10.5, -1), chevron(6.75, -1)}, Hue::blue);
}

void plus(QPainter &p)
{
    rimmed(p, {polyline({{8, 3}, {8, 13}}), polyline({{3, 8}, {13, 8}})}, Hue::green, 2.5);
}

void minus(QPainter &p)
{
    rimmed(p, {polyline({{3, 8}, {13, 8}})}, Hue::red, 2.5);
}

void funnel_reset(QPainter &p)
{
    shape(p, polygon({{1.5, 2.5}, {12.5, 2.5}, {8.5, 7.5}, {8.5, 13}, {5.5, 14.5}, {5.5, 7.5}}),
          Hue::teal);
    shape(p, circle({11.75, 11.25}, 3.75), Hue::red);
    stroke(p, polyline({{10.25, 9.75}, {13.25, 12.75}}), white, 1.4);
    stroke(p, polyline({{13.25, 9.75}, {10.25, 12.75}}), white, 1.4);
}

void reload_picture(QPainter &p)
{
    const QPainterPath frame = rounded(QRectF(1.5, 1.5, 12, 10), 1.5);
    shape(p, frame, QColor(0xd4e6fb), paper_rim);
    p.save();
    p.setClipPath(frame);
    // The landscape polygon reaches past the frame and is cut to it by the clip path.
    solid(p, polygon({{1, 12}, {5.5, 6.5}, {8.5, 9.5}, {10, 8}, {14, 12}}), fill(Hue::green));
    solid(p, circle({10, 4.75}, 1.4), fill(Hue::yellow));
    p.restore();
    shape(p, circle({11.5, 11.5}, 4), Hue::orange);
    // A turning arrow: three quarters of a circle from the top, head pointing up at the right.
    QPainterPath turn;
    // Angle 90 is the top of the 4-by-4 circle. The 250-degree sweep runs counter-clockwise from
    // there.
    turn.arcMoveTo(QRectF(9.5, 9.5, 4, 4), 90);
    turn.arcTo(QRectF(9.5, 9.5, 4, 4), 90, 250);
    stroke(p, turn, white, 1.25);
    solid(p, polygon({{12.2, 11.9}, {14.8, 11.9}, {13.5, 9.9}}), white);
}

// In the order of Button.
constexpr std::array<Paint, button_count> button_art{
    pencil,         // edit
    download_arrow, // download
    gear,           // download_options
    stop,           // cancel
    globe,          // web_links
    up_99,          // move_up_99
    up_10,          // move_up_10
    up_1,           // move_up_1
    down_1,         // move_down_1
    down_10,        // move_down_10
    down_99,        // move_down_99
    plus,           // add
    minus,          // remove
    funnel_reset,   // filter_reset
    reload_picture, // picture_again
};

} // namespace

// Values outside button_art, such as a cast integer past button_count, give a null icon. Otherwise
// the drawing is cached under Family::buttons by its index, so each button is painted only on
// first use. The lambda takes index by value.
QIcon button(Button which)
{
    const int index = int(which);
    if (!in_table(button_art, index))
        return QIcon();
    return cached(Family::buttons, index, [index](QPainter &p) { button_art[size_t(index)](p); });
}

} // namespace tandora::artwork
