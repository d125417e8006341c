// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery.h"

#include "core/file_read.h"
#include "core/text_file.h"
#include "store/json_writer.h"
#include "store/record_tables.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tandora {

namespace {

const QString prefix = QStringLiteral("recovery-");
constexpr qsizetype max_info_size = 64 * 1024;

// The info file: the time of the copy on the first line, the collection's path after it.
QByteArray info_text(const QString &collection_path, qint64 now)
{
    return QByteArray::number(now) + '\n' + collection_path.toUtf8();
}

} // namespace

RecoveryKeeper::RecoveryKeeper(const QString &support_folder)
{
    const QString base = support_folder + prefix + QString::number(::getpid());
    m_json_path = base + QStringLiteral(".json");
    m_info_path = base + QStringLiteral(".info");
}

RecoveryKeeper::~RecoveryKeeper()
{
    // The files stay unless discarded: an end without a clean quit must leave them.
    if (m_info_fd >= 0)
        ::close(m_info_fd);
}

bool RecoveryKeeper::write(const collection &c, const QString &collection_path, qint64 now)
{
    if (m_info_fd < 0) {
        m_info_fd = ::open(QFile::encodeName(m_info_path).constData(),
                           O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_info_fd < 0)
            return false;
        if (::flock(m_info_fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_info_fd);
            m_info_fd = -1;
            return false;
        }
    }
    const std::string json = to_json(c, JsonLayout::Compact);
    if (!atomic_write(m_json_path, QByteArrayView(json.data(), qsizetype(json.size())),
                      {.durable = true, .private_file = true}))
        return false;
    const QByteArray info = info_text(collection_path, now);
    if (::ftruncate(m_info_fd, 0) != 0 ||
        ::pwrite(m_info_fd, info.constData(), size_t(info.size()), 0) != info.size())
        return false;
    ::fsync(m_info_fd);
    m_written = true;
    return true;
}

void RecoveryKeeper::discard()
{
    if (!m_written && m_info_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_json_path).constData());
    ::unlink(QFile::encodeName(m_info_path).constData());
    if (m_info_fd >= 0)
        ::close(m_info_fd);
    m_info_fd = -1;
    m_written = false;
}

std::vector<RecoveryCopy> RecoveryKeeper::left_behind(const QString &support_folder)
{
    std::vector<RecoveryCopy> copies;
    const QDir folder(support_folder);
    for (const QString &name :
         folder.entryList({prefix + QStringLiteral("*.info")}, QDir::Files | QDir::Hidden)) {
        RecoveryCopy copy;
        copy.info_path = folder.filePath(name);
        copy.json_path = copy.info_path.chopped(5) + QStringLiteral(".json");
        // A running program holds the lock on its own copy.
        const std::optional<LockProbe> info = probe_lock(copy.info_path, max_info_size);
        if (!info || info->locked)
            continue;
        if (file_size(copy.json_path) <= 0) { // ended before its first copy was complete
            remove(copy);
            continue;
        }
        const qsizetype line_end = info->head.indexOf('\n');
        bool valid = false;
        copy.time = info->head.left(line_end).toLongLong(&valid);
        if (!valid)
            copy.time = -1;
        if (line_end >= 0)
            copy.collection_path = QString::fromUtf8(info->head.mid(line_end + 1));
        copies.push_back(copy);
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.time > b.time; });
    return copies;
}

void RecoveryKeeper::remove(const RecoveryCopy &copy)
{
    ::unlink(QFile::encodeName(copy.json_path).constData());
    ::unlink(QFile::encodeName(copy.info_path).constData());
}

} // namespace tandora
