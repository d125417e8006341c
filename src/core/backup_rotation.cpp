// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup_rotation.h"

#include "core/file_steps.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandora {

using namespace file_steps;

namespace {

// A new name in the target's temporary range for the file at from: a second link, the file
// itself moved there, or a flushed copy of it.
int link_to_temp(const QByteArray &from, const QByteArray &prefix, QByteArray *temp)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temp = temp_name(prefix);
        const int err = link_step(from, *temp);
        if (err != EEXIST)
            return err;
    }
    return EEXIST;
}

int rename_to_temp(const QByteArray &from, const QByteArray &prefix, QByteArray *temp)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temp = temp_name(prefix);
        if (const int err = step("rename", *temp))
            return err;
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, temp->constData(),
                        RENAME_NOREPLACE) == 0)
            return 0;
        int err = errno;
        // A file system that cannot refuse to replace: the name is checked first instead.
        if (err == EINVAL && ::access(temp->constData(), F_OK) != 0)
            err = result(::rename(from.constData(), temp->constData()));
        if (err != EEXIST)
            return err;
    }
    return EEXIST;
}

int copy_to_temp(const QByteArray &from, const QByteArray &prefix, bool durable, QByteArray *temp)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st
    {
    };
    int err = result(::fstat(in, &st));
    int out = -1;
    for (int attempt = 0; err == 0 && out < 0 && attempt < 16; ++attempt) {
        *temp = temp_name(prefix);
        if ((err = step("copy", *temp)))
            break;
        out = ::open(temp->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        err = out < 0 && errno != EEXIST ? errno : 0;
    }
    if (out >= 0) {
        ::fchmod(out, st.st_mode & 07777);
        // The time of the file it copies tells a later save that it is a copy of that file.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (ssize_t n; err == 0 && (n = ::read(in, buffer.data(), size_t(buffer.size()))) != 0;) {
            if (n < 0)
                err = errno == EINTR ? 0 : errno;
            else
                write_all(out, buffer.constData(), qsizetype(n), &err);
        }
        if (err == 0)
            ::futimens(out, times);
        if (err == 0 && durable)
            err = sync_step(out, *temp);
        if (::close(out) != 0 && err == 0)
            err = errno;
        if (err != 0)
            ::unlink(temp->constData());
    } else if (err == 0) {
        err = EEXIST;
    }
    ::close(in);
    return err;
}

