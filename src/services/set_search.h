// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tandora {

class SetDataCache;

// A set the search proposes: what the user reads to choose it.
struct set_proposal
{
    QString key = {};
    QString name = {};
    qint64 year = 0;
    QString theme = {}; // theme and subtheme, " - " between them
};

// Finds sets by the start of their number or by words of their name and theme, case-blind, in
// the offline catalogue and the downloaded data (whose texts win where both know a set). The
// index behind it is made on the first search, and again once the cache or its catalogue were
// read anew; a search then reads each indexed set once at most.
class SetSearch final
{
public:
    static constexpr size_t max_proposals = 30;

    // The sets matching the text, best first: for one word the sets whose number starts with it
    // (the set of exactly that number, or that number with variant 1, first; then the other
    // variants; then longer numbers), then the sets whose name and theme hold every word (those
    // where every word starts a word first, newer sets before older).
    std::vector<set_proposal> search(const SetDataCache &cache, QStringView text);
    // The set of exactly this key, or of the number with the lowest variant when the text has
    // none ("10294" finds 10294-1); nothing when neither is known.
    std::optional<set_proposal> find_number(const SetDataCache &cache, QStringView text);
    // Makes the index now when it is stale (before the first keystroke needs it).
    void prepare(const SetDataCache &cache);
    size_t size() const { return m_items.size(); }

private:
    struct item
    {
        QString folded_key;
        QString folded_text; // name and theme
        set_proposal shown;
    };
    void build(const SetDataCache &cache);
    std::vector<item> m_items; // by folded key
    // The cache and its generation the index was made of.
    const SetDataCache *m_cache = nullptr;
    std::optional<quint64> m_built_for;
};

} // namespace tandora
