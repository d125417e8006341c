// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include <QSet>

namespace tandora {

Program::Program(Setup setup, const Clock &clock, UserPrompt &prompt)
    : m_folders(std::move(setup.folders))
    , m_texts(std::move(setup.texts))
    , m_currencies(std::move(setup.currencies))
    , m_clock(clock)
    , m_prompt(prompt)
    , m_properties(m_texts, m_currencies, m_clock, m_folders)
    , m_session(m_texts, m_properties.catalogue(), m_clock)
    , m_pick_lists(m_texts)
{
}

void Program::load_data_folder()
{
    m_cache.set_up_folders(data_folder());
    m_cache.load_cache(current());
}

QString Program::data_folder() const
{
    return tandora::data_folder(m_folders, m_session.current().data_folder);
}

undo_result Program::undo()
{
    undo_result result = m_session.undo();
    after_undo(result);
    return result;
}

undo_result Program::redo()
{
    undo_result result = m_session.redo();
    after_undo(result);
    return result;
}

void Program::after_undo(const undo_result &result)
{
    if (!result.done)
        return;
    collection &c = current();
    if (result.data_folder_changed) {
        load_data_folder();
        return;
    }
    // The sets brought back may have been linked to records the cache has read again since.
    QSet<quint64> touched(result.sets.begin(), result.sets.end());
    for (own_set &set : c.sets) {
        if (touched.contains(set.serial))
            m_cache.attach_cache(set);
    }
}

} // namespace tandora
