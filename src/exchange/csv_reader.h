// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace tandora {

// A CSV file as read: the header names of its first line, their columns by name (trimmed and
// in lower case; a repeated name keeps its last column), and the data rows.
struct CsvTable
{
    QStringList headers;
    QHash<QString, int> columns;
    // Each row holds exactly one value per header: extra values are left out, as nothing reads
    // them.
    std::vector<QStringList> rows;
    // The file line of each row (1-based), for messages about it.
    std::vector<qint64> row_lines;
    // The file lines that had fewer values than headers and were left out (1-based lines of the
    // file), for the one message after the import.
    std::vector<qint64> short_lines;
    // The first line not read because the file holds more than max_csv_lines lines with
    // values or max_csv_values values; 0 when every line was read.
    qint64 first_unread_line = 0;
    bool readable = false;
    QString error; // why an unreadable file could not be read
};

// Bounds that keep a hostile file from filling the memory: a set list of 50,000 sets in the
// program's own CSV has some 6 MB and 2.3 million values. Every value costs a slot of its own
// whether empty or not, so the values are counted too.
inline constexpr qint64 max_csv_file_size = qint64(32) << 20;
inline constexpr qint64 max_csv_lines = 1000000;  // lines with values, short ones included
inline constexpr qint64 max_csv_values = 5000000; // in the rows kept
inline constexpr qsizetype max_csv_columns = 4096;

// Splits one line: a double quote toggles quoting and is not copied, the separator outside
// quotes starts a new value.
QStringList split_csv_line(QStringView line, QChar separator);

// Reads a CSV file (UTF-8; a byte-order mark at the start is skipped; lines end with LF, CR LF
// or CR). Lines are trimmed of spaces, empty lines skipped; the first line holds the headers
// (at most max_csv_columns). An unreadable file, or one larger than max_csv_file_size, gives an
// empty table that is not readable.
CsvTable read_csv(const QString &path, QChar separator);
CsvTable parse_csv(const QByteArray &bytes, QChar separator);

} // namespace tandora
