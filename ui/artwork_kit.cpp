// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork_kit.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <array>
#include <cmath>
#include <numbers>

namespace tandora::artwork::kit {

namespace {

// The two tones of one Hue: fill for bodies, and the darker rim for their outlines.
struct Ink
{
    QRgb fill;
    QRgb rim;
};

// Indexed by the underlying value of Hue, so the rows must stay in the enum's order, from red to
// slate, one row for each of the twelve enumerators.
constexpr std::array<Ink, 12> inks{{
    {0xe5493d, 0xa3281f}, // red
    {0xf28c28, 0xb05f10}, // orange
    {0xf7c62a, 0xb38a00}, // yellow
    {0x3dae5a, 0x22793a}, // green
    {0x1fa79f, 0x127570}, // teal
    {0x35b5e5, 0x1a7aa3}, // cyan
    {0x3d82db, 0x2357a0}, // blue
    {0x8f5bd4, 0x6136a0}, // purple
    {0xee6aa7, 0xb33d75}, // pink
    {0xc68642, 0x865522}, // brown
    {0xa1aab5, 0x66707c}, // grey
    {0x677b91, 0x3e4d5f}, // slate
}};

} // namespace

QColor fill(Hue hue)
{
    // Every Hue enumerator is a value from 0 to 11, so the cast always lands inside inks.
    return QColor(inks[static_cast<size_t>(hue)].fill);
}
QColor rim(Hue hue)
{
    return QColor(inks[static_cast<size_t>(hue)].rim);
}
QPen round_pen(const QColor &colour, qreal width)
{
    // Round caps and joins give short strokes round tips and keep polyline corners rounded at
    // every scale.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Closing the subpath makes a stroke join the last point back to the first. polyline below
    // skips this, so its stroke draws only the open segments.
    path.closeSubpath();
    return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    return path;
}

QPainterPath rounded(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath box(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

void shape(QPainter &p, const QPainterPath &path, const QColor &body, const QColor &edge)
{
    // The pen and brush set here stay on the painter after the call. Code that then draws with
    // QPainter directly must set its own pen, as kind_date does.
    p.setPen(round_pen(edge, 1.0));
    p.setBrush(body);
    p.drawPath(path);
}

void shape(QPainter &p, const QPainterPath &path, Hue hue)
{
    shape(p, path, fill(hue), rim(hue));
}

void solid(QPainter &p, const QPainterPath &path, const QColor &colour)
{
    // With no pen the fill is not widened by an outline, so the shape covers exactly its path.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void stroke(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width)
{
    p.setPen(round_pen(colour, width));
    // With no brush, closed paths such as circles draw only their outline, as in the magnifier's
    // ring.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void rimmed(QPainter &p, std::initializer_list<QPainterPath> paths, Hue hue, qreal width)
{
    // All rims are drawn before any fill, so where paths cross, a later rim never cuts across an
    // earlier fill. The rim is 2 units wider: at width 2 it is 4 wide, leaving 1 unit of rim
    // showing on each side.
    for (const QPainterPath &path : paths)
        stroke(p, path, rim(hue), width + 2.0);
    for (const QPainterPath &path : paths)
        stroke(p, path, fill(hue), width);
}

QPainterPath star_path(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    // Ten points, 36 degrees (pi / 5) apart, alternate between the outer and the inner radius. The
    // start is -pi / 2, which points straight up because y grows downwards: k = 0 is the top tip
    // and k = 1 an inner corner at -54 degrees.
    for (int k = 0; k < 10; ++k) {
        const qreal radius = k % 2 == 0 ? outer : inner;
        const qreal angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const QPointF point(centre.x() + radius * std::cos(angle),
                            centre.y() + radius * std::sin(angle));
        if (k == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QPainterPath heart_path(const QRectF &box)
{
    QPainterPath unit;
    // The heart is traced in a unit square: the tip is at y 0.96 and the notch at y 0.16.
    unit.moveTo(0.5, 0.96);
    unit.cubicTo(0.12, 0.68, 0.0, 0.5, 0.0, 0.3);
    unit.cubicTo(0.0, 0.12, 0.13, 0.0, 0.28, 0.0);
    unit.cubicTo(0.39, 0.0, 0.46, 0.07, 0.5, 0.16);
    unit.cubicTo(0.54, 0.07, 0.61, 0.0, 0.72, 0.0);
    unit.cubicTo(0.87, 0.0, 1.0, 0.12, 1.0, 0.3);
    unit.cubicTo(1.0, 0.5, 0.88, 0.68, 0.5, 0.96);
    // The mapping scales first and then translates, so a unit point (x, y) lands on (box.x + x *
    // width, box.y + y * height). For a box of (1.5, 2.5, 13, 11.5), the tip (0.5, 0.96) lands on
    // (8, 13.54).
    return QTransform::fromTranslate(box.x(), box.y()).scale(box.width(), box.height()).map(unit);
}

void brick(QPainter &p, const QColor &body, const QColor &edge, qreal dy)
{
    // The studs end at y 6.5, exactly where the body starts. They are drawn first, so the body's
    // rim covers their lower edges.
    shape(p, rounded(QRectF(3.5, 3.5 + dy, 3, 3), 0.75), body, edge);
    shape(p, rounded(QRectF(9.5, 3.5 + dy, 3, 3), 0.75), body, edge);
    shape(p, rounded(QRectF(1.5, 6.5 + dy, 13, 7), 1.5), body, edge);
}

void badge(QPainter &p, Hue hue)
{
    shape(p, circle({8, 8}, 6.5), hue);
}

QPainterPath tag_path()
{
    return polygon({{1.5, 8}, {5.5, 3.5}, {14.5, 3.5}, {14.5, 12.5}, {5.5, 12.5}});
}

void check_glyph(QPainter &p, qreal width)
{
    stroke(p, polyline({{4.75, 8.25}, {7, 10.5}, {11.25, 5.75}}), white, width);
}

void cross_glyph(QPainter &p)
{
    stroke(p, polyline({{5.5, 5.5}, {10.5, 10.5}}), white, 2.0);
    stroke(p, polyline({{10.5, 5.5}, {5.5, 10.5}}), white, 2.0);
}

void question_glyph(QPainter &p, const QColor &colour)
{
    QPainterPath hook;
    hook.moveTo(5.9, 6.1);
    hook.cubicTo(5.9, 4.7, 6.9, 4.0, 8.0, 4.0);
    hook.cubicTo(9.2, 4.0, 10.1, 4.8, 10.1, 5.9);
    hook.cubicTo(10.1, 7.3, 8.0, 7.6, 8.0, 9.3);
    stroke(p, hook, colour, 1.8);
    solid(p, circle({8, 11.7}, 1.1), colour);
}

QIcon render(const Draw &draw, const QList<int> &sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        for (const int ratio : {1, 2}) {
            // Each size is drawn twice, at 1x and 2x. The device pixel ratio makes Qt treat the 2x
            // pixmap as the same logical size, so the painter still works in logical units.
            QPixmap pixmap(size * ratio, size * ratio);
            pixmap.setDevicePixelRatio(ratio);
            // A new QPixmap has undefined contents, so it is cleared to transparent before
            // drawing.
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            // This maps the 16 grid onto the logical size. At size 22 the scale is 1.375, and the
            // 2x pixmap is 44 pixels wide.
            p.scale(size / grid, size / grid);
            draw(p);
            // The painter is ended before the pixmap is handed to the icon, so the drawing is
            // complete when it is added.
            p.end();
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}

QIcon cached(Family family, int index, const Draw &draw)
{
    static QHash<quint64, QIcon> icons;
    // The family takes the high 32 bits and the index, as unsigned, the low 32 bits, so families
    // never share a key. An index of -1 becomes 0xffffffff in the low half. Family::kinds (3) with
    // index 2 gives 0x0000000300000002.
    const quint64 key = (quint64(family) << 32) | quint32(index);
    const auto found = icons.constFind(key);
    if (found != icons.cend())
        return *found;
    // On a miss the icon is rendered once, and insert returns the stored copy. The static hash
    // keeps it for the rest of the run.
    return *icons.insert(key, render(draw));
}

} // namespace tandora::artwork::kit
