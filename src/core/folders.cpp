// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tandora {

namespace {

QString with_slash(const QString &folder)
{
    // The names appended below then join without a doubled separator. An empty folder becomes "/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

Folders resolve_folders()
{
    Folders f;
    f.home = with_slash(QDir::homePath());

    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When Qt reports no data location, the usual place under the home folder is used.
    if (data.isEmpty())
        data = f.home + QStringLiteral(".local/share");
    f.support = with_slash(data) + QStringLiteral("Norvanda/Tandora/");
    // mkpath makes every missing level of the path.
    QDir().mkpath(f.support);

    f.language_file = f.support + QStringLiteral("1.21_strings.txt");
    f.currency_file = f.support + QStringLiteral("1.21_currency.txt");
    f.links_file = f.support + QStringLiteral("1.21_links.txt");
    f.endpoints_file = f.support + QStringLiteral("1.21_urls.txt");
    f.settings_file = f.support + QStringLiteral("settings.ini");

    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = f.home;
    f.default_collection_file = with_slash(documents) + QStringLiteral("legosets.json");

    f.log_folder = QStringLiteral("/tmp/");
    return f;
}

QString user_guide_path(const QString &program_folder)
{
    const QDir folder(program_folder);
    // The installed layout is tried before the source tree, and the first existing file wins.
    // cleanPath removes "..", so the path returned is tidy.
    for (const char *place : {"../share/doc/tandora/guide.md", "../../docs/guide.md"}) {
        const QString path = QDir::cleanPath(folder.absoluteFilePath(QLatin1String(place)));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString installed_user_guide_path(const QString &program_folder)
{
    return QDir::cleanPath(
        QDir(program_folder).absoluteFilePath(QStringLiteral("../share/doc/tandora/guide.md")));
}

QString expand_home(const QString &path, const Folders &folders)
{
    if (!path.startsWith(QLatin1Char('~')))
        return path;
    // The stored form is "~" directly followed by the path below the home folder; a "/" after
    // the "~" (typed by hand) must not double the separator.
    qsizetype rest = 1;
    // Every slash after the "~" is skipped: "~//docs" and "~docs" both give the home folder plus
    // "docs", and "~" alone gives the home folder.
    while (rest < path.size() && path.at(rest) == QLatin1Char('/'))
        ++rest;
    return with_slash(folders.home) + path.mid(rest);
}

QString stored_data_folder(const QString &folder, const Folders &folders)
{
    if (folder.isEmpty())
        return {};
    QString stored = folder;
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    stored = with_slash(stored);
    const QString home = with_slash(folders.home);
    // Requiring a size above 1 keeps a home of "/" from turning every path into "~...". With home
    // "/home/u/", "/home/u/data" becomes "~data/".
    if (home.size() > 1 && stored.startsWith(home, Qt::CaseInsensitive))
        return QLatin1Char('~') + stored.mid(home.size());
    return stored;
}

QString data_folder(const Folders &folders, const QString &collection_data_folder)
{
    // An empty choice means the default support folder; any other choice is expanded, then given
    // its trailing slash.
    if (collection_data_folder.isEmpty())
        return folders.support;
    return with_slash(expand_home(collection_data_folder, folders));
}

} // namespace tandora
