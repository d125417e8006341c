// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QFontMetrics;
class QLabel;
class QToolButton;

namespace tandora {

class PictureCache;

// One minifigure tile: the picture's key in the figure preview cache, the caption below the
// picture ("2 × SW0001A ★"), the tool tip's text and the part of the caption that may be
// shortened when the caption is too wide for its tile (the figure's number, never the count).
struct figure_tile
{
    QString picture_path;
    QString caption;
    QString tip;
    QString name;
};

// The caption as it fits into width pixels: whole, or with the name shortened by "…" and the
// rest kept.
QString fitted_caption(const figure_tile &tile, const QFontMetrics &metrics, int width);

// The canvas of the minifigure tiles: picture buttons of 119 by 154 with a caption line of 24
// below, laid out left to right in steps of 127, rows 186 apart. Pictures are taken from the
// cache only for the tiles that come into view, so that thousands of tiles cost no more than
// the ones on screen; every picture taken is released when its tile goes.
class FigureTiles final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FigureTiles)

public:
    static constexpr QSize button_size{119, 154};
    static constexpr int caption_height = 24;
    static constexpr int picture_height = 140;
    static constexpr int margin = 8;
    static constexpr int step_x = 127;
    static constexpr int step_y = 186;

    explicit FigureTiles(QWidget *parent = nullptr);
    ~FigureTiles() override;

    // The cache the pictures come from, with the placeholder of a missing picture.
    void set_picture_cache(PictureCache *cache, const QString &placeholder);
    // The area whose visible part decides which pictures are needed (the scroll area's
    // viewport); its width is the inner width the tiles are laid out for.
    void set_view(QWidget *viewport);

    // Replaces the tiles; the pictures of the old ones are released.
    void set_tiles(std::vector<figure_tile> tiles);
    qsizetype tile_count() const { return qsizetype(m_tiles.size()); }
    const figure_tile &tile(qsizetype index) const { return m_tiles[size_t(index)].tile; }
    QToolButton *button(qsizetype index) const { return m_tiles[size_t(index)].button; }
    QLabel *caption(qsizetype index) const { return m_tiles[size_t(index)].caption; }
    // The tile's picture file changed (downloaded): taken from the cache again.
    void reload_picture(qsizetype index);
    // Places the tiles for the inner width and takes the pictures now in view.
    void lay_out();
    // Takes the pictures of the tiles in view that have none yet.
    void load_visible();

Q_SIGNALS:
    void tile_clicked(qsizetype index);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Scrolling moves the canvas in its viewport.
    void moveEvent(QMoveEvent *event) override;

private:
    struct placed_tile
    {
        figure_tile tile;
        QToolButton *button = nullptr;
        QLabel *caption = nullptr;
        bool loaded = false; // the picture was taken from the cache
    };
    void load(placed_tile &t);
    void show_caption(placed_tile &t);
    void release_all();

    PictureCache *m_cache = nullptr;
    QString m_placeholder;
    QWidget *m_view = nullptr;
    int m_laid_out_width = -1;
    std::vector<placed_tile> m_tiles;
};

} // namespace tandora
