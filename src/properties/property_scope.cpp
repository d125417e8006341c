// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "properties/property_scope.h"

#include "properties/currency_table.h"

namespace tandora {

// The catalogue is built once here. Its symbol lookup captures the currency table by reference and
// reads symbol1 of the given row each time it is called.
PropertyScope::PropertyScope(const Texts &texts, const CurrencyTable &currencies,
                             const Clock &clock, const Folders &folders)
    : m_texts(texts)
    , m_currencies(currencies)
    , m_clock(clock)
    , m_folders(folders)
    , m_catalogue(texts, [&currencies](int row) { return currencies.row(row).symbol1; })
{
}

// Every call returns the same object. The context refers to the member format and quantity table,
// so those change with each call for every holder of an earlier reference.
const PropertyContext &PropertyScope::context(const collection &c, Quantities quantities)
{
    if (quantities == Quantities::recount)
        count_quantities(c);
    m_format = NumberFormat::of(c, m_texts);
    // Set after of(), which always clears plain.
    m_format.plain = m_plain;
    // The context holds references, so it is made anew rather than assigned.
    m_context.emplace(PropertyContext{c, m_catalogue, m_format, m_currencies.row(c.fmt_currency),
                                      m_quantities, m_clock, m_folders});
    return *m_context;
}

void PropertyScope::count_quantities(const collection &c)
{
    m_quantities = build_quantity_table(c);
}

} // namespace tandora
