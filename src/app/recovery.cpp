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

// left_behind finds the pairs of every run by this start of their names.
const QString prefix = QStringLiteral("recovery-");
// The most of an info file probe_lock is asked to read.
constexpr qsizetype max_info_size = 64 * 1024;

// The info file: the time of the copy on the first line, the collection's path (absolute) on
// the second, and on the third what the collection file was when the changes were made to it.
QByteArray info_text(const QString &collection_path, qint64 now, const FileIdentity &base)
{
    // The first two lines are always written; the third is written only for a regular file or
    // "none", so base_of returns a default identity for any other kind.
    QByteArray text = QByteArray::number(now) + '\n' + collection_path.toUtf8();
    if (base.kind == FileIdentity::Kind::regular) {
        // Six space-separated fields, "file", device, inode, size, mtime_ns and the hash in hex or
        // "-", which is what base_of's parts.size() == 6 expects.
        text += "\nfile " + QByteArray::number(base.device) + ' ' + QByteArray::number(base.inode) +
                ' ' + QByteArray::number(base.size) + ' ' + QByteArray::number(base.mtime_ns) +
                ' ' + (base.hash ? QByteArray::number(*base.hash, 16) : QByteArray("-"));
    } else if (base.kind == FileIdentity::Kind::none) {
        text += "\nnone";
    }
    return text;
}

FileIdentity base_of(const QByteArray &line)
{
    FileIdentity base;
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.value(0) == "none") {
        base.kind = FileIdentity::Kind::none;
    } else if (parts.value(0) == "file" && parts.size() == 6) {
        bool ok[5] = {};
        base.device = parts[1].toULongLong(&ok[0]);
        base.inode = parts[2].toULongLong(&ok[1]);
        base.size = parts[3].toLongLong(&ok[2]);
        base.mtime_ns = parts[4].toLongLong(&ok[3]);
        const quint64 hash = parts[5].toULongLong(&ok[4], 16);
        // The four numbers decide whether the file counts as regular; a "-" hash fails to parse
        // and only leaves base.hash unset.
        if (ok[0] && ok[1] && ok[2] && ok[3])
            base.kind = FileIdentity::Kind::regular;
        if (ok[4])
            base.hash = hash;
    }
    return base;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(const QString &support_folder)
{
    // support_folder is joined without a separator, so it must end in one; e.g. "/s/" and process
    // 42 give "/s/recovery-42.json" and "/s/recovery-42.info".
    m_base = support_folder + prefix + QString::number(::getpid());
    m_json_path = m_base + QStringLiteral(".json");
    m_info_path = m_base + QStringLiteral(".info");
}

RecoveryKeeper::~RecoveryKeeper()
{
    // The files stay unless discarded: an end without a clean quit must leave them.
    if (m_info_fd >= 0)
        ::close(m_info_fd);
}

bool RecoveryKeeper::write(const collection &c, const QString &collection_path, qint64 now,
                           const FileIdentity &base)
{
    // The info file is opened and locked once and kept open; the exclusive non-blocking lock is
    // what makes left_behind skip this run's pair, and failing to get it gives up the write.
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
    // The collection is written first; the info is rewritten in place through the locked
    // descriptor, since renaming a new file over it would leave the lock on the old one.
    const std::string json = to_json(c, JsonLayout::Compact);
    if (!atomic_write(m_json_path, QByteArrayView(json.data(), qsizetype(json.size())),
                      {.durable = true, .private_file = true}))
        return false;
    const QByteArray info = info_text(canonical_file_path(collection_path), now, base);
    // Truncating first keeps a shorter info from leaving the tail of the last one; a short write
    // counts as a failure.
    if (::ftruncate(m_info_fd, 0) != 0 ||
        ::pwrite(m_info_fd, info.constData(), size_t(info.size()), 0) != info.size())
        return false;
    ::fsync(m_info_fd);
    // Set only once both files of the pair are complete.
    m_written = true;
    return true;
}

QString RecoveryKeeper::set_aside(const collection &c, const QString &collection_path, qint64 now,
                                  const FileIdentity &base)
{
    // A name of its own beside this run's copy; the info file last, so that a copy without
    // one is never offered half-written.
    QString json_path;
    QString info_path;
    for (int n = 1; n < 1000; ++n) {
        const QString name = m_base + u'-' + QString::number(n);
        json_path = name + QStringLiteral(".json");
        info_path = name + QStringLiteral(".info");
        if (!QFile::exists(json_path) && !QFile::exists(info_path))
            break;
    }
    const std::string json = to_json(c, JsonLayout::Compact);
    const PendingFile::Options options{.durable = true, .private_file = true};
    if (!atomic_write(json_path, QByteArrayView(json.data(), qsizetype(json.size())), options))
        return {};
    // A failed info file takes its json with it, so no copy without an info stays behind.
    if (!atomic_write(info_path, info_text(canonical_file_path(collection_path), now, base),
                      options)) {
        QFile::remove(json_path);
        return {};
    }
    return json_path;
}

void RecoveryKeeper::discard()
{
    // A run that never wrote or opened a copy has nothing to remove.
    if (!m_written && m_info_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_json_path).constData());
    ::unlink(QFile::encodeName(m_info_path).constData());
    // Closing the descriptor also releases the lock.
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
        // chopped(5) drops ".info", giving the json of the same pair.
        copy.json_path = copy.info_path.chopped(5) + QStringLiteral(".json");
        // A running program holds the lock on its own copy.
        const std::optional<LockProbe> info = probe_lock(copy.info_path, max_info_size);
        if (!info || info->locked)
            continue;
        // A missing json has no size above zero and is removed as well.
        if (file_size(copy.json_path) <= 0) { // ended before its first copy was complete
            remove(copy);
            continue;
        }
        const qsizetype line_end = info->head.indexOf('\n');
        bool valid = false;
        // An unreadable time becomes -1, which the sort puts last.
        copy.time = info->head.left(line_end).toLongLong(&valid);
        if (!valid)
            copy.time = -1;
        // Without a newline the info holds only the time, so path and base keep their defaults.
        if (line_end >= 0) {
            const QList<QByteArray> rest = info->head.mid(line_end + 1).split('\n');
            copy.collection_path = QString::fromUtf8(rest.value(0));
            copy.base = base_of(rest.value(1));
        }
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
