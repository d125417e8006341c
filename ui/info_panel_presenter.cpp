// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "info_panel_presenter.h"

#include "app/program.h"
#include "artwork.h"
#include "chart_builder.h"
#include "core/commands.h"
#include "core/support_files.h"
#include "core/user_prompt.h"
#include "download_area.h"
#include "figure_tiles.h"
#include "figures/figure_overview.h"
#include "figures/picture_cache.h"
#include "figures/set_info.h"
#include "filter_panel.h"
#include "info_panel.h"
#include "main_list.h"
#include "main_window.h"
#include "menu_binding.h"
#include "properties/currency_table.h"
#include "properties/property_scope.h"
#include "properties/property_values.h"
#include "services/download_job.h"
#include "services/endpoints.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace tandora {

namespace {

// The point below a button where its popup opens.
QPoint below(const QWidget *button)
{
    // The global position of the button's lower left corner, so the popup opens just below the
    // button.
    return button->mapToGlobal(QPoint(0, button->height()));
}

} // namespace

InfoPanelPresenter::InfoPanelPresenter(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
    MainWindow &main = m_parts.main;
    // Both menus have the main window as Qt parent, which deletes them with it.
    m_set_links_menu = new QMenu(&main);
    m_figure_links_menu = new QMenu(&main);
    InfoPanel *panel = main.info_panel();
    DownloadArea *downloads = panel->download_area();
    // The download button goes the same way as the command, through run with its id.
    connect(downloads, &DownloadArea::download_clicked, this,
            [this] { m_parts.run(cmd::data_receive); });
    connect(downloads, &DownloadArea::options_clicked, this, [this, downloads] {
        m_parts.menus.download_options_menu()->popup(below(downloads->options_button()));
    });
    connect(downloads, &DownloadArea::stop_clicked, this, [this] { m_parts.stop_download(); });
    connect(panel->edit_button(), &QPushButton::clicked, this,
            [this] { m_parts.run(cmd::set_edit); });
    connect(panel->links_button(), &QToolButton::clicked, this,
            [this, panel] { m_set_links_menu->popup(below(panel->links_button())); });
    connect(panel, &InfoPanel::preview_double_clicked, this, [this] {
        // Opens only a preview the panel actually shows, and only while its path still names an
        // existing file. With no preview shown the path is empty and nothing happens.
        if (!m_shown_preview.isEmpty() && QFileInfo(m_shown_preview).isFile())
            m_parts.open_file(m_shown_preview);
    });
    // The tiles take their pictures from the figure preview cache. The placeholder name is used
    // for figures without a picture.
    panel->tile_canvas()->set_picture_cache(&m_parts.pictures.figure_previews,
                                            QString::fromUtf16(placeholder_figprev));
    connect(panel->tile_canvas(), &FigureTiles::tile_clicked, this,
            &InfoPanelPresenter::tile_clicked);
}

InfoPanelPresenter::~InfoPanelPresenter()
{
    // The tiles give their pictures back while the caches still exist: the windows outlive
    // the caches.
    m_parts.main.info_panel()->tile_canvas()->set_picture_cache(nullptr, QString());
}

bool InfoPanelPresenter::dark_appearance()
{
    return is_dark(QApplication::palette());
}

void InfoPanelPresenter::apply_palette()
{
    // The info panel and both filter forms get their colours from the same set, chosen for the
    // application's current palette.
    const panel_palette colours = panel_colours(dark_appearance());
    m_parts.main.info_panel()->apply_colours(colours);
    FilterPanel *filters = m_parts.main.filter_panel();
    for (QWidget *form : {filters->quick_form(), filters->extended_form()}) {
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(colours.filters));
        form->setPalette(palette);
    }
}

void InfoPanelPresenter::load_web_links()
{
    std::optional<QByteArray> text = read_support_file(m_parts.program.folders().links_file);
    // When the links file yields nothing, the default bytes from the program's resources are used
    // instead.
    if (!text)
        text = default_file_bytes(QString::fromLatin1(links_default_resource));
    // The whole list is replaced. The menus read it only when they are built, so a menu already
    // built keeps its old entries.
    m_links = load_links(*text, m_parts.program.current().user_links);
}

void InfoPanelPresenter::update_panel()
{
    // Colours are applied on every update, so a palette change reaches the panel through
    // refresh_wanted.
    apply_palette();
    InfoPanel *panel = m_parts.main.info_panel();
    PictureCache &previews = m_parts.pictures.set_previews;
    const std::optional<size_t> position = m_parts.list.current_set();
    const collection &c = m_parts.program.current();
    // No current set, or a position beyond the collection's sets: the links menu is emptied and
    // the help line shows.
    if (!position || *position >= c.sets.size()) {
        m_set_links_menu->clear();
        panel->show_no_set();
        return;
    }
    const own_set &set = c.sets[*position];
    build_set_links_menu(set);
    // The list's count of sets per key, kept up to date with the contents.
    const PropertyContext &ctx =
        m_parts.program.properties().context(c, PropertyScope::Quantities::keep);
    // A set whose key is not counted is shown as one copy.
    const qint64 copies = ctx.quantities.value(set_key(set), 1);
    const set_info info =
        describe_set(c, set, copies, m_parts.program.texts(), ctx.currency.uvp_get);
    QImage preview;
    // The previous preview is given back to the cache before another is asked for, also when the
    // same set is shown again.
    if (!m_shown_preview.isEmpty())
        previews.release(m_shown_preview);
    m_shown_preview.clear();
    // A preview is requested only for a set with data and a positive width. On a page 10 px wide
    // the width is -6, so no preview is requested and m_shown_preview stays empty.
    if (info.has_data && panel->preview_width() > 0) {
        m_shown_preview = info.preview_path;
        preview = previews.show(info.preview_path, panel->preview_width(), 0);
    }
    panel->show_set(info, preview);
}

