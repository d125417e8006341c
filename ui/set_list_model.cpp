// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_list_model.h"

#include "artwork.h"
#include "properties/catalogue.h"
#include "properties/property_values.h"
#include "setlist/list_columns.h"
#include "setlist/set_list.h"

#include <QBrush>
#include <QColor>

namespace tandora {

namespace {

// The row colour a set was given (stored as 0xBBGGRR).
QColor row_colour(const own_set &set)
{
    // For example 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(int(set.color & 0xFF), int((set.color >> 8) & 0xFF),
                  int((set.color >> 16) & 0xFF));
}

QColor text_colour(CellColour colour)
{
    switch (colour) {
    case CellColour::green:
        return QColor(0, 128, 0);
    case CellColour::red:
        return QColor(255, 0, 0);
    case CellColour::orange:
        return QColor(205, 133, 0);
    case CellColour::blue:
        return QColor(0, 100, 213);
    case CellColour::standard:
        break;
    }
    // The standard colour is an invalid QColor, which data() turns into no brush so the view's
    // palette applies.
    return QColor();
}

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Centre:
        return Qt::AlignCenter;
    case Align::Left:
        break;
    }
    // Left is also the fallback; right and left are centred vertically.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

// The model keeps references to the collection, the row list and the catalogue, so all three must
// outlive it.
SetListModel::SetListModel(const collection &c, const SetList &rows, const Catalogue &catalogue,
                           QObject *parent)
    : QAbstractTableModel(parent)
    , m_collection(c)
    , m_rows(rows)
    , m_catalogue(catalogue)
{
}

void SetListModel::set_columns(std::vector<qint64> ids)
{
    // A reset rather than a data change, because the column count changes and views must rebuild
    // their columns.
    beginResetModel();
    m_columns = std::move(ids);
    endResetModel();
}

void SetListModel::reset_rows()
{
    // The rows are read through m_rows on demand, so an empty reset is enough to make views reread
    // the count and every cell after the row list changed.
    beginResetModel();
    endResetModel();
}

void SetListModel::redraw()
{
    // Same shape, new values: every cell and header is announced as changed; the guards keep
    // index() from being asked for row or column -1 on an empty table.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int SetListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no item has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SetListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SetListModel::data(const QModelIndex &index, int role) const
{
    // Without a context no cell text or value can be computed, so every role is empty.
    if (!m_context || !index.isValid() || size_t(index.row()) >= m_rows.size() ||
        size_t(index.column()) >= m_columns.size())
        return {};
    // The row number maps through the list's order to the set's position in the collection.
    const own_set &set = m_collection.sets[m_rows.set_at(size_t(index.row()))];
    const qint64 id = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell_text(*m_context, set, id, index.row());
    case Qt::ForegroundRole: {
        // The value is only computed for columns whose colour depends on it.
        const double value =
            colour_needs_value(id) ? compute_value(*m_context, set, id, index.row()).number : 0;
        QColor colour = text_colour(cell_colour(id, set, value));
        // On a row colour the palette's text (light in the dark appearance) may not be
        // readable: black or white, whichever stands out.
        if (!colour.isValid() && set.color >= 0) {
            const QColor row = row_colour(set);
            // Weighted brightness in thousandths: a row of (200, 200, 0) gives (59800 + 117400 +
            // 0) / 1000 = 177, so the text is black; (0, 0, 128) gives 14, so white.
            const int luminance = (299 * row.red() + 587 * row.green() + 114 * row.blue()) / 1000;
            colour = luminance >= 128 ? Qt::black : Qt::white;
        }
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::BackgroundRole:
        // A negative colour means the row has none, and the text colour above is then left to the
        // palette too.
        if (set.color < 0)
            return {};
        return QBrush(row_colour(set));
    case Qt::DecorationRole: {
        // Only the first column carries the row's icon.
        if (index.column() != 0)
            return {};
        const row_icon icon = row_icon_of(set, m_collection.view_settings);
        switch (icon.kind) {
        case row_icon::Kind::marker:
            return artwork::marker_icon(icon.index);
        case row_icon::Kind::template_icon:
            return artwork::template_icon(icon.index);
        case row_icon::Kind::none:
            break;
        }
        return {};
    }
    case Qt::TextAlignmentRole:
        return int(alignment(property_def_of(id).align));
    default:
        return {};
    }
}

QVariant SetListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range have no data.
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size())
        return {};
    const qint64 id = m_columns[size_t(section)];
    switch (role) {
    // The sort mark is the header's sort indicator, so that a shortened title keeps it.
    case Qt::DisplayRole:
        return m_catalogue.label(id);
    case Qt::TextAlignmentRole:
        return int(alignment(property_def_of(id).align));
    // The whole title, for the columns too narrow to show it.
    case Qt::ToolTipRole:
        return m_catalogue.label_with_unit(id);
    default:
        return {};
    }
}

} // namespace tandora
