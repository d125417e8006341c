// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_identity.h"
#include "store/records.h"

#include <QString>

#include <vector>

namespace tandora {

// A copy of unsaved changes left by a run that ended without a clean quit.
struct RecoveryCopy
{
    QString json_path;       // the collection as it was in memory
    QString info_path;       // when, and which file it belongs to
    QString collection_path; // empty when the collection was bound to no file
    qint64 time = -1;        // wall-clock time of the copy
    FileIdentity base;       // the collection file the changes were made to (unknown: none said)
};

// Keeps a copy of a modified collection beside the per-user files, so a crash loses no more
// than the changes since the last copy. Each running program writes its own pair of files
// ("recovery-<process>.json" and ".info") and holds a lock on the info file while it runs; a
// pair whose lock is free was left behind by a run that ended without removing it. The copy
// is written like the collection file (temporary file, renamed into place) and never over the
// collection or its backups.
class RecoveryKeeper final
{
public:
    explicit RecoveryKeeper(const QString &support_folder);
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper &) = delete;
    RecoveryKeeper &operator=(const RecoveryKeeper &) = delete;

    // Writes the copy; false when it could not be written (the program goes on without).
    // base: the collection file as the changes found it, so that a save of the restored copy
    // can tell whether another program changed the file since.
    bool write(const collection &c, const QString &collection_path, qint64 now,
               const FileIdentity &base = {});
    // Writes a copy that this run does not hold: the next start offers it like one left by a
    // crash (unsaved changes given up for a version on disk). Its path, or empty when it could
    // not be written.
    QString set_aside(const collection &c, const QString &collection_path, qint64 now,
                      const FileIdentity &base);
    // Removes this run's copy: after a save, New, Load, or a clean quit.
    void discard();
    bool holds_copy() const { return m_written; }
    // Whether a copy found on disk is this run's own (a process number used again).
    bool owns(const RecoveryCopy &copy) const { return copy.json_path == m_json_path; }

    // Copies left behind by earlier runs, newest first.
    static std::vector<RecoveryCopy> left_behind(const QString &support_folder);
    static void remove(const RecoveryCopy &copy);

private:
    QString m_base;
    QString m_json_path;
    QString m_info_path;
    int m_info_fd = -1;
    bool m_written = false;
};

} // namespace tandora
