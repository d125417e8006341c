// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/own_csv_text.h"

namespace tandora {

namespace {

// One pass over the text, so an escape written for one character is never escaped again.
QString encode(QStringView text, bool list_entry)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'"':
            out += QLatin1StringView("\\a34");
            break;
        case u';':
            out += QLatin1StringView("\\a59");
            break;
        case u'\\':
            out += QLatin1StringView("\\a92");
            break;
        case u'|':
            if (list_entry)
                out += QLatin1StringView("\\a124");
            else
                out += QChar(c);
            break;
        case u'\r': // CR LF and a lone CR are one line break
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QLatin1StringView("\\n");
            break;
        case u'\n':
            out += QLatin1StringView("\\n");
            break;
        default:
            out += QChar(c);
            break;
        }
    }
    return out;
}

// The character an escape after a backslash stands for, and how many characters the escape
// takes after the backslash; 0 when the backslash starts no escape.
qsizetype escape_at(QStringView text, qsizetype i, char16_t *c)
{
    const QStringView rest = text.mid(i + 1);
    if (rest.startsWith(u'n')) {
        *c = u'\n';
        return 1;
    }
    struct code
    {
        QLatin1StringView text;
        char16_t c;
    };
    // "\a124" first: no two-digit code is a prefix of it, so the order only saves a look.
    static constexpr code codes[] = {{QLatin1StringView("a124"), u'|'},
                                     {QLatin1StringView("a34"), u'"'},
                                     {QLatin1StringView("a59"), u';'},
                                     {QLatin1StringView("a92"), u'\\'}};
    for (const code &k : codes) {
        if (rest.startsWith(k.text)) {
            *c = k.c;
            return k.text.size();
        }
    }
    return 0;
}

} // namespace

QString encode_csv_text(QStringView text)
{
    return encode(text, false);
}

QString decode_csv_text(QStringView text)
{
    if (!text.contains(u'\\'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c == u'\\')
            i += escape_at(text, i, &c);
        out += QChar(c);
    }
    return out;
}

QString encode_csv_list(const QStringList &list)
{
    QString out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += u'|';
        out += encode(list[i], true);
    }
    return out;
}

QStringList decode_csv_list(QStringView text)
{
    QStringList out;
    for (const QStringView piece : text.tokenize(u'|')) {
        QString entry = decode_csv_text(piece).trimmed();
        if (!entry.isEmpty())
            out.append(std::move(entry));
    }
    return out;
}

} // namespace tandora
