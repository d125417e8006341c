// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures_window.h"

#include "artwork.h"
#include "core/texts.h"
#include "figure_table_model.h"
#include "figures/picture_cache.h"
#include "list_header.h"
#include "services/download_job.h"
#include "services/set_data_cache.h"
#include "store/records.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tandora {

namespace {

// One width per column in column order. These are the minimum widths fit_columns starts from.
constexpr int column_widths[] = {55, 100, 60, 250, 130, 60, 50};
// Adding or removing a column without a width here stops compilation.
static_assert(std::size(column_widths) == FiguresWindow::column_count);

constexpr int filter_width = 200;

} // namespace

FiguresWindow::FiguresWindow(const Texts &texts, QWidget *main)
    : SecondaryWindow(WindowId::figures, content_size, true, false, main)
    , m_texts(texts)
    , m_model(new FigureTableModel(this))
    , m_list(new QTableView(this))
    , m_links_menu(new QMenu(this))
    , m_picture(new QLabel(this))
    , m_download(new QPushButton(texts.text(u"txt_fig_download"), this))
    , m_links(new QToolButton(this))
    , m_details(new QPlainTextEdit(this))
    , m_grouping(new QCheckBox(this))
    , m_total(new QLabel(this))
    , m_filter(new QLineEdit(this))
    , m_clear(new QToolButton(this))
{
    setWindowTitle(texts.text(u"MID_PopFiglist"));

    m_list->setToolTip(texts.text(u"tip_fig_liste"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    // The headers are set before any content exists, so the columns carry titles even while the
    // list is empty.
    m_model->set_rows({}, figure_headers(texts, m_sort));
    QHeaderView *header = m_list->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    // The last column takes the room the others leave, so that no blank strip follows it.
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    fit_columns();
    // Double-clicks on the picture are caught in eventFilter to open the picture file.
    m_picture->installEventFilter(this);

    m_picture->setFixedSize(picture_size);
    m_picture->setAlignment(Qt::AlignCenter);
    m_links->setToolTip(texts.text(u"tip_weblinks"));
    m_links->setIconSize(QSize(16, 16));
    m_download->setAutoDefault(false);
    m_details->setReadOnly(true);
    m_grouping->setChecked(true);
    m_filter->setToolTip(texts.text(u"tip_fig_filter"));
    m_filter->setFixedWidth(filter_width);
    m_clear->setToolTip(texts.text(u"tip_fig_filter_ex"));

    auto *picture_buttons = new QHBoxLayout;
    picture_buttons->addWidget(m_download, 1);
    picture_buttons->addWidget(m_links);
    // The side column is as wide as the picture; the list takes the rest of the width.
    auto *side_column = new QWidget(this);
    side_column->setFixedWidth(picture_size.width());
    auto *side = new QVBoxLayout(side_column);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(m_picture);
    side->addLayout(picture_buttons);
    side->addWidget(m_details, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_grouping);
    bottom->addSpacing(12);
    bottom->addWidget(m_total);
    bottom->addStretch(1);
    bottom->addWidget(m_filter);
    bottom->addWidget(m_clear);
    auto *left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addLayout(bottom);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(side_column);
    apply_artwork();

    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        // Each header click gives the next sort state, and the rows are rebuilt without building
        // the content again.
        m_sort = clicked_sort_state(m_sort, column);
        fill_list();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { show_selection(); });
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        const figure_entry *e = m_model->entry_at(index.row());
        if (!e || !m_parts)
            return;
        QStringList keys;
        // The keys of the figure's sets are collected so the main window can select all the sets
        // that contain this figure.
        for (auto it = e->sets.cbegin(); it != e->sets.cend(); ++it)
            keys.append(it.key());
        m_parts->select_sets(keys);
    });
    // A new search or grouping rebuilds the content through refresh, which does nothing while the
    // window is hidden.
    connect(m_filter, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(m_grouping, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_filter->clear();
        refresh();
        m_list->setFocus();
    });
    connect(m_download, &QPushButton::clicked, this, &FiguresWindow::download_picture);
    connect(m_links, &QToolButton::clicked, this, &FiguresWindow::open_links_menu);
}

FiguresWindow::~FiguresWindow() = default;

void FiguresWindow::attach(Parts parts)
{
    // Until attach is called, every handler that needs the main window's parts returns early.
    m_parts = std::make_unique<Parts>(std::move(parts));
}

void FiguresWindow::showEvent(QShowEvent *event)
{
    SecondaryWindow::showEvent(event);
    // Changes made while the window was hidden were skipped by refresh, so the content is built
    // anew each time the window is shown.
    refresh();
    m_list->setFocus();
}

bool FiguresWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick && m_parts) {
        if (const figure_entry *e = selected_entry(); e && e->picture_size > 0)
            m_parts->open_file(e->picture_path);
        // The double-click is consumed even when there is no picture to open, so it never reaches
        // the label.
        return true;
    }
    return SecondaryWindow::eventFilter(watched, event);
}

void FiguresWindow::refresh()
{
    if (!m_parts || !isVisible())
        return;
    const bool grouped = m_grouping->isChecked();
    figure_window_content content =
        build_figure_window(m_parts->coll, m_parts->counted_sets(), grouped, m_parts->with_extras(),
                            m_parts->cache, m_texts);
    m_total->setText(content.total_line);
    m_grouping->setText(content.grouping_label);
    m_model->set_content(std::move(content), grouped);
    fill_list();
}

