// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_prompt.h"

namespace tandora::test {

void ScriptedPrompt::message(const QString &text, Icon icon)
{
    // Only records; no answer queue is touched.
    shown.append({text, icon});
}

bool ScriptedPrompt::ask_yes_no(const QString &text, Icon icon)
{
    shown.append({text, icon});
    // Shares the answers queue with ask_yes_no_cancel, so scripted answers are used up across both
    // calls in order; only a scripted Yes gives true, and an empty queue gives false.
    return !answers.isEmpty() && answers.takeFirst() == Answer::Yes;
}

UserPrompt::Answer ScriptedPrompt::ask_yes_no_cancel(const QString &text, Icon icon)
{
    shown.append({text, icon});
    return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
}

UserPrompt::SaveAnswer ScriptedPrompt::ask_save_discard_cancel(const QString &text, Icon icon)
{
    shown.append({text, icon});
    // Uses its own queue, separate from answers.
    return save_answers.isEmpty() ? SaveAnswer::Cancel : save_answers.takeFirst();
}

std::optional<QString> ScriptedPrompt::ask_text(const QString &title, const QString &label,
                                                const QString &default_answer)
{
    // The default answer is never returned; the record joins title and label with a newline, and a
    // nullopt entry in texts scripts a cancel.
    Q_UNUSED(default_answer)
    shown.append({title + u'\n' + label, Icon::Information});
    return texts.isEmpty() ? std::nullopt : texts.takeFirst();
}

QString ScriptedPrompt::choose_open_file(const QString &title, const QString &start,
                                         const QString &patterns)
{
    shown.append({title + u'\n' + start + u'\n' + patterns, Icon::Information});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedPrompt::choose_save_file(const QString &title, const QString &start,
                                         const QString &patterns)
{
    // Shares the files queue and the record with choose_open_file.
    return choose_open_file(title, start, patterns);
}

QString ScriptedPrompt::choose_folder(const QString &title, const QString &start)
{
    // Records an empty pattern line after the title and start.
    return choose_open_file(title, start, QString());
}

qint64 ScriptedPrompt::choose_colour(qint64 start)
{
    // Also takes from files, parsed as a number (0 for non-numeric text), and records nothing in
    // shown.
    Q_UNUSED(start)
    return files.isEmpty() ? -1 : files.takeFirst().toLongLong();
}

int ScriptedPrompt::choose_language(const QStringList &names, int preselected)
{
    shown.append({names.join(u'\n'), Icon::Information});
    // Kept so a test can check which entry the dialog would have preselected.
    preselected_language = preselected;
    return languages.isEmpty() ? -1 : languages.takeFirst();
}

UserPrompt::Conflict ScriptedPrompt::ask_conflict(const QString &text, const QStringList &buttons)
{
    // Buttons are recorded joined by '|' after the text.
    shown.append({text + u'\n' + buttons.join(u'|'), Icon::Warning});
    return conflicts.isEmpty() ? Conflict::Cancel : conflicts.takeFirst();
}

} // namespace tandora::test
