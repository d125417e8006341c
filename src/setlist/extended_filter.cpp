// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/extended_filter.h"

#include "core/folding.h"
#include "core/leading_number.h"
#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "properties/property_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tandora {

OperatorGroup operator_group(qint64 opera)
{
    if (opera >= 1 && opera <= 8)
        return OperatorGroup::text;
    if (opera >= 9 && opera <= 14)
        return OperatorGroup::number;
    if (opera >= 15 && opera <= 22)
        return OperatorGroup::list;
    return OperatorGroup::none;
}

int operator_icon(qint64 opera)
{
    switch (operator_group(opera)) {
    case OperatorGroup::text:
        return kind_icon(PropertyKind::Text);
    case OperatorGroup::number:
        return kind_icon(PropertyKind::Number);
    case OperatorGroup::list:
        return kind_icon(PropertyKind::TextList);
    case OperatorGroup::none:
        break;
    }
    return kind_icon(PropertyKind::None);
}

QString operator_text(const Texts &texts, qint64 opera)
{
    static constexpr const char16_t *symbols[] = {u"=", u"≠", u"<", u"≤", u">", u"≥"};
    QString text = texts.text(QStringLiteral("op_") + QString::number(opera));
    if (operator_group(opera) == OperatorGroup::number)
        text += QStringLiteral("  ") + QString::fromUtf16(symbols[opera - 9]);
    return text;
}

QString condition_property_text(const Catalogue &catalogue, const Texts &texts, qint64 id)
{
    if (id == 0)
        return texts.text(u"prop_0");
    QString text = catalogue.label_with_unit(id);
    const qsizetype choices = catalogue.choices(id).size();
    if (property_def_of(id).kind == PropertyKind::Choice && choices > 0)
        text += QStringLiteral(" [0-") + QString::number(choices - 1) + u']';
    return text;
}

namespace {

enum class Outcome : quint8 { depends, holds, fails };

// What a text operator asks of a text: operators come in pairs, the second one negated.
enum class Match : quint8 { contains, equals, begins, ends };

Match match_of(qint64 opera, qint64 first)
{
    return Match((opera - first) / 2);
}

bool negated(qint64 opera)
{
    return opera % 2 == 0; // 2, 4, ... and 16, 18, ...
}

bool text_matches(Match match, QStringView value, QStringView input)
{
    switch (match) {
    case Match::contains:
        return value.contains(input);
    case Match::equals:
        return value == input;
    case Match::begins:
        return value.startsWith(input);
    case Match::ends:
        return value.endsWith(input);
    }
    return false;
}

// A date compares by its day: the start of that day, or -1 for every value that shows no date
// (the empty date, negative values and those from date_limit on), which all mean the same.
qint64 day_start(double value)
{
    if (!(value >= 0 && value < double(date_limit)))
        return no_date;
    return day_number(qint64(value)) * 86400;
}

// The choice text of a code, without the code that the list may show before it. A code the
// list has no entry for (a hand-edited file) reads as the code itself.
QString choice_text(const Catalogue &catalogue, qint64 id, double value)
{
    const QStringList &choices = catalogue.choices(id);
    const double code = std::trunc(value);
    if (code >= 0 && code < double(choices.size()))
        return choices[qsizetype(code)];
    if (std::fabs(code) < 9e18)
        return QString::number(qint64(code));
    return QString::number(value, 'g', 17);
}

} // namespace

struct ExtendedFilterCheck::prepared
{
    Outcome fixed = Outcome::depends;
    qint64 id = 0;
    qint64 opera = 0;
    PropertyKind kind = PropertyKind::None;
    double x = 0;  // the input as the number operators read it
    QString input; // the input as the text operators read it: folded unless case matters
};

