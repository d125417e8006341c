// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/offline_catalogue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tandora {

class Texts;
struct NumberFormat;

// Bounds of the downloaded catalogue files: today's set list has under 2 MB, its gzip file half a
// megabyte. What is larger is not a catalogue file, and an archive that unpacks beyond the bound
// is refused before it fills the memory.
inline constexpr qint64 max_catalogue_download = qint64(64) << 20;
inline constexpr qint64 max_catalogue_unpacked = qint64(128) << 20;
inline constexpr qsizetype max_catalogue_line = 65536;
inline constexpr qsizetype max_catalogue_values = 64;
// The lines named one by one in the report; the others are counted.
inline constexpr qsizetype max_listed_catalogue_problems = 20;

// What an import of the catalogue files came to.
struct CatalogueImport
{
    bool ok = false;      // the catalogue file was written
    qint64 sets = 0;      // sets in it
    qint64 themes = 0;    // themes read
    qint64 skipped = 0;   // lines that could not be read (listed in problems, or counted)
    qint64 ignored = 0;   // sets whose number names no set of a collection ("215-2B")
    QStringList problems; // "sets.csv, line 12: …", the first max_listed_catalogue_problems
    QString error;        // why nothing was written
};

// The bytes of a catalogue file as downloaded: unpacked when it is a gzip file (by its first
// bytes, whatever its name), as they are otherwise. Nothing with the reason in *error when the
// archive is damaged or unpacks beyond max_catalogue_unpacked.
std::optional<QByteArray> unpack_catalogue_file(const QByteArray &bytes, const Texts &texts,
                                                QString *error);

// The sets of the set list and the theme list (CSV with a header line naming the columns
// set_num, name, year, theme_id, num_parts and id, name, parent_id; values with commas quoted,
// quotes doubled). A set's theme is its top theme, its subtheme the themes below that down to
// its own. Lines that cannot be read are left out and reported; a set number whose variant is
// no whole number of 0 to 999 names no set of a collection and is only counted. The
// file names are only for the report.
CatalogueImport read_catalogue(QByteArrayView sets_csv, QByteArrayView themes_csv,
                               const QString &sets_name, const QString &themes_name,
                               const Texts &texts, std::vector<catalogue_set> *sets);

// Reads the two downloaded files (plain or gzip) and writes the catalogue file at target, replacing
// the one there only when both files were read and hold sets: a failed import leaves the
// catalogue as it was. now: the import time kept in the file.
CatalogueImport import_catalogue(const QString &sets_path, const QString &themes_path,
                                 const QString &target, qint64 now, const Texts &texts);

// The report as the program shows it: the counts in the format given, then the problems.
QString catalogue_import_message(const CatalogueImport &result, const Texts &texts,
                                 const NumberFormat &format);

} // namespace tandora
