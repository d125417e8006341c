// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"

#include "app/about.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "properties/column_layout.h"
#include "properties/formatting.h"

namespace tandora {

LoadResult load_collection_file(const QString &path, collection &into, const Texts &texts,
                                const Catalogue &catalogue, JsonDocument *document)
{
    collection loaded;
    LoadResult result = read_collection_file(path, loaded, texts, document);
    if (!result.ok)
        return result;
    if (result.migrated)
        reset_columns(loaded);
    check_columns(loaded, catalogue, texts, result.report);
    into = std::move(loaded);
    return result;
}

void show_load_messages(const LoadResult &result, const Texts &texts, UserPrompt &prompt)
{
    if (!result.warning.isEmpty())
        prompt.message(result.warning, UserPrompt::Icon::Warning);
    if (!result.failure.isEmpty())
        prompt.message(result.failure, UserPrompt::Icon::Warning);
    if (result.ok && !result.report.isEmpty())
        prompt.message(texts.text(u"txt_update") + result.report, UserPrompt::Icon::Information);
}

QString step_name(const Texts &texts, const collection &c, QStringView key, const QString &what,
                  qint64 sets)
{
    QString name = texts.text(key);
    name.replace(u'@', what);
    if (sets != 1) {
        QString count = texts.text(u"step_sets");
        count.replace(u'@', format_number(NumberFormat::of(c, texts), double(sets), 0, u"", 2));
        name += QStringLiteral(" (") + count + u')';
    }
    return name;
}

Session::Session(const Texts &texts, const Catalogue &catalogue, const Clock &clock)
    : m_texts(texts)
    , m_catalogue(catalogue)
    , m_clock(clock)
{
    reset_collection(m_collection, m_texts);
}

void Session::mark_modified(bool modified)
{
    m_unrecorded = modified;
    if (modified)
        ++m_changes;
    else
        m_history.mark_clean();
}

bool Session::record(std::optional<EditStep> step)
{
    if (!step)
        return false;
    m_history.push(std::move(*step));
    ++m_changes;
    return true;
}

undo_result Session::undo()
{
    undo_result r = m_history.undo(m_collection);
    if (r.done)
        ++m_changes;
    return r;
}

undo_result Session::redo()
{
    undo_result r = m_history.redo(m_collection);
    if (r.done)
        ++m_changes;
    return r;
}

void Session::new_collection(const QString &path)
{
    reset_collection(m_collection, m_texts);
    m_path = path;
    m_note.clear();
    m_history.clear();
    m_unrecorded = false;
}

void Session::detach(const QString &note)
{
    m_path.clear();
    m_note = note;
}

void Session::adopt(collection &&c, const QString &path, const QString &note, bool modified)
{
    m_collection = std::move(c);
    assign_serials(m_collection);
    m_path = path;
    m_note = path.isEmpty() ? note : QString();
    m_history.clear();
    mark_modified(modified);
}

LoadResult Session::load(const QString &path)
{
    LoadResult result = load_collection_file(path, m_collection, m_texts, m_catalogue);
    if (result.ok) {
        assign_serials(m_collection);
        m_path = path;
        m_note.clear();
        m_history.clear();
        m_unrecorded = false;
    }
    return result;
}

SaveResult Session::save(const QString &path)
{
    const QString target = path.isEmpty() ? m_path : path;
    QString error;
    if (target.isEmpty() || !write_collection_file(target, m_collection, m_clock, &error)) {
        // What is in memory may differ from every file now: the leave procedure must ask.
        m_unrecorded = true;
        return {.ok = false,
                .error = m_texts.text(u"warn_read_only") + u'\n' + target +
                         (error.isEmpty() ? QString() : QStringLiteral("\n") + error)};
    }
    m_path = target;
    m_note.clear();
    m_unrecorded = false;
    m_history.mark_clean();
    return {.ok = true, .error = {}};
}

QString Session::window_title() const
{
    QString title = about_title();
    if (!m_path.isEmpty())
        title += QStringLiteral(" - ") + m_path;
    else if (!m_note.isEmpty())
        title += QStringLiteral(" - ") + m_note;
    if (modified())
        title += QStringLiteral(" *");
    return title;
}

} // namespace tandora
