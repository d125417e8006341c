// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/collection_file.h"
#include "store/edit_history.h"
#include "store/records.h"

#include <QString>

namespace tandora {

class Catalogue;
class Clock;
class JsonDocument;
class Texts;
class UserPrompt;

// Loads a collection file as the program does: the file is read (older formats migrated and
// given the default column layout) and its columns are checked; the result reports what
// changed and why a file was refused. `into` is replaced only on success.
LoadResult load_collection_file(const QString &path, collection &into, const Texts &texts,
                                const Catalogue &catalogue, JsonDocument *document = nullptr);

// The messages of a load as the program shows them: the warning, the reason a file was
// refused, and the report of what was changed ("Database updated:" and its lines).
void show_load_messages(const LoadResult &result, const Texts &texts, UserPrompt &prompt);

// A history step's name as the Edit menu shows it: the language text of key with "@" replaced by
// what, and for other than one set how many, in the collection's number format ("Bulk edit:
// Location (2,000 sets)").
QString step_name(const Texts &texts, const collection &c, QStringView key, const QString &what,
                  qint64 sets = 1);

// What a save came to. The error is ready to show: the file that could not be written and why.
struct SaveResult
{
    bool ok = false;
    QString error;
    // Not unchanged: another program changed, deleted or replaced the file since it was read
    // or last saved, and nothing was written (see Session::save_over). found: that file.
    DiskChange change = DiskChange::unchanged;
    FileIdentity found;
};

// The one current collection with its file path and modified flag, and what it needs to be
// loaded, saved and reset. Passed to whoever works on the collection.
class Session final
{
public:
    Session(const Texts &texts, const Catalogue &catalogue, const Clock &clock);
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    collection &current() { return m_collection; }
    const collection &current() const { return m_collection; }
    // The file the collection is saved to; empty while it is bound to no file (see detach).
    const QString &file_path() const { return m_path; }
    bool bound() const { return !m_path.isEmpty(); }
    // Whether the collection differs from its file: by a change the history holds (an undo
    // back to the state last saved or loaded clears it), or by one it does not (a restored
    // copy, a change marked without a step).
    bool modified() const { return m_unrecorded || !m_history.at_clean(); }
    // modified: a change without a step; false: the collection is what its file holds.
    void mark_modified(bool modified = true);

    // One user action as a step of the history; nothing when the action changed nothing.
    // Returns whether there was a step.
    bool record(std::optional<EditStep> step);
    const EditHistory &history() const { return m_history; }
    // The last step undone, or the next one redone: the sets back as they were.
    undo_result undo();
    undo_result redo();
    // Counts the changes marked so far, so a copy of the collection can tell it is behind.
    quint64 changes() const { return m_changes; }

    const Texts &texts() const { return m_texts; }
    const Catalogue &catalogue() const { return m_catalogue; }
    const Clock &clock() const { return m_clock; }

    // Reset collection; the path becomes the current file (not written until saved). A new,
    // loaded or adopted collection starts a new history.
    void new_collection(const QString &path);
    // The collection stays in memory but is bound to no file: a save must ask where to. The
    // note tells in the window title what the collection is, e.g. "(not loaded) <path>".
    void detach(const QString &note);
    // Takes a collection read elsewhere (a backup, a recovery copy): bound to path, or to no
    // file with the note when path is empty.
    void adopt(collection &&c, const QString &path, const QString &note, bool modified);
    // Reads the file; on success it is the current collection and file. A failed load
    // leaves collection, path and modified flag as they were.
    LoadResult load(const QString &path);
    // Writes the collection to path (when given, it becomes the current file path once the
    // save succeeded) or to the current file. A failure marks the collection modified and
    // leaves it bound as it was; the result says why.
    // The file is checked first, under the save's folder lock: when another program changed it
    // since it was read or last saved (the current file, or path naming the same file), nothing
    // is written and the result tells how it changed. A path where no file is (any more) is
    // written without asking: nothing there can be lost.
    SaveResult save(const QString &path = QString());
    // Saves over the file found changed on disk (found, from the result of a save): that file
    // is kept as the newest backup, even when the collection keeps none. Should the file have
    // changed once more, nothing is written again.
    SaveResult save_over(const FileIdentity &found);
    // The file as the collection last read or wrote it (unknown while bound to no file or
    // taken from a copy), and what a restored copy says it was made from.
    const FileIdentity &disk_identity() const { return m_disk; }
    void remember_disk(const FileIdentity &identity) { m_disk = identity; }

    // "legosets.json — Tandora", with "*" after the name while there are unsaved changes; the
    // note instead while bound to no file, its path shortened to the file's name
    // ("(not loaded) legosets.json — Tandora").
    QString window_title() const;
    // The file or the note in full, for where the title's name is explained.
    QString title_path() const { return m_path.isEmpty() ? m_note : m_path; }

private:
    SaveResult write_to(const QString &target, const SaveCheck &check);

    const Texts &m_texts;
    const Catalogue &m_catalogue;
    const Clock &m_clock;
    collection m_collection;
    QString m_path;
    QString m_note;
    FileIdentity m_disk;
    EditHistory m_history;
    bool m_unrecorded = false;
    quint64 m_changes = 0;
};

} // namespace tandora
