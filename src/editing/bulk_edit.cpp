// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/bulk_edit.h"

#include "core/clock.h"
#include "core/leading_number.h"
#include "core/text_lists.h"
#include "core/texts.h"
#include "editing/documents.h"
#include "editing/pick_lists.h"
#include "editing/set_editor.h"
#include "editing/templates.h"
#include "properties/catalogue.h"
#include "properties/formatting.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tandora {

namespace {

// How a row writes its field.
enum class Write : quint8 {
    template_code, // the code, then the template applied
    code,          // a number: choice code, date or colour
    text,
    // The two add kinds merge the comma-separated pieces into the list, tags_remove takes them
    // out, and the remove entry empties the list for all three.
    documents_add,
    tags_add,
    tags_remove,
};

// One bulk-menu row: the field name, how it is written, and an accessor for that field; only the
// accessor that matches the write kind is set, the others stay null.
struct bulk_target
{
    const char16_t *field; // the field's name in the collection file
    Write write;
    qint64 &(*code)(own_set &) = nullptr;
    QString &(*text)(own_set &) = nullptr;
    QStringList &(*list)(own_set &) = nullptr;
};

// Each template turns a pointer to member into a plain function pointer to that field of a set, so
// the table below stays constexpr; the purc and sell variants reach into the set's trading parts.
template<auto Member>
constexpr qint64 &(*code_of)(own_set &) = [](own_set &s) -> qint64 & { return s.*Member; };
template<auto Member>
constexpr QString &(*text_of)(own_set &) = [](own_set &s) -> QString & { return s.*Member; };
template<auto Member>
constexpr QStringList &(*list_of)(own_set &) =
    [](own_set &s) -> QStringList & { return s.*Member; };
template<auto Member>
constexpr qint64 &(*purc_code)(own_set &) = [](own_set &s) -> qint64 & { return s.purc.*Member; };
template<auto Member>
constexpr QString &(*purc_text)(own_set &) = [](own_set &s) -> QString & { return s.purc.*Member; };
template<auto Member>
constexpr QString &(*sell_text)(own_set &) = [](own_set &s) -> QString & { return s.sell.*Member; };

using W = Write;

// One row per pick-list row 0 to 20, in their order.
// clang-format off
constexpr bulk_target targets[bulk_row_count] = {
    {u"template", W::template_code, code_of<&own_set::template_>},
    {u"purc.date", W::code, purc_code<&trading::date>},
    {u"purc.platform", W::text, nullptr, purc_text<&trading::platform>},
    {u"purc.person", W::text, nullptr, purc_text<&trading::person>},
    {u"sell.person", W::text, nullptr, sell_text<&trading::person>},
    {u"purc.condition", W::code, purc_code<&trading::condition>},
    {u"location", W::text, nullptr, text_of<&own_set::location>},
    {u"addition", W::text, nullptr, text_of<&own_set::addition>},
    {u"mygroup", W::text, nullptr, text_of<&own_set::mygroup>},
    {u"state", W::code, code_of<&own_set::state>},
    {u"completeness", W::code, code_of<&own_set::completeness>},
    {u"packaging", W::code, code_of<&own_set::packaging>},
    {u"instructions", W::code, code_of<&own_set::instructions>},
    {u"to_sell", W::code, code_of<&own_set::to_sell>},
    {u"reminder_date", W::code, code_of<&own_set::reminder_date>},
    {u"documents", W::documents_add, nullptr, nullptr, list_of<&own_set::documents>},
    {u"purc.number", W::text, nullptr, purc_text<&trading::number>},
    {u"mytags", W::tags_add, nullptr, nullptr, list_of<&own_set::mytags>},
    {u"mytags-", W::tags_remove, nullptr, nullptr, list_of<&own_set::mytags>},
    {u"marker", W::code, code_of<&own_set::marker>},
    {u"color", W::code, code_of<&own_set::color>},
};
// clang-format on

static_assert(pick::colours + 1 == bulk_row_count, "the bulk menu ends with the colour row");

// The list column that shows the field of each row, row by row: what a dry run of an edit
// shows before and after.
constexpr qint64 columns[bulk_row_count] = {
    prop::set_template,    prop::purchase_date,   prop::purchase_platform,
    prop::purchase_person, prop::sale_person,     prop::purchase_condition,
    prop::location,        prop::addition,        prop::mygroup,
    prop::state,           prop::completeness,    prop::packaging,
    prop::instructions,    prop::to_sell,         prop::reminder_date,
    prop::document_paths,  prop::purchase_number, prop::mytags,
    prop::mytags,          prop::marker,          prop::color,
};

// The value of one choice, converted once before any set is touched.
struct value_to_write
{
    // Code fields take this: a choice number, a date, a swatch colour, or the row's empty value
    // for the remove entry.
    qint64 code = 0;
    // Text fields take this; list rows read it as comma-separated pieces.
    QString text;
    bool empties = false; // the remove entry: lists become empty
};

// Separator of the pieces a list row adds or removes: "red, blue" adds two tags.
const QString comma = QStringLiteral(",");

// Turns the menu choice into the one value every selected set gets; nullopt for a value outside 1
// to count, a colour with no swatch, and blank or unreadable input.
std::optional<value_to_write> value_of(const BulkEditScope &scope, const bulk_choice &choice,
                                       const QString &typed)
{
    const pick_row &row = scope.lists.row(choice.row);
    value_to_write v;
    switch (choice.entry) {
    case bulk_choice::Entry::remove:
        // The text stays empty, so the remove entry clears text fields as well.
        v.code = row.empty_value;
        v.empties = true;
        return v;
    case bulk_choice::Entry::value:
        // Values are numbered from 1, and row.texts is indexed by that number itself.
        if (choice.value < 1 || choice.value > row.count)
            return std::nullopt;
        if (row.kind == pick_row::colour) {
            // swatch_colours is indexed by the value as well; a value that reaches past its end is
            // refused rather than read.
            if (choice.value >= qint64(scope.swatch_colours.size()))
                return std::nullopt;
            v.code = scope.swatch_colours[size_t(choice.value)];
        } else {
            v.code = choice.value;
            v.text = row.texts[qsizetype(choice.value)];
        }
        return v;
    case bulk_choice::Entry::input:
        break;
    }
    // Surrounding spaces are dropped; blank input writes nothing.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    switch (row.kind) {
    case pick_row::choice:
        // The leading integer is clamped into 0 to count, so with count 5 a typed 7 writes 5;
        // bulk_input_problem refuses such input instead.
        v.code = std::clamp<qint64>(leading_integer(text), 0, row.count);
        break;
    case pick_row::date:
        v.code = parse_date(scope.format, text);
        break;
    case pick_row::colour:
        // The colour dialog always gives one; anything else is no choice at all.
        v.code = parse_colour(text);
        if (v.code < 0)
            return std::nullopt;
        break;
    case pick_row::file_path:
        v.text = abbreviate_path(text, scope.home);
        break;
    // Text and list rows take the trimmed input as it stands.
    default:
        v.text = text;
        break;
    }
    return v;
}

