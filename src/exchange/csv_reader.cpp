// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/csv_reader.h"

#include "core/file_read.h"

#include <limits>

namespace tandora {

namespace {

// At most max_values values: once they are there, the rest of the line is not looked at.
// Runs between quotes and separators are copied whole, so an unquoted value costs one copy.
QStringList split_values(QStringView line, QChar separator, qsizetype max_values)
{
    QStringList values;
    if (max_values <= max_csv_columns)
        values.reserve(max_values);
    QString value;
    qsizetype run = 0; // start of the characters not yet copied into value
    bool quoted = false;
    const auto take_run = [&](qsizetype end) {
        if (end <= run)
            return;
        // Most values are one run: taken at their size, without room to grow.
        if (value.isEmpty())
            value = line.mid(run, end - run).toString();
        else
            value.append(line.mid(run, end - run));
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            take_run(i);
            run = i + 1;
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            take_run(i);
            run = i + 1;
            values.append(std::move(value));
            value = QString();
            if (values.size() >= max_values)
                return values;
        }
    }
    take_run(line.size());
    values.append(std::move(value));
    return values;
}

// The end of the line starting at pos, and where the next one starts.
qsizetype line_end(QStringView text, qsizetype pos, qsizetype *next)
{
    const char16_t *data = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = pos;
    while (i < n && data[i] != u'\n' && data[i] != u'\r')
        ++i;
    *next = i + (i + 1 < n && data[i] == u'\r' && data[i + 1] == u'\n' ? 2 : 1);
    return i;
}

} // namespace

QStringList split_csv_line(QStringView line, QChar separator)
{
    return split_values(line, separator, std::numeric_limits<qsizetype>::max());
}

CsvTable parse_csv(const QByteArray &bytes, QChar separator)
{
    CsvTable table;
    table.readable = true;
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    const QString text = QString::fromUtf8(data);

    qint64 line_number = 0;
    qint64 lines_with_values = 0;
    qint64 values_kept = 0;
    qsizetype next = 0;
    for (qsizetype pos = 0; pos < text.size(); pos = next) {
        const qsizetype end = line_end(text, pos, &next);
        const QStringView line = QStringView(text).mid(pos, end - pos).trimmed();
        ++line_number;
        if (line_number == 1) {
            table.headers = split_values(line, separator, max_csv_columns);
            for (qsizetype i = 0; i < table.headers.size(); ++i)
                table.columns.insert(table.headers[i].trimmed().toLower(), int(i));
            continue;
        }
        if (line.isEmpty())
            continue;
        if (lines_with_values == max_csv_lines ||
            values_kept + table.headers.size() > max_csv_values) {
            table.first_unread_line = line_number;
            break;
        }
        ++lines_with_values;
        QStringList values = split_values(line, separator, table.headers.size());
        if (values.size() < table.headers.size()) {
            table.short_lines.push_back(line_number);
            continue;
        }
        values_kept += values.size();
        table.rows.push_back(std::move(values));
        table.row_lines.push_back(line_number);
    }
    return table;
}

CsvTable read_csv(const QString &path, QChar separator)
{
    QString error;
    const std::optional<QByteArray> bytes = read_regular_file(path, max_csv_file_size, &error);
    if (!bytes) {
        CsvTable table;
        table.error = error;
        return table;
    }
    return parse_csv(*bytes, separator);
}

} // namespace tandora
