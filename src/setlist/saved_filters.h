// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tandora {

class Texts;
class UserPrompt;

// The text of a saved filter in the list: its name, followed by " (?)" when it has no
// conditions.
QString saved_filter_entry(const filter &f);

// The saved filters of the collection, the current filter and the selection in the saved
// filter list, with the commands of the list's buttons. Questions and names are asked through
// the prompt (message boxes titled "Tandora"). A command returns true when it changed
// collection.filters; the caller then shows the list again with `selected` and marks the
// collection changed.
class SavedFilters final
{
public:
    SavedFilters(collection &c, filter &current, const Texts &texts, UserPrompt &prompt);

    // The entry selected in the list, or none.
    std::optional<size_t> selected;

    // The current filter becomes a copy of the selected saved filter (none selected: empty).
    void load();
    // The selected filter becomes a copy of the current one, keeping its name, after a Yes.
    bool save();
    // A copy of the current filter under a name asked for, after the selected entry (at the
    // start when none is selected); it becomes selected.
    bool add_new();
    // The selected filter removed after a Yes; the one before it becomes selected.
    bool remove();
    // A new name asked for, the current one offered.
    bool rename();
    bool move_up();
    bool move_down();

private:
    // The selection when it names a saved filter; a stale one counts as none.
    std::optional<size_t> valid_selection() const;
    // Yes/No on a saved filter: "Filter "name" " and the question.
    bool confirm(const filter &f, QStringView question_key) const;

    collection &m_collection;
    filter &m_current;
    const Texts &m_texts;
    UserPrompt &m_prompt;
};

} // namespace tandora
