// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setlist/quick_filter.h"
#include "setlist/set_list.h"

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QTableView;

namespace tandora {

class EmptyCollectionPanel;
class PropertyScope;
class Session;
class SetListModel;
class StatusFields;
class Texts;
struct DeferredActions;

// The main set list: its columns from the collection's layout, the rows sorted and filtered
// by the core, colours and icons, the selection kept across refreshes, header clicks, column
// widths, and the status bar sums.
class MainList final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainList)

public:
    struct Parts
    {
        QTableView *view;
        StatusFields *status;
        Session &session;
        PropertyScope &properties;
        const Texts &texts;
        DeferredActions &deferred;
        // Shown over the list while the collection has no sets.
        EmptyCollectionPanel *empty_panel;
    };

    explicit MainList(Parts parts, QObject *parent = nullptr);
    ~MainList() override;

    // Columns from the collection's layout (after a load, New, Reset columns, the column
    // window), then the quantity table and the titles.
    void build_columns();
    // Sorts, filters and fills the rows; keep is the position of the set to keep selected,
    // the current row's set when none is given.
    void refresh_list(std::optional<size_t> keep = std::nullopt);
    // Rows drawn again with the formats and options as they are now: the row of one set, or
    // every row.
    void redraw_rows(std::optional<size_t> set_position = std::nullopt);
    // The collection's contents changed: quantities counted again, panels and sums refreshed.
    void contents_changed();
    // The titles again, with the sort mark on the sort column.
    void update_headers();
    // The status bar sums.
    void sum_up();

    SetList &rows() { return m_rows; }
    // The two filters the list asks; the panels mirror their widgets into them and refresh.
    QuickFilter &quick_filter() { return m_quick; }
    filter &current_filter() { return m_current; }
    SetListModel &model() { return *m_model; }
    // The position in the collection of the current row's set.
    std::optional<size_t> current_set() const;
    std::optional<size_t> current_row() const;
    // The row becomes the current and only selected row.
    void set_current_row(size_t row);
    // The positions of the selected rows' sets, in list order.
    std::vector<size_t> selected_sets() const;
    // Exactly the rows whose set key is one of these are selected, the first of them current;
    // then the panel and the sums follow.
    void select_set_keys(const QStringList &keys);
    // Exactly the rows whose set (by its position) passes are selected; the current row stays.
    // Then the panel and the sums follow.
    void select_sets(const std::function<bool(size_t)> &passes);
    // Sorts, filters and fills the rows, then selects the listed sets of these serials, with
    // the set of current (or else the first of them) as the current row.
    void refresh_selecting(std::span<const quint64> sets, std::optional<quint64> current);

Q_SIGNALS:
    // Double click or Return on a row.
    void open_editor_requested(size_t set_position);
    void context_menu_requested(const QPoint &global_position);
    // The list was refreshed and its sort may have moved the sets: moved_from[i] is the
    // position the set now at i had before.
    void sets_moved(std::span<const size_t> moved_from);

private:
    void rebuild_context();
    void show_empty_panel();
    // The rows built anew from the collection, the set at keep placed by the sort; the row it
    // is in now, when listed. The panels beside the list follow later.
    std::optional<size_t> refill(std::optional<size_t> keep);
    // The width a column of the layout is shown at (without the first column's icon room).
    int shown_width(const column &col, int section) const;
    // The header's sort indicator on the column of the collection's sort property.
    void show_sort_mark();
    void header_clicked(int section);
    void section_resized(int section, int old_size, int new_size);
    void selection_changed();
    // The rows whose set passes become the selection; the first of them current when asked.
    void select_rows(const std::function<bool(size_t)> &passes, bool first_current);

    Parts m_parts;
    QuickFilter m_quick;
    filter m_current; // the extended filter being edited; survives loading another file
    SetList m_rows;
    SetListModel *m_model = nullptr;
    const PropertyContext *m_context = nullptr;
    bool m_building = false;
};

} // namespace tandora
