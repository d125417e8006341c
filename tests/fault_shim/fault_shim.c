// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD, makes one chosen call of a program fail as a full or broken disk
// would. Only calls on files at or below TANDORA_FAULT_DIR are counted (all when it is unset),
// so the program's own output and its libraries do not shift the count:
//   TANDORA_FAULT=write:7:ENOSPC   the 7th counted write fails with ENOSPC (without writing)
//   TANDORA_FAULT_COUNTS=FILE      at exit, a line "CALL COUNT" per call kind, and "fired 1"
//                                  when the fault was injected
// The calls: write, fsync, fdatasync, rename, renameat, renameat2, link, unlink, create (an
// open or openat that may create the file) and close (which closes the file, then fails).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum call_kind {
    k_write,
    k_fsync,
    k_fdatasync,
    k_rename,
    k_renameat,
    k_renameat2,
    k_link,
    k_unlink,
    k_create,
    k_close,
    k_count
};

static const char *const kind_names[k_count] = {"write",    "fsync",     "fdatasync", "rename",
                                                "renameat", "renameat2", "link",      "unlink",
                                                "create",   "close"};

static unsigned long counts[k_count];
static int fault_kind = -1;
static unsigned long fault_at;
static int fault_errno;
static int fired;
static char folder[PATH_MAX];
static size_t folder_length;
static int configured;

static void configure(void)
{
    if (__atomic_exchange_n(&configured, 1, __ATOMIC_ACQ_REL))
        return;
    const char *dir = getenv("TANDORA_FAULT_DIR");
    if (dir && realpath(dir, folder))
        folder_length = strlen(folder);
    const char *fault = getenv("TANDORA_FAULT");
    if (!fault)
        return;
    char name[32];
    char err[32];
    unsigned long at = 0;
    if (sscanf(fault, "%31[a-z0-9]:%lu:%31[A-Z0-9]", name, &at, err) != 3)
        return;
    for (int k = 0; k < k_count; ++k) {
        if (strcmp(name, kind_names[k]) == 0)
            fault_kind = k;
    }
    fault_at = at;
    fault_errno = strcmp(err, "ENOSPC") == 0   ? ENOSPC
                  : strcmp(err, "EIO") == 0    ? EIO
                  : strcmp(err, "EDQUOT") == 0 ? EDQUOT
                                               : atoi(err);
}

__attribute__((constructor)) static void start(void)
{
    configure();
}

__attribute__((destructor)) static void report(void)
{
    const char *path = getenv("TANDORA_FAULT_COUNTS");
    if (!path)
        return;
    FILE *f = fopen(path, "w");
    if (!f)
        return;
    for (int k = 0; k < k_count; ++k)
        fprintf(f, "%s %lu\n", kind_names[k], __atomic_load_n(&counts[k], __ATOMIC_RELAXED));
    fprintf(f, "fired %d\n", __atomic_load_n(&fired, __ATOMIC_RELAXED));
    fclose(f);
}

static int below_folder(const char *path)
{
    if (folder_length == 0)
        return 1;
    return strncmp(path, folder, folder_length) == 0 &&
           (path[folder_length] == '\0' || path[folder_length] == '/');
}

// The absolute name of a path given relative to dirfd (AT_FDCWD for the working folder).
static int absolute_below(int dirfd, const char *path)
{
    if (folder_length == 0)
        return 1;
    if (!path)
        return 0;
    if (path[0] == '/')
        return below_folder(path);
    char base[PATH_MAX];
    char link[64];
    ssize_t n;
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return 0;
        n = (ssize_t)strlen(base);
    } else {
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        n = readlink(link, base, sizeof base - 1);
        if (n < 0)
            return 0;
    }
    base[n] = '\0';
    char full[2 * PATH_MAX + 2];
    snprintf(full, sizeof full, "%s/%s", base, path);
    return below_folder(full);
}

static int fd_below(int fd)
{
    if (folder_length == 0)
        return 1;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0)
        return 0;
    path[n] = '\0';
    return below_folder(path);
}

