// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/set_editor.h"

#include "core/clock.h"
#include "core/leading_number.h"
#include "core/text_lists.h"
#include "properties/formatting.h"
#include "services/set_data_cache.h"
#include "store/field_table.h"
#include "store/json_writer.h"
#include "store/record_tables.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace tandora {

namespace {

// The member a row of the field table reaches, by its type.
enum class Slot : quint8 { text, integer, number, list };

// Ties every editor field to one member of an own_set through a compile-time table of rows, each
// holding the field's definition, the kind of slot it reaches and a function that returns a
// pointer to that member, either a direct member or one inside the purchase or sale trading. A
// static_assert checks that the table has one row per EditField, in enum order, with each form on
// a member of its type, so every reader and writer can find a row by the field's number and cast
// the pointer by its slot. The text, code and list functions read a set for the widgets and store
// widget values back, converting by the field's form. SetEditor holds a private buffer and the
// optional position it edits: open or start_new fill it, follow_moves keeps the position right
// after a sort, and commit writes the buffer into the collection by appending it or overwriting
// the edited set.
template<typename M> constexpr Slot slot_of()
{
    if constexpr (std::is_same_v<M, QString>)
        return Slot::text;
    else if constexpr (std::is_same_v<M, qint64>)
        return Slot::integer;
    else if constexpr (std::is_same_v<M, double>)
        return Slot::number;
    else {
        // This branch is reached only when the member is neither a QString, a qint64 nor a double,
        // so any other member type stops the build here.
        static_assert(std::is_same_v<M, QStringList>, "an editor field is a text, number or list");
        return Slot::list;
    }
}

// What each form keeps its value in.
constexpr Slot slot_of(FieldForm form)
{
    switch (form) {
    case FieldForm::text:
    case FieldForm::notes:
        return Slot::text;
    case FieldForm::code:
    case FieldForm::check:
    case FieldForm::whole:
    case FieldForm::date:
        return Slot::integer;
    case FieldForm::money:
    case FieldForm::points:
    case FieldForm::signed_points:
        return Slot::number;
    case FieldForm::tags:
    case FieldForm::documents:
        return Slot::list;
    }
    // Reached only for a value outside the named forms, since every form returns inside the
    // switch.
    return Slot::text;
}

// The ref function takes and returns untyped pointers so that rows on members of different types
// fit in one array; slot tells which type the pointer must be cast back to.
struct field_row
{
    edit_field_def def;
    Slot slot;
    void *(*ref)(void *set);
};

using F = EditField;
using Form = FieldForm;
using G = FieldGroup;

template<auto Member>
constexpr field_row row(F field, Form form, G group, qint64 lowest = 0, qint64 highest = 0)
{
    using M = typename field_detail::member_of<decltype(Member)>::type;
    return {{field, form, group, lowest, highest}, slot_of<M>(), &field_detail::member_ref<Member>};
}

// Reaches a member of a nested struct: for example &own_set::purc with &trading::price reaches
// set.purc.price.
template<auto Outer, auto Inner>
constexpr field_row row(F field, Form form, G group, qint64 lowest = 0, qint64 highest = 0)
{
    using M = typename field_detail::member_of<decltype(Inner)>::type;
    return {{field, form, group, lowest, highest},
            slot_of<M>(),
            &field_detail::nested_ref<Outer, Inner>};
}

// Upper bound of the item count widgets for purchase and sale, whose lower bound is 1.
constexpr qint64 max_items = 999;

// The order must follow EditField exactly; the check below refuses any other order.
constexpr field_row rows[] = {
    row<&own_set::number>(F::number, Form::text, G::none),
    row<&own_set::version>(F::version, Form::code, G::none, 0, max_set_version),
    row<&own_set::state>(F::state, Form::code, G::state, 0, state_code::lost),
    row<&own_set::template_>(F::template_code, Form::code, G::none, 0, template_code::lost),
    row<&own_set::mygroup>(F::mygroup, Form::text, G::none),
    row<&own_set::purc, &trading::condition>(F::purc_condition, Form::code, G::purchase_condition,
                                             0, 5),
    row<&own_set::purc, &trading::platform>(F::purc_platform, Form::text, G::purchase),
    row<&own_set::purc, &trading::person>(F::purc_person, Form::text, G::purchase),
    row<&own_set::purc, &trading::date>(F::purc_date, Form::date, G::purchase),
    row<&own_set::purc, &trading::number>(F::purc_number, Form::text, G::purchase),
    row<&own_set::purc, &trading::price>(F::purc_price, Form::money, G::purchase),
    row<&own_set::purc, &trading::shipc>(F::purc_shipc, Form::money, G::purchase),
    row<&own_set::purc, &trading::costs>(F::purc_costs, Form::money, G::purchase),
    row<&own_set::purc, &trading::items>(F::purc_items, Form::code, G::purchase, 1, max_items),
    row<&own_set::vip_points_get>(F::vip_points_get, Form::signed_points, G::purchase),
    row<&own_set::vip_points_sub>(F::vip_points_sub, Form::points, G::purchase),
    row<&own_set::cashback>(F::cashback, Form::points, G::purchase),
    row<&own_set::cashback_type>(F::cashback_type, Form::code, G::purchase, 0,
                                 cashback_code::points),
    row<&own_set::location>(F::location, Form::text, G::storage),
    row<&own_set::addition>(F::addition, Form::text, G::storage),
    row<&own_set::completeness>(F::completeness, Form::code, G::state, 0, 4),
    row<&own_set::altern_pieces>(F::altern_pieces, Form::whole, G::state),
    row<&own_set::packaging>(F::packaging, Form::code, G::storage, 0, 5),
    row<&own_set::instructions>(F::instructions, Form::code, G::storage, 0, 5),
    row<&own_set::sales_value>(F::sales_value, Form::money, G::storage),
    row<&own_set::to_sell>(F::to_sell, Form::check, G::storage, 0, 1),
    row<&own_set::sell, &trading::condition>(F::sell_condition, Form::code, G::sale, 0, 5),
    row<&own_set::sell, &trading::platform>(F::sell_platform, Form::text, G::sale),
    row<&own_set::sell, &trading::person>(F::sell_person, Form::text, G::sale),
    row<&own_set::sell, &trading::date>(F::sell_date, Form::date, G::sale),
    row<&own_set::sell, &trading::number>(F::sell_number, Form::text, G::sale),
    row<&own_set::sell, &trading::price>(F::sell_price, Form::money, G::sale),
    row<&own_set::sell, &trading::shipc>(F::sell_shipc, Form::money, G::sale),
    row<&own_set::sell, &trading::costs>(F::sell_costs, Form::money, G::sale),
    row<&own_set::sell, &trading::items>(F::sell_items, Form::code, G::sale, 1, max_items),
    row<&own_set::notes>(F::notes, Form::notes, G::none),
    row<&own_set::mytags>(F::mytags, Form::tags, G::none),
    row<&own_set::documents>(F::documents, Form::documents, G::none),
    row<&own_set::reminder_date>(F::reminder_date, Form::date, G::none),
};

// Fails when the row count differs from EditField::count, when a row's field is not its own index,
// or when a row's slot does not match the slot its form needs.
constexpr bool rows_in_field_order()
{
    if (std::size(rows) != size_t(F::count))
        return false;
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (size_t(rows[i].def.field) != i || rows[i].slot != slot_of(rows[i].def.form))
            return false;
    }
    return true;
}
static_assert(rows_in_field_order(), "one row per field, in the order of EditField, and each "
                                     "form on a member of its type");

