// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_file.h"

#include "core/support_files.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <string>

namespace tandora {

namespace {

// Only space and tab count as blanks, for indentation, names and values alike; other whitespace
// such as a form feed stays part of the text.
bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Strips blanks from both ends and returns a view into the same bytes, so the result is valid only
// as long as the input is.
QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && is_blank(text[begin]))
        ++begin;
    while (end > begin && is_blank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString decoded(QByteArrayView text)
{
    return QString::fromUtf8(text);
}

// Every group and key lookup goes through this same case folding, so "General" and "GENERAL" reach
// the entry stored under one folded key.
QString folded(QAnyStringView name)
{
    return name.toString().toCaseFolded();
}

// The position after the blanks and tabs at the start of text, then after one sign.
qsizetype skip_blanks_and_sign(QStringView text, bool *negative)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    *negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        *negative = text[i] == u'-';
        ++i;
    }
    return i;
}

bool is_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// The whole parse runs inside this handler, so running out of memory partway through yields an
// empty IniFile rather than a partial one.
IniFile IniFile::parse(QByteArrayView bytes)
{
    try {
        return parse_lines(bytes);
    } catch (const std::bad_alloc &) {
        return {}; // read like an unreadable file: every getter gives its default
    }
}

IniFile IniFile::parse_lines(QByteArrayView bytes)
{
    IniFile ini;
    // A UTF-8 byte-order mark is dropped only at the very start of the bytes; anywhere else its
    // three bytes stay part of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);

    constexpr qsizetype no_group = -1; // no group line seen yet
    constexpr qsizetype dropped = -2;  // a group beyond max_groups: its keys are skipped
    qsizetype current = no_group;
    qsizetype keys = 0;
    // Returns the position of the group with this folded name and appends it on first sight. A
    // repeated group line returns the earlier position, so its keys merge into that group. Once
    // max_groups groups exist, a new name yields dropped.
    auto open_group = [&ini](const QString &name) {
        const QString key = name.toCaseFolded();
        const auto it = ini.m_group_index.constFind(key);
        if (it != ini.m_group_index.cend())
            return *it;
        if (ini.m_groups.size() >= max_groups)
            return dropped;
        ini.m_groups.append(Group{name, {}, {}});
        const qsizetype position = ini.m_groups.size() - 1;
        ini.m_group_index.insert(key, position);
        return position;
    };

    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    // Each pass cuts one line at the next CR or LF. For "a=1\r\nb=2" the first line stops at the
    // CR, the LF then gives an empty line, and "b=2" follows.
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        QByteArrayView line = bytes.sliced(pos, end - pos);
        // CR LF ends a line and leaves an empty one, which is skipped like any other.
        pos = end + 1;

        // Only leading blanks are skipped here. A ";" after indentation still marks a comment
        // line, while a ";" after the "=" of a key line is part of the value.
        qsizetype first = 0;
        while (first < line.size() && is_blank(line[first]))
            ++first;
        line = line.sliced(first);
        if (line.isEmpty() || line.front() == ';')
            continue;

        if (line.front() == '[') {
            // Text after the closing bracket is ignored; a line without one is no group line.
            const qsizetype close = line.indexOf(']');
            // For "[ Colors ]x", close is 9 and the name is "Colors". "[]" gives the empty name,
            // which is the same group that holds the keys before any group line.
            if (close > 0)
                current = open_group(decoded(trimmed(line.sliced(1, close - 1))));
            continue;
        }

        // The first "=" splits key from value, so "a=b=c" gives key "a" and value "b=c". A line
        // without "=" or with an empty key is skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArrayView key_bytes = trimmed(line.first(equals));
        if (key_bytes.isEmpty())
            continue;
        // The empty-named group is created only when a key line needs it, so a file that starts
        // with a group line has no empty group.
        if (current == no_group)
            current = open_group(QString());
        if (current == dropped)
            continue;

        const QString key = decoded(key_bytes);
        QString value = decoded(trimmed(line.sliced(equals + 1)));
        Group &group = ini.m_groups[current];
        const QString folded_key = key.toCaseFolded();
        const auto it = group.index.constFind(folded_key);
        // A repeated key keeps its first spelling and position and takes the later value. keys
        // counts new keys across all groups, so once max_keys is reached new keys are skipped but
        // repeated ones still update.
        if (it != group.index.cend()) {
            group.entries[*it].value = std::move(value);
        } else if (keys < max_keys) {
            ++keys;
            group.index.insert(folded_key, group.entries.size());
            group.entries.append(IniEntry{key, std::move(value)});
        }
    }
    return ini;
}

IniFile IniFile::load(const QString &path)
{
    const std::optional<QByteArray> bytes = read_support_file(path);
    // An unreadable file gives a default IniFile with no groups, so every lookup misses.
    return bytes ? parse(*bytes) : IniFile();
}

const IniFile::Group *IniFile::find_group(QAnyStringView group) const
{
    const auto it = m_group_index.constFind(folded(group));
    // The pointer is into m_groups and stays valid only while this IniFile is unchanged; the same
    // holds for the value pointer that find returns.
    return it == m_group_index.cend() ? nullptr : &m_groups[*it];
}

