// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/cache_records.h"

#include <QByteArray>

namespace tandora {

// The text of a ".set" cache file: a getSets answer holding this one set, as the service
// pretty-prints it (four spaces a level, the members in its order, "{}" for an empty object).
// The members the service leaves out when it knows no value -- subtheme, pieces, minifigs and
// those inside the image, owner count, price, age, dimension, barcode and extended-data objects
// -- are left out when empty or zero. Reading the text back gives the same record (notBrickset
// aside, which the service never sends).
QByteArray set_file_text(const api3_sets &set);

} // namespace tandora
