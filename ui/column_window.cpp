// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "column_window.h"

#include "artwork.h"
#include "core/texts.h"
#include "properties/catalogue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tandora {

namespace {

// Pairs each move button with its tooltip key, its picture and the move it makes.
struct move_row
{
    const char16_t *tip;
    artwork::Button picture;
    ColumnRows::Move move;
};

// The rows must follow the order of ColumnWindow::Move, since index i serves both m_moves and this
// table; the static_assert checks only the count.
constexpr move_row move_rows[] = {
    {u"tip_move_u99", artwork::Button::move_up_99, ColumnRows::Move::to_top},
    {u"tip_move_u10", artwork::Button::move_up_10, ColumnRows::Move::up_10},
    {u"tip_move_u01", artwork::Button::move_up_1, ColumnRows::Move::up_1},
    {u"tip_move_d01", artwork::Button::move_down_1, ColumnRows::Move::down_1},
    {u"tip_move_d10", artwork::Button::move_down_10, ColumnRows::Move::down_10},
    {u"tip_move_d99", artwork::Button::move_down_99, ColumnRows::Move::to_bottom},
};
static_assert(std::size(move_rows) == ColumnWindow::move_count);

struct group_row
{
    const char16_t *tip;
    const char16_t *caption; // the button "none" shows a picture instead
    ColumnRows::Group group;
};

// The rows follow the order of ColumnWindow::Group. The "none" button's empty caption is covered
// by the picture apply_artwork gives it.
constexpr group_row group_rows[] = {
    {u"tip_sel_none", u"", ColumnRows::Group::none},
    {u"tip_sel_all", u"❋", ColumnRows::Group::all},
    {u"tip_sel_editable", u"_", ColumnRows::Group::editable},
    {u"tip_sel_brickset", u"~", ColumnRows::Group::brickset},
};
static_assert(std::size(group_rows) == ColumnWindow::group_count);

constexpr int list_column_width = 250;
constexpr int button_side = 28;

// All side buttons are fixed 28 px squares, so the column of buttons keeps one width.
QToolButton *side_button(const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setToolTip(tip);
    button->setFixedSize(button_side, button_side);
    return button;
}

} // namespace

ColumnWindow::ColumnWindow(const Texts &texts, QWidget *main)
    : SecondaryWindow(WindowId::columns, content_size, false, true, main)
    , m_list(new QTreeWidget(this))
    , m_ok(new QPushButton(texts.text(u"gui_y"), this))
    , m_cancel(new QPushButton(texts.text(u"gui_n"), this))
{
    setWindowTitle(texts.text(u"MID_Colset"));

    m_list->setColumnCount(1);
    m_list->setHeaderLabels({texts.text(u"txt_column")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->resizeSection(0, list_column_width);

    auto *side = new QVBoxLayout;
    side->setSpacing(2);
    // Index i is a Move value. After up_1, an 8 px gap splits the up buttons from the down
    // buttons.
    for (size_t i = 0; i < m_moves.size(); ++i) {
        m_moves[i] = side_button(texts.text(move_rows[i].tip), this);
        connect(m_moves[i], &QToolButton::clicked, this,
                [this, move = move_rows[i].move] { move_row(move); });
        side->addWidget(m_moves[i]);
        if (i == up_1)
            side->addSpacing(8); // the up and the down buttons form two groups
    }
    side->addStretch(1);
    // The group buttons follow the stretch, so they sit at the bottom of the column.
    for (size_t i = 0; i < m_groups.size(); ++i) {
        m_groups[i] = side_button(texts.text(group_rows[i].tip), this);
        m_groups[i]->setText(QString::fromUtf16(group_rows[i].caption));
        connect(m_groups[i], &QToolButton::clicked, this,
                [this, group = group_rows[i].group] { select_group(group); });
        side->addWidget(m_groups[i]);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);

    // Neither button becomes the default when focused.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    apply_artwork();

    connect(m_list, &QTreeWidget::itemChanged, this, &ColumnWindow::item_changed);
    connect(m_ok, &QPushButton::clicked, this, &ColumnWindow::apply_columns);
    // Cancel only closes; the hidden handler below then drops the edits.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    // However the window goes, what was not applied is dropped; the next opening starts afresh.
    connect(this, &SecondaryWindow::hidden, this, [this] {
        // With the working copy emptied, fill_list(-1) clears the list and makes no row current.
        m_applied = nullptr;
        m_rows = ColumnRows();
        fill_list(-1);
    });
}

void ColumnWindow::open_with(const collection &c, const Catalogue &catalogue,
                             std::function<void(std::vector<column>)> applied)
{
    // Each opening builds a fresh working copy from the collection, whatever was edited before.
    m_rows = ColumnRows(c, catalogue);
    m_applied = std::move(applied);
    fill_list(0);
    show();
    raise();
    activateWindow();
    m_list->setFocus(Qt::OtherFocusReason);
}

void ColumnWindow::fill_list(int current)
{
    // While the list is rebuilt, itemChanged is ignored, so check states set here are not taken
    // for the user's ticks.
    m_filling = true;
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(m_rows.size()));
    for (const column_row &row : m_rows.rows()) {
        auto *item = new QTreeWidgetItem(QStringList{row.text});
        item->setIcon(0, artwork::kind_icon(row.icon));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.shown ? Qt::Checked : Qt::Unchecked);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // An index of -1 or one past the rows leaves no current row.
    if (current >= 0 && current < items.size()) {
        m_list->setCurrentItem(items[current]);
        m_list->scrollToItem(items[current]);
    }
    m_filling = false;
}

void ColumnWindow::item_changed(QTreeWidgetItem *item)
{
    if (m_filling)
        return;
    // The list is built from the rows in order, so an item's position is its index in the working
    // copy.
    m_rows.set_shown(size_t(m_list->indexOfTopLevelItem(item)), item->checkState(0) == Qt::Checked);
}

void ColumnWindow::move_row(ColumnRows::Move move)
{
    // Without a current row the index is -1 and nothing moves; focus still returns to the list.
    // Otherwise the list is rebuilt with the current row at the index the move returns.
    const int current = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (current >= 0)
        fill_list(int(m_rows.move(size_t(current), move)));
    m_list->setFocus(Qt::OtherFocusReason);
}

void ColumnWindow::select_group(ColumnRows::Group group)
{
    m_rows.select(group);
    // The same row index stays current after the ticks change.
    fill_list(m_list->indexOfTopLevelItem(m_list->currentItem()));
    m_list->setFocus(Qt::OtherFocusReason);
}

void ColumnWindow::apply_columns()
{
    // The columns and the callback are taken before close, because hiding resets m_rows and clears
    // m_applied; without these copies the callback would be null.
    std::vector<column> columns = m_rows.columns();
    const auto applied = m_applied;
    close();
    if (applied)
        applied(std::move(columns));
}

void ColumnWindow::apply_artwork()
{
    for (size_t i = 0; i < m_moves.size(); ++i)
        m_moves[i]->setIcon(artwork::button(move_rows[i].picture));
    // Only the "none" group button gets a picture; the others show their text captions.
    m_groups[select_none]->setIcon(artwork::button(artwork::Button::remove));
}

} // namespace tandora
