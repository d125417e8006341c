// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace tandora {

class Clock;
class PickLists;
class Texts;
struct NumberFormat;
struct pick_row;

// The bulk edit of the list's context menu changes one field of every selected set at once,
// through the first 21 rows of the pick lists: 0 to 18 under "#menu_multi", 19 (marker) and
// 20 (row colour) under "#menu_set_mark".
inline constexpr int bulk_row_count = 21;

// The menu's entries are numbered from here: each row in order gets its input entry n, the
// remove entry n + 1 and its value entries n + 2 to n + 1 + count; the next row starts at
// n + 2 + count.
//
// With a long row (a thousand sellers or tags) the numbers reach 1242, 2242 and beyond, where
// the editor's tag popups and the link menus number their entries. So the numbers are the bulk
// menu's own: each entry is bound to the choice it stands for (bulk_menu_entries), its number
// is only ever read back by bulk_choice_of, and the dispatch of the other menus never sees it.
inline constexpr qint64 bulk_first_id = 242;

// Numbers the entries of rows 0 to 20 and stores the numbers in the rows (input_entry,
// remove_entry). Returns the first number after the menu's range.
qint64 assign_bulk_ids(PickLists &lists);
// The first number after the menu's range as last assigned; bulk_first_id before any.
qint64 bulk_id_end(const PickLists &lists);

// What an entry of a bulk-edit submenu stands for.
struct bulk_choice
{
    enum class Entry : quint8 { input, remove, value };
    int row = 0;
    Entry entry = Entry::remove;
    qint64 value = 0; // j (1 to count) for a value entry

    friend bool operator==(const bulk_choice &, const bulk_choice &) = default;
};

// The choice a number of the bulk menu stands for, against the rows as last numbered; none
// for a number outside the menu's range [bulk_first_id, bulk_id_end) or for a value entry the
// row no longer has.
std::optional<bulk_choice> bulk_choice_of(const PickLists &lists, qint64 id);

// The entries of one row's submenu in menu order: input, remove, then one per value (the UI
// puts a separator before the values). Texts: "#txt_input", "#txt_remove", the values' texts.
struct bulk_menu_entry
{
    qint64 id;
    bulk_choice choice;
    QString text;
};
std::vector<bulk_menu_entry> bulk_menu_entries(const PickLists &lists, const Texts &texts, int row);

// The message of the input box of a row: the row's title, " (", the prompt of its kind
// ("#PT_Wert" and the count, "#PT_Text", "#PT_Link", and for a date the collection's date mask
// as "DD.MM.YYYY", or "#PT_Date" without one), "):". Colour rows ask with the colour dialog
// instead.
QString bulk_input_message(const Texts &texts, const pick_row &row, QStringView date_mask = {});

// A date mask as users read it: "%dd.%mm.%yyyy" is "DD.MM.YYYY".
QString date_mask_hint(QStringView mask);

// Why a refused answer was refused, ready to show: the language text of key (its "@" replaced
// by fill), and the answer on a line of its own.
QString refused_input_message(const Texts &texts, QStringView key, const QString &typed,
                              const QString &fill = QString());

// The field a row writes, by its name in the collection file ("purc.platform", "mytags"); row
// 18 removes tags and is named "mytags-". Empty for a row outside 0 to 20.
QString bulk_field_name(int row);
// The fields of a set a row's edit can change, by their names in the file, its edit time
// among them: what an undo step must keep. Empty for the template row, which changes many.
QStringList bulk_written_fields(int row);
// The list column (property id) that shows the field a row writes; -1 outside 0 to 20.
qint64 bulk_column(int row);
// The row of a field name; -1 when no row writes it.
int bulk_row_of_field(QStringView name);

// What a bulk edit needs besides the sets.
struct BulkEditScope
{
    const PickLists &lists;
    const Texts &texts;         // the templates' texts
    const NumberFormat &format; // a typed date is read with the collection's mask
    QString home;               // typed document paths are stored with the home folder as "~"
    // The row colours by swatch index as stored (red in the lowest byte); the UI's swatch
    // pictures are drawn from the same table. Value j of the colour row writes entry j.
    std::span<const qint64> swatch_colours;
};

// Applies one entry of a bulk-edit submenu to the sets at the positions. typed is the answer of
// the input box for an input entry (for the colour row the chosen colour as "#rrggbb"); an
// empty answer ends the action. Every row goes through one table: a choice writes its code (the
// template row applies the template), a text row its text, a date row the date, the
// document row and the tag rows add to or remove from their lists; the remove entry writes the
// row's empty value (empty lists for documents and tags).
//
// A set changes only when it is stored differently afterwards; only those get last_edit now and
// lose what the list kept of them. Returns the number of changed sets: the caller marks the
// collection changed and refreshes the list (with the pick lists) once when it is above 0.
//
// changed, when given, receives the positions of the changed sets.
qint64 bulk_edit(collection &c, std::span<const size_t> positions, const bulk_choice &choice,
                 const QString &typed, const BulkEditScope &scope, const Clock &clock,
                 std::vector<size_t> *changed = nullptr);

// Why the answer typed into a row's input box cannot be taken, ready to show; empty when it
// can. A date must be one in the collection's mask, a code a number from 0 to the row's count,
// a colour "#rrggbb"; texts and paths are taken as they are. An empty answer is no answer and
// no problem: it ends the action (and on the command line stands for the remove entry).
QString bulk_input_problem(const BulkEditScope &scope, int row, const QString &typed);

} // namespace tandora
