// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/folding.h"

namespace tandora {

void append_folded(QString &buffer, QStringView text)
{
    const qsizetype start = buffer.size();
    buffer.resize(start + text.size());
    QChar *out = buffer.data() + start;
    // Most texts are ASCII; the others fold through Qt's tables character by character.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *out++ = u < 0x80 ? QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u)
                          : QChar(QChar::toCaseFolded(u));
    }
}

QString fold_case(QStringView text)
{
    QString folded;
    append_folded(folded, text);
    return folded;
}

} // namespace tandora
