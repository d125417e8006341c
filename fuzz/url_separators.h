// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The separators of an address in text: a value put into a URL must never bring one in.
inline qsizetype url_separators(const QString &text)
{
    qsizetype n = 0;
    for (const QChar c : text)
        n += c == u'/' || c == u'?' || c == u'&' || c == u'#' || c == u'=';
    return n;
}
