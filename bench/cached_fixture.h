// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cache_generator.h"
#include "collection_generator.h"
#include "harness.h"

#include "core/clock.h"
#include "core/folders.h"
#include "core/texts.h"
#include "properties/currency_table.h"
#include "properties/property_scope.h"
#include "services/set_data_cache.h"
#include "store/records.h"

#include <QTemporaryDir>

#include <optional>

namespace tandora::bench {

// A generated collection with its cached data in a working folder of its own, and what
// computing its properties needs (British English, the built-in currencies, a fixed clock).
struct CachedFixture
{
    std::optional<QTemporaryDir> folder;
    const Texts &texts = british_english_texts();
    CurrencyTable currencies = CurrencyTable::built_in();
    SetDataCache cache;
    collection c;
    Folders folders;
    FixedClock clock{generated_save_time};
    PropertyScope properties{texts, currencies, clock, folders};

    // Makes the working folder (name tells the benchmark) and the collection of count sets
    // with its ".set" files, and ".mini" files with minifigs; false when that fails.
    bool set_up(const QString &name, size_t count, bool minifigs)
    {
        folder.emplace(working_folder_template(name));
        return folder->isValid() &&
               generate_cached_collection(folder->path(), count, minifigs, cache, c);
    }
};

} // namespace tandora::bench
