// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "secondary_window.h"
#include "setlist/column_rows.h"

#include <array>
#include <functional>
#include <vector>

class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tandora {

class Catalogue;
class Texts;

// The column window: the properties as a list with check boxes (ticked = shown as a column),
// buttons that move the chosen row, buttons that tick rows by groups, and OK and Cancel.
// It blocks the main window while it is shown. The rows are a working copy of the layout: OK
// hands the edited layout over, Cancel, the close button and Escape drop it.
class ColumnWindow final : public SecondaryWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColumnWindow)

public:
    static constexpr QSize content_size{392, 472};
    // The move buttons from top to bottom.
    enum Move { top, up_10, up_1, down_1, down_10, bottom, move_count };
    // The group buttons from top to bottom.
    enum Group { select_none, select_all, select_editable, select_brickset, group_count };

    ColumnWindow(const Texts &texts, QWidget *main);

    // Fills the rows from the collection's layout (the first row current) and shows the window.
    // applied receives the new column records when the user confirms with OK, after the
    // window has hidden itself.
    void open_with(const collection &c, const Catalogue &catalogue,
                   std::function<void(std::vector<column>)> applied);
    const ColumnRows &working_copy() const { return m_rows; }

    QTreeWidget *column_list() const { return m_list; }
    QToolButton *move_button(Move move) const { return m_moves[size_t(move)]; }
    QToolButton *group_button(Group group) const { return m_groups[size_t(group)]; }
    QPushButton *ok_button() const { return m_ok; }
    QPushButton *cancel_button() const { return m_cancel; }

private:
    void apply_artwork();
    // The list's rows from the working copy, with the row current and selected.
    void fill_list(int current);
    void item_changed(QTreeWidgetItem *item);
    void move_row(ColumnRows::Move move);
    void select_group(ColumnRows::Group group);
    void apply_columns();

    ColumnRows m_rows;
    std::function<void(std::vector<column>)> m_applied;
    bool m_filling = false;

    QTreeWidget *m_list;
    std::array<QToolButton *, move_count> m_moves{};
    std::array<QToolButton *, group_count> m_groups{};
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace tandora
