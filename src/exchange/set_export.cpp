// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/set_export.h"

#include "core/text_file.h"
#include "exchange/formats.h"
#include "exchange/own_csv_text.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "setlist/list_columns.h"
#include "store/cache_records.h"
#include "store/flat_fields.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tandora {

namespace {

// The export is composed as UTF-8 bytes straight away: a data file of a large collection runs
// to a hundred megabytes, which as UTF-16 text would take twice that, then be converted whole.
using Bytes = std::string;

void append_code_point(Bytes &out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xc0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(char(0xe0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(char(0x80 | (c & 0x3f)));
    } else {
        out.push_back(char(0xf0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(char(0x80 | (c & 0x3f)));
    }
}

// A text as UTF-8; a lone surrogate, which UTF-8 cannot carry, as the replacement character.
void append_text(Bytes &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out.push_back(char(u));
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            append_code_point(out, QChar::surrogateToUcs4(u, text[++i].unicode()));
        } else {
            append_code_point(out, QChar::isSurrogate(u) ? char32_t(0xfffd) : char32_t(u));
        }
    }
}

void append_latin1(Bytes &out, std::string_view text)
{
    out.append(text);
}

void append_integer(Bytes &out, qint64 value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Up to ten decimals, as many as the value has: trailing zeros and a bare point go. A value
// that is no number at all (never written by the program) counts as 0.
void append_decimal(Bytes &out, double value, char mark)
{
    if (!std::isfinite(value) || value == 0) {
        out.push_back('0');
        return;
    }
    char buffer[400]; // the largest double has 309 digits before the point
    char *end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10).ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    if (std::string_view(buffer, size_t(end - buffer)) == "-0") {
        out.push_back('0');
        return;
    }
    for (char *c = buffer; c != end; ++c)
        out.push_back(*c == '.' ? mark : *c);
}

// "#rrggbb" of a colour with red in the lowest byte; nothing for no colour.
void append_colour(Bytes &out, qint64 colour)
{
    if (colour < 0)
        return;
    constexpr char digits[] = "0123456789abcdef";
    out.push_back('#');
    for (int part = 0; part < 3; ++part) {
        const qint64 v = (colour >> (8 * part)) & 0xff;
        out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 0xf]);
    }
}

// A Python string literal that gives back exactly the text: the quote, the backslash and every
// control character escaped, other characters kept (the file is UTF-8). A lone surrogate, which
// UTF-8 cannot carry, is written as its code so that it survives as well, and so are the line
// and paragraph separators, where editors would break the line.
void append_python_string(Bytes &out, QStringView text)
{
    constexpr char digits[] = "0123456789abcdef";
    out.push_back('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x20 && u < 0x7f && u != u'\\' && u != u'"') {
            out.push_back(char(u));
            continue;
        }
        switch (u) {
        case u'\\':
            out.append("\\\\");
            continue;
        case u'"':
            out.append("\\\"");
            continue;
        case u'\n':
            out.append("\\n");
            continue;
        case u'\r':
            out.append("\\r");
            continue;
        case u'\t':
            out.append("\\t");
            continue;
        default:
            break;
        }
        if (u < 0xa0) {
            out.append("\\x");
            out.push_back(digits[u >> 4]);
            out.push_back(digits[u & 0xf]);
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            append_code_point(out, QChar::surrogateToUcs4(u, text[++i].unicode()));
        } else if (QChar::isSurrogate(u) || u == 0x2028 || u == 0x2029) {
            out.append("\\u");
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(digits[(u >> shift) & 0xf]);
        } else {
            append_code_point(out, u);
        }
    }
    out.push_back('"');
}

