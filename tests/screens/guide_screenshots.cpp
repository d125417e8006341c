// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the user guide: the program started on the demo collection, every window
// opened in turn and grabbed. Run by scripts/screenshot, with the offscreen platform and a
// fresh support folder (so the language dialog shows), not part of the test suite.
//
//   guide_screenshots COLLECTION "YYYY-MM-DD hh:mm:ss" OUT_FOLDER
#include "app/menu_model.h"
#include "app_shell.h"
#include "app_startup.h"
#include "core/clock.h"
#include "core/commands.h"
#include "core/texts.h"
#include "dark_palette.h"
#include "download_area.h"
#include "filter_panel.h"
#include "guide_window.h"
#include "info_panel.h"
#include "main_list.h"
#include "main_window.h"
#include "message_prompt.h"
#include "services/download_job.h"
#include "statistics_window.h"
#include "store/cache_records.h"
#include "store/records.h"
#include "text_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

using namespace tandora;

namespace {

QString out_folder;
QStringList written;

void pause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void save(const QImage &image, const QString &name)
{
    const QString path = out_folder + u'/' + name + QStringLiteral(".png");
    // Kept in the repository: the strongest compression.
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "guide_screenshots: %s not written\n", qPrintable(path));
        std::exit(1);
    }
    written.append(name);
}

void save(QWidget *widget, const QString &name)
{
    pause(120);
    save(widget->grab().toImage(), name);
}

// The window with popup menus drawn over it where they stand on the screen; height limits the
// window's part (0: all of it).
void save_with_menus(QWidget *window, const std::vector<QMenu *> &menus, const QString &name,
                     int height = 0)
{
    pause(150);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QRect area(QPoint(0, 0), QSize(window->width(), height > 0 ? height : window->height()));
    for (const QMenu *menu : menus)
        area |= QRect(menu->pos() - origin, menu->size());
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(window->palette().color(QPalette::Window));
    QPainter p(&image);
    p.drawPixmap(-area.topLeft(), window->grab(QRect(QPoint(0, 0), area.size())));
    for (QMenu *menu : menus)
        p.drawPixmap(menu->pos() - origin - area.topLeft(), menu->grab());
    p.end();
    save(image, name);
}

// Modal dialogs run their own loop: a timer grabs each under the next name waiting and closes
// it (the language dialog with English GB chosen). One nobody waits for is named and closed.
QStringList modal_names;
void serve_modal()
{
    // The program's own windows that block the main window are no dialogs: they stay.
    auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!modal || !modal->isVisible())
        return;
    if (modal_names.isEmpty()) {
        const auto *box = qobject_cast<QMessageBox *>(modal);
        std::fprintf(stderr, "guide_screenshots: unexpected dialog: %s\n",
                     qPrintable(box ? box->text() : modal->windowTitle()));
    } else {
        const QString name = modal_names.takeFirst();
        if (auto *choice = modal->findChild<QComboBox *>())
            choice->setCurrentIndex(1);
        pause(100);
        save(modal->grab().toImage(), name);
    }
    modal->accept();
}

QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        // The text as it reads, without the mark of its mnemonic.
        QString shown = action->text().section(u'\t', 0, 0);
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&');
        if (shown.replace(u'\x01', u'&') == text)
            return action;
    }
    std::fprintf(stderr, "guide_screenshots: no menu entry %s\n", qPrintable(text));
    return nullptr;
}

// The submenu of an entry opened beside it, as hovering the entry does.
QMenu *open_submenu(QMenu *menu, QAction *action)
{
    if (!action || !action->menu())
        return nullptr;
    menu->setActiveAction(action);
    QMenu *sub = action->menu();
    if (!sub->isVisible())
        sub->popup(menu->pos() + QPoint(menu->width() - 4, menu->actionGeometry(action).top()));
    return sub;
}

// The Help menu opened from the menu bar, and the guide in its window.
void save_help(MainWindow &main, AppShell &shell, const QString &suffix)
{
    QMenuBar *bar = main.menuBar();
    QAction *help = bar->actions().last();
    bar->setActiveAction(help);
    pause(150);
    QMenu *menu = help->menu();
    const int bottom = menu->geometry().bottom() - main.mapToGlobal(QPoint(0, 0)).y();
    save_with_menus(&main, {menu}, QStringLiteral("help-menu") + suffix, bottom + 40);
    menu->hide();
    bar->setActiveAction(nullptr);

    shell.shell().dispatch(cmd::manual);
    GuideWindow *guide = shell.guide_window();
    guide->resize(900, 640);
    pause(200);
    save(guide, QStringLiteral("guide-window") + suffix);
    guide->close();
}

