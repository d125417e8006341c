// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_shell.h"

#include "app/commands.h"
#include "artwork.h"
#include "bulk_menus.h"
#include "column_window.h"
#include "core/support_files.h"
#include "core/user_prompt.h"
#include "document_opener.h"
#include "download_area.h"
#include "editing/list_actions.h"
#include "editor_form.h"
#include "editor_window.h"
#include "extended_filter_page.h"
#include "figure_tiles.h"
#include "figures/figure_overview.h"
#include "figures/picture_cache.h"
#include "figures/set_info.h"
#include "figures_window.h"
#include "filter_panel.h"
#include "info_panel.h"
#include "list_menu.h"
#include "main_list.h"
#include "main_window.h"
#include "printer_pages.h"
#include "quick_filter_page.h"
#include "services/download_job.h"
#include "services/endpoints.h"
#include "set_list_model.h"
#include "setlist/status_sums.h"
#include "status_fields.h"
#include "text_window.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tandora {

QFont list_font(const Settings &settings)
{
    // The sizes count pixels, as they did where the settings come from: the layout (status
    // field widths, panel sizes) is measured for them.
    QFont font(settings.font_mac_name);
    font.setPixelSize(std::max(1, int(std::nearbyint(settings.font_mac_size))));
    return font;
}

namespace {

// A picture cache limit of the settings; none set (0 or less) takes the default.
qint64 cache_limit(int setting, qint64 fallback)
{
    return setting > 0 ? setting : fallback;
}

// Shift+Alt+A to Shift+Alt+Z open the first 26 links of the current set.
constexpr int link_shortcut_count = 26;

} // namespace

