// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tandora {

// Document paths are stored with the user's home folder as "~": home is the folder with its
// trailing "/". On Linux letter case counts in the comparison, and a "\" is a character of a
// file name, not a separator.
QString abbreviate_path(const QString &path, const QString &home);
QString expand_path(const QString &stored, const QString &home);

// Adds whole paths (chosen in a file requester) to a document list, each abbreviated, keeping
// the list distinct and sorted without regard to letter case; a path with a comma stays one
// entry.
void add_document_paths(QStringList &documents, const QStringList &paths, const QString &home);

// Whether a stored document can be opened: it expands to an existing regular file larger than
// 0 bytes.
bool document_exists(const QString &stored, const QString &home);

} // namespace tandora
