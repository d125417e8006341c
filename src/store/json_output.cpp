// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/json_output.h"

#include <QChar>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tandora::json_output {

Output::Output(std::string &store, const JsonSink *sink)
    : m_store(store)
    , m_sink(sink)
{
    const size_t used = store.size();
    store.resize(std::max(store.capacity(), used + 256));
    point_at(used);
}

bool Output::flush()
{
    if (m_sink && !m_failed && m_pos != m_base)
        m_failed = !(*m_sink)(std::string_view(m_base, size()));
    m_pos = m_base;
    return !m_failed;
}

void Output::finish()
{
    m_store.resize(size());
}

void Output::point_at(size_t used)
{
    m_base = m_store.data();
    m_pos = m_base + used;
    m_end = m_base + m_store.size();
}

void Output::make_room(size_t n)
{
    const size_t used = size();
    m_store.resize(std::max(used + n, 2 * m_store.size()));
    point_at(used);
}

namespace {

constexpr size_t max_indent = 256;

const std::string &padded_separators()
{
    static const std::string text = ",\n" + std::string(max_indent + Output::padding, ' ');
    return text;
}

} // namespace

std::string_view newline(int depth)
{
    return std::string_view(padded_separators())
        .substr(1, std::min(1 + max_indent, size_t(1 + 2 * depth)));
}

std::string_view comma_newline(int depth)
{
    return std::string_view(padded_separators())
        .substr(0, std::min(2 + max_indent, size_t(2 + 2 * depth)));
}

std::string_view comma()
{
    return std::string_view(padded_separators()).substr(0, 1);
}

std::string_view nothing()
{
    return std::string_view(padded_separators()).substr(0, 0);
}

namespace {

constexpr auto powers_of_ten = [] {
    std::array<quint64, 20> powers{1};
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The 16 digits of a number below 10^16, leading zeros included, two at a time.
void put_sixteen(char *out, quint64 n)
{
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    for (int i = 7; i >= 0; --i) {
        std::memcpy(out + 2 * i, pairs + 2 * (n % 100), 2);
        n /= 100;
    }
}

// 10^e at [e + 3]; from 1e-3 up they are the doubles nearest to the powers.
constexpr double decimal_powers[] = {1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5, 1e6,
                                     1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// "%.16g" of a value from 1e-4 up to 2^53 that is not whole, such as a price: the exact binary
// value scaled to 16 digits before the point and rounded in integer arithmetic, trailing zeros
// dropped. nullptr where the general formatting must decide: other magnitudes, a value exactly
// halfway between two 16-digit numbers, and one that rounds up to the next power of ten.
char *put_sixteen_digits(char *out, double value)
{
    __extension__ typedef unsigned __int128 wide; // exact products of up to 117 bits
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 9007199254740992.0))
        return nullptr;
    // The decimal exponent. The doubles nearest 1e-4 to 1e-1 lie above those powers, so no
    // double falls between a power and its nearest double.
    int exponent = -4;
    while (exponent < 15 && magnitude >= decimal_powers[exponent + 4])
        ++exponent;
    // magnitude = mantissa / 2^shift exactly; shift is 1 to 66 in this range.
    quint64 bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const quint64 mantissa = (bits & ((quint64(1) << 52) - 1)) | (quint64(1) << 52);
    const int shift = 1075 - int(bits >> 52);
    const wide unit = wide(1) << shift;
    const wide scaled = wide(mantissa) * powers_of_ten[15 - exponent];
    wide digits = scaled >> shift;
    const wide rest = scaled - (digits << shift);
    if (2 * rest == unit)
        return nullptr;
    if (2 * rest > unit && ++digits == powers_of_ten[16])
        return nullptr;
    char text[16];
    put_sixteen(text, quint64(digits));
    int length = 16;
    while (text[length - 1] == '0')
        --length;
    if (value < 0)
        *out++ = '-';
    if (exponent < 0) {
        out = std::copy_n("0.", 2, out);
        out = std::fill_n(out, -exponent - 1, '0');
        return std::copy_n(text, length, out);
    }
    out = std::copy_n(text, exponent + 1, out);
    if (length > exponent + 1) {
        *out++ = '.';
        out = std::copy_n(text + exponent + 1, length - exponent - 1, out);
    }
    return out;
}

} // namespace

