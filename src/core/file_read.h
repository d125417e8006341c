// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_identity.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tandora {

// Every file the program reads goes through here. Only regular files are read: the open
// never blocks (a FIFO without a writer would hang it) and a FIFO, a device or a folder under
// a file's name is refused before a byte is read, so nothing can feed a reader without end.
// A file larger than the reader's limit is refused before any memory is taken for it.
class RegularFile final
{
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    // Opens the file for reading; false with error() when it cannot be opened, is not a
    // regular file or holds more than max_size bytes.
    bool open(const QString &path, qint64 max_size);
    // The same for a name inside an open folder. With no_links a symbolic link is refused
    // and is_link() tells so (a cheap way to find links without a call per file).
    bool open_at(int dir_fd, const char *name, qint64 max_size, bool no_links = false);

    // Size and modification time (seconds since 1970) when the file was opened.
    qint64 size() const { return m_size; }
    qint64 mtime() const { return m_mtime; }
    bool is_link() const { return m_is_link; }
    // Device, inode, size and modification time when the file was opened (no hash).
    const FileIdentity &identity() const { return m_identity; }

    // Reads the whole file into buffer, which has room for size() bytes. A file that shrank
    // while being read gives what is there; one that grew is read to the size it had when
    // opened. The number of bytes read, or -1 with error().
    qint64 read_all(char *buffer);
    // Reads up to size bytes at the current place, for a file read in pieces: the number read,
    // 0 at the end of the file, or -1 with error().
    qint64 read_some(char *buffer, qint64 size);

    // Why the last step failed, in the system's words where it has them.
    QString error() const { return m_error; }

private:
    bool opened(int fd, qint64 max_size);
    bool fail(int err);
    void close();

    int m_fd = -1;
    qint64 m_size = 0;
    qint64 m_mtime = 0;
    bool m_is_link = false;
    FileIdentity m_identity;
    QString m_error;
};

// The whole content of a regular file of at most max_size bytes, or nothing with the reason
// in *error. A path starting with ":/" names one of the program's built-in resources.
std::optional<QByteArray> read_regular_file(const QString &path, qint64 max_size,
                                            QString *error = nullptr);

// A small file that running programs hold locked (flock) while it means something: its first
// max_size bytes and whether another open of it holds the lock now. Nothing when it cannot be
// read or is no regular file (links are not followed).
struct LockProbe
{
    bool locked = false;
    QByteArray head;
};
std::optional<LockProbe> probe_lock(const QString &path, qint64 max_size);

} // namespace tandora
