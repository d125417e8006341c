// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_shell.h"

#include "add_bar.h"
#include "artwork.h"
#include "changed_on_disk_bar.h"
#include "column_window.h"
#include "core/commands.h"
#include "disk_watch.h"
#include "document_opener.h"
#include "download_area.h"
#include "editing/bulk_edit.h"
#include "editing/list_actions.h"
#include "editor_form.h"
#include "editor_window.h"
#include "empty_collection_panel.h"
#include "extended_filter_page.h"
#include "figures/picture_cache.h"
#include "figures_window.h"
#include "filter_panel.h"
#include "guide_window.h"
#include "info_panel.h"
#include "info_panel_presenter.h"
#include "main_list.h"
#include "main_window.h"
#include "printer_pages.h"
#include "quick_filter_page.h"
#include "services/endpoints.h"
#include "set_list_model.h"
#include "setlist/status_sums.h"
#include "statistics_window.h"
#include "status_fields.h"
#include "text_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tandora {

QFont list_font(const Settings &settings)
{
    if (uses_desktop_font(settings))
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A size the user chose counts pixels, as it did where the settings come from.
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

} // namespace

AppShell::AppShell(std::unique_ptr<Program> program, Settings settings)
    : m_program(std::move(program))
    , m_settings(std::move(settings))
    , m_text_font(QStringLiteral("Courier New"), 12)
{
    Program &p = *m_program;
    QApplication::setFont(list_font(m_settings));

    m_main = std::make_unique<MainWindow>(p.texts());
    m_main->setWindowTitle(QStringLiteral("Tandora"));
    m_editor = new EditorWindow(p.texts(), m_main.get());
    m_columns = new ColumnWindow(p.texts(), m_main.get());
    m_text = new TextWindow(p.texts(), m_main.get());
    m_figures = new FiguresWindow(p.texts(), m_main.get());
    m_text->set_text_font(m_text_font);
    m_statistics = new StatisticsWindow(
        {p.texts(), p.prompt(), [this](const QString &job) { return printer_pages(job); }},
        m_main.get());
    m_statistics->set_text_font(m_text_font);
    m_pictures = std::make_unique<PictureCaches>(cache_limit(m_settings.setprev_mb, 50),
                                                 cache_limit(m_settings.figlist_mb, 100),
                                                 cache_limit(m_settings.figprev_mb, 100), p.clock(),
                                                 artwork::placeholder_picture(240).toImage());

    m_shell = std::make_unique<Shell>(p, m_settings, *this, m_pictures.get());
    m_list = new MainList({m_main->set_list(), m_main->status_fields(), p.session(), p.properties(),
                           p.texts(), m_shell->deferred(), m_main->empty_panel()},
                          this);
    QString home = p.folders().home;
    if (!home.endsWith(u'/'))
        home += u'/';
    m_editor->attach({p.session(), *m_list, *m_shell, p.cache(), p.pick_lists(), p.currencies(),
                      p.prompt(), p.clock(), home});
    connect(m_list, &MainList::sets_moved, m_editor, &EditorWindow::follow_moves);
    connect(m_list, &MainList::open_editor_requested, m_editor,
            [this](size_t set) { m_editor->open_editor(set, false); });
    connect(m_list, &MainList::context_menu_requested, this,
            [this](const QPoint &at) { list_menu()->popup(at); });
    FilterPanel *filters = m_main->filter_panel();
    m_quick_page = new QuickFilterPage(filters->quick(), *m_list, this);
    m_quick_page->fill_coded(p.pick_lists());
    m_extended_page = new ExtendedFilterPage(
        {filters->extended(), *m_list, p.session(), *m_shell, p.catalogue(), p.texts(), p.prompt()},
        this);
    m_menus = new MenuBinding(
        {*m_main, p.texts(), p.currencies(), p.pick_lists(),
         [this](WindowId window) { return window_widget(window); }, [this](int id) { run(id); },
         [this](const bulk_choice &choice, const std::vector<qint64> &swatches) {
             m_shell->bulk_edit(m_program->pick_lists(), choice, swatches);
         }},
        this);
    // A collection without sets offers its first steps over the list.
    connect(m_main->empty_panel(), &EmptyCollectionPanel::command_chosen, this,
            [this](int id) { run(id); });
    m_main->empty_panel()->offer_menu_of(m_menus->action(cmd::import_bs));
    m_panel = new InfoPanelPresenter(
        {p, *m_main, *m_list, *m_menus, *m_pictures, [this](int id) { run(id); },
         [this] { m_shell->stop_download(); }, [this](const QString &url) { open_url(url); },
         [this](const QString &path) { open_file(path); }},
        this);
    // Tab, order, width and appearance changes are served with the other refreshes.
    InfoPanel *panel = m_main->info_panel();
    const auto refresh_panel = [this] { m_shell->deferred().info_panel = true; };
    connect(panel, &QTabWidget::currentChanged, this, refresh_panel);
    connect(panel->tile_order_box(), &QComboBox::currentIndexChanged, this, refresh_panel);
    connect(panel, &InfoPanel::refresh_wanted, this, refresh_panel);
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

    // Another program's change of the collection file: told by the bar above the list, or
    // read again at once. Not while a dialog or the editor has the user's attention.
    m_disk_bar = new ChangedOnDiskBar(p.texts());
    m_main->set_list_bar(m_disk_bar);
    connect(m_disk_bar, &ChangedOnDiskBar::reload_clicked, this,
            [this] { m_shell->reload_from_disk(); });
    connect(m_disk_bar, &ChangedOnDiskBar::keep_clicked, this, [this] { m_shell->keep_mine(); });
    m_add_bar = new AddBar({p, *m_shell, *m_list, m_main.get(),
                            [this](const QString &text) { show_note(text); },
                            [this] { m_main->set_list_focus(); }});
    m_main->set_list_bar(m_add_bar);
    m_disk_watch = new DiskWatch(
        [this] {
            if (QApplication::activeModalWidget() || !m_main->isEnabled())
                return false;
            m_shell->check_disk();
            return true;
        },
        this);

    apply_settings();
}