namespace {

using prepared = ExtendedFilterCheck::prepared;

prepared prepare(const PropertyContext &ctx, const condi &c, bool case_sensitive)
{
    prepared p;
    p.id = c.valID;
    p.opera = c.opera;
    // Untouched rows hold, so a new row hides nothing under AND; an id that names no property
    // (a hand-edited file) is treated like an untouched one.
    if (c.valID == 0 || c.opera == 0 || !is_property_id(c.valID)) {
        p.fixed = Outcome::holds;
        return p;
    }
    const OperatorGroup group = operator_group(c.opera);
    if (group == OperatorGroup::none) {
        p.fixed = Outcome::fails;
        return p;
    }
    p.kind = property_def_of(c.valID).kind;
    if (group == OperatorGroup::number) {
        switch (p.kind) {
        case PropertyKind::Text:
        case PropertyKind::TextList:
        case PropertyKind::Choice:
            p.x = double(leading_integer(c.input));
            break;
        case PropertyKind::Date:
            p.x = double(parse_date(ctx.format, c.input));
            break;
        case PropertyKind::Colour:
            p.x = double(parse_colour(c.input));
            break;
        case PropertyKind::Number:
        case PropertyKind::Money:
        case PropertyKind::None:
            p.x = parse_amount(c.input);
            break;
        }
    } else {
        p.input = case_sensitive ? c.input : fold_case(c.input);
    }
    return p;
}

// The text the text operators see.
QString slot_text(const PropertyContext &ctx, const own_set &set, const prepared &p,
                  const PropertyValue &v)
{
    switch (p.kind) {
    case PropertyKind::Text:
        return v.text;
    case PropertyKind::TextList:
        return v.list.join(QStringLiteral(", "));
    case PropertyKind::Choice:
        return choice_text(ctx.catalogue, p.id, v.number);
    case PropertyKind::Date: {
        const qint64 day = day_start(v.number);
        return day < 0 ? QString() : date_text(ctx.format, day);
    }
    case PropertyKind::Number:
    case PropertyKind::Money:
    case PropertyKind::Colour:
    case PropertyKind::None:
        break;
    }
    // Numbers have no text of their own: the conditions read what the list shows.
    return display_text(ctx, set, p.id, v);
}

// The number the number operators see.
double slot_number(const prepared &p, const PropertyValue &v)
{
    switch (p.kind) {
    case PropertyKind::Text:
        return double(v.text.size());
    case PropertyKind::TextList:
        return double(v.list.size());
    case PropertyKind::Date:
        return double(day_start(v.number));
    case PropertyKind::Number:
    case PropertyKind::Money:
    case PropertyKind::Choice:
    case PropertyKind::Colour:
    case PropertyKind::None:
        break;
    }
    return v.number;
}

bool compare(qint64 opera, double value, double x)
{
    switch (opera) {
    case 9:
        return value == x;
    case 10:
        return value != x;
    case 11:
        return value < x;
    case 12:
        return value <= x;
    case 13:
        return value > x;
    case 14:
        return value >= x;
    default:
        return false;
    }
}

bool entry_matches(Match match, const QString &entry, const prepared &p, bool case_sensitive)
{
    if (case_sensitive)
        return text_matches(match, entry, p.input);
    return text_matches(match, fold_case(entry), p.input);
}

bool holds(const PropertyContext &ctx, const prepared &p, const own_set &set, bool case_sensitive)
{
    if (p.fixed != Outcome::depends)
        return p.fixed == Outcome::holds;
    const PropertyValue v = compute_value(ctx, set, p.id, 0);
    switch (operator_group(p.opera)) {
    case OperatorGroup::text: {
        const bool found =
            entry_matches(match_of(p.opera, 1), slot_text(ctx, set, p, v), p, case_sensitive);
        return found != negated(p.opera);
    }
    case OperatorGroup::number:
        return compare(p.opera, slot_number(p, v), p.x);
    case OperatorGroup::list: {
        const Match match = match_of(p.opera, 15);
        const auto matches = [&](const QString &entry) {
            return entry_matches(match, entry, p, case_sensitive);
        };
        // Other properties than text lists are one entry: the text the list shows.
        const bool found = p.kind == PropertyKind::TextList
                               ? std::any_of(v.list.cbegin(), v.list.cend(), matches)
                               : matches(display_text(ctx, set, p.id, v));
        return found != negated(p.opera);
    }
    case OperatorGroup::none:
        break;
    }
    return false;
}

// The result of a filter from the number of conditions that hold.
bool result_of(qint64 logic, bool invert, size_t holding, size_t conditions)
{
    bool accepted = false;
    if (logic == 0)
        accepted = holding == conditions;
    else if (logic == 1)
        accepted = holding > 0;
    return accepted != invert;
}

} // namespace

ExtendedFilterCheck::ExtendedFilterCheck(const PropertyContext &ctx, const filter &f)
    : m_ctx(ctx)
    , m_logic(f.logic)
    , m_invert(f.invert == 1)
    , m_case_sensitive(f.sensitiv != 0)
{
    // Conditions whose outcome does not depend on the set are counted now; only the others
    // are tested per set.
    size_t holding = 0;
    m_conditions.reserve(f.condis.size());
    for (const condi &c : f.condis) {
        prepared p = prepare(ctx, c, m_case_sensitive);
        if (p.fixed == Outcome::depends)
            m_conditions.push_back(std::move(p));
        else if (p.fixed == Outcome::holds)
            ++holding;
    }
    const size_t fixed_failing = f.condis.size() - holding - m_conditions.size();
    if (m_logic == 0) {
        m_fixed = fixed_failing > 0 || m_conditions.empty();
        m_fixed_result = fixed_failing == 0;
    } else if (m_logic == 1) {
        m_fixed = holding > 0 || m_conditions.empty();
        m_fixed_result = holding > 0;
    } else {
        m_fixed = true;
        m_fixed_result = false;
    }
    m_fixed_result = m_fixed_result != m_invert;
    if (m_fixed)
        m_conditions.clear();
    m_accepts_all = m_fixed && m_fixed_result;
}

ExtendedFilterCheck::~ExtendedFilterCheck() = default;
ExtendedFilterCheck::ExtendedFilterCheck(ExtendedFilterCheck &&) noexcept = default;

bool ExtendedFilterCheck::accepts(const own_set &set) const
{
    if (m_fixed)
        return m_fixed_result;
    // Here every condition left depends on the set and none decided the result already: AND
    // wants all of them to hold, OR one.
    bool accepted = m_logic == 0;
    for (const prepared &p : m_conditions) {
        const bool h = holds(m_ctx, p, set, m_case_sensitive);
        if (m_logic == 0 && !h) {
            accepted = false;
            break;
        }
        if (m_logic == 1 && h) {
            accepted = true;
            break;
        }
    }
    return accepted != m_invert;
}

bool ExtendedFilterCheck::accepts_all() const
{
    return m_accepts_all;
}

bool condition_holds(const PropertyContext &ctx, const condi &c, const own_set &set,
                     bool case_sensitive)
{
    return holds(ctx, prepare(ctx, c, case_sensitive), set, case_sensitive);
}

bool extended_filter_accepts(const PropertyContext &ctx, const filter &f, const own_set &set)
{
    size_t holding = 0;
    const bool case_sensitive = f.sensitiv != 0;
    for (const condi &c : f.condis)
        holding += condition_holds(ctx, c, set, case_sensitive) ? 1 : 0;
    return result_of(f.logic, f.invert == 1, holding, f.condis.size());
}

} // namespace tandora
