// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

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

QString Program::data_folder() const
{
    return tandora::data_folder(m_folders, m_session.current().data_folder);
}

} // namespace tandora
