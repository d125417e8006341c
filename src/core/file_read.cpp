// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_read.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandora {

namespace {

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer; it does not
// change how a regular file is read. O_NOCTTY: a terminal never becomes ours.
constexpr int read_flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

QString kind_of(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

QString too_large(qint64 max_size)
{
    return QStringLiteral("larger than %1 bytes").arg(max_size);
}

} // namespace

RegularFile::~RegularFile()
{
    close();
}

void RegularFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool RegularFile::fail(int err)
{
    m_error = QString::fromLocal8Bit(std::strerror(err));
    close();
    return false;
}

bool RegularFile::open(const QString &path, qint64 max_size)
{
    close();
    m_is_link = false;
    // An empty path is reported as ENOENT instead of being handed to open().
    if (path.isEmpty())
        return fail(ENOENT);
    return opened(::open(QFile::encodeName(path).constData(), read_flags), max_size);
}

bool RegularFile::open_at(int dir_fd, const char *name, qint64 max_size, bool no_links)
{
    close();
    // O_NOFOLLOW covers only the last component of name; links among the folders above it are
    // still followed.
    const int fd = ::openat(dir_fd, name, read_flags | (no_links ? O_NOFOLLOW : 0));
    // ELOOP is what O_NOFOLLOW answers for a link (and a loop of links says the same).
    m_is_link = fd < 0 && no_links && errno == ELOOP;
    // m_is_link is set before opened() runs, while errno still holds what openat() answered.
    return opened(fd, max_size);
}

// Size, time and identity are cleared first, so a failed open never shows the values of an earlier
// file. The checks run in order (open, fstat, type, size) on the open descriptor, so they describe
// the very file that will be read. For example, with max_size 1000 a file of 1001 bytes is refused
// with "larger than 1000 bytes", and nothing is allocated for it.
bool RegularFile::opened(int fd, qint64 max_size)
{
    m_fd = fd;
    m_size = 0;
    m_mtime = 0;
    m_identity = {};
    if (m_fd < 0)
        return fail(errno);
    struct stat st
    {
    };
    if (::fstat(m_fd, &st) != 0)
        return fail(errno);
    if (!S_ISREG(st.st_mode)) {
        close();
        m_error = QStringLiteral("not a regular file but ") + kind_of(st.st_mode);
        return false;
    }
    if (st.st_size > max_size) {
        close();
        m_error = too_large(max_size);
        return false;
    }
    m_size = qint64(st.st_size);
    // Only whole seconds are kept in m_mtime; the identity keeps its own copy of the time.
    m_mtime = qint64(st.st_mtim.tv_sec);
    m_identity = identity_from(st);
    m_error.clear();
    return true;
}

qint64 RegularFile::read_all(char *buffer)
{
    if (m_fd < 0)
        return -1;
    qint64 done = 0;
    // At most m_size bytes are read, the size seen at open, so a file that grew is cut there. A
    // read of 0 ends early if the file shrank: opened at 100 bytes and cut to 60, the loop returns
    // 60. The descriptor is closed afterwards, so read_all serves one read per open.
    while (done < m_size) {
        const ssize_t n = ::read(m_fd, buffer + done, size_t(m_size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(errno);
            return -1;
        }
        if (n == 0)
            break;
        done += n;
    }
    close();
    return done;
}

qint64 RegularFile::read_some(char *buffer, qint64 size)
{
    if (m_fd < 0)
        return -1;
    for (;;) {
        // Unlike read_all, the descriptor stays open between calls; a return of 0 is the end of
        // the file.
        const ssize_t n = ::read(m_fd, buffer, size_t(size));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            fail(errno);
            return -1;
        }
    }
}

std::optional<QByteArray> read_regular_file(const QString &path, qint64 max_size, QString *error)
{
    const auto failed = [error](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (path.startsWith(QLatin1String(":/"))) {
        // Built into the program: not on a disk, and the program's own.
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return failed(resource.errorString());
        // The size is checked before readAll, so an oversized resource is never read into memory.
        if (resource.size() > max_size)
            return failed(too_large(max_size));
        return resource.readAll();
    }
    RegularFile file;
    if (!file.open(path, max_size))
        return failed(file.error());
    try {
        // The buffer is sized from the size at open, which max_size already bounds. If even that
        // allocation fails, the failure is reported as ENOMEM instead of escaping as an exception.
        QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
        const qint64 n = file.read_all(bytes.data());
        if (n < 0)
            return failed(file.error());
        // This drops the unused tail when the file shrank during the read.
        bytes.truncate(qsizetype(n));
        return bytes;
    } catch (const std::bad_alloc &) {
        return failed(QString::fromLocal8Bit(std::strerror(ENOMEM)));
    }
}

std::optional<LockProbe> probe_lock(const QString &path, qint64 max_size)
{
    // With O_NOFOLLOW, a link at the name gives no probe.
    const int fd = ::open(QFile::encodeName(path).constData(), read_flags | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::optional<LockProbe> probe;
    struct stat st
    {
    };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        probe.emplace();
        // A shared lock taken here goes with the close.
        probe->locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        // The head holds at most max_size bytes and at most the file's size: with a max_size of
        // 1024 and a file of 30 bytes, 30 bytes are read.
        probe->head.resize(qsizetype(std::min<qint64>(max_size, st.st_size)));
        const ssize_t n = ::read(fd, probe->head.data(), size_t(probe->head.size()));
        // A failed or empty read leaves the head empty but still gives a probe.
        probe->head.truncate(n > 0 ? qsizetype(n) : 0);
    }
    ::close(fd);
    return probe;
}

} // namespace tandora
