// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_identity.h"

#include "core/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace tandora {

namespace {

constexpr quint64 prime1 = 11400714785074694791ULL;
constexpr quint64 prime2 = 14029467366897019727ULL;
constexpr quint64 prime3 = 1609587929392839161ULL;
constexpr quint64 prime4 = 9650029242287828579ULL;
constexpr quint64 prime5 = 2870177450012600261ULL;

constexpr quint64 rotl(quint64 x, int r)
{
    return (x << r) | (x >> (64 - r));
}

// memcpy reads from any address, so p need not be aligned to 8 or 4.
quint64 read64(const uchar *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v); // little-endian machines only, as the program is built for
    return v;
}

quint32 read32(const uchar *p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// One lane step mixes 8 input bytes into an accumulator. value() also calls it with acc 0 to
// scramble a single word.
constexpr quint64 round(quint64 acc, quint64 input)
{
    return rotl(acc + input * prime2, 31) * prime1;
}

// Folds one finished lane accumulator into the final value. value() calls it once per lane.
constexpr quint64 merge(quint64 acc, quint64 value)
{
    return (acc ^ round(0, value)) * prime1 + prime4;
}

// The hash of the file's bytes, when it is a regular file of the expected size.
std::optional<quint64> hash_of_file(const QString &path, qint64 size)
{
    RegularFile file;
    if (!file.open(path, size))
        return std::nullopt;
    constexpr qint64 piece = qint64(1) << 20;
    const std::unique_ptr<char[]> buffer(new char[piece]);
    ContentHash hash;
    // The file is read in 1 MiB pieces until read_some returns 0. A failed read gives no hash,
    // which compare_with_disk then reports as changed against any expected hash.
    for (;;) {
        const qint64 n = file.read_some(buffer.get(), piece);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        hash.add(QByteArrayView(buffer.get(), n));
    }
    return hash.value();
}

} // namespace

FileIdentity identity_from(const struct stat &st)
{
    FileIdentity id;
    id.kind = S_ISREG(st.st_mode) ? FileIdentity::Kind::regular : FileIdentity::Kind::other;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    // This packs seconds and nanoseconds into one count. For example, 2 s and 5 ns give
    // 2000000005, so two times compare as one number.
    id.mtime_ns = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return id;
}

// These are the lane starts for seed 0. The value 0 - prime1 wraps modulo 2^64.
ContentHash::ContentHash()
    : m_acc{prime1 + prime2, prime2, 0, 0 - prime1}
{
}

void ContentHash::consume(const uchar *block)
{
    for (int lane = 0; lane < 4; ++lane)
        m_acc[lane] = round(m_acc[lane], read64(block + 8 * lane));
}

void ContentHash::add(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    qsizetype n = bytes.size();
    m_total += quint64(n);
    // Bytes left from an earlier add first fill the 32-byte buffer, and only a full buffer is
    // consumed. This makes input split over several calls hash as one call would. For example,
    // adding 20 then 20 bytes buffers 20, then takes 12, consumes the block and keeps 8.
    if (m_buffered > 0) {
        const qsizetype take = std::min<qsizetype>(n, 32 - m_buffered);
        std::memcpy(m_buffer + m_buffered, p, size_t(take));
        m_buffered += take;
        p += take;
        n -= take;
        if (m_buffered < 32)
            return;
        consume(m_buffer);
        m_buffered = 0;
    }
    // Four lanes of 8 bytes kept in registers: the whole cost of hashing a large file.
    quint64 a = m_acc[0], b = m_acc[1], c = m_acc[2], d = m_acc[3];
    for (; n >= 32; p += 32, n -= 32) {
        a = round(a, read64(p));
        b = round(b, read64(p + 8));
        c = round(c, read64(p + 16));
        d = round(d, read64(p + 24));
    }
    m_acc[0] = a;
    m_acc[1] = b;
    m_acc[2] = c;
    m_acc[3] = d;
    // A tail under 32 bytes waits in the buffer for the next add or for value().
    if (n > 0) {
        std::memcpy(m_buffer, p, size_t(n));
        m_buffered = n;
    }
}