// Writes the value into the set's field; true when the field changed. Only the written field
// can differ afterwards, so comparing it stands for the change test of the whole set
// (same_stored_set) at an eighth of its cost over 50,000 sets. (Two texts that differ only in
// lone surrogates, which the file writes alike, count as a change here.)
bool write_field(own_set &set, const bulk_target &target, const value_to_write &v)
{
    switch (target.write) {
    case Write::template_code:
        return false; // see write_template
    case Write::code: {
        qint64 &field = target.code(set);
        // The code is compared before the unconditional assignment, which alone decides the
        // answer.
        const bool changed = field != v.code;
        field = v.code;
        return changed;
    }
    case Write::text: {
        QString &field = target.text(set);
        const bool changed = field != v.text;
        if (changed)
            field = v.text;
        return changed;
    }
    case Write::documents_add:
    case Write::tags_add:
    case Write::tags_remove: {
        QStringList &field = target.list(set);
        QStringList after;
        // The remove entry leaves after empty, which clears the list; otherwise a copy is edited,
        // so the set stays untouched when nothing changes.
        if (!v.empties) {
            after = field;
            // list_add and list_remove also sort and deduplicate: adding "a" to ["b", "a"] gives
            // ["a", "b"], which counts as a change, while adding "a" to ["a", "b"] does not.
            if (target.write == Write::tags_remove)
                list_remove(after, v.text, comma);
            else
                list_add(after, v.text, comma);
        }
        if (after == field)
            return false;
        field = std::move(after);
        return true;
    }
    }
    // Reached only for a Write value outside the enum.
    return false;
}

