// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_file.h"

#include "core/clock.h"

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
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tandora {

namespace {

SaveStepHook save_step_hook = nullptr;

// A name that is there but is no regular file: a folder, a device, a pipe, a socket.
constexpr int not_regular = -1;
// Another save held the folder longer than we wait.
constexpr int busy = -2;

QString errno_text(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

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

// Every step that changes something on disk passes the test seam first; 0 or an errno value.
int step(const char *name, const QByteArray &path)
{
    return save_step_hook ? save_step_hook(name, path) : 0;
}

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

// A rename that also works when both names are links of one file, where rename() would leave
// both in place: then the first name just goes. True in *dropped in that case.
int move_step(const QByteArray &from, const QByteArray &to, bool *dropped = nullptr)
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

// Where a file system has no hard links (or refuses one for a file of another owner), a copy
// stands in for it.
bool links_unsupported(int err)
{
    return err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == EXDEV || err == ENOSYS;
}

QByteArray folder_of(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Joined as text, never tidied: ".." after a linked folder must go where the system takes it.
QByteArray absolute(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return name.startsWith('/') ? name : QFile::encodeName(QDir::currentPath()) + '/' + name;
}

// ".<name>.tmp-": the start of every temporary name of a target.
QByteArray temp_prefix(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + ".tmp-";
}

QByteArray temp_name(const QByteArray &prefix)
{
    return prefix + QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

struct Resolved
{
    QByteArray path;
    int err = 0;
    QByteArray err_path;
};

// The file a document path stands for: links are followed to the end of their chain, a
// relative target counted from the folder of the link that holds it, as the system does. A
// chain that ends nowhere or runs in a loop is an error; a path that is no link and does not
// exist is a new file.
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
        if (hops == 40)
            return {start, ELOOP, start};
        QByteArray target(qsizetype(PATH_MAX), Qt::Uninitialized);
        const ssize_t n = ::readlink(r.path.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size())
            return {start, n < 0 ? errno : ENAMETOOLONG, r.path};
        target.truncate(qsizetype(n));
        r.path = target.startsWith('/') ? target : folder_of(r.path) + '/' + target;
    }
}

// The missing folders of a path, made as mkdir -p does (0777 less the umask).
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

// Saves of a document lock its folder: it exists before the first save, no save ever renames
// it, a read-only folder can be locked too, and no lock file is left among the user's files.
// 0 with *fd holding the lock, or an errno value (busy when the wait ran out). Where the file
// system cannot lock, *fd stays -1 and the save goes on without.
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

// Temporary files of this target that a killed save left behind: the prefix and a hexadecimal
// tail, regular files only. Only called under the folder lock, when no other save can be
// writing one.
void remove_stale_temps(const QByteArray &folder, const QByteArray &prefix)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const QByteArray start = prefix.mid(prefix.lastIndexOf('/') + 1);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(start))
            continue;
        const QByteArrayView tail = name.sliced(start.size());
        if (tail.isEmpty() || tail.size() > 16 ||
            !std::all_of(tail.begin(), tail.end(),
                         [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            continue;
        struct stat st
        {
        };
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            unlink_step(folder + '/' + name.toByteArray());
    }
    ::closedir(dir);
}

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
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (ssize_t n; err == 0 && (n = ::read(in, buffer.data(), size_t(buffer.size()))) != 0;) {
            if (n < 0)
                err = errno == EINTR ? 0 : errno;
            else
                write_all(out, buffer.constData(), qsizetype(n), &err);
        }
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

// Moves the kept versions one name on and gives the file about to be replaced the newest name,
// in steps that each leave every version to keep under a proper name: a rename only replaces
// a name whose content is dropped or empty (and is kept aside first, for an undo), and the
// file gets its backup name by a link before the new file takes its place.
class Rotation final
{
public:
    Rotation(const QByteArray &target, bool durable)
        : m_target(target)
        , m_prefix(temp_prefix(target))
        , m_durable(durable)
    {
    }

    // 0 when done; else the errno value (or not_regular) with the path in failed_path, and
    // undo() puts back what was done.
    int run(const QStringList &generations)
    {
        const qsizetype n = generations.size();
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
            m_done.push_back({dropped ? Undo::relink : Undo::rename_back, names[size_t(i + 1)],
                              names[size_t(i)]});
        }

        if (const int err = keep_current(names[0], newest_taken))
            return failed(err, names[0]);
        m_done.push_back({Undo::remove, names[0], {}});
        return m_durable ? failed(sync_folder(folder_of(m_target)), folder_of(m_target)) : 0;
    }

    void undo()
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

    // After the new file took its place: removes what the save dropped.
    void finish()
    {
        for (const QByteArray &path : m_drop)
            unlink_step(path);
    }

    QByteArray failed_path;

private:
    struct Undo
    {
        enum Kind { rename_back, relink, remove, put_back } kind;
        QByteArray from;
        QByteArray to;
    };

    int failed(int err, const QByteArray &path)
    {
        if (err != 0)
            failed_path = path;
        return err;
    }

    // The file being replaced under the newest backup name: a link, or a copy where the file
    // system has no links; through a temporary name when a file holds that name.
    int keep_current(const QByteArray &name, bool taken)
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

    QByteArray m_target;
    QByteArray m_prefix;
    bool m_durable;
    std::vector<Undo> m_done;
    std::vector<QByteArray> m_drop;
};

} // namespace

void set_save_step_hook(SaveStepHook hook)
{
    save_step_hook = hook;
}

PendingFile::~PendingFile()
{
    discard();
}

void PendingFile::discard()
{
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
    discard();
    return false;
}

bool PendingFile::begin(const QString &target, Options options)
{
    discard();
    m_durable = options.durable;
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
    if (exists && !S_ISREG(old.st_mode) && !(S_ISLNK(old.st_mode) && !options.document))
        return fail(not_regular, path);
    if (options.document) {
        if (!exists) {
            if (const int err = make_folders(m_folder, m_durable))
                return fail(err, m_folder);
        }
        if (const int err = lock_folder(m_folder, options.lock_wait_ms, &m_lock_fd))
            return fail(err, err == busy ? path : m_folder);
        // Another save may have replaced the file while this one waited.
        exists = ::lstat(path.constData(), &old) == 0;
        if (exists && !S_ISREG(old.st_mode))
            return fail(not_regular, path);
        if (m_lock_fd >= 0)
            remove_stale_temps(m_folder, temp_prefix(path));
    }
    const bool keep_owner = exists && S_ISREG(old.st_mode) && !options.private_file;
    const bool keep_mode = exists && (S_ISREG(old.st_mode) || ::stat(path.constData(), &old) == 0);
    const mode_t mode = options.private_file ? 0600 : keep_mode ? (old.st_mode & 07777) : 0666;

    const QByteArray prefix = temp_prefix(path);
    int err = 0;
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
    if (keep_mode || options.private_file)
        ::fchmod(m_fd, mode);
    return true;
}

bool PendingFile::append(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    int err = step("write", m_temp);
    return (err == 0 && write_all(m_fd, bytes.data(), bytes.size(), &err)) ||
           fail(err, QFile::encodeName(m_target));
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
    m_fd = -1;
    return ::close(fd) == 0 || fail(errno, QFile::encodeName(m_target));
}

bool PendingFile::write(const QString &target, QByteArrayView bytes, Options options)
{
    return begin(target, options) && append(bytes) && finish();
}

bool PendingFile::commit(const QStringList &generations)
{
    if (m_temp.isEmpty() || m_fd >= 0)
        return false;
    const QByteArray target = QFile::encodeName(m_target);
    // Backups only of a file with content: an empty one is no version worth a generation.
    struct stat st
    {
    };
    const bool rotate = !generations.isEmpty() && ::lstat(target.constData(), &st) == 0 &&
                        S_ISREG(st.st_mode) && st.st_size > 0;
    Rotation rotation(target, m_durable);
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
    m_temp.clear();
    if (m_durable)
        sync_folder(m_folder);
    rotation.finish();
    step("done", target);
    discard();
    return true;
}

bool atomic_write(const QString &path, QByteArrayView bytes, PendingFile::Options options,
                  QString *error)
{
    PendingFile file;
    const bool ok = file.write(path, bytes, options) && file.commit();
    if (!ok && error)
        *error = file.error();
    return ok;
}

qint64 write_text_file(const QString &path, const QString &text, qint64 date)
{
    atomic_write(path, text.toUtf8(), {.durable = false, .private_file = false});
    if (date != 0) {
        const qint64 epoch = epoch_from_wall_clock(date);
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
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size;
}

} // namespace tandora
