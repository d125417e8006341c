// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tandora::test {

QString isolate_home(const QString &temp_root)
{
    const QString home = temp_root + QStringLiteral("/home");
    // mkpath also creates home itself; the other XDG folders are only named, not created.
    QDir().mkpath(home + QStringLiteral("/Documents"));
    // Changes the environment of this process and of any program started afterwards.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(home + QStringLiteral("/Documents")));
    qputenv(isolated_home_variable, QFile::encodeName(home));
    return home;
}

QByteArray read_file(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Nothing reports a failed open or write; a test only notices through later reads.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace tandora::test
