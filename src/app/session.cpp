// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"

#include "app/about.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "properties/column_layout.h"
#include "properties/formatting.h"

#include <QFileInfo>

namespace tandora {

LoadResult load_collection_file(const QString &path, collection &into, const Texts &texts,
                                const Catalogue &catalogue, JsonDocument *document)
{
    // Reading into a local collection leaves `into` untouched when the read fails.
    collection loaded;
    LoadResult result = read_collection_file(path, loaded, texts, document);
    if (!result.ok)
        return result;
    if (result.migrated)
        reset_columns(loaded);
    // Migrated files get the default layout before the check, so the check sees that layout rather
    // than the old one.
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
    // The report is shown only after a successful load, behind the txt_update text.
    if (result.ok && !result.report.isEmpty())
        prompt.message(texts.text(u"txt_update") + result.report, UserPrompt::Icon::Information);
}

QString step_name(const Texts &texts, const collection &c, QStringView key, const QString &what,
                  qint64 sets)
{
    QString name = texts.text(key);
    name.replace(u'@', what);
    // E.g. a key text "Bulk edit: @", what "Location" and sets 2000 give "Bulk edit: Location
    // (2,000 sets)"; with sets 1 no count is added, while 0 still gets one.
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
    // False also marks the history's current position clean, so modified() becomes false; true
    // advances the change counter.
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
    // Only an actual step counts as a change.
    m_history.push(std::move(*step));
    ++m_changes;
    return true;
}

undo_result Session::undo()
{
    undo_result r = m_history.undo(m_collection);
    // The counter advances only when the history really moved.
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
    m_path = canonical_file_path(path);
    m_note.clear();
    m_history.clear();
    m_unrecorded = false;
    // The file there (if any) is the one New replaces at the next save; a file that differs by
    // then is another program's.
    m_disk = identity_of(m_path);
}

void Session::detach(const QString &note)
{
    m_path.clear();
    m_note = note;
    m_disk = {};
}

void Session::adopt(collection &&c, const QString &path, const QString &note, bool modified)
{
    m_collection = std::move(c);
    // Sets taken from elsewhere get serials, which undo results use to name the sets they bring
    // back.
    assign_serials(m_collection);
    m_path = canonical_file_path(path);
    m_note = path.isEmpty() ? note : QString();
    // The file state of a taken collection is unknown until remember_disk supplies it.
    m_disk = {};
    m_history.clear();
    // Called after the history is cleared, so false marks the empty history as clean.
    mark_modified(modified);
}

LoadResult Session::load(const QString &path)
{
    LoadResult result = load_collection_file(path, m_collection, m_texts, m_catalogue);
    if (result.ok) {
        assign_serials(m_collection);
        m_path = canonical_file_path(path);
        m_note.clear();
        m_history.clear();
        m_unrecorded = false;
        // The identity the load saw, against which the next save checks whether another program
        // changed the file.
        m_disk = result.identity;
    }
    return result;
}

SaveResult Session::save(const QString &path)
{
    // An empty path means the current file.
    const QString target = path.isEmpty() ? m_path : canonical_file_path(path);
    // Save as onto the file itself is a save of it.
    const bool same = !m_path.isEmpty() && (path.isEmpty() || same_file_path(target, m_path));
    // The expected identity is passed only when writing over the bound file, so a Save as to
    // another file is not checked against m_disk; missing_ok lets Save as create a file, while a
    // plain save to a vanished file reports it.
    return write_to(target, {.expected = same ? &m_disk : nullptr,
                             .keep_replaced = false,
                             .missing_ok = !path.isEmpty()});
}

SaveResult Session::save_over(const FileIdentity &found)
{
    return write_to(m_path, {.expected = &found, .keep_replaced = true, .missing_ok = false});
}

SaveResult Session::write_to(const QString &target, const SaveCheck &check)
{
    // An unbound collection saved without a path never reaches save_collection_file.
    const SaveOutcome saved = target.isEmpty()
                                  ? SaveOutcome{}
                                  : save_collection_file(target, m_collection, m_clock, check);
    if (saved.change != DiskChange::unchanged) {
        // Nothing was written and nothing changed here: the caller decides what happens.
        const QStringView key = saved.change == DiskChange::changed   ? u"txt_changed_on_disk"
                                : saved.change == DiskChange::deleted ? u"txt_deleted_on_disk"
                                                                      : u"txt_replaced_on_disk";
        return {.ok = false,
                .error = m_texts.text(key) + u'\n' + target,
                .change = saved.change,
                .found = saved.identity};
    }
    if (!saved.ok) {
        // What is in memory may differ from every file now: the leave procedure must ask.
        m_unrecorded = true;
        return {.ok = false,
                .error = m_texts.text(u"warn_read_only") + u'\n' + target +
                         (saved.error.isEmpty() ? QString() : QStringLiteral("\n") + saved.error),
                .change = DiskChange::unchanged,
                .found = {}};
    }
    // Only a successful write rebinds the collection to the target and makes the history clean at
    // this point.
    m_path = target;
    m_note.clear();
    m_unrecorded = false;
    m_history.mark_clean();
    m_disk = saved.identity;
    return {.ok = true, .error = {}, .change = DiskChange::unchanged, .found = {}};
}

QString Session::window_title() const
{
    // A note names its file by the full path after the words ("(not loaded) /home/…"): the
    // title keeps the words and the file's name.
    QString name;
    if (!m_path.isEmpty()) {
        name = QFileInfo(m_path).fileName();
    } else {
        // E.g. the note "(not loaded) /home/u/legosets.json" has " /" at 12; left(13) keeps the
        // words and the space, giving "(not loaded) legosets.json".
        const qsizetype path = m_note.indexOf(QStringLiteral(" /"));
        name =
            path < 0 ? m_note : m_note.left(path + 1) + QFileInfo(m_note.mid(path + 1)).fileName();
    }
    const QString program = program_name;
    // With no file and no note the title is only the program name, without a modified mark.
    if (name.isEmpty())
        return program;
    if (modified())
        name += u'*';
    return name + QStringLiteral(" — ") + program;
}

} // namespace tandora