// A template forces many fields at once: the set is compared as the file stores it.
bool write_template(own_set &set, qint64 code, const Texts &texts)
{
    // The template is tried on a copy, so a set it leaves alike keeps its fields and its
    // last_edit.
    own_set scratch = set;
    apply_template(scratch, code, texts);
    if (same_stored_set(set, scratch))
        return false;
    set = std::move(scratch);
    return true;
}

} // namespace

// Numbers the entries of all rows in one run from bulk_first_id: input entry, remove entry, then
// one per value. With F = bulk_first_id and 3 values in row 0: input F, remove F+1, values F+2 to
// F+4, row 1 input F+5. Returns the first number after the last row.
qint64 assign_bulk_ids(PickLists &lists)
{
    qint64 n = bulk_first_id;
    for (int r = 0; r < bulk_row_count; ++r) {
        pick_row &row = lists.row(r);
        row.input_entry = n;
        row.remove_entry = n + 1;
        n += 2 + row.count;
    }
    return n;
}

qint64 bulk_id_end(const PickLists &lists)
{
    const pick_row &last = lists.row(bulk_row_count - 1);
    // An input entry below bulk_first_id means the rows are not numbered yet, so the range is
    // empty.
    if (last.input_entry < bulk_first_id)
        return bulk_first_id;
    return last.remove_entry + 1 + last.count;
}

// Maps a menu number back to its row and entry; with the numbering above, F+3 gives row 0, j = F+3
// − (F+1) = 2, value 2.
std::optional<bulk_choice> bulk_choice_of(const PickLists &lists, qint64 id)
{
    if (id < bulk_first_id || id >= bulk_id_end(lists))
        return std::nullopt;
    // The row whose input entry is the last at or below the number.
    int r = bulk_row_count - 1;
    // Input entries rise row by row, so walking down from the last row finds the right one.
    while (r > 0 && lists.row(r).input_entry > id)
        --r;
    const pick_row &row = lists.row(r);
    // Only possible for row 0, when its numbering does not start at or below id.
    if (id < row.input_entry)
        return std::nullopt;
    if (id == row.input_entry)
        return bulk_choice{r, bulk_choice::Entry::input, 0};
    const qint64 j = id - row.remove_entry;
    if (j == 0)
        return bulk_choice{r, bulk_choice::Entry::remove, 0};
    // A row that has fewer values since it was numbered.
    if (j > row.count)
        return std::nullopt;
    return bulk_choice{r, bulk_choice::Entry::value, j};
}

// Entries in number order: input, remove, then values 1 to count with their texts; a row outside
// the table gives none.
std::vector<bulk_menu_entry> bulk_menu_entries(const PickLists &lists, const Texts &texts, int row)
{
    std::vector<bulk_menu_entry> out;
    if (row < 0 || row >= bulk_row_count)
        return out;
    const pick_row &r = lists.row(row);
    out.reserve(size_t(2 + r.count));
    out.push_back({r.input_entry, {row, bulk_choice::Entry::input, 0}, texts.text(u"txt_input")});
    out.push_back(
        {r.remove_entry, {row, bulk_choice::Entry::remove, 0}, texts.text(u"txt_remove")});
    for (qint64 j = 1; j <= r.count; ++j)
        out.push_back(
            {r.remove_entry + j, {row, bulk_choice::Entry::value, j}, r.texts[qsizetype(j)]});
    return out;
}

// Drops every '%' and capitalises the rest: "%d.%m.%Y" becomes "D.M.Y".
QString date_mask_hint(QStringView mask)
{
    return mask.toString().remove(u'%').toUpper();
}

// Each '@' in the text becomes fill, and the trimmed input follows on its own line.
QString refused_input_message(const Texts &texts, QStringView key, const QString &typed,
                              const QString &fill)
{
    QString text = texts.text(key);
    text.replace(u'@', fill);
    return text + QStringLiteral("\n") + typed.trimmed();
}

