// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "figures/web_links.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QPoint;

namespace tandora {

class MainList;
class MainWindow;
class MenuBinding;
class Program;
struct PictureCaches;
struct own_set;

// The set info panel as the current set and the selection change: the set's page with its
// preview, its links menu (the links file's links and the collection's own), the minifigure
// tiles of the selected sets with a links menu per figure, and the panel's colours for the
// appearance. Its buttons reach the program's commands by id.
class InfoPanelPresenter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoPanelPresenter)

public:
    struct Parts
    {
        Program &program;
        MainWindow &main;
        MainList &list;
        MenuBinding &menus;
        PictureCaches &pictures;
        std::function<void(int id)> run;
        std::function<void()> stop_download;
        std::function<void(const QString &url)> open_url;
        std::function<void(const QString &path)> open_file;
    };

    InfoPanelPresenter(Parts parts, QObject *parent);
    ~InfoPanelPresenter() override;

    // The links of the links file and the collection's own, read again (after a load).
    void load_web_links();
    const std::vector<web_link> &links() const { return m_links; }
    // The links menu of the current set (rebuilt with the panel), and the one of the figure
    // last asked for.
    QMenu *set_links_menu() const { return m_set_links_menu; }
    QMenu *figure_links_menu() const { return m_figure_links_menu; }

    // The page of the current set (or none), its preview and links menu.
    void update_panel();
    // The minifigure tiles of the selected sets.
    void refresh_tiles();
    // A web link of the set links menu (cmd::set_link + n) or of the last figure links menu
    // (cmd::figure_link + n); shortcuts reach it while no menu is open.
    void open_link(int id);

    // Whether the panel is drawn in the dark colours: the application's window colour is dark.
    static bool dark_appearance();

private:
    void apply_palette();
    void build_set_links_menu(const own_set &set);
    void tile_clicked(qsizetype index);
    // The figure's links menu, opened at a point on the screen.
    void show_figure_links(const QString &number, const QPoint &at);

    Parts m_parts;
    QMenu *m_set_links_menu = nullptr;
    QMenu *m_figure_links_menu = nullptr;
    std::vector<web_link> m_links;
    QString m_shown_preview;             // the set preview on screen, released when another comes
    QString m_figure_link_number;        // the figure whose links menu was built last
    std::vector<QString> m_tile_numbers; // the figure of each tile, in tile order
};

} // namespace tandora
