// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "samples/demo_catalogue.h"

#include <QImage>
#include <QString>

#include <cstddef>

// The demo's pictures, drawn: they need a QGuiApplication for the fonts.
namespace tandora::demo {

// A box front of 320 x 240: the theme's colour, a few bricks, the set number and the name.
QImage preview_picture(const model &m);

// A minifigure of 120 x 160 in the theme's colours on a transparent ground, its number below;
// figure picks the look.
QImage figure_picture(const QString &number, size_t theme, size_t figure);

} // namespace tandora::demo
