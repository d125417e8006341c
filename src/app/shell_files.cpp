// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's work with collection files: start-up, opening, the offers of a backup copy and
// of a recovery copy, saving, and the leave procedure.
#include "app/program.h"
#include "app/shell.h"

#include "app/language_files.h"
#include "app/session.h"
#include "core/clock.h"
#include "core/request_log.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editing/reminders.h"
#include "properties/dates.h"
#include "services/set_data_cache.h"
#include "store/collection_file.h"

#include <QDateTime>
#include <QFileInfo>

namespace tandora {

namespace {

const QString collection_patterns = QStringLiteral("Tandora (*.json)|*.json|(*.*)|*.*");

} // namespace

void Shell::start(const QString &first_argument)
{
    const QString path =
        first_argument.isEmpty() ? m_program.folders().default_collection_file : first_argument;
    if (restore_left_copy())
        return;
    const QFileInfo info(path);
    const bool missing = !info.exists() && !info.isSymLink();
    // A file named on the command line that is not there may be a slip of the keyboard: the
    // user says whether a new collection goes there. Without, the collection is bound to no
    // file and Save asks where (starting beside the name given).
    if (missing && !first_argument.isEmpty()) {
        const Texts &texts = m_program.texts();
        if (!m_program.prompt().ask_yes_no(texts.text(u"txt_create_missing1") + u'\n' + path +
                                               QStringLiteral("\n\n") +
                                               texts.text(u"txt_create_missing2"),
                                           UserPrompt::Icon::Information)) {
            Session &session = m_program.session();
            session.new_collection(path);
            m_origin = session.file_path();
            session.detach(texts.text(u"txt_new_database"));
            after_load_or_new();
            return;
        }
    }
    // A file that does not exist yet, or is empty, is the one the next save writes.
    if (missing || (info.isFile() && info.size() == 0)) {
        m_program.session().new_collection(path);
        after_load_or_new();
        return;
    }
    if (open(path))
        return;
    m_program.session().new_collection(path);
    detach_from(path);
    after_load_or_new();
}

// Loads a file chosen by the user. A file another program has open is loaded only when the
// user says so; a file that fails to load may be replaced by a copy of its newest good backup.
bool Shell::open(const QString &path)
{
    const Texts &texts = m_program.texts();
    const QString holder =
        same_file_path(path, m_marker.path()) ? QString() : InUseMarker::holder(path);
    if (!holder.isEmpty() &&
        !m_program.prompt().ask_yes_no(texts.text(u"txt_in_use1") + u'\n' + path + u'\n' + holder +
                                           QStringLiteral("\n\n") + texts.text(u"txt_in_use2"),
                                       UserPrompt::Icon::Warning))
        return false;
    const LoadResult loaded = m_program.session().load(path);
    show_load_messages(loaded, texts, m_program.prompt());
    if (loaded.ok) {
        after_load_or_new();
        // Due reminders are told after a load of the file itself, never after a restored copy.
        const QString due = due_reminders_message(m_program.current(), texts, m_program.clock());
        if (!due.isEmpty())
            m_program.prompt().message(due, UserPrompt::Icon::Warning);
        report_sync_copies();
        return true;
    }
    return open_backup_of(path);
}

// The newest backup generation that loads is offered as a copy bound to no file, so the
// damaged file stays as it is until the user saves somewhere.
bool Shell::open_backup_of(const QString &path)
{
    Session &session = m_program.session();
    for (int generation = 1; generation <= max_backup_steps; ++generation) {
        const QString backup = backup_path(path, generation);
        if (file_size(backup) <= 0)
            continue;
        collection copy;
        if (!load_collection_file(backup, copy, m_program.texts(), session.catalogue()).ok)
            continue;
        const qint64 saved =
            has_date(copy.last_saved)
                ? copy.last_saved
                : wall_clock_from_epoch(QFileInfo(backup).lastModified().toSecsSinceEpoch());
        const Texts &texts = m_program.texts();
        if (!m_program.prompt().ask_yes_no(texts.text(u"txt_backup_offer1") + u'\n' + backup +
                                               u'\n' + texts.text(u"txt_saved_on") + u' ' +
                                               time_text(saved) + QStringLiteral("\n\n") +
                                               texts.text(u"txt_backup_offer2"),
                                           UserPrompt::Icon::Warning))
            return false;
        session.adopt(std::move(copy), QString(), QString(), true);
        m_origin = path;
        session.detach(texts.text(u"txt_title_copy_of") + u' ' + backup);
        after_load_or_new(true);
        return true;
    }
    return false;
}

// Unsaved changes of a run that ended without a clean quit: each copy is offered once; a copy
// the user declines is removed.
bool Shell::restore_left_copy()
{
    const Texts &texts = m_program.texts();
    Session &session = m_program.session();
    for (const RecoveryCopy &copy : RecoveryKeeper::left_behind(m_program.folders().support)) {
        const QString what =
            copy.collection_path.isEmpty() ? texts.text(u"txt_new_database") : copy.collection_path;
        if (!m_program.prompt().ask_yes_no(texts.text(u"txt_recovery1") + u'\n' + what + u'\n' +
                                               texts.text(u"txt_saved_on") + u' ' +
                                               time_text(copy.time) + QStringLiteral("\n\n") +
                                               texts.text(u"txt_recovery2"),
                                           UserPrompt::Icon::Warning)) {
            RecoveryKeeper::remove(copy);
            continue;
        }
        collection restored;
        const LoadResult loaded =
            load_collection_file(copy.json_path, restored, texts, session.catalogue());
        show_load_messages(loaded, texts, m_program.prompt());
        if (!loaded.ok)
            continue;
        session.adopt(std::move(restored), copy.collection_path, texts.text(u"txt_new_database"),
                      true);
        // The next save asks when the file is no longer the one the changes were made to.
        if (session.bound())
            session.remember_disk(copy.base);
        after_load_or_new(true);
        // Kept anew under this run's name before the old copy goes.
        keep_recovery_copy();
        if (m_recovery.holds_copy() && !m_recovery.owns(copy))
            RecoveryKeeper::remove(copy);
        return true;
    }
    return false;
}

// The collection stays, bound to no file; Save as starts beside the file it is not.
void Shell::detach_from(const QString &path)
{
    m_origin = path;
    m_program.session().detach(m_program.texts().text(u"txt_title_not_loaded") + u' ' + path);
}

void Shell::after_load_or_new(bool modified)
{
    collection &c = m_program.current();
    update_ticks();
    m_program.load_data_folder();
    m_job.set_options(c.load_settings);
    m_view.collection_replaced();
    m_view.show_disk_bar(QString(), false);
    m_kept_over = {};
    m_program.session().mark_modified(modified);
    if (!modified)
        m_recovery.discard();
    claim_marker();
    update_title();
}

void Shell::claim_marker()
{
    const Session &session = m_program.session();
    if (!session.bound()) {
        m_marker.release();
        return;
    }
    m_marker.claim(session.file_path(), this_program_description() + QStringLiteral(", ") +
                                            time_text(m_program.clock().now()));
}

QString Shell::time_text(qint64 date) const
{
    return has_date(date) ? format_date(date, u"%yyyy-%mm-%dd %hh:%ii") : QStringLiteral("?");
}

void Shell::keep_recovery_copy()
{
    const Session &session = m_program.session();
    if (!session.modified() || session.changes() == m_recovered_changes)
        return;
    if (m_recovery.write(session.current(), session.file_path(), m_program.clock().now(),
                         session.disk_identity()))
        m_recovered_changes = session.changes();
}

// The leave procedure: a modified collection is offered for saving first; Cancel, or a save
// that fails, keeps everything as it is.
bool Shell::leave(Leave action)
{
    Session &session = m_program.session();
    if (session.modified()) {
        switch (m_program.prompt().ask_yes_no_cancel(m_program.texts().text(u"txt_save"),
                                                     UserPrompt::Icon::Warning)) {
        case UserPrompt::Answer::Yes:
            if (!save())
                return false;
            break;
        case UserPrompt::Answer::No:
            break;
        case UserPrompt::Answer::Cancel:
            return false;
        }
    }
    switch (action) {
    case Leave::new_collection:
        session.new_collection(m_program.folders().default_collection_file);
        after_load_or_new();
        break;
    case Leave::load: {
        const QString path = m_program.prompt().choose_open_file(
            m_program.texts().text(u"MID_Load"), session.file_path(), collection_patterns);
        if (!path.isEmpty())
            open(path);
        break;
    }
    case Leave::quit: {
        // A job still running ends first, quietly: nothing is shown on the way out, and its
        // transfers are in the exit log.
        if (m_job.running()) {
            m_quitting = true;
            m_job.stop();
            m_quitting = false;
        }
        write_settings(m_program.folders().settings_file, m_view.current_settings(m_settings));
        m_recovery.discard();
        m_marker.release();
        // Only a run that made transfers leaves a log.
        if (!m_program.request_log().isEmpty())
            write_log(m_program.request_log(), m_program.folders().log_folder,
                      exit_log_name(m_program.clock().now()));
        m_view.quit_application();
        break;
    }
    }
    update_title();
    return true;
}

// Saves to path, or to the current file; a collection bound to no file asks where to first.
bool Shell::save(const QString &path)
{
    Session &session = m_program.session();
    if (path.isEmpty() && !session.bound())
        return save_as();
    const SaveResult saved = session.save(path);
    if (saved.change != DiskChange::unchanged)
        return resolve_conflict(saved);
    if (saved.ok)
        saved_to_file();
    else
        m_program.prompt().message(saved.error, UserPrompt::Icon::Warning);
    update_title();
    return saved.ok;
}

void Shell::saved_to_file()
{
    m_recovery.discard();
    m_origin.clear();
    m_kept_over = {};
    m_view.show_disk_bar(QString(), false);
    claim_marker();
    // The marks of edited sets go with the save.
    m_view.redraw_list();
}

bool Shell::save_as()
{
    const Texts &texts = m_program.texts();
    Session &session = m_program.session();
    const QString start = session.bound() ? session.file_path() : m_origin;
    const QString answer =
        m_program.prompt().choose_save_file(texts.text(u"MID_SaveAs"), start, collection_patterns);
    if (answer.isEmpty())
        return false;
    const QString path = with_json_extension(answer);
    if (!may_replace(m_program.prompt(), texts, path))
        return false;
    return save(path);
}

} // namespace tandora
