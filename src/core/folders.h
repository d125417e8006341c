// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tandora {

// Where the program keeps its files. Every folder path ends in "/".
struct Folders
{
    QString support;                 // per-user support folder (.../Norvanda/Tandora/)
    QString language_file;           // support + "1.21_strings.txt"
    QString currency_file;           // support + "1.21_currency.txt"
    QString links_file;              // support + "1.21_links.txt"
    QString endpoints_file;          // support + "1.21_urls.txt"
    QString settings_file;           // support + "settings.ini"
    QString default_collection_file; // documents folder + "legosets.json"
    QString home;                    // the user's home folder
    QString log_folder;              // request and exit logs
};

// Computes the folders and creates both levels of the support folder when missing. A folder
// that cannot be created is not reported: the support files then fall back to their defaults.
Folders resolve_folders();

// The user guide ("guide.md") for the program in program_folder: installed beside it
// (<prefix>/bin and <prefix>/share/doc/tandora/), else in the source tree the program was built
// in (<source>/build/app and <source>/docs/). Empty when neither exists.
QString user_guide_path(const QString &program_folder);
// Where an installed program keeps its guide (<prefix>/share/doc/tandora/guide.md), whether it is
// there or not: what to tell when the guide is missing.
QString installed_user_guide_path(const QString &program_folder);

// A leading "~" replaced by the home folder; other paths are returned unchanged.
QString expand_home(const QString &path, const Folders &folders);

// A chosen folder in the form the collection stores it: "/" for every backslash, ending in
// "/", and a path below the home folder (compared without regard to case) as "~" directly
// followed by the rest, so that a collection moved to another account finds its data.
// The empty text stays empty (the default folder).
QString stored_data_folder(const QString &folder, const Folders &folders);

// The folder for downloaded set data: the collection's own choice (stored with "~" for the
// home folder) or, when it has none, the support folder. Ends in "/".
QString data_folder(const Folders &folders, const QString &collection_data_folder);

} // namespace tandora
