// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tandora {

class Clock;
class Texts;
struct CsvTable;
struct exchange_format;

// What an import did, for the one message at its end.
struct ImportResult
{
    qint64 added = 0;
    // One text per refused or doubtful line ("line 12: ..."), in file order: the first
    // max_listed_problems of them; the others are only counted.
    QStringList problems;
    qint64 unlisted_problems = 0;
    // Why the file could not be read at all (then nothing was added), naming the file.
    QString error;
};

// Bounds for a hostile file, whose few bytes could otherwise ask for gigabytes: a set list
// may ask for 999 sets a line, a list value of the own CSV for an entry every two characters,
// and every problem costs a text. An import of more sets or list entries ends there.
inline constexpr qint64 max_imported_sets = 250000;
inline constexpr qint64 max_imported_list_entries = 2000000;
inline constexpr qsizetype max_listed_problems = 1000;

// The question asked once per import when a set list holds a quantity of 0: true imports such
// lines as one set, false skips them.
using ZeroQuantityQuestion = std::function<bool()>;

// Adds the sets of a read CSV table to the end of the collection, every set from the new-set
// defaults, in one step (the caller links them to the cached data, refreshes and marks the
// change once). format is the format's index; zero_quantity is asked at most once. Rows
// without a set number add nothing.
ImportResult import_sets(const CsvTable &table, int format, const exchange_format &def,
                         collection &c, const Texts &texts, const Clock &clock,
                         const ZeroQuantityQuestion &zero_quantity);

// The message shown after an import: the count with "txt_sets_imported", and the problems
// (the first shown_problems, then "and N more").
inline constexpr qsizetype shown_problems = 20;
QString import_message(const ImportResult &result, const Texts &texts);

} // namespace tandora