// Counts the call; true when this one is to fail (errno is then set).
static int fails(int kind, int counted)
{
    configure();
    if (!counted)
        return 0;
    const unsigned long n = __atomic_add_fetch(&counts[kind], 1, __ATOMIC_RELAXED);
    if (kind != fault_kind || n != fault_at)
        return 0;
    __atomic_store_n(&fired, 1, __ATOMIC_RELAXED);
    errno = fault_errno;
    return 1;
}

// dlsym hands out functions as object pointers, which ISO C does not convert; POSIX does.
#pragma GCC diagnostic ignored "-Wpedantic"
#define REAL(name)                                                                                 \
    static __typeof__(&name) real_##name;                                                          \
    if (!real_##name)                                                                              \
    real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void *buffer, size_t size)
{
    REAL(write);
    // The program's own output (stdout, stderr) is never a file of the folder in the tests.
    if (fails(k_write, fd > 2 && fd_below(fd)))
        return -1;
    return real_write(fd, buffer, size);
}

int fsync(int fd)
{
    REAL(fsync);
    if (fails(k_fsync, fd_below(fd)))
        return -1;
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    if (fails(k_fdatasync, fd_below(fd)))
        return -1;
    return real_fdatasync(fd);
}

int close(int fd)
{
    REAL(close);
    const int counted = fd > 2 && fd_below(fd);
    const int result = real_close(fd);
    // Like a file system that reports a lost write at the close: the descriptor is gone
    // either way.
    if (fails(k_close, counted) && result == 0)
        return -1;
    return result;
}

int rename(const char *from, const char *to)
{
    REAL(rename);
    if (fails(k_rename, absolute_below(AT_FDCWD, from) || absolute_below(AT_FDCWD, to)))
        return -1;
    return real_rename(from, to);
}

int renameat(int from_dir, const char *from, int to_dir, const char *to)
{
    REAL(renameat);
    if (fails(k_renameat, absolute_below(from_dir, from) || absolute_below(to_dir, to)))
        return -1;
    return real_renameat(from_dir, from, to_dir, to);
}

int renameat2(int from_dir, const char *from, int to_dir, const char *to, unsigned int flags)
{
    REAL(renameat2);
    if (fails(k_renameat2, absolute_below(from_dir, from) || absolute_below(to_dir, to)))
        return -1;
    return real_renameat2(from_dir, from, to_dir, to, flags);
}

int link(const char *from, const char *to)
{
    REAL(link);
    if (fails(k_link, absolute_below(AT_FDCWD, from) || absolute_below(AT_FDCWD, to)))
        return -1;
    return real_link(from, to);
}

int unlink(const char *path)
{
    REAL(unlink);
    if (fails(k_unlink, absolute_below(AT_FDCWD, path)))
        return -1;
    return real_unlink(path);
}

static mode_t mode_argument(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(args, unsigned int) : 0;
}

static int creates(int flags)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

int open(const char *path, int flags, ...)
{
    REAL(open);
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_argument(flags, args);
    va_end(args);
    if (creates(flags) && fails(k_create, absolute_below(AT_FDCWD, path)))
        return -1;
    return real_open(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    REAL(open64);
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_argument(flags, args);
    va_end(args);
    if (creates(flags) && fails(k_create, absolute_below(AT_FDCWD, path)))
        return -1;
    return real_open64(path, flags, mode);
}

int openat(int dir, const char *path, int flags, ...)
{
    REAL(openat);
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_argument(flags, args);
    va_end(args);
    if (creates(flags) && fails(k_create, absolute_below(dir, path)))
        return -1;
    return real_openat(dir, path, flags, mode);
}

int openat64(int dir, const char *path, int flags, ...)
{
    REAL(openat64);
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_argument(flags, args);
    va_end(args);
    if (creates(flags) && fails(k_create, absolute_below(dir, path)))
        return -1;
    return real_openat64(dir, path, flags, mode);
}