AppShell::~AppShell()
{
    // A running job ends while every window still exists; then the panel gives its pictures
    // back while the caches do.
    m_shell.reset();
    delete std::exchange(m_panel, nullptr);
}

const std::vector<web_link> &AppShell::links() const
{
    return m_panel->links();
}

QMenu *AppShell::set_links_menu() const
{
    return m_panel->set_links_menu();
}

QMenu *AppShell::figure_links_menu() const
{
    return m_panel->figure_links_menu();
}

bool AppShell::dark_appearance()
{
    return InfoPanelPresenter::dark_appearance();
}

void AppShell::start(const QString &first_argument)
{
    // Shown first, so that what the load has to say (due reminders, a damaged file) stands in
    // front of the placed window.
    const Settings &s = m_settings;
    m_main->show_restored(QRect(s.main_posx, s.main_posy, s.main_width, s.main_height),
                          s.main_state != window_normal);
    // The panel sizes settle once the window has its final size.
    m_main->set_panel_sizes(s.infobox_width, s.filter_height);
    m_shell->start(first_argument);
    m_main->set_list_focus();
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
        m_panel->update_panel();
    // The tiles follow the selection and the figure lists, while their page is shown.
    if ((panel || figures) && m_main->info_panel()->currentIndex() == InfoPanel::figures_page)
        m_panel->refresh_tiles();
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

void AppShell::attach_figures_window()
{
    FiguresWindow::Parts parts{
        m_program->current(),
        m_program->cache(),
        *m_pictures,
        m_program->request_log(),
        [this] {
            const QItemSelectionModel *selection = m_main->set_list()->selectionModel();
            return counted_sets(m_program->current(), m_list->rows(), [selection](size_t row) {
                return selection->isRowSelected(int(row), QModelIndex());
            });
        },
        [this] {
            // Additional figures belong to the whole collection: only while the sums do not
            // cover the selection and no filter hides a set.
            const collection &c = m_program->current();
            return !has_bit(c.view_settings, view_bit::sum_selection) &&
                   m_list->rows().size() == c.sets.size();
        },
        [this](const QStringList &labels) {
            QStringList keys;
            for (const QString &label : labels)
                keys.append(label.endsWith(QStringLiteral(" *")) ? label.chopped(2) : label);
            m_list->select_set_keys(keys);
        },
        [this] { return load_endpoints(m_program->folders().endpoints_file); },
        [this] { return m_panel->links(); },
        [this](const QString &url) { open_url(url); },
        [this](const QString &path) { open_file(path); },
    };
    m_figures->attach(std::move(parts));
}

void AppShell::set_title(const QString &title)
{
    m_main->setWindowTitle(title);
    // The title names the file; the status bar tells its whole path on hover.
    m_main->status_fields()->setToolTip(session().title_path());
    // The title follows every load and save: so does the watch.
    m_main->setWindowFilePath(session().file_path());
    if (m_disk_watch)
        m_disk_watch->follow(session().file_path());
}

void AppShell::show_disk_bar(const QString &text, bool offer_reload)
{
    m_disk_bar->show_text(text, offer_reload);
}

void AppShell::show_note(const QString &text)
{
    StatusFields *fields = m_main->status_fields();
    constexpr int note_field = StatusFields::field_count - 1;
    fields->set_text(note_field, text);
    QTimer::singleShot(10000, fields, [fields, text] {
        if (fields->text(note_field) == text)
            fields->set_text(note_field, QString());
    });
}

void AppShell::set_checked(int id, bool checked)
{
    m_menus->set_checked(id, checked);
}

void AppShell::set_entry(int id, const QString &text, bool enabled)
{
    m_menus->set_entry(id, text, enabled);
}

bool AppShell::editing_set() const
{
    return m_editor->isVisible();
}

void AppShell::copy_text(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void AppShell::show_statistic(const statistic_result &result)
{
    m_statistics->show_statistic(result);
}

void AppShell::show_text(const QString &text, bool read_only, const QString &title)
{
    m_text->show_text(text, read_only, title);
}

void AppShell::show_about(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, m_main.get());
    box.exec();
}

void AppShell::open_url(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void AppShell::open_file(const QString &path)
{
    open_path(path);
}

void AppShell::quit_application()
{
    m_turn->stop();
    m_main->allow_close();
    m_main->close();
    QCoreApplication::exit(0);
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

std::unique_ptr<PageSurface> AppShell::printer_pages(const QString &job_name)
{
    return choose_printer(m_main.get(), job_name);
}

} // namespace tandora