// Both files hold the same bytes (read in pieces; any failure counts as a difference).
bool same_bytes(const QByteArray &a, const QByteArray &b)
{
    const int fa = ::open(a.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    const int fb = ::open(b.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    bool same = fa >= 0 && fb >= 0;
    QByteArray one(1 << 20, Qt::Uninitialized);
    QByteArray two(1 << 20, Qt::Uninitialized);
    while (same) {
        const ssize_t n = ::read(fa, one.data(), size_t(one.size()));
        if (n <= 0) {
            same = n == 0 && ::read(fb, two.data(), 1) == 0;
            break;
        }
        ssize_t got = 0;
        while (got < n) {
            const ssize_t m = ::read(fb, two.data() + got, size_t(n - got));
            if (m <= 0)
                break;
            got += m;
        }
        same = got == n && std::memcmp(one.constData(), two.constData(), size_t(n)) == 0;
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return same;
}

} // namespace

// Whether name holds the very file at target (a second link), or a copy of it made where the
// file system has no links: a copy keeps the file's time, so the bytes are compared only then.
bool BackupRotation::duplicates_target(const QByteArray &name) const
{
    struct stat a
    {
    };
    struct stat b
    {
    };
    if (::lstat(m_target.constData(), &a) != 0 || ::lstat(name.constData(), &b) != 0 ||
        !S_ISREG(a.st_mode) || !S_ISREG(b.st_mode))
        return false;
    if (a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return true;
    if (a.st_size != b.st_size || a.st_mtim.tv_sec != b.st_mtim.tv_sec ||
        a.st_mtim.tv_nsec != b.st_mtim.tv_nsec)
        return false;
    return same_bytes(m_target, name);
}

BackupRotation::BackupRotation(const QByteArray &target, bool durable)
    : m_target(target)
    , m_prefix(temp_prefix(target))
    , m_durable(durable)
{
}

int BackupRotation::run(const QStringList &generations)
{
    std::vector<QByteArray> names;
    std::vector<qint64> sizes; // -1: no such file
    for (const QString &generation : generations) {
        names.push_back(QFile::encodeName(generation));
        struct stat st
        {
        };
        if (::lstat(names.back().constData(), &st) != 0) {
            if (errno != ENOENT)
                return failed(errno, names.back());
            sizes.push_back(-1);
        } else if (!S_ISREG(st.st_mode)) {
            return failed(not_regular, names.back());
        } else {
            sizes.push_back(st.st_size);
        }
    }
    // A save killed after it gave the file its backup name and before the new file took its
    // place left the newest generation holding the file itself: the rotation is done already,
    // and doing it again would keep one version twice and drop the oldest.
    if (!names.empty() && sizes[0] > 0 && duplicates_target(names[0]))
        return 0;
    // A missing generation takes up the move: the older ones stay where they are and none is
    // dropped. So a rotation killed half-way (each move leaves its old name free) ends as it
    // would have when the next save runs.
    const auto gap = std::find(sizes.begin(), sizes.end(), -1);
    if (gap != sizes.end()) {
        const size_t keep = size_t(gap - sizes.begin()) + 1;
        names.resize(keep);
        sizes.resize(keep);
    }
    const qsizetype n = qsizetype(names.size());

    // Names a step will replace while they still hold their file: an empty generation
    // (never moved on) and the oldest (never moved on either). The newest name is still
    // taken after the moves when it holds an empty file or is the only generation.
    const auto stays = [&](qsizetype i) {
        return sizes[size_t(i)] == 0 || (i == n - 1 && sizes[size_t(i)] > 0);
    };
    const bool newest_taken = stays(0);
    std::vector<bool> replaced(size_t(n), false);
    replaced[0] = newest_taken;
    for (qsizetype i = 0; i + 1 < n; ++i)
        replaced[size_t(i + 1)] = sizes[size_t(i)] > 0 && stays(i + 1);
    for (qsizetype i = 0; i < n; ++i) {
        if (!replaced[size_t(i)])
            continue;
        QByteArray kept;
        int err = link_to_temp(names[size_t(i)], m_prefix, &kept);
        // Without links the oldest moves aside instead: this save drops it anyway.
        if (links_unsupported(err) && sizes[size_t(i)] > 0)
            err = rename_to_temp(names[size_t(i)], m_prefix, &kept);
        if (err == 0) {
            m_done.push_back({Undo::put_back, kept, names[size_t(i)]});
            m_drop.push_back(kept);
        }
    }
    // An oldest generation that nothing moves onto goes once the save is complete.
    if (sizes[size_t(n - 1)] > 0 && !replaced[size_t(n - 1)])
        m_drop.push_back(names[size_t(n - 1)]);

    for (qsizetype i = n - 2; i >= 0; --i) {
        if (sizes[size_t(i)] <= 0)
            continue;
        bool dropped = false;
        if (const int err = move_step(names[size_t(i)], names[size_t(i + 1)], &dropped))
            return failed(err, names[size_t(i + 1)]);
        m_done.push_back(
            {dropped ? Undo::relink : Undo::rename_back, names[size_t(i + 1)], names[size_t(i)]});
    }

    if (const int err = keep_current(names[0], newest_taken))
        return failed(err, names[0]);
    m_done.push_back({Undo::remove, names[0], {}});
    return m_durable ? failed(sync_folder(folder_of(m_target)), folder_of(m_target)) : 0;
}

void BackupRotation::undo()
{
    for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) {
        const char *from = it->from.constData();
        const char *to = it->to.constData();
        switch (it->kind) {
        case Undo::rename_back:
            ::rename(from, to);
            break;
        case Undo::relink:
            ::link(from, to);
            break;
        case Undo::remove:
            ::unlink(from);
            break;
        case Undo::put_back:
            // The name may still hold the very file kept aside.
            if (same_file(it->from, it->to))
                ::unlink(from);
            else
                ::rename(from, to);
            break;
        }
    }
    m_done.clear();
    m_drop.clear();
}

void BackupRotation::finish()
{
    for (const QByteArray &path : m_drop)
        unlink_step(path);
}

int BackupRotation::failed(int err, const QByteArray &path)
{
    if (err != 0)
        failed_path = path;
    return err;
}

// The file being replaced under the newest backup name: a link, or a copy where the file
// system has no links; through a temporary name when a file holds that name.
int BackupRotation::keep_current(const QByteArray &name, bool taken)
{
    if (!taken) {
        const int err = link_step(m_target, name);
        if (err == 0 || !links_unsupported(err))
            return err;
    }
    QByteArray temp;
    int err = link_to_temp(m_target, m_prefix, &temp);
    if (links_unsupported(err))
        err = copy_to_temp(m_target, m_prefix, m_durable, &temp);
    if (err == 0 && (err = move_step(temp, name)) != 0)
        ::unlink(temp.constData());
    return err;
}

} // namespace tandora
