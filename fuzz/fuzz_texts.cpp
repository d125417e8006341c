// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a language file, references included: the texts stay within their limits
// however the references are laid (fuzz/texts.dict names the marks).
#include "core/texts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    Texts texts;
    texts.load(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    // A second file on top: its references see the texts of both.
    texts.load(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size / 2)));
    if (texts.size() > Texts::max_keys)
        std::abort();
    for (const Texts::mylabels &label : texts.entries()) {
        if (label.str.size() > Texts::max_text_length)
            std::abort();
        if (!label.str.isEmpty() && label.str.back().isHighSurrogate())
            std::abort(); // a pair cut in two
    }
    texts.text(u"fmt_date");
    return 0;
}
