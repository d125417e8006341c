// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_file.h"

#include "core/backup_rotation.h"
#include "core/clock.h"
#include "core/file_steps.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace tandora {

using namespace file_steps;

PendingFile::~PendingFile()
{
    discard();
}

void PendingFile::discard()
{
    // The temporary file is closed and removed before the lock is released. Each member is reset,
    // so a second call does nothing.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
    m_temp.clear();
    if (m_lock_fd >= 0)
        ::close(m_lock_fd); // releases the lock
    m_lock_fd = -1;
}

bool PendingFile::fail(int err, const QByteArray &path)
{
    return fail(failure_text(path, err));
}

bool PendingFile::fail(const QString &message)
{
    m_error = message;
    // Discarding after storing the message leaves m_fd at -1, so every later append, finish and
    // commit returns false.
    discard();
    return false;
}

bool PendingFile::begin(const QString &target, Options options)
{
    // Starting over drops any temporary file and folder lock left by an earlier use of the same
    // object.
    discard();
    m_durable = options.durable;
    m_written = 0;
    m_identity = {};
    m_error.clear();
    QByteArray path = absolute(target);
    if (options.document) {
        const Resolved resolved = follow_links(path);
        if (resolved.err != 0)
            return fail(resolved.err, resolved.err_path);
        path = resolved.path;
    }
    m_target = QFile::decodeName(path);
    m_folder = folder_of(path);

    // Only a regular file is replaced; a link that is not followed is replaced as a name.
    struct stat old
    {
    };
    bool exists = ::lstat(path.constData(), &old) == 0;
    // A symbolic link is accepted here only when not saving a document; for a document the path
    // was already resolved to the end of its chain.
    if (exists && !S_ISREG(old.st_mode) && !(S_ISLNK(old.st_mode) && !options.document))
        return fail(not_regular, path);
    if (options.document) {
        if (!exists) {
            if (const int err = make_folders(m_folder, m_durable))
                return fail(err, m_folder);
        }
        // A busy lock names the file being saved; any other lock error names the folder.
        if (const int err = lock_folder(m_folder, options.lock_wait_ms, &m_lock_fd))
            return fail(err, err == busy ? path : m_folder);
        // Another save may have replaced the file while this one waited.
        exists = ::lstat(path.constData(), &old) == 0;
        if (exists && !S_ISREG(old.st_mode))
            return fail(not_regular, path);
        // Stale temporary files are removed only while this save holds the folder lock.
        if (m_lock_fd >= 0)
            remove_stale_temps(m_folder, temp_prefix(path));
    }
    const bool replaces_file = exists && S_ISREG(old.st_mode);
    if (replaces_file && m_durable)
        drop_cached_pages(path);
    const bool keep_owner = replaces_file && !options.private_file;
    // For a link kept as a name, stat follows it and takes the mode of the file it points to; when
    // that fails, the new file gets 0666.
    const bool keep_mode = exists && (S_ISREG(old.st_mode) || ::stat(path.constData(), &old) == 0);
    const mode_t mode = options.private_file ? 0600 : keep_mode ? (old.st_mode & 07777) : 0666;

    const QByteArray prefix = temp_prefix(path);
    int err = 0;
    // Each attempt makes a fresh name. O_EXCL refuses a name that exists, so only EEXIST retries,
    // up to 16 times; any other error or a failing hook step ends the loop.
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        const QByteArray temp = temp_name(prefix);
        if ((err = step("create", temp)))
            break;
        m_fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0)
            m_temp = temp;
        else if ((err = errno) != EEXIST)
            break;
    }
    if (m_fd < 0)
        return fail(err, m_folder);
    // The owner first: a change of owner clears the set-id bits that the mode then restores.
    // Only a privileged user may give a file away; anyone may keep a group they belong to.
    if (keep_owner && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(m_fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(m_fd, uid_t(-1), old.st_gid);
    // fchmod sets the exact mode, since the mode given to open is reduced by the umask.
    if (keep_mode || options.private_file)
        ::fchmod(m_fd, mode);
    return true;
}

bool PendingFile::append(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    int err = step("write", m_temp);
    if (err != 0 || !write_all(m_fd, bytes.data(), bytes.size(), &err))
        return fail(err, QFile::encodeName(m_target));
    // The disk starts on each piece while the caller prepares the next, so the flush at the
    // end has little left to wait for.
    if (m_durable)
        ::sync_file_range(m_fd, m_written, bytes.size(), SYNC_FILE_RANGE_WRITE);
    // m_written is the offset where the next piece starts, which gives the range to flush.
    m_written += bytes.size();
    return true;
}

bool PendingFile::finish()
{
    if (m_fd < 0)
        return false;
    if (m_durable) {
        if (const int err = sync_step(m_fd, m_temp))
            return fail(err, QFile::encodeName(m_target));
    }
    const int fd = m_fd;
    // m_fd is cleared before close so that a failing close is not closed again by discard. The
    // identity is read while the descriptor is still open.
    m_fd = -1;
    m_identity = identity_of(fd);
    return ::close(fd) == 0 || fail(errno, QFile::encodeName(m_target));
}

bool PendingFile::write(const QString &target, QByteArrayView bytes, Options options)
{
    return begin(target, options) && append(bytes) && finish();
}

bool PendingFile::commit(const QStringList &generations)
{
    // Commit needs a finished file: a temporary name exists and its descriptor is closed.
    if (m_temp.isEmpty() || m_fd >= 0)
        return false;
    const QByteArray target = QFile::encodeName(m_target);
    // Backups only of a file with content: an empty one is no version worth a generation.
    struct stat st
    {
    };
    const bool rotate = !generations.isEmpty() && ::lstat(target.constData(), &st) == 0 &&
                        S_ISREG(st.st_mode) && st.st_size > 0;
    BackupRotation rotation(target, m_durable);
    // If rotation fails partway, undo puts the moved versions back before the error is reported.
    if (rotate) {
        if (const int err = rotation.run(generations)) {
            rotation.undo();
            return fail(err, rotation.failed_path);
        }
    }
    if (const int err = rename_step(m_temp, target)) {
        rotation.undo();
        return fail(err, target);
    }
    // After the rename the temporary name no longer exists, so it is cleared to keep discard from
    // unlinking that name.
    m_temp.clear();
    // The folder is synced so that the rename itself survives a crash.
    if (m_durable)
        sync_folder(m_folder);
    rotation.finish();
    step("done", target);
    // discard here releases the folder lock, which stayed held through the rename.
    discard();
    return true;
}

bool atomic_write(const QString &path, QByteArrayView bytes, PendingFile::Options options,
                  QString *error)
{
    PendingFile file;
    // commit gets no generations, so no backups are kept.
    const bool ok = file.write(path, bytes, options) && file.commit();
    if (!ok && error)
        *error = file.error();
    return ok;
}

qint64 write_text_file(const QString &path, const QString &text, qint64 date)
{
    // The result of the write is not checked; the size returned afterwards shows what is on disk.
    atomic_write(path, text.toUtf8(), {.durable = false, .private_file = false});
    if (date != 0) {
        const qint64 epoch = epoch_from_wall_clock(date);
        // The access and modification times are both set to the same second.
        const struct timeval times[2] = {{time_t(epoch), 0}, {time_t(epoch), 0}};
        ::utimes(QFile::encodeName(path).constData(), times);
    }
    return file_size(path);
}

qint64 file_size(const QString &path)
{
    struct stat st
    {
    };
    // stat follows links, so a link to a regular file reports that file's size.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size;
}

} // namespace tandora
