// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>

#include <vector>

namespace tandora {

class Catalogue;
class Texts;
struct PropertyContext;

// The operators of a condition by code: 0 none, 1 to 8 on texts, 9 to 14 on numbers, 15 to 22
// on the entries of a list. Any other code never holds.
enum class OperatorGroup : quint8 { none, text, number, list };
inline constexpr qint64 operator_count = 23;
// The "+" buttons add conditions up to this many. A filter may hold more (a saved one, the
// same-tags filter of a set with many tags): the page shows a row for each and scrolls.
inline constexpr size_t addable_condition_rows = 16;

OperatorGroup operator_group(qint64 opera);
// Index into the kind icons for the operator's group (none, text, number, text list).
int operator_icon(qint64 opera);
// The drop-down text of an operator: the language text of "op_<code>", for 9 to 14 followed by
// two spaces and the symbol ("=", "≠", "<", "≤", ">", "≥").
QString operator_text(const Texts &texts, qint64 opera);
// The property drop-down text of a condition row: "prop_0" for property 0, else the label with
// its unit, for a choice property followed by " [0-<highest code>]".
QString condition_property_text(const Catalogue &catalogue, const Texts &texts, qint64 id);

// A filter made ready for one refresh: each condition's input read once (number, date, colour,
// folded text) instead of once per set. Safe to use from several threads at once.
class ExtendedFilterCheck final
{
public:
    ExtendedFilterCheck(const PropertyContext &ctx, const filter &f);
    ~ExtendedFilterCheck();
    ExtendedFilterCheck(ExtendedFilterCheck &&) noexcept;

    // Whether the set passes: k conditions hold; AND wants all of them, OR at least one, any
    // other logic none; the result turned around when the filter is inverted.
    bool accepts(const own_set &set) const;
    // Whether every set passes whatever its values (say AND with no condition that can fail,
    // not inverted), so that the list can skip the test.
    bool accepts_all() const;

    struct prepared; // one condition, ready
private:
    const PropertyContext &m_ctx;
    std::vector<prepared> m_conditions;
    qint64 m_logic = 0;
    bool m_invert = false;
    bool m_case_sensitive = false;
    bool m_accepts_all = false;
    bool m_fixed = false;        // the result does not depend on the set
    bool m_fixed_result = false; // and is this
};

// One condition; case_sensitive is the filter's `sensitiv`. A condition whose property or
// operator is 0, or whose property is no property at all, holds.
bool condition_holds(const PropertyContext &ctx, const condi &c, const own_set &set,
                     bool case_sensitive);
// One set against a filter, each condition read on the spot (ExtendedFilterCheck for many).
bool extended_filter_accepts(const PropertyContext &ctx, const filter &f, const own_set &set);

} // namespace tandora
