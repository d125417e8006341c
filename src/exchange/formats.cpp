// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/formats.h"

#include "core/commands.h"
#include "core/ini_file.h"
#include "core/support_files.h"

#include <iterator>

namespace tandora {

namespace {

// One row of the constant format table, which the constructor copies into an exchange_format with
// each string widened from Latin-1. The defaults mean "none": a command of -1 means no menu entry
// goes that way, and an empty cli_name stays empty.
struct format_row
{
    const char *name;
    const char *cli_name = ""; // empty: not for tandora-cli's import and export
    char16_t separator = 0;    // 0: none
    const char *extension = "";
    // With nullptr, the constructor reads nothing from the endpoints file and leaves the format's
    // key list empty.
    const char *keys = nullptr; // the key in the endpoints file's [csv_keys], or nullptr
    const char *header = "";
    int import_command = -1;
    int export_command = -1;
};

// In the order of format_index.
constexpr format_row format_rows[format_index::count] = {
    {.name = "rebrickable",
     .cli_name = "rebrickable",
     .separator = u',',
     .extension = ".csv",
     .keys = "keys_RB_CSV",
     .import_command = cmd::import_rb,
     .export_command = cmd::export_rb},
    {.name = "brickset",
     .cli_name = "brickset",
     .separator = u',',
     .extension = ".csv",
     .keys = "keys_BS_CSV",
     .import_command = cmd::import_bs,
     .export_command = cmd::export_bs},
    {.name = "brickset_acm",
     .cli_name = "brickset-collection",
     .separator = u',',
     .extension = ".csv",
     .keys = "keys_BS_ACM",
     .import_command = cmd::import_bs_acm},
    {.name = "tandora",
     .cli_name = "own",
     .separator = u';',
     .extension = ".csv",
     .import_command = cmd::import_lw,
     .export_command = cmd::export_lw},
    {.name = "table",
     .cli_name = "table",
     .separator = u';',
     .extension = ".csv",
     .export_command = cmd::export_vt},
    {.name = "tandora",
     .cli_name = "data",
     .extension = ".py",
     .header = "# -*- coding: utf-8 -*-",
     .export_command = cmd::export_py},
    {.name = "tandora"},
};

// The order tandora-cli names the formats in: the set lists first, as the menus show them.
constexpr int cli_order[] = {
    format_index::brickset, format_index::rebrickable, format_index::brickset_collection,
    format_index::own_csv,  format_index::table,       format_index::data_file};

// Picks the row's import or export command by direction and checks that it is set. of_cli_name and
// cli_names use it, so "table" is offered only for export and "brickset-collection" only for
// import.
bool goes(const format_row &row, ExchangeFormats::Direction direction)
{
    return (direction == ExchangeFormats::Direction::import ? row.import_command
                                                            : row.export_command) >= 0;
}

constexpr char keys_group[] = "csv_keys";

// Example: " Set, ,Qty " gives {"Set", "Qty"}. A value of only commas and blanks gives an empty
// list, which the constructor replaces with the built-in names.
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

// A function-local static, so the bundled resource is parsed once on first use. Both the default
// constructor and the fallback for empty key lists read this same copy.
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

// m_formats has format_index::count entries, as format_rows does, so index i always pairs a format
// with its own row.
ExchangeFormats::ExchangeFormats(const IniFile &endpoints)
{
    for (size_t i = 0; i < m_formats.size(); ++i) {
        const format_row &row = format_rows[i];
        exchange_format &f = m_formats[i];
        f.name = QString::fromLatin1(row.name);
        f.cli_name = QString::fromLatin1(row.cli_name);
        f.import_command = row.import_command;
        f.export_command = row.export_command;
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

// A linear search over every row, the print row included. The command >= 0 test matters: without
// it, -1 would match the first row whose import or export command is unset. Example:
// cmd::export_py gives 5.
int ExchangeFormats::of_command(int command)
{
    for (size_t i = 0; i < std::size(format_rows); ++i) {
        const format_row &row = format_rows[i];
        if (command >= 0 && (row.import_command == command || row.export_command == command))
            return int(i);
    }
    return -1;
}

// Searches only the rows listed in cli_order, so the print row is never found. The name must also
// fit the direction: "brickset-collection" gives 2 for import but -1 for export.
int ExchangeFormats::of_cli_name(QStringView name, Direction direction)
{
    for (const int i : cli_order) {
        const format_row &row = format_rows[size_t(i)];
        if (goes(row, direction) && name == QLatin1StringView(row.cli_name))
            return i;
    }
    return -1;
}

// Builds the list in cli_order, then puts the last name after " or ". For export this gives
// "brickset, rebrickable, own, table or data".
QString ExchangeFormats::cli_names(Direction direction)
{
    QStringList names;
    for (const int i : cli_order) {
        if (goes(format_rows[size_t(i)], direction))
            names.append(QString::fromLatin1(format_rows[size_t(i)].cli_name));
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// Example: for ".py", x.mid(1).toUpper() is "PY", giving "PY-Files (*.py)|*.py|(*.*)|*.*".
QString file_patterns(const exchange_format &format)
{
    if (format.extension.isEmpty())
        return QStringLiteral("(*.*)|*.*");
    const QString &x = format.extension;
    return x.mid(1).toUpper() + QStringLiteral("-Files (*") + x + QStringLiteral(")|*") + x +
           QStringLiteral("|(*.*)|*.*");
}

} // namespace tandora