// Copies the definitions into a plain array so that edit_field_table can hand out a span of
// edit_field_def without the slot and ref members.
constexpr auto make_defs()
{
    std::array<edit_field_def, std::size(rows)> defs{};
    for (size_t i = 0; i < defs.size(); ++i)
        defs[i] = rows[i].def;
    return defs;
}
constexpr auto defs = make_defs();

const field_row &row_of(F field)
{
    // A field past the table, such as EditField::count, is clamped to the last row (reminder_date)
    // and never read beyond the array.
    return rows[std::min(size_t(field), std::size(rows) - 1)];
}

template<typename T> T &value(own_set &set, const field_row &r)
{
    // The cast is sound only because the compile-time check ties each row's slot to its member
    // type and callers choose T by the slot or form.
    return *static_cast<T *>(r.ref(&set));
}

template<typename T> const T &value(const own_set &set, const field_row &r)
{
    // ref takes a non-const pointer, so constness is dropped for the call and restored in the
    // returned reference.
    return *static_cast<const T *>(r.ref(const_cast<own_set *>(&set)));
}

// The shortest decimal text that reads back as the value, never in exponent form.
QString shortest_text(double v)
{
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// At least two decimals, more when the shortest text needs them: 7 gives "7" and so 2, 12.5 gives
// "12.5" with one decimal and so 2, 3.14159 gives 5.
qint64 money_decimals(double v)
{
    const QString text = shortest_text(v);
    const qsizetype point = text.indexOf(u'.');
    return std::max<qint64>(2, point < 0 ? 0 : text.size() - point - 1);
}

// A shown negative number starts with the true minus sign, which the amount reader does not
// take.
double read_amount(const QString &text)
{
    const double v = parse_amount(QString(text).replace(u'\u2212', u'-'));
    // The comparison is true for -0.0 as well, which is then returned as +0.0.
    return v == 0 ? 0.0 : v; // no "-0" in the file for a typed "-0"
}

QString with_line_feeds(QString text)
{
    // Carriage return plus line feed is replaced first; otherwise each pair would become two line
    // feeds. "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

const QString line_feed = QStringLiteral("\n");

} // namespace

// Members not set here keep the defaults of own_set.
own_set new_set(const Clock &clock)
{
    own_set s;
    s.version = 1;
    s.purc = empty_trading();
    s.sell = empty_trading();
    s.last_edit = clock.now();
    s.reminder_date = no_date;
    s.color = no_color;
    return s;
}

bool same_stored_set(const own_set &a, const own_set &b)
{
    // The writer leaves out the scratch slots and the links (written empty and as 0), so the
    // texts differ only where the file would; compared without composing them, since a bulk
    // edit asks this for every selected set.
    return same_json(a, b);
}

std::span<const edit_field_def> edit_field_table()
{
    return defs;
}

const edit_field_def &edit_field(EditField field)
{
    return row_of(field).def;
}

QString field_text(const own_set &set, EditField field, const NumberFormat &format)
{
    const field_row &r = row_of(field);
    // Whole and points fields show 0 as empty text, while code and check show it as "0"; points
    // use the format's decimal sign in place of the point.
    switch (r.def.form) {
    case Form::text:
    case Form::notes:
        return value<QString>(set, r);
    case Form::code:
    case Form::check:
        return QString::number(value<qint64>(set, r));
    case Form::whole: {
        const qint64 v = value<qint64>(set, r);
        return v == 0 ? QString() : QString::number(v);
    }
    case Form::date:
        return date_text(format, value<qint64>(set, r));
    case Form::money: {
        const double v = value<double>(set, r);
        return format_number(format, v, money_decimals(v), u"", 0);
    }
    case Form::points:
    case Form::signed_points: {
        const double v = value<double>(set, r);
        return v == 0 ? QString() : shortest_text(v).replace(u'.', QChar(format.decimal));
    }
    case Form::tags:
    case Form::documents:
        return list_join(value<QStringList>(set, r), line_feed);
    }
    return {};
}

qint64 field_code(const own_set &set, EditField field)
{
    const field_row &r = row_of(field);
    // Fields outside the integer slot give 0 rather than failing, so a caller may ask about any
    // field.
    return r.slot == Slot::integer ? value<qint64>(set, r) : 0;
}

QStringList field_list(const own_set &set, EditField field)
{
    const field_row &r = row_of(field);
    // Fields that are not tags or documents give an empty list.
    return r.slot == Slot::list ? value<QStringList>(set, r) : QStringList();
}

void store_field_text(own_set &set, EditField field, const QString &text,
                      const NumberFormat &format)
{
    const field_row &r = row_of(field);
    // Values are stored without clamping to the row's lowest and highest; those bound the widget.
    switch (r.def.form) {
    case Form::text:
        value<QString>(set, r) = text.trimmed();
        break;
    case Form::notes:
        value<QString>(set, r) = with_line_feeds(text);
        break;
    case Form::code:
    case Form::whole:
        value<qint64>(set, r) = leading_integer(text);
        break;
    case Form::check:
        // Any non-zero leading number counts as checked: "5" stores 1, text without a number
        // stores 0.
        value<qint64>(set, r) = leading_integer(text) != 0 ? 1 : 0;
        break;
    case Form::date:
        value<qint64>(set, r) = parse_date(format, text);
        break;
    case Form::money:
    case Form::points:
        // Money and unsigned points drop the sign, so "-12,50" stores the same as "12,50".
        value<double>(set, r) = std::fabs(read_amount(text));
        break;
    case Form::signed_points:
        value<double>(set, r) = read_amount(text);
        break;
    case Form::tags:
        list_set(value<QStringList>(set, r), with_line_feeds(text), line_feed);
        break;
    case Form::documents:
        // Empty lines are dropped, so blank lines between paths leave no empty entries.
        value<QStringList>(set, r) = with_line_feeds(text).split(u'\n', Qt::SkipEmptyParts);
        break;
    }
}

void store_field_code(own_set &set, EditField field, qint64 code)
{
    const field_row &r = row_of(field);
    if (r.slot != Slot::integer)
        return;
    // Fields outside the integer slot are ignored; a check stores 1 for any non-zero code.
    value<qint64>(set, r) = r.def.form == Form::check ? (code != 0 ? 1 : 0) : code;
}

void store_field_list(own_set &set, EditField field, const QStringList &list)
{
    const field_row &r = row_of(field);
    // Tags are joined and passed through list_set like typed text, so a list from the widget is
    // stored in the same form as the same lines typed in; other forms are ignored.
    if (r.def.form == Form::tags)
        list_set(value<QStringList>(set, r), list_join(list, line_feed), line_feed);
    else if (r.def.form == Form::documents)
        value<QStringList>(set, r) = list; // in the order the list shows them
}

void SetEditor::open(const collection &c, size_t position, bool copy)
{
    // An out-of-range position leaves both the buffer and the edited position as they were.
    if (position >= c.sets.size())
        return;
    buffer = c.sets[position];
    m_edited = copy ? std::nullopt : std::optional<size_t>(position);
}

void SetEditor::start_new(const Clock &clock)
{
    buffer = new_set(clock);
    m_edited.reset();
}

void SetEditor::follow_moves(std::span<const size_t> moved_from)
{
    if (!m_edited)
        return;
    // Example: with moved_from {2, 0, 1} and the set at 0 being edited, 0 is found at index 1, so
    // the editor now edits position 1.
    const auto at = std::find(moved_from.begin(), moved_from.end(), *m_edited);
    // A set that is no longer there can only be stored anew.
    if (at == moved_from.end())
        m_edited.reset();
    else
        m_edited = size_t(at - moved_from.begin());
}

SetEditor::commit_result SetEditor::commit(collection &c, const Clock &clock,
                                           const SetDataCache &cache)
{
    // A number of spaces only counts as empty; the returned position is the edited one, or 0 for a
    // new set.
    if (buffer.number.trimmed().isEmpty())
        return {Outcome::no_number, m_edited.value_or(0)};
    // An edited position past the end cannot be the set the editor was opened on: storing the
    // buffer anew keeps it without writing over another set.
    const bool edits_stored = m_edited && *m_edited < c.sets.size();
    size_t position = 0;
    if (edits_stored) {
        position = *m_edited;
        if (same_stored_set(c.sets[position], buffer))
            return {Outcome::unchanged, position};
    } else {
        position = c.sets.size();
        // A default set is appended first so that both paths below write through the same target
        // reference.
        c.sets.emplace_back();
    }
    own_set &target = c.sets[position];
    target = buffer;
    target.last_edit = clock.now();
    // Storing the buffer sets its link to the cached set data, which the buffer does not carry
    // until it is copied back below.
    cache.attach_cache(target);
    // The buffer takes the stored last_edit and link, so it matches the stored set exactly and a
    // second commit with no edits reports unchanged.
    buffer = target;
    m_edited = position;
    return {Outcome::stored, position};
}

qint64 copies_owned(const collection &c, QStringView number, qint64 version,
                    std::optional<size_t> except)
{
    if (number.isEmpty())
        return 0;
    qint64 count = 0;
    // An empty except never equals an index, so then every set is counted.
    for (size_t i = 0; i < c.sets.size(); ++i) {
        const own_set &s = c.sets[i];
        if (s.version == version && s.number == number && i != except &&
            s.template_ != template_code::wishlist && !is_gone(s.state))
            ++count;
    }
    return count;
}

std::optional<size_t> neighbour_row(size_t row, size_t rows, int step)
{
    // Only the sign of step counts: any negative step moves one row back, any positive one row on.
    // Row 0 with step -1 and row 4 of 5 with step +1 both give none, as does a row outside the
    // list.
    if (row >= rows || step == 0)
        return std::nullopt;
    if (step < 0)
        return row > 0 ? std::optional<size_t>(row - 1) : std::nullopt;
    return row + 1 < rows ? std::optional<size_t>(row + 1) : std::nullopt;
}

} // namespace tandora
