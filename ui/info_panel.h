// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "figure_tiles.h"
#include "figures/set_info.h"

#include <QTabWidget>

class QComboBox;
class QImage;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tandora {

class DownloadArea;
class Texts;

// The panel beside the set list. The set info page shows a grey help line until a set is
// current; over it lie the upper container (the head block: the set's key and copies, its
// edit and links buttons, the edited line and the download controls) and the lower container
// (the details block: the catalogue data and the preview), both hidden at start. The
// minifigure page has the tile order and the scrolling area of figure tiles.
class InfoPanel final : public QTabWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoPanel)

public:
    enum Page { set_page, figures_page };
    static constexpr int tile_order_count = 9;
    // The preview leaves this much of the page's width free.
    static constexpr int preview_room = 16;

    explicit InfoPanel(const Texts &texts, QWidget *parent = nullptr);

    QLabel *help_line() const { return m_help; }
    QWidget *upper_container() const { return m_upper; }
    QWidget *lower_container() const { return m_lower; }
    DownloadArea *download_area() const { return m_download; }

    // The head block.
    QLabel *title() const { return m_title; }
    QLabel *copies() const { return m_copies; }
    QPushButton *edit_button() const { return m_edit; }
    QToolButton *links_button() const { return m_links; }
    QLabel *edited_line() const { return m_edited; }
    // The details block.
    QLabel *name() const { return m_name; }
    QLabel *theme_line() const { return m_theme; }
    QLabel *year_line() const { return m_year; }
    QLabel *pieces_line() const { return m_pieces; }
    QLabel *minifigs_line() const { return m_minifigs; }
    QLabel *available_line() const { return m_available; }
    QLabel *preview() const { return m_preview; }

    // The blocks' colours, and the tile area's (E, or the window's own background).
    void apply_colours(const panel_palette &colours);
    // No set is current: the help line shows.
    void show_no_set();
    // The set as described; the preview (a null image shows none) and the title in the colour
    // of a set Brickset does not know when the description says so.
    void show_set(const set_info &info, const QImage &preview);
    // The width the preview is made for: the page's inner width less the room.
    int preview_width() const;

    QComboBox *tile_order_box() const { return m_order; }
    // The chosen tile order, 0 to 8; an index outside that range chooses 0.
    int tile_order() const;
    void set_tile_order(int index);
    QScrollArea *tile_area() const { return m_tiles; }
    // The widget inside the tile area that carries the tiles; its minimum height sets how far
    // the area scrolls.
    FigureTiles *tile_canvas() const { return m_canvas; }

    // The width of the panel around its pages (frame), so that the page width can be set
    // through the panel's width.
    int frame_width() const;

Q_SIGNALS:
    void preview_double_clicked();
    // The set page got another width (the preview is made for it), or the application's
    // palette changed (light or dark): the panel wants a refresh.
    void refresh_wanted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *make_set_page(const Texts &texts);
    QWidget *make_head_block(const Texts &texts);
    QWidget *make_details_block();
    QWidget *make_figures_page(const Texts &texts);

    QWidget *m_set_page = nullptr;
    QLabel *m_help = nullptr;
    QWidget *m_upper = nullptr;
    QWidget *m_lower = nullptr;
    DownloadArea *m_download = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_copies = nullptr;
    QPushButton *m_edit = nullptr;
    QToolButton *m_links = nullptr;
    QLabel *m_edited = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_theme = nullptr;
    QLabel *m_year = nullptr;
    QLabel *m_pieces = nullptr;
    QLabel *m_minifigs = nullptr;
    QLabel *m_available = nullptr;
    QLabel *m_preview = nullptr;
    QColor m_unknown_title;
    QComboBox *m_order = nullptr;
    QScrollArea *m_tiles = nullptr;
    FigureTiles *m_canvas = nullptr;
    int m_page_width = -1;
};

} // namespace tandora
