// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/user_prompt.h"

#include "core/texts.h"

#include <QFileInfo>

namespace tandora {

// Shows the question as the first text, the names, then the second text, each on its own line;
// UnattendedPrompt always answers No.
bool confirm_replace(UserPrompt &prompt, const Texts &texts, const QString &names)
{
    return prompt.ask_yes_no(texts.text(u"txt_overwrite1") + u'\n' + names + u'\n' +
                                 texts.text(u"txt_overwrite2"),
                             UserPrompt::Icon::Warning);
}

bool may_replace(UserPrompt &prompt, const Texts &texts, const QString &path)
{
    // A path where nothing exists needs no question; an existing one is named alone and needs a
    // Yes.
    return !QFileInfo::exists(path) || confirm_replace(prompt, texts, path);
}

} // namespace tandora
