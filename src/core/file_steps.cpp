// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_steps.h"

#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tandora {

namespace {

// Null in normal runs, so step() returns 0 and every real system call goes ahead.
SaveStepHook save_step_hook = nullptr;

QString errno_text(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

void set_save_step_hook(SaveStepHook hook)
{
    save_step_hook = hook;
}

namespace file_steps {

// not_regular and busy are negative and cannot clash with errno values, which are positive. Any
// other code is turned into text by strerror.
QString failure_text(const QByteArray &path, int err)
{
    const QString name = QFile::decodeName(path);
    switch (err) {
    case not_regular:
        return name + QStringLiteral(": not a regular file; it is left as it is");
    case busy:
        return name + QStringLiteral(": another program is saving in this folder; try again later");
    default:
        return name + QStringLiteral(": ") + errno_text(err);
    }
}

// A nonzero value from the hook is returned as the step's error, and the caller skips the system
// call as if it had failed with that value.
int step(const char *name, const QByteArray &path)
{
    return save_step_hook ? save_step_hook(name, path) : 0;
}

// errno must be read right after the call it belongs to, before anything else can overwrite it.
int result(int rc)
{
    return rc == 0 ? 0 : errno;
}

int rename_step(const QByteArray &from, const QByteArray &to)
{
    if (const int err = step("rename", to))
        return err;
    return result(::rename(from.constData(), to.constData()));
}

// lstat compares the names themselves: two hard links of one file match, but a symbolic link and
// its target do not.
bool same_file(const QByteArray &a, const QByteArray &b)
{
    struct stat sa
    {
    };
    struct stat sb
    {
    };
    return ::lstat(a.constData(), &sa) == 0 && ::lstat(b.constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int unlink_step(const QByteArray &path)
{
    if (const int err = step("unlink", path))
        return err;
    return result(::unlink(path.constData()));
}

// rename() between two hard links of one file succeeds without removing the source. Unlinking the
// source gives the end state a rename would have given.
int move_step(const QByteArray &from, const QByteArray &to, bool *dropped)
{
    const bool same = same_file(from, to);
    if (dropped)
        *dropped = same;
    return same ? unlink_step(from) : rename_step(from, to);
}

int link_step(const QByteArray &from, const QByteArray &to)
{
    if (const int err = step("link", to))
        return err;
    return result(::link(from.constData(), to.constData()));
}

int sync_step(int fd, const QByteArray &path)
{
    if (const int err = step("sync", path))
        return err;
    return result(::fsync(fd));
}

int sync_folder(const QByteArray &folder)
{
    if (const int err = step("sync-folder", folder))
        return err;
    // O_DIRECTORY makes a name that is not a folder fail here. New or renamed entries are only
    // durable once their folder is synced.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int err = result(::fsync(fd));
    ::close(fd);
    return err;
}

bool write_all(int fd, const char *data, qsizetype size, int *err)
{
    while (size > 0) {
        // A short write moves data and size forward and loops for the rest.
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// These codes mean that a link cannot be made here, not that the save went wrong.
bool links_unsupported(int err)
{
    return err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == EXDEV || err == ENOSYS;
}

// "/a/b" gives "/a". "/b" gives "/", and so does a name with no slash at all (lastIndexOf gives
// -1).
QByteArray folder_of(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray absolute(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // With a current folder of /home/u, "x/../y" becomes "/home/u/x/../y", kept exactly as text.
    return name.startsWith('/') ? name : QFile::encodeName(QDir::currentPath()) + '/' + name;
}

QByteArray temp_prefix(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    // "/d/notes.json" gives "/d/.notes.json.tmp-": a hidden name in the target's own folder, so
    // the final rename stays within one folder.
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + ".tmp-";
}

QByteArray temp_name(const QByteArray &prefix)
{
    // The tail is a 32-bit random value written in lowercase hex, at most 8 digits, which fits the
    // 16-digit test in remove_stale_temps.
    return prefix + QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

// Each hop runs lstat on the current path. A missing name at hop 0 is a new file and returns with
// err 0. A missing target at a later hop is an error naming the chain: "/d/a" linking to "b" gives
// "/d/b", and if that is missing, err is ENOENT with err_path "/d/a -> /d/b".
Resolved follow_links(const QByteArray &start)
{
    Resolved r{start, 0, {}};
    for (int hops = 0;; ++hops) {
        struct stat st
        {
        };
        if (::lstat(r.path.constData(), &st) != 0) {
            const int err = errno;
            if (err != ENOENT || hops > 0)
                r = {start, err, hops > 0 ? start + " -> " + r.path : r.path};
            return r;
        }
        if (!S_ISLNK(st.st_mode))
            return r;
        // After 40 links the chain is treated as a loop.
        if (hops == 40)
            return {start, ELOOP, start};
        QByteArray target(qsizetype(PATH_MAX), Qt::Uninitialized);
        const ssize_t n = ::readlink(r.path.constData(), target.data(), size_t(target.size()));
        // readlink adds no terminator; a result that fills the whole buffer may have been cut, so
        // it counts as ENAMETOOLONG.
        if (n < 0 || n >= target.size())
            return {start, n < 0 ? errno : ENAMETOOLONG, r.path};
        target.truncate(qsizetype(n));
        r.path = target.startsWith('/') ? target : folder_of(r.path) + '/' + target;
    }
}

// The function recurses toward the root first, so each parent exists before its child is made.
// stat follows links, so a link to a folder counts as a folder. EEXIST is accepted when another
// process made the folder in between. With durable set, each new folder's parent is synced so the
// new entry survives a crash.
int make_folders(const QByteArray &folder, bool durable)
{
    struct stat st
    {
    };
    if (::stat(folder.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const QByteArray parent = folder_of(folder);
    if (parent != folder) {
        if (const int err = make_folders(parent, durable))
            return err;
    }
    if (const int err = step("mkdir", folder))
        return err;
    if (::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    return durable ? sync_folder(parent) : 0;
}

// A non-blocking lock is retried every 20 ms until wait_ms has passed, so the wait has a bound:
// with 500 ms that is about 25 tries before busy.
int lock_folder(const QByteArray &folder, int wait_ms, int *fd)
{
    *fd = -1;
    if (const int err = step("lock", folder))
        return err;
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return errno;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        // The lock lasts as long as the descriptor handed to the caller stays open.
        if (::flock(dir, LOCK_EX | LOCK_NB) == 0) {
            *fd = dir;
            return 0;
        }
        const int err = errno;
        if (err == EINTR)
            continue;
        if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(dir);
            const bool cannot_lock =
                err == ENOLCK || err == EOPNOTSUPP || err == EINVAL || err == EBADF;
            return cannot_lock ? 0 : err == EWOULDBLOCK ? busy : err;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void drop_cached_pages(const QByteArray &path)
{
    // A link at the name is left alone. Any failure is ignored, since dropping the cache is only
    // advice to the system.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void remove_stale_temps(const QByteArray &folder, const QByteArray &prefix)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    // Only the last component of prefix is compared against the folder's entries.
    const QByteArray start = prefix.mid(prefix.lastIndexOf('/') + 1);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(start))
            continue;
        const QByteArrayView tail = name.sliced(start.size());
        // The tail must be 1 to 16 lowercase hex digits, so other files that merely share the
        // start are kept.
        if (tail.isEmpty() || tail.size() > 16 ||
            !std::all_of(tail.begin(), tail.end(),
                         [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            continue;
        struct stat st
        {
        };
        // The type is checked without following links, so only a regular file is ever unlinked.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            unlink_step(folder + '/' + name.toByteArray());
    }
    ::closedir(dir);
}

} // namespace file_steps

} // namespace tandora
