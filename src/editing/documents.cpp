// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/documents.h"

#include <QFileInfo>

#include <algorithm>

namespace tandora {

namespace {

const QString home_mark = QStringLiteral("~");

QString with_slash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString abbreviate_path(const QString &path, const QString &home)
{
    // Linux file names keep their letter case and may hold a "\": changing either would point
    // at another file.
    const QString prefix = with_slash(home);
    if (prefix.isEmpty() || !path.startsWith(prefix, Qt::CaseSensitive))
        return path;
    return home_mark + path.mid(prefix.size());
}

QString expand_path(const QString &stored, const QString &home)
{
    if (!stored.startsWith(home_mark))
        return stored;
    return with_slash(home) + stored.mid(home_mark.size());
}

void add_document_paths(QStringList &documents, const QStringList &paths, const QString &home)
{
    // Whole paths: a comma or a blank at either end belongs to the file's name.
    for (const QString &path : paths) {
        if (!path.isEmpty())
            documents.append(abbreviate_path(path, home));
    }
    std::sort(documents.begin(), documents.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    documents.erase(std::unique(documents.begin(), documents.end()), documents.end());
}

bool document_exists(const QString &stored, const QString &home)
{
    if (stored.isEmpty())
        return false;
    const QFileInfo info(expand_path(stored, home));
    return info.isFile() && info.size() > 0;
}

} // namespace tandora
