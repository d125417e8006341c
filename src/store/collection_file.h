// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringList>

#include <string>

namespace tandora {

class JsonDocument;
class Clock;
class Texts;

struct LoadResult
{
    bool ok = false;
    QString version; // the format tag read from the file
    bool migrated = false;
    QString report; // lines, each starting with a line feed: migration, added columns
    // What the user must be told, ready to show: why the file was refused (when not ok), and a
    // warning that does not stop the load (an unusual file extension).
    QString failure;
    QString warning;
};

// A collection of more sets is refused before any is read: the program is built for tens of
// thousands, and a file of a few megabytes could otherwise ask for gigabytes.
inline constexpr qint64 max_collection_sets = 1000000;

// Reads a collection file into `into` (replaced only on success); older formats are migrated
// and leave the column layout empty. The unusual extension warning and the unknown-format
// message (with the reason on a second line) come back in the result; the report, which names
// what was mended in a damaged file, is the caller's to complete and show.
// A kept document saves allocating the parser's memory anew for every load.
LoadResult read_collection_file(const QString &path, collection &into, const Texts &texts,
                                JsonDocument *document = nullptr);

// The JSON text of the collection in its storage format (indented for json_format 0,
// compact otherwise).
std::string collection_json(const collection &c);

// Sets last_saved and the format tag, then writes the file: the new text goes to a temporary
// file beside it first, the backups rotate, and the temporary file replaces the old one. A link
// is saved through to the file at the end of its chain; missing folders are created; two saves
// of one folder run one after the other. A kill at any moment leaves the old or the new file
// complete and every backup to keep. On failure the file, its backups, last_saved and the
// format tag stay as they were; false with the reason (naming the path) in *error.
bool write_collection_file(const QString &path, collection &c, const Clock &clock,
                           QString *error = nullptr);

// The prompt for the backup depth offers 0 to 9 generations.
inline constexpr qint64 max_backup_steps = 9;

// The names of the backups a save of path keeps, generation 1 (the newest) first: as many as
// backup_steps asks for, at most nine.
QStringList backup_paths(const QString &path, qint64 backup_steps);
QString backup_path(const QString &path, int generation);

// The name a save-as answer is stored under: ".json" is appended unless the name already
// ends in exactly ".json".
QString with_json_extension(const QString &path);

} // namespace tandora
