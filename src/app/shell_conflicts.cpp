// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell when another program changed the collection file: the question after a save that
// found it changed, the reload (at once, or from the bar above the list), and the copies that
// file synchronisation services leave beside it.
#include "app/program.h"
#include "app/shell.h"

#include "app/session.h"
#include "core/clock.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "properties/dates.h"
#include "store/collection_file.h"
#include "store/conflict_copies.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace tandora {

namespace {

// A set across a reload: its key and which of the sets of that key it is.
struct SetMark
{
    QString key;
    int occurrence = 0;
    bool operator==(const SetMark &) const = default;
};

std::vector<SetMark> marks_of(const collection &c, std::span<const size_t> positions)
{
    std::vector<SetMark> marks;
    QHash<QString, int> seen;
    std::vector<SetMark> all;
    all.reserve(c.sets.size());
    for (const own_set &set : c.sets) {
        const QString key = set_key(set);
        all.push_back({key, seen[key]++});
    }
    for (const size_t position : positions) {
        if (position < all.size())
            marks.push_back(all[position]);
    }
    return marks;
}

// The positions of the marked sets that are still there, in the order of the marks.
std::vector<size_t> positions_of(const collection &c, const std::vector<SetMark> &marks)
{
    QHash<QString, int> seen;
    QHash<QString, QHash<int, size_t>> at;
    for (size_t i = 0; i < c.sets.size(); ++i) {
        const QString key = set_key(c.sets[i]);
        at[key].insert(seen[key]++, i);
    }
    std::vector<size_t> positions;
    for (const SetMark &mark : marks) {
        const auto key = at.constFind(mark.key);
        if (key == at.cend())
            continue;
        const auto found = key->constFind(mark.occurrence);
        if (found != key->cend())
            positions.push_back(*found);
    }
    return positions;
}

} // namespace

bool Shell::resolve_conflict(const SaveResult &saved)
{
    const Texts &texts = m_program.texts();
    Session &session = m_program.session();
    UserPrompt &prompt = m_program.prompt();
    if (saved.change != DiskChange::changed) {
        // Deleted, or a folder in its place: the collection can only go to a name of the
        // user's choice.
        const bool again = prompt.ask_yes_no(saved.error + QStringLiteral("\n\n") +
                                                 texts.text(u"txt_offer_save_as"),
                                             UserPrompt::Icon::Warning);
        update_title();
        return again && save_as();
    }
    const UserPrompt::Conflict answer =
        prompt.ask_conflict(saved.error, {texts.text(u"gui_reload"), texts.text(u"gui_save_copy"),
                                          texts.text(u"gui_overwrite")});
    switch (answer) {
    case UserPrompt::Conflict::Reload:
        reload(false);
        return false;
    case UserPrompt::Conflict::SaveCopy: {
        const QString copy = conflict_copy_path(
            session.file_path(), texts.text(u"txt_conflict_word"), m_program.clock().now());
        const SaveResult written = session.save(copy);
        if (!written.ok) {
            prompt.message(written.error, UserPrompt::Icon::Warning);
            update_title();
            return false;
        }
        saved_to_file();
        update_title();
        prompt.message(texts.text(u"txt_copy_saved") + u'\n' + copy, UserPrompt::Icon::Information);
        return true;
    }
    case UserPrompt::Conflict::Overwrite: {
        const SaveResult written = session.save_over(saved.found);
        // Changed once more while the question was open: asked again.
        if (written.change != DiskChange::unchanged)
            return resolve_conflict(written);
        if (written.ok)
            saved_to_file();
        else
            prompt.message(written.error, UserPrompt::Icon::Warning);
        update_title();
        return written.ok;
    }
    case UserPrompt::Conflict::Cancel:
        break;
    }
    return false;
}

