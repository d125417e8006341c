// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/json_writer.h"

#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

// The pieces of JSON text the writer is made of, put into one growing byte buffer.
namespace tandora::json_output {

// The text being composed: a byte buffer written through a plain pointer, with room made
// before each piece so that no single byte pays for a capacity check. It grows as needed; the
// writer hands it to a sink between records.
class Output final
{
public:
    // Appends to store, which holds exactly the text after finish(); with a sink, the text
    // flushed so far went to the sink instead.
    Output(std::string &store, const JsonSink *sink);
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // Room for n more bytes at the returned place; advance() says how far was written.
    char *room(size_t n)
    {
        if (size_t(m_end - m_pos) < n)
            make_room(n);
        return m_pos;
    }
    void advance(char *to) { m_pos = to; }

    void put(char c)
    {
        char *out = room(1);
        *out = c;
        m_pos = out + 1;
    }
    void put(std::string_view text)
    {
        char *out = room(text.size());
        std::memcpy(out, text.data(), text.size());
        m_pos = out + text.size();
    }

    // A padded piece is followed by at least `padding` more readable bytes, so it is copied in
    // whole blocks: the many short pieces then cost no call of the library's copy, and most
    // take one block. The place copied to needs room for the piece and the padding.
    static constexpr size_t padding = 32;
    static char *copy_blocks(char *out, std::string_view piece)
    {
        std::memcpy(out, piece.data(), padding);
        for (size_t i = padding; i < piece.size(); i += padding)
            std::memcpy(out + i, piece.data() + i, padding);
        return out + piece.size();
    }
    void put_padded(std::string_view piece)
    {
        m_pos = copy_blocks(room(piece.size() + padding), piece);
    }

    size_t size() const { return size_t(m_pos - m_base); }
    bool failed() const { return m_failed; }

    // Hands the text so far to the sink; false when the sink failed, now or before.
    bool flush();
    void finish();

private:
    void point_at(size_t used);
    void make_room(size_t n);

    std::string &m_store;
    const JsonSink *m_sink;
    char *m_base = nullptr;
    char *m_pos = nullptr;
    char *m_end = nullptr;
    bool m_failed = false;
};

// Padded pieces: a line break with the indentation of a nesting depth (as far as the
// indentation goes), the same after a comma, a comma alone, and nothing.
std::string_view newline(int depth);
std::string_view comma_newline(int depth);
std::string_view comma();
std::string_view nothing();

// Longest texts of a number: "-9223372036854775808" and "-1.797693134862316e+308".
inline constexpr size_t integer_room = 20;
inline constexpr size_t double_room = 24;

inline char *put_integer(char *out, qint64 value)
{
    if (quint64(value) < 10) {
        *out = char('0' + value);
        return out + 1;
    }
    return std::to_chars(out, out + integer_room, value).ptr;
}

// "%.16g" of a value that is not whole, or that is not finite ("null").
char *put_fraction(char *out, double value);

// "%.16g" with "." whatever the locale; "null" when not finite.
inline char *put_double(char *out, double value)
{
    // Whole numbers below 2^53 print the same as "%.16g" does, only faster.
    if (std::fabs(value) < 9007199254740992.0) {
        const auto whole = qint64(value);
        if (double(whole) != value)
            return put_fraction(out, value);
        // "-0" would read back as the integer 0; the fraction keeps the sign of zero.
        if (whole == 0 && std::signbit(value))
            return std::copy_n("-0.0", 4, out);
        return put_integer(out, whole);
    }
    return put_fraction(out, value);
}

// A padded piece (what goes before the value) and a JSON string literal of the text: UTF-8
// with the standard escapes, a lone surrogate as U+FFFD.
void put_string(Output &out, std::string_view before, QStringView text);

} // namespace tandora::json_output
