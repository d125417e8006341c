// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/statistics.h"

#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "store/cache_records.h"
#include "store/records.h"

#include <QHash>

#include <algorithm>

namespace tandora {

namespace {

struct group
{
    double sum = 0;
    qint64 count = 0;
};

QString year_key(qint64 date)
{
    return has_date(date) ? QString::number(civil_from_date(date).year) : QStringLiteral("-1");
}

QString month_key(qint64 date)
{
    if (!has_date(date))
        return QStringLiteral("-1--1");
    const civil_time t = civil_from_date(date);
    return QString::number(t.year) + u'-' + QStringLiteral("%1").arg(t.month, 2, 10, QChar(u'0'));
}

QString key_of(const own_set &s, statistic kind)
{
    switch (kind) {
    case statistic::purchase_year:
        return year_key(s.purc.date);
    case statistic::purchase_month:
        return month_key(s.purc.date);
    case statistic::sale_year:
        return year_key(s.sell.date);
    case statistic::sale_month:
        return month_key(s.sell.date);
    case statistic::purchase_release:
    case statistic::sale_release: {
        const qint64 year = set_data(s).year;
        return year == 0 ? QString() : QString::number(year);
    }
    case statistic::purchase_shop:
        return s.purc.platform;
    case statistic::sale_shop:
        return s.sell.platform;
    }
    return {};
}

bool is_purchase(statistic kind)
{
    return kind <= statistic::purchase_shop;
}

} // namespace

QString grouped_statistics(const PropertyContext &ctx, statistic kind)
{
    QHash<QString, group> groups;
    groups.reserve(512);
    for (const own_set &s : ctx.coll.sets) {
        if (s.template_ == template_code::wishlist)
            continue;
        const double amount = is_purchase(kind) ? purchase_total(ctx, s) : sale_total(s);
        if (amount == 0)
            continue;
        QString key = key_of(s, kind);
        if (key.isEmpty())
            key = QStringLiteral("?");
        group &g = groups[key];
        g.sum += amount;
        ++g.count;
    }
    QStringList keys = groups.keys();
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QString text;
    for (const QString &key : keys) {
        const group &g = groups[key];
        text += key + QStringLiteral(": ") +
                format_number(ctx.format, g.sum, 2, ctx.currency.symbol1, format_grouped) +
                QStringLiteral(" (") + QString::number(g.count) + QStringLiteral(" Sets)\r");
    }
    return text;
}

} // namespace tandora
