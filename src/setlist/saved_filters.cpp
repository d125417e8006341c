// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/saved_filters.h"

#include "core/texts.h"
#include "core/user_prompt.h"

#include <utility>

namespace tandora {

// An entry reads "name (?)" when the filter has no conditions.
QString saved_filter_entry(const filter &f)
{
    return f.condis.empty() ? f.name + QStringLiteral(" (?)") : f.name;
}

SavedFilters::SavedFilters(collection &c, filter &current, const Texts &texts, UserPrompt &prompt)
    : m_collection(c)
    , m_current(current)
    , m_texts(texts)
    , m_prompt(prompt)
{
}

// An index past the end of the list counts as no selection. selected itself is left unchanged.
std::optional<size_t> SavedFilters::valid_selection() const
{
    if (selected && *selected < m_collection.filters.size())
        return selected;
    return std::nullopt;
}

// Builds the message "<filter label> "name" <question>" and returns true only on Yes.
bool SavedFilters::confirm(const filter &f, QStringView question_key) const
{
    return m_prompt.ask_yes_no(m_texts.text(u"txt_filter") + QStringLiteral(" \"") + f.name +
                                   QStringLiteral("\" ") + m_texts.text(question_key),
                               UserPrompt::Icon::Warning);
}

void SavedFilters::load()
{
    const std::optional<size_t> s = valid_selection();
    // With no valid selection, the current filter is reset to an empty one.
    m_current = s ? m_collection.filters[*s] : filter();
}

bool SavedFilters::save()
{
    const std::optional<size_t> s = valid_selection();
    if (!s || !confirm(m_collection.filters[*s], u"txt_filter_overwrite"))
        return false;
    filter &saved = m_collection.filters[*s];
    // The name is moved out before the whole-filter assignment and put back afterwards; without
    // this, the saved filter would take the current filter's name.
    QString name = std::move(saved.name);
    saved = m_current;
    saved.name = std::move(name);
    return true;
}

bool SavedFilters::add_new()
{
    const std::optional<QString> name =
        m_prompt.ask_text(QStringLiteral("Tandora"), m_texts.text(u"txt_filter_rename"), QString());
    // Cancel or an empty name changes nothing.
    if (!name || name->isEmpty())
        return false;
    const std::optional<size_t> s = valid_selection();
    // With entry 2 selected, the copy goes in at 3 and 3 becomes the selection. With no selection,
    // the copy goes in at 0.
    const size_t at = s ? *s + 1 : 0;
    filter copy = m_current;
    copy.name = *name;
    m_collection.filters.insert(m_collection.filters.begin() + qsizetype(at), std::move(copy));
    selected = at;
    return true;
}

bool SavedFilters::remove()
{
    const std::optional<size_t> s = valid_selection();
    if (!s || !confirm(m_collection.filters[*s], u"txt_filter_delete"))
        return false;
    std::vector<filter> &filters = m_collection.filters;
    filters.erase(filters.begin() + qsizetype(*s));
    // The one before takes its place; after the first, the new first one, as the list shows.
    if (filters.empty())
        selected.reset();
    else
        selected = *s > 0 ? *s - 1 : 0;
    // The selection always lands on an existing entry or is cleared, so it never points past the
    // end.
    return true;
}

bool SavedFilters::rename()
{
    const std::optional<size_t> s = valid_selection();
    if (!s)
        return false;
    filter &f = m_collection.filters[*s];
    const std::optional<QString> name =
        m_prompt.ask_text(QStringLiteral("Tandora"), m_texts.text(u"txt_filter_rename"), f.name);
    // An unchanged name returns false, so the caller does not mark the collection changed.
    if (!name || name->isEmpty() || *name == f.name)
        return false;
    f.name = *name;
    return true;
}

bool SavedFilters::move_up()
{
    const std::optional<size_t> s = valid_selection();
    if (!s || *s == 0)
        return false;
    // The neighbours swap places, and the selection follows the moved filter.
    std::swap(m_collection.filters[*s], m_collection.filters[*s - 1]);
    selected = *s - 1;
    return true;
}

bool SavedFilters::move_down()
{
    const std::optional<size_t> s = valid_selection();
    // The last entry cannot move down.
    if (!s || *s + 1 >= m_collection.filters.size())
        return false;
    std::swap(m_collection.filters[*s], m_collection.filters[*s + 1]);
    selected = *s + 1;
    return true;
}

} // namespace tandora
