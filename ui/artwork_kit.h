// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <initializer_list>

class QPainter;

// The drawing kit behind the program's pictures (artwork.h): one palette, the shapes and glyphs
// the families share, and the rendering of an icon in every size with its cache. For the
// artwork_*.cpp files only.
namespace tandora::artwork::kit {

// Every picture draws from this small palette. The fills are mid tones and every shape gets a
// darker rim, so the pictures hold up on light and on dark list backgrounds alike.
enum class Hue { red, orange, yellow, green, teal, cyan, blue, purple, pink, brown, grey, slate };

QColor fill(Hue hue);
QColor rim(Hue hue);
inline const QColor white{0xffffff};
inline const QColor paper_rim{0x7d8793};

// Icons are designed on a 16 by 16 grid; rims of width 1 sit on half units so that they fall
// on whole pixels at 16 px.
inline constexpr qreal grid = 16.0;

QPen round_pen(const QColor &colour, qreal width);
QPainterPath polygon(std::initializer_list<QPointF> points);
QPainterPath polyline(std::initializer_list<QPointF> points);
QPainterPath rounded(const QRectF &rect, qreal radius);
QPainterPath box(const QRectF &rect);
QPainterPath circle(QPointF centre, qreal radius);

// A filled shape with a rim of width 1.
void shape(QPainter &p, const QPainterPath &path, const QColor &body, const QColor &edge);
void shape(QPainter &p, const QPainterPath &path, Hue hue);
void solid(QPainter &p, const QPainterPath &path, const QColor &colour);
void stroke(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width);
// A free-standing stroke glyph (arrow, plus, sum sign) with the same rim as the shapes.
void rimmed(QPainter &p, std::initializer_list<QPainterPath> paths, Hue hue, qreal width = 2.0);

QPainterPath star_path(QPointF centre, qreal outer, qreal inner);
QPainterPath heart_path(const QRectF &box);
QPainterPath tag_path();
// A brick seen from the front: two studs on a body. dy moves it down.
void brick(QPainter &p, const QColor &body, const QColor &edge, qreal dy = 0);
// A round badge filling the icon, for the white glyphs below.
void badge(QPainter &p, Hue hue);

// Glyphs drawn in white on badges and tiles.
void check_glyph(QPainter &p, qreal width = 2.0);
void cross_glyph(QPainter &p);
void question_glyph(QPainter &p, const QColor &colour);

using Paint = void (*)(QPainter &);
using Draw = std::function<void(QPainter &)>;

// The icon drawn at 16, 22, 32 and 48 pixels (or the given sizes), each also at twice the
// pixel density.
QIcon render(const Draw &draw, const QList<int> &sizes = {16, 22, 32, 48});

// The families of icons, kept apart in the cache.
enum class Family : quint32 { templates, markers, swatches, kinds, buttons, status, links };

// The icon of one family and index, drawn on first use and kept for the rest of the run.
QIcon cached(Family family, int index, const Draw &draw);

template<typename Table> bool in_table(const Table &table, qint64 index)
{
    return index >= 0 && index < qint64(table.size());
}

} // namespace tandora::artwork::kit
