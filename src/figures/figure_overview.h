// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tandora {

struct collection;
struct database_bl;
struct minifig;

// One row of the minifigure overview: a figure with its copies, or one copy.
struct figure_entry
{
    QString number; // lower case, as stored
    qint64 quantity = 0;
    QString description;
    QStringList insets;
    QMap<QString, qint64> sets; // set label -> copies from it; "<key> *" for additional figures
    QString sets_text;          // labels in case-insensitive order, joined by ", "
    QString set_sort_key;       // the first label with both parts right-aligned with "0"
    QString picture_path;       // picture folder + number + ".png"
    qint64 picture_size = -1;   // -1: no picture file
    qint64 insets_count = 0;
};

// Every figure of some sets, from their minifigure lists.
class FigureOverview final
{
public:
    explicit FigureOverview(QString picture_folder = QString())
        : m_picture_folder(std::move(picture_folder))
    {
    }

    // Adds each figure of the list quantity times (held to 0-999, so a broken list cannot
    // hang the program), under label. Separate: every copy gets a row of its own.
    void add_list(const QString &label, const database_bl &list, bool separate);
    // One copy of a figure.
    void add_copy(const QString &label, const minifig &figure, bool separate);
    // The collection's additional figures ("set key:number", both taken in lower case): one
    // copy of each matching figure of that set's list, labelled "<key> *", always grouped.
    // find_list gives the cached list of a set key, or nullptr.
    void add_extra_figures(const QStringList &extra_figs,
                           const std::function<const database_bl *(const QString &)> &find_list);
    // Sets sets_text and set_sort_key of every entry: once after the adding.
    void finish();

    qint64 count() const { return m_count; } // copies added
    const std::vector<figure_entry> &entries() const { return m_entries; }
    std::vector<figure_entry> &entries() { return m_entries; }

private:
    QString m_picture_folder;
    qint64 m_count = 0;
    std::vector<figure_entry> m_entries; // in the order first added
    QHash<QString, size_t> m_index;      // number -> its grouped entry
    // number -> picture path and size: one file query per figure
    QHash<QString, std::pair<QString, qint64>> m_pictures;
};

// The overview of the sets at the given positions of c.sets, in that order.
FigureOverview build_overview(const collection &c, const std::vector<size_t> &sets, bool separate,
                              const QString &picture_folder);

// The minifigure window's columns.
namespace figure_column {
inline constexpr int index = 0, number = 1, quantity = 2, description = 3, sets = 4, exclusive = 5,
                     picture = 6, count = 7;
}

// The entries to list, in order: sorted by sort_state (column 1-6, negative for descending)
// and kept by the search text (lower-case descriptions and upper-case numbers containing it,
// letter case counting).
std::vector<size_t> figure_rows(const FigureOverview &overview, int sort_state,
                                const QString &search);

// A cell as the window shows it; row is the running number from 1.
QString figure_cell(const figure_entry &entry, int column, bool grouped, qsizetype row);

// The tool tip of the sets column: every set of the entry in the column's order, with the
// copies from it when more than one ("10030-1 (2)"), six to a line.
QString figure_sets_tip(const figure_entry &entry);

// Empty without data, "★" for a figure of one set only, else "[n]".
QString exclusivity_mark(qint64 insets_count);

// The tile order of the set info panel (0: as added; 1-8: number, quantity, description,
// insets count, each ascending then descending).
std::vector<size_t> tile_order(const FigureOverview &overview, int order);

} // namespace tandora
