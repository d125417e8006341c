// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/figure_overview.h"

#include "store/cache_records.h"
#include "store/records.h"

#include <QFileInfo>

#include <algorithm>

namespace tandora {

namespace {

// A figure count from a downloaded list drives loops: it is held to what a set can have.
constexpr qint64 max_copies = 999;

QString padded(QStringView part, qsizetype width)
{
    return part.size() >= width ? part.toString()
                                : QString(width - part.size(), u'0') + part.toString();
}

} // namespace

void FigureOverview::add_copy(const QString &label, const minifig &figure, bool separate)
{
    // Copies listed apart get keys no number can take.
    const QString key = separate ? u'\n' + QString::number(++m_separate_keys) : figure.number;
    auto it = m_index.find(key);
    if (it == m_index.end()) {
        figure_entry entry;
        entry.number = figure.number;
        entry.description = figure.description;
        entry.insets = figure.insets;
        entry.insets_count = figure.insets.size();
        entry.picture_path = m_picture_folder + figure.number + QStringLiteral(".png");
        auto size = m_picture_sizes.find(figure.number);
        if (size == m_picture_sizes.end()) {
            const QFileInfo info(entry.picture_path);
            size = m_picture_sizes.insert(figure.number, info.isFile() ? info.size() : -1);
        }
        entry.picture_size = *size;
        it = m_index.insert(key, m_entries.size());
        m_entries.push_back(std::move(entry));
    }
    figure_entry &entry = m_entries[*it];
    ++m_count;
    ++entry.sets[label];
    ++entry.quantity;
}

void FigureOverview::add_list(const QString &label, const database_bl &list, bool separate)
{
    for (const minifig &figure : list.minifigs.figlist) {
        const qint64 copies = std::clamp<qint64>(figure.quantity, 0, max_copies);
        for (qint64 n = 0; n < copies; ++n)
            add_copy(label, figure, separate);
    }
}

void FigureOverview::add_extra_figures(
    const QStringList &extra_figs,
    const std::function<const database_bl *(const QString &)> &find_list)
{
    for (const QString &extra : extra_figs) {
        const qsizetype colon = extra.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = extra.left(colon).toLower();
        const QString number = extra.mid(colon + 1).toLower();
        const database_bl *list = find_list(key);
        if (!list)
            continue;
        for (const minifig &figure : list->minifigs.figlist) {
            if (figure.number == number)
                add_copy(key + QStringLiteral(" *"), figure, false);
        }
    }
    finish();
}

void FigureOverview::finish()
{
    for (figure_entry &entry : m_entries) {
        QStringList labels = entry.sets.keys();
        std::sort(labels.begin(), labels.end(), [](const QString &a, const QString &b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        entry.sets_text = labels.join(QStringLiteral(", "));
        entry.set_sort_key.clear();
        if (!labels.isEmpty()) {
            const QString &first = labels.first();
            const qsizetype dash = first.indexOf(u'-');
            const QStringView whole(first);
            entry.set_sort_key = padded(dash < 0 ? whole : whole.left(dash), 10) + u'-' +
                                 padded(dash < 0 ? QStringView() : whole.mid(dash + 1), 3);
        }
    }
}

FigureOverview build_overview(const collection &c, const std::vector<size_t> &sets, bool separate,
                              const QString &picture_folder)
{
    FigureOverview overview(picture_folder);
    for (size_t position : sets) {
        if (position >= c.sets.size())
            continue;
        const own_set &set = c.sets[position];
        if (set.bl)
            overview.add_list(set_key(set), *set.bl, separate);
    }
    overview.finish();
    return overview;
}

std::vector<size_t> figure_rows(const FigureOverview &overview, int sort_state,
                                const QString &search)
{
    const std::vector<figure_entry> &entries = overview.entries();
    std::vector<size_t> rows;
    rows.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const figure_entry &e = entries[i];
        if (search.isEmpty() || e.description.toLower().contains(search) ||
            e.number.toUpper().contains(search))
            rows.push_back(i);
    }
    const int column = std::abs(sort_state);
    if (column < figure_column::number || column > figure_column::picture)
        return rows;
    const auto text = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive);
    };
    const auto compare = [&](const figure_entry &a, const figure_entry &b) -> int {
        switch (column) {
        case figure_column::number:
            return a.number.compare(b.number);
        case figure_column::quantity:
            return a.quantity < b.quantity ? -1 : a.quantity > b.quantity;
        case figure_column::description:
            return text(a.description, b.description);
        case figure_column::sets:
            return text(a.set_sort_key, b.set_sort_key);
        case figure_column::exclusive:
            return a.insets_count < b.insets_count ? -1 : a.insets_count > b.insets_count;
        default:
            return a.picture_size < b.picture_size ? -1 : a.picture_size > b.picture_size;
        }
    };
    const bool descending = sort_state < 0;
    std::stable_sort(rows.begin(), rows.end(), [&](size_t a, size_t b) {
        const int c = compare(entries[a], entries[b]);
        return descending ? c > 0 : c < 0;
    });
    return rows;
}

QString exclusivity_mark(qint64 insets_count)
{
    if (insets_count <= 0)
        return {};
    if (insets_count == 1)
        return QStringLiteral("★");
    return u'[' + QString::number(insets_count) + u']';
}

QString figure_cell(const figure_entry &entry, int column, bool grouped, qsizetype row)
{
    switch (column) {
    case figure_column::index:
        return QString::number(row);
    case figure_column::number:
        return entry.number.toUpper();
    case figure_column::quantity:
        return grouped ? QString::number(entry.quantity) : QString();
    case figure_column::description:
        return entry.description;
    case figure_column::sets:
        return entry.sets_text;
    case figure_column::exclusive:
        return exclusivity_mark(entry.insets_count);
    case figure_column::picture:
        return entry.picture_size >= 1 ? QStringLiteral("✓") : QString();
    default:
        return {};
    }
}

std::vector<size_t> tile_order(const FigureOverview &overview, int order)
{
    // Orders 1-8 are ascending and descending pairs of these columns.
    static constexpr int columns[] = {figure_column::number, figure_column::quantity,
                                      figure_column::description, figure_column::exclusive};
    if (order < 1 || order > 8)
        return figure_rows(overview, 0, QString());
    const int column = columns[(order - 1) / 2];
    return figure_rows(overview, order % 2 == 1 ? column : -column, QString());
}

} // namespace tandora