AppShell::AppShell(Start start, UserPrompt &prompt, const Clock &clock)
    : m_prompt(prompt)
    , m_clock(clock)
    , m_folders(std::move(start.folders))
    , m_texts(std::move(start.texts))
    , m_currencies(std::move(start.currencies))
    , m_properties(m_texts, m_currencies, m_clock, m_folders)
    , m_session(m_texts, m_properties.catalogue(), m_clock, m_prompt)
    , m_pick_lists(m_texts)
    , m_text_font(QStringLiteral("Courier New"), 12)
    , m_settings(std::move(start.settings))
{
    QApplication::setFont(list_font(m_settings));

    m_main = std::make_unique<MainWindow>(m_texts);
    m_main->setWindowTitle(QStringLiteral("Tandora"));
    m_editor = new EditorWindow(m_texts, m_main.get());
    m_columns = new ColumnWindow(m_texts, m_main.get());
    m_text = new TextWindow(m_texts, m_main.get());
    m_figures = new FiguresWindow(m_texts, m_main.get());
    m_text->set_text_font(m_text_font);
    m_pictures = std::make_unique<PictureCaches>(cache_limit(m_settings.setprev_mb, 50),
                                                 cache_limit(m_settings.figlist_mb, 100),
                                                 cache_limit(m_settings.figprev_mb, 100), m_clock,
                                                 artwork::placeholder_picture(240).toImage());

    m_shell = std::make_unique<Shell>(Shell::Parts{m_session, m_cache, m_texts, m_currencies,
                                                   m_request_log, m_clock, m_prompt, m_folders,
                                                   m_settings, m_pictures.get(), &m_properties},
                                      *this);
    m_list = new MainList({m_main->set_list(), m_main->status_fields(), m_session, m_properties,
                           m_texts, m_shell->deferred()},
                          this);
    QString home = m_folders.home;
    if (!home.endsWith(u'/'))
        home += u'/';
    m_editor->attach({m_session, *m_list, *m_shell, m_cache, m_pick_lists, m_currencies, m_prompt,
                      m_clock, home});
    connect(m_list, &MainList::sets_moved, m_editor, &EditorWindow::follow_moves);
    connect(m_list, &MainList::open_editor_requested, m_editor,
            [this](size_t set) { m_editor->open_editor(set, false); });
    connect(m_list, &MainList::context_menu_requested, this,
            [this](const QPoint &at) { list_menu()->popup(at); });
    FilterPanel *filters = m_main->filter_panel();
    m_quick_page = new QuickFilterPage(filters->quick(), *m_list, this);
    m_quick_page->fill_coded(m_pick_lists);
    m_extended_page = new ExtendedFilterPage({filters->extended(), *m_list, m_session, *m_shell,
                                              m_properties.catalogue(), m_texts, m_prompt},
                                             this);
    build_menus();
    DownloadArea *downloads = m_main->info_panel()->download_area();
    connect(downloads, &DownloadArea::download_clicked, this, [this] { run(cmd::data_receive); });
    connect(downloads, &DownloadArea::options_clicked, this, [this, downloads] {
        const QWidget *button = downloads->options_button();
        m_download_menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    connect(downloads, &DownloadArea::stop_clicked, this, [this] { m_shell->stop_download(); });
    InfoPanel *panel = m_main->info_panel();
    connect(panel->edit_button(), &QPushButton::clicked, this, [this] { run(cmd::set_edit); });
    connect(panel->links_button(), &QToolButton::clicked, this, [this, panel] {
        const QWidget *button = panel->links_button();
        m_set_links_menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    connect(panel, &InfoPanel::preview_double_clicked, this, [this] {
        if (!m_shown_preview.isEmpty() && QFileInfo(m_shown_preview).isFile())
            open_file(m_shown_preview);
    });
    // Tab, order, width and appearance changes are served with the other refreshes.
    const auto refresh_panel = [this] { m_shell->deferred().info_panel = true; };
    connect(panel, &QTabWidget::currentChanged, this, refresh_panel);
    connect(panel->tile_order_box(), &QComboBox::currentIndexChanged, this, refresh_panel);
    connect(panel, &InfoPanel::refresh_wanted, this, refresh_panel);
    panel->tile_canvas()->set_picture_cache(&m_pictures->figure_previews,
                                            QString::fromUtf16(placeholder_figprev));
    connect(panel->tile_canvas(), &FigureTiles::tile_clicked, this, &AppShell::tile_clicked);
    attach_figures_window();
    connect(m_main.get(), &MainWindow::close_requested, this, [this] { run(cmd::quit); });

    // Refreshes asked for while handling events run once when the loop is about to wait; the
    // timer makes sure a turn comes at least every 80 milliseconds.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &AppShell::serve_deferred);
    m_turn = new QTimer(this);
    m_turn->setInterval(80);
    connect(m_turn, &QTimer::timeout, this, &AppShell::serve_deferred);
    m_turn->start();

    // Unsaved changes are copied aside once a minute, so a crash loses at most that much.
    auto *recovery = new QTimer(this);
    recovery->setInterval(60 * 1000);
    connect(recovery, &QTimer::timeout, this, [this] { m_shell->keep_recovery_copy(); });
    recovery->start();

    apply_settings();
}

AppShell::~AppShell()
{
    // The tiles give their pictures back while the caches still exist: the windows outlive
    // the caches among the members.
    m_main->info_panel()->tile_canvas()->set_picture_cache(nullptr, QString());
}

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
    case WindowId::main:
        return m_main.get();
    }
    return m_main.get();
}

void AppShell::apply_settings()
{
    const Settings &s = m_settings;
    m_main->setGeometry(s.main_posx, s.main_posy, s.main_width, s.main_height);
    m_editor->move(s.edit_posx, s.edit_posy);
    m_figures->move(s.figs_posx, s.figs_posy);
    m_columns->move(s.cols_posx, s.cols_posy);
    m_text->move(s.text_posx, s.text_posy);
    m_main->filter_panel()->setCurrentIndex(s.filter_select == 1 ? 1 : 0);
    m_main->info_panel()->set_tile_order(s.minifig_sort);
    m_main->set_panel_sizes(s.infobox_width, s.filter_height);
}

void AppShell::start(const QString &first_argument)
{
    m_shell->start(first_argument);
    m_main->set_list_focus();
    if (m_settings.main_state == window_normal)
        m_main->show();
    else
        m_main->showMaximized();
    // The panel sizes settle once the window has its final size.
    m_main->set_panel_sizes(m_settings.infobox_width, m_settings.filter_height);
}

void AppShell::build_menus()
{
    for (const menu_title &title : main_menu_bar(m_texts, m_currencies)) {
        QMenu *menu = m_main->menuBar()->addMenu(title.title);
        add_nodes(menu, MenuId::menu_bar, title.items);
    }
    m_download_menu = new QMenu(m_main.get());
    add_nodes(m_download_menu, MenuId::download_options, tandora::download_options_menu(m_texts));
    m_set_links_menu = new QMenu(m_main.get());
    m_figure_links_menu = new QMenu(m_main.get());
    // The links menu changes with the current set; its shortcuts are bound once and reach the
    // links of whatever set is current when they are pressed.
    for (int n = 0; n < link_shortcut_count; ++n) {
        menu_node node;
        node.id = cmd::set_link + n;
        node.shortcut = key::shift | key::alt | key::letter(char('A' + n));
        register_entry(WindowId::main, MenuId::set_links, nullptr, node);
    }
    m_list_menu = new QMenu(m_main.get());
    for (const menu_node &node : list_context_menu(m_texts)) {
        switch (node.kind) {
        case menu_node::Kind::separator:
            m_list_menu->addSeparator();
            break;
        case menu_node::Kind::submenu: {
            QMenu *sub = m_list_menu->addMenu(node.text);
            if (node.id == bulk_submenu_change)
                m_bulk_change_menu = sub;
            else if (node.id == bulk_submenu_mark)
                m_bulk_mark_menu = sub;
            else
                add_nodes(sub, MenuId::list_context, node.children);
            break;
        }
        case menu_node::Kind::entry:
            register_entry(WindowId::main, MenuId::list_context, m_list_menu, node,
                           !key_bound_by_list(node.id));
            break;
        }
    }
    // A right click shows the value lists as they are at that moment.
    connect(m_list_menu, &QMenu::aboutToShow, this, &AppShell::build_bulk_menus);
    bind_bulk_keys();
    for (const key_binding &binding : shortcuts_without_menu()) {
        menu_node node;
        node.id = binding.id;
        node.shortcut = binding.shortcut;
        register_entry(binding.window, MenuId::none, nullptr, node);
    }
}

QMenu *AppShell::list_menu()
{
    build_bulk_menus();
    return m_list_menu;
}

void AppShell::build_bulk_menus()
{
    // Made when shown rather than with every change of the contents: with thousands of
    // distinct values a bulk edit would otherwise spend its time on menu entries nobody sees.
    if (!std::exchange(m_bulk_menus_stale, false))
        return;
    const auto choose = [this](const bulk_choice &choice, const QString &value_text) {
        run_bulk_edit(choice, value_text);
    };
    for (QMenu *menu : {m_bulk_change_menu, m_bulk_mark_menu}) {
        // The rows' submenus belong to the menu but are no actions of it: clear() leaves them.
        qDeleteAll(menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
        menu->clear();
    }
    fill_bulk_menu(m_bulk_change_menu, m_pick_lists, m_texts, pick::template_code,
                   pick::tags_remove, choose);
    fill_bulk_menu(m_bulk_mark_menu, m_pick_lists, m_texts, pick::markers, pick::colours, choose);
}

void AppShell::bind_bulk_keys()
{
    // The keys ask for a row's input whatever the menu holds; they work while it is closed.
    for (int row = 0; row < bulk_row_count; ++row) {
        const int code = bulk_input_shortcut(row);
        if (code == 0)
            continue;
        auto *shortcut = new QShortcut(key_sequence(code), m_main.get());
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, row] {
            run_bulk_edit({row, bulk_choice::Entry::input, 0}, QString());
        });
    }
}

void AppShell::run_bulk_edit(bulk_choice choice, const QString &value_text)
{
    if (m_swatch_colours.empty())
        m_swatch_colours = swatch_colours();
    if (choice.entry == bulk_choice::Entry::value) {
        // A menu left open while the lists were collected again shows the values as they were:
        // an entry stands for the text it showed, wherever that text is now.
        const pick_row &row = m_pick_lists.row(choice.row);
        if (choice.value > row.count || row.texts[qsizetype(choice.value)] != value_text) {
            const qsizetype at = row.texts.indexOf(value_text, 1);
            if (at < 1)
                return;
            choice.value = at;
        }
    }
    m_shell->bulk_edit(m_pick_lists, choice, m_swatch_colours);
}

void AppShell::add_nodes(QMenu *menu, MenuId id, const std::vector<menu_node> &nodes)
{
    for (const menu_node &node : nodes) {
        switch (node.kind) {
        case menu_node::Kind::separator:
            menu->addSeparator();
            break;
        case menu_node::Kind::submenu:
            add_nodes(menu->addMenu(node.text), id, node.children);
            break;
        case menu_node::Kind::entry:
            register_entry(WindowId::main, id, menu, node);
            break;
        }
    }
}

// The one registration of an entry and its shortcut.
QAction *AppShell::register_entry(WindowId window, MenuId menu, QMenu *target,
                                  const menu_node &node, bool bind_key)
{
    m_registry.add({window, menu, node.id, node.text, node.shortcut});
    QAction *action = nullptr;
    if (target) {
        QString text = entry_text(node.text, node.shortcut);
        text.replace(u'&', QStringLiteral("&&")); // an "&" is text here, not a mnemonic
        action = target->addAction(text);
        action->setEnabled(!node.disabled);
        action->setCheckable(node.checkable);
        const int id = node.id;
        connect(action, &QAction::triggered, this, [this, id] { run(id); });
        if (!m_actions.contains(id))
            m_actions.insert(id, action);
    }
    if (node.shortcut != 0 && bind_key) {
        auto *shortcut = new QShortcut(key_sequence(node.shortcut), window_widget(window));
        // Qt counts a tool window as part of the window it belongs to: with the window context
        // the main window's Escape, F1 and F5 would collide with those of the minifigure and
        // text windows, and neither would work. The main window's keys therefore count only
        // while its own widgets have the focus.
        shortcut->setContext(window == WindowId::main ? Qt::WidgetWithChildrenShortcut
                                                      : Qt::WindowShortcut);
        const int id = node.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { run(id); });
    }
    return action;
}

