// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/menu_model.h"
#include "app/session.h"
#include "app/settings_file.h"
#include "app/shell.h"
#include "core/clock.h"
#include "core/folders.h"
#include "core/request_log.h"
#include "core/texts.h"
#include "editing/pick_lists.h"
#include "figures/web_links.h"
#include "properties/currency_table.h"
#include "properties/property_scope.h"
#include "services/set_data_cache.h"

#include <QFont>
#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace tandora {

class ColumnWindow;
struct bulk_choice;
class EditorWindow;
class ExtendedFilterPage;
class FiguresWindow;
class MainList;
class MainWindow;
class QuickFilterPage;
struct PictureCaches;
class TextWindow;
class UserPrompt;

// The desktop program: its windows, menus and shortcuts around the shell's commands. Every
// menu entry and shortcut is made by one registration, so an entry always shows the key that
// works, and every one of them reaches the shell's dispatch table by its command id.
class AppShell final : public QObject, public ShellView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppShell)

public:
    struct Start
    {
        Folders folders;
        Texts texts;
        CurrencyTable currencies;
        Settings settings;
    };

    AppShell(Start start, UserPrompt &prompt, const Clock &clock);
    ~AppShell() override;

    // Loads the collection of the command line (or the default one) and shows the main
    // window as the settings say.
    void start(const QString &first_argument);

    Shell &shell() { return *m_shell; }
    Session &session() { return m_session; }
    MainWindow &main_window() { return *m_main; }
    MainList &main_list() { return *m_list; }
    TextWindow &text_window() { return *m_text; }
    QuickFilterPage &quick_filter_page() { return *m_quick_page; }
    ExtendedFilterPage &extended_filter_page() { return *m_extended_page; }
    const PickLists &pick_lists() const { return m_pick_lists; }
    QWidget *window_widget(WindowId window) const;
    const MenuRegistry &registry() const { return m_registry; }
    // The menu entry of an id (the first one registered), or nullptr.
    QAction *action(int id) const { return m_actions.value(id); }
    QMenu *download_options_menu() const { return m_download_menu; }
    // The list's context menu, its bulk-edit submenus as the value lists are now.
    QMenu *list_menu();
    EditorWindow &editor_window() { return *m_editor; }
    ColumnWindow &column_window() { return *m_columns; }
    FiguresWindow &figures_window() { return *m_figures; }
    const QFont &text_font() const { return m_text_font; }
    PictureCaches &pictures() { return *m_pictures; }
    // The links file's links and the collection's own, as last loaded.
    const std::vector<web_link> &links() const { return m_links; }
    // The links menu of the current set (rebuilt with the panel), and the one of the figure
    // last asked for.
    QMenu *set_links_menu() const { return m_set_links_menu; }
    QMenu *figure_links_menu() const { return m_figure_links_menu; }
    // Whether the panel is drawn in the dark colours: the application's window colour is dark.
    static bool dark_appearance();

    // ShellView
    void set_title(const QString &title) override;
    void set_checked(int id, bool checked) override;
    void collection_replaced() override;
    void redraw_list() override;
    void contents_changed() override;
    void refresh_list() override;
    void cached_data_reloaded() override;
    void show_text(const QString &text, bool read_only) override;
    void show_about(const QString &title, const QString &text) override;
    void hide_window(WindowId window) override;
    void editor_command(int id) override;
    void open_url(const QString &url) override;
    void open_file(const QString &path) override;
    void set_panel_sizes(int info_width, int filter_height) override;
    void switch_info_page() override;
    Settings current_settings(const Settings &read) override;
    void quit_application() override;
    ShownList shown_list() const override;
    std::vector<size_t> selected_sets() const override;
    std::optional<size_t> current_set() const override;
    void set_download_area(bool running, qint64 maximum) override;
    void show_download_progress(const download_state &state) override;
    void reveal_file(const QString &path) override;
    void figure_command(int id) override;
    void open_link(int id) override;
    void open_column_window() override;
    void columns_changed() override;
    void refresh_list_at(std::optional<size_t> keep) override;
    void sets_removed(std::span<const size_t> moved_from, std::optional<size_t> current) override;
    void select_sets(const SetSelection &selection) override;
    void show_extended_filter(const filter &f) override;
    void copy_text(const QString &text) override;
    std::unique_ptr<PageSurface> printer_pages(const QString &job_name) override;

    // Runs the refreshes asked for while handling the last events (the end of a loop turn).
    void serve_deferred();

