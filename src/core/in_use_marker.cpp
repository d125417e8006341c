// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/in_use_marker.h"

#include "core/file_read.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandora {

namespace {

// This caps both the description a claim writes and the bytes holder() reads back.
constexpr qsizetype max_description = 1024;

// The open descriptor is compared with what the name now points to, links not followed, to tell
// whether the marker at the name is still the one held.
bool same_file(int fd, const QByteArray &path)
{
    struct stat open_stat
    {
    };
    struct stat path_stat
    {
    };
    return ::fstat(fd, &open_stat) == 0 && ::lstat(path.constData(), &path_stat) == 0 &&
           open_stat.st_dev == path_stat.st_dev && open_stat.st_ino == path_stat.st_ino;
}

} // namespace

InUseMarker::~InUseMarker()
{
    release();
}

QString InUseMarker::marker_path(const QString &path)
{
    const QFileInfo info(path);
    // "/d/notes.json" gives "/d/.notes.json.in-use".
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".in-use");
}

QString InUseMarker::holder(const QString &path)
{
    const std::optional<LockProbe> marker = probe_lock(marker_path(path), max_description);
    // A marker that exists but is not locked was left by a holder that ended, and counts as no
    // holder.
    if (!marker || !marker->locked)
        return {};
    const QString text = QString::fromUtf8(marker->head).trimmed();
    // "?" reports a holder whose marker holds no text, so the file still shows as held.
    return text.isEmpty() ? QStringLiteral("?") : text;
}

bool InUseMarker::claim(const QString &path, const QString &description)
{
    // A second claim of the path already held keeps the current lock instead of dropping and
    // retaking it.
    if (m_fd >= 0 && path == m_path)
        return true;
    release();
    const QString marker = marker_path(path);
    const QByteArray name = QFile::encodeName(marker);
    // A marker removed by its holder between our open and our lock is not ours: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // With O_NOFOLLOW a link at the marker's name is refused; a new marker gets mode 0644.
        const int fd =
            ::open(name.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        struct stat st
        {
        };
        // LOCK_NB makes the claim fail at once when another program holds the marker.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        if (!same_file(fd, name)) {
            ::close(fd);
            continue;
        }
        // ftruncate runs first so that a longer earlier text leaves no tail behind the new one.
        const QByteArray text = description.toUtf8().left(max_description) + '\n';
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.constData(), size_t(text.size()), 0) < 0) {
            ::close(fd);
            ::unlink(name.constData());
            return false;
        }
        m_fd = fd;
        m_path = path;
        m_marker = marker;
        return true;
    }
    return false;
}

void InUseMarker::release()
{
    if (m_fd < 0)
        return;
    const QByteArray name = QFile::encodeName(m_marker);
    // The name is unlinked only while it still names the file held, so a marker another program
    // has made since is kept. Unlinking before close keeps the lock until the name is gone.
    if (same_file(m_fd, name))
        ::unlink(name.constData());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_marker.clear();
}

QString this_program_description()
{
    // The zeroed buffer and the size less one keep the text terminated even when gethostname cuts
    // the name.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QString user = qEnvironmentVariable("USER", QStringLiteral("?"));
    return user + u'@' + QString::fromLocal8Bit(host) + QStringLiteral(", process ") +
           QString::number(::getpid());
}

} // namespace tandora
