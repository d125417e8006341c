// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/templates.h"
#include "store/records.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>
#include <vector>

namespace tandora {

class Clock;
class SetDataCache;
struct NumberFormat;

// A new set as the editor and the import start it: version 1, one item bought and sold, no
// dates, no colour, last edited now; everything else empty or 0.
own_set new_set(const Clock &clock);

// The change test of a commit: the two sets as the collection file writes them, leaving out
// the scratch slots and the links to the cached data (which the list and the cache change).
bool same_stored_set(const own_set &a, const own_set &b);

// The fields of the editor, each shown in one widget and read back from it.
enum class EditField : quint8 {
    number,
    version,
    state,
    template_code,
    mygroup,
    purc_condition,
    purc_platform,
    purc_person,
    purc_date,
    purc_number,
    purc_price,
    purc_shipc,
    purc_costs,
    purc_items,
    vip_points_get,
    vip_points_sub,
    cashback,
    cashback_type,
    location,
    addition,
    completeness,
    altern_pieces,
    packaging,
    instructions,
    sales_value,
    to_sell,
    sell_condition,
    sell_platform,
    sell_person,
    sell_date,
    sell_number,
    sell_price,
    sell_shipc,
    sell_costs,
    sell_items,
    notes,
    mytags,
    documents,
    reminder_date,
    count
};

// How a field is shown as text and read back from it.
enum class FieldForm : quint8 {
    text,          // shown unchanged, read trimmed
    code,          // a drop-down's index or a spin field's number
    check,         // a check box: 0 or 1
    money,         // at least two decimals, read as an absolute amount
    points,        // empty for 0, read as an absolute amount
    signed_points, // empty for 0, read with its sign (a negative value asks for the calculation)
    whole,         // empty for 0, read as the whole number at the start (0 when none)
    date,          // the collection's date mask; -1 when the text does not match
    notes,         // line breaks made "\n", not trimmed
    tags,          // one tag per line, read as a sorted distinct list
    documents,     // the stored paths, in the order the list shows them
};

struct edit_field_def
{
    EditField field;
    FieldForm form;
    FieldGroup group;  // the template group that locks the field
    qint64 lowest = 0; // codes and numbers: the range of the widget
    qint64 highest = 0;
};

// One row per field, in the order of EditField.
std::span<const edit_field_def> edit_field_table();
const edit_field_def &edit_field(EditField field);

// A field's value as its widget shows it: a text for the text forms, the number for code and
// check (as text too: "3"). The lists are joined with "\n".
QString field_text(const own_set &set, EditField field, const NumberFormat &format);
qint64 field_code(const own_set &set, EditField field);
QStringList field_list(const own_set &set, EditField field);
// Reads a widget's text, code or list back into the set by the field's form.
void store_field_text(own_set &set, EditField field, const QString &text,
                      const NumberFormat &format);
void store_field_code(own_set &set, EditField field, qint64 code);
void store_field_list(own_set &set, EditField field, const QStringList &list);

// The edit buffer: a private copy of a set, and which stored set it edits (none for a new set
// or a duplicate).
class SetEditor final
{
public:
    own_set buffer;

    // The buffer becomes a copy of the set at position; it edits that set unless copy is set.
    void open(const collection &c, size_t position, bool copy);
    // The buffer becomes a new set; it edits no stored set.
    void start_new(const Clock &clock);
    // The position of the set being edited, none for a new set or a duplicate.
    std::optional<size_t> edited() const { return m_edited; }
    // The list sorted the collection: moved_from[i] is the position the set at i had before.
    void follow_moves(std::span<const size_t> moved_from);

    enum class Outcome {
        no_number, // the set number is empty: nothing stored, the warning is the caller's
        unchanged, // an edited set without a change: nothing stored, nothing marked
        stored,    // stored (appended or written over the edited set)
    };
    struct commit_result
    {
        Outcome outcome;
        size_t position = 0; // where the set is stored (or stays)
    };
    // Stores the buffer (read from the widgets beforehand): a new set is appended, an edited
    // one written over the stored set when it changed, with last_edit now and the link to its
    // cached data. After a commit the buffer edits the stored set.
    commit_result commit(collection &c, const Clock &clock, const SetDataCache &cache);

private:
    std::optional<size_t> m_edited;
};

// How many sets with this number and version the user has: wishlist entries and sets that are
// gone (sold, given away, lost) do not count, nor the set at position except (the one edited).
qint64 copies_owned(const collection &c, QStringView number, qint64 version,
                    std::optional<size_t> except);

// The row previous/next moves to from row in a list of rows, or none at the ends.
std::optional<size_t> neighbour_row(size_t row, size_t rows, int step);

} // namespace tandora
