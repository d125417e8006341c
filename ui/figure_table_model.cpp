// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figure_table_model.h"

namespace tandora {

FigureTableModel::FigureTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void FigureTableModel::set_content(figure_window_content content, bool grouped)
{
    // Resetting the model around the swap keeps views from touching row indices into the old
    // content. The rows are cleared because they index the old overview, so the model shows
    // nothing until set_rows is called.
    beginResetModel();
    m_content = std::move(content);
    m_grouped = grouped;
    m_rows.clear();
    endResetModel();
}

void FigureTableModel::set_rows(std::vector<size_t> rows, QStringList headers)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_headers = std::move(headers);
    endResetModel();
    // The reset does not cover the header texts, which change with the sort state. All columns are
    // announced explicitly so the view repaints their titles.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, figure_column::count - 1);
}

const figure_entry *FigureTableModel::entry_at(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return nullptr;
    // m_rows maps a view row to an index in the overview's entries. Example: m_rows {4, 0} makes
    // row 0 show entry 4.
    return &m_content.overview.entries()[m_rows[size_t(row)]];
}

void FigureTableModel::picture_stored(const QString &number, qint64 size)
{
    std::vector<figure_entry> &entries = m_content.overview.entries();
    // Every row is checked, not just the first match, because the same figure number can appear on
    // several rows.
    for (size_t row = 0; row < m_rows.size(); ++row) {
        figure_entry &e = entries[m_rows[row]];
        if (e.number != number)
            continue;
        e.picture_size = size;
        const QModelIndex cell = index(int(row), figure_column::picture);
        // Only the picture cell of each matching row is repainted.
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

int FigureTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FigureTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : figure_column::count;
}

QVariant FigureTableModel::data(const QModelIndex &index, int role) const
{
    const figure_entry *e = entry_at(index.row());
    if (!e)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The last argument is the row's 1-based position on screen, so row 0 is passed as 1.
        return figure_cell(*e, index.column(), m_grouped, index.row() + 1);
    // What a narrow column cuts short: the whole name, every set.
    case Qt::ToolTipRole:
        switch (index.column()) {
        case figure_column::description:
            return e->description;
        case figure_column::sets:
            return figure_sets_tip(*e);
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case figure_column::number:
        case figure_column::quantity:
        case figure_column::exclusive:
        case figure_column::picture:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant FigureTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal titles exist, and the same title serves as the tooltip. Any section outside
    // m_headers returns an empty variant.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return m_headers[section];
}

} // namespace tandora
