// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_list.h"

#include "app/session.h"
#include "app/shell.h"
#include "core/texts.h"
#include "empty_collection_panel.h"
#include "list_header.h"
#include "properties/catalogue.h"
#include "properties/property_scope.h"
#include "set_list_model.h"
#include "setlist/list_columns.h"
#include "setlist/sort.h"
#include "setlist/status_sums.h"
#include "status_fields.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QSet>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

namespace tandora {

namespace {

// The first shown column is wider on screen by the room for the row icon.
constexpr int icon_room = 18;

} // namespace

MainList::MainList(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
{
    collection &c = m_parts.session.current();
    m_model = new SetListModel(c, m_rows, m_parts.properties.catalogue(), this);
    m_rows.set_filters(&m_quick, &m_current);
    rebuild_context();

    QTableView *view = m_parts.view;
    view->setHorizontalHeader(new ListHeader(view));
    view->setModel(m_model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The mark of the sort column; the collection decides it, not the header's own click
    // handling (update_headers sets it again after every click).
    header->setSortIndicatorShown(true);
    // Rows of one height let the view place 50,000 rows without measuring them.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->hide();

    connect(header, &QHeaderView::sectionClicked, this, &MainList::header_clicked);
    connect(header, &QHeaderView::sectionResized, this, &MainList::section_resized);
    connect(view, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT open_editor_requested(m_rows.set_at(size_t(index.row())));
    });
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, view);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (const std::optional<size_t> set = current_set())
                Q_EMIT open_editor_requested(*set);
        });
    }
    connect(view, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        Q_EMIT context_menu_requested(m_parts.view->viewport()->mapToGlobal(pos));
    });
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainList::selection_changed);
}

MainList::~MainList() = default;

// The formats and options as they are now; the quantities stay as last counted.
void MainList::rebuild_context()
{
    m_context =
        &m_parts.properties.context(m_parts.session.current(), PropertyScope::Quantities::keep);
    m_model->set_context(m_context);
}

void MainList::build_columns()
{
    collection &c = m_parts.session.current();
    m_parts.properties.count_quantities(c);
    rebuild_context();
    m_building = true;
    m_model->set_columns(visible_property_ids(c));
    QHeaderView *header = m_parts.view->horizontalHeader();
    int section = 0;
    for (const column &col : c.columns) {
        if (col.cHide != 0 || !is_property_id(col.valID))
            continue;
        header->resizeSection(section, shown_width(col, section) + (section == 0 ? icon_room : 0));
        ++section;
    }
    m_building = false;
    show_sort_mark();
}

// The default widths are counted for a smaller font than most desktops use: a column the user
// has not widened or narrowed gets the room its title and sort mark need at the list's font, up
// to twice its width; a longer title is shortened with "…" (its tooltip is the whole title).
int MainList::shown_width(const column &col, int section) const
{
    const int width = int(col.width);
    const qint64 fallback = default_column(col.valID).width;
    if (col.width != fallback)
        return width;
    const int title = header_title_width(m_parts.view->horizontalHeader(), section,
                                         m_parts.properties.catalogue().label(col.valID));
    return std::clamp(title, width, 2 * width);
}

void MainList::update_headers()
{
    show_sort_mark();
    m_model->redraw();
}

