// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace tandora {

class IniFile;

// The file formats import, export and printing share, by index.
namespace format_index {
inline constexpr int rebrickable = 0;         // set list: set key and quantity
inline constexpr int brickset = 1;            // set list: set key and quantity
inline constexpr int brickset_collection = 2; // Brickset's collection export (import only)
inline constexpr int own_csv = 3;             // every field of a set
inline constexpr int table = 4;               // the list as shown (export only)
inline constexpr int data_file = 5;           // a Python list of dictionaries (export only)
inline constexpr int print = 6;               // printing to files
inline constexpr int count = 7;
} // namespace format_index

struct exchange_format
{
    QString name;            // in file names: "rebrickable", "brickset", "brickset_acm", "tandora"
    QString cli_name;        // tandora-cli's --format: "brickset-collection", "own", ...; or empty
    QChar separator;         // null for the data file and printing
    QString extension;       // ".csv", ".py", or empty
    QStringList keys;        // the column names of the foreign formats (from the endpoints file)
    QString variant_key;     // set lists: the column of the variant where the number has none
    QString header;          // a first line of its own (the data file's coding line)
    int import_command = -1; // the menu entries that import and export it (command ids), or -1
    int export_command = -1;
};

// The format table. The column names of the foreign formats come from the [csv_keys] group of
// the endpoints file (keys_RB_CSV, keys_BS_CSV, keys_BS_ACM: split at ",", trimmed, empty
// pieces dropped), so a renamed column can be followed without a new program; a missing key
// takes the built-in default.
class ExchangeFormats final
{
public:
    // The table with the built-in endpoints file's names.
    ExchangeFormats();
    explicit ExchangeFormats(const IniFile &endpoints);

    const exchange_format &at(int index) const { return m_formats[size_t(index)]; }

    enum class Direction { import, export_ };
    // The index of the format an import or export menu entry stands for, or -1.
    static int of_command(int command);
    // The index of the format tandora-cli names so, or -1 when none can go that way.
    static int of_cli_name(QStringView name, Direction direction);
    // "brickset, rebrickable or own": the names tandora-cli takes for a direction.
    static QString cli_names(Direction direction);

private:
    std::array<exchange_format, format_index::count> m_formats;
};

// The pattern list of the file dialogs for a format: "CSV-Files (*.csv)|*.csv|(*.*)|*.*" for
// ".csv" (the extension without its dot in upper case), only "(*.*)|*.*" without extension.
QString file_patterns(const exchange_format &format);

} // namespace tandora
