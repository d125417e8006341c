// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "figures/figure_window.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace tandora {

// The rows of the minifigure window: the entries of the overview in the order the core sorted
// and filtered them. Texts are made for the rows on screen only.
class FigureTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FigureTableModel)

public:
    explicit FigureTableModel(QObject *parent = nullptr);

    void set_content(figure_window_content content, bool grouped);
    // The entries to show, in order, and the headers that go with the order.
    void set_rows(std::vector<size_t> rows, QStringList headers);

    const figure_window_content &content() const { return m_content; }
    // The entry of a row, or nullptr.
    const figure_entry *entry_at(int row) const;
    // The figure's picture is on disk now: the mark of every row of that figure.
    void picture_stored(const QString &number, qint64 size);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    figure_window_content m_content;
    std::vector<size_t> m_rows;
    QStringList m_headers;
    bool m_grouped = true;
};

} // namespace tandora
