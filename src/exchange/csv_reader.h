// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    std::vector<QStringList> rows;
    // The file lines that had fewer values than headers and were left out (1-based lines of the
    // file), for the one message after the import.
    std::vector<qint64> short_lines;
    bool readable = false;
};

// Splits one line: a double quote toggles quoting and is not copied, the separator outside
// quotes starts a new value.
QStringList split_csv_line(QStringView line, QChar separator);

// Reads a CSV file (UTF-8; a byte-order mark at the start is skipped). Lines are trimmed of
// spaces, empty lines skipped. An unreadable file gives an empty table that is not readable.
CsvTable read_csv(const QString &path, QChar separator);
CsvTable parse_csv(const QByteArray &bytes, QChar separator);

} // namespace tandora
