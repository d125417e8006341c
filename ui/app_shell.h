// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/menu_model.h"
#include "app/program.h"
#include "app/settings_file.h"
#include "app/shell.h"
#include "figures/web_links.h"
#include "menu_binding.h"

#include <QFont>
#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace tandora {

class AddBar;
class ChangedOnDiskBar;
class ColumnWindow;
class DiskWatch;
class EditorWindow;
class ExtendedFilterPage;
class FiguresWindow;
class GuideWindow;
class InfoPanelPresenter;
class MainList;
class MainWindow;
class QuickFilterPage;
struct PictureCaches;
class StatisticsWindow;
class TextWindow;

// The desktop program: the program's windows around the shell. It makes the windows, hands
// the shell what happened in them, and carries out what the shell asks of the windows; the
// menus and shortcuts (MenuBinding) and the set info panel (InfoPanelPresenter) have classes
// of their own.
class AppShell final : public QObject, public ShellView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppShell)

public:
    // settings: as read at start-up.
    AppShell(std::unique_ptr<Program> program, Settings settings);
    ~AppShell() override;

    // Loads the collection of the command line (or the default one) and shows the main
    // window as the settings say.
    void start(const QString &first_argument);

    Program &program() { return *m_program; }
    Shell &shell() { return *m_shell; }
    Session &session() { return m_program->session(); }
    MainWindow &main_window() { return *m_main; }
    MainList &main_list() { return *m_list; }
    TextWindow &text_window() { return *m_text; }
    StatisticsWindow &statistics_window() { return *m_statistics; }
    QuickFilterPage &quick_filter_page() { return *m_quick_page; }
    ExtendedFilterPage &extended_filter_page() { return *m_extended_page; }
    EditorWindow &editor_window() { return *m_editor; }
    ColumnWindow &column_window() { return *m_columns; }
    FiguresWindow &figures_window() { return *m_figures; }
    // The guide's window, once it was opened.
    GuideWindow *guide_window() const { return m_guide.get(); }
    const PickLists &pick_lists() const { return m_program->pick_lists(); }
    QWidget *window_widget(WindowId window) const;
    const QFont &text_font() const { return m_text_font; }
    PictureCaches &pictures() { return *m_pictures; }

    // The menus: see MenuBinding.
    const MenuRegistry &registry() const { return m_menus->registry(); }
    QAction *action(int id) const { return m_menus->action(id); }
    QMenu *download_options_menu() const { return m_menus->download_options_menu(); }
    QMenu *list_menu() { return m_menus->list_menu(); }
    // The set info panel: see InfoPanelPresenter.
    const std::vector<web_link> &links() const;
    QMenu *set_links_menu() const;
    QMenu *figure_links_menu() const;
    static bool dark_appearance();

    // Whether the windows carry out a command id that the shell routes to them.
    static bool handles_view_command(int id);

    // ShellView
    void set_title(const QString &title) override;
    void set_checked(int id, bool checked) override;
    void collection_replaced() override;
    void redraw_list() override;
    void contents_changed() override;
    void refresh_list() override;
    void cached_data_reloaded() override;
    void show_text(const QString &text, bool read_only, const QString &title) override;
    void show_statistic(const statistic_result &result) override;
    void show_about(const QString &title, const QString &text) override;
    void view_command(int id) override;
    void open_url(const QString &url) override;
    void open_file(const QString &path) override;
    Settings current_settings(const Settings &read) override;
    void quit_application() override;
    ShownList shown_list() const override;
    std::vector<size_t> selected_sets() const override;
    std::optional<size_t> current_set() const override;
    void set_download_area(bool running, qint64 maximum) override;
    void show_download_progress(const download_state &state) override;
    void reveal_file(const QString &path) override;
    void columns_changed() override;
    void set_entry(int id, const QString &text, bool enabled) override;
    bool editing_set() const override;
    void sets_restored(std::span<const quint64> serials) override;
    Selection selection() const override;
    void refresh_list_selecting(const Selection &selection) override;
    void refresh_list_at(std::optional<size_t> keep) override;
    void sets_removed(std::span<const size_t> moved_from, std::optional<size_t> current) override;
    void select_sets(const SetSelection &selection) override;
    void show_extended_filter(const filter &f) override;
    void copy_text(const QString &text) override;
    std::unique_ptr<PageSurface> printer_pages(const QString &job_name) override;
    void show_disk_bar(const QString &text, bool offer_reload) override;
    void show_note(const QString &text) override;
    void select_positions(std::span<const size_t> positions,
                          std::optional<size_t> current) override;
    ChangedOnDiskBar &disk_bar() { return *m_disk_bar; }
    AddBar &add_bar() { return *m_add_bar; }

    // Runs the refreshes asked for while handling the last events (the end of a loop turn).
    void serve_deferred();

private:
    void apply_settings();
    void run(int id);
    // The collected value lists from the contents and the drop-downs that offer them; true when
    // the quick filter lost a chosen value with them.
    bool collect_pick_lists();
    void attach_figures_window();

    // The commands the windows carry out (view_command).
    void editor_command(int id);
    void figure_command(int id);
    void open_link(int id);
    void open_column_window(int id);
    void close_window(int id);
    void panel_sizes(int id);
    void switch_info_page(int id);
    void show_guide(int id);
    void find_in_list(int id);
    void focus_add_bar(int id);
    struct view_route
    {
        int first;
        int last;
        void (AppShell::*handler)(int id);
    };
    static const view_route view_routes[];

    std::unique_ptr<Program> m_program;
    Settings m_settings;
    QFont m_text_font;
    std::unique_ptr<MainWindow> m_main;
    EditorWindow *m_editor = nullptr;
    ColumnWindow *m_columns = nullptr;
    FiguresWindow *m_figures = nullptr;
    TextWindow *m_text = nullptr;
    StatisticsWindow *m_statistics = nullptr;
    MainList *m_list = nullptr;
    QuickFilterPage *m_quick_page = nullptr;
    ExtendedFilterPage *m_extended_page = nullptr;
    MenuBinding *m_menus = nullptr;
    InfoPanelPresenter *m_panel = nullptr;
    QTimer *m_turn = nullptr;
    ChangedOnDiskBar *m_disk_bar = nullptr;
    AddBar *m_add_bar = nullptr;
    DiskWatch *m_disk_watch = nullptr;
    std::unique_ptr<PictureCaches> m_pictures;
    // A window of its own, not one of the main window's (see GuideWindow), made when first asked.
    std::unique_ptr<GuideWindow> m_guide;
    // Last: its handlers call into the members above, and its end stops a running job.
    std::unique_ptr<Shell> m_shell;
};

// The list font of the settings: the desktop's font while the settings keep the built-in
// default, else the name, and the size in pixels taken to the nearest whole number with a half
// going to the even neighbour (12.5 gives 12, 13.5 gives 14).
QFont list_font(const Settings &settings);

} // namespace tandora
