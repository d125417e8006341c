// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the list's context menu that act on the selected or the current set, and the
// grouped statistics.
#include "app/program.h"
#include "app/session.h"
#include "app/shell.h"
#include "core/clock.h"
#include "core/commands.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editing/bulk_edit.h"
#include "editing/documents.h"
#include "editing/list_actions.h"
#include "editing/pick_lists.h"
#include "properties/formatting.h"
#include "properties/property_scope.h"
#include "services/set_data_cache.h"
#include "setlist/chart_data.h"
#include "setlist/set_list.h"
#include "setlist/statistics.h"

#include <algorithm>
#include <iterator>

namespace tandora {

namespace {

// The modes of the selection entries, in menu order.
constexpr qint64 selection_modes[] = {
    select_mode::all,           select_mode::without_data,
    select_mode::data_week_old, select_mode::data_3_days_old,
    select_mode::data_day_old,  select_mode::missing_documents,
};
// Keeps one table entry per select command, so the index id - cmd::select_sets in on_select_sets
// stays inside the table for every such command.
static_assert(std::size(selection_modes) == cmd::select_sets_last - cmd::select_sets + 1);

// The colour dialog's answer as the bulk edit reads a typed colour: "#rrggbb".
QString colour_text(qint64 colour)
{
    // The lowest byte is written first, then bits 8 to 15, then 16 to 23, in lowercase hex;
    // 0x0000FF gives "#ff0000". Bits above 23 are ignored.
    return QStringLiteral("#%1%2%3")
        .arg(colour & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((colour >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((colour >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

} // namespace

// Returns null when the view has no current row or its position is past the end of the sets. The
// pointer goes into c.sets and is invalidated when that vector changes size.
own_set *Shell::current_set()
{
    collection &c = m_program.current();
    const std::optional<size_t> position = m_view.current_set();
    return position && *position < c.sets.size() ? &c.sets[*position] : nullptr;
}

// Returns the number of sets changed, and 0 when the row is out of range, the colour dialog or
// text prompt is cancelled, the answer is blank, or the typed value is refused. Only the input
// entry asks: colour rows ask through the colour dialog, and other rows ask for text.
qint64 Shell::bulk_edit(const PickLists &lists, const bulk_choice &choice,
                        std::span<const qint64> swatch_colours)
{
    if (choice.row < 0 || choice.row >= bulk_row_count)
        return 0;
    const pick_row &row = lists.row(choice.row);
    collection &c = m_program.current();
    const Texts &texts = m_program.texts();
    const NumberFormat format = NumberFormat::of(c, texts);
    const BulkEditScope scope{lists, texts, format, m_program.folders().home, swatch_colours};
    UserPrompt &prompt = m_program.prompt();
    QString typed;
    if (choice.entry == bulk_choice::Entry::input) {
        if (row.kind == pick_row::colour) {
            // A negative answer means the dialog was cancelled.
            const qint64 colour = prompt.choose_colour(-1);
            if (colour < 0)
                return 0;
            typed = colour_text(colour);
        } else {
            const std::optional<QString> answer = prompt.ask_text(
                QStringLiteral("Tandora"), bulk_input_message(texts, row, c.fmt_date), QString());
            // A blank answer is treated like Cancel.
            if (!answer || answer->trimmed().isEmpty())
                return 0;
            typed = *answer;
            // An answer the field cannot take changes nothing: a mistyped date must not empty
            // the dates of every selected set.
            if (const QString problem = bulk_input_problem(scope, choice.row, typed);
                !problem.isEmpty()) {
                prompt.message(problem, UserPrompt::Icon::Warning);
                return 0;
            }
        }
    }
    // The selection is read before the edit, so the same sets can be selected again after the list
    // refreshes.
    const std::vector<size_t> positions = m_view.selected_sets();
    const ShellView::Selection selected = m_view.selection();
    // The recorder saves the fields the row writes for every selected set. finish then keeps only
    // the sets listed in changed_at, and gives no step when none changed.
    StepRecorder step(c, QString());
    step.before_change(positions, bulk_written_fields(choice.row));
    std::vector<size_t> changed_at;
    const qint64 changed =
        tandora::bulk_edit(c, positions, choice, typed, scope, m_program.clock(), &changed_at);
    std::optional<EditStep> done = step.finish(changed_at);
    if (done)
        done->name = step_name(u"step_bulk", row.title, changed);
    // The member is called through this because the local count named changed hides it. The list
    // is refreshed only when the step is taken.
    if (this->changed(std::move(done)))
        m_view.refresh_list_selecting(selected);
    return changed;
}

void Shell::on_delete_sets(int)
{
    collection &c = m_program.current();
    std::vector<size_t> positions = m_view.selected_sets();
    if (!m_program.prompt().ask_yes_no(delete_question(c, positions, m_program.texts()),
                                       UserPrompt::Icon::Warning))
        return;
    // Where each remaining set was before, for whoever holds a position (the open editor).
    std::sort(positions.begin(), positions.end());
    StepRecorder step(c, step_name(u"step_delete", QString(), qint64(positions.size())));
    step.before_remove(positions);
    std::vector<size_t> moved_from;
    moved_from.reserve(c.sets.size());
    // A merge walk over the sorted positions; duplicate positions are passed over. Five sets with
    // positions {1,3} give moved_from {0,2,4}: the set now at index k was at moved_from[k].
    for (size_t i = 0, next = 0; i < c.sets.size(); ++i) {
        while (next < positions.size() && positions[next] < i)
            ++next;
        if (next == positions.size() || positions[next] != i)
            moved_from.push_back(i);
    }
    // When delete_sets removes nothing, the view is left as it is and the recorded step is
    // dropped.
    const size_t before = c.sets.size();
    const std::optional<size_t> current = delete_sets(c, positions, &m_program.cache());
    if (c.sets.size() == before)
        return;
    m_view.sets_removed(moved_from, current);
    changed(step.finish());
}

// Only the retail_override command asks for an amount; any other id writes "0" without asking. A
// typed blank answer is passed on as it is, and any other answer must read as an amount.
void Shell::on_retail_override(int id)
{
    own_set *set = current_set();
    if (!set)
        return;
    collection &c = m_program.current();
    QString answer = QStringLiteral("0");
    if (id == cmd::retail_override) {
        const std::optional<QString> typed = m_program.prompt().ask_text(
            QStringLiteral("Tandora"), m_program.texts().text(u"menu_overwrite_uvp"),
            retail_override_text(c, *set, NumberFormat::of(c, m_program.texts())));
        if (!typed)
            return;
        answer = *typed;
        if (!typed->trimmed().isEmpty() && !read_amount(*typed)) {
            m_program.prompt().message(
                refused_input_message(m_program.texts(), u"txt_refused_number", *typed),
                UserPrompt::Icon::Warning);
            return;
        }
    }
    StepRecorder step(c, step_name(u"step_retail", set_key(*set)));
    step.before_content_change();
    // When set_retail_override reports no change, the step is dropped.
    if (!set_retail_override(c, *set, answer))
        return;
    // The override counts for every copy of the set: what the list kept of them is stale.
    const QString key = set_key(*set);
    // Every set with the same key is reset, not only the current one.
    for (own_set &s : c.sets) {
        if (set_key(s) == key)
            forget_list_keys(s);
    }
    changed(step.finish(), true);
    m_view.refresh_list_at(m_view.current_set());
}

// Opens each stored document of the current set with documents_open, and shows it in its folder
// for any other id. Paths are expanded against home.
void Shell::on_documents(int id)
{
    const own_set *set = current_set();
    if (!set)
        return;
    const QString &home = m_program.folders().home;
    for (const QString &stored : set->documents) {
        // Missing or empty files and folders are passed over without a word.
        if (!document_exists(stored, home))
            continue;
        const QString path = expand_path(stored, home);
        if (id == cmd::documents_open)
            m_view.open_file(path);
        else
            m_view.reveal_file(path);
    }
}

void Shell::on_copy_set_key(int)
{
    if (const own_set *set = current_set())
        m_view.copy_text(set_key(*set));
}

void Shell::on_select_sets(int id)
{
    const SetSelection selection(selection_modes[id - cmd::select_sets], m_program.clock().now(),
                                 m_program.folders().home);
    m_view.select_sets(selection);
}

void Shell::on_filter_same(int id)
{
    // For an id below filter_same, the size_t conversion wraps to a huge value, which the size
    // check below rejects.
    const size_t entry = size_t(id - cmd::filter_same);
    const own_set *set = current_set();
    if (!set || entry >= same_value_entries().size())
        return;
    const collection &c = m_program.current();
    m_view.show_extended_filter(filter_same(entry, *set, NumberFormat::of(c, m_program.texts())));
}

// The text goes to the view's text window.
void ShellView::show_statistic(const statistic_result &result)
{
    QString text = result.text;
    // The lines end in "\r"; the text window breaks lines at "\n".
    text.replace(u'\r', u'\n');
    show_text(text, false, QString());
}

// statistic_of_command gives null for an id that is no statistic, and nothing happens then.
void Shell::on_statistics(int id)
{
    const statistic_row *row = statistic_of_command(id);
    if (!row)
        return;
    // The listed sets count, as the filters leave them.
    const statistic_result result =
        compute_statistic(m_program.properties().context(m_program.current()), m_program.texts(),
                          row->kind, m_view.shown_list().sets);
    // Nothing to show opens nothing: the window keeps what it had.
    if (result.text.isEmpty())
        return;
    m_view.show_statistic(result);
}

} // namespace tandora
