// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"
#include "core/folders.h"
#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/currency_table.h"
#include "properties/property_scope.h"
#include "properties/property_values.h"
#include "services/set_data_cache.h"
#include "store/records.h"

namespace tandora::test {

// What computing properties needs, in British English with the built-in currencies: a
// collection, its cache and a fixed clock.
struct PropertyFixture
{
    const Texts &texts = british_english_texts();
    CurrencyTable currencies = CurrencyTable::built_in();
    FixedClock clock{0};
    Folders folders;
    PropertyScope scope{texts, currencies, clock, folders};
    SetDataCache cache;
    collection c;

    // A context for the collection as it is now: its formats and quantities taken afresh.
    const PropertyContext &context() { return scope.context(c); }
};

} // namespace tandora::test
