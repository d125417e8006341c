// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/bricklink_pages.h"

#include "core/leading_number.h"
#include "store/json_writer.h"

#include <QChar>
#include <QLatin1StringView>

#include <algorithm>

namespace tandora {

namespace {

// Finds the next piece from the start marker to the end marker, both included, searching
// case-insensitively from pos; pos then points just behind the piece. False (pos unchanged)
// when either marker is missing. Every search starts at or behind pos and every piece moves pos
// forward by at least the end marker, so a scan reads its text once.
bool next_piece(QStringView text, qsizetype &pos, QStringView start, QStringView end,
                QStringView &piece)
{
    if (start.isEmpty() || end.isEmpty() || pos >= text.size())
        return false;
    const qsizetype s = text.indexOf(start, pos, Qt::CaseInsensitive);
    if (s < 0)
        return false;
    const qsizetype b = text.indexOf(end, s + start.size(), Qt::CaseInsensitive);
    if (b < 0)
        return false;
    const qsizetype e = b + end.size();
    piece = text.sliced(s, e - s);
    pos = e;
    return true;
}

// The part of an inventory page that holds its rows: from the first "Regular Items:" to the
// second (the page repeats the heading below the table), without the alternate items and
// counterparts unless those are wanted.
QStringView regular_items(QStringView page, bool with_alternates)
{
    const QLatin1StringView heading("Regular Items:");
    const qsizetype first = page.indexOf(heading);
    if (first < 0)
        return {};
    QStringView part = page.sliced(first + heading.size());
    const qsizetype second = part.indexOf(heading);
    if (second >= 0)
        part = part.first(second);
    if (!with_alternates) {
        for (const QLatin1StringView stop :
             {QLatin1StringView("Alternate Items:"), QLatin1StringView("Counterparts:")}) {
            const qsizetype at = part.indexOf(stop);
            if (at >= 0)
                part = part.first(at);
        }
    }
    return part;
}

// An unsafe number or key as reported: at most a key's length, since the rest may be the page.
QString reported(QStringView key)
{
    return key.first(std::min(key.size(), max_safe_key_length)).toString();
}

bool is_key_end(QChar c)
{
    // Characters no set key has: where the address in the page ends or its query goes on.
    return c == u'"' || c == u'\'' || c == u'&' || c == u'#' || c == u'>' || c == u'<' ||
           c.isSpace();
}

} // namespace

QString clean_cell(QStringView cell)
{
    QString text;
    text.reserve(cell.size());
    // The cell starts with its own opening tag: nothing before its ">" is text.
    bool in_tag = true;
    for (const QChar c : cell) {
        if (c == u'<')
            in_tag = true;
        else if (c == u'>')
            in_tag = false;
        else if (!in_tag)
            text.append(c);
    }
    text.replace(QLatin1StringView("&nbsp;"), QString());
    text.replace(QLatin1StringView("&#39;"), QLatin1StringView("'"));
    text.replace(QLatin1StringView("&#40;"), QLatin1StringView("("));
    text.replace(QLatin1StringView("&#41;"), QLatin1StringView(")"));
    return text.trimmed();
}

inventory_scan scan_inventory(QStringView page, const endpoint_settings &settings,
                              bool with_alternates)
{
    inventory_scan result;
    // An inventory names its kind of items and has the heading of the regular ones, or says that
    // it has none in the words the endpoints file gives; a login or bot-challenge page has
    // neither and must not pass for a set without minifigures.
    if (settings.identifier_row_fig.isEmpty() || !page.contains(QLatin1StringView("Minifigures")))
        return result;
    if (!page.contains(QLatin1StringView("Regular Items:"))) {
        result.has_data = !settings.identifier_no_figs.isEmpty() &&
                          page.contains(settings.identifier_no_figs, Qt::CaseInsensitive);
        return result;
    }
    result.has_data = true;

    const QStringView rows = regular_items(page, with_alternates);
    constexpr QStringView row_end = u"</tr>";
    constexpr QStringView cell_start = u"<td";
    constexpr QStringView cell_end = u"</td>";
    qsizetype pos = 0;
    qsizetype row_count = 0;
    QStringView row;
    while (next_piece(rows, pos, settings.identifier_row_fig, row_end, row)) {
        if (++row_count > max_page_rows) {
            result.problems.push_back({page_problem::Kind::TooManyRows, {}, 0});
            break;
        }
        minifig figure;
        qint64 written_quantity = 0;
        qsizetype cell_pos = 0;
        int column = 1;
        QStringView cell;
        // Only the columns 2 to 4 are read; a row's further cells are not even looked for.
        while (column <= 4 && next_piece(row, cell_pos, cell_start, cell_end, cell)) {
            switch (column) {
            case 2:
                written_quantity = leading_integer(clean_cell(cell));
                break;
            case 3: {
                const QString text = clean_cell(cell);
                const auto space =
                    std::find_if(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
                figure.number = text.first(space - text.begin()).toLower();
                break;
            }
            case 4:
                figure.description = clean_cell(cell);
                break;
            default:
                break;
            }
            ++column;
        }
        if (!is_safe_key(figure.number)) {
            result.problems.push_back(
                {page_problem::Kind::UnsafeNumber, reported(figure.number), 0});
            continue;
        }
        figure.quantity = std::clamp<qint64>(written_quantity, 0, max_figure_quantity);
        if (figure.quantity != written_quantity)
            result.problems.push_back(
                {page_problem::Kind::QuantityClamped, figure.number, written_quantity});
        result.figures.push_back(std::move(figure));
    }
    return result;
}

figure_sets_scan scan_figure_sets(QStringView page, const endpoint_settings &settings)
{
    figure_sets_scan result;
    const QStringView marker = settings.identifier_fig_set;
    if (marker.isEmpty())
        return result;
    qsizetype at = page.indexOf(marker);
    result.has_data = at >= 0;
    qsizetype count = 0;
    while (at >= 0) {
        if (++count > max_page_rows) {
            result.problems.push_back({page_problem::Kind::TooManyRows, {}, 0});
            break;
        }
        const qsizetype start = at + marker.size();
        at = page.indexOf(marker, start);
        const QStringView rest = page.sliced(start, (at < 0 ? page.size() : at) - start);
        const auto end = std::find_if(rest.begin(), rest.end(), is_key_end);
        const QStringView key = rest.first(end - rest.begin());
        if (is_safe_key(key))
            result.sets.append(key.toString());
        else
            result.problems.push_back({page_problem::Kind::UnsafeNumber, reported(key), 0});
    }
    return result;
}

QByteArray mini_file_text(minifig_list list)
{
    std::stable_sort(list.figlist.begin(), list.figlist.end(),
                     [](const minifig &a, const minifig &b) { return a.number < b.number; });
    return QByteArray::fromStdString(to_json(list, JsonLayout::Indented));
}

} // namespace tandora
