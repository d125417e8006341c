// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended_filter_page.h"

#include "app/session.h"
#include "app/shell.h"
#include "artwork.h"
#include "core/texts.h"
#include "main_list.h"
#include "properties/catalogue.h"
#include "setlist/extended_filter.h"
#include "setlist/saved_filters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tandora {

namespace {

// Both widths are minimum contents lengths in characters, given to shared_combo, so a row's boxes
// never shrink below them when the canvas is narrow.
constexpr int property_length = 18; // characters the drop-downs of a row show at least
constexpr int operator_length = 12;

QToolButton *row_button(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(tip);
    return button;
}

// Each row's combo box gets the one model passed in, so the entries exist once however many rows
// are made. Choosing an entry in one row moves only that box's current index, not the others'.
QComboBox *shared_combo(QStandardItemModel *model, int length, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setModel(model);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(length);
    combo->setMaxVisibleItems(20);
    return combo;
}

} // namespace

// The two models are filled once and never change. The rows are then built from the current
// filter, and the saved list opens with its first entry selected (nullopt falls back to row 0).
ExtendedFilterPage::ExtendedFilterPage(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
    , m_properties(new QStandardItemModel(this))
    , m_operators(new QStandardItemModel(this))
{
    // The entries of the two drop-downs are the same in every row: one model each serves all.
    for (const property_def &def : property_table()) {
        auto *item =
            new QStandardItem(artwork::kind_icon(kind_icon(def.kind)),
                              condition_property_text(parts.catalogue, parts.texts, def.valID));
        // The property id rides along as item data, so show_filter_rows can find a row's entry
        // with findData and add_row's lambda can read the id back from the chosen entry.
        item->setData(def.valID, Qt::UserRole);
        m_properties->appendRow(item);
    }
    // Row n of the operator model stands for operator n, so a box's current index and condi::opera
    // are the same number both ways.
    for (qint64 opera = 0; opera < operator_count; ++opera) {
        m_operators->appendRow(new QStandardItem(artwork::kind_icon(operator_icon(opera)),
                                                 operator_text(parts.texts, opera)));
    }

    const ExtendedFilterControls &c = parts.controls;
    // Shown only while the filter has no conditions. Inserting at size() appends, which for an
    // empty filter is the first condition.
    connect(c.add_first, &QToolButton::clicked, this,
            [this] { insert_condition(current().condis.size()); });
    connect(c.reset, &QToolButton::clicked, this, &ExtendedFilterPage::reset);
    connect(c.case_sensitive, &QCheckBox::toggled, this, &ExtendedFilterPage::mirror_options);
    connect(c.invert, &QCheckBox::toggled, this, &ExtendedFilterPage::mirror_options);
    connect(c.logic, &QComboBox::currentIndexChanged, this, &ExtendedFilterPage::mirror_options);

    connect(c.saved, &QListWidget::itemSelectionChanged, this,
            &ExtendedFilterPage::update_saved_buttons);
    connect(c.saved, &QListWidget::itemDoubleClicked, this, &ExtendedFilterPage::load_saved);
    connect(c.load, &QToolButton::clicked, this, &ExtendedFilterPage::load_saved);
    // Each saved-filter button runs one SavedFilters member through run_saved, so they all share
    // the same selection, undo step and refresh handling. Example: clicking rename calls
    // run_saved(&SavedFilters::rename).
    const std::pair<QToolButton *, bool (SavedFilters::*)()> commands[] = {
        {c.save, &SavedFilters::save},       {c.new_filter, &SavedFilters::add_new},
        {c.remove, &SavedFilters::remove},   {c.rename, &SavedFilters::rename},
        {c.move_up, &SavedFilters::move_up}, {c.move_down, &SavedFilters::move_down},
    };
    // The member pointer is copied into the lambda through an init-capture, because a C++17 lambda
    // cannot capture a structured binding directly.
    for (const auto &[button, command] : commands)
        connect(button, &QToolButton::clicked, this,
                [this, command = command] { run_saved(command); });

    set_tab_order();
    show_filter_rows();
    show_saved_filters(std::nullopt);
}

filter &ExtendedFilterPage::current()
{
    return m_parts.list.current_filter();
}

void ExtendedFilterPage::refresh()
{
    m_parts.list.refresh_list();
}

void ExtendedFilterPage::add_row()
{
    const ExtendedFilterControls &c = m_parts.controls;
    const Texts &texts = m_parts.texts;
    // The row's position is fixed when it is made. Rows are only ever appended and are never
    // destroyed or reordered, so row i always shows condition i and its lambdas can keep using
    // index.
    const size_t index = m_rows.size();
    ConditionRowControls row;
    row.line = new QWidget(c.canvas);
    row.add = row_button(QStringLiteral("+"), texts.text(u"tip_filter_line_add"), row.line);
    row.remove = row_button(QStringLiteral("−"),
                            texts.text(u"tip_filter_line_del") + u' ' + QString::number(index + 1),
                            row.line);
    row.property = shared_combo(m_properties, property_length, row.line);
    row.opera = shared_combo(m_operators, operator_length, row.line);
    row.input = new QLineEdit(row.line);
    auto *layout = new QHBoxLayout(row.line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(row.add);
    layout->addWidget(row.remove);
    layout->addWidget(row.property, 3);
    layout->addWidget(row.opera, 2);
    layout->addWidget(row.input, 3);
    c.rows->addWidget(row.line);

    // Adding after row 2 inserts at position 3, so the new condition appears right below the row
    // whose + was clicked.
    connect(row.add, &QToolButton::clicked, this, [this, index] { insert_condition(index + 1); });
    connect(row.remove, &QToolButton::clicked, this, [this, index] { remove_condition(index); });
    connect(row.property, &QComboBox::currentIndexChanged, this, [this, index](int entry) {
        change_condition(index, [&](condi &c) {
            // An entry index of 0 or -1 stores valID 0 instead of reading item data. Every other
            // entry stores the id kept in the property model.
            c.valID = entry > 0 ? m_rows[index].property->itemData(entry).toLongLong() : 0;
        });
    });
    connect(row.opera, &QComboBox::currentIndexChanged, this, [this, index](int entry) {
        // The operator is the entry index, clamped so that a cleared box (-1) stores 0.
        change_condition(index, [&](condi &c) { c.opera = std::max(entry, 0); });
    });
    connect(row.input, &QLineEdit::textChanged, this, [this, index](const QString &text) {
        change_condition(index, [&](condi &c) { c.input = text; });
    });
    m_rows.push_back(row);
    // Rebuilt on every new row, so that rows made after construction still come before the buttons
    // below them in Tab order.
    set_tab_order();
}

// Tab walks the rows before the buttons below them and the saved filters, also for the rows
// made later than those, and the page keeps its place after the quick filter page.
void ExtendedFilterPage::set_tab_order()
{
    const ExtendedFilterControls &c = m_parts.controls;
    std::vector<QWidget *> order;
    // Without a tab_before widget, the chain starts at the first row's + button.
    if (c.tab_before)
        order.push_back(c.tab_before);
    for (const ConditionRowControls &row : m_rows)
        order.insert(order.end(), {row.add, row.remove, row.property, row.opera, row.input});
    order.insert(order.end(),
                 {c.add_first, c.reset, c.case_sensitive, c.invert, c.logic, c.saved, c.load,
                  c.save, c.new_filter, c.remove, c.rename, c.move_up, c.move_down});
    // Each widget is chained to the one before it. With two rows, for example, the order runs
    // tab_before, five widgets of row 0, five of row 1, then the thirteen page buttons.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void ExtendedFilterPage::show_filter_rows()
{
    const filter &f = current();
    const size_t count = f.condis.size();
    const size_t shown = count;
    // Rows are made on demand and never removed. The row count is the highest number of conditions
    // shown so far, and the surplus is hidden below.
    while (m_rows.size() < shown)
        add_row();
    // Showing the filter is no change of it: the rows and boxes are filled without signals.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ConditionRowControls &row = m_rows[i];
        // The blockers live for one loop pass, so filling a row fires none of the change_condition
        // lambdas. Otherwise showing the filter would write each value back and refresh the list
        // once per box.
        const QSignalBlocker property(row.property);
        const QSignalBlocker opera(row.opera);
        const QSignalBlocker input(row.input);
        if (i < shown) {
            const condi &condition = f.condis[i];
            // A property or operator that is none of the entries (a file edited by hand)
            // shows no entry.
            row.property->setCurrentIndex(row.property->findData(condition.valID));
            row.opera->setCurrentIndex(condition.opera >= 0 && condition.opera < operator_count
                                           ? int(condition.opera)
                                           : -1);
            // setText is skipped when the text is unchanged, so the cursor stays where it is
            // during an unrelated refresh.
            if (row.input->text() != condition.input)
                row.input->setText(condition.input);
            // Every visible + button is disabled once the filter holds addable_condition_rows
            // conditions, which matches the limit insert_condition enforces.
            row.add->setEnabled(count < addable_condition_rows);
            row.line->show();
        } else {
            row.line->hide();
            // A hidden row is reset so that it shows defaults when it is next revealed, before
            // show_filter_rows refills it.
            row.property->setCurrentIndex(0);
            row.opera->setCurrentIndex(0);
            row.input->clear();
        }
    }

    const ExtendedFilterControls &c = m_parts.controls;
    {
        const QSignalBlocker case_sensitive(c.case_sensitive);
        const QSignalBlocker invert(c.invert);
        const QSignalBlocker logic(c.logic);
        c.case_sensitive->setChecked(f.sensitiv != 0);
        c.invert->setChecked(f.invert != 0);
        // Only logic values 0 and 1 have an entry; any other value shows no entry, and
        // mirror_options then keeps the stored value.
        c.logic->setCurrentIndex(f.logic == 0 || f.logic == 1 ? int(f.logic) : -1);
    }
    const bool any = count > 0;
    // With no conditions, only the add-first button is shown; with at least one, the reset, case,
    // invert and logic controls take its place.
    c.add_first->setVisible(!any);
    for (QWidget *option :
         {static_cast<QWidget *>(c.reset), static_cast<QWidget *>(c.case_sensitive),
          static_cast<QWidget *>(c.invert), static_cast<QWidget *>(c.logic)})
        option->setVisible(any);
    // Combining conditions needs at least two, so logic is only editable from count 2 upward.
    c.logic->setEnabled(count >= 2);
}

void ExtendedFilterPage::insert_condition(size_t position)
{
    std::vector<condi> &condis = current().condis;
    // A full filter ignores the request silently; the disabled + buttons normally prevent it from
    // being reached.
    if (condis.size() >= addable_condition_rows)
        return;
    // The position is clamped to the end. Example: with 3 conditions, position 7 inserts at 3, an
    // append.
    condis.insert(condis.begin() + qsizetype(std::min(position, condis.size())), condi{});
    show_filter_rows();
    // A new condition holds for every set, which still changes what an OR or an inverted
    // filter lets through.
    refresh();
}

void ExtendedFilterPage::remove_condition(size_t position)
{
    std::vector<condi> &condis = current().condis;
    if (position >= condis.size())
        return;
    // The rows are refilled from the shortened vector, so every later row moves up one condition
    // and the last shown row is hidden.
    condis.erase(condis.begin() + qsizetype(position));
    show_filter_rows();
    refresh();
}

// Each widget of a row changes only its own member: a property or operator that no entry
// shows (a file edited by hand) stays as it is while the text is typed.
void ExtendedFilterPage::change_condition(size_t index, const std::function<void(condi &)> &change)
{
    std::vector<condi> &condis = current().condis;
    // A row whose condition no longer exists (index beyond size) changes nothing.
    if (index >= condis.size())
        return;
    change(condis[index]);
    refresh();
}

void ExtendedFilterPage::mirror_options()
{
    const ExtendedFilterControls &c = m_parts.controls;
    filter &f = current();
    // Booleans are stored as 0 or 1, which show_filter_rows reads back by comparing with 0.
    f.sensitiv = c.case_sensitive->isChecked() ? 1 : 0;
    f.invert = c.invert->isChecked() ? 1 : 0;
    // -1 means the box shows no entry because the stored logic is neither 0 nor 1. That value is
    // then left unchanged rather than overwritten.
    if (c.logic->currentIndex() >= 0)
        f.logic = c.logic->currentIndex();
    refresh();
}

void ExtendedFilterPage::reset()
{
    // The filter is replaced by a default-constructed one, so every row is hidden, the options
    // take their defaults and only the add-first button stays visible.
    current() = filter{};
    show_filter_rows();
    refresh();
}

void ExtendedFilterPage::show_saved_filters(std::optional<size_t> selected)
{
    QListWidget *list = m_parts.controls.saved;
    {
        // The blocker keeps clear and setCurrentRow from firing itemSelectionChanged. That is why
        // update_saved_buttons is called by hand once the list is filled.
        const QSignalBlocker blocker(list);
        list->clear();
        for (const filter &f : m_parts.session.current().filters)
            list->addItem(saved_filter_entry(f));
        // An out-of-range or missing selection falls back to row 0. Example: 3 filters and
        // selected 5 select row 0. With an empty list no row is selected at all.
        const int row = selected && *selected < size_t(list->count()) ? int(*selected) : 0;
        if (row < list->count())
            list->setCurrentRow(row);
    }
    update_saved_buttons();
}

std::optional<size_t> ExtendedFilterPage::selected_saved() const
{
    const QList<QListWidgetItem *> items = m_parts.controls.saved->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    // The list allows one selected item at most as far as this code uses it; only the first
    // selected item's row is returned.
    return size_t(m_parts.controls.saved->row(items.first()));
}

void ExtendedFilterPage::update_saved_buttons()
{
    const ExtendedFilterControls &c = m_parts.controls;
    const bool any = selected_saved().has_value();
    // Every command that acts on an existing entry needs a selection. Adding a new filter does
    // not, so the new-filter button stays enabled.
    for (QToolButton *button : {c.load, c.save, c.remove, c.rename, c.move_up, c.move_down})
        button->setEnabled(any);
    c.new_filter->setEnabled(true);
}

void ExtendedFilterPage::load_saved()
{
    // SavedFilters works on the session's collection and on the list's current filter, so load
    // writes the chosen saved filter into the current one before the rows are redrawn from it.
    SavedFilters saved(m_parts.session.current(), current(), m_parts.texts, m_parts.prompt);
    saved.selected = selected_saved();
    saved.load();
    show_filter_rows();
    refresh();
    m_parts.shell.deferred().focus = true;
}

void ExtendedFilterPage::run_saved(bool (SavedFilters::*command)())
{
    collection &c = m_parts.session.current();
    SavedFilters saved(c, current(), m_parts.texts, m_parts.prompt);
    saved.selected = selected_saved();
    // The recorder sees the collection before the command runs, so the step can later describe
    // what the command changed.
    StepRecorder step(c, m_parts.texts.text(u"step_filters"));
    step.before_content_change();
    // Only a command that reports success redraws the list, with its possibly moved selection, and
    // reports the finished step to the shell. A failed or cancelled command leaves the undo
    // history untouched.
    if ((saved.*command)()) {
        show_saved_filters(saved.selected);
        m_parts.shell.changed(step.finish());
    }
    // Focus is requested in both cases, including after a failed command.
    m_parts.shell.deferred().focus = true;
}

} // namespace tandora