// A search in force is drawn black on yellow, so that no one misses why rows are missing;
// otherwise the field has the colours of the window's palette, light or dark.
void FiguresWindow::paint_filter()
{
    // The palette is taken fresh from the application each time, so clearing the search restores
    // the current colours rather than yellow.
    QPalette palette = QApplication::palette(m_filter);
    if (!m_filter->text().isEmpty()) {
        palette.setColor(QPalette::Base, Qt::yellow);
        palette.setColor(QPalette::Text, Qt::black);
    }
    m_filter->setPalette(palette);
}

void FiguresWindow::fill_list()
{
    const QString search = m_filter->text();
    paint_filter();
    m_model->set_rows(figure_rows(m_model->content().overview, m_sort, search),
                      figure_headers(m_texts, m_sort));
    // The first row is selected after every rebuild. An empty result leaves no row selected, and
    // show_selection then hides the side column's widgets.
    if (m_model->rowCount() > 0)
        m_list->selectRow(0);
    show_selection();
}

const figure_entry *FiguresWindow::selected_entry() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? m_model->entry_at(current.row()) : nullptr;
}

void FiguresWindow::show_selection()
{
    if (!m_parts)
        return;
    PictureCache &cache = m_parts->pictures.figure_list;
    // Each picture shown is released before the next one is taken, so the cache holds at most one
    // picture for this window.
    if (!m_shown_picture.isEmpty())
        cache.release(m_shown_picture);
    const figure_entry *e = selected_entry();
    const bool shown = e != nullptr;
    m_picture->setVisible(shown);
    m_download->setVisible(shown);
    m_links->setVisible(shown);
    m_details->setVisible(shown);
    if (!e) {
        m_shown_picture.clear();
        m_picture->clear();
        return;
    }
    m_shown_picture = e->picture_path;
    // The image is scaled to the picture area's height, with the figure list placeholder when no
    // file exists.
    const QImage picture = cache.show(e->picture_path, 0, picture_size.height(),
                                      QString::fromUtf16(placeholder_figlist));
    m_picture->setPixmap(QPixmap::fromImage(picture));
    m_details->setPlainText(e->number + QStringLiteral(": ") + e->description);
}

void FiguresWindow::download_picture()
{
    const figure_entry *e = selected_entry();
    if (!e || !m_parts)
        return;
    const QString number = e->number;
    QString error;
    // On failure the error is shown with the number in upper case, and the model and picture stay
    // as they were.
    if (!fetch_minifig_image(m_parts->endpoints(), number, m_parts->cache.minifig_folder(),
                             &m_parts->log, m_texts, &error)) {
        QMessageBox::information(this, QStringLiteral("Tandora"),
                                 number.toUpper() + QStringLiteral(": ") + error);
        return;
    }
    const QFileInfo info(m_parts->cache.minifig_folder() + number + QStringLiteral(".png"));
    // A size of -1 is stored when the file is not on disk after the fetch.
    m_model->picture_stored(number, info.exists() ? info.size() : -1);
    show_selection();
}

void FiguresWindow::open_links_menu()
{
    const figure_entry *e = selected_entry();
    if (!e || !m_parts)
        return;
    // The menu is rebuilt for the selected figure each time it is opened.
    m_links_menu->clear();
    for (const link_item &item : figure_links(m_parts->links(), e->number)) {
        if (item.separator_before)
            m_links_menu->addSeparator();
        QAction *action = m_links_menu->addAction(artwork::link_icon(item.icon), item.url);
        const QString url = item.url;
        connect(action, &QAction::triggered, this, [this, url] {
            if (!url.isEmpty())
                m_parts->open_url(url);
        });
    }
    // The menu opens just below the links button's bottom-left corner.
    m_links_menu->popup(m_links->mapToGlobal(QPoint(0, m_links->height())));
}

// Every column as wide as its title with a sort mark needs, at least its own width.
void FiguresWindow::fit_columns()
{
    QHeaderView *header = m_list->horizontalHeader();
    // The titles for sort state 0 are measured. header_title_width is given room for a sort mark,
    // so the widths hold whatever sort is chosen later.
    const QStringList titles = figure_headers(m_texts, 0);
    for (int i = 0; i < column_count; ++i)
        header->resizeSection(
            i, std::max(column_widths[i], header_title_width(header, i, titles.value(i))));
}

void FiguresWindow::changeEvent(QEvent *event)
{
    SecondaryWindow::changeEvent(event);
    // Title widths depend on the font, so the columns are fitted again after a font change.
    if (event->type() == QEvent::FontChange)
        fit_columns();
    // A new palette (the desktop switched to dark) reaches the filter field too.
    if (event->type() == QEvent::PaletteChange && m_filter)
        paint_filter();
}

void FiguresWindow::apply_artwork()
{
    // A placeholder picture fills the picture area until a row is selected.
    m_picture->setPixmap(artwork::placeholder_picture(picture_size.height()));
    m_links->setIcon(artwork::button(artwork::Button::web_links));
    m_clear->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
}

} // namespace tandora