quint64 ContentHash::value() const
{
    quint64 h;
    // Under 32 bytes in all, no lane ever ran, so the start comes from the seed instead of the
    // lanes.
    if (m_total >= 32) {
        h = rotl(m_acc[0], 1) + rotl(m_acc[1], 7) + rotl(m_acc[2], 12) + rotl(m_acc[3], 18);
        for (const quint64 acc : m_acc)
            h = merge(h, acc);
    } else {
        h = m_acc[2] + prime5; // the seed, 0
    }
    h += m_total;
    // The buffered tail of 0 to 31 bytes is mixed in 8-byte words, then one 4-byte word, then
    // single bytes. For example, 13 bytes take one word, one 4-byte piece and one byte.
    const uchar *p = m_buffer;
    qsizetype n = m_buffered;
    for (; n >= 8; p += 8, n -= 8)
        h = rotl(h ^ round(0, read64(p)), 27) * prime1 + prime4;
    if (n >= 4) {
        h = rotl(h ^ (quint64(read32(p)) * prime1), 23) * prime2 + prime3;
        p += 4;
        n -= 4;
    }
    for (; n > 0; ++p, --n)
        h = rotl(h ^ (quint64(*p) * prime5), 11) * prime1;
    // These final shifts and multiplies spread every input bit over the whole result.
    h ^= h >> 33;
    h *= prime2;
    h ^= h >> 29;
    h *= prime3;
    h ^= h >> 32;
    return h;
}

quint64 content_hash(QByteArrayView bytes)
{
    ContentHash hash;
    hash.add(bytes);
    return hash.value();
}

// The hash is not compared here: matching stat fields alone count as the same content.
bool FileIdentity::same_stat(const FileIdentity &other) const
{
    return kind == other.kind && device == other.device && inode == other.inode &&
           size == other.size && mtime_ns == other.mtime_ns;
}

FileIdentity identity_of(int fd)
{
    struct stat st
    {
    };
    // A failed fstat yields a default-constructed identity.
    if (::fstat(fd, &st) != 0)
        return {};
    return identity_from(st);
}

FileIdentity identity_of(const QString &path)
{
    struct stat st
    {
    };
    // stat follows links, so a link to a regular file reports that file's kind, inode and time.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        FileIdentity id;
        // A name that cannot be looked at (no permission, a loop of links) is no file we know.
        id.kind = errno == ENOENT || errno == ENOTDIR ? FileIdentity::Kind::none
                                                      : FileIdentity::Kind::other;
        return id;
    }
    return identity_from(st);
}

// The cases work as follows. A missing path counts as deleted if anything was expected. A
// non-regular path counts as replaced unless a non-regular one was expected. A regular file where
// none was expected counts as changed. Matching stat fields count as unchanged without reading.
// Only an equal size with a known hash makes the file be read. For example, a file touched but not
// edited differs in mtime only, hashes equal, and counts as unchanged.
DiskChange compare_with_disk(const QString &path, const FileIdentity &expected, FileIdentity *found)
{
    FileIdentity now = identity_of(path);
    const auto result = [&](DiskChange change) {
        if (found)
            *found = now;
        return change;
    };
    using Kind = FileIdentity::Kind;
    switch (now.kind) {
    case Kind::none:
        return result(expected.kind == Kind::regular || expected.kind == Kind::other
                          ? DiskChange::deleted
                          : DiskChange::unchanged);
    case Kind::other:
    case Kind::unknown:
        return result(expected.kind == Kind::other ? DiskChange::unchanged : DiskChange::replaced);
    case Kind::regular:
        break;
    }
    if (expected.kind != Kind::regular)
        return result(DiskChange::changed);
    if (now.same_stat(expected)) {
        // The known hash is carried over, so found can be stored and still hold a hash for the
        // next comparison.
        now.hash = expected.hash;
        return result(DiskChange::unchanged);
    }
    // Other bytes for certain; and without a hash nothing tells that they are the same.
    if (now.size != expected.size || !expected.hash)
        return result(DiskChange::changed);
    // The file is read only when the size matches and a hash is known.
    now.hash = hash_of_file(path, now.size);
    return result(now.hash == expected.hash ? DiskChange::unchanged : DiskChange::changed);
}

QString canonical_file_path(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    // Only the folder is resolved, not the last name, so a file name that is a link stays that
    // name. A folder that does not exist gives just the cleaned absolute path.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    // This check keeps a file in the root from getting "//name".
    return folder == QStringLiteral("/") ? folder + info.fileName()
                                         : folder + u'/' + info.fileName();
}

bool same_file_path(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Equal paths decide first. Otherwise two regular files on the same device and inode, such as
    // two hard links, also count as the same file.
    if (canonical_file_path(a) == canonical_file_path(b))
        return true;
    const FileIdentity ia = identity_of(a);
    const FileIdentity ib = identity_of(b);
    return ia.kind == FileIdentity::Kind::regular && ib.kind == FileIdentity::Kind::regular &&
           ia.device == ib.device && ia.inode == ib.inode;
}

} // namespace tandora
