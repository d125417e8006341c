// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/reminders.h"

#include "core/clock.h"
#include "core/texts.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "store/cache_records.h"

namespace tandora {

namespace {

// Only the days count: a reminder late tomorrow is one day ahead all day today.
qint64 days_between(qint64 now, qint64 date)
{
    return day_number(date) - day_number(now);
}

} // namespace

reminder_status reminder_status_of(QStringView field_text, const NumberFormat &format,
                                   const Texts &texts, const Clock &clock)
{
    const qint64 date = parse_date(format, field_text);
    if (!has_date(date))
        return {};
    const qint64 days = days_between(clock.now(), date);
    if (days < 0)
        return {texts.text(u"txt_days_expire").replace(u'@', QString::number(-days)),
                reminder_status::Tone::expired};
    if (days == 0)
        return {texts.text(u"txt_days_today"), reminder_status::Tone::today};
    return {texts.text(u"txt_days_remain").replace(u'@', QString::number(days)),
            reminder_status::Tone::ahead};
}

QStringList due_reminder_lines(const collection &c, const Clock &clock)
{
    QStringList lines;
    const qint64 now = clock.now();
    for (const own_set &set : c.sets) {
        if (!has_date(set.reminder_date))
            continue;
        const qint64 days = days_between(now, set.reminder_date);
        if (days > 0)
            continue;
        QString line = set_key(set) + QStringLiteral(": ") + set_data(set).name;
        if (days < 0)
            line += QStringLiteral(" (") + QString::number(days) + u')';
        lines.append(line);
    }
    return lines;
}

QString due_reminders_message(const collection &c, const Texts &texts, const Clock &clock)
{
    const QStringList lines = due_reminder_lines(c, clock);
    if (lines.isEmpty())
        return {};
    // A line feed: Qt's message box on Linux does not break a line at a lone carriage return.
    QString text = texts.text(u"txt_alarm_output");
    for (const QString &line : lines)
        text += u'\n' + line;
    return text;
}

} // namespace tandora
