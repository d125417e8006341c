// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/templates.h"

#include "core/texts.h"

#include <array>

namespace tandora {

namespace {

constexpr qint64 template_count = 6;

// Which groups each template code forces, the groups in the order of FieldGroup.
constexpr std::array<std::array<bool, locked_group_count>, template_count> locks = {{
    //        state  purc.condition purchase sale   storage
    /* 0 */ {{false, false, false, false, false}},
    /* 1 */ {{true, true, false, true, false}},
    /* 2 */ {{true, true, true, true, true}},
    /* 3 */ {{true, false, false, false, true}},
    /* 4 */ {{true, false, false, false, true}},
    /* 5 */ {{true, false, false, false, true}},
}};

// The state a set that is gone is in, for the templates sold, given away and lost.
qint64 gone_state(qint64 template_code)
{
    return state_code::sold + (template_code - template_code::sold);
}

} // namespace

bool template_locks(qint64 template_code, FieldGroup group)
{
    const auto g = size_t(group);
    if (template_code < 0 || template_code >= template_count || g >= size_t(locked_group_count))
        return false;
    return locks[size_t(template_code)][g];
}

trading empty_trading()
{
    trading t;
    t.date = no_date;
    t.items = 1;
    return t;
}

void apply_template(own_set &set, qint64 template_code, const Texts &texts)
{
    set.template_ = template_code;
    switch (template_code) {
    case template_code::sealed:
        set.state = state_code::sealed;
        set.completeness = 1;
        set.altern_pieces = 0;
        set.purc.condition = 1;
        set.sell = empty_trading();
        // A box or instructions the user has rated keep their rating.
        if (set.packaging == 0)
            set.packaging = 1;
        if (set.instructions == 0)
            set.instructions = 1;
        break;
    case template_code::wishlist:
        set.state = state_code::none;
        set.completeness = 0;
        set.altern_pieces = 0;
        set.purc = empty_trading();
        set.purc.platform = texts.text(u"templ_2");
        set.vip_points_get = 0;
        set.vip_points_sub = 0;
        set.cashback = 0;
        set.cashback_type = cashback_code::percent;
        set.sell = empty_trading();
        set.location.clear();
        set.addition.clear();
        set.packaging = 0;
        set.instructions = 0;
        set.sales_value = 0;
        set.to_sell = 0;
        break;
    case template_code::sold:
    case template_code::given_away:
    case template_code::lost:
        // What the set was like stays as its history; where it was kept does not.
        set.state = gone_state(template_code);
        set.location.clear();
        set.addition.clear();
        set.to_sell = 0;
        set.sales_value = 0;
        break;
    default:
        break;
    }
}

} // namespace tandora
