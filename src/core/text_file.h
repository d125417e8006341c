// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_identity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tandora {

// A file written beside its target under a temporary name and renamed over the target only
// when every byte is on disk, so a crash, a full disk or a killed process never leaves a
// truncated file behind. Only a regular file is ever replaced; its owner (where permitted),
// group and mode carry over. Destroying an uncommitted PendingFile removes the temporary file.
class PendingFile final
{
public:
    struct Options
    {
        bool durable = true;       // flush file and folder to the disk
        bool private_file = false; // readable by the user only (log files)
        // A document the user names (the collection file): a link is saved through to the
        // file at the end of its chain, missing folders are created, saves in the same folder
        // run one after the other (waiting at most lock_wait_ms for each other), and temporary
        // files that a killed save of the same file left behind are removed.
        bool document = false;
        int lock_wait_ms = 10000;
    };

    PendingFile() = default;
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Writes the bytes to the temporary file; false (with error()) when that fails.
    bool write(const QString &target, QByteArrayView bytes, Options options);
    // The same in pieces: begin, append as often as needed, finish. After a failure the
    // temporary file is gone and every further step returns false.
    bool begin(const QString &target, Options options);
    bool append(QByteArrayView bytes);
    bool finish();
    // Renames the temporary file over the target. generations names the older versions kept
    // beside it, newest first: when the target exists with content, each version moves one
    // name on (the oldest is dropped; an empty file under a name is neither moved nor dropped)
    // and the file being replaced stays as the newest. At every moment each version to keep is
    // under its old or its new name; when a step fails, the steps taken are undone.
    bool commit(const QStringList &generations = {});
    // The file that commit() replaces: absolute, for a document the end of its link chain.
    // A document's folder stays locked from begin() until commit() or the end, so a check of
    // the target in between cannot be split from the rename by another save.
    QString target() const { return m_target; }
    // The file written, once finished: device, inode, size and time, which the rename keeps.
    const FileIdentity &identity() const { return m_identity; }
    // Why the last step failed, naming the path concerned.
    QString error() const { return m_error; }

private:
    void discard();
    bool fail(int err, const QByteArray &path);
    bool fail(const QString &message);

    QString m_target;
    QByteArray m_folder;
    QByteArray m_temp;
    QString m_error;
    FileIdentity m_identity;
    int m_fd = -1;
    qint64 m_written = 0;
    int m_lock_fd = -1;
    bool m_durable = true;
};

// Test seam: when set, called before every step of a save that creates, writes, flushes, links,
// renames or removes something (and once when a commit is complete) with the step's name and
// the path it concerns. A non-zero return is taken as that step failing with this errno value.
// Tests use it to stop a save at each step; nothing else sets it.
using SaveStepHook = int (*)(const char *step, const QByteArray &path);
void set_save_step_hook(SaveStepHook hook);

// Writes the bytes to path through a PendingFile; false with a reason in *error on failure.
bool atomic_write(const QString &path, QByteArrayView bytes, PendingFile::Options options,
                  QString *error = nullptr);

// Writes text as UTF-8 without byte-order mark, replacing any file at path. A date other than
// 0 (wall-clock seconds) becomes the file's modification time. Returns the resulting file
// size, or -1 when the file does not exist afterwards.
qint64 write_text_file(const QString &path, const QString &text, qint64 date = 0);

// Size of a file in bytes, -1 when it does not exist or is not a regular file.
qint64 file_size(const QString &path);

} // namespace tandora
