// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <QtGlobal>

// The single steps of a crash-safe save on native (encoded) paths. Each step that changes
// something on disk passes the save step hook first (see set_save_step_hook), so tests can stop
// a save at any of them. Steps return 0 or an errno value (or one of the codes below).
namespace tandora::file_steps {

// A name that is there but is no regular file: a folder, a device, a pipe, a socket.
inline constexpr int not_regular = -1;
// Another save held the folder longer than we wait.
inline constexpr int busy = -2;

// The path followed by why a step on it failed.
QString failure_text(const QByteArray &path, int err);

// The test seam: 0, or the errno value the hook wants the step named to fail with.
int step(const char *name, const QByteArray &path);
// 0 for a system call that returned 0, else errno.
int result(int rc);

int rename_step(const QByteArray &from, const QByteArray &to);
int unlink_step(const QByteArray &path);
int link_step(const QByteArray &from, const QByteArray &to);
// A rename that also works when both names are links of one file, where rename() would leave
// both in place: then the first name just goes. True in *dropped in that case.
int move_step(const QByteArray &from, const QByteArray &to, bool *dropped = nullptr);
int sync_step(int fd, const QByteArray &path);
int sync_folder(const QByteArray &folder);
// Writes every byte, retrying after signals; false with *err set when a write fails.
bool write_all(int fd, const char *data, qsizetype size, int *err);

// Both names are links of one file (links themselves are not followed).
bool same_file(const QByteArray &a, const QByteArray &b);
// Where a file system has no hard links (or refuses one for a file of another owner), a copy
// stands in for it.
bool links_unsupported(int err);

QByteArray folder_of(const QByteArray &path);
// Joined as text, never tidied: ".." after a linked folder must go where the system takes it.
QByteArray absolute(const QString &path);
// ".<name>.tmp-": the start of every temporary name of a target.
QByteArray temp_prefix(const QByteArray &target);
// The prefix and a random hexadecimal tail.
QByteArray temp_name(const QByteArray &prefix);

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
Resolved follow_links(const QByteArray &start);

// The missing folders of a path, made as mkdir -p does (0777 less the umask).
int make_folders(const QByteArray &folder, bool durable);

// Saves of a document lock its folder: it exists before the first save, no save ever renames
// it, a read-only folder can be locked too, and no lock file is left among the user's files.
// 0 with *fd holding the lock, or an errno value (busy when the wait ran out). Where the file
// system cannot lock, *fd stays -1 and the save goes on without.
int lock_folder(const QByteArray &folder, int wait_ms, int *fd);

// Drops the cached pages of a file about to be replaced by a durable save: its text is not
// read again, and the new text can reuse that memory instead of claiming as much again, which
// with a large collection is what a save mostly waits for where memory is handed out slowly.
void drop_cached_pages(const QByteArray &path);

// Temporary files of this target that a killed save left behind: the prefix and a hexadecimal
// tail, regular files only. Only called under the folder lock, when no other save can be
// writing one.
void remove_stale_temps(const QByteArray &folder, const QByteArray &prefix);

} // namespace tandora::file_steps
