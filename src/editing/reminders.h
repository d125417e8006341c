// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tandora {

class Clock;
class Texts;
struct NumberFormat;

// The status line of the editor's reminder page, for the text of the reminder field.
struct reminder_status
{
    enum class Tone : quint8 { none, expired, today, ahead }; // black, red, default, blue
    QString text;
    Tone tone = Tone::none;
};
reminder_status reminder_status_of(QStringView field_text, const NumberFormat &format,
                                   const Texts &texts, const Clock &clock);

// The due reminders of the collection, one line per set in collection order: "<set key>:
// <name>", followed by " (-3)" for a reminder three days past. Sets whose reminder lies
// ahead, or that have none, are left out.
QStringList due_reminder_lines(const collection &c, const Clock &clock);
// The message shown after a load: the text of "txt_alarm_output" and the lines, each after a
// line break; empty when nothing is due.
QString due_reminders_message(const collection &c, const Texts &texts, const Clock &clock);

} // namespace tandora