// Checks typed input before the edit; the empty text means no objection, as for blank input, which
// value_of rejects itself, and for rows whose input is taken as it stands.
QString bulk_input_problem(const BulkEditScope &scope, int row, const QString &typed)
{
    if (row < 0 || row >= bulk_row_count)
        return QString();
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    const pick_row &r = scope.lists.row(row);
    switch (r.kind) {
    case pick_row::choice: {
        const std::optional<qint64> code = whole_number(text, AfterDigits::anything);
        // Codes are refused outside 0 to count here, and the message names count.
        if (!code || *code < 0 || *code > r.count)
            return refused_input_message(scope.texts, u"txt_refused_code", text,
                                         QString::number(r.count));
        return QString();
    }
    case pick_row::date:
        if (parse_date(scope.format, text) < 0)
            return refused_input_message(scope.texts, u"txt_refused_date", text,
                                         date_mask_hint(scope.format.date_mask));
        return QString();
    case pick_row::colour:
        if (parse_colour(text) < 0)
            return refused_input_message(scope.texts, u"txt_refused_colour", text);
        return QString();
    default:
        return QString();
    }
}

// A choice row titled T with 5 values gives "T (" + PT_Wert text + " 5):"; a date row shows its
// mask hint when a mask is set.
QString bulk_input_message(const Texts &texts, const pick_row &row, QStringView date_mask)
{
    QString prompt;
    switch (row.kind) {
    case pick_row::choice:
        prompt = texts.text(u"PT_Wert") + u' ' + QString::number(row.count);
        break;
    case pick_row::file_path:
        prompt = texts.text(u"PT_Link");
        break;
    case pick_row::date:
        prompt = date_mask.isEmpty() ? texts.text(u"PT_Date") : date_mask_hint(date_mask);
        break;
    default:
        prompt = texts.text(u"PT_Text");
        break;
    }
    return row.title + QStringLiteral(" (") + prompt + QStringLiteral("):");
}

// The fields a bulk edit on the row writes, with last_edit, which bulk_edit sets on every changed
// set; the template row gives none, as a template can change many fields.
QStringList bulk_written_fields(int row)
{
    if (row < 0 || row >= bulk_row_count || targets[row].write == Write::template_code)
        return {};
    QString field = QString::fromUtf16(targets[row].field);
    if (field.endsWith(u'-'))
        field.chop(1); // "mytags-" removes from mytags
    return {field, QStringLiteral("last_edit")};
}

qint64 bulk_column(int row)
{
    // −1 for a row outside the table.
    return row < 0 || row >= bulk_row_count ? -1 : columns[row];
}

QString bulk_field_name(int row)
{
    if (row < 0 || row >= bulk_row_count)
        return QString();
    return QString::fromUtf16(targets[row].field);
}

int bulk_row_of_field(QStringView name)
{
    // Searched in row order: "mytags" finds the add row 17, "mytags-" the remove row 18.
    const auto it = std::find_if(std::begin(targets), std::end(targets),
                                 [&](const bulk_target &t) { return name == t.field; });
    return it == std::end(targets) ? -1 : int(it - std::begin(targets));
}

// Converts the choice once, then writes it into the set at each position; positions past the end
// are skipped, and one given twice is visited twice. Returns the number of writes that changed a
// set; changed_at, when given, gets those positions in order.
qint64 bulk_edit(collection &c, std::span<const size_t> positions, const bulk_choice &choice,
                 const QString &typed, const BulkEditScope &scope, const Clock &clock,
                 std::vector<size_t> *changed_at)
{
    if (choice.row < 0 || choice.row >= bulk_row_count)
        return 0;
    const std::optional<value_to_write> v = value_of(scope, choice, typed);
    if (!v)
        return 0;
    const bulk_target &target = targets[choice.row];
    // One timestamp for the whole edit, so all changed sets share the same last_edit.
    const qint64 now = clock.now();
    qint64 changed = 0;
    for (size_t position : positions) {
        if (position >= c.sets.size())
            continue;
        own_set &set = c.sets[position];
        const bool differs = target.write == Write::template_code
                                 ? write_template(set, v->code, scope.texts)
                                 : write_field(set, target, *v);
        // Unchanged sets keep their last_edit and their list_keys; only changed ones get both
        // updated and are counted.
        if (!differs)
            continue;
        set.last_edit = now;
        set.list_keys.forget();
        ++changed;
        if (changed_at)
            changed_at->push_back(position);
    }
    return changed;
}

} // namespace tandora