private:
    void apply_settings();
    void build_menus();
    void add_nodes(QMenu *menu, MenuId id, const std::vector<menu_node> &nodes);
    // bind_key: the shortcut is bound to the window here (not when a widget binds it itself).
    QAction *register_entry(WindowId window, MenuId menu, QMenu *target, const menu_node &node,
                            bool bind_key = true);
    void run(int id);
    // The bulk-edit submenus of the context menu from the value lists, when they changed since
    // they were made; and the keys of the input entries, bound once for the whole run.
    void build_bulk_menus();
    void bind_bulk_keys();
    // A bulk-edit entry chosen: value_text is the text a value entry showed.
    void run_bulk_edit(bulk_choice choice, const QString &value_text);
    // The collected value lists from the contents and the drop-downs that offer them; true when
    // the quick filter lost a chosen value with them.
    bool collect_pick_lists();
    // The set info page for the current set, and its links menu.
    void update_info_panel();
    // The minifigure tiles of the selected sets.
    void refresh_tiles();
    void tile_clicked(qsizetype index);
    // The figure's links menu, opened at a point on the screen.
    void show_figure_links(const QString &number, const QPoint &at);
    void build_set_links_menu(const own_set &set);
    // The panels' colours for the appearance as it is now.
    void apply_palette();
    void load_web_links();
    void attach_figures_window();

    UserPrompt &m_prompt;
    const Clock &m_clock;
    Folders m_folders;
    Texts m_texts;
    CurrencyTable m_currencies;
    PropertyScope m_properties;
    Session m_session;
    SetDataCache m_cache;
    RequestLog m_request_log;
    PickLists m_pick_lists;
    QFont m_text_font;
    MenuRegistry m_registry;
    QHash<int, QAction *> m_actions;

    std::unique_ptr<MainWindow> m_main;
    EditorWindow *m_editor = nullptr;
    ColumnWindow *m_columns = nullptr;
    FiguresWindow *m_figures = nullptr;
    TextWindow *m_text = nullptr;
    MainList *m_list = nullptr;
    QuickFilterPage *m_quick_page = nullptr;
    ExtendedFilterPage *m_extended_page = nullptr;
    QMenu *m_download_menu = nullptr;
    QMenu *m_list_menu = nullptr;
    QMenu *m_bulk_change_menu = nullptr; // rows 0 to 18
    QMenu *m_bulk_mark_menu = nullptr;   // rows 19 and 20
    bool m_bulk_menus_stale = true;      // the value lists were collected since they were made
    std::vector<qint64> m_swatch_colours;
    QMenu *m_set_links_menu = nullptr;
    QMenu *m_figure_links_menu = nullptr;
    QTimer *m_turn = nullptr;
    std::unique_ptr<PictureCaches> m_pictures;
    std::vector<web_link> m_links;
    QString m_shown_preview;             // the set preview on screen, released when another comes
    QString m_figure_link_number;        // the figure whose links menu was built last
    std::vector<QString> m_tile_numbers; // the figure of each tile, in tile order
    std::unique_ptr<Shell> m_shell;
    Settings m_settings;
};

// The list font of the settings: the name, and the size in pixels taken to the nearest whole
// number with a half going to the even neighbour (12.5 gives 12, 13.5 gives 14).
QFont list_font(const Settings &settings);

} // namespace tandora
