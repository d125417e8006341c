// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"
#include "artwork_kit.h"

#include <QPainter>

#include <array>

// The pictures of the list rows: template icons, markers and row colours.
namespace tandora::artwork {

namespace {

using namespace kit;

// ---- template icons ------------------------------------------------------------------------

void free_brick(QPainter &p)
{
    // The plain brick from the kit, in grey, with no shift.
    brick(p, fill(Hue::grey), rim(Hue::grey));
}

void sealed_box(QPainter &p)
{
    // The lid is wider than the box and overlaps its top edge, since it is drawn second.
    shape(p, rounded(QRectF(2.5, 5.5, 11, 8), 1), Hue::brown);
    shape(p, rounded(QRectF(1.5, 2.5, 13, 3), 1), Hue::brown);
    // The tape has no rim and is drawn last, so it lies across the joint of the lid and the box.
    solid(p, rounded(QRectF(7, 3, 2, 10), 0.3), QColor(0xf6e2bd));
}

void wish_list(QPainter &p)
{
    shape(p, rounded(QRectF(2.5, 1.5, 9, 12), 1.5), white, paper_rim);
    stroke(p, polyline({{4.5, 4.5}, {9.5, 4.5}}), paper_rim, 1.0);
    stroke(p, polyline({{4.5, 7}, {7.5, 7}}), paper_rim, 1.0);
    // The heart overlaps the sheet's lower right corner and reaches past it, to 15.5 and 15, near
    // the grid's edge.
    shape(p, heart_path(QRectF(7.5, 7.5, 8, 7.5)), Hue::pink);
}

void sold_tag(QPainter &p)
{
    shape(p, tag_path(), Hue::green);
    solid(p, circle({5.2, 8}, 1.2), white);
    stroke(p, polyline({{7.75, 8}, {9.75, 10}, {12.5, 6}}), white, 1.75);
}

void gift_box(QPainter &p)
{
    // The bow loops are drawn first. The lid and the ribbon are drawn after them and cover their
    // lower parts.
    shape(p, circle({5.9, 3.6}, 1.9), Hue::yellow);
    shape(p, circle({10.1, 3.6}, 1.9), Hue::yellow);
    shape(p, rounded(QRectF(2.5, 8.5, 11, 6), 1), Hue::purple);
    shape(p, rounded(QRectF(1.5, 5.5, 13, 3), 1), Hue::purple);
    solid(p, box(QRectF(7, 6, 2, 8)), fill(Hue::yellow));
}

void lost_brick(QPainter &p)
{
    // Where the brick should be: only its dashed outline is left.
    QColor body = fill(Hue::red);
    // An alpha of 45 out of 255 leaves only a faint tint inside the outline.
    body.setAlpha(45);
    QPen dashed = round_pen(fill(Hue::red), 1.25);
    dashed.setDashPattern({1.2, 1.2});
    p.setPen(dashed);
    p.setBrush(body);
    // Uniting the three pieces into one path makes the dashes run only around the outer edge.
    // Drawn one by one, they would also dash along the joins where the studs meet the body.
    p.drawPath(rounded(QRectF(3.5, 3.5, 3, 3), 0.75)
                   .united(rounded(QRectF(9.5, 3.5, 3, 3), 0.75))
                   .united(rounded(QRectF(1.5, 6.5, 13, 7), 1.5)));
}

// The position in this table is the template code given to template_icon. Codes outside it fall
// back to 0.
constexpr std::array<Paint, 6> template_art{
    free_brick, // 0 free configuration: a loose grey brick
    sealed_box, // 1 sealed: a taped carton
    wish_list,  // 2 wishlist
    sold_tag,   // 3 sold: a ticked price tag
    gift_box,   // 4 given away
    lost_brick, // 5 lost: the outline of a missing brick
};

// ---- markers: one shape in one colour each -------------------------------------------------

void dot(QPainter &p, Hue hue)
{
    shape(p, circle({8, 8}, 5.5), hue);
}
void star(QPainter &p, Hue hue)
{
    // The centre sits at 8.6 because the points are uneven: the top tip reaches 1.4, while the two
    // lower tips reach 8.6 + 7.2 × sin 54°, about 14.4.
    shape(p, star_path({8, 8.6}, 7.2, 3.1), hue);
}
void heart(QPainter &p, Hue hue)
{
    shape(p, heart_path(QRectF(1.5, 2.5, 13, 11.5)), hue);
}

void flag(QPainter &p, Hue hue)
{
    stroke(p, polyline({{3.5, 2}, {3.5, 14.5}}), rim(Hue::grey), 1.5);
    QPainterPath cloth;
    cloth.moveTo(4.5, 2.5);
    // The control points above and then below the line make the top edge wave. The bottom edge
    // repeats the same wave 7 units lower.
    cloth.cubicTo(7.5, 1.0, 10.5, 4.0, 13.5, 2.5);
    cloth.lineTo(13.5, 9.5);
    cloth.cubicTo(10.5, 11.0, 7.5, 8.0, 4.5, 9.5);
    cloth.closeSubpath();
    shape(p, cloth, hue);
}

void check_badge(QPainter &p, Hue hue)
{
    badge(p, hue);
    check_glyph(p);
}

void cross_badge(QPainter &p, Hue hue)
{
    badge(p, hue);
    cross_glyph(p);
}

void plus_badge(QPainter &p, Hue hue)
{
    badge(p, hue);
    stroke(p, polyline({{8, 4.75}, {8, 11.25}}), white, 2.0);
    stroke(p, polyline({{4.75, 8}, {11.25, 8}}), white, 2.0);
}

void minus_badge(QPainter &p, Hue hue)
{
    badge(p, hue);
    stroke(p, polyline({{4.75, 8}, {11.25, 8}}), white, 2.0);
}

void question_badge(QPainter &p, Hue hue)
{
    badge(p, hue);
    question_glyph(p, white);
}

void info_badge(QPainter &p, Hue hue)
{
    badge(p, hue);
    solid(p, circle({8, 4.9}, 1.2), white);
    stroke(p, polyline({{8, 7.5}, {8, 11.25}}), white, 2.0);
}

void warning(QPainter &p, Hue hue)
{
    shape(p, polygon({{8, 1.5}, {14.75, 13.5}, {1.25, 13.5}}), hue);
    stroke(p, polyline({{8, 5.75}, {8, 8.75}}), white, 2.0);
    solid(p, circle({8, 11.25}, 1.1), white);
}

void gem(QPainter &p, Hue hue)
{
    shape(p, polygon({{4.5, 2.5}, {11.5, 2.5}, {14.5, 6.5}, {8, 14}, {1.5, 6.5}}), hue);
    // The facet lines use white at alpha 150, so the gem's colour shows through them.
    QColor facet = white;
    facet.setAlpha(150);
    stroke(p, polyline({{1.5, 6.5}, {14.5, 6.5}}), facet, 1.0);
    stroke(p, polyline({{5.5, 6.5}, {8, 13}, {10.5, 6.5}}), facet, 1.0);
}

void bolt(QPainter &p, Hue hue)
{
    shape(p, polygon({{10, 1.5}, {3.5, 9}, {7.5, 9}, {6, 14.5}, {12.5, 6.5}, {8.5, 6.5}}), hue);
}

void arrow_up(QPainter &p, Hue hue)
{
    shape(p, polygon({{8, 1.5}, {14, 8}, {10.5, 8}, {10.5, 14.5}, {5.5, 14.5}, {5.5, 8}, {2, 8}}),
          hue);
}

void arrow_down(QPainter &p, Hue hue)
{
    shape(p, polygon({{8, 14.5}, {14, 8}, {10.5, 8}, {10.5, 1.5}, {5.5, 1.5}, {5.5, 8}, {2, 8}}),
          hue);
}

void bookmark(QPainter &p, Hue hue)
{
    shape(p, polygon({{3.5, 1.5}, {12.5, 1.5}, {12.5, 14.5}, {8, 10.5}, {3.5, 14.5}}), hue);
}

void clock(QPainter &p, Hue hue)
{
    badge(p, hue);
    stroke(p, polyline({{8, 4.25}, {8, 8}, {10.75, 9.75}}), white, 1.6);
}

void bell(QPainter &p, Hue hue)
{
    // The outline ends where it starts, at (8, 2.5), so its fill and rim form a closed bell.
    QPainterPath body;
    body.moveTo(8, 2.5);
    body.cubicTo(10.8, 2.5, 12, 4.8, 12, 7.5);
    body.lineTo(12, 9.5);
    body.lineTo(13.75, 11.75);
    body.lineTo(2.25, 11.75);
    body.lineTo(4, 9.5);
    body.lineTo(4, 7.5);
    body.cubicTo(4, 4.8, 5.2, 2.5, 8, 2.5);
    // The clapper is drawn before the body, which covers its top half. The knob is drawn last, on
    // top.
    shape(p, circle({8, 13}, 1.5), hue);
    shape(p, body, hue);
    shape(p, circle({8, 2}, 1), hue);
}

void padlock(QPainter &p, Hue hue)
{
    QPainterPath shackle;
    shackle.moveTo(5, 8);
    shackle.lineTo(5, 5.5);
    shackle.arcTo(QRectF(5, 2.5, 6, 6), 180, -180);
    shackle.lineTo(11, 8);
    // A wide stroke in the grey rim colour under a narrow one in the grey fill gives a rimmed
    // tube. The body, drawn next, covers its feet at y 8.
    stroke(p, shackle, rim(Hue::grey), 3.0);
    stroke(p, shackle, fill(Hue::grey), 1.25);
    shape(p, rounded(QRectF(2.5, 7.5, 11, 7), 1.5), hue);
    // The keyhole is drawn in the marker's own rim colour, on top of its fill.
    solid(p, circle({8, 10.25}, 1.2), rim(hue));
    stroke(p, polyline({{8, 10.5}, {8, 12.5}}), rim(hue), 1.2);
}

// A drawing function together with its hue, so that one shape serves several markers in different
// colours.
struct MarkerArt
{
    void (*draw)(QPainter &, Hue);
    Hue hue;
};

// Marker 0 means "no marker" and has no picture.
constexpr std::array<MarkerArt, 32> marker_art{{
    {nullptr, Hue::grey},
    {dot, Hue::red},
    {dot, Hue::orange},
    {dot, Hue::yellow},
    {dot, Hue::green},
    {dot, Hue::blue},
    {dot, Hue::purple},
    {dot, Hue::grey},
    {star, Hue::yellow},
    {star, Hue::red},
    {star, Hue::blue},
    {flag, Hue::red},
    {flag, Hue::green},
    {flag, Hue::blue},
    {flag, Hue::yellow},
    {check_badge, Hue::green},
    {cross_badge, Hue::red},
    {warning, Hue::orange},
    {question_badge, Hue::blue},
    {info_badge, Hue::teal},
    {plus_badge, Hue::green},
    {minus_badge, Hue::red},
    {heart, Hue::red},
    {heart, Hue::pink},
    {gem, Hue::cyan},
    {bolt, Hue::yellow},
    {arrow_up, Hue::green},
    {arrow_down, Hue::red},
    {bookmark, Hue::purple},
    {clock, Hue::slate},
    {bell, Hue::orange},
    {padlock, Hue::brown},
}};

// ---- row colours ---------------------------------------------------------------------------

struct Swatch
{
    // A red value of -1 marks the "no colour" entry; the drawing and row_colour both check for it.
    int red, green, blue;
};

// Light tints: they are row backgrounds behind black, green, red, orange and blue text.
constexpr std::array<Swatch, 7> swatches{{
    {-1, -1, -1},
    {255, 204, 204},
    {255, 223, 176},
    {255, 244, 168},
    {204, 240, 198},
    {199, 223, 255},
    {228, 212, 250},
}};

void swatch_picture(QPainter &p, int index)
{
    // Indexes straight into the table. row_colour_swatch limits the index to the table before
    // calling.
    const Swatch &s = swatches[static_cast<size_t>(index)];
    if (s.red < 0) {
        // "No colour": an empty white tile, struck through.
        shape(p, rounded(QRectF(1.5, 1.5, 13, 13), 2), white, paper_rim);
        stroke(p, polyline({{4, 12}, {12, 4}}), fill(Hue::red), 1.75);
        return;
    }
    // The top left pixel must be the colour itself: a flat square, shaded on two sides only.
    const QColor colour(s.red, s.green, s.blue);
    // Without antialiasing, the flat fills have hard pixel edges, so the top left pixel keeps the
    // exact colour rather than a blended edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(0, 0, grid, grid), colour);
    // darker(125) divides the colour's value by 1.25. It shades the bottom row and the right
    // column of the grid.
    p.fillRect(QRectF(0, 15, grid, 1), colour.darker(125));
    p.fillRect(QRectF(15, 0, 1, grid), colour.darker(125));
}

} // namespace

QIcon template_icon(qint64 code)
{
    const int index = in_table(template_art, code) ? int(code) : 0;
    return cached(Family::templates, index,
                  [index](QPainter &p) { template_art[size_t(index)](p); });
}

int marker_count()
{
    return int(marker_art.size());
}

QIcon marker_icon(qint64 index)
{
    // Marker 0 and any index outside the table give a null QIcon rather than a picture.
    if (!in_table(marker_art, index) || marker_art[size_t(index)].draw == nullptr)
        return QIcon();
    const MarkerArt &art = marker_art[size_t(index)];
    // art refers into the static table, so the reference is still valid whenever cached calls the
    // lambda.
    return cached(Family::markers, int(index), [&art](QPainter &p) { art.draw(p, art.hue); });
}

int row_colour_count()
{
    return int(swatches.size());
}

qint64 row_colour(int index)
{
    // Index 0 and any index outside the table give -1, meaning no colour.
    if (!in_table(swatches, index) || swatches[size_t(index)].red < 0)
        return -1;
    const Swatch &s = swatches[size_t(index)];
    // Red takes the low byte, green the next and blue the third. For example, {255, 204, 204}
    // packs to 0xccccff.
    return qint64(s.red) | qint64(s.green) << 8 | qint64(s.blue) << 16;
}

QIcon row_colour_swatch(int index)
{
    // Indexes outside the table fall back to 0, the struck-through "no colour" tile.
    const int shown = in_table(swatches, index) ? index : 0;
    return cached(Family::swatches, shown, [shown](QPainter &p) { swatch_picture(p, shown); });
}

} // namespace tandora::artwork
