// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/leading_number.h"

#include <limits>

namespace tandora {

namespace {

struct scanned
{
    qint64 value = 0;
    qsizetype end = 0; // first character after the digits
    bool digits = false;
};

scanned scan_number(QStringView text, LeadingSign sign)
{
    scanned n;
    qsizetype i = 0;
    // isSpace skips any Unicode whitespace, not only blanks and tabs.
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    // With LeadingSign::ignored a sign stops the scan before any digit: "2010-2015" reads 2010,
    // while "-2015" reads 0 with no digits.
    if (sign == LeadingSign::read && i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    const qsizetype first = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        // The test keeps value * 10 + digit from passing the qint64 limit. Once clamped, the value
        // stays at largest, so a negative number that overflows ends at minus largest.
        n.value = n.value > (largest - digit) / 10 ? largest : n.value * 10 + digit;
    }
    n.end = i;
    n.digits = i > first;
    if (negative)
        n.value = -n.value;
    return n;
}

} // namespace

qint64 leading_integer(QStringView text, LeadingSign sign)
{
    return scan_number(text, sign).value;
}

std::optional<qint64> whole_number(QStringView text, AfterDigits after)
{
    const scanned n = scan_number(text, LeadingSign::read);
    if (!n.digits)
        return std::nullopt;
    // Trailing whitespace is accepted, so "7 " gives 7 while "7x" gives nullopt.
    if (after == AfterDigits::blanks) {
        for (qsizetype i = n.end; i < text.size(); ++i) {
            if (!text[i].isSpace())
                return std::nullopt;
        }
    }
    return n.value;
}

} // namespace tandora
