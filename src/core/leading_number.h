// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <optional>

namespace tandora {

// Whether a sign before the digits counts: in a year range "2010-2015" the "-" separates.
enum class LeadingSign { read, ignored };

// The whole number at the start of a typed or stored text: leading blanks skipped, then a sign
// (when read), then the digits up to the first other character; 0 without digits. A run of
// digits too long for the type stays at the largest number instead of overflowing.
qint64 leading_integer(QStringView text, LeadingSign sign = LeadingSign::read);

// What may follow the digits of a whole number.
enum class AfterDigits {
    anything, // an answer such as " 7 backups"
    blanks,   // a command-line value: "7x" is refused
};

// The number as leading_integer reads it with its sign, or nullopt when the text has no digits
// there or (AfterDigits::blanks) something else than blanks follows them: unlike 0, nullopt
// lets the caller keep the old value or name the bad one.
std::optional<qint64> whole_number(QStringView text, AfterDigits after);

} // namespace tandora
