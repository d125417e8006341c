// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_filters.h"

#include "core/leading_number.h"
#include "editing/pick_lists.h"
#include "properties/catalogue.h"
#include "setlist/extended_filter.h"

#include <algorithm>
#include <optional>

namespace tandora::cli {

namespace {

// Returns the first row whose cli_name equals the name exactly, case included, or the table's end
// when none does; callers compare the result with end().
template<typename Table> auto find_by_cli_name(const Table &table, QStringView name)
{
    return std::find_if(table.begin(), table.end(),
                        [&](const auto &row) { return name == QLatin1StringView(row.cli_name); });
}

// Reads one --quick option. The name is looked up among the free-text fields first, then among the
// drop-down choices. On failure it returns false with the message in *error, and a choice's entry
// may already hold its negation by then.
bool read_quick(const QString &given, const PickLists &lists, QuickFilter *quick, QString *error)
{
    const qsizetype equals = given.indexOf(u'=');
    // This check catches both a missing "=" and an empty name such as "=Star".
    if (equals <= 0) {
        *error = QStringLiteral("--quick wants FIELD=TEXT or FIELD!=TEXT, not ") + given;
        return false;
    }
    // "!=" is found from the character before "=". For example, "theme!=City" gives the name
    // "theme", negated, and the text "City"; "!=City" leaves an empty name that no table row
    // matches.
    const bool negated = given[equals - 1] == u'!';
    const QString name = given.left(negated ? equals - 1 : equals);
    const QString text = given.mid(equals + 1);

    const auto fields = quick_field_table();
    // A text field has no negation. A later --quick of the same field replaces its earlier text.
    if (const auto field = find_by_cli_name(fields, name); field != fields.end()) {
        if (negated) {
            *error = QStringLiteral("--quick ") + name + QStringLiteral(" has no negation");
            return false;
        }
        quick->fields[size_t(field->field)] = text;
        return true;
    }
    const auto choices = quick_choice_table();
    const auto choice = find_by_cli_name(choices, name);
    if (choice == choices.end()) {
        *error = QStringLiteral("unknown --quick field ") + name;
        return false;
    }
    // Only choices that the table marks with a negation may take "!=".
    if (negated && !choice->negation) {
        *error = QStringLiteral("--quick ") + name + QStringLiteral(" has no negation");
        return false;
    }
    QuickFilter::pick &pick = quick->choices[size_t(choice->choice)];
    pick.negated = negated;
    // A choice compared by code takes a whole number from 1 to the pick row's count. With 5
    // entries, "3" selects the third entry and its text, while "0" or "6" is refused.
    if (choice->compare == PickCompare::code) {
        // The entry's code: its position in the drop-down, 1 for the first value.
        const pick_row &row = lists.row(choice->pick_row);
        const std::optional<qint64> code = whole_number(text, AfterDigits::blanks);
        if (!code || *code < 1 || *code > row.count) {
            *error = QStringLiteral("--quick ") + name +
                     QStringLiteral(" wants a code from 1 to ") + QString::number(row.count) +
                     QStringLiteral(", not ") + text;
            return false;
        }
        pick.entry = *code;
        pick.text = row.texts.value(*code);
        return true;
    }
    // A choice compared by text needs a non-empty text.
    if (text.isEmpty()) {
        *error = QStringLiteral("--quick ") + name + QStringLiteral(" wants a value");
        return false;
    }
    pick.entry = 1; // any entry but the first: the text decides
    pick.text = text;
    return true;
}

// Takes comma-separated box names, trimmed, and skips empty parts, so "packaging,,instructions"
// turns on two boxes. Boxes are only ever switched on, and the first unknown name stops with an
// error.
bool read_only(const QString &given, QuickFilter *quick, QString *error)
{
    const auto boxes = quick_box_table();
    for (const QString &part : given.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        const auto box = find_by_cli_name(boxes, name);
        if (box == boxes.end()) {
            *error = QStringLiteral("unknown --only box ") + name;
            return false;
        }
        quick->boxes[size_t(box->box)] = true;
    }
    return true;
}

// "ID:OP:TEXT"; the text may hold colons itself.
bool read_condition(const QString &given, filter *current, QString *error)
{
    // Only the first two colons split the value. For example, "12:3:a:b" gives id 12, operator 3
    // and the text "a:b".
    const qsizetype first = given.indexOf(u':');
    const qsizetype second = first < 0 ? -1 : given.indexOf(u':', first + 1);
    if (second < 0) {
        *error = QStringLiteral("--condition wants ID:OP:TEXT, not ") + given;
        return false;
    }
    const QString id_text = given.left(first);
    const QString op_text = given.mid(first + 1, second - first - 1);
    const std::optional<qint64> id = whole_number(id_text, AfterDigits::blanks);
    if (!id || !is_property_id(*id)) {
        *error = QStringLiteral("unknown property id ") + id_text;
        return false;
    }
    const std::optional<qint64> op = whole_number(op_text, AfterDigits::blanks);
    // Operators run from 0 to operator_count − 1.
    if (!op || *op < 0 || *op >= operator_count) {
        *error = QStringLiteral("unknown operator ") + op_text;
        return false;
    }
    current->condis.push_back(condi{*id, *op, given.mid(second + 1)});
    return true;
}

} // namespace

// The order matters: quick options, then --only, then the saved filter copied over *current, then
// the conditions appended, then logic, invert and case. A saved filter keeps its own invert and
// case settings unless the switches turn them on, because the switches never turn them off.
bool read_filter_options(const FilterOptions &options, const collection &c, const PickLists &lists,
                         QuickFilter *quick, filter *current, QString *error)
{
    for (const QString &given : options.quick) {
        if (!read_quick(given, lists, quick, error))
            return false;
    }
    if (!read_only(options.only, quick, error))
        return false;

    if (!options.saved.isEmpty()) {
        if (!options.conditions.isEmpty()) {
            *error = QStringLiteral("--filter and --condition exclude each other");
            return false;
        }
        // Names must match exactly, and the first filter with that name is used.
        const auto found = std::find_if(c.filters.begin(), c.filters.end(),
                                        [&](const filter &f) { return f.name == options.saved; });
        if (found == c.filters.end()) {
            *error = QStringLiteral("no saved filter named ") + options.saved;
            return false;
        }
        *current = *found;
    }
    for (const QString &given : options.conditions) {
        if (!read_condition(given, current, error))
            return false;
    }
    // "and" stores 0 and "or" stores 1. An empty --logic keeps whatever *current already holds.
    if (options.logic == QStringLiteral("and")) {
        current->logic = 0;
    } else if (options.logic == QStringLiteral("or")) {
        current->logic = 1;
    } else if (!options.logic.isEmpty()) {
        *error = QStringLiteral("--logic is and or or, not ") + options.logic;
        return false;
    }
    if (options.invert)
        current->invert = 1;
    if (options.case_sensitive)
        current->sensitiv = 1;
    return true;
}

} // namespace tandora::cli
