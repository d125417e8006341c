// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace tandora {

// Moves the kept versions one name on and gives the file about to be replaced the newest name,
// in steps that each leave every version to keep under a proper name: a rename only replaces
// a name whose content is dropped or empty (and is kept aside first, for an undo), and the
// file gets its backup name by a link before the new file takes its place.
class BackupRotation final
{
public:
    // target: the native path of the file a save is about to replace.
    BackupRotation(const QByteArray &target, bool durable);

    // generations: the names of the versions kept, newest first. 0 when done; else the errno
    // value (or file_steps::not_regular) with the path in failed_path, and undo() puts back
    // what was done.
    int run(const QStringList &generations);
    void undo();
    // After the new file took its place: removes what the save dropped.
    void finish();

    QByteArray failed_path;

private:
    struct Undo
    {
        enum Kind { rename_back, relink, remove, put_back } kind;
        QByteArray from;
        QByteArray to;
    };

    int failed(int err, const QByteArray &path);
    bool duplicates_target(const QByteArray &name) const;
    int keep_current(const QByteArray &name, bool taken);

    QByteArray m_target;
    QByteArray m_prefix;
    bool m_durable;
    std::vector<Undo> m_done;
    std::vector<QByteArray> m_drop;
};

} // namespace tandora
