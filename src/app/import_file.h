// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/set_import.h"

#include <QString>

namespace tandora {

class Program;

// What an import does with set-list lines of quantity 0: ask the user (once per import), add
// one set for each, or skip them.
enum class ZeroLines { ask, add, skip };

// Adds the sets of a CSV file in one of the import formats (its format_index) to the end of the
// current collection, as the Import menu and `tandora-cli import` do. The column names of the
// foreign formats come from the endpoints file as it is now. Each new set is linked to the
// cached data in memory (nothing is read from the data folder, no folder is made), and the
// import is one step of the collection's history when a set was added. A file that cannot be
// read adds nothing and says why in the result's error.
ImportResult import_file(Program &program, int format, const QString &path, ZeroLines zero);

} // namespace tandora
