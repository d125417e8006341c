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

// Left-pads part with '0' up to width and leaves longer parts as they are: "10030" at width 10
// gives "0000010030".
QString padded(QStringView part, qsizetype width)
{
    return part.size() >= width ? part.toString()
                                : QString(width - part.size(), u'0') + part.toString();
}

} // namespace

// A grouped copy finds its entry through m_index by figure number; a separate copy keeps at at the
// end, so it always starts a new entry. Either way the picture lookup is cached by number, so
// separate rows of one figure share one file query.
void FigureOverview::add_copy(const QString &label, const minifig &figure, bool separate)
{
    // A copy listed apart gets an entry of its own that no later copy looks up.
    size_t at = m_entries.size();
    if (!separate) {
        // When the number is new, its index is stored as the position the entry is about to take,
        // so later grouped copies of it land on the entry pushed below.
        const auto found = m_index.constFind(figure.number);
        if (found != m_index.cend())
            at = *found;
        else
            m_index.insert(figure.number, at);
    }
    if (at == m_entries.size()) {
        figure_entry entry;
        entry.number = figure.number;
        entry.description = figure.description;
        entry.insets = figure.insets;
        entry.insets_count = figure.insets.size();
        // One file query and one path per figure, shared by all its entries.
        auto picture = m_pictures.find(figure.number);
        if (picture == m_pictures.end()) {
            const QString path = m_picture_folder + figure.number + QStringLiteral(".png");
            const QFileInfo info(path);
            // A missing file is stored as size -1; an empty file gets size 0, which the picture
            // column also shows without a check mark.
            picture = m_pictures.insert(figure.number, {path, info.isFile() ? info.size() : -1});
        }
        entry.picture_path = picture->first;
        entry.picture_size = picture->second;
        m_entries.push_back(std::move(entry));
    }
    figure_entry &entry = m_entries[at];
    // m_count counts every copy added, while quantity and sets[label] count only the copies that
    // fell into this entry.
    ++m_count;
    ++entry.sets[label];
    ++entry.quantity;
}

void FigureOverview::add_list(const QString &label, const database_bl &list, bool separate)
{
    for (const minifig &figure : list.minifigs.figlist) {
        // A negative quantity adds nothing and, for example, 5000 adds 999 copies.
        const qint64 copies = std::clamp<qint64>(figure.quantity, 0, max_copies);
        for (qint64 n = 0; n < copies; ++n)
            add_copy(label, figure, separate);
    }
}

void FigureOverview::add_extra_figures(
    const QStringList &extra_figs,
    const std::function<const database_bl *(const QString &)> &find_list)
{
    // Entries without a colon, or whose set key finds no list, are skipped. Every figure of the
    // list with that number adds one copy, always grouped, and finish runs at the end so the new
    // labels reach sets_text.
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

// Rebuilds both texts from the sets map, so it can run again after more copies are added.
void FigureOverview::finish()
{
    for (figure_entry &entry : m_entries) {
        QStringList labels = entry.sets.keys();
        std::sort(labels.begin(), labels.end(), [](const QString &a, const QString &b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            // Labels equal apart from letter case are ordered by the case-sensitive comparison, so
            // the order does not depend on how the map's keys came.
            return c != 0 ? c < 0 : a < b;
        });
        entry.sets_text = labels.join(QStringLiteral(", "));
        entry.set_sort_key.clear();
        if (!labels.isEmpty()) {
            const QString &first = labels.first();
            const qsizetype dash = first.indexOf(u'-');
            const QStringView whole(first);
            // Right-aligning both parts makes text order follow the numbers: "999-1" becomes
            // "0000000999-001" and sorts before "10030-1", "0000010030-001"; a label without a
            // dash gets "-000".
            entry.set_sort_key = padded(dash < 0 ? whole : whole.left(dash), 10) + u'-' +
                                 padded(dash < 0 ? QStringView() : whole.mid(dash + 1), 3);
        }
    }
}

QString figure_sets_tip(const figure_entry &entry)
{
    constexpr int per_line = 6;
    QString tip;
    int on_line = 0;
    for (const QString &label : entry.sets_text.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        // After six labels the separator becomes a comma and a line break, so a seventh label
        // starts the second line.
        if (on_line == per_line) {
            tip += QStringLiteral(",\n");
            on_line = 0;
        } else if (on_line > 0) {
            tip += QStringLiteral(", ");
        }
        tip += label;
        if (const qint64 copies = entry.sets.value(label); copies > 1)
            tip += QStringLiteral(" (") + QString::number(copies) + u')';
        ++on_line;
    }
    return tip;
}

FigureOverview build_overview(const collection &c, const std::vector<size_t> &sets, bool separate,
                              const QString &picture_folder)
{
    FigureOverview overview(picture_folder);
    // Positions beyond the collection and sets without a minifigure list add nothing; each set's
    // copies are labelled with its set key.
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
        // The search text is compared as given, so it only matches when its letter case fits the
        // lowered description or the raised number.
        if (search.isEmpty() || e.description.toLower().contains(search) ||
            e.number.toUpper().contains(search))
            rows.push_back(i);
    }
    const int column = std::abs(sort_state);
    // Sort state 0, the index column and unknown columns keep the entries in the order they were
    // first added.
    if (column < figure_column::number || column > figure_column::picture)
        return rows;
    const bool descending = sort_state < 0;
    const auto sorted = [&](const auto &key_of) {
        // Each entry's key is made once: folding the letter case in every comparison would
        // cost more than the whole rest of a refresh.
        using Key = std::decay_t<decltype(key_of(entries.front()))>;
        // The key type follows the lambda: QString for the texts, qint64 for the counts and the
        // picture size.
        std::vector<std::pair<Key, size_t>> keyed;
        keyed.reserve(rows.size());
        for (size_t row : rows)
            keyed.emplace_back(key_of(entries[row]), row);
        // The stable sort keeps equal keys in their order of adding, in descending order too,
        // since only the comparison is turned round.
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto &a, const auto &b) {
            return descending ? b.first < a.first : a.first < b.first;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            rows[i] = keyed[i].second;
    };
    switch (column) {
    case figure_column::number:
        sorted([](const figure_entry &e) { return e.number; });
        break;
    case figure_column::quantity:
        sorted([](const figure_entry &e) { return e.quantity; });
        break;
    case figure_column::description:
        sorted([](const figure_entry &e) { return e.description.toCaseFolded(); });
        break;
    case figure_column::sets:
        sorted([](const figure_entry &e) { return e.set_sort_key.toCaseFolded(); });
        break;
    case figure_column::exclusive:
        sorted([](const figure_entry &e) { return e.insets_count; });
        break;
    // Only the picture column is left here, sorted by file size, with -1 for files that are
    // missing.
    default:
        sorted([](const figure_entry &e) { return e.picture_size; });
        break;
    }
    return rows;
}

QString exclusivity_mark(qint64 insets_count)
{
    if (insets_count <= 0)
        return {};
    if (insets_count == 1)
        return QStringLiteral("★");
    // For example, 3 gives "[3]".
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
        // Ungrouped rows hold one copy each, so their quantity cell stays empty.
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
    // Odd orders sort ascending, even ones descending: order 4 picks columns[1], the quantity,
    // with a negative state.
    const int column = columns[(order - 1) / 2];
    return figure_rows(overview, order % 2 == 1 ? column : -column, QString());
}

} // namespace tandora
