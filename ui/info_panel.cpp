// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "info_panel.h"

#include "artwork.h"
#include "core/texts.h"
#include "download_area.h"
#include "figure_tiles.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tandora {

namespace {

// The tile orders: entry 0 keeps the figures as collected, the others sort by a key both ways.
struct tile_order_row
{
    const char16_t *key;
    const char16_t *arrow; // nullptr for the order without direction
};

// Each row's index is the value that tile_order() returns and set_tile_order() takes. Row 0 is the
// collected order and has no arrow. Each sort key then appears twice, ascending before descending,
// so index 3 is "fig_sort_num" with ▲ and index 4 is the same key with ▼.
constexpr tile_order_row tile_orders[] = {
    {u"fig_sort_set", nullptr}, {u"fig_sort_fid", u" ▲"}, {u"fig_sort_fid", u" ▼"},
    {u"fig_sort_num", u" ▲"},   {u"fig_sort_num", u" ▼"}, {u"fig_sort_des", u" ▲"},
    {u"fig_sort_des", u" ▼"},   {u"fig_sort_ins", u" ▲"}, {u"fig_sort_ins", u" ▼"},
};
// Ties the table to tile_order_count, which set_tile_order uses as its upper bound. A row added
// without raising the count stops the build.
static_assert(std::size(tile_orders) == InfoPanel::tile_order_count);

const QColor help_colour(136, 136, 136);
// Outer edges of the set blocks use twice this value (8 px); spacing inside blocks and around the
// order box uses it once (4 px).
constexpr int page_margin = 4;

// A line of the blocks: it wraps, and a long text never holds the panel wide.
QLabel *text_line(QWidget *parent, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(parent);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    // With the Ignored horizontal policy the layout disregards the label's text width. The label
    // takes the width it is given and wraps within it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Only the Window role is set. The colour shows only on widgets that fill their own background, as
// the two blocks and the tile canvas do.
void set_background(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace

InfoPanel::InfoPanel(const Texts &texts, QWidget *parent)
    : QTabWidget(parent)
{
    // The tabs are added in the order of InfoPanel::Page: set_page is index 0 and figures_page is
    // index 1.
    addTab(make_set_page(texts), texts.text(u"panel_setinfo"));
    addTab(make_figures_page(texts), texts.text(u"panel_figinfo"));
    // Both pages must already exist here, because apply_colours touches m_upper, m_lower and
    // m_canvas. The light colours chosen here stand until apply_colours is called again.
    apply_colours(panel_colours(false));
}

QWidget *InfoPanel::make_set_page(const Texts &texts)
{
    auto *page = new QWidget;
    // Kept for preview_width() and for the resize watch in eventFilter.
    m_set_page = page;
    m_help = new QLabel(texts.text(u"txt_listhelp"), page);
    m_help->setAlignment(Qt::AlignCenter);
    m_help->setWordWrap(true);
    m_help->setMargin(page_margin * 2);
    QPalette grey = m_help->palette();
    grey.setColor(QPalette::WindowText, help_colour);
    m_help->setPalette(grey);

    // The containers lie in the same cell as the help line and over it.
    auto *blocks = new QWidget(page);
    // The blocks are built without a parent and moved into the container afterwards.
    m_upper = make_head_block(texts);
    m_lower = make_details_block();
    m_upper->setParent(blocks);
    m_lower->setParent(blocks);
    auto *column = new QVBoxLayout(blocks);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_upper);
    column->addWidget(m_lower);
    column->addStretch(1);
    // Both blocks start hidden, so the help line is what a new panel shows.
    m_upper->hide();
    m_lower->hide();
    // On the head block the filter watches show and hide, to toggle the help line. On the page it
    // watches width changes, to ask for a refresh.
    m_upper->installEventFilter(this);
    page->installEventFilter(this);

    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_help, 0, 0);
    // Both widgets share cell 0,0. The container is added second, so it lies over the help line.
    // It fills no background of its own.
    layout->addWidget(blocks, 0, 0);
    return page;
}

QWidget *InfoPanel::make_head_block(const Texts &texts)
{
    auto *block = new QWidget;
    block->setAutoFillBackground(true);
    m_title = text_line(block, Qt::AlignCenter);
    QFont big = m_title->font();
    big.setBold(true);
    // pixelSize() is -1 for a font set in points, so the real pixel size from QFontInfo is taken
    // when larger. That size is then scaled by 4/3 in integer arithmetic: 12 px gives 16, 13 px
    // gives 17.
    big.setPixelSize(std::max(big.pixelSize(), QFontInfo(big).pixelSize()) * 4 / 3);
    m_title->setFont(big);
    m_copies = new QLabel(block);
    m_copies->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edit = new QPushButton(texts.text(u"menu_set_edit") + QStringLiteral("..."), block);
    m_edit->setAutoDefault(false);
    m_edit->setIcon(artwork::button(artwork::Button::edit));
    m_links = new QToolButton(block);
    m_links->setToolTip(texts.text(u"tip_weblinks"));
    m_links->setIcon(artwork::button(artwork::Button::web_links));
    m_links->setIconSize(QSize(16, 16));
    m_edited = text_line(block, Qt::AlignCenter);
    m_download = new DownloadArea(texts, block);

    // The copies sit at the right of the title's row, over it.
    auto *title_row = new QGridLayout;
    title_row->addWidget(m_title, 0, 0);
    title_row->addWidget(m_copies, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_edit, 1);
    buttons->addWidget(m_links);
    auto *layout = new QVBoxLayout(block);
    // The margins are 8 px on the left, top and right and 4 px at the bottom, so the details
    // block's own top margin follows closely.
    layout->setContentsMargins(page_margin * 2, page_margin * 2, page_margin * 2, page_margin);
    layout->setSpacing(page_margin);
    layout->addLayout(title_row);
    layout->addLayout(buttons);
    layout->addWidget(m_edited);
    layout->addWidget(m_download);
    return block;
}

QWidget *InfoPanel::make_details_block()
{
    auto *block = new QWidget;
    block->setAutoFillBackground(true);
    m_name = text_line(block, Qt::AlignCenter);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_theme = text_line(block);
    m_year = text_line(block);
    m_pieces = text_line(block);
    m_minifigs = text_line(block);
    m_available = text_line(block);
    m_preview = new QLabel(block);
    m_preview->setAlignment(Qt::AlignCenter);
    // The picture is made for the panel's width; it must never hold the panel wider.
    m_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The filter turns a double-click on the preview into preview_double_clicked.
    m_preview->installEventFilter(this);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(page_margin * 2, page_margin * 2, page_margin * 2, page_margin * 2);
    layout->setSpacing(2);
    layout->addWidget(m_name);
    layout->addSpacing(page_margin);
    layout->addWidget(m_theme);
    layout->addWidget(m_year);
    layout->addWidget(m_pieces);
    layout->addWidget(m_minifigs);
    layout->addWidget(m_available);
    layout->addSpacing(page_margin);
    layout->addWidget(m_preview);
    return block;
}

QWidget *InfoPanel::make_figures_page(const Texts &texts)
{
    auto *page = new QWidget;
    m_order = new QComboBox(page);
    // Items are added in table order, so the combo box index equals the table index.
    for (const tile_order_row &row : tile_orders) {
        QString text = texts.text(row.key);
        if (row.arrow)
            text += QString::fromUtf16(row.arrow);
        m_order->addItem(text);
    }
    // The panel may be made narrow; the drop-down must not hold it wide.
    m_order->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this and the policy above, the box asks only for room for about four characters,
    // however long the order names are.
    m_order->setMinimumContentsLength(4);

    m_tiles = new QScrollArea(page);
    // The canvas is resized to the viewport. Its minimum height, not its size hint, then sets how
    // far the area scrolls.
    m_tiles->setWidgetResizable(true);
    // Without a horizontal scroll bar the tiles must fit the viewport's width.
    m_tiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_canvas = new FigureTiles;
    m_canvas->setAutoFillBackground(true);
    m_tiles->setWidget(m_canvas);
    m_canvas->set_view(m_tiles->viewport());

    // The tile area spans the page's full width, so that a panel width of 127 per tile column
    // plus 26 holds exactly that many columns beside the scroll bar.
    m_tiles->setFrameShape(QFrame::NoFrame);
    auto *order_row = new QHBoxLayout;
    order_row->setContentsMargins(page_margin, page_margin, page_margin, page_margin);
    order_row->addWidget(m_order);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(order_row);
    // The stretch gives the tile area all height below the order row.
    layout->addWidget(m_tiles, 1);
    return page;
}

void InfoPanel::apply_colours(const panel_palette &colours)
{
    set_background(m_upper, QColor::fromRgb(colours.head));
    set_background(m_lower, QColor::fromRgb(colours.details));
    // tiles_default takes the application's window colour as it is at this call. It follows a
    // palette change only when this is called again.
    set_background(m_canvas, colours.tiles_default ? QApplication::palette().color(QPalette::Window)
                                                   : QColor::fromRgb(colours.tiles));
    // Stored for show_set. A title already on screen keeps its colour until the next show_set.
    m_unknown_title = QColor::fromRgb(colours.unknown_title);
}

void InfoPanel::show_no_set()
{
    m_upper->hide();
    m_lower->hide();
    // The texts stay as they were. Only the blocks are hidden and the picture is dropped.
    m_preview->clear();
}

void InfoPanel::show_set(const set_info &info, const QImage &preview)
{
    m_title->setText(info.title);
    // The block's own text colour, unless Brickset does not know the set.
    QPalette title;
    if (info.unknown_to_brickset)
        title.setColor(QPalette::WindowText, m_unknown_title);
    m_title->setPalette(title);
    m_copies->setText(info.copies);
    m_edited->setText(info.edited_line);
    m_download->set_received_line(info.received_line);
    // Showing the head block hides the help line through eventFilter.
    m_upper->show();
    // Without catalogue data only the head block shows, and any earlier preview is cleared.
    if (!info.has_data) {
        m_lower->hide();
        m_preview->clear();
        return;
    }
    m_name->setText(info.name);
    m_theme->setText(info.theme_line);
    m_year->setText(info.year_line);
    m_pieces->setText(info.pieces_line);
    m_minifigs->setText(info.minifigs_line);
    // Empty lines are hidden, so no blank rows are left between the other data lines.
    m_minifigs->setVisible(!info.minifigs_line.isEmpty());
    m_available->setText(info.available_line);
    m_available->setVisible(!info.available_line.isEmpty());
    if (preview.isNull()) {
        m_preview->clear();
        m_preview->hide();
    } else {
        m_preview->setPixmap(QPixmap::fromImage(preview));
        // The vertical policy is Fixed, so the label's height is set to the picture's. A 200 px
        // tall preview makes a 200 px tall label.
        m_preview->setFixedHeight(preview.height());
        m_preview->show();
    }
    m_lower->show();
}

int InfoPanel::preview_width() const
{
    // A page 300 px wide gives 284. A collapsed page gives zero or less, which update_panel takes
    // as no room for a preview.
    return m_set_page->width() - preview_room;
}

int InfoPanel::tile_order() const
{
    // currentIndex() is -1 while the box has no current item; that case reads as order 0.
    return std::max(m_order->currentIndex(), 0);
}

void InfoPanel::set_tile_order(int index)
{
    // For example, 9 or -1 both select order 0.
    m_order->setCurrentIndex(index >= 0 && index < tile_order_count ? index : 0);
}

int InfoPanel::frame_width() const
{
    // Measured on a reference rectangle, so that it holds also while the panel is collapsed
    // or not yet laid out.
    constexpr int reference = 1000;
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, reference, reference);
    const QRect pages = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    // If the style gives the contents a width of 996 in the 1000 px frame, the result is 4: the
    // width the frame takes on the left and right together.
    return reference - pages.width();
}

bool InfoPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The help line is hidden exactly while the head block is shown. ShowToParent and HideToParent
    // come from the head block's own show() and hide(), not from a change of the panel's
    // visibility.
    if (watched == m_upper &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_help->setHidden(!m_upper->isHidden());
    if (watched == m_preview && event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT preview_double_clicked();
        // Returning true keeps the label from handling the double-click as well.
        return true;
    }
    // Only a change of width counts. m_page_width starts at -1, so the first resize always asks
    // for a refresh, and height changes never do.
    if (watched == m_set_page && event->type() == QEvent::Resize &&
        m_set_page->width() != m_page_width) {
        m_page_width = m_set_page->width();
        Q_EMIT refresh_wanted();
    }
    return QTabWidget::eventFilter(watched, event);
}

void InfoPanel::changeEvent(QEvent *event)
{
    // The panel's own palette is never set: a change comes from the application's.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        Q_EMIT refresh_wanted();
    QTabWidget::changeEvent(event);
}

} // namespace tandora
