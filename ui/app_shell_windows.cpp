// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' side of the program: the commands only they carry out, which the shell hands
// back by id, and where the windows are (from the settings at start, into them at the end).
#include "app_shell.h"

#include "add_bar.h"
#include "column_window.h"
#include "core/commands.h"
#include "core/folders.h"
#include "editor_window.h"
#include "figures_window.h"
#include "filter_panel.h"
#include "guide_window.h"
#include "info_panel.h"
#include "info_panel_presenter.h"
#include "main_list.h"
#include "main_window.h"
#include "statistics_window.h"
#include "text_window.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <iterator>

namespace tandora {

// Each entry covers an inclusive range of ids, first to last, and names the handler for it. Both
// view_command and handles_view_command scan this table, so an id is handled exactly when some
// range holds it. The link ranges span link_count ids from set_link and from figure_link. The
// other multi-id ranges rely on the cmd ids between their ends following one another.
const AppShell::view_route AppShell::view_routes[] = {
    {cmd::editor_close, cmd::editor_store_new, &AppShell::editor_command},
    {cmd::set_new, cmd::set_edit, &AppShell::editor_command},
    {cmd::figure_window, cmd::figure_window, &AppShell::figure_command},
    {cmd::figure_picture_again, cmd::figure_picture_again, &AppShell::figure_command},
    {cmd::set_link, cmd::set_link + cmd::link_count - 1, &AppShell::open_link},
    {cmd::figure_link, cmd::figure_link + cmd::link_count - 1, &AppShell::open_link},
    {cmd::column_window, cmd::column_window, &AppShell::open_column_window},
    {cmd::column_window_close, cmd::column_window_close, &AppShell::close_window},
    {cmd::text_window_close, cmd::figure_window_close, &AppShell::close_window},
    {cmd::hide_info_panel, cmd::info_width_9, &AppShell::panel_sizes},
    {cmd::switch_info_page, cmd::switch_info_page, &AppShell::switch_info_page},
    {cmd::manual, cmd::manual, &AppShell::show_guide},
    {cmd::find_in_list, cmd::find_in_list, &AppShell::find_in_list},
    {cmd::add_sets, cmd::add_sets, &AppShell::focus_add_bar},
};

// Each case returns a window pointer member as it stands. A value outside the enumeration falls
// through to the main window.
QWidget *AppShell::window_widget(WindowId window) const
{
    switch (window) {
    case WindowId::editor:
        return m_editor;
    case WindowId::columns:
        return m_columns;
    case WindowId::figures:
        return m_figures;
    case WindowId::text:
        return m_text;
    case WindowId::statistics:
        return m_statistics;
    case WindowId::main:
        return m_main.get();
    }
    return m_main.get();
}

// The four side windows are only moved here, not resized. Only a stored filter_select of 1 picks
// page 1; any other value gives page 0.
void AppShell::apply_settings()
{
    const Settings &s = m_settings;
    // The main window's geometry is applied as it is shown (start).
    m_editor->move(s.edit_posx, s.edit_posy);
    m_figures->move(s.figs_posx, s.figs_posy);
    m_columns->move(s.cols_posx, s.cols_posy);
    m_text->move(s.text_posx, s.text_posy);
    m_main->filter_panel()->setCurrentIndex(s.filter_select == 1 ? 1 : 0);
    m_main->info_panel()->set_tile_order(s.minifig_sort);
    m_main->set_panel_sizes(s.infobox_width, s.filter_height);
}

// The copy starts from the settings as read, so fields the windows do not own keep their values.
// normalGeometry gives the size the window returns to from minimised or maximised, not the
// maximised frame. Minimised is checked before maximised.
Settings AppShell::current_settings(const Settings &read)
{
    Settings s = read;
    const QRect normal = m_main->normalGeometry();
    s.main_posx = normal.x();
    s.main_posy = normal.y();
    s.main_width = normal.width();
    s.main_height = normal.height();
    s.main_state = m_main->isMinimized()   ? window_minimised
                   : m_main->isMaximized() ? window_maximised
                                           : window_normal;
    s.edit_posx = m_editor->x();
    s.edit_posy = m_editor->y();
    s.figs_posx = m_figures->x();
    s.figs_posy = m_figures->y();
    s.cols_posx = m_columns->x();
    s.cols_posy = m_columns->y();
    s.text_posx = m_text->x();
    s.text_posy = m_text->y();
    s.infobox_width = m_main->info_width();
    s.filter_height = m_main->filter_height();
    s.filter_select = m_main->filter_panel()->currentIndex();
    s.minifig_sort = m_main->info_panel()->tile_order();
    return s;
}

bool AppShell::handles_view_command(int id)
{
    return std::any_of(std::begin(view_routes), std::end(view_routes),
                       [id](const view_route &r) { return id >= r.first && id <= r.last; });
}

// The first range that holds id wins. An id with no route trips the assertion in debug builds and
// does nothing in release builds, where Q_ASSERT_X is compiled out.
void AppShell::view_command(int id)
{
    for (const view_route &r : view_routes) {
        if (id >= r.first && id <= r.last) {
            (this->*r.handler)(id);
            return;
        }
    }
    Q_ASSERT_X(false, "AppShell::view_command",
               qPrintable(QStringLiteral("no route for %1").arg(id)));
}

void AppShell::editor_command(int id)
{
    switch (id) {
    case cmd::editor_close:
        m_editor->close_editor();
        break;
    case cmd::editor_store_new:
        m_editor->store_and_new();
        break;
    case cmd::set_new:
        m_editor->new_set();
        break;
    default: // duplicate or edit the current set
        // With no current set nothing opens. The second argument is true only for set_dup, so
        // every other id here edits the set in place.
        if (const std::optional<size_t> set = m_list->current_set())
            m_editor->open_editor(*set, id == cmd::set_dup);
        break;
    }
}

void AppShell::figure_command(int id)
{
    if (id == cmd::figure_picture_again) {
        m_figures->download_picture();
        return;
    }
    // Showing the window refreshes it; one already shown is refreshed here.
    if (m_figures->isVisible())
        m_figures->refresh();
    else
        m_figures->show();
    // In both cases the window is brought to the front, and the figure list takes the keyboard.
    m_figures->raise();
    m_figures->activateWindow();
    m_figures->figure_list()->setFocus();
}

void AppShell::open_link(int id)
{
    m_panel->open_link(id);
}

void AppShell::open_column_window(int)
{
    // The callback writes the chosen columns into the current collection and then rebuilds the
    // list through columns_changed, which keeps the current set.
    m_columns->open_with(m_program->current(), m_program->catalogue(),
                         [this](std::vector<column> columns) {
                             // The layout is written with the next save; it marks no change.
                             m_program->current().columns = std::move(columns);
                             columns_changed();
                         });
}

// Every id other than the column and text window ids closes the figures window; the route for this
// covers text_window_close to figure_window_close.
void AppShell::close_window(int id)
{
    if (id == cmd::column_window_close)
        m_columns->close();
    else if (id == cmd::text_window_close)
        m_text->close();
    else
        m_figures->close();
}

void AppShell::panel_sizes(int id)
{
    // Info panel width and filter panel height; 0 collapses, -1 leaves a panel as it is.
    switch (id) {
    case cmd::hide_info_panel:
        m_main->set_panel_sizes(0, -1);
        break;
    case cmd::hide_filter_panel:
        m_main->set_panel_sizes(-1, 0);
        break;
    case cmd::reset_panels:
        m_main->set_panel_sizes(default_info_width, default_filter_height);
        break;
    default: // widths for one to nine tiles of 127 pixels
        // Example: info_width_3 gives 127 * 3 + 26 = 407, info_width_1 gives 153, and info_width_9
        // gives 1169. The filter height stays as it is.
        m_main->set_panel_sizes(127 * (id - cmd::info_width_1 + 1) + 26, -1);
        break;
    }
}

void AppShell::switch_info_page(int)
{
    InfoPanel *panel = m_main->info_panel();
    // The panel toggles between pages 0 and 1; from any page other than 0 it goes to page 0.
    panel->setCurrentIndex(panel->currentIndex() == 0 ? 1 : 0);
}

void AppShell::show_guide(int)
{
    // The guide window is made on the first call and kept for later calls. Links followed inside
    // it go through open_url like the others.
    if (!m_guide)
        m_guide = std::make_unique<GuideWindow>(
            m_program->texts(), [this](const QUrl &url) { open_url(url.toString()); });
    const QString folder = QCoreApplication::applicationDirPath();
    // Both guide paths are derived from the folder that holds the program.
    m_guide->show_guide(user_guide_path(folder), installed_user_guide_path(folder));
}

// The quick filter's name field takes the keyboard, its text selected to be typed over; a
// collapsed filter panel opens for it.
void AppShell::find_in_list(int)
{
    FilterPanel *filters = m_main->filter_panel();
    // A filter height of 0 means the panel is collapsed. -1 leaves the info panel's width as it
    // is.
    if (m_main->filter_height() == 0)
        m_main->set_panel_sizes(-1, default_filter_height);
    filters->setCurrentIndex(FilterPanel::quick_page);
    QLineEdit *name = filters->quick().fields[QuickFilter::name];
    name->setFocus(Qt::ShortcutFocusReason);
    name->selectAll();
}

void AppShell::focus_add_bar(int)
{
    m_add_bar->focus_field();
}

} // namespace tandora
