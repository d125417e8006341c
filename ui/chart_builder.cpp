// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_builder.h"

#include "setlist/chart_data.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tandora {

namespace {

// Points are marked while there are few enough of them to tell apart.
constexpr qsizetype max_marked_points = 60;
// Category labels side by side need this much room, of about this much the narrowest chart
// has for them.
constexpr int label_gap = 16;
// Used with label_gap: when (widest label + 16) × tick count exceeds 900, the labels stand
// upright. For example, 20 ticks with a widest label of 40 px give 56 × 20 = 1120, so they turn.
constexpr qsizetype crowded_width = 900;

// An axis with labels at the description's ticks. Qt asks each label to be new, so a label
// that repeats one before it is left out.
QCategoryAxis *make_axis(const chart_axis &from, bool reversed, double top)
{
    // The axis has no parent here; build_chart hands it to the chart with addAxis, which then owns
    // it.
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Range and start value both come from min, so the first category begins at the axis's low
    // end.
    axis->setRange(from.min, from.max);
    axis->setStartValue(from.min);
    QStringList used;
    // For a repeated label, the first one reached in iteration order is kept. When reversed,
    // iteration starts from the last tick, so the later tick's position wins.
    const auto add = [&](const chart_tick &t) {
        if (used.contains(t.label))
            return;
        used.append(t.label);
        // A reversed tick is mirrored about the middle of the range. With min -0.5 and max 4.5,
        // top is 4, so a tick at 0 lands at 4 and a tick at 4 lands at 0.
        axis->append(t.label, reversed ? top - t.value : t.value);
    };
    // Walking the ticks backwards keeps the appended positions rising, because top - value grows
    // as value falls.
    if (reversed) {
        for (auto it = from.ticks.rbegin(); it != from.ticks.rend(); ++it)
            add(*it);
    } else {
        for (const chart_tick &t : from.ticks)
            add(t);
    }
    if (!from.title.isEmpty())
        axis->setTitleText(from.title);
    return axis;
}

// The grid line is the text colour at alpha 40 of 255, faint against either a light or a dark
// window.
void style_axis(QCategoryAxis *axis, const QPalette &palette, bool grid)
{
    axis->setLabelsColor(palette.color(QPalette::WindowText));
    axis->setTitleBrush(palette.color(QPalette::WindowText));
    axis->setGridLineVisible(grid);
    QColor line = palette.color(QPalette::WindowText);
    line.setAlpha(40);
    axis->setGridLineColor(line);
}

void add_bars(QChart *chart, const chart_description &d, const chart_hover &hover,
              QCategoryAxis *categories, QCategoryAxis *values)
{
    // One bar series holds every bar-kind set, so several bar series show side by side within each
    // category.
    QAbstractBarSeries *bars = nullptr;
    if (d.horizontal)
        bars = new QHorizontalBarSeries;
    else
        bars = new QBarSeries;
    // Each bar series is read at indexes 0 to n - 1 without a bounds check, so it must hold at
    // least d.categories values.
    const qsizetype n = d.categories;
    for (const chart_series &s : d.series) {
        if (s.kind != series_kind::bars)
            continue;
        auto *set = new QBarSet(s.name);
        // Horizontal bars count upwards; the first category belongs at the top.
        for (qsizetype i = 0; i < n; ++i)
            set->append(s.values[size_t(d.horizontal ? n - 1 - i : i)]);
        if (hover) {
            // The hover texts are copied into the handler, so it does not depend on the
            // description outliving the chart.
            const std::vector<QString> texts = s.hover;
            const bool reversed = d.horizontal;
            QObject::connect(
                set, &QBarSet::hovered, set, [hover, texts, reversed, n](bool on, int index) {
                    // The bar index is mapped back to the category. With n = 3, horizontal bar 0
                    // shows texts[2]; an index outside texts, or leaving the bar, sends an empty
                    // string.
                    const qsizetype i = reversed ? n - 1 - index : index;
                    hover(on && i >= 0 && i < qsizetype(texts.size()) ? texts[size_t(i)]
                                                                      : QString());
                });
        }
        bars->append(set);
    }
    // With no bar-kind series, the empty series is deleted rather than added; it is not owned by
    // the chart yet.
    if (bars->count() == 0) {
        delete bars;
        return;
    }
    // Several sets share a category's width, so bars get 0.8 of it; a single set gets 0.6.
    bars->setBarWidth(bars->count() > 1 ? 0.8 : 0.6);
    chart->addSeries(bars);
    // The series is added to the chart before the axes are attached, as Qt Charts requires.
    bars->attachAxis(categories);
    bars->attachAxis(values);
}

// Every series that is not bars becomes a line. A reference series is a level line at its first
// value across the whole x range; any other series puts value i at x = i.
void add_lines(QChart *chart, const chart_description &d, const chart_hover &hover,
               QCategoryAxis *x, QCategoryAxis *left, QCategoryAxis *right)
{
    for (const chart_series &s : d.series) {
        if (s.kind == series_kind::bars)
            continue;
        auto *line = new QLineSeries;
        line->setName(s.name);
        if (s.kind == series_kind::reference) {
            // A reference series without values is drawn at level 0.
            const double v = s.values.empty() ? 0 : s.values.front();
            line->append(x->min(), v);
            line->append(x->max(), v);
        } else {
            for (size_t i = 0; i < s.values.size(); ++i)
                line->append(double(i), s.values[i]);
            // Point markers appear only for series of up to 60 values.
            line->setPointsVisible(qsizetype(s.values.size()) <= max_marked_points);
        }
        chart->addSeries(line);
        QPen pen = line->pen();
        pen.setWidthF(s.kind == series_kind::reference ? 2 : 2.5);
        if (s.kind == series_kind::reference)
            pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        line->attachAxis(x);
        // The right axis is used only when the series asks for it and a count axis exists;
        // otherwise the line falls back to the left axis.
        line->attachAxis(s.right_axis && right ? right : left);
        if (hover) {
            const std::vector<QString> texts = s.hover;
            const bool level = s.kind == series_kind::reference;
            QObject::connect(line, &QLineSeries::hovered, line,
                             [hover, texts, level](const QPointF &at, bool on) {
                                 // A reference line always shows texts[0]. Other lines round the
                                 // pointer's x to the nearest index, so x = 2.4 shows texts[2].
                                 const qsizetype i = level ? 0 : qsizetype(std::lround(at.x()));
                                 hover(on && i >= 0 && i < qsizetype(texts.size())
                                           ? texts[size_t(i)]
                                           : QString());
                             });
        }
    }
}

// The note's lines under the chart take this much of the height.
int note_height(const QString &note, const QFont &font)
{
    if (note.isEmpty())
        return 0;
    // One line per newline plus one, and 12 px of padding: "a\nb" with a line spacing of 15 gives
    // 2 × 15 + 12 = 42.
    return QFontMetrics(font).lineSpacing() * int(note.count(u'\n') + 1) + 12;
}

} // namespace