const QString *IniFile::find(QAnyStringView group, QAnyStringView key) const
{
    const Group *g = find_group(group);
    if (!g)
        return nullptr;
    const auto it = g->index.constFind(folded(key));
    return it == g->index.cend() ? nullptr : &g->entries[*it].value;
}

bool IniFile::has_group(QAnyStringView group) const
{
    return find_group(group) != nullptr;
}

bool IniFile::contains(QAnyStringView group, QAnyStringView key) const
{
    return find(group, key) != nullptr;
}

QString IniFile::text(QAnyStringView group, QAnyStringView key, const QString &fallback) const
{
    const QString *value = find(group, key);
    // fallback is returned only for a missing key; a present but empty value returns the empty
    // string.
    return value ? *value : fallback;
}

int IniFile::integer(QAnyStringView group, QAnyStringView key, int fallback) const
{
    const QString *value = find(group, key);
    // A present key always goes through parse_ini_integer, so a value of "abc" gives 0, not
    // fallback.
    return value ? parse_ini_integer(*value) : fallback;
}

double IniFile::real(QAnyStringView group, QAnyStringView key, double fallback) const
{
    const QString *value = find(group, key);
    return value ? parse_ini_real(*value) : fallback;
}

QStringList IniFile::groups() const
{
    QStringList names;
    names.reserve(m_groups.size());
    for (const Group &group : m_groups)
        names.append(group.name);
    return names;
}

QList<IniEntry> IniFile::entries(QAnyStringView group) const
{
    const Group *g = find_group(group);
    // Returns a copy of the entries; an unknown group gives an empty list.
    return g ? g->entries : QList<IniEntry>();
}

void IniWriter::add_line(const QString &text)
{
    QByteArray line = text.toUtf8();
    // A line break inside a value would split it and break the file's shape.
    line.replace('\r', ' ').replace('\n', ' ');
    m_bytes += line;
    m_bytes += '\n';
}

void IniWriter::add_comment(QAnyStringView text)
{
    if (text.isEmpty())
        add_line(QStringLiteral(";"));
    else
        add_line(QStringLiteral("; ") + text.toString());
}

void IniWriter::add_group(QAnyStringView name)
{
    add_line(QLatin1Char('[') + name.toString() + QLatin1Char(']'));
}

void IniWriter::add_text(QAnyStringView key, QAnyStringView value)
{
    add_line(key.toString() + QLatin1String(" = ") + value.toString());
}

void IniWriter::add_integer(QAnyStringView key, qint64 value)
{
    // 24 bytes hold any qint64: "-9223372036854775808", the longest, is 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the length is taken from result.ptr.
    add_text(key, QLatin1String(buffer, result.ptr - buffer));
}

void IniWriter::add_real(QAnyStringView key, double value)
{
    add_text(key, QLatin1String(format_ini_real(value)));
}

int parse_ini_integer(QStringView text)
{
    bool negative = false;
    qsizetype i = skip_blanks_and_sign(text, &negative);
    // Accumulate towards the sign so INT_MIN is reachable; clamp instead of overflowing.
    long long value = 0;
    // For "3000000000" the tenth digit makes value 3000000000, above INT_MAX, so INT_MAX is
    // returned and later digits are never read. "-2147483648" ends exactly at INT_MIN and is
    // returned unclamped.
    for (; i < text.size() && is_digit(text[i]); ++i) {
        const int digit = text[i].unicode() - u'0';
        value = value * 10 + (negative ? -digit : digit);
        if (value > INT_MAX)
            return INT_MAX;
        if (value < INT_MIN)
            return INT_MIN;
    }
    return int(value);
}

double parse_ini_real(QStringView text)
{
    bool negative = false;
    qsizetype i = skip_blanks_and_sign(text, &negative);
    // from_chars takes neither a sign of "+" nor UTF-16: copy the run of number characters.
    // Letters other than an exponent mark end the run, so "inf" and "nan" read as 0.
    std::string number;
    // For " +1.5e3 kg" the copied run is "1.5e3" and the result is 1500.
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!(is_digit(text[i]) || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-'))
            break;
        number.push_back(char(c));
    }
    // The sign was already consumed, so a run that starts with another sign, as in "--5", or with
    // "e" reads as 0.
    if (number.empty() || !(is_digit(QChar(number[0])) || number[0] == '.'))
        return 0;
    double value = 0;
    // from_chars stops at the first character that cannot continue the number, so "1.5-2" reads
    // 1.5. A value beyond the double range such as "1e999" sets ec and reads as 0.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

QByteArray format_ini_real(double value)
{
    // 64 significant digits in fixed form need at most 64 digits, sign, point and "0.000".
    char buffer[128];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 64);
    // When the text does not fit the buffer, "0" is written instead of partial digits.
    if (result.ec != std::errc())
        return QByteArrayLiteral("0");
    return QByteArray(buffer, result.ptr - buffer);
}

} // namespace tandora
