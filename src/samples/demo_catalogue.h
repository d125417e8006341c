// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/dice.h"
#include "store/cache_records.h"

#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <vector>

// The invented catalogue the demo collection is bought from: themes with their colours and
// minifigures, sets named from two parts, and the set data a download would give for them.
namespace tandora::demo {

inline constexpr qint64 day = 86400;

// Midnight UTC of the day, in wall-clock seconds.
qint64 date_of(int year, int month, int d);
int year_of(qint64 date);

struct theme_row
{
    const char *theme;
    const char *group;
    const char *subtheme;
    const char *figure_prefix;
    QRgb colour;
    int weight; // share of the collection
    std::vector<const char *> first;
    std::vector<const char *> second;
    std::vector<const char *> figures;
};
const std::vector<theme_row> &themes();

// A set of the invented catalogue.
struct model
{
    QString number;
    qint64 variant = 1;
    QString name;
    size_t theme = 0;
    int year = 0;
    qint64 pieces = 0;
    double price = 0; // in pounds; the other regions follow from it
    bool retired = false;
    std::vector<size_t> figures; // into the theme's figure names
    int special = -1;            // the first figure comes in a variant of this set only
    qint64 set_id = 0;
};

// Up to count sets of different names, released up to eight years before this_year.
std::vector<model> make_models(Dice &dice, int count, int this_year);

QString key_of(const model &m);
// The BrickLink-like number of a theme's figure, lower case ("hbt003").
QString figure_number(size_t theme, size_t figure);

// The set data a download would store for the set; the counts of its owners and reviews and
// its rating are drawn from dice.
api3_sets catalogue_entry(const model &m, Dice &dice);

} // namespace tandora::demo
