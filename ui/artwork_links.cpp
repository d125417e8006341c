// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"
#include "artwork_kit.h"

#include <QPainter>

#include <array>

// The web link icons: plain pictograms, no marks of any company.
namespace tandora::artwork {

namespace {

using namespace kit;

void book(QPainter &p)
{
    // The white page block sits lower and further right than the cover. It is drawn first so the
    // blue cover overlaps it.
    shape(p, rounded(QRectF(3.5, 3.5, 10, 11), 1), white, paper_rim);
    shape(p, rounded(QRectF(2.5, 1.5, 10, 11), 1.5), Hue::blue);
    // The spine line is drawn in the cover's rim colour, just inside its left edge.
    stroke(p, polyline({{4.5, 2}, {4.5, 12}}), rim(Hue::blue), 1.0);
    stroke(p, polyline({{6.75, 5}, {10.25, 5}}), white, 1.5);
}

void figure_head(QPainter &p)
{
    // The stud is drawn before the head, which overlaps its lower part, so the head's rim hides
    // the join. A corner radius of 3.5 on an 11 square rounds the head strongly.
    shape(p, rounded(QRectF(5.5, 1.5, 5, 2.5), 0.75), Hue::yellow);
    shape(p, rounded(QRectF(2.5, 3.5, 11, 11), 3.5), Hue::yellow);
    // The eyes and mouth share the dark slate rim colour.
    const QColor face = rim(Hue::slate);
    solid(p, circle({6, 7.75}, 1), face);
    solid(p, circle({10, 7.75}, 1), face);
    QPainterPath smile;
    smile.moveTo(5.5, 10.25);
    // The control point at y 12.75 lies below both ends (y 10.25), which pulls the curve down into
    // a smile.
    smile.quadTo(8, 12.75, 10.5, 10.25);
    stroke(p, smile, face, 1.1);
}

void brick_stack(QPainter &p)
{
    // The red lower brick is drawn first, with one stud at the right. The green upper brick is
    // drawn afterwards and overlaps it.
    shape(p, rounded(QRectF(9.5, 7.5, 3, 2.5), 0.75), Hue::red);
    shape(p, rounded(QRectF(1.5, 9.5, 13, 5), 1.25), Hue::red);
    shape(p, rounded(QRectF(2.5, 2.5, 2.5, 2.5), 0.75), Hue::green);
    shape(p, rounded(QRectF(6, 2.5, 2.5, 2.5), 0.75), Hue::green);
    shape(p, rounded(QRectF(1.5, 4.5, 8, 5), 1.25), Hue::green);
}

void storefront(QPainter &p)
{
    shape(p, box(QRectF(2.5, 6.5, 11, 8)), white, paper_rim);
    shape(p, box(QRectF(7.5, 9.5, 3, 5)), Hue::orange);
    shape(p, box(QRectF(3.75, 8.5, 2.5, 2.5)), QColor(0xd4e6fb), paper_rim);
    QPainterPath awning;
    awning.moveTo(1.5, 6.5);
    awning.lineTo(2.5, 2.5);
    awning.lineTo(13.5, 2.5);
    awning.lineTo(14.5, 6.5);
    awning.closeSubpath();
    shape(p, awning, Hue::orange);
    p.save();
    // The clip keeps the white stripes inside the awning's slanted sides. The stripes start at y
    // 3, below the rim of the top edge (2 to 3), so that rim stays visible. restore drops the clip
    // again.
    p.setClipPath(awning);
    for (const qreal x : {4.5, 9.5})
        p.fillRect(QRectF(x, 3, 2.25, 3), white);
    p.restore();
}

void bar_chart(QPainter &p)
{
    // The baseline comes first. The bars end at 13.5, so their bottom rims sit just above it.
    stroke(p, polyline({{1.5, 14.5}, {14.5, 14.5}}), rim(Hue::grey), 1.0);
    shape(p, box(QRectF(2.5, 9.5, 3, 4)), Hue::teal);
    shape(p, box(QRectF(6.5, 6.5, 3, 7)), Hue::teal);
    shape(p, box(QRectF(10.5, 2.5, 3, 11)), Hue::teal);
}

void shopping_bag(QPainter &p)
{
    QPainterPath handle;
    handle.moveTo(5.5, 7);
    handle.lineTo(5.5, 4.5);
    // Starting at 180 degrees (the left point 5.5, 4.5) and sweeping -180 runs over the top of the
    // rect to (10.5, 4.5). The handle is stroked before the bag, which covers its feet.
    handle.arcTo(QRectF(5.5, 1.5, 5, 6), 180, -180);
    handle.lineTo(10.5, 7);
    stroke(p, handle, rim(Hue::red), 1.5);
    shape(p, polygon({{2.5, 5.5}, {13.5, 5.5}, {14, 14.5}, {2, 14.5}}), Hue::red);
    shape(p, circle({8, 10}, 2), white, rim(Hue::red));
}

void cart(QPainter &p)
{
    // The handle and the frame under the basket are one open polyline. They are drawn first so the
    // basket and wheels lie over them.
    stroke(p, polyline({{1.5, 2.5}, {3.25, 2.5}, {5, 10.5}, {12.5, 10.5}}), rim(Hue::slate), 1.5);
    shape(p, polygon({{3.75, 4.5}, {14.5, 4.5}, {13, 9}, {4.75, 9}}), Hue::blue);
    shape(p, circle({5.5, 13}, 1.4), Hue::slate);
    shape(p, circle({12, 13}, 1.4), Hue::slate);
}

void gavel(QPainter &p)
{
    shape(p, rounded(QRectF(7.5, 12.5, 7, 2), 0.75), Hue::slate);
    p.save();
    // Moving the origin to the pivot and rotating by -45 lets the handle and head be drawn upright
    // and then tilted together. The head is drawn after the handle and covers its top end.
    p.translate(6.5, 6.5);
    p.rotate(-45);
    shape(p, rounded(QRectF(-1, 0, 2, 9.5), 0.75), Hue::brown);
    shape(p, rounded(QRectF(-4.5, -2.5, 9, 4.5), 1.25), Hue::brown);
    p.restore();
}

void scales(QPainter &p)
{
    const QColor line = rim(Hue::purple);
    stroke(p, polyline({{8, 3}, {8, 13.5}}), line, 1.5);
    stroke(p, polyline({{5, 14}, {11, 14}}), line, 1.75);
    stroke(p, polyline({{2.5, 4}, {13.5, 4}}), line, 1.5);
    for (const qreal x : {3.5, 12.5}) {
        // For each pan, two thin strings run from the beam at x down to the pan's rim at x minus
        // 2.25 and x plus 2.25.
        stroke(p, polyline({{x - 2.25, 8.5}, {x, 4}, {x + 2.25, 8.5}}), line, 0.9);
        QPainterPath pan;
        pan.moveTo(x - 3, 8.5);
        pan.lineTo(x + 3, 8.5);
        // From the right end (angle 0), a sweep of -180 passes through the bottom of the rect,
        // which reaches y 11, back to the left end. This closes the top line into a bowl.
        pan.arcTo(QRectF(x - 3, 6, 6, 5), 0, -180);
        shape(p, pan, Hue::purple);
    }
}

void magnifier(QPainter &p)
{
    // The handle comes first so the lens covers its inner end. rimmed gives it a slate rim 4.25
    // wide around a 2.25 fill.
    rimmed(p, {polyline({{10.5, 10.5}, {13.75, 13.75}})}, Hue::slate, 2.25);
    shape(p, circle({6.75, 6.75}, 4.75), QColor(0xd4e6fb), rim(Hue::slate));
    // At radius 4.25 and width 1.5 the ring covers 3.5 to 5.0, a slate band just inside the lens
    // rim at 4.75.
    stroke(p, circle({6.75, 6.75}, 4.25), fill(Hue::slate), 1.5);
}

void chain(QPainter &p)
{
    p.save();
    // Rotating the painter about the centre tilts the pair of links by 45 degrees.
    p.translate(8, 8);
    p.rotate(-45);
    // A radius of 2.5 on a height of 5 makes both ends fully round. The links overlap from -1 to
    // 1.
    const QPainterPath left = rounded(QRectF(-7, -2.5, 8, 5), 2.5);
    const QPainterPath right = rounded(QRectF(-1, -2.5, 8, 5), 2.5);
    // The links go through two separate calls. The right link's rim then cuts across the left
    // link's fill. A single call with both paths would draw both rims first and merge the links
    // into one outline.
    rimmed(p, {left}, Hue::blue, 1.75);
    rimmed(p, {right}, Hue::blue, 1.75);
    p.restore();
}

// The position in this table is the index passed to link_icon.
constexpr std::array<Paint, 10> link_art{
    book,         // 0 set catalogue
    figure_head,  // 1 minifigure market
    brick_stack,  // 2 parts database
    storefront,   // 3 second market
    bar_chart,    // 4 price guide
    shopping_bag, // 5 maker's shop
    cart,         // 6 general shop
    gavel,        // 7 auction site
    scales,       // 8 price comparison
    magnifier,    // 9 web search
};

} // namespace

int link_icon_count()
{
    return int(link_art.size());
}

QIcon link_icon(int index)
{
    if (!in_table(link_art, index))
        return cached(Family::links, -1, chain);
    return cached(Family::links, index, [index](QPainter &p) { link_art[size_t(index)](p); });
}

} // namespace tandora::artwork