// One value of the own CSV by the kind of its field.
void append_csv_value(Bytes &out, const void *value, FlatKind kind, const NumberFormat &format)
{
    switch (kind) {
    case FlatKind::Text:
        if (const QString &text = *static_cast<const QString *>(value); !text.isEmpty())
            append_text(out, encode_csv_text(text));
        break;
    case FlatKind::Integer:
        if (const qint64 v = *static_cast<const qint64 *>(value); v != 0)
            append_integer(out, v);
        break;
    case FlatKind::Number: {
        // 0 is written empty, and so is a value too small to show in ten decimals: it reads
        // back as 0, and the next export must give the same text.
        const auto start = out.size();
        append_decimal(out, *static_cast<const double *>(value), char(format.decimal));
        if (out.size() == start + 1 && out.back() == '0')
            out.resize(start);
        break;
    }
    case FlatKind::Date:
        if (const qint64 v = *static_cast<const qint64 *>(value); has_date(v))
            append_text(out, date_text(format, v));
        break;
    case FlatKind::Colour:
        append_colour(out, *static_cast<const qint64 *>(value));
        break;
    case FlatKind::List:
        if (const QStringList &list = *static_cast<const QStringList *>(value); !list.isEmpty())
            append_text(out, encode_csv_list(list));
        break;
    }
}

// One value of the data file by the kind of its field: dates and colours as stored.
void append_data_value(Bytes &out, const void *value, FlatKind kind)
{
    switch (kind) {
    case FlatKind::Text:
        append_python_string(out, *static_cast<const QString *>(value));
        break;
    case FlatKind::Integer:
    case FlatKind::Date:
    case FlatKind::Colour:
        append_integer(out, *static_cast<const qint64 *>(value));
        break;
    case FlatKind::Number:
        append_decimal(out, *static_cast<const double *>(value), '.');
        break;
    case FlatKind::List: {
        out.push_back('[');
        bool first = true;
        for (const QString &entry : *static_cast<const QStringList *>(value)) {
            if (!first)
                out.append(", ");
            first = false;
            append_python_string(out, entry);
        }
        out.push_back(']');
        break;
    }
    }
}

// Set keys with their counts, in the order of their first set.
void write_set_list(Bytes &out, const exchange_format &def, std::span<const own_set *const> sets)
{
    QHash<QString, qsizetype> index;
    QStringList keys;
    std::vector<qint64> counts;
    for (const own_set *s : sets) {
        const QString key = set_key(*s);
        const auto found = index.constFind(key);
        if (found != index.constEnd()) {
            ++counts[size_t(*found)];
            continue;
        }
        index.insert(key, keys.size());
        keys.append(key);
        counts.push_back(1);
    }
    if (!def.keys.isEmpty()) {
        append_text(out, def.keys.join(u','));
        out.push_back('\n');
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        append_text(out, keys[i]);
        out.push_back(',');
        append_integer(out, counts[size_t(i)]);
        out.push_back('\n');
    }
}

void write_own_csv(Bytes &out, const PropertyContext &ctx, std::span<const own_set *const> sets)
{
    const std::span<const flat_field> fields = own_set_flat_fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.push_back(';');
        append_latin1(out, fields[i].name);
    }
    out.push_back('\n');
    for (const own_set *s : sets) {
        void *record = const_cast<own_set *>(s);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out.push_back(';');
            append_csv_value(out, fields[i].ref(record), fields[i].kind, ctx.format);
        }
        out.push_back('\n');
    }
}

// A cell keeps to its row: a line break inside it becomes a blank.
void append_cell(Bytes &out, QString text)
{
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    append_text(out, text);
}

void write_table(Bytes &out, const PropertyContext &ctx, std::span<const own_set *const> sets,
                 const std::vector<qint64> &columns)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            out.push_back(';');
        append_cell(out, column_title(ctx.catalogue, ctx.coll, columns[i]));
    }
    out.push_back('\n');
    for (size_t row = 0; row < sets.size(); ++row) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out.push_back(';');
            append_cell(out, display_text(ctx, *sets[row], columns[i], qint64(row)));
        }
        out.push_back('\n');
    }
}

// Each field's line up to its value: four blanks, the quoted name with its prefix, ": ".
std::vector<std::string> data_keys(std::span<const flat_field> fields, std::string_view prefix)
{
    std::vector<std::string> keys;
    keys.reserve(fields.size());
    for (const flat_field &f : fields)
        keys.push_back("    \"" + std::string(prefix) + std::string(f.name) + "\": ");
    return keys;
}

