// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

namespace tandora {

class Texts;

// Everything empty, then the settings of a new collection: the formats of the language, all
// downloads on, indented storage and two backups. The column layout is left empty: it belongs
// to the property catalogue (reset_collection gives the whole new collection).
void reset_collection_settings(collection &c, const Texts &texts);

} // namespace tandora