QChart *build_chart(const chart_description &d, const QPalette &palette, const chart_hover &hover)
{
    auto *chart = new QChart;
    // The theme is set first, so the palette colours set after it are not replaced by the theme's
    // own.
    chart->setTheme(is_dark(palette) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setBackgroundBrush(palette.color(QPalette::Window));
    chart->setTitleBrush(palette.color(QPalette::WindowText));
    chart->setTitle(d.title);
    // The title grows by a quarter in whichever unit the font uses: 10 pt becomes 12.5 pt, and 16
    // px becomes 20 px (integer arithmetic, so 13 px becomes 16 px).
    QFont title = chart->titleFont();
    // The program may give its font in pixels.
    if (title.pointSizeF() > 0)
        title.setPointSizeF(title.pointSizeF() * 1.25);
    else if (title.pixelSize() > 0)
        title.setPixelSize(title.pixelSize() * 5 / 4);
    title.setBold(true);
    chart->setTitleFont(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(palette.color(QPalette::WindowText));
    chart->setAnimationOptions(QChart::NoAnimation);

    // Passed to make_axis as the mirror value for a reversed category axis, so horizontal charts
    // list their categories top-down.
    const double top = d.category_axis.max + d.category_axis.min;
    QCategoryAxis *categories = make_axis(d.category_axis, d.horizontal, top);
    QCategoryAxis *values = make_axis(d.value_axis, false, 0);
    // With no count ticks there is no right axis, and add_lines receives null and uses the left
    // axis.
    QCategoryAxis *counts =
        d.count_axis.ticks.empty() ? nullptr : make_axis(d.count_axis, false, 0);
    style_axis(categories, palette, false);
    style_axis(values, palette, true);
    // Labels that would run into each other stand upright; Qt shortens them otherwise.
    const QFontMetrics metrics(categories->labelsFont());
    int widest = 0;
    for (const chart_tick &t : d.category_axis.ticks)
        widest = std::max(widest, metrics.horizontalAdvance(t.label));
    // Only vertical charts turn their labels; a horizontal chart stacks its category labels on the
    // left.
    if (!d.horizontal &&
        (widest + label_gap) * qsizetype(d.category_axis.ticks.size()) > crowded_width)
        categories->setLabelsAngle(-90);
    chart->addAxis(categories, d.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, d.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    if (counts) {
        style_axis(counts, palette, false);
        chart->addAxis(counts, Qt::AlignRight);
    }
    add_bars(chart, d, hover, categories, values);
    add_lines(chart, d, hover, categories, values, counts);
    return chart;
}

void paint_chart(QPainter &painter, const QRect &area, const chart_description &d,
                 const QPalette &palette)
{
    const QFont font = painter.font();
    const int below = note_height(d.note, font);
    // The chart gets the area minus the note's strip; the note is drawn in that strip, 16 px in
    // from each side.
    const QRect chart_area(area.x(), area.y(), area.width(), area.height() - below);
    // The fill covers the whole area, including the note's strip, which the chart scene does not
    // draw.
    painter.fillRect(area, palette.color(QPalette::Window));
    {
        QGraphicsScene scene;
        QChart *chart = build_chart(d, palette);
        scene.addItem(chart); // the scene deletes it
        // The chart sits at the scene's origin at the target size; render maps that scene rect
        // onto chart_area.
        chart->setGeometry(QRectF(QPointF(0, 0), chart_area.size()));
        scene.setSceneRect(chart->geometry());
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, chart_area, scene.sceneRect());
    }
    if (below > 0) {
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRect(area.x() + 16, chart_area.bottom() + 1, area.width() - 32, below),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, d.note);
    }
}

QImage chart_image(const chart_description &d, QSize size, const QPalette &palette)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    paint_chart(painter, QRect(QPoint(0, 0), size), d, palette);
    return image;
}

bool write_chart(const chart_description &d, const QString &path, QSize size,
                 const QPalette &palette, QString *error)
{
    QByteArray bytes;
    // The format is chosen only by the extension, ignoring case: "Chart.SVG" is written as SVG,
    // and any other path as PNG.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QBuffer buffer(&bytes);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(d.title);
        // Destruction in reverse order ends the painter first, which completes the SVG into bytes
        // while the buffer still exists.
        QPainter painter(&svg);
        paint_chart(painter, QRect(QPoint(0, 0), size), d, palette);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A failed PNG encoding reports only the format name as the reason.
        if (!chart_image(d, size, palette).save(&buffer, "PNG")) {
            *error = QStringLiteral("PNG");
            return false;
        }
    }
    // QSaveFile writes to a temporary file and replaces path only on commit; a failed open, short
    // write or commit leaves any old file in place and reports the file's error text.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool is_dark(const QPalette &palette)
{
    // Lightness runs from 0 to 255, so any window colour below the midpoint counts as dark.
    return palette.color(QPalette::Window).lightness() < 128;
}

QPalette paper_palette()
{
    // Only the window and text colours are set; every other role keeps the application's default
    // palette.
    QPalette paper;
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    return paper;
}

} // namespace tandora
