// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/collection_ops.h"

#include "core/leading_number.h"
#include "core/texts.h"

namespace tandora {

namespace {

} // namespace

void reset_collection_settings(collection &c, const Texts &texts)
{
    // Assigning a fresh collection clears every list and setting, so the lines below only set what
    // depends on the language or differs from the defaults.
    c = collection{};
    c.fmt_date = texts.text(u"fmt_date");
    // The number formats are stored as the integer that leads each language text, the date format
    // as the text itself.
    c.fmt_decimal = leading_integer(texts.text(u"fmt_decimal"));
    c.fmt_thousand = leading_integer(texts.text(u"fmt_thousand"));
    c.fmt_currency = leading_integer(texts.text(u"fmt_currency"));
    c.load_settings = bit_value(load_bit::set_data) | bit_value(load_bit::minifigs);
    c.view_settings = 0;
    c.json_format = storage_format::indented;
    c.backup_steps = 2;
}

} // namespace tandora
