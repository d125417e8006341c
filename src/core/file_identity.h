// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

struct stat;

namespace tandora {

// XXH64 (seed 0) of a byte stream fed in pieces: fast enough that hashing what a save writes
// or a load reads costs little beside the disk, and the same value in every run.
class ContentHash final
{
public:
    ContentHash();
    void add(QByteArrayView bytes);
    quint64 value() const;

private:
    void consume(const uchar *block);

    quint64 m_acc[4];
    uchar m_buffer[32];
    qsizetype m_buffered = 0;
    quint64 m_total = 0;
};

quint64 content_hash(QByteArrayView bytes);

// What a file was when the program last read or wrote it: enough to tell later whether another
// program changed it. The modification time has nanoseconds; the hash is of the file's bytes.
struct FileIdentity
{
    enum class Kind {
        unknown, // nothing is known: a file found at the name counts as changed
        none,    // there was no file
        regular, // a regular file, as described by the members below
        other,   // a folder, a device, a pipe or a socket
    };
    Kind kind = Kind::unknown;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 mtime_ns = 0;
    std::optional<quint64> hash;

    // Device, inode, size and time all equal (the hash is not compared).
    bool same_stat(const FileIdentity &other) const;
    // The same kind of thing at the name, and for a regular file the same stat: nothing to read
    // again.
    bool unchanged_from(const FileIdentity &other) const
    {
        return kind == other.kind && (kind != Kind::regular || same_stat(other));
    }
};

// The identity of a file from its status (the hash left unknown).
FileIdentity identity_from(const struct ::stat &st);
// The identity of an open file (the hash left unknown).
FileIdentity identity_of(int fd);
// The identity of the file at path, links followed; kind none when nothing is there.
FileIdentity identity_of(const QString &path);

// How the file at a path stands against what was remembered of it.
enum class DiskChange {
    unchanged, // the same file, or one with the same bytes (only touched)
    changed,   // other bytes, or a file where there was none
    deleted,   // the file is gone
    replaced,  // a folder or another kind of file now has its name
};

// Compares the file at path with what was remembered. A stat that matches is enough; when it
// differs at the same size the bytes are read (as any file, through the reader for hostile
// input) and their hash decides. *found gets the file as it is now, its hash when it was read.
DiskChange compare_with_disk(const QString &path, const FileIdentity &expected,
                             FileIdentity *found = nullptr);

// An absolute path with its folder's links, "." and ".." resolved; the file's name is kept as
// it is, so a link the user named stays that link. A path whose folder does not exist is made
// absolute only.
QString canonical_file_path(const QString &path);
// Whether two paths name the same file: the same canonical path, or the same device and inode.
bool same_file_path(const QString &a, const QString &b);

} // namespace tandora