void AppShell::run(int id)
{
    m_shell->dispatch(id);
    // Qt ticks a checkable entry on its own when it is chosen; the collection decides.
    m_shell->update_ticks();
}

void AppShell::serve_deferred()
{
    DeferredActions &d = m_shell->deferred();
    const bool panel = std::exchange(d.info_panel, false);
    const bool figures = std::exchange(d.figures, false);
    if (panel)
        update_info_panel();
    // The tiles follow the selection and the figure lists, while their page is shown.
    if ((panel || figures) && m_main->info_panel()->currentIndex() == InfoPanel::figures_page)
        refresh_tiles();
    if (d.sums) {
        d.sums = false;
        m_list->sum_up();
    }
    if (figures)
        m_figures->refresh();
    if (d.focus) {
        d.focus = false;
        m_main->set_list_focus();
    }
}

bool AppShell::dark_appearance()
{
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

void AppShell::apply_palette()
{
    const panel_palette colours = panel_colours(dark_appearance());
    m_main->info_panel()->apply_colours(colours);
    FilterPanel *filters = m_main->filter_panel();
    for (QWidget *form : {filters->quick_form(), filters->extended_form()}) {
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(colours.filters));
        form->setPalette(palette);
    }
}

void AppShell::update_info_panel()
{
    apply_palette();
    InfoPanel *panel = m_main->info_panel();
    PictureCache &previews = m_pictures->set_previews;
    const std::optional<size_t> position = m_list->current_set();
    const collection &c = m_session.current();
    if (!position || *position >= c.sets.size()) {
        m_set_links_menu->clear();
        panel->show_no_set();
        return;
    }
    const own_set &set = c.sets[*position];
    build_set_links_menu(set);
    // The list's count of sets per key, kept up to date with the contents.
    const qint64 copies =
        m_properties.context(c, PropertyScope::Quantities::keep).quantities.value(set_key(set), 1);
    const set_info info = describe_set(c, set, copies, m_texts);
    QImage preview;
    if (!m_shown_preview.isEmpty())
        previews.release(m_shown_preview);
    m_shown_preview.clear();
    if (info.has_data && panel->preview_width() > 0) {
        m_shown_preview = info.preview_path;
        preview = previews.show(info.preview_path, panel->preview_width(), 0);
    }
    panel->show_set(info, preview);
}

