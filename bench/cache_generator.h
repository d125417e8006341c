// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringList>

namespace tandora {
class SetDataCache;
}

// Synthetic downloaded set data for the benchmarks: the cache files a download leaves for the
// sets of a collection, in the forms and sizes the real services give.
namespace tandora::bench {

// The keys of the collection's sets ("number-version"), each once, in order of appearance.
QStringList distinct_set_keys(const collection &c);

// Writes one ".set" file per key into folder, the way a download stores it: a getSets answer
// of one set in the service's member order and pretty-printed form, with the members the
// service sometimes leaves out missing now and then and extended data (tags, a description)
// for some sets; about 2 KB each. The same keys and seed give the same bytes. Returns the
// bytes written, or -1 when a file could not be written.
qint64 write_set_files(const QString &folder, const QStringList &keys, quint32 seed = 1);

// Writes one ".mini" file per key into folder: a minifigure list of one to a dozen entries as
// the BrickLink reader stores it. Returns the bytes written, or -1.
qint64 write_mini_files(const QString &folder, const QStringList &keys, quint32 seed = 1);

// A generated collection of count sets with its cached data: the ".set" files (and the
// ".mini" files with minifigs) written into the cache folder under folder and loaded into
// cache, every set linked. False when a file could not be written.
bool generate_cached_collection(const QString &folder, size_t count, bool minifigs,
                                SetDataCache &cache, collection &c);

} // namespace tandora::bench
