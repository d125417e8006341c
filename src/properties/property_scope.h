// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "properties/catalogue.h"
#include "properties/formatting.h"
#include "properties/property_values.h"

#include <optional>

namespace tandora {

class Clock;
class CurrencyTable;
class Texts;
struct Folders;

// Everything computing a property needs besides the set, in one place: the catalogue in the
// user's language, made once, and for the current collection its number formats, currency
// row and quantity table. The texts, currencies, clock and folders are borrowed and must
// outlive the scope.
class PropertyScope final
{
public:
    PropertyScope(const Texts &texts, const CurrencyTable &currencies, const Clock &clock,
                  const Folders &folders);
    PropertyScope(const PropertyScope &) = delete;
    PropertyScope &operator=(const PropertyScope &) = delete;

    const Catalogue &catalogue() const { return m_catalogue; }

    enum class Quantities { recount, keep };
    // The context for the collection as it is now: its formats, options and currency taken
    // afresh, the sets per set key counted again unless kept (counting reads every set; the
    // list keeps the count between content changes). The context is valid until the next
    // call, which updates the formats and quantities that earlier copies refer to as well.
    const PropertyContext &context(const collection &c,
                                   Quantities quantities = Quantities::recount);
    // Counts the sets per set key of the collection again, for the next contexts.
    void count_quantities(const collection &c);

    // Plain output from the next context on: bare numbers without decorations.
    void set_plain(bool plain) { m_plain = plain; }

private:
    const Texts &m_texts;
    const CurrencyTable &m_currencies;
    const Clock &m_clock;
    const Folders &m_folders;
    Catalogue m_catalogue;
    NumberFormat m_format;
    QuantityTable m_quantities;
    bool m_plain = false;
    std::optional<PropertyContext> m_context;
};

} // namespace tandora
