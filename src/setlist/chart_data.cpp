// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/chart_data.h"

#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "setlist/collection_statistics.h"

#include <algorithm>
#include <cmath>

namespace tandora {

namespace {

// More labels than this along the category axis run into each other at the window's size.
constexpr qsizetype max_category_labels = 24;
// Longer theme names are cut to 27 characters plus an ellipsis, 28 in all.
constexpr qsizetype max_theme_name = 28;

// The counts and owned series pass right_axis as true; all other series use the default false.
chart_series series(series_kind kind, const QString &name, bool right_axis = false)
{
    chart_series s;
    s.kind = kind;
    s.name = name;
    s.right_axis = right_axis;
    return s;
}

// Money on an axis: whole amounts without decimals.
QString axis_money(const PropertyContext &ctx, double value, double step)
{
    // A tick step below 1 gets two decimals: a step of 0.5 shows "0.50", a step of 200 shows whole
    // amounts.
    return format_number(with_zero(ctx), value, step < 1 ? 2 : 0, ctx.currency.symbol1,
                         format_grouped);
}

chart_axis money_axis(const PropertyContext &ctx, double min, double max)
{
    // Clamping min to at most 0 and max to at least 0 keeps zero on every money axis; with only
    // one tick the step taken for the labels is 1, giving whole amounts.
    chart_axis axis = round_axis(std::min(min, 0.0), std::max(max, 0.0), 6, false);
    const double step = axis.ticks.size() > 1 ? axis.ticks[1].value - axis.ticks[0].value : 1;
    for (chart_tick &t : axis.ticks)
        t.label = axis_money(ctx, t.value, step);
    return axis;
}

chart_axis count_axis(const PropertyContext &ctx, const Texts &texts, double max)
{
    // A maximum of at least 1 gives an empty or all-zero count series an axis of 0 to 1, and whole
    // steps keep fractional counts off it.
    chart_axis axis = round_axis(0, std::max(max, 1.0), 5, true);
    axis.title = texts.text(u"stat_count");
    for (chart_tick &t : axis.ticks)
        t.label = count_text(ctx, t.value);
    return axis;
}

// Every label when they fit, else every n-th.
chart_axis category_labels(const std::vector<QString> &labels)
{
    chart_axis axis;
    const qsizetype n = qsizetype(labels.size());
    // Categories sit at 0 to n-1; the half slot on each side leaves room for the first and last
    // bar.
    axis.min = -0.5;
    axis.max = double(n) - 0.5;
    // One label in every ceil(n / 24): 50 categories give every third, at 0, 3, …, 48, 17 labels;
    // no categories give no ticks.
    const qsizetype every =
        std::max<qsizetype>(1, (n + max_category_labels - 1) / max_category_labels);
    for (qsizetype i = 0; i < n; i += every)
        axis.ticks.push_back({double(i), labels[size_t(i)]});
    return axis;
}

void grouped_chart(const PropertyContext &ctx, const Texts &texts,
                   const std::vector<stat_group> &groups, chart_description &chart)
{
    std::vector<QString> labels;
    chart_series amounts = series(series_kind::bars, texts.text(u"stat_amount"));
    chart_series counts = series(series_kind::line, texts.text(u"stat_count"), true);
    double low = 0;
    double high = 0;
    double most = 0;
    for (const stat_group &g : groups) {
        // Groups keyed "-1" or "-1--1" are labelled with the no-date text instead of the key.
        const bool undated = g.key == u"-1" || g.key == u"-1--1";
        labels.push_back(undated ? texts.text(u"stat_no_date") : g.key);
        // The hover of a group is its grouped text alone, less its last character, shared by its
        // bar and its count point.
        const QString hover = grouped_text(ctx, std::span(&g, 1)).chopped(1);
        amounts.values.push_back(g.amount);
        amounts.hover.push_back(hover);
        counts.values.push_back(double(g.count));
        counts.hover.push_back(hover);
        low = std::min(low, g.amount);
        high = std::max(high, g.amount);
        most = std::max(most, double(g.count));
    }
    chart.categories = qsizetype(groups.size());
    chart.category_axis = category_labels(labels);
    chart.value_axis = money_axis(ctx, low, high);
    chart.count_axis = count_axis(ctx, texts, most);
    chart.series = {std::move(amounts), std::move(counts)};
}

void over_time_chart(const PropertyContext &ctx, const Texts &texts, const time_statistic &t,
                     chart_description &chart)
{
    const qsizetype n = qsizetype(t.months.size());
    chart.categories = n;
    chart_axis &x = chart.category_axis;
    x.min = 0;
    // At least 1, so a single month still spans an axis.
    x.max = std::max<double>(double(n) - 1, 1);
    if (n <= 36) {
        // Up to 36 months each month can be labelled, one in every ceil(n / 12): 30 months give
        // every third, ten labels.
        const qsizetype every = std::max<qsizetype>(1, (n + 11) / 12);
        for (qsizetype i = 0; i < n; i += every)
            x.ticks.push_back({double(i), month_text(t.months[size_t(i)].month)});
    } else {
        // Years at their Januaries, so many that about a dozen show.
        const qint64 years = n / 12 + 1;
        const qint64 every = std::max<qint64>(1, (years + 11) / 12);
        for (qsizetype i = 0; i < n; ++i) {
            const qint64 month = t.months[size_t(i)].month;
            const qint64 year = month / 12;
            if (month % 12 == 0 && year % every == 0)
                x.ticks.push_back({double(i), QString::number(year)});
        }
    }
    chart_series spent = series(series_kind::line, texts.text(u"stat_series_spent"));
    chart_series received = series(series_kind::line, texts.text(u"stat_series_received"));
    chart_series owned = series(series_kind::line, texts.text(u"stat_series_owned"), true);
    double low = 0;
    // Starting high at the estimated value keeps the reference line within the money axis.
    double high = t.estimated_value;
    double most = 0;
    for (const month_totals &m : t.months) {
        const QString hover = month_line(ctx, texts, m);
        spent.values.push_back(m.spent);
        received.values.push_back(m.received);
        owned.values.push_back(double(m.owned));
        for (chart_series *s : {&spent, &received, &owned})
            s->hover.push_back(hover);
        low = std::min({low, m.spent, m.received});
        high = std::max({high, m.spent, m.received});
        most = std::max(most, double(m.owned));
    }
    chart_series value{.kind = series_kind::reference,
                       .name = texts.text(u"stat_value"),
                       .values = {t.estimated_value},
                       .hover = {texts.text(u"stat_value") + QStringLiteral(": ") +
                                 money_text(ctx, t.estimated_value)}};
    chart.value_axis = money_axis(ctx, low, high);
    chart.count_axis = count_axis(ctx, texts, most);
    chart.series = {std::move(spent), std::move(received), std::move(value), std::move(owned)};
    // Line breaks given as '\r' in the note text become '\n' for the chart.
    chart.note = undated_note(texts, t).replace(u'\r', u'\n');
}

double share(double part, double whole)
{
    // A percentage of the whole, 3 of 12 giving 25; a zero whole gives 0 instead of a division by
    // zero.
    return whole == 0 ? 0 : part / whole * 100;
}

void theme_chart(const PropertyContext &ctx, const Texts &texts, const theme_statistic &t,
                 chart_description &chart)
{
    const std::vector<theme_totals> top = top_themes(t, chart_themes, texts);
    chart.horizontal = true;
    chart.categories = qsizetype(top.size());
    std::vector<QString> labels;
    chart_series sets = series(series_kind::bars, texts.text(u"stat_share_sets"));
    chart_series pieces = series(series_kind::bars, texts.text(u"stat_share_pieces"));
    chart_series spent = series(series_kind::bars, texts.text(u"stat_share_spent"));
    double most = 0;
    for (const theme_totals &theme : top) {
        QString label = theme.theme;
        if (label.size() > max_theme_name)
            label = label.left(max_theme_name - 1) + u'…';
        labels.push_back(label);
        const QString hover = theme_line(ctx, texts, theme);
        sets.values.push_back(share(double(theme.sets), double(t.total.sets)));
        pieces.values.push_back(share(double(theme.pieces), double(t.total.pieces)));
        spent.values.push_back(share(theme.spent, t.total.spent));
        for (chart_series *s : {&sets, &pieces, &spent}) {
            s->hover.push_back(hover);
            most = std::max(most, s->values.back());
        }
    }
    chart.category_axis = category_labels(labels);
    // The largest share of all three series sets the axis, at least 1; a share of 92 gives steps
    // of 20 up to 100. The maximum is then capped at 100 and ticks above 100 are dropped, so the
    // axis never shows more than 100 %.
    chart.value_axis = round_axis(0, std::max(most, 1.0), 5, false);
    chart.value_axis.max = std::min(chart.value_axis.max, 100.0);
    const NumberFormat f = with_zero(ctx);
    for (chart_tick &tick : chart.value_axis.ticks)
        tick.label = format_number(f, tick.value, -1, u"%", 0);
    std::erase_if(chart.value_axis.ticks, [](const chart_tick &tick) { return tick.value > 100; });
    chart.series = {std::move(sets), std::move(pieces), std::move(spent)};
}

} // namespace

chart_axis round_axis(double min, double max, int target, bool whole)
{
    chart_axis axis;
    // Non-finite or inverted bounds fall back to an axis around zero.
    if (!std::isfinite(min) || !std::isfinite(max) || max < min)
        min = max = 0;
    // When min equals max the span is taken from |max| or 1, so a single value still gets a usable
    // step.
    const double span = max > min ? max - min : std::max(std::fabs(max), 1.0);
    const double raw = span / std::max(target, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude * 10;
    // The step is the smallest of 1, 2 or 5 times a power of ten that reaches span / target, else
    // ten times it: 0 to 730 with target 6 gives raw 121.7, step 200, and ticks 0, 200, 400, 600,
    // 800.
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (magnitude * factor >= raw) {
            step = magnitude * factor;
            break;
        }
    }
    // For whole numbers a step such as 0.2 becomes 1.
    if (whole)
        step = std::max(1.0, std::round(step));
    axis.min = std::floor(min / step) * step;
    axis.max = std::ceil(max / step) * step;
    // With min and max both 0 the floor and ceil meet, so one step is added to give a non-empty
    // axis.
    if (axis.max <= axis.min)
        axis.max = axis.min + step;
    // The count is bounded: a step never falls below a tenth of the span over the target.
    for (double v = axis.min; v <= axis.max + step / 2; v += step)
        axis.ticks.push_back({std::fabs(v) < step / 1e6 ? 0.0 : v, QString()});
    return axis;
}

statistic_result compute_statistic(const PropertyContext &ctx, const Texts &texts, statistic kind,
                                   std::span<const size_t> listed)
{
    statistic_result r;
    r.kind = kind;
    for (const statistic_row &row : statistic_rows()) {
        // The title is the menu text of the row of this kind; when several rows match the last one
        // wins, and when none does the title stays empty.
        if (row.kind == kind)
            r.title = texts.text(row.menu_text);
    }
    r.chart.title = r.title;
    if (is_grouped(kind)) {
        const std::vector<stat_group> groups = group_sets(ctx, kind, listed);
        r.text = grouped_text(ctx, groups);
        grouped_chart(ctx, texts, groups, r.chart);
    } else if (kind == statistic::over_time) {
        const time_statistic t = sets_over_time(ctx, listed);
        r.text = over_time_text(ctx, texts, t);
        over_time_chart(ctx, texts, t, r.chart);
    } else {
        const theme_statistic t = sets_by_theme(ctx, listed);
        r.text = theme_text(ctx, texts, t);
        theme_chart(ctx, texts, t, r.chart);
    }
    return r;
}

} // namespace tandora
