// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

namespace tandora {

class Texts;

// The groups of fields a template forces; the editor locks the widgets of a group while the
// set's template forces it.
enum class FieldGroup : quint8 {
    state,              // state, completeness, alternative pieces
    purchase_condition, // the purchase condition
    purchase,           // every other purchase field, the VIP points and the cashback
    sale,               // every sale field
    storage,            // location, addition, packaging, instructions, sales value, for sale
    none,               // never locked: set number, group, notes, tags, documents, reminder
};
inline constexpr int locked_group_count = 5;

// Whether the template code locks the group (codes outside 0 to 5 lock nothing).
bool template_locks(qint64 template_code, FieldGroup group);

// Stores the template code in the set and forces the fields it stands for: 1 (sealed) state
// and purchase condition 1, the sale emptied, box and instructions "as good as new" where they
// were not available; 2 (wishlist) state 0, purchase and sale emptied with the text of
// "templ_2" as the purchase platform, the storage fields emptied; 3, 4, 5 (sold, given away,
// lost) state 10, 11, 12 and the storage place emptied. Code 0 forces nothing.
void apply_template(own_set &set, qint64 template_code, const Texts &texts);

// An empty purchase or sale: no date, one item.
trading empty_trading();

} // namespace tandora
