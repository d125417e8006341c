// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setlist/statistics.h"

#include <QString>

#include <span>
#include <vector>

namespace tandora {

class Texts;
struct PropertyContext;

// What a chart of a statistic shows, worked out here so that the windows and the command line
// draw the same chart and only map it onto their chart classes. Every text is final: numbers
// in the collection's formats, names in the program's language.

struct chart_tick
{
    double value = 0;
    QString label;
};

struct chart_axis
{
    QString title;
    double min = 0;
    double max = 1;
    std::vector<chart_tick> ticks; // labelled positions, in order
};

enum class series_kind {
    bars,      // one bar per category
    line,      // a point per category (or month), joined
    reference, // a level across the whole chart
};

struct chart_series
{
    series_kind kind = series_kind::bars;
    QString name;
    bool right_axis = false;    // measured on the right (count) axis
    std::vector<double> values; // one per category; a reference line has one
    std::vector<QString> hover; // what pointing at value i shows
};

struct chart_description
{
    QString title;
    bool horizontal = false; // bars run across, the categories stacked top to bottom
    // The positions 0 .. categories - 1 along the category axis, labelled by its ticks.
    qsizetype categories = 0;
    chart_axis category_axis;
    chart_axis value_axis; // left (or bottom for horizontal bars)
    chart_axis count_axis; // right; no ticks: none
    std::vector<chart_series> series;
    QString note; // under the chart
};

// A statistic of the listed sets as the statistics window shows it.
struct statistic_result
{
    statistic kind = statistic::purchase_year;
    QString title; // the menu entry's text
    QString text;  // the text of the statistic, lines ending in "\r"; empty: nothing to show
    chart_description chart;
};

statistic_result compute_statistic(const PropertyContext &ctx, const Texts &texts, statistic kind,
                                   std::span<const size_t> listed);

// How many themes the chart shows by name; the rest are one bar.
inline constexpr size_t chart_themes = 12;

// Round steps (1, 2 or 5 times a power of ten) from min to max, at most about target of them;
// whole steps only when whole is set. The axis range grows to the outer steps.
chart_axis round_axis(double min, double max, int target, bool whole);

} // namespace tandora
