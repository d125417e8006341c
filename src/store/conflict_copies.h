// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

namespace tandora {

// Where "Save as copy" puts the user's version when another program changed the collection
// file: beside it, "legosets (conflict 2026-12-13 10-42).json" for word "conflict" and that
// wall-clock time, with " 2", " 3", ... before the bracket when the name is taken.
QString conflict_copy_path(const QString &path, const QString &word, qint64 now);

// A copy of the collection that a file synchronisation service left beside it when two
// computers changed the file at once.
struct SyncCopy
{
    QString path;
    qint64 modified = 0; // wall-clock seconds
};

// The copies beside the collection file in the names the common services give them, newest
// first: "legosets.sync-conflict-….json", "legosets (… conflicted copy ….json" and
// "legosets (conflicted copy ….json". Regular files only; nothing is read or changed.
std::vector<SyncCopy> find_sync_copies(const QString &path);

} // namespace tandora
