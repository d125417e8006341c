// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>

namespace tandora {

// Mends for JSON texts that the parser refuses whole although the data is there. They run only
// after a parse has failed, so a sound file never pays for them.

// Copies text to out with every byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD; the number of bytes replaced.
qint64 repair_utf8(std::string_view text, std::string &out);

// The result of reading JSON text by its grammar.
struct JsonScan
{
    // Offset of the first byte that breaks the grammar; -1 when the text is sound JSON apart
    // from numbers too large for the parser.
    qint64 error_offset = -1;
    // Numbers beyond what the parser takes: integers outside the 64-bit range and numbers
    // beyond the double range. With an output, each is written there as the nearest number the
    // parser takes (the value as a double, at most ±DBL_MAX).
    qint64 out_of_range = 0;
};

// Checks the grammar the way the parser reads it. With out, the text is copied there with the
// numbers beyond range replaced (out is only complete when error_offset is -1).
JsonScan scan_json(std::string_view text, std::string *out = nullptr);

// "line 3, byte 17" for an offset into text: the line, and the byte in that line (both
// counted from 1).
std::string text_position(std::string_view text, qint64 offset);

} // namespace tandora
