// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/column_rows.h"

#include "core/texts.h"
#include "core/user_prompt.h"
#include "properties/catalogue.h"
#include "properties/column_layout.h"

#include <algorithm>
#include <utility>

namespace tandora {

namespace {

// The mark is part of the row text; columns() reads the print flag back from the end of that text.
constexpr char16_t print_mark = u'✿';

// Leading blanks are ignored, so a label that starts with "~" after them counts as downloaded
// data.
bool is_brickset_text(const QString &text)
{
    return text.trimmed().startsWith(u'~');
}

} // namespace

ColumnRows::ColumnRows(const collection &c, const Catalogue &catalogue)
{
    m_rows.reserve(c.columns.size());
    for (const column &col : c.columns) {
        QString text = catalogue.label_with_unit(col.valID);
        if (col.print != 0) {
            text += u' ';
            text += QChar(print_mark);
        }
        // A row is ticked when cHide is 0. The text carries the label, its unit and the print
        // mark.
        m_rows.push_back(column_row{col.valID, col.width, col.cHide == 0, std::move(text),
                                    kind_icon(property_def_of(col.valID).kind)});
    }
}

void ColumnRows::set_shown(size_t row, bool shown)
{
    // A row outside the list is ignored.
    if (row < m_rows.size())
        m_rows[row].shown = shown;
}

size_t ColumnRows::move(size_t current, Move move)
{
    if (current >= m_rows.size())
        return current;
    const size_t last = m_rows.size() - 1;
    const bool up = move == Move::up_1 || move == Move::up_10 || move == Move::to_top;
    // to_top and to_bottom use last steps, which is enough to reach either end from any row. For
    // example, with five rows, row 3 moved up_10 swaps to 2, 1 and 0, then stops at 0.
    size_t steps = last; // enough to reach either end
    if (move == Move::up_1 || move == Move::down_1)
        steps = 1;
    else if (move == Move::up_10 || move == Move::down_10)
        steps = 10;
    // Step by step, so the rows in between keep their order.
    for (; steps > 0; --steps) {
        if (up ? current == 0 : current == last)
            break;
        const size_t next = up ? current - 1 : current + 1;
        std::swap(m_rows[current], m_rows[next]);
        current = next;
    }
    return current;
}

void ColumnRows::select(Group group)
{
    for (column_row &row : m_rows) {
        switch (group) {
        case Group::all:
            row.shown = true;
            break;
        case Group::none:
            row.shown = false;
            break;
        case Group::editable:
            row.shown = !is_brickset_text(row.text);
            break;
        case Group::brickset:
            row.shown = is_brickset_text(row.text);
            break;
        }
    }
}

std::vector<column> ColumnRows::columns() const
{
    std::vector<column> columns;
    columns.reserve(m_rows.size());
    for (const column_row &row : m_rows)
        columns.push_back(
            column{row.valID, row.shown ? 0 : 1, row.width, row.text.endsWith(print_mark) ? 1 : 0});
    return columns;
}

void take_column_widths(collection &c, std::span<const int> displayed)
{
    size_t p = 0;
    for (column &col : c.columns) {
        if (p >= displayed.size())
            break;
        // The same columns as the list shows.
        if (col.cHide != 0 || !is_property_id(col.valID))
            continue;
        // A displayed first column of 118 stores 100. The max keeps a narrower first column from
        // storing a negative width.
        col.width = std::max(0, displayed[p] - (p == 0 ? column_icon_room : 0));
        ++p;
    }
}

QString reset_columns_question(const Texts &texts)
{
    return texts.text(u"MID_Coldef") + u' ' + texts.text(u"txt_colreset") + u'?';
}

bool reset_column_layout(collection &c, const Texts &texts, UserPrompt &prompt)
{
    // On no, the collection stays as it was.
    if (!prompt.ask_yes_no(reset_columns_question(texts), UserPrompt::Icon::Information))
        return false;
    reset_columns(c);
    return true;
}

} // namespace tandora
