// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_identity.h"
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
    // The file as it was read: device, inode, size, time and the hash of the bytes.
    FileIdentity identity;
};

// A collection of more sets is refused before any is read: the program is built for tens of
// thousands, and a file of a few megabytes could otherwise ask for gigabytes.
inline constexpr qint64 max_collection_sets = 1000000;
// The lists of a collection together (sets, filters, columns and their conditions, tags,
// documents, set numbers, prices) hold at most this many entries, and its file has at most
// this many bytes: room for hundreds of thousands of sets, while a hostile file of tiny entries
// cannot ask for more than some hundred megabytes.
inline constexpr qint64 max_collection_entries = 4000000;
inline constexpr qint64 max_collection_file_size = qint64(1) << 30;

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

// What a save checks before it replaces the file.
struct SaveCheck
{
    // The file as the collection last read or wrote it: when the file at the path is another
    // now, nothing is written. None: no check.
    const FileIdentity *expected = nullptr;
    // The file replaced is kept as the newest backup even when the collection keeps none
    // (then beside the backups already there): a save over a version the user has not seen.
    bool keep_replaced = false;
    // No file at the name is no conflict: a save as onto a file that was deleted.
    bool missing_ok = false;
};

struct SaveOutcome
{
    bool ok = false;
    QString error; // why the file could not be written, naming the path
    // Not unchanged: the file was changed, deleted or replaced by another program since it
    // was read, and nothing was written.
    DiskChange change = DiskChange::unchanged;
    // The file written (its hash that of the bytes written), or the one found on a conflict.
    FileIdentity identity;
};

// write_collection_file with the check, under the same folder lock the save takes, so that no
// other save can come between the check and the rename.
SaveOutcome save_collection_file(const QString &path, collection &c, const Clock &clock,
                                 const SaveCheck &check);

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
