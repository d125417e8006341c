// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QSize>
#include <QString>

#include <functional>

class QChart;
class QImage;
class QPainter;
class QRect;

namespace tandora {

struct chart_description;

// The charts of the statistics drawn with Qt Charts, from the description the core works out.
// The statistics window shows them; the command line writes them to files.

// Whether a palette is a dark appearance: its window colour is dark.
bool is_dark(const QPalette &palette);
// Paper's colours, dark text on white, for charts printed or written to files whatever the
// desktop's appearance.
QPalette paper_palette();

// What pointing at a bar or a point shows; an empty text when the pointer leaves it.
using chart_hover = std::function<void(const QString &text)>;

// A chart in the colours of the palette (dark when its window colour is dark). The caller owns
// it; hover is told what the pointer is on.
QChart *build_chart(const chart_description &d, const QPalette &palette,
                    const chart_hover &hover = {});

// The chart drawn into area, with the description's note in lines under it.
void paint_chart(QPainter &painter, const QRect &area, const chart_description &d,
                 const QPalette &palette);

// The chart as a picture of that size.
QImage chart_image(const chart_description &d, QSize size, const QPalette &palette);

// Writes the chart to path as a PNG picture or, for a path ending in ".svg", as an SVG
// drawing; the file is replaced only once it is complete. False with the reason in *error.
bool write_chart(const chart_description &d, const QString &path, QSize size,
                 const QPalette &palette, QString *error);

// The size charts are written in unless one is asked for.
inline constexpr QSize chart_file_size{1200, 750};

} // namespace tandora