// A set to show: collected, with downloaded data and several minifigures.
QString shown_set(const collection &c)
{
    for (const own_set &set : c.sets) {
        if (set.template_ != template_code::wishlist && set.bs && set.bs->filedate >= 0 && set.bl &&
            set.bl->minifigs.figlist.size() >= 3)
            return set_key(set);
    }
    return set_key(c.sets.front());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandora"));
    QApplication::setOrganizationName(QStringLiteral("Norvanda"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: guide_screenshots COLLECTION \"YYYY-MM-DD hh:mm:ss\" OUT\n");
        return 2;
    }
    out_folder = args[3];
    const FixedClock clock(parse_wall_clock(args[2]));

    QTimer modal_timer;
    QObject::connect(&modal_timer, &QTimer::timeout, &serve_modal);
    modal_timer.start(50);

    // The first start asks for the language, the load reports the due reminders.
    MessagePrompt prompt;
    modal_names = {QStringLiteral("language-dialog"), QStringLiteral("reminders")};
    std::unique_ptr<AppShell> shell =
        start_program({QStringLiteral("tandora"), args[1]}, prompt, clock);
    if (!shell) {
        std::fprintf(stderr, "guide_screenshots: the program did not start\n");
        return 1;
    }
    prompt.set_parent(&shell->main_window());
    const Texts &texts = shell->session().texts();
    if (!modal_names.isEmpty()) {
        std::fprintf(stderr, "guide_screenshots: no %s shown\n",
                     qPrintable(modal_names.join(u' ')));
        return 1;
    }
    MainWindow &main = shell->main_window();
    main.showNormal();
    // After the window has come back from the maximised state, which places it itself.
    pause(50);
    main.resize(1240, 760);
    shell->main_window().set_panel_sizes(127 * 2 + 26, -1);
    pause(200);

    const QString key = shown_set(shell->session().current());
    shell->main_list().select_set_keys({key});
    shell->serve_deferred();
    save(&main, QStringLiteral("main-window"));

    InfoPanel &panel = *main.info_panel();
    panel.setCurrentIndex(InfoPanel::figures_page);
    shell->serve_deferred();
    save(&panel, QStringLiteral("info-panel-figures"));
    panel.setCurrentIndex(InfoPanel::set_page);
    shell->serve_deferred();

    // The set editor on the shown set.
    shell->shell().dispatch(cmd::set_edit);
    QWidget *editor = shell->window_widget(WindowId::editor);
    save(editor, QStringLiteral("set-editor"));
    shell->window_widget(WindowId::editor)->close();

    // The quick filter: one theme, sets still sealed.
    FilterPanel &filters = *main.filter_panel();
    filters.setCurrentIndex(FilterPanel::quick_page);
    filters.quick().fields[QuickFilter::theme]->setText(QStringLiteral("harbour"));
    QComboBox *state = filters.quick().choices[QuickFilter::state];
    state->setCurrentIndex(1);
    shell->serve_deferred();
    save(&main, QStringLiteral("quick-filter"));
    filters.quick().reset->click();
    shell->serve_deferred();

    // The extended filter with a saved filter loaded.
    filters.setCurrentIndex(FilterPanel::extended_page);
    QListWidget *saved = filters.extended().saved;
    for (int row = 0; row < saved->count(); ++row) {
        if (saved->item(row)->text() == QStringLiteral("Large sets"))
            saved->setCurrentRow(row);
    }
    filters.extended().load->click();
    shell->serve_deferred();
    save(&main, QStringLiteral("extended-filter"));
    filters.extended().reset->click();
    filters.setCurrentIndex(FilterPanel::quick_page);
    shell->serve_deferred();

    // The context menu on a few selected sets, the bulk edit of the state open.
    QTableView &list = *main.set_list();
    list.selectRow(2);
    for (int row = 3; row < 6; ++row)
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    shell->serve_deferred();
    QMenu *menu = shell->list_menu();
    menu->popup(list.viewport()->mapToGlobal(list.visualRect(list.model()->index(5, 2)).center()));
    std::vector<QMenu *> open{menu};
    if (QMenu *bulk = open_submenu(menu, entry(menu, texts.text(u"menu_multi")))) {
        open.push_back(bulk);
        if (QMenu *states = open_submenu(bulk, entry(bulk, texts.text(u"VAL_State"))))
            open.push_back(states);
    }
    save_with_menus(&main, open, QStringLiteral("context-menu"));
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        (*it)->hide();
    shell->main_list().select_set_keys({key});
    shell->serve_deferred();

    shell->shell().dispatch(cmd::column_window);
    save(shell->window_widget(WindowId::columns), QStringLiteral("column-window"));
    shell->window_widget(WindowId::columns)->close();

    shell->shell().dispatch(cmd::figure_window);
    QWidget *figures = shell->window_widget(WindowId::figures);
    save(figures, QStringLiteral("minifigure-window"));

    // The statistics: a chart of each kind, then the text of the first.
    StatisticsWindow &statistics = shell->statistics_window();
    const std::pair<int, const char *> charts[] = {
        {cmd::stat_purchase_year, "statistics-per-year"},
        {cmd::stat_over_time, "statistics-over-time"},
        {cmd::stat_theme, "statistics-themes"},
    };
    for (const auto &[id, name] : charts) {
        shell->shell().dispatch(id);
        save(&statistics, QString::fromLatin1(name));
    }
    shell->shell().dispatch(cmd::stat_purchase_year);
    statistics.pages()->setCurrentIndex(StatisticsWindow::text_page);
    save(&statistics, QStringLiteral("statistics"));
    statistics.pages()->setCurrentIndex(StatisticsWindow::chart_page);
    statistics.close();

    // A download as it runs, and the download options.
    shell->set_download_area(true, 120);
    download_state running;
    running.sets_done = 37;
    running.sets_total = 120;
    running.queue_length = 120;
    running.setinfo_stored = 36;
    running.figlists_stored = 22;
    running.bytes_received = 1843200;
    running.bytes_stored = 402000;
    running.progress_text = QStringLiteral("Download 37/120: ") + key;
    running.progress_step = QStringLiteral(" - Minifigs 2/4");
    shell->show_download_progress(running);
    shell->serve_deferred();
    // The upper part of the panel, down to the end of the preview.
    const auto panel_top = [&] {
        return panel.preview()->mapTo(&panel, QPoint(0, panel.preview()->height())).y() + 12;
    };
    save_with_menus(&panel, {}, QStringLiteral("download-running"), panel_top());
    shell->set_download_area(false, 0);
    shell->serve_deferred();
    QMenu *options = shell->download_options_menu();
    QToolButton *gear = panel.download_area()->options_button();
    options->popup(gear->mapToGlobal(QPoint(0, gear->height())));
    save_with_menus(&panel, {options}, QStringLiteral("download-options"), panel_top());
    options->hide();

    modal_names = {QStringLiteral("about")};
    shell->shell().dispatch(cmd::about);
    save_help(main, *shell, QString());

    // The dark appearance.
    const QPalette light = QApplication::palette();
    QApplication::setPalette(test::dark_palette());
    pause(100);
    shell->serve_deferred();
    save(&main, QStringLiteral("main-window-dark"));
    shell->shell().dispatch(cmd::set_edit);
    save(shell->window_widget(WindowId::editor), QStringLiteral("set-editor-dark"));
    shell->window_widget(WindowId::editor)->close();
    save(figures, QStringLiteral("minifigure-window-dark"));
    shell->window_widget(WindowId::figures)->close();
    shell->shell().dispatch(cmd::stat_over_time);
    save(&statistics, QStringLiteral("statistics-over-time-dark"));
    statistics.close();
    save_help(main, *shell, QStringLiteral("-dark"));

    // A new collection: the list offers the first steps, dark and light.
    shell->shell().dispatch(cmd::new_collection);
    shell->serve_deferred();
    save(&main, QStringLiteral("empty-collection-dark"));
    QApplication::setPalette(light);
    pause(100);
    save(&main, QStringLiteral("empty-collection"));

    std::printf("%s\n", qPrintable(written.join(u' ')));
    std::fflush(stdout);
    // The program's leave procedure would ask about saving; nothing here is to be kept.
    std::_Exit(0);
}