void AppShell::build_set_links_menu(const own_set &set)
{
    m_set_links_menu->clear();
    for (const link_item &item :
         set_links(m_links, set.number, set.version, set_data(set).barcode.EAN)) {
        if (item.separator_before)
            m_set_links_menu->addSeparator();
        // Letter codes count from 97 for "A", as the links' letters do from "a".
        const int shortcut =
            item.shortcut_letter ? key::shift | key::alt | item.shortcut_letter : 0;
        QString text = entry_text(item.url, shortcut);
        text.replace(u'&', QStringLiteral("&&"));
        QAction *action = m_set_links_menu->addAction(artwork::link_icon(item.icon), text);
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { run(id); });
    }
}

void AppShell::refresh_tiles()
{
    InfoPanel *panel = m_main->info_panel();
    const collection &c = m_session.current();
    const FigureOverview overview =
        build_overview(c, m_list->selected_sets(), false, m_cache.minifig_folder());
    std::vector<figure_tile> tiles;
    m_tile_numbers.clear();
    for (const size_t i : tile_order(overview, panel->tile_order())) {
        const figure_entry &e = overview.entries()[i];
        QString caption = QString::number(e.quantity) + QStringLiteral(" × ") + e.number.toUpper();
        if (e.insets_count > 0)
            caption += u' ' + exclusivity_mark(e.insets_count);
        tiles.push_back({e.picture_path, caption, e.description});
        m_tile_numbers.push_back(e.number);
    }
    panel->tile_canvas()->set_tiles(std::move(tiles));
    panel->tile_order_box()->setToolTip(m_texts.text(u"VAL_FigAnz") + QStringLiteral(":  ") +
                                        QString::number(overview.count()));
}

