// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "properties/formatting.h"

#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "store/records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tandora {

namespace {

// The minus sign becomes '-' in plain output; the infinity sign is written in both modes.
constexpr char16_t minus_sign = u'\u2212';
constexpr char16_t infinity_sign = u'\u221E';
// More places than a double carries; bounds the digit buffer whatever the caller asks.
constexpr qint64 max_places = 40;
// The largest double has 309 integer digits.
constexpr size_t max_fixed_length = 309 + 1 + size_t(max_places) + 8;

// A count of zero or more is used as given, capped at max_places; a negative count -n gives 0
// places for a whole value and n otherwise. Example: 2.5 with -1 gives 1 place, 3.0 with -1 gives
// 0, 2.5 with -60 gives 40.
int decimal_places(double value, qint64 decimals)
{
    if (decimals >= 0)
        return int(std::min(decimals, max_places));
    if (std::trunc(value) == value)
        return 0;
    return int(decimals < -max_places ? max_places : -decimals);
}

template<size_t N> bool offered(const std::array<qint64, N> &codes, qint64 code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool is_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// The plain switch is always cleared here; a caller that wants plain output sets it afterwards.
NumberFormat NumberFormat::of(const collection &c, const Texts &texts)
{
    NumberFormat format;
    format.date_mask = c.fmt_date;
    // The codes are the separator characters themselves.
    format.decimal = offered(decimal_separators, c.fmt_decimal) ? char16_t(c.fmt_decimal) : u'.';
    // A code not in the list gives 0, the same as choosing no separator, so grouping is dropped
    // rather than using an unknown character.
    format.thousand = offered(thousands_separators, c.fmt_thousand) ? char16_t(c.fmt_thousand) : 0;
    format.show_zero = has_bit(c.view_settings, view_bit::show_zero);
    format.plain = false;
    format.not_available = texts.text(u"txt_na");
    return format;
}

QString format_number(const NumberFormat &format, double value, qint64 decimals, QStringView unit,
                      qint64 flags)
{
    // The not-available check comes first, so with that flag the value -1 never reaches the zero
    // or number paths.
    if ((flags & format_na) != 0 && value == -1)
        return format.not_available;
    if (std::isnan(value))
        return {};
    const int places = decimal_places(value, decimals);
    // Zero values are hidden unless the view option shows them, whatever the flags.
    if (value == 0) {
        if (!format.show_zero)
            return {};
        value = 0; // drops the sign of -0.0
    }
    // Anything below zero keeps its sign, even when it rounds to 0.00.
    const bool negative = value < 0;
    const bool infinite = std::isinf(value);

    // Digits of the magnitude; the exact binary value decides the rounding.
    char digits[max_fixed_length];
    const char *integer_end = digits;
    const char *end = digits;
    if (!infinite) {
        // Writes the magnitude in fixed notation with exactly places digits after the point; the
        // sign is added separately below. Example: 1234.5 with 2 places gives 1234.50.
        const auto [ptr, ec] = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                                             std::chars_format::fixed, places);
        if (ec != std::errc())
            return {};
        end = ptr;
        // integer_end points at the decimal point when there are places, else at the end; for
        // 1234.50 it is 4 characters in.
        integer_end = places > 0 ? end - places - 1 : end;
    }
    const qsizetype integer_digits = infinite ? 1 : integer_end - digits;
    const qsizetype fraction_length = infinite || places == 0 ? 0 : places + 1;
    const char16_t group = (flags & format_grouped) != 0 ? format.thousand : char16_t(0);
    // One separator per full group of three to the left of the first group. Example: 4 integer
    // digits give (4 - 1) / 3 = 1, 7 digits give 2, 3 digits give 0.
    const qsizetype separators = group != 0 ? (integer_digits - 1) / 3 : 0;

    char16_t sign = 0;
    if (negative)
        sign = format.plain ? u'-' : minus_sign;
    else if (!format.plain && value > 0 && (flags & format_signed) != 0)
        sign = u'+';
    const bool with_unit = !format.plain && !unit.isEmpty();

    // The length is the exact sum of what the writes below produce, so the uninitialised string is
    // filled to its last character.
    QString out(qsizetype(sign != 0) + integer_digits + separators + fraction_length +
                    (with_unit ? unit.size() + 1 : 0),
                Qt::Uninitialized);
    char16_t *p = reinterpret_cast<char16_t *>(out.data());
    if (sign != 0)
        *p++ = sign;
    if (infinite) {
        *p++ = infinity_sign;
    } else {
        for (qsizetype i = 0; i < integer_digits; ++i) {
            // A separator goes before each digit whose remaining count is a multiple of three. For
            // 1234 that is before the 2, giving 1,234 with a comma separator.
            if (separators != 0 && i > 0 && (integer_digits - i) % 3 == 0)
                *p++ = group;
            *p++ = char16_t(digits[i]);
        }
        if (fraction_length != 0) {
            *p++ = format.decimal;
            p = std::copy(integer_end + 1, end, p);
        }
    }
    // The unit follows after a blank; plain output never adds it.
    if (with_unit) {
        *p++ = u' ';
        std::copy(unit.utf16(), unit.utf16() + unit.size(), p);
    }
    return out;
}

QString date_text(const NumberFormat &format, qint64 date)
{
    if (!has_date(date))
        return {};
    return format_date(date, format.date_mask);
}

qint64 parse_date(const NumberFormat &format, QStringView text)
{
    return parse_date_with_mask(text, format.date_mask);
}

double parse_amount(QStringView text)
{
    return read_amount(text).value_or(0);
}

// Example: ' 1,5e3kg' trims to '1,5e3kg'; the number spans '1,5e3', is rewritten as '1.5e3' and
// reads as 1500. '2e' stops before the e and reads as 2, and 'kg' has no digits and gives none.
std::optional<double> read_amount(QStringView text)
{
    text = text.trimmed();
    const auto at = [text](qsizetype i) { return i < text.size() ? text[i].unicode() : u'\0'; };

    // The extent of the leading number; the exponent counts only when digits follow it.
    qsizetype i = 0;
    // Only one leading sign is taken. A second sign right after it leaves no digits, so '--5'
    // counts as no number.
    if (at(i) == u'-' || at(i) == u'+')
        ++i;
    const qsizetype start = at(0) == u'+' ? 1 : 0; // the reader takes no plus sign
    qsizetype mantissa_digits = 0;
    for (; is_digit(at(i)); ++i)
        ++mantissa_digits;
    // Either a point or a comma starts the fraction, but only the first one, so '1.234,5' ends
    // after '1.234'.
    if (at(i) == u'.' || at(i) == u',') {
        for (++i; is_digit(at(i)); ++i)
            ++mantissa_digits;
    }
    // A lone sign or separator such as '-' or ',' is no number.
    if (mantissa_digits == 0)
        return std::nullopt;
    qsizetype end = i;
    if (at(i) == u'e' || at(i) == u'E') {
        qsizetype k = i + 1;
        if (at(k) == u'-' || at(k) == u'+')
            ++k;
        if (is_digit(at(k))) {
            while (is_digit(at(k)))
                ++k;
            end = k;
        }
    }

    // Copies the span without a leading plus and with each comma turned into a point. The span
    // holds only ASCII digits, signs, separators and e here, so narrowing each character to char
    // keeps it intact.
    std::string number(size_t(end - start), '\0');
    for (qsizetype k = start; k < end; ++k)
        number[size_t(k - start)] = text[k] == u',' ? '.' : char(text[k].unicode());
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Out of range gives 0 rather than an infinity that no file could store.
    if (ec != std::errc() || !std::isfinite(value) || value == 0)
        return 0.0;
    return value;
}

// The sample day 24 cannot be a month, so each menu text shows where the day and the month stand.
QStringList date_menu_texts()
{
    const qint64 sample = date_from_civil(2019, 12, 24);
    QStringList texts;
    for (QStringView mask : date_masks)
        texts.append(format_date(sample, mask));
    return texts;
}

// Shows 149.95 with each decimal separator and no grouping, one text per entry of
// decimal_separators.
QStringList decimal_menu_texts()
{
    NumberFormat format;
    format.thousand = 0;
    QStringList texts;
    for (qint64 code : decimal_separators) {
        format.decimal = char16_t(code);
        texts.append(format_number(format, 149.95, 2, {}, 0));
    }
    return texts;
}

// Shows 12345 grouped with each thousands separator; the code 0 sets no separator and gives 12345
// unchanged.
QStringList thousands_menu_texts()
{
    NumberFormat format;
    QStringList texts;
    for (qint64 code : thousands_separators) {
        format.thousand = char16_t(code);
        texts.append(format_number(format, 12345, 0, {}, 2));
    }
    return texts;
}

// Rows that are not valid are skipped, and each item keeps its row index, so items map back to
// their currency even where rows are missing.
std::vector<currency_menu_item> currency_menu_items(const CurrencyTable &currencies,
                                                    const Texts &texts)
{
    const QString retail_price = texts.text(u"VAL_UVP");
    std::vector<currency_menu_item> items;
    for (int row = 0; row < currency_row_count; ++row) {
        const currency_row &currency = currencies.row(row);
        if (!currency.valid)
            continue;
        QString text = currency.name + QLatin1String(" (") + currency.symbol1 + u')';
        if (!currency.uvp_get.isEmpty())
            text += QStringLiteral(" \u2192 Auto-Brickset-") + retail_price + QLatin1String(": ") +
                    currency.uvp_get;
        items.push_back({row, text});
    }
    return items;
}

// Each pair of hex digits is shifted 8 bits further than the one before, so the first pair lands
// in the lowest byte. Example: '#102030' gives 0x10 | 0x20 << 8 | 0x30 << 16 = 0x302010.
qint64 parse_colour(QStringView text)
{
    const auto hex_digit = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        return -1;
    };
    if (text.size() != 7 || text[0] != u'#')
        return -1;
    qint64 colour = 0;
    for (qsizetype part = 0; part < 3; ++part) {
        const int high = hex_digit(text[1 + 2 * part]);
        const int low = hex_digit(text[2 + 2 * part]);
        if (high < 0 || low < 0)
            return -1;
        colour |= qint64(high * 16 + low) << (8 * part);
    }
    return colour;
}

} // namespace tandora