bool Shell::reload(bool quiet)
{
    Session &session = m_program.session();
    const Texts &texts = m_program.texts();
    if (!session.bound())
        return false;
    const QString path = session.file_path();
    if (session.modified()) {
        // The changes given up for the version on disk stay within reach.
        const QString kept = m_recovery.set_aside(session.current(), path, m_program.clock().now(),
                                                  session.disk_identity());
        if (kept.isEmpty())
            return false;
        m_program.prompt().message(texts.text(u"txt_changes_kept") + u'\n' + kept,
                                   UserPrompt::Icon::Information);
    }
    const collection &before = session.current();
    const qint64 sort_col = before.sort_col;
    const qint64 sort_dir = before.sort_dir;
    const std::vector<size_t> selected = m_view.selected_sets();
    const std::optional<size_t> current = m_view.current_set();
    const std::vector<SetMark> selected_marks = marks_of(before, selected);
    const std::vector<SetMark> current_mark =
        current ? marks_of(before, std::span<const size_t>(&*current, 1)) : std::vector<SetMark>{};

    // The same way as any load, so that whatever a load resets is reset.
    const LoadResult loaded = session.load(path);
    if (!loaded.ok) {
        if (quiet)
            m_view.show_disk_bar(texts.text(u"txt_changed_bar"), true);
        else
            show_load_messages(loaded, texts, m_program.prompt());
        return false;
    }
    // The view stays as the user left it: the sort is no content of the file.
    collection &after = session.current();
    after.sort_col = sort_col;
    after.sort_dir = sort_dir;
    after_load_or_new();
    const std::vector<size_t> positions = positions_of(after, selected_marks);
    const std::vector<size_t> current_now = positions_of(after, current_mark);
    m_view.select_positions(positions, current_now.empty() ? std::nullopt
                                                           : std::optional(current_now.front()));
    m_view.show_note(texts.text(u"txt_reloaded_note"));
    return true;
}

void Shell::check_disk()
{
    Session &session = m_program.session();
    if (!session.bound())
        return;
    FileIdentity found;
    const DiskChange change =
        compare_with_disk(session.file_path(), session.disk_identity(), &found);
    if (change == DiskChange::unchanged)
        return;
    const Texts &texts = m_program.texts();
    if (change == DiskChange::changed) {
        if (!session.modified()) {
            reload(true);
            return;
        }
        if (m_kept_over.kind != FileIdentity::Kind::unknown && found.same_stat(m_kept_over))
            return;
        m_view.show_disk_bar(texts.text(u"txt_changed_bar"), true);
        return;
    }
    // Gone from disk: what is in memory is the only copy now, so leaving asks to save it.
    if (m_kept_over.kind == found.kind && found.kind != FileIdentity::Kind::regular)
        return;
    m_kept_over = found;
    m_view.show_disk_bar(texts.text(u"txt_gone_bar"), false);
    if (!session.modified()) {
        session.mark_modified();
        update_title();
    }
}

void Shell::reload_from_disk()
{
    reload(false);
}

void Shell::keep_mine()
{
    Session &session = m_program.session();
    if (session.bound())
        compare_with_disk(session.file_path(), session.disk_identity(), &m_kept_over);
    m_view.show_disk_bar(QString(), false);
}

void Shell::report_sync_copies()
{
    const Session &session = m_program.session();
    if (!session.bound())
        return;
    const Texts &texts = m_program.texts();
    for (const SyncCopy &copy : find_sync_copies(session.file_path())) {
        if (m_reported_copies.contains(copy.path))
            continue;
        m_reported_copies.append(copy.path);
        const QString when = has_date(copy.modified)
                                 ? format_date(copy.modified, u"%yyyy-%mm-%dd %hh:%ii")
                                 : QStringLiteral("?");
        if (m_program.prompt().ask_yes_no(texts.text(u"txt_sync_copy1") + u' ' +
                                              QFileInfo(copy.path).fileName() +
                                              QStringLiteral(" (") + when + QStringLiteral("). ") +
                                              texts.text(u"txt_sync_copy2"),
                                          UserPrompt::Icon::Information)) {
            // Right after a load nothing is unsaved; the copy opens like any file.
            open(copy.path);
            return;
        }
    }
}

} // namespace tandora