void MainList::show_sort_mark()
{
    const collection &c = m_parts.session.current();
    const std::vector<qint64> &columns = m_model->columns();
    const auto found = std::find(columns.begin(), columns.end(), c.sort_col);
    // -1: the sort column is not shown, so no title carries the mark.
    const int section = found == columns.end() ? -1 : int(found - columns.begin());
    m_parts.view->horizontalHeader()->setSortIndicator(
        section, c.sort_dir == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

std::optional<size_t> MainList::current_row() const
{
    const QModelIndex current = m_parts.view->currentIndex();
    if (!current.isValid() || size_t(current.row()) >= m_rows.size())
        return std::nullopt;
    return size_t(current.row());
}

std::optional<size_t> MainList::current_set() const
{
    const std::optional<size_t> row = current_row();
    if (!row)
        return std::nullopt;
    return m_rows.set_at(*row);
}

void MainList::set_current_row(size_t row)
{
    if (row >= m_rows.size())
        return;
    const QModelIndex index = m_model->index(int(row), 0);
    m_parts.view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    m_parts.view->scrollTo(index);
}

std::vector<size_t> MainList::selected_sets() const
{
    // Rows come in the order they were selected; the list's order is the one that counts.
    std::vector<size_t> rows;
    const QModelIndexList selected = m_parts.view->selectionModel()->selectedRows();
    rows.reserve(size_t(selected.size()));
    for (const QModelIndex &index : selected)
        rows.push_back(size_t(index.row()));
    std::sort(rows.begin(), rows.end());
    std::vector<size_t> sets;
    sets.reserve(rows.size());
    for (const size_t row : rows)
        sets.push_back(m_rows.set_at(row));
    return sets;
}

void MainList::select_set_keys(const QStringList &keys)
{
    const QSet<QString> wanted(keys.begin(), keys.end());
    const collection &c = m_parts.session.current();
    select_rows([&](size_t set) { return wanted.contains(set_key(c.sets[set])); }, true);
}

void MainList::select_sets(const std::function<bool(size_t)> &passes)
{
    select_rows(passes, false);
}

void MainList::select_rows(const std::function<bool(size_t)> &passes, bool first_current)
{
    // Runs of neighbouring rows make one range each, and the view takes them in one call.
    QItemSelection selection;
    std::optional<int> first;
    int run_start = -1;
    const int last_column = m_model->columnCount() - 1;
    const auto close_run = [&](int end) {
        if (run_start >= 0)
            selection.select(m_model->index(run_start, 0), m_model->index(end, last_column));
        run_start = -1;
    };
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (passes(m_rows.set_at(row))) {
            if (!first)
                first = int(row);
            if (run_start < 0)
                run_start = int(row);
        } else {
            close_run(int(row) - 1);
        }
    }
    close_run(int(m_rows.size()) - 1);
    QItemSelectionModel *model = m_parts.view->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (first && first_current) {
        const QModelIndex index = m_model->index(*first, 0);
        model->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_parts.view->scrollTo(index);
    }
    m_parts.deferred.info_panel = true;
    m_parts.deferred.sums = true;
}

std::optional<size_t> MainList::refill(std::optional<size_t> keep)
{
    rebuild_context();
    const std::optional<size_t> target =
        m_rows.refresh(*m_context, m_parts.session.current(), keep);
    // Whoever holds a position (the editor's set) learns where the sort put it, before
    // anything else can ask for it.
    Q_EMIT sets_moved(m_rows.moved_from());
    m_model->reset_rows();
    show_empty_panel();
    m_parts.deferred.info_panel = true;
    m_parts.deferred.sums = true;
    m_parts.deferred.figures = true;
    return target;
}

void MainList::refresh_list(std::optional<size_t> keep)
{
    if (const std::optional<size_t> target = refill(keep ? keep : current_set()))
        set_current_row(*target);
}

void MainList::refresh_selecting(std::span<const quint64> sets, std::optional<quint64> current)
{
    const collection &c = m_parts.session.current();
    const QSet<quint64> wanted(sets.begin(), sets.end());
    const std::optional<quint64> leading = current        ? current
                                           : sets.empty() ? std::nullopt
                                                          : std::optional<quint64>(sets.front());
    // The positions the list holds may be stale (an undo rebuilt the collection): the set to
    // keep current is found by its serial.
    std::optional<size_t> keep;
    for (size_t i = 0; leading && i < c.sets.size(); ++i) {
        if (c.sets[i].serial == *leading) {
            keep = i;
            break;
        }
    }
    const std::optional<size_t> target = refill(keep);
    if (target && keep)
        set_current_row(*target);
    if (!wanted.isEmpty())
        select_rows([&](size_t set) { return wanted.contains(c.sets[set].serial); }, !keep);
}

void MainList::show_empty_panel()
{
    if (m_parts.empty_panel)
        m_parts.empty_panel->setVisible(m_parts.session.current().sets.empty());
}

void MainList::redraw_rows(std::optional<size_t> set_position)
{
    rebuild_context();
    if (!set_position) {
        m_model->redraw();
    } else if (const std::optional<size_t> row = m_rows.row_of(*set_position)) {
        Q_EMIT m_model->dataChanged(m_model->index(int(*row), 0),
                                    m_model->index(int(*row), m_model->columnCount() - 1));
    }
    m_parts.deferred.info_panel = true;
    m_parts.deferred.sums = true;
}

void MainList::contents_changed()
{
    m_parts.properties.count_quantities(m_parts.session.current());
    m_parts.deferred.info_panel = true;
    m_parts.deferred.sums = true;
}

void MainList::sum_up()
{
    const QItemSelectionModel *selection = m_parts.view->selectionModel();
    const status_sums sums = tandora::sum_up(*m_context, m_rows, [&](size_t row) {
        return selection->isRowSelected(int(row), QModelIndex());
    });
    const std::array<QString, 16> texts = status_texts(*m_context, m_parts.texts, sums);
    for (int field = 0; field < 16; field += 2)
        m_parts.status->set_text(field, texts[size_t(field)]);
}

void MainList::header_clicked(int section)
{
    const std::vector<qint64> &columns = m_model->columns();
    if (section < 0 || size_t(section) >= columns.size())
        return;
    sort_by_column(m_parts.session.current(), columns[size_t(section)]);
    update_headers();
    refresh_list();
}

// The widths the user drags are kept in the layout; the first column without its icon room.
void MainList::section_resized(int section, int, int new_size)
{
    if (m_building)
        return;
    collection &c = m_parts.session.current();
    int shown = 0;
    for (column &col : c.columns) {
        if (col.cHide != 0 || !is_property_id(col.valID))
            continue;
        if (shown == section) {
            col.width = std::max(0, new_size - (section == 0 ? icon_room : 0));
            return;
        }
        ++shown;
    }
}

void MainList::selection_changed()
{
    m_parts.deferred.info_panel = true;
    if (has_bit(m_parts.session.current().view_settings, view_bit::sum_selection)) {
        m_parts.deferred.sums = true;
        m_parts.deferred.figures = true;
    }
}

} // namespace tandora