// Values that are not whole are the rarer ones; out of line, they leave the whole numbers a
// short path.
Q_NEVER_INLINE char *put_fraction(char *out, double value)
{
    if (!std::isfinite(value))
        return std::copy_n("null", 4, out);
    if (char *end = put_sixteen_digits(out, value))
        return end;
    return std::to_chars(out, out + double_room, value, std::chars_format::general, 16).ptr;
}

namespace {

char *put_utf8(char *out, char32_t c)
{
    if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
    } else {
        if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
        }
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (c & 0x3F));
    return out;
}

// The most bytes one UTF-16 unit can become: a control character as \u00XX.
constexpr size_t escaped_unit_room = 6;
// Long texts are written in slices, so the room made for one never grows out of measure.
constexpr std::ptrdiff_t string_slice = 4096;

// Escapes and converts [p, stop) to out, which has room for escaped_unit_room bytes per unit
// plus one more unit; a surrogate pair may end one unit past stop when end allows it.
char *put_string_slice(char *out, const char16_t *&p, const char16_t *stop, const char16_t *end)
{
    static constexpr char hex[] = "0123456789abcdef";
    while (p < stop) {
#if defined(__SSE2__)
        // Runs of plain ASCII, eight units at a time: most of a collection's text.
        const __m128i control = _mm_set1_epi16(0x1F);
        const __m128i non_ascii = _mm_set1_epi16(0x80);
        const __m128i quote = _mm_set1_epi16('"');
        const __m128i backslash = _mm_set1_epi16('\\');
        while (stop - p >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            // Signed compares: units from 0x8000 up are negative and fail the first one.
            const __m128i plain = _mm_andnot_si128(
                _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, backslash)),
                _mm_and_si128(_mm_cmpgt_epi16(units, control), _mm_cmplt_epi16(units, non_ascii)));
            if (_mm_movemask_epi8(plain) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(units, units));
            out += 8;
            p += 8;
        }
        if (p >= stop)
            break;
#endif
        const char16_t c = *p++;
        if (c >= 0x20 && c < 0x80) {
            if (c == u'"' || c == u'\\')
                *out++ = '\\';
            *out++ = char(c);
        } else if (c < 0x20) {
            *out++ = '\\';
            switch (c) {
            case u'\n':
                *out++ = 'n';
                break;
            case u'\r':
                *out++ = 'r';
                break;
            case u'\t':
                *out++ = 't';
                break;
            case u'\b':
                *out++ = 'b';
                break;
            case u'\f':
                *out++ = 'f';
                break;
            default:
                out = std::copy_n("u00", 3, out);
                *out++ = hex[c >> 4];
                *out++ = hex[c & 0xF];
            }
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            out = put_utf8(out, QChar::surrogateToUcs4(c, *p++));
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate has no UTF-8 form; writing it would make the file unreadable.
            out = put_utf8(out, 0xFFFD);
        } else {
            out = put_utf8(out, c);
        }
    }
    return out;
}

} // namespace

void put_string(Output &out, std::string_view before, QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    // Nearly every text is short: one room for all of it and both quotes.
    if (text.size() <= string_slice) {
        char *to = out.room(before.size() + Output::padding +
                            size_t(text.size() + 1) * escaped_unit_room + 2);
        to = Output::copy_blocks(to, before);
        *to++ = '"';
        to = put_string_slice(to, p, end, end);
        *to++ = '"';
        out.advance(to);
        return;
    }
    out.put_padded(before);
    out.put('"');
    while (p < end) {
        const char16_t *stop = p + std::min(end - p, string_slice);
        out.advance(
            put_string_slice(out.room(size_t(stop - p + 1) * escaped_unit_room + 1), p, stop, end));
    }
    out.put('"');
}

} // namespace tandora::json_output
