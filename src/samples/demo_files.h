// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "samples/demo_collection.h"

#include <QString>

namespace tandora {

struct Folders;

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

// Writes the demo collection and its data folder into folder (created when missing), with
// the downloaded set data, previews, minifigure lists and pictures a download would leave,
// dated a few days back. The collection names the data folder as the program stores a chosen
// one (below the home folder with "~"). Every file is written under a temporary name and
// then renamed, and replaces a file of its name; the same count on the same day gives the same
// files. The pictures need a QGuiApplication (fonts). False with the reason in *error.
bool write_demo(const QString &folder, int set_count, qint64 now, const Folders &folders,
                DemoFiles *written, QString *error);

} // namespace tandora
