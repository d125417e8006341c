// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/formats.h"

#include "core/ini_file.h"
#include "core/support_files.h"

namespace tandora {

namespace {

struct format_row
{
    const char *name;
    char16_t separator; // 0: none
    const char *extension;
    const char *keys; // the key in the endpoints file's [csv_keys], or nullptr
    const char *header;
};

constexpr format_row format_rows[format_index::count] = {
    {"rebrickable", u',', ".csv", "keys_RB_CSV", ""},
    {"brickset", u',', ".csv", "keys_BS_CSV", ""},
    {"brickset_acm", u',', ".csv", "keys_BS_ACM", ""},
    {"tandora", u';', ".csv", nullptr, ""},
    {"table", u';', ".csv", nullptr, ""},
    {"tandora", 0, ".py", nullptr, "# -*- coding: utf-8 -*-"},
    {"tandora", 0, "", nullptr, ""},
};

constexpr char keys_group[] = "csv_keys";

QStringList split_keys(const QString &value)
{
    QStringList keys;
    for (const QStringView piece : QStringView(value).tokenize(u',')) {
        const QStringView key = piece.trimmed();
        if (!key.isEmpty())
            keys.append(key.toString());
    }
    return keys;
}

const IniFile &built_in_endpoints()
{
    static const IniFile file =
        IniFile::parse(default_file_bytes(QString::fromLatin1(endpoints_default_resource)));
    return file;
}

} // namespace

ExchangeFormats::ExchangeFormats()
    : ExchangeFormats(built_in_endpoints())
{
}

ExchangeFormats::ExchangeFormats(const IniFile &endpoints)
{
    for (size_t i = 0; i < m_formats.size(); ++i) {
        const format_row &row = format_rows[i];
        exchange_format &f = m_formats[i];
        f.name = QString::fromLatin1(row.name);
        f.separator = QChar(row.separator);
        f.extension = QString::fromLatin1(row.extension);
        f.header = QString::fromLatin1(row.header);
        // Brickset's lists of 2014 gave the number and its variant in two columns.
        if (i == size_t(format_index::brickset))
            f.variant_key = QStringLiteral("Variant");
        if (!row.keys)
            continue;
        f.keys = split_keys(endpoints.text(keys_group, row.keys));
        // A key without any name would switch the format off; the built-in names serve instead.
        if (f.keys.isEmpty())
            f.keys = split_keys(built_in_endpoints().text(keys_group, row.keys));
    }
}

QString file_patterns(const exchange_format &format)
{
    if (format.extension.isEmpty())
        return QStringLiteral("(*.*)|*.*");
    const QString &x = format.extension;
    return x.mid(1).toUpper() + QStringLiteral("-Files (*") + x + QStringLiteral(")|*") + x +
           QStringLiteral("|(*.*)|*.*");
}

} // namespace tandora
