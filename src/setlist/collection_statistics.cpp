// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/collection_statistics.h"

#include "core/clock.h"
#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "setlist/statistics.h"
#include "store/cache_records.h"
#include "store/records.h"

#include <QHash>

#include <algorithm>

namespace tandora {

namespace {

// Goes through the civil date to month_number, so a date in March 2021 becomes 2021 * 12 + 3 - 1 =
// 24254.
qint64 month_of(qint64 date)
{
    const civil_time t = civil_from_date(date);
    return month_number(t.year, t.month);
}

// A purchase or a sale in a month.
struct event
{
    // month_number of the purchase, or of the sale.
    qint64 month;
    // +1 for a purchase, -1 for the sale of a set with a purchase date, 0 for the sale of a set
    // without one, since such a set was never added to the owned count.
    qint64 owned;
    double spent;
    double received;
};

} // namespace

// A copy of the collection's format; the collection's own format is left as it is.
NumberFormat with_zero(const PropertyContext &ctx)
{
    NumberFormat f = ctx.format;
    f.show_zero = true;
    return f;
}

QString money_text(const PropertyContext &ctx, double amount)
{
    return format_number(with_zero(ctx), amount, 2, ctx.currency.symbol1, format_grouped);
}

QString count_text(const PropertyContext &ctx, double count)
{
    return format_number(with_zero(ctx), count, 0, QStringView(), format_grouped);
}

QString month_text(qint64 month)
{
    // C++ division truncates toward zero, so negative months are first shifted down by 11 to floor
    // instead. For example, month -1 gives year (-12) / 12 = -1 and month -1 + 12 + 1 = 12.
    const qint64 year = month >= 0 ? month / 12 : (month - 11) / 12;
    return QString::number(year) + u'-' +
           QStringLiteral("%1").arg(month - year * 12 + 1, 2, 10, QChar(u'0'));
}

time_statistic sets_over_time(const PropertyContext &ctx, std::span<const size_t> listed)
{
    time_statistic t;
    std::vector<event> events;
    events.reserve(listed.size() * 2);
    for (const own_set *counted : counted_sets(ctx.coll, listed)) {
        const own_set &s = *counted;
        const bool bought = has_date(s.purc.date);
        const bool sold = has_date(s.sell.date);
        // Owned now means no sale date and a state that is not gone. The value falls back to the
        // retail price only when sales_value is exactly zero.
        if (!sold && !is_gone(s.state)) {
            ++t.owned_now;
            t.estimated_value += s.sales_value != 0 ? s.sales_value : retail_price(ctx, s);
        }
        // Zero only stands in when there is no purchase date; it is then used neither as a month
        // nor, through the max below, as a lower bound.
        const qint64 bought_in = bought ? month_of(s.purc.date) : 0;
        if (bought) {
            events.push_back({bought_in, 1, purchase_total(ctx, s), 0});
        } else {
            ++t.undated;
            if (t.undated_keys.size() < max_named_sets)
                t.undated_keys.append(set_key(s));
        }
        const double sale = sale_total(s);
        if (sold) {
            // A set leaves in its sale month, never before it came.
            const qint64 sold_in = std::max(month_of(s.sell.date), bought ? bought_in : 0);
            events.push_back({sold_in, bought ? -1 : 0, 0, sale});
        } else if (sale != 0) {
            ++t.undated_sales;
        }
    }
    // Without any dated purchase or sale, months stays empty, and only the owned, value and
    // undated counts are filled.
    if (events.empty())
        return t;
    // Only the sums per month matter, so the order among events of the same month does not.
    std::sort(events.begin(), events.end(),
              [](const event &a, const event &b) { return a.month < b.month; });
    const qint64 now = month_of(ctx.clock.now());
    const qint64 last = std::max(events.back().month, now);
    // The range is capped at max_months, ending at the later of the last event and the current
    // month. For example, events only in month 100 with now at 105 give months 100 to 105, and
    // only month 100 is changed.
    const qint64 first = std::max(events.front().month, last - max_months + 1);
    t.months.reserve(size_t(last - first + 1));
    month_totals running;
    auto next = events.cbegin();
    for (qint64 month = first; month <= last; ++month) {
        running.month = month;
        running.changed = false;
        // Events before the first shown month also satisfy month <= first, so they are all summed
        // into that month.
        for (; next != events.cend() && next->month <= month; ++next) {
            running.owned += next->owned;
            running.spent += next->spent;
            running.received += next->received;
            running.changed = true;
        }
        // The running totals carry over, so a month without events repeats the previous month's
        // totals with changed false.
        t.months.push_back(running);
    }
    return t;
}

QString month_line(const PropertyContext &ctx, const Texts &texts, const month_totals &m)
{
    return month_text(m.month) + QStringLiteral(": ") + count_text(ctx, double(m.owned)) + u' ' +
           texts.text(u"stat_owned") + QStringLiteral(", ") + money_text(ctx, m.spent) + u' ' +
           texts.text(u"stat_spent_to_date") + QStringLiteral(", ") + money_text(ctx, m.received) +
           u' ' + texts.text(u"stat_received_to_date");
}

QString undated_note(const Texts &texts, const time_statistic &t)
{
    QStringList parts;
    if (t.undated > 0) {
        QString named = t.undated_keys.join(QStringLiteral(", "));
        // undated_keys holds at most max_named_sets keys, so an ellipsis marks the sets that were
        // counted but not named.
        if (t.undated > t.undated_keys.size())
            named += QStringLiteral(", …");
        parts.append(texts.text(u"stat_undated") + QStringLiteral(": ") +
                     QString::number(t.undated) + QStringLiteral(" (") + named + u')');
    }
    if (t.undated_sales > 0) {
        parts.append(texts.text(u"stat_undated_sales") + QStringLiteral(": ") +
                     QString::number(t.undated_sales));
    }
    return parts.join(u'\r');
}

QString over_time_text(const PropertyContext &ctx, const Texts &texts, const time_statistic &t)
{
    if (t.months.empty() && t.undated == 0 && t.owned_now == 0)
        return {};
    QString text;
    for (const month_totals &m : t.months) {
        // Months without a purchase or sale are left out of the text but stay in t.months.
        if (m.changed)
            text += month_line(ctx, texts, m) + u'\r';
    }
    text += texts.text(u"stat_value") + QStringLiteral(": ") + money_text(ctx, t.estimated_value) +
            QStringLiteral(" (") + count_text(ctx, double(t.owned_now)) + u' ' +
            texts.text(u"stat_sets") + QStringLiteral(")\r");
    const QString note = undated_note(texts, t);
    if (!note.isEmpty())
        text += note + u'\r';
    return text;
}

theme_statistic sets_by_theme(const PropertyContext &ctx, std::span<const size_t> listed)
{
    theme_statistic t;
    QHash<QString, theme_totals> themes;
    themes.reserve(512);
    for (const own_set *counted : counted_sets(ctx.coll, listed)) {
        const own_set &s = *counted;
        theme_totals *to = &t.without_data;
        // Only sets with catalogue data, either a file date or offline data, are grouped by theme;
        // the rest go to without_data.
        if (set_data_record(s).filedate != -1 || set_data_record(s).offline) {
            const QString &name = set_data(s).theme;
            const QString key = name.isEmpty() ? QStringLiteral("?") : name;
            to = &themes[key];
            to->theme = key;
        }
        const qint64 pieces = piece_count(s);
        const double spent = purchase_total(ctx, s);
        // Every set is added both to its group and to the grand total.
        for (theme_totals *sum : {to, &t.total}) {
            ++sum->sets;
            sum->pieces += pieces;
            sum->spent += spent;
        }
    }
    t.themes.reserve(size_t(themes.size()));
    for (const theme_totals &theme : std::as_const(themes))
        t.themes.push_back(theme);
    std::sort(t.themes.begin(), t.themes.end(), [](const theme_totals &a, const theme_totals &b) {
        if (a.sets != b.sets)
            return a.sets > b.sets;
        if (a.spent != b.spent)
            return a.spent > b.spent;
        // The final case-sensitive compare decides names that differ only in case, so the order
        // never depends on the hash's iteration order.
        const int c = a.theme.compare(b.theme, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.theme < b.theme;
    });
    return t;
}

std::vector<theme_totals> top_themes(const theme_statistic &t, size_t count, const Texts &texts)
{
    std::vector<theme_totals> top(t.themes.begin(),
                                  t.themes.begin() + qsizetype(std::min(count, t.themes.size())));
    theme_totals other{.theme = texts.text(u"stat_other")};
    // With 15 themes and a count of 12, the last 3 are summed into one "other" entry, which is
    // added only when it has sets.
    for (size_t i = top.size(); i < t.themes.size(); ++i) {
        other.sets += t.themes[i].sets;
        other.pieces += t.themes[i].pieces;
        other.spent += t.themes[i].spent;
    }
    if (other.sets > 0)
        top.push_back(other);
    if (t.without_data.sets > 0) {
        top.push_back(t.without_data);
        // The copy takes the translated label, while t.without_data keeps its own theme text.
        top.back().theme = texts.text(u"stat_no_data");
    }
    return top;
}

QString theme_line(const PropertyContext &ctx, const Texts &texts, const theme_totals &theme)
{
    return theme.theme + QStringLiteral(": ") + count_text(ctx, double(theme.sets)) + u' ' +
           texts.text(u"stat_sets") + QStringLiteral(", ") + count_text(ctx, double(theme.pieces)) +
           u' ' + texts.text(u"stat_pieces") + QStringLiteral(", ") + money_text(ctx, theme.spent) +
           u' ' + texts.text(u"stat_spent");
}

QString theme_text(const PropertyContext &ctx, const Texts &texts, const theme_statistic &t)
{
    QString text;
    // Unlike top_themes, every theme is listed, with no "other" line.
    for (const theme_totals &theme : t.themes)
        text += theme_line(ctx, texts, theme) + u'\r';
    if (t.without_data.sets > 0) {
        theme_totals none = t.without_data;
        none.theme = texts.text(u"stat_no_data");
        text += theme_line(ctx, texts, none) + u'\r';
    }
    return text;
}

} // namespace tandora