void InfoPanelPresenter::build_set_links_menu(const own_set &set)
{
    m_set_links_menu->clear();
    for (const link_item &item :
         set_links(m_links, set.number, set.version, set_data(set).barcode.EAN)) {
        if (item.separator_before)
            m_set_links_menu->addSeparator();
        // Letter codes count from 97 for "A", as the links' letters do from "a".
        const int shortcut =
            item.shortcut_letter ? key::shift | key::alt | item.shortcut_letter : 0;
        // The entry's id is the command id that open_link later receives.
        m_parts.menus.add_link_entry(m_set_links_menu, artwork::link_icon(item.icon),
                                     entry_text(item.url, shortcut, m_parts.program.texts()),
                                     item.id);
    }
}

void InfoPanelPresenter::refresh_tiles()
{
    InfoPanel *panel = m_parts.main.info_panel();
    const FigureOverview overview =
        build_overview(m_parts.program.current(), m_parts.list.selected_sets(), false,
                       m_parts.program.cache().minifig_folder());
    std::vector<figure_tile> tiles;
    // The numbers are rebuilt with the tiles, so tile i always belongs to m_tile_numbers[i].
    m_tile_numbers.clear();
    for (const size_t i : tile_order(overview, panel->tile_order())) {
        const figure_entry &e = overview.entries()[i];
        // A quantity of 2 and the number "abc012" give "2 × ABC012". A figure with insets_count
        // above zero gets the exclusivity mark after a blank.
        QString caption = QString::number(e.quantity) + QStringLiteral(" × ") + e.number.toUpper();
        if (e.insets_count > 0)
            caption += u' ' + exclusivity_mark(e.insets_count);
        tiles.push_back({e.picture_path, caption, e.description, e.number.toUpper()});
        // The number is kept in its original case; the links menu and the picture download use it.
        m_tile_numbers.push_back(e.number);
    }
    panel->tile_canvas()->set_tiles(std::move(tiles));
    panel->tile_order_box()->setToolTip(m_parts.program.texts().text(u"VAL_FigAnz") +
                                        QStringLiteral(":  ") + QString::number(overview.count()));
}

void InfoPanelPresenter::tile_clicked(qsizetype index)
{
    FigureTiles *tiles = m_parts.main.info_panel()->tile_canvas();
    // An index outside either list is ignored.
    if (index < 0 || index >= tiles->tile_count() || size_t(index) >= m_tile_numbers.size())
        return;
    const QString number = m_tile_numbers[size_t(index)];
    const QString path = tiles->tile(index).picture_path;
    // A missing file has size 0 just like an empty one, so both cases lead to a download. A
    // non-empty picture opens the figure's links menu instead.
    if (QFileInfo(path).size() > 0) {
        show_figure_links(number, below(tiles->button(index)));
        return;
    }
    Program &program = m_parts.program;
    QString error;
    // If the download fails, a message names the figure in upper case and gives the error. The
    // tile keeps its current picture.
    if (!fetch_minifig_image(load_endpoints(program.folders().endpoints_file), number,
                             program.cache().minifig_folder(), &program.request_log(),
                             program.texts(), &error)) {
        program.prompt().message(number.toUpper() + QStringLiteral(": ") + error,
                                 UserPrompt::Icon::Information);
        return;
    }
    // Only the clicked tile reloads its picture. The links menu opens on a later click.
    tiles->reload_picture(index);
}

void InfoPanelPresenter::show_figure_links(const QString &number, const QPoint &at)
{
    // Remembered so that open_link can rebuild the same figure's list.
    m_figure_link_number = number;
    m_figure_links_menu->clear();
    for (const link_item &item : figure_links(m_links, number)) {
        if (item.separator_before)
            m_figure_links_menu->addSeparator();
        // Figure entries show the bare URL, without the shortcut text that set entries carry.
        m_parts.menus.add_link_entry(m_figure_links_menu, artwork::link_icon(item.icon), item.url,
                                     item.id);
    }
    m_figure_links_menu->popup(at);
}

void InfoPanelPresenter::open_link(int id)
{
    // The URL is made again from the links and the set or figure, as the menu made it.
    std::vector<link_item> items;
    // Ids from cmd::figure_link upwards belong to the last figure menu. Lower ids are set links,
    // built for the set that is current when this runs.
    if (id >= cmd::figure_link) {
        if (!m_figure_link_number.isEmpty())
            items = figure_links(m_links, m_figure_link_number);
    } else {
        const std::optional<size_t> position = m_parts.list.current_set();
        const collection &c = m_parts.program.current();
        if (position && *position < c.sets.size()) {
            const own_set &set = c.sets[*position];
            items = set_links(m_links, set.number, set.version, set_data(set).barcode.EAN);
        }
    }
    for (const link_item &item : items) {
        // Every item whose id matches and whose URL is not empty is opened.
        if (item.id == id && !item.url.isEmpty())
            m_parts.open_url(item.url);
    }
}

} // namespace tandora
