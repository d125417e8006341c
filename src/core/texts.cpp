// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"

#include "core/support_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace tandora {

namespace {

QStringView strip_key_mark(QStringView key)
{
    return key.startsWith(u'#') ? key.mid(1) : key;
}

// Only blanks are stripped; tabs stay part of the text.
QStringView strip_blanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

// The text up to the limit, never ending between the two halves of a surrogate pair.
QStringView cut_view(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    if (limit > 0 && text[limit - 1].isHighSurrogate())
        --limit;
    return text.first(limit);
}

} // namespace

bool Texts::load_file(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = read_support_file(path, error);
    if (!bytes)
        return false;
    try {
        load(*bytes);
    } catch (const std::bad_alloc &) {
        // What was read so far stays; the rest shows as missing keys.
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(ENOMEM));
        return false;
    }
    return true;
}

void Texts::load(QByteArrayView utf8)
{
    // A byte-order mark left by an editor must not become part of the first key.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    const QString all = QString::fromUtf8(utf8);
    QStringView rest(all);
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != u'\n' && rest[end] != u'\r')
            ++end;
        const QStringView line = strip_blanks(rest.left(end));
        qsizetype next = end;
        if (next < rest.size() && rest[next] == u'\r' && next + 1 < rest.size() &&
            rest[next + 1] == u'\n')
            ++next;
        rest = rest.mid(std::min(next + 1, rest.size()));

        if (line.isEmpty() || line.front() == u'#')
            continue;
        const qsizetype cut = line.indexOf(u'\u00A6');
        const QStringView key = strip_blanks(cut < 0 ? line : line.left(cut));
        if (key.isEmpty())
            continue;
        QStringView text;
        if (cut >= 0) {
            text = line.mid(cut + 1);
            const qsizetype second = text.indexOf(u'\u00A6');
            if (second >= 0)
                text = text.left(second);
            text = strip_blanks(text);
        }
        // Keys beyond the limit are dropped, a known key still takes its later text.
        QString name = key.toString();
        if (m_map.size() >= max_keys && !m_map.contains(name))
            continue;
        m_map[std::move(name)] = mylabels{cut_view(text, max_text_length).toString(), 0};
    }
    expand_references();
}

// References are resolved one level deep against a copy taken before any replacement. Each
// result ends at max_text_length, and all references together insert at most
// max_inserted_total characters: a text that names a long one thousands of times, in a file
// of many such texts, would otherwise need gigabytes.
void Texts::expand_references()
{
    QHash<QString, mylabels> copy = m_map;
    qint64 budget = max_inserted_total;
    for (auto it = m_map.begin(); it != m_map.end(); ++it) {
        if (!it->str.contains(u'\u00A7'))
            continue;
        const QString source = it->str;
        QString joined;
        qsizetype start = 0;
        bool reference = false;
        while (start <= source.size() && joined.size() < max_text_length) {
            qsizetype end = source.indexOf(u'\u00A7', start);
            if (end < 0)
                end = source.size();
            const QStringView piece = QStringView(source).sliced(start, end - start);
            const qsizetype room = max_text_length - joined.size();
            if (!reference) {
                joined += cut_view(piece, room);
            } else {
                // A key missing from the file joins the map with the empty text, as long as
                // the map has room for it.
                QString name = piece.toString();
                auto ref = copy.find(name);
                if (ref == copy.end() && copy.size() < max_keys)
                    ref = copy.insert(std::move(name), mylabels{});
                if (ref != copy.end()) {
                    ref->use = 1;
                    const QStringView inserted =
                        cut_view(ref->str, qsizetype(std::min<qint64>(room, budget)));
                    joined += inserted;
                    budget -= inserted.size();
                }
            }
            reference = !reference;
            start = end + 1;
        }
        it->str = joined;
    }
    for (auto it = copy.cbegin(); it != copy.cend(); ++it) {
        if (it->use == 1)
            m_map[it.key()].use = 1;
    }
}

QString Texts::text(QStringView key) const
{
    const QStringView bare = strip_key_mark(key);
    const auto it = m_map.constFind(bare.toString());
    if (it == m_map.cend())
        return u'?' + bare.toString();
    it->use = 1;
    return it->str;
}

bool Texts::contains(QStringView key) const
{
    return m_map.contains(strip_key_mark(key).toString());
}

void Texts::set(const QString &key, const QString &text)
{
    m_map[strip_key_mark(key).toString()] = mylabels{text, 0};
}

const Texts &british_english_texts()
{
    static const Texts texts = [] {
        Texts t;
        t.load_file(QStringLiteral(":/lang/en-gb.txt"));
        return t;
    }();
    return texts;
}

} // namespace tandora
