// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>

#include <span>
#include <vector>

namespace tandora {

class Catalogue;
class Texts;
class UserPrompt;

// The main list's first column is this much wider than its stored width: room for the row icon.
inline constexpr int column_icon_room = 18;

// One row of the column window: a column record as the user sees it.
struct column_row
{
    qint64 valID = 0;
    qint64 width = 0;
    bool shown = false;
    QString text; // the label with its unit, " ✿" after it when the column is printed
    int icon = 0; // index of the property kind's icon
};

// The working copy of a collection's column layout that the column window edits. Nothing
// reaches the collection until apply_to; dropping the copy is how the window cancels.
class ColumnRows final
{
public:
    enum class Move { up_1, up_10, to_top, down_1, down_10, to_bottom };
    enum class Group { all, none, editable, brickset };

    ColumnRows() = default;
    // One row per column record, in layout order.
    ColumnRows(const collection &c, const Catalogue &catalogue);

    const std::vector<column_row> &rows() const { return m_rows; }
    size_t size() const { return m_rows.size(); }
    void set_shown(size_t row, bool shown);

    // Moves the current row step by step, stopping at either end; returns the row's new
    // position. A current row outside the list moves nothing and comes back unchanged.
    size_t move(size_t current, Move move);
    // Replaces every tick: all, none, the properties the user enters (labels without "~") or
    // those from downloaded set data (labels with "~").
    void select(Group group);

    // The column records the rows stand for, top to bottom; the print flag is read back from
    // the row text's mark.
    std::vector<column> columns() const;
    // The layout becomes the rows. Not a change of the sets: the collection is not marked.
    void apply_to(collection &c) const { c.columns = columns(); }

private:
    std::vector<column_row> m_rows;
};

// Copies the widths shown in the main list into the layout: displayed[p] is the width of the
// list's column p, the p-th shown column record; the first one less its icon room.
void take_column_widths(collection &c, std::span<const int> displayed);

// The question before the layout goes back to the defaults.
QString reset_columns_question(const Texts &texts);
// Asks that question; on yes the default layout replaces the collection's (not marked as a
// change) and true comes back.
bool reset_column_layout(collection &c, const Texts &texts, UserPrompt &prompt);

} // namespace tandora