void AppShell::tile_clicked(qsizetype index)
{
    FigureTiles *tiles = m_main->info_panel()->tile_canvas();
    if (index < 0 || index >= tiles->tile_count() || size_t(index) >= m_tile_numbers.size())
        return;
    const QString number = m_tile_numbers[size_t(index)];
    const QString path = tiles->tile(index).picture_path;
    if (QFileInfo(path).size() > 0) {
        const QWidget *button = tiles->button(index);
        show_figure_links(number, button->mapToGlobal(QPoint(0, button->height())));
        return;
    }
    QString error;
    if (!fetch_minifig_image(load_endpoints(m_folders.endpoints_file), number,
                             m_cache.minifig_folder(), &m_request_log, &error)) {
        m_prompt.message(number.toUpper() + QStringLiteral(": ") + error,
                         UserPrompt::Icon::Information);
        return;
    }
    tiles->reload_picture(index);
}

void AppShell::show_figure_links(const QString &number, const QPoint &at)
{
    m_figure_link_number = number;
    m_figure_links_menu->clear();
    for (const link_item &item : figure_links(m_links, number)) {
        if (item.separator_before)
            m_figure_links_menu->addSeparator();
        QString text = item.url;
        text.replace(u'&', QStringLiteral("&&"));
        QAction *action = m_figure_links_menu->addAction(artwork::link_icon(item.icon), text);
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { run(id); });
    }
    m_figure_links_menu->popup(at);
}

void AppShell::open_link(int id)
{
    // The URL is made again from the links and the set or figure, as the menu made it.
    std::vector<link_item> items;
    if (id >= cmd::figure_link) {
        if (!m_figure_link_number.isEmpty())
            items = figure_links(m_links, m_figure_link_number);
    } else {
        const std::optional<size_t> position = m_list->current_set();
        const collection &c = m_session.current();
        if (position && *position < c.sets.size()) {
            const own_set &set = c.sets[*position];
            items = set_links(m_links, set.number, set.version, set_data(set).barcode.EAN);
        }
    }
    for (const link_item &item : items) {
        if (item.id == id && !item.url.isEmpty())
            open_url(item.url);
    }
}

void AppShell::figure_command(int id)
{
    if (id == cmd::figure_window) {
        // Showing the window refreshes it; one already shown is refreshed here.
        if (m_figures->isVisible())
            m_figures->refresh();
        else
            m_figures->show();
        m_figures->raise();
        m_figures->activateWindow();
        m_figures->figure_list()->setFocus();
    } else if (id == cmd::figure_picture_again) {
        m_figures->download_picture();
    }
}

void AppShell::load_web_links()
{
    std::optional<QByteArray> text = read_support_file(m_folders.links_file);
    if (!text)
        text = default_file_bytes(QString::fromLatin1(links_default_resource));
    m_links = load_links(*text, m_session.current().user_links);
}

