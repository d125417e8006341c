// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>

#include <span>
#include <vector>

namespace tandora {

class Catalogue;
struct PropertyContext;
struct exchange_format;

// The text of an export of the given sets (the listed ones, in list order) in a format:
// 0/1 set lists (set key and count; only the sets of group when one is given), 3 the own CSV,
// 4 the table of the visible columns as shown (plain texts), 5 the data file. exported
// receives the number of sets written.
QByteArray export_text(int format, const exchange_format &def, const PropertyContext &ctx,
                       std::span<const own_set *const> sets, const std::vector<qint64> &columns,
                       const QString &group, qint64 *exported);

// Writes an export to path: a temporary file beside it, renamed over the target at the end, so
// a failed export never destroys an existing file. False with the system's reason in *error.
bool write_export(const QString &path, const QByteArray &text, QString *error);

// The file name of a group's list in the group-list folder: "export_sets_" + the name in lower
// case made safe (no path separators, no "..", no control characters) + ".csv"; taken names
// (two groups differing only in case) get " (2)", " (3)" before the extension.
QString group_list_file_name(const QString &group, const QStringList &taken);

} // namespace tandora