void write_data_file(Bytes &out, const exchange_format &def, std::span<const own_set *const> sets)
{
    if (!def.header.isEmpty()) {
        append_text(out, def.header);
        out.push_back('\n');
    }
    out.append("sets = [\n");
    const std::span<const flat_field> own = own_set_flat_fields();
    const std::span<const flat_field> cached = set_data_flat_fields();
    const std::vector<std::string> own_keys = data_keys(own, "LW_");
    const std::vector<std::string> cached_keys = data_keys(cached, "BS_");
    for (const own_set *s : sets) {
        out.append("  {\n");
        void *record = const_cast<own_set *>(s);
        for (size_t i = 0; i < own.size(); ++i) {
            out.append(own_keys[i]);
            append_data_value(out, own[i].ref(record), own[i].kind);
            out.append(",\n");
        }
        const database_bs &data = set_data_record(*s);
        // Values from the offline catalogue are no downloaded data.
        out.append(&data == &empty_bs() || data.offline ? "    \"brickset_data\": False"
                                                        : "    \"brickset_data\": True");
        out.append(", # check before read BS_xxx items\n");
        void *set_data = const_cast<api3_sets *>(&data.set());
        for (size_t i = 0; i < cached.size(); ++i) {
            out.append(cached_keys[i]);
            append_data_value(out, cached[i].ref(set_data), cached[i].kind);
            out.append(",\n");
        }
        out.append("  },\n");
    }
    out.append("]\n");
}

} // namespace

QByteArray export_text(int format, const exchange_format &def, const PropertyContext &ctx,
                       std::span<const own_set *const> sets, const std::vector<qint64> &columns,
                       const QString &group, qint64 *exported)
{
    std::vector<const own_set *> of_group;
    if (!group.isEmpty()) {
        for (const own_set *s : sets) {
            if (s->mygroup == group)
                of_group.push_back(s);
        }
        sets = of_group;
    }
    Bytes out;
    switch (format) {
    case format_index::rebrickable:
    case format_index::brickset:
        write_set_list(out, def, sets);
        break;
    case format_index::own_csv:
        write_own_csv(out, ctx, sets);
        break;
    case format_index::table:
        write_table(out, ctx, sets, columns);
        break;
    case format_index::data_file:
        write_data_file(out, def, sets);
        break;
    default: // import and printing formats: nothing to export
        sets = {};
        break;
    }
    if (exported)
        *exported = qint64(sets.size());
    return QByteArray::fromStdString(out);
}

bool write_export(const QString &path, const QByteArray &text, QString *error)
{
    // Saved like a document: through a link to the file it names, into a missing folder.
    return atomic_write(path, text, {.durable = true, .document = true}, error);
}

QString group_list_file_name(const QString &group, const QStringList &taken)
{
    // No path separators, no control characters and no names other systems refuse (the folder
    // is meant to be synchronised elsewhere); a dot after a dot becomes "_", so no ".." is left.
    QString safe;
    const QString lower = group.toLower();
    for (const QChar c : lower) {
        const char16_t u = c.unicode();
        const bool refused = u < 0x20 || (u >= 0x7f && u < 0xa0) ||
                             QStringView(u"/\\:*?\"<>|").contains(c) ||
                             (u == u'.' && safe.endsWith(u'.'));
        safe += refused ? QChar(u'_') : c;
    }
    // File names hold at most 255 bytes: long names are cut, never inside a character.
    constexpr qsizetype longest = 200;
    if (safe.size() > longest)
        safe.truncate(longest);
    while (safe.toUtf8().size() > longest || (!safe.isEmpty() && safe.back().isHighSurrogate()))
        safe.chop(1);
    const QString base = QStringLiteral("export_sets_") + safe;
    QString name = base + QStringLiteral(".csv");
    for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n)
        name = base + QStringLiteral(" (%1).csv").arg(n);
    return name;
}

} // namespace tandora