void AppShell::attach_figures_window()
{
    FiguresWindow::Parts parts{
        m_session.current(),
        m_cache,
        *m_pictures,
        m_request_log,
        [this] {
            const QItemSelectionModel *selection = m_main->set_list()->selectionModel();
            return counted_sets(m_session.current(), m_list->rows(), [selection](size_t row) {
                return selection->isRowSelected(int(row), QModelIndex());
            });
        },
        [this] {
            // Additional figures belong to the whole collection: only while the sums do not
            // cover the selection and no filter hides a set.
            const collection &c = m_session.current();
            return !has_bit(c.view_settings, view_bit::sum_selection) &&
                   m_list->rows().size() == c.sets.size();
        },
        [this](const QStringList &labels) {
            QStringList keys;
            for (const QString &label : labels)
                keys.append(label.endsWith(QStringLiteral(" *")) ? label.chopped(2) : label);
            m_list->select_set_keys(keys);
        },
        [this] { return load_endpoints(m_folders.endpoints_file); },
        [this] { return m_links; },
        [this](const QString &url) { open_url(url); },
        [this](const QString &path) { open_file(path); },
    };
    m_figures->attach(std::move(parts));
}

void AppShell::open_column_window()
{
    m_columns->open_with(m_session.current(), m_properties.catalogue(),
                         [this](std::vector<column> columns) {
                             // The layout is written with the next save; it marks no change.
                             m_session.current().columns = std::move(columns);
                             columns_changed();
                         });
}

void AppShell::columns_changed()
{
    const std::optional<size_t> keep = m_list->current_set();
    m_list->build_columns();
    m_list->refresh_list(keep);
}

void AppShell::set_title(const QString &title)
{
    m_main->setWindowTitle(title);
}

void AppShell::set_checked(int id, bool checked)
{
    if (QAction *a = m_actions.value(id); a && a->isCheckable())
        a->setChecked(checked);
}

bool AppShell::collect_pick_lists()
{
    m_pick_lists.collect_pick_lists(m_session.current());
    assign_bulk_ids(m_pick_lists);
    m_bulk_menus_stale = true;
    m_editor->form().fill_collected(m_pick_lists);
    return m_quick_page->refill_collected(m_pick_lists);
}

void AppShell::collection_replaced()
{
    load_web_links();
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

void AppShell::select_sets(const SetSelection &selection)
{
    const collection &c = m_session.current();
    m_list->select_sets([&](size_t set) { return selection.selects(c.sets[set]); });
}

void AppShell::show_extended_filter(const filter &f)
{
    const std::optional<size_t> keep = m_list->current_set();
    m_list->current_filter() = f;
    m_extended_page->show_filter_rows();
    m_main->filter_panel()->setCurrentIndex(FilterPanel::extended_page);
    m_list->refresh_list(keep);
}

void AppShell::copy_text(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void AppShell::cached_data_reloaded()
{
    m_list->rows().forget_keys();
    collect_pick_lists();
    m_list->refresh_list();
}

void AppShell::show_text(const QString &text, bool read_only)
{
    m_text->show_text(text, read_only);
}

void AppShell::show_about(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, m_main.get());
    box.exec();
}

void AppShell::hide_window(WindowId window)
{
    if (window != WindowId::main)
        window_widget(window)->close();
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
    case cmd::set_dup:
    case cmd::set_edit:
        if (const std::optional<size_t> set = m_list->current_set())
            m_editor->open_editor(*set, id == cmd::set_dup);
        break;
    default:
        break;
    }
}

void AppShell::open_url(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void AppShell::open_file(const QString &path)
{
    open_path(path);
}

void AppShell::set_panel_sizes(int info_width, int filter_height)
{
    m_main->set_panel_sizes(info_width, filter_height);
}

void AppShell::switch_info_page()
{
    InfoPanel *panel = m_main->info_panel();
    panel->setCurrentIndex(panel->currentIndex() == 0 ? 1 : 0);
}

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

void AppShell::quit_application()
{
    m_turn->stop();
    m_main->allow_close();
    m_main->close();
    QCoreApplication::exit(0);
}

std::vector<size_t> AppShell::selected_sets() const
{
    return m_list->selected_sets();
}

std::optional<size_t> AppShell::current_set() const
{
    return m_list->current_set();
}

void AppShell::set_download_area(bool running, qint64 maximum)
{
    m_main->info_panel()->download_area()->set_running(running, maximum);
}

void AppShell::show_download_progress(const download_state &state)
{
    m_main->info_panel()->download_area()->show_progress(state);
}

void AppShell::reveal_file(const QString &path)
{
    reveal_path(path);
}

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

std::unique_ptr<PageSurface> AppShell::printer_pages(const QString &job_name)
{
    return choose_printer(m_main.get(), job_name);
}

} // namespace tandora
