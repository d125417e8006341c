// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>

namespace tandora {

struct Folders;

// A made-up collection to try the program with: a collector's few hundred sets of invented
// themes and names, bought, sold, stored, tagged and noted, with reminders, saved filters and
// the downloaded catalogue data, previews and minifigure pictures a download would leave.
// Everything is drawn from a fixed seed and dated relative to the day of `now`, so the same
// count on the same day gives the same files.

inline constexpr int default_demo_sets = 300;
inline constexpr int max_demo_sets = 5000;

// The collection alone: set_count sets, without a data folder.
collection demo_collection(int set_count, qint64 now);

struct DemoFiles
{
    QString collection_file; // folder + "/legosets.json"
    QString data_folder;     // folder + "/data/", as the program resolves it
    qint64 sets = 0;
    qint64 set_files = 0;    // ".set" files
    qint64 figure_lists = 0; // ".mini" files
    qint64 previews = 0;     // ".jpg" previews of the sets
    qint64 figure_pictures = 0;
};

// Writes the collection file and its data folder into folder (created when missing): the
// collection names the data folder as the program stores a chosen one (below the home
// folder with "~"). Every file is written under a temporary name and then renamed, and
// replaces a file of its name. The pictures need a QGuiApplication (fonts). False with the
// reason in *error.
bool write_demo(const QString &folder, int set_count, qint64 now, const Folders &folders,
                DemoFiles *written, QString *error);

} // namespace tandora
