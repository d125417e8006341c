// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>

#include <array>
#include <span>

namespace tandora {

// The quick filter form as plain data: six text fields, twelve drop-downs with a negation box
// each (the minifigure tags have none), six only-with boxes. The panel mirrors its widgets
// into it; the command line fills it from its options. An element is active when its text is
// not empty, its drop-down is not on entry 0, or its box is ticked.
struct QuickFilter
{
    enum Field { set_number, name, theme, tags, own_tags, year, field_count };
    enum Choice {
        platform,
        seller,
        location,
        addition,
        own_category,
        condition,
        state,
        completeness,
        template_code,
        package_type,
        availability,
        figure_tags,
        choice_count
    };
    enum Box { packaging, instructions, to_sell, notes, reminder, present, box_count };

    // A drop-down: entry 0 means no filter; otherwise the chosen entry's position (1 for the
    // first value) and its text.
    struct pick
    {
        qint64 entry = 0;
        QString text;
        bool negated = false;
    };

    std::array<QString, field_count> fields;
    std::array<pick, choice_count> choices;
    std::array<bool, box_count> boxes{};

    bool active() const;
    // The drop-downs whose values are collected from the collection go back to entry 0 (their
    // lists were refilled); text fields, coded drop-downs and boxes keep their state.
    void clear_collected();
};

// How a drop-down compares its choice with a set.
enum class PickCompare : quint8 {
    text,   // the chosen text equals the field exactly, letter case counting
    code,   // the chosen position equals the field's code
    member, // the chosen text equals one entry of a list exactly
};

struct quick_field_def
{
    QuickFilter::Field field;
    const char16_t *title_key; // language key of the label
    bool set_data;             // tests downloaded set data: the label begins with "~"
    const char *cli_name;      // name of the field for `tandora-cli list --quick`
};

struct quick_choice_def
{
    QuickFilter::Choice choice;
    const char16_t *title_key;
    int pick_row; // row of the pick-list table the values come from
    PickCompare compare;
    bool set_data;
    bool collected; // values collected from the collection, refilled by every content change
    bool negation;  // has a negation box
    const char *cli_name;
};

struct quick_box_def
{
    QuickFilter::Box box;
    const char16_t *title_key;
    const char *cli_name;
};

// One row per element, in the order of the enums.
std::span<const quick_field_def> quick_field_table();
std::span<const quick_choice_def> quick_choice_table();
std::span<const quick_box_def> quick_box_table();

// The parts of a set's filter texts, as bits: a refresh makes only those of the active text
// fields.
namespace text_part {
inline constexpr quint8 set_key = 1;
inline constexpr quint8 name = 2;
inline constexpr quint8 theme = 4;
inline constexpr quint8 tags = 8;
inline constexpr quint8 mytags = 16;
inline constexpr quint8 all = 31;
} // namespace text_part

// Makes the given parts of a set's filter texts, folded (see list_keys.h), into texts; the
// other parts stay as they are.
void make_filter_texts(const own_set &set, quint8 parts, filter_texts &texts);
// Every part.
filter_texts make_filter_texts(const own_set &set);

// The quick filter made ready for one refresh: the texts folded and the year rule read once,
// not once per set. Safe to use from several threads at once.
class QuickFilterCheck final
{
public:
    explicit QuickFilterCheck(const QuickFilter &filter);

    bool active() const;
    // Whether a text field is active, so rejects needs the set's filter texts.
    bool wants_texts() const { return m_text_parts != 0; }
    // The parts of the filter texts the active text fields compare.
    quint8 text_parts() const { return m_text_parts; }
    // Whether the set fails an active element; texts are the set's filter texts (ignored, and
    // may be empty, when no text field is active).
    bool rejects(const own_set &set, const filter_texts &texts) const;

private:
    QuickFilter m_filter;
    std::array<QString, QuickFilter::field_count> m_folded;
    qint64 m_year_lower = 0;
    qint64 m_year_upper = 0;
    bool m_year_range = false;
    bool m_active = false;
    quint8 m_text_parts = 0;
};

// One set against the quick filter, its texts made on the spot.
bool quick_filter_rejects(const QuickFilter &filter, const own_set &set);

} // namespace tandora
