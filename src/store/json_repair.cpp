// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/json_repair.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <system_error>

namespace tandora {

namespace {

bool in(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// Length of the well-formed UTF-8 sequence at text[i], 0 when the byte there starts none.
size_t sequence_length(std::string_view text, size_t i)
{
    const auto at = [&](size_t k) { return i + k < text.size() ? (unsigned char)text[i + k] : 0; };
    const unsigned char c = at(0);
    if (c < 0x80)
        return 1;
    const auto tail = [&](size_t k) { return in(at(k), 0x80, 0xBF); };
    if (in(c, 0xC2, 0xDF))
        return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = c == 0xED ? 0x9F : 0xBF;
        return in(at(1), low, high) && tail(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
        return in(at(1), low, high) && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

// The parser's limit of nested arrays and objects.
constexpr size_t max_depth = 1024;

// Reads JSON text by its grammar, without building anything, and copies it to out (when
// given) with the numbers beyond range replaced.
class Scanner
{
public:
    Scanner(std::string_view text, std::string *out)
        : t(text)
        , m_out(out)
    {
    }

    JsonScan run()
    {
        JsonScan scan;
        if (!document())
            scan.error_offset = qint64(i);
        else if (m_out)
            m_out->append(t.substr(m_copied));
        scan.out_of_range = m_replaced;
        return scan;
    }

private:
    bool at_end() const { return i >= t.size(); }
    char peek() const { return at_end() ? '\0' : t[i]; }

    void skip_blanks()
    {
        while (!at_end() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r'))
            ++i;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }
    static bool hex(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    bool string()
    {
        ++i; // the opening quote
        while (!at_end()) {
            const unsigned char c = (unsigned char)t[i];
            if (c == '"') {
                ++i;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c != '\\') {
                ++i;
                continue;
            }
            ++i;
            const char e = peek();
            if (e == 'u') {
                for (int k = 1; k <= 4; ++k) {
                    if (i + k >= t.size() || !hex(t[i + k])) {
                        i += k;
                        return false;
                    }
                }
                i += 5;
            } else if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' ||
                       e == 'r' || e == 't') {
                ++i;
            } else {
                return false;
            }
        }
        return false;
    }

    bool literal(std::string_view word)
    {
        if (t.substr(i, word.size()) != word)
            return false;
        i += word.size();
        return true;
    }

    bool number()
    {
        const size_t start = i;
        const bool negative = peek() == '-';
        if (negative)
            ++i;
        const size_t int_start = i;
        if (peek() == '0') {
            ++i;
        } else if (digit(peek())) {
            while (digit(peek()))
                ++i;
        } else {
            return false;
        }
        const size_t int_digits = i - int_start;
        bool fraction = false;
        bool exponent = false;
        if (peek() == '.') {
            ++i;
            if (!digit(peek()))
                return false;
            while (digit(peek()))
                ++i;
            fraction = true;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++i;
            if (peek() == '+' || peek() == '-')
                ++i;
            if (!digit(peek()))
                return false;
            while (digit(peek()))
                ++i;
            exponent = true;
        }
        const std::string_view text = t.substr(start, i - start);
        const bool beyond = fraction || exponent
                                ? double_beyond(text)
                                : integer_beyond(t.substr(int_start, int_digits), negative);
        if (beyond)
            replace(start, text);
        return true;
    }

    // Beyond what the parser takes: below -2^63 or above 2^64 - 1.
    static bool integer_beyond(std::string_view digits, bool negative)
    {
        const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
        if (digits.size() != limit.size())
            return digits.size() > limit.size();
        return digits > limit;
    }

    // A number too large for a double (one too small to be told from 0 reads as 0).
    static bool double_beyond(std::string_view text)
    {
        double value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec != std::errc::result_out_of_range)
            return false;
        // Overflow or underflow: the decimal exponent of the first significant digit says
        // which. Digits of the exponent beyond any double are saturated.
        const size_t mark = text.find_first_of("eE");
        const std::string_view mantissa = text.substr(0, mark);
        long long exp = 0;
        if (mark != std::string_view::npos) {
            size_t k = mark + 1;
            const bool minus = text[k] == '-';
            if (text[k] == '+' || text[k] == '-')
                ++k;
            for (; k < text.size(); ++k)
                exp = std::min(exp * 10 + (text[k] - '0'), 1000000000LL);
            if (minus)
                exp = -exp;
        }
        const size_t point = std::min(mantissa.find('.'), mantissa.size());
        const size_t first = mantissa.find_first_of("123456789");
        if (first == std::string_view::npos)
            return false;
        const long long position =
            first < point ? (long long)(point - first) : -(long long)(first - point - 1);
        return exp + position > 0;
    }

    // The number as a double clamped to ±DBL_MAX, in its shortest exact form.
    void replace(size_t start, std::string_view text)
    {
        ++m_replaced;
        if (!m_out)
            return;
        double value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec == std::errc::result_out_of_range)
            value = text.front() == '-' ? -DBL_MAX : DBL_MAX;
        // Always with an exponent: a whole number in plain digits would be refused again.
        char buffer[32];
        const auto w =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        m_out->append(t.substr(m_copied, start - m_copied));
        m_out->append(buffer, size_t(w.ptr - buffer));
        m_copied = i;
    }

    bool value()
    {
        switch (peek()) {
        case '"':
            return string();
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number();
        }
    }

    // A member name and its colon, with the blanks around them.
    bool key()
    {
        skip_blanks();
        if (peek() != '"' || !string())
            return false;
        skip_blanks();
        if (peek() != ':')
            return false;
        ++i;
        return true;
    }

    // Containers are tracked on a stack instead of by recursion, so nesting costs no stack.
    bool document()
    {
        skip_blanks();
        if (at_end())
            return false;
        for (;;) {
            // A value is expected at i.
            skip_blanks();
            const char c = peek();
            if (c == '{' || c == '[') {
                if (m_open.size() == max_depth)
                    return false;
                m_open.push_back(c);
                ++i;
                skip_blanks();
                const char close = c == '{' ? '}' : ']';
                if (peek() == close) {
                    ++i;
                    m_open.pop_back();
                } else {
                    if (c == '{' && !key())
                        return false;
                    continue;
                }
            } else if (!value()) {
                return false;
            }
            // After a value: a comma, the end of containers, or the end of the text.
            for (;;) {
                skip_blanks();
                if (m_open.empty())
                    return at_end();
                const char open = m_open.back();
                if (peek() == ',') {
                    ++i;
                    if (open == '{' && !key())
                        return false;
                    break;
                }
                if (peek() != (open == '{' ? '}' : ']'))
                    return false;
                ++i;
                m_open.pop_back();
            }
        }
    }

    std::string_view t;
    size_t i = 0;
    std::string *m_out;
    size_t m_copied = 0; // text before this offset is in m_out
    qint64 m_replaced = 0;
    std::string m_open; // the open containers, innermost last
};

} // namespace

qint64 repair_utf8(std::string_view text, std::string &out)
{
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    out.clear();
    out.reserve(text.size() + 16);
    qint64 replaced = 0;
    size_t run = 0; // start of the well-formed bytes not yet copied
    size_t i = 0;
    while (i < text.size()) {
        if ((unsigned char)text[i] < 0x80) {
            ++i;
            continue;
        }
        const size_t n = sequence_length(text, i);
        if (n > 0) {
            i += n;
            continue;
        }
        out.append(text.substr(run, i - run));
        out.append(replacement);
        ++replaced;
        run = ++i;
    }
    out.append(text.substr(run));
    return replaced;
}

JsonScan scan_json(std::string_view text, std::string *out)
{
    if (out) {
        out->clear();
        out->reserve(text.size() + 64);
    }
    return Scanner(text, out).run();
}

std::string text_position(std::string_view text, qint64 offset)
{
    const size_t end = std::min(size_t(std::max<qint64>(offset, 0)), text.size());
    const std::string_view before = text.substr(0, end);
    const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
    // Counted from the line's start, as an editor counts its columns.
    const size_t line_start = before.rfind('\n');
    const size_t byte = line_start == std::string_view::npos ? end + 1 : end - line_start;
    return "line " + std::to_string(line) + ", byte " + std::to_string(byte);
}

} // namespace tandora
