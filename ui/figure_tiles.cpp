// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figure_tiles.h"

#include "figures/picture_cache.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace tandora {

namespace {

// The label draws its text inside a margin of a pixel or so on either side.
constexpr int caption_margin = 4;

} // namespace

QString fitted_caption(const figure_tile &tile, const QFontMetrics &metrics, int width)
{
    // The caption is returned unshortened whenever it fits.
    if (metrics.horizontalAdvance(tile.caption) <= width)
        return tile.caption;
    // Without a name, or a name that does not appear in the caption, the whole caption is cut at
    // its right end instead.
    const qsizetype at = tile.name.isEmpty() ? -1 : tile.caption.indexOf(tile.name);
    if (at < 0)
        return metrics.elidedText(tile.caption, Qt::ElideRight, width);
    const QString before = tile.caption.left(at);
    const QString after = tile.caption.mid(at + tile.name.size());
    // The name gets whatever room the fixed parts leave. Example: the caption "2 × SW0001A ★" with
    // name "SW0001A" keeps "2 × " and " ★" whole and shortens only the number.
    const int room = width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
    // Never empty: at least the "…" stands for the name.
    QString name = metrics.elidedText(tile.name, Qt::ElideRight, std::max(room, 0));
    // When the room is zero or less, elidedText can return nothing, so the name is forced to a
    // lone "…".
    if (name.isEmpty())
        name = QStringLiteral("…");
    return before + name + after;
}

FigureTiles::FigureTiles(QWidget *parent)
    : QWidget(parent)
{
}

FigureTiles::~FigureTiles()
{
    release_all();
}

void FigureTiles::set_picture_cache(PictureCache *cache, const QString &placeholder)
{
    // Pictures taken from the old cache are released to that cache before the pointer changes, so
    // each release goes to the cache it came from.
    release_all();
    m_cache = cache;
    m_placeholder = placeholder;
}

void FigureTiles::set_view(QWidget *viewport)
{
    m_view = viewport;
    // The viewport's resize events are watched, because its size, not the canvas's, decides the
    // layout width and which tiles are visible.
    m_view->installEventFilter(this);
}

void FigureTiles::release_all()
{
    for (placed_tile &t : m_tiles) {
        // Without a cache nothing was ever taken, so nothing is released. Every tile is marked
        // unloaded either way.
        if (t.loaded && m_cache)
            m_cache->release(t.tile.picture_path);
        t.loaded = false;
    }
}

void FigureTiles::set_tiles(std::vector<figure_tile> tiles)
{
    release_all();
    // The widgets of the old tiles serve the new ones; only what is missing is made, and what
    // is left over goes.
    const size_t count = tiles.size();
    // Surplus widgets are deleted before the resize drops their pointers. Example: going from 10
    // tiles to 6 deletes the button and caption of tiles 6 to 9.
    for (size_t i = count; i < m_tiles.size(); ++i) {
        delete m_tiles[i].button;
        delete m_tiles[i].caption;
    }
    const size_t kept = std::min(count, m_tiles.size());
    m_tiles.resize(count);
    for (size_t i = 0; i < count; ++i) {
        placed_tile &t = m_tiles[i];
        t.tile = std::move(tiles[i]);
        if (i >= kept) {
            t.button = new QToolButton(this);
            t.button->setFixedSize(button_size);
            t.button->setIconSize(QSize(button_size.width() - 4, picture_height));
            t.button->setAutoRaise(true);
            t.caption = new QLabel(this);
            t.caption->setFixedSize(button_size.width(), caption_height);
            t.caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            const qsizetype index = qsizetype(i);
            // The index is fixed at creation. That is still correct after later set_tiles calls
            // because tile i always keeps the widgets at position i.
            connect(t.button, &QToolButton::clicked, this,
                    [this, index] { Q_EMIT tile_clicked(index); });
        }
        // The previous tile's picture is cleared from a reused button, and loaded is reset, so
        // load_visible fetches the new picture.
        t.button->setIcon(QIcon());
        // The whole caption and the figure's description.
        const QString tip =
            t.tile.tip.isEmpty() ? t.tile.caption : t.tile.caption + u'\n' + t.tile.tip;
        t.button->setToolTip(tip);
        t.caption->setToolTip(tip);
        show_caption(t);
        t.loaded = false;
    }
    // Forgetting the old width means the next viewport resize always lays the tiles out again.
    m_laid_out_width = -1;
    lay_out();
    for (placed_tile &t : m_tiles) {
        t.button->show();
        t.caption->show();
    }
}

void FigureTiles::show_caption(placed_tile &t)
{
    // The label's width minus caption_margin is the room the text actually has.
    t.caption->setText(
        fitted_caption(t.tile, t.caption->fontMetrics(), t.caption->width() - caption_margin));
}

void FigureTiles::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        for (placed_tile &t : m_tiles)
            show_caption(t);
    }
}

void FigureTiles::lay_out()
{
    const int inner = m_view ? m_view->width() : width();
    int x = margin;
    int y = margin;
    int bottom = 0;
    for (placed_tile &t : m_tiles) {
        t.button->move(x, y);
        t.caption->move(x, y + button_size.height());
        // bottom follows the last tile placed, which is in the lowest row because tiles are placed
        // row by row.
        bottom = y + button_size.height() + caption_height;
        // The tiles wrap when the next column would not fit. Example: inner 400 places tiles at x
        // 8, 135 and 262; the next step, 389, fails the check because 273 < 389, so the row wraps.
        if (inner - step_x < x + step_x) {
            x = margin;
            y += step_y;
        } else {
            x += step_x;
        }
    }
    m_laid_out_width = inner;
    // The minimum height makes the scroll area's canvas tall enough to scroll down to the last
    // row.
    setMinimumHeight(m_tiles.empty() ? 0 : bottom + margin);
    load_visible();
}

void FigureTiles::load(placed_tile &t)
{
    if (!m_cache)
        return;
    // The picture is scaled to picture_height. The placeholder stands in for a missing file, so
    // the cache is asked every time and loaded is set even then.
    const QImage picture = m_cache->show(t.tile.picture_path, 0, picture_height, m_placeholder);
    t.button->setIcon(QIcon(QPixmap::fromImage(picture)));
    if (!picture.isNull())
        t.button->setIconSize(picture.size());
    t.loaded = true;
}

void FigureTiles::load_visible()
{
    if (m_tiles.empty())
        return;
    // The part of the canvas the viewport shows, and a row beyond it either way.
    QRect visible = m_view ? QRect(-pos(), m_view->size()) : rect();
    visible.adjust(0, -step_y, 0, step_y);
    for (placed_tile &t : m_tiles) {
        // Loaded tiles are skipped, so scrolling back over them does not take their pictures from
        // the cache again.
        if (!t.loaded && visible.intersects(t.button->geometry()))
            load(t);
    }
}

void FigureTiles::reload_picture(qsizetype index)
{
    if (index < 0 || size_t(index) >= m_tiles.size())
        return;
    placed_tile &t = m_tiles[size_t(index)];
    // Releasing before the new show keeps the cache's count for this picture from growing with
    // each reload.
    if (t.loaded && m_cache)
        m_cache->release(t.tile.picture_path);
    load(t);
}

void FigureTiles::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    load_visible();
}

bool FigureTiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        // A change of width moves the tiles, so they are laid out again. A change of height alone
        // moves no tile; it only reveals more tiles to load.
        if (event->type() == QEvent::Resize && m_view->width() != m_laid_out_width)
            lay_out();
        else if (event->type() == QEvent::Resize)
            load_visible();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tandora
