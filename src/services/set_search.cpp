// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/set_search.h"

#include "core/folding.h"
#include "services/offline_catalogue.h"
#include "services/set_data_cache.h"
#include "store/cache_records.h"

#include <algorithm>
#include <tuple>

namespace tandora {

namespace {

// Joins the two with " - " only when both are present, else returns whichever is non-empty: "City"
// and "Police" give "City - Police", "" and "Police" give "Police", and two empty views give an
// empty text.
QString theme_text(QStringView theme, QStringView subtheme)
{
    if (subtheme.isEmpty())
        return theme.toString();
    if (theme.isEmpty())
        return subtheme.toString();
    QString text = theme.toString();
    text.append(u" - ").append(subtheme);
    return text;
}

// The space between folded name and folded theme stops a word from matching across the two; a
// search word is never split on it, since search splits its words on spaces.
QString folded_text(const set_proposal &shown)
{
    QString text;
    text.reserve(shown.name.size() + shown.theme.size() + 1);
    append_folded(text, shown.name);
    text += u' ';
    append_folded(text, shown.theme);
    return text;
}

// The set number of a folded key: the part before its variant.
QStringView base_of(QStringView key)
{
    // Cuts at the last dash, so "10294-2" gives "10294", "a-b-3" gives "a-b", and a key without a
    // dash comes back whole.
    const qsizetype dash = key.lastIndexOf(u'-');
    return dash < 0 ? key : key.first(dash);
}

// Letters and digits count as word characters; a space, dash or other punctuation before a match
// lets it start a word.
bool is_word_char(QChar c)
{
    return c.isLetterOrNumber();
}

// Every word is in the text; *at_starts tells whether each also starts a word there.
bool holds_words(QStringView text, const QList<QStringView> &words, bool *at_starts)
{
    *at_starts = true;
    // Each word returns false at its first miss, so *at_starts only means something when the
    // result is true. A word seen inside another word is looked for again further on: in "castle
    // rock", "rock" at 7 follows a space and starts a word, while "ock" at 8 follows "r" and has
    // no later occurrence, so it does not.
    for (const QStringView word : words) {
        qsizetype at = text.indexOf(word);
        if (at < 0)
            return false;
        bool starts = false;
        for (; at >= 0 && !starts; at = text.indexOf(word, at + 1))
            starts = at == 0 || !is_word_char(text[at - 1]);
        *at_starts = *at_starts && starts;
    }
    return true;
}

} // namespace

void SetSearch::prepare(const SetDataCache &cache)
{
    // A different cache object or a changed generation makes the index stale; on the first call
    // m_cache is null, so it is always built.
    if (m_cache != &cache || m_built_for != cache.generation())
        build(cache);
}

// Catalogue items are pushed first, in catalogue order, so that m_items[i] is catalogue entry i
// while for_each_bs runs; the sort must stay after that loop or the indexes below would point at
// other sets.
void SetSearch::build(const SetDataCache &cache)
{
    m_cache = &cache;
    m_built_for = cache.generation();
    m_items.clear();
    const OfflineCatalogue &catalogue = cache.catalogue();
    m_items.reserve(size_t(catalogue.size()) + cache.bs_count());
    for (qint64 i = 0; i < catalogue.size(); ++i) {
        const catalogue_entry e = catalogue.at(i);
        item it;
        it.shown = {.key = e.key.toString(),
                    .name = e.name.toString(),
                    .year = e.year,
                    .theme = theme_text(e.theme, e.subtheme)};
        it.folded_key = fold_case(e.key);
        it.folded_text = folded_text(it.shown);
        m_items.push_back(std::move(it));
    }
    // The downloaded data names a set better than the catalogue does.
    cache.for_each_bs([&](const QString &key, const database_bs &record) {
        const api3_sets &s = record.set();
        const QString name = s.name.trimmed();
        // A downloaded record without a name is skipped, so the catalogue's texts stay for that
        // set, or the set is not indexed at all.
        if (name.isEmpty())
            return;
        set_proposal shown{.key = key,
                           .name = name,
                           .year = s.year,
                           .theme = theme_text(s.theme.trimmed(), s.subtheme.trimmed())};
        const std::optional<qint64> known = catalogue.find(key);
        // A set the catalogue knows is overwritten in place, using the catalogue index as the item
        // index; an unknown one is appended.
        item &it = known ? m_items[size_t(*known)] : m_items.emplace_back();
        it.folded_key = fold_case(key);
        it.folded_text = folded_text(shown);
        it.shown = std::move(shown);
    });
    // The order by folded key is what the lower_bound scans in search and find_number rely on.
    std::sort(m_items.begin(), m_items.end(),
              [](const item &a, const item &b) { return a.folded_key < b.folded_key; });
}

std::vector<set_proposal> SetSearch::search(const SetDataCache &cache, QStringView text)
{
    prepare(cache);
    const QString folded = fold_case(text.trimmed());
    const QList<QStringView> words = QStringView(folded).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    // (group, order within the group, a tie-breaker, item): smaller is better.
    using ranked = std::tuple<int, qint64, qint64, size_t>;
    std::vector<ranked> found;
    std::vector<char> taken;
    // With one word, every key starting with it is ranked: for "10294", "10294" and "10294-1" land
    // in group 0, "10294-2" in group 1 because its base is the word, "102940-1" in group 2. Within
    // a group shorter keys come first, then index order; taken keeps the text scan from adding
    // them again.
    if (words.size() == 1) {
        const QStringView w = words[0];
        const auto first = std::lower_bound(
            m_items.begin(), m_items.end(), w,
            [](const item &it, QStringView key) { return QStringView(it.folded_key) < key; });
        taken.assign(m_items.size(), 0);
        for (auto it = first; it != m_items.end() && it->folded_key.startsWith(w); ++it) {
            const QStringView key(it->folded_key);
            const int group = key == w || (key.size() == w.size() + 2 && key.endsWith(u"-1"))
                                  ? 0
                                  : (base_of(key) == w ? 1 : 2);
            const size_t index = size_t(it - m_items.begin());
            found.emplace_back(group, key.size(), qint64(index), index);
            taken[index] = 1;
        }
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        // taken is only filled for one word; for several words it stays empty and every item is
        // tested.
        if (!taken.empty() && taken[i])
            continue;
        bool at_starts = false;
        if (holds_words(m_items[i].folded_text, words, &at_starts))
            found.emplace_back(at_starts ? 3 : 4, -m_items[i].shown.year, qint64(i), i);
    }
    // Tuples compare group first, then order, so only the best max_proposals (30) are sorted out
    // of all found.
    const size_t shown = std::min(found.size(), max_proposals);
    std::partial_sort(found.begin(), found.begin() + qsizetype(shown), found.end());
    std::vector<set_proposal> proposals;
    proposals.reserve(shown);
    for (size_t i = 0; i < shown; ++i)
        proposals.push_back(m_items[std::get<3>(found[i])].shown);
    return proposals;
}

std::optional<set_proposal> SetSearch::find_number(const SetDataCache &cache, QStringView text)
{
    prepare(cache);
    const QString key = fold_case(text.trimmed());
    if (key.isEmpty())
        return std::nullopt;
    const auto first =
        std::lower_bound(m_items.begin(), m_items.end(), key,
                         [](const item &it, const QString &k) { return it.folded_key < k; });
    // The exact folded key wins before any variant is looked for.
    if (first != m_items.end() && first->folded_key == key)
        return first->shown;
    // Without its variant: the lowest variant of the number.
    const QString base = key + u'-';
    std::optional<std::pair<qint64, size_t>> best;
    // Searching from key + "-" takes only variants of this number, never "102940-1" for "10294"; a
    // suffix that is not an integer is skipped, and among equal variants the first in key order
    // stays because the test is strict.
    for (auto it =
             std::lower_bound(m_items.begin(), m_items.end(), base,
                              [](const item &i, const QString &k) { return i.folded_key < k; });
         it != m_items.end() && it->folded_key.startsWith(base); ++it) {
        bool ok = false;
        const qint64 variant = QStringView(it->folded_key).sliced(base.size()).toLongLong(&ok);
        if (ok && (!best || variant < best->first))
            best = std::pair(variant, size_t(it - m_items.begin()));
    }
    if (!best)
        return std::nullopt;
    return m_items[best->second].shown;
}

} // namespace tandora
