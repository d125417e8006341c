// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "setlist/quick_filter.h"

#include "core/folding.h"
#include "core/leading_number.h"
#include "editing/pick_lists.h"
#include "properties/property_values.h"
#include "store/cache_records.h"

#include <algorithm>

namespace tandora {

namespace {

using Q = QuickFilter;

// clang-format off
constexpr quick_field_def field_table[] = {
    {.field = Q::set_number, .title_key = u"VAL_Setnum", .set_data = false, .cli_name = "number"},
    {.field = Q::name, .title_key = u"VAL_Name", .set_data = true, .cli_name = "name"},
    {.field = Q::theme, .title_key = u"VAL_Theme", .set_data = true, .cli_name = "theme"},
    {.field = Q::tags, .title_key = u"VAL_Tags", .set_data = true, .cli_name = "tags"},
    {.field = Q::own_tags, .title_key = u"VAL_Mytags", .set_data = false, .cli_name = "mytags"},
    {.field = Q::year, .title_key = u"VAL_Year", .set_data = false, .cli_name = "year"},
};

// Row i must describe Choice i. Only figure_tags lacks a negation box and compares by membership.
// The four coded drop-downs are the only rows not marked collected, so clear_collected leaves them
// alone.
constexpr quick_choice_def choice_table[] = {
    {.choice = Q::platform, .title_key = u"VAL_P_Platform", .pick_row = pick::platform,
     .compare = PickCompare::text, .set_data = false, .collected = true, .negation = true,
     .cli_name = "platform"},
    {.choice = Q::seller, .title_key = u"VAL_P_Person", .pick_row = pick::purchase_person,
     .compare = PickCompare::text, .set_data = false, .collected = true, .negation = true,
     .cli_name = "seller"},
    {.choice = Q::location, .title_key = u"VAL_Location", .pick_row = pick::location,
     .compare = PickCompare::text, .set_data = false, .collected = true, .negation = true,
     .cli_name = "location"},
    {.choice = Q::addition, .title_key = u"VAL_Addition", .pick_row = pick::addition,
     .compare = PickCompare::text, .set_data = false, .collected = true, .negation = true,
     .cli_name = "addition"},
    {.choice = Q::own_category, .title_key = u"VAL_Mygroup", .pick_row = pick::mygroup,
     .compare = PickCompare::text, .set_data = false, .collected = true, .negation = true,
     .cli_name = "group"},
    {.choice = Q::condition, .title_key = u"VAL_P_Condition", .pick_row = pick::condition,
     .compare = PickCompare::code, .set_data = false, .collected = false, .negation = true,
     .cli_name = "condition"},
    {.choice = Q::state, .title_key = u"VAL_State", .pick_row = pick::state,
     .compare = PickCompare::code, .set_data = false, .collected = false, .negation = true,
     .cli_name = "state"},
    {.choice = Q::completeness, .title_key = u"VAL_Completeness", .pick_row = pick::completeness,
     .compare = PickCompare::code, .set_data = false, .collected = false, .negation = true,
     .cli_name = "completeness"},
    {.choice = Q::template_code, .title_key = u"VAL_Template", .pick_row = pick::template_code,
     .compare = PickCompare::code, .set_data = false, .collected = false, .negation = true,
     .cli_name = "template"},
    {.choice = Q::package_type, .title_key = u"VAL_Packtyp", .pick_row = pick::packaging_type,
     .compare = PickCompare::text, .set_data = true, .collected = true, .negation = true,
     .cli_name = "packaging-type"},
    {.choice = Q::availability, .title_key = u"VAL_Availability", .pick_row = pick::availability,
     .compare = PickCompare::text, .set_data = true, .collected = true, .negation = true,
     .cli_name = "availability"},
    {.choice = Q::figure_tags, .title_key = u"VAL_FigTags", .pick_row = pick::figure_tags,
     .compare = PickCompare::member, .set_data = true, .collected = true, .negation = false,
     .cli_name = "figtag"},
};

// Positional rows in member order: box, language key of the label, command-line name.
constexpr quick_box_def box_table[] = {
    {Q::packaging, u"VAL_Packaging", "packaging"},
    {Q::instructions, u"VAL_Instructions", "instructions"},
    {Q::to_sell, u"VAL_To_Sell", "for-sale"},
    {Q::notes, u"VAL_Notes", "notes"},
    {Q::reminder, u"VAL_Reminder", "reminder"},
    {Q::present, u"txt_present", "present"},
};
// clang-format on

constexpr bool in_enum_order()
{
    // Checked at compile time: row i of each table must carry enum value i. Code elsewhere indexes
    // the filter's arrays with a row's enum value, and callers rely on the tables being in enum
    // order.
    for (size_t i = 0; i < std::size(field_table); ++i) {
        if (size_t(field_table[i].field) != i)
            return false;
    }
    for (size_t i = 0; i < std::size(choice_table); ++i) {
        if (size_t(choice_table[i].choice) != i)
            return false;
    }
    for (size_t i = 0; i < std::size(box_table); ++i) {
        if (size_t(box_table[i].box) != i)
            return false;
    }
    return true;
}
// A row added or dropped without the matching enum change stops the build here.
static_assert(std::size(field_table) == Q::field_count);
static_assert(std::size(choice_table) == Q::choice_count);
static_assert(std::size(box_table) == Q::box_count);
static_assert(in_enum_order());

// True when some entry contains the needle as a substring. An empty list never matches. The
// comparison counts letter case, so callers pass folded texts on both sides.
bool any_contains(const QStringList &list, const QString &needle)
{
    return std::any_of(list.cbegin(), list.cend(),
                       [&](const QString &entry) { return entry.contains(needle); });
}

// The text a text drop-down compares, or nullptr for the other kinds.
const QString *choice_text(Q::Choice choice, const own_set &set)
{
    // Covers exactly the seven rows with PickCompare::text. choice_holds dereferences the result
    // only for those rows, so the nullptr of the default branch is never read.
    switch (choice) {
    case Q::platform:
        return &set.purc.platform;
    case Q::seller:
        return &set.purc.person;
    case Q::location:
        return &set.location;
    case Q::addition:
        return &set.addition;
    case Q::own_category:
        return &set.mygroup;
    case Q::package_type:
        return &set_data(set).packagingType;
    case Q::availability:
        return &set_data(set).availability;
    default:
        return nullptr;
    }
}

// Covers the four PickCompare::code rows. The 0 of the default branch is reached only for rows
// that never compare by code.
qint64 choice_code(Q::Choice choice, const own_set &set)
{
    switch (choice) {
    case Q::condition:
        return set.purc.condition;
    case Q::state:
        return set.state;
    case Q::completeness:
        return set.completeness;
    case Q::template_code:
        return set.template_;
    default:
        return 0;
    }
}

// For example, with condition on entry 2, the set passes when purc.condition is 2. The text rows
// compare the drop-down's text, not its position.
bool choice_holds(const quick_choice_def &def, const Q::pick &pick, const own_set &set)
{
    switch (def.compare) {
    case PickCompare::text:
        return *choice_text(def.choice, set) == pick.text;
    case PickCompare::code:
        return choice_code(def.choice, set) == pick.entry;
    case PickCompare::member:
        return set_data_record(set).tags_figs.contains(pick.text);
    }
    // Reached only when compare holds a value outside the enum.
    return false;
}

bool box_holds(Q::Box box, const own_set &set)
{
    switch (box) {
    case Q::packaging:
        // Any non-zero value counts as having it.
        return set.packaging != 0;
    case Q::instructions:
        return set.instructions != 0;
    case Q::to_sell:
        return set.to_sell != 0;
    case Q::notes:
        return !set.notes.isEmpty();
    case Q::reminder:
        // Any value that is no date counts as no reminder, not only -1.
        return has_date(set.reminder_date);
    case Q::present:
        // Present means below the sold state and not on the wishlist template.
        return set.state < state_code::sold && set.template_ != template_code::wishlist;
    // box_count names no box; it falls through to true and so never rejects.
    case Q::box_count:
        break;
    }
    return true;
}

// Folds each entry, keeping order and count.
QStringList folded_list(const QStringList &list)
{
    QStringList out;
    out.reserve(list.size());
    for (const QString &text : list)
        out.append(fold_case(text));
    return out;
}

} // namespace

std::span<const quick_field_def> quick_field_table()
{
    return field_table;
}

std::span<const quick_choice_def> quick_choice_table()
{
    return choice_table;
}

std::span<const quick_box_def> quick_box_table()
{
    return box_table;
}

// Active when any text field is not empty, any drop-down is off entry 0, or any box is ticked.
bool QuickFilter::active() const
{
    // A ticked negation box alone filters nothing: its drop-down still lets every set pass.
    return std::any_of(fields.begin(), fields.end(),
                       [](const QString &t) { return !t.isEmpty(); }) ||
           std::any_of(choices.begin(), choices.end(),
                       [](const pick &p) { return p.entry != 0; }) ||
           std::any_of(boxes.begin(), boxes.end(), [](bool b) { return b; });
}

void QuickFilter::clear_collected()
{
    // Only the rows flagged collected are reset; picks of the coded drop-downs survive.
    for (const quick_choice_def &def : choice_table) {
        if (!def.collected)
            continue;
        // The negation box is a box of its own and keeps its tick.
        pick &p = choices[size_t(def.choice)];
        // Both position and text are cleared, because text comparisons read pick.text.
        p.entry = 0;
        p.text.clear();
    }
}

// Only the parts whose bits are set in parts are rewritten. A field that is asked for is
// overwritten whole, so stale content from an earlier call does not mix in.
void make_filter_texts(const own_set &set, quint8 parts, filter_texts &texts)
{
    const api3_sets &data = set_data(set);
    if ((parts & text_part::set_key) != 0)
        texts.set_key = fold_case(set_key(set));
    if ((parts & text_part::name) != 0)
        texts.name = fold_case(data.name);
    if ((parts & text_part::theme) != 0) {
        // Cleared first because the path is built by appending.
        texts.theme_path.clear();
        // Empty levels are skipped, so no separator doubles up. A group "A", an empty theme and a
        // subtheme "C" give the folded form of "A / C".
        for (const QString *part : {&data.themeGroup, &data.theme, &data.subtheme}) {
            if (part->isEmpty())
                continue;
            if (!texts.theme_path.isEmpty())
                texts.theme_path += QStringLiteral(" / ");
            append_folded(texts.theme_path, *part);
        }
    }
    if ((parts & text_part::tags) != 0)
        texts.tags = folded_list(data.extendedData.tags);
    if ((parts & text_part::mytags) != 0)
        texts.mytags = folded_list(set.mytags);
    // Bits are only added, never removed, so texts.parts records every part filled so far across
    // calls.
    texts.parts |= parts;
}

// Every part, filled into fresh texts.
filter_texts make_filter_texts(const own_set &set)
{
    filter_texts texts;
    make_filter_texts(set, text_part::all, texts);
    return texts;
}

// The filter is held as its own copy, so later edits to the form do not change a check already
// made.
QuickFilterCheck::QuickFilterCheck(const QuickFilter &filter)
    : m_filter(filter)
    , m_active(filter.active())
{
    // The part of the filter texts each text field compares; the year is read from the set
    // data, not from the texts.
    constexpr quint8 parts[] = {text_part::set_key, text_part::name,   text_part::theme,
                                text_part::tags,    text_part::mytags, 0};
    // Keeps the parts table in step with the field enum. Year maps to 0, so it never asks for
    // texts.
    static_assert(std::size(parts) == QuickFilter::field_count);
    // A text field sets its bit only when its raw text is not empty.
    for (size_t i = 0; i < m_folded.size(); ++i) {
        m_folded[i] = fold_case(filter.fields[i]);
        if (!filter.fields[i].isEmpty())
            m_text_parts |= parts[i];
    }

    const QString &year = filter.fields[QuickFilter::year];
    // A dash makes a range split at the first dash. "1990-1995" gives the lower bound 1990 and the
    // upper bound 1995. A side that reads as 0 leaves that end open in rejects.
    const qsizetype dash = year.indexOf(u'-');
    m_year_range = dash >= 0;
    if (m_year_range) {
        m_year_lower = leading_integer(QStringView(year).left(dash), LeadingSign::ignored);
        m_year_upper = leading_integer(QStringView(year).mid(dash + 1), LeadingSign::ignored);
    } else {
        m_year_lower = leading_integer(year, LeadingSign::ignored);
    }
}

bool QuickFilterCheck::active() const
{
    return m_active;
}

// Drop-downs are checked first, then boxes, then text fields and the year; the first element that
// fails rejects the set. An inactive filter rejects nothing.
bool QuickFilterCheck::rejects(const own_set &set, const filter_texts &texts) const
{
    if (!m_active)
        return false;

    for (const quick_choice_def &def : choice_table) {
        const QuickFilter::pick &pick = m_filter.choices[size_t(def.choice)];
        if (pick.entry == 0)
            continue;
        // A tick counts only on rows that have a negation box.
        const bool negated = def.negation && pick.negated;
        // Without negation, a pick that does not hold rejects. With negation, a pick that holds
        // rejects. For example, state negated on "sold" drops the sold sets.
        if (choice_holds(def, pick, set) == negated)
            return true;
    }

    for (const quick_box_def &def : box_table) {
        if (m_filter.boxes[size_t(def.box)] && !box_holds(def.box, set))
            return true;
    }

    // Needles are folded when the check is built. The set's texts are folded as well, so each
    // match is a case-folded substring test; an empty field yields nullptr and is skipped.
    const auto wanted = [this](QuickFilter::Field field) -> const QString * {
        const QString &needle = m_folded[size_t(field)];
        return needle.isEmpty() ? nullptr : &needle;
    };
    if (const QString *needle = wanted(QuickFilter::set_number);
        needle && !texts.set_key.contains(*needle))
        return true;
    if (const QString *needle = wanted(QuickFilter::own_tags);
        needle && !any_contains(texts.mytags, *needle))
        return true;
    if (const QString *needle = wanted(QuickFilter::name); needle && !texts.name.contains(*needle))
        return true;
    // The year is tested against the set's numeric year whenever the raw field is not empty.
    if (!m_filter.fields[QuickFilter::year].isEmpty()) {
        const qint64 y = set_data(set).year;
        // A set without a year fails any year entry, even one that reads as no number.
        if (y == 0)
            return true;
        if (m_year_range) {
            if ((m_year_lower != 0 && y < m_year_lower) || (m_year_upper != 0 && y > m_year_upper))
                return true;
        } else if (m_year_lower != 0 && y != m_year_lower) {
            return true;
        }
    }
    if (const QString *needle = wanted(QuickFilter::theme);
        needle && !texts.theme_path.contains(*needle))
        return true;
    if (const QString *needle = wanted(QuickFilter::tags);
        needle && !any_contains(texts.tags, *needle))
        return true;
    return false;
}

// Builds a fresh check for each call, which suits a single set.
bool quick_filter_rejects(const QuickFilter &filter, const own_set &set)
{
    const QuickFilterCheck check(filter);
    // When no text field is active, empty texts are passed; rejects reads texts only for non-empty
    // needles.
    return check.rejects(set, check.wants_texts() ? make_filter_texts(set) : filter_texts());
}

} // namespace tandora
