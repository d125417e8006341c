// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The list's side of the program: what the shell asks of the main list when the collection,
// its contents or the selection change.
#include "app_shell.h"

#include "editing/bulk_edit.h"
#include "editing/list_actions.h"
#include "editor_form.h"
#include "editor_window.h"
#include "extended_filter_page.h"
#include "filter_panel.h"
#include "info_panel_presenter.h"
#include "main_list.h"
#include "main_window.h"
#include "quick_filter_page.h"
#include "set_list_model.h"

namespace tandora {

// The current set is read before the columns are rebuilt so that refresh_list can keep it current
// afterwards.
void AppShell::columns_changed()
{
    const std::optional<size_t> keep = m_list->current_set();
    m_list->build_columns();
    m_list->refresh_list(keep);
}

// Positions are turned into one flag per set of the current collection. A position at or past the
// set count is skipped, and a duplicate only sets the same flag again. With 5 sets and positions
// {1, 3, 7}, sets 1 and 3 are chosen and 7 is dropped.
void AppShell::select_positions(std::span<const size_t> positions, std::optional<size_t> current)
{
    m_list->refresh_list(current);
    std::vector<bool> chosen(m_program->current().sets.size(), false);
    for (const size_t set : positions) {
        if (set < chosen.size())
            chosen[set] = true;
    }
    // The predicate checks the bound again, so any position the list asks about beyond the flags
    // counts as not chosen.
    m_list->select_sets([&chosen](size_t set) { return set < chosen.size() && chosen[set]; });
}

// Positions are turned into serials so that the selection can be put back with
// refresh_list_selecting after positions have moved. current stays empty when the list has no
// current set.
ShellView::Selection AppShell::selection() const
{
    Selection s;
    const collection &c = m_program->current();
    for (const size_t position : m_list->selected_sets())
        s.sets.push_back(c.sets[position].serial);
    if (const std::optional<size_t> current = m_list->current_set())
        s.current = c.sets[*current].serial;
    return s;
}

void AppShell::refresh_list_selecting(const Selection &selection)
{
    m_list->refresh_selecting(selection.sets, selection.current);
}

// The restored sets are selected by serial after the refresh, with no current set given.
void AppShell::sets_restored(std::span<const quint64> serials)
{
    m_list->contents_changed();
    collect_pick_lists();
    m_extended_page->show_saved_filters(std::nullopt);
    m_list->refresh_selecting(serials, std::nullopt);
}

// The lists are rebuilt from the current collection first, because every step after it reads the
// same PickLists. The return value comes only from the quick filter page.
bool AppShell::collect_pick_lists()
{
    PickLists &lists = m_program->pick_lists();
    lists.collect_pick_lists(m_program->current());
    assign_bulk_ids(lists);
    m_menus->pick_lists_changed();
    m_editor->form().fill_collected(lists);
    return m_quick_page->refill_collected(lists);
}

// The steps run in this order: web links, value lists, saved filters, then columns before the list
// refresh. Focus is not given here; it is asked for through the shell's deferred flags.
void AppShell::collection_replaced()
{
    m_panel->load_web_links();
    collect_pick_lists();
    m_extended_page->show_saved_filters(std::nullopt);
    m_list->build_columns();
    m_list->refresh_list();
    m_shell->deferred().focus = true;
}

void AppShell::redraw_list()
{
    m_list->redraw_rows();
}

void AppShell::contents_changed()
{
    m_list->contents_changed();
    // A value chosen from a refilled list is gone from the filter: the list shows its sets again.
    if (collect_pick_lists())
        m_list->refresh_list();
}

void AppShell::refresh_list()
{
    m_list->refresh_list();
}

void AppShell::refresh_list_at(std::optional<size_t> keep)
{
    m_list->refresh_list(keep);
}

void AppShell::sets_removed(std::span<const size_t> moved_from, std::optional<size_t> current)
{
    // The editor learns first where its set went (or that it is gone), before the list's sort
    // moves the sets again.
    m_editor->follow_moves(moved_from);
    m_list->refresh_list(current);
}

// The predicate indexes the current collection's sets by position, so the list must only ask about
// positions inside it.
void AppShell::select_sets(const SetSelection &selection)
{
    const collection &c = m_program->current();
    m_list->select_sets([&](size_t set) { return selection.selects(c.sets[set]); });
}

// The new filter is stored in the list before the extended page shows its rows and the panel
// switches to that page. The refresh then keeps the set that was current before.
void AppShell::show_extended_filter(const filter &f)
{
    const std::optional<size_t> keep = m_list->current_set();
    m_list->current_filter() = f;
    m_extended_page->show_filter_rows();
    m_main->filter_panel()->setCurrentIndex(FilterPanel::extended_page);
    m_list->refresh_list(keep);
}

// The rows drop their stored keys before the refresh, so it does not reuse keys taken from the
// data as it was before the reload.
void AppShell::cached_data_reloaded()
{
    m_list->rows().forget_keys();
    collect_pick_lists();
    m_list->refresh_list();
}

std::vector<size_t> AppShell::selected_sets() const
{
    return m_list->selected_sets();
}

std::optional<size_t> AppShell::current_set() const
{
    return m_list->current_set();
}

// Set positions are copied in the list's row order, that is, as shown and not as stored, together
// with the model's columns.
ShellView::ShownList AppShell::shown_list() const
{
    ShownList shown;
    const SetList &rows = m_list->rows();
    shown.sets.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        shown.sets.push_back(rows.set_at(row));
    shown.columns = m_list->model().columns();
    return shown;
}

} // namespace tandora
