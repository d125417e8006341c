// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_form.h"

#include "app/language_files.h"
#include "artwork.h"
#include "core/clock.h"
#include "core/texts.h"
#include "editing/pick_lists.h"
#include "editing/reminders.h"
#include "editing/templates.h"
#include "editor_lists.h"
#include "pick_combo.h"
#include "properties/dates.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tandora {

namespace {

using W = EditorForm::Widget;
using I = EditorForm::Icon;

// Lower limits for a calendar's fixed size; make_calendar takes the larger of these and the
// calendar's own minimum size hint in each dimension.
constexpr int calendar_height = 148;
constexpr int calendar_width = 236;
constexpr int calendar_font_pixels = 10;
// Fixed widths for number fields (money, points, whole numbers) and for date fields.
constexpr int number_width = 110;
constexpr int date_width = 130;
constexpr int choice_length = 16; // characters a drop-down makes room for, whatever it holds

const QColor notes_background(255, 255, 238);
const QColor expired_colour(255, 0, 0);
const QColor ahead_colour(0, 93, 255);

// Number forms get a fixed-width text field instead of one that stretches with the row.
bool narrow(FieldForm form)
{
    switch (form) {
    case FieldForm::money:
    case FieldForm::points:
    case FieldForm::signed_points:
    case FieldForm::whole:
        return true;
    default:
        return false;
    }
}

// Rows whose widgets are taller than a line: their label and text field sit at the top.
bool tall(const EditorForm::form_field &def)
{
    return def.calendar || def.widget == W::notes || def.widget == W::tags ||
           def.widget == W::documents;
}

QIcon icon_of(EditorForm::Icon icon)
{
    switch (icon) {
    case I::price:
        return artwork::status_icon(9);
    case I::sale:
        return artwork::status_icon(11);
    case I::points:
        return artwork::status_icon(13);
    case I::none:
        break;
    }
    return QIcon();
}

QComboBox *make_combo(QWidget *page)
{
    auto *combo = new QComboBox(page);
    // The window keeps its size: long values must not widen it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(choice_length);
    return combo;
}

// A calendar in the language of the texts (month and day names, the first day of the week),
// not the desktop's.
QCalendarWidget *make_calendar(QWidget *page, const QLocale &locale)
{
    auto *calendar = new QCalendarWidget(page);
    calendar->setLocale(locale);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    QFont small = calendar->font();
    small.setPixelSize(calendar_font_pixels);
    calendar->setFont(small);
    // Six weeks, the day names and the month bar in sight, whatever the style's spacing.
    calendar->setFixedSize(
        calendar->minimumSizeHint().expandedTo(QSize(calendar_width, calendar_height)));
    return calendar;
}

} // namespace

// The first page is the QObject parent, so the form lives as long as that page.
// set_currency_symbol with an empty symbol fills the cashback type's entries, which no pick list
// provides, and gives the money labels their first text.
EditorForm::EditorForm(const Texts &texts, std::span<QWidget *const> pages)
    : QObject(pages.front())
    , m_texts(texts)
    , m_clock(nullptr)
{
    Q_ASSERT(pages.size() == page_count);
    build(pages);
    set_currency_symbol(QString());
}

EditorForm::~EditorForm() = default;

// Must come after construction, because the document field that takes the prompt and home folder
// is only made in build.
void EditorForm::attach(const Clock &clock, UserPrompt &prompt, const QString &home)
{
    m_clock = &clock;
    m_documents->set_prompt(&prompt);
    m_documents->set_home(home);
}

QWidget *EditorForm::make_widget(const form_field &def, QWidget *page)
{
    const edit_field_def &core = edit_field(def.field);
    const EditField field = def.field;
    switch (def.widget) {
    case W::line: {
        auto *line = new QLineEdit(page);
        if (narrow(core.form))
            line->setFixedWidth(number_width);
        // A date field is also a line. Its fixed width replaces the number width, and every typed
        // change moves the calendar beside it.
        if (def.calendar) {
            line->setFixedWidth(date_width);
            connect(line, &QLineEdit::textChanged, this, [this, field] { date_typed(field); });
        }
        return line;
    }
    case W::spin: {
        auto *spin = new QSpinBox(page);
        spin->setRange(int(core.lowest), int(core.highest));
        return spin;
    }
    case W::choice: {
        QComboBox *combo = make_combo(page);
        // Only the template drop-down reports a user's choice; std::max keeps the reported code at
        // 0 or above.
        if (field == EditField::template_code) {
            connect(combo, &QComboBox::activated, this,
                    [this](int index) { Q_EMIT template_chosen(std::max(index, 0)); });
        }
        return combo;
    }
    case W::check:
        return new QCheckBox(m_texts.text(def.first), page);
    case W::notes: {
        auto *edit = new QPlainTextEdit(page);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setTabChangesFocus(true);
        // Light yellow paper with dark writing, in a dark appearance too.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, notes_background);
        palette.setColor(QPalette::Text, Qt::black);
        edit->setPalette(palette);
        return edit;
    }
    case W::tags:
        // Tags and documents are composite fields: the form keeps the object and puts its text
        // edit or list into the row, and build adds its buttons.
        m_tags = new TagField(m_texts, page);
        return m_tags->edit();
    case W::documents:
        m_documents = new DocumentField(m_texts, page);
        return m_documents->list();
    }
    return nullptr;
}

void EditorForm::build(std::span<QWidget *const> pages)
{
    // One grid per page: column 0 holds labels, columns 1 and 2 hold the row's line, and column 2
    // takes the spare width. Rows start at -1 so that the first labelled row lands on 0.
    std::array<QGridLayout *, page_count> grids{};
    std::array<int, page_count> rows{};
    for (int p = 0; p < page_count; ++p) {
        grids[size_t(p)] = new QGridLayout(pages[size_t(p)]);
        grids[size_t(p)]->setColumnStretch(2, 1);
        grids[size_t(p)]->setVerticalSpacing(6);
        rows[size_t(p)] = -1;
    }
    QHBoxLayout *line = nullptr;
    bool line_stretches = false;
    // Closes the current row: a row with no stretching widget gets a trailing stretch, so its
    // fixed-width widgets stay at the left.
    const auto end_line = [&] {
        if (line && !line_stretches)
            line->addStretch(1);
    };

    for (const form_field &def : table()) {
        QWidget *page = pages[size_t(def.page)];
        QGridLayout *grid = grids[size_t(def.page)];
        int &row = rows[size_t(def.page)];
        field_widgets &w = m_widgets[size_t(def.field)];
        const Qt::Alignment align = tall(def) ? Qt::AlignTop : Qt::AlignVCenter;
        // Adds a small label to the current line. Text starting with "#" is a language key (for
        // example, "#IN" shows the text of "IN"); anything else is shown as written.
        const auto small_text = [&](const char16_t *text) {
            const QStringView view(text);
            auto *label = new QLabel(
                view.startsWith(u'#') ? m_texts.text(view.mid(1)) : view.toString(), page);
            line->addWidget(label, 0, align);
            w.companions.push_back(label);
        };

        w.widget = make_widget(def, page);
        if (def.tip)
            w.widget->setToolTip(m_texts.text(def.tip));
        // The order of the table is the Tab order, since each control is appended as it is made.
        m_chain.push_back(w.widget);
        // Used for the item count. The two rows above had their line layouts spanning columns 1
        // and 2; each is re-added to column 1 only, and this widget spans both rows in column 2.
        if (def.beside_two_rows) {
            // The two rows give up the last column to it, so it stands right after their "/".
            for (int above : {row - 1, row}) {
                QLayoutItem *item = grid->itemAtPosition(above, 1);
                grid->removeItem(item);
                grid->addItem(item, above, 1);
            }
            grid->addWidget(w.widget, row - 1, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
            continue;
        }
        // A label starts a new row with a fresh line layout. A row without a label, such as the
        // version after the set number, is appended to the line of the row above.
        if (def.label) {
            end_line();
            ++row;
            w.label = new QLabel(m_texts.text(def.label), page);
            line = new QHBoxLayout;
            line->setSpacing(4);
            line_stretches = false;
            grid->addWidget(w.label, row, 0, Qt::AlignLeft | align);
            grid->addLayout(line, row, 1, 1, 2);
            // Notes, tags and documents rows take the spare height, with notes getting twice as
            // much as each of the others.
            if (def.widget == W::notes || def.widget == W::tags || def.widget == W::documents)
                grid->setRowStretch(row, def.widget == W::notes ? 2 : 1);
        }
        if (def.before)
            small_text(def.before);
        if (def.icon != Icon::none) {
            auto *icon = new QLabel(page);
            icon->setPixmap(icon_of(def.icon).pixmap(16, 16));
            line->addWidget(icon, 0, align);
            w.companions.push_back(icon);
        }
        // Only a widget with no fixed maximum width stretches, and never a spin or check box. A
        // money line fixed to number_width keeps its size, while a plain text line takes stretch 1
        // and fills the row.
        const bool stretches = w.widget->maximumWidth() >= QWIDGETSIZE_MAX &&
                               def.widget != W::spin && def.widget != W::check;
        line->addWidget(w.widget, stretches ? 1 : 0, stretches ? Qt::Alignment() : align);
        line_stretches = line_stretches || stretches;
        if (def.after)
            small_text(def.after);

        // A text field with a pick row gets a drop-down of collected values after a "<"; choosing
        // an entry copies it into the field.
        if (def.widget == W::line && def.pick_row >= 0) {
            small_text(u"<");
            w.pick = make_combo(page);
            line->addWidget(w.pick);
            m_chain.push_back(w.pick);
            const EditField field = def.field;
            connect(w.pick, &QComboBox::activated, this,
                    [this, field](int entry) { pick_chosen(field, entry); });
        }
        // A date field gets a calendar after a "<", top-aligned because it is taller than the
        // line.
        if (def.calendar) {
            small_text(u"<");
            w.calendar = make_calendar(page, texts_locale(m_texts));
            line->addWidget(w.calendar, 0, Qt::AlignTop);
            m_chain.push_back(w.calendar);
            const EditField field = def.field;
            // A click on the day already shown counts too: into an empty field it writes today.
            connect(w.calendar, &QCalendarWidget::selectionChanged, this,
                    [this, field] { day_chosen(field); });
            connect(w.calendar, &QCalendarWidget::clicked, this,
                    [this, field] { day_chosen(field); });
        }
        // The add and remove buttons stand in a column to the right of the widget. They join the
        // Tab order and the companions, so template locks disable them too.
        if (def.widget == W::tags || def.widget == W::documents) {
            QToolButton *add =
                def.widget == W::tags ? m_tags->add_button() : m_documents->add_button();
            QToolButton *remove =
                def.widget == W::tags ? m_tags->remove_button() : m_documents->remove_button();
            auto *buttons = new QVBoxLayout;
            buttons->setSpacing(4);
            buttons->addWidget(add);
            buttons->addWidget(remove);
            buttons->addStretch(1);
            line->addLayout(buttons);
            for (QToolButton *button : {add, remove}) {
                m_chain.push_back(button);
                w.companions.push_back(button);
            }
        }
    }
    // The last row is closed after the loop, since no further label does it.
    end_line();

    // The reminder's status line goes below its field.
    m_reminder_status = new QLabel(pages[reminder_page]);
    grids[reminder_page]->addWidget(m_reminder_status, ++rows[reminder_page], 1);
    // Every page but the notes page gets an empty stretching row after its last one, keeping its
    // rows at the top; the notes page's own rows take the stretch.
    for (int p = 0; p < page_count; ++p) {
        if (p != notes_page)
            grids[size_t(p)]->setRowStretch(rows[size_t(p)] + 1, 1);
    }

    for (size_t i = 1; i < m_chain.size(); ++i)
        QWidget::setTabOrder(m_chain[i - 1], m_chain[i]);
}

// Fills the drop-downs that have a pick row; the cashback type has none and keeps the entries
// set_currency_symbol gives it. A first key becomes entry 0 ahead of the list's values.
void EditorForm::fill_fixed(const PickLists &lists)
{
    for (const form_field &def : table()) {
        if (def.widget != W::choice || def.pick_row < 0)
            continue;
        QComboBox *combo = choice(def.field);
        fill_pick_combo(combo, lists.row(def.pick_row),
                        def.first ? m_texts.text(def.first) : QString());
        // Template entries get the icon of their code, which is their index.
        if (def.field == EditField::template_code) {
            for (int code = 0; code < combo->count(); ++code)
                combo->setItemIcon(code, artwork::template_icon(code));
        }
    }
}

// Fills every text field's pick list, with the text of txt_fastsel as entry 0; fields without a
// pick list are skipped.
void EditorForm::fill_collected(const PickLists &lists)
{
    const QString first = m_texts.text(u"txt_fastsel");
    for (const form_field &def : table()) {
        if (QComboBox *pick = at(def.field).pick)
            fill_pick_combo(pick, lists.row(def.pick_row), first);
    }
}

void EditorForm::set_currency_symbol(const QString &symbol)
{
    m_symbol = symbol;
    const QString in = m_texts.text(u"IN");
    for (const form_field &def : table()) {
        // Each money row's label reads its own text, then the text of IN, the symbol and a colon.
        if (def.label && edit_field(def.field).form == FieldForm::money) {
            at(def.field).label->setText(m_texts.text(def.label) + u' ' + in + u' ' + symbol +
                                         u':');
        }
    }
    // The new labels may change their widths, so the common label width is recomputed.
    align_labels();

    // The middle entry is the currency symbol. The list is rebuilt with signals blocked and keeps
    // its index, and -1 (an empty list, as at construction) becomes 0.
    QComboBox *kinds = choice(EditField::cashback_type);
    const int chosen = kinds->currentIndex();
    const QSignalBlocker blocker(kinds);
    kinds->clear();
    kinds->addItems({m_texts.text(u"payback_percent"), symbol, m_texts.text(u"payback_points")});
    kinds->setCurrentIndex(std::max(chosen, 0));
}

// One label width on every page, so that the fields of the two panels line up.
void EditorForm::align_labels()
{
    int widest = 0;
    for (const field_widgets &w : m_widgets) {
        if (w.label)
            widest = std::max(widest, w.label->sizeHint().width());
    }
    // Each label's parent is its page, whose layout is that page's grid, so every grid's label
    // column gets the same minimum width.
    for (const field_widgets &w : m_widgets) {
        if (w.label)
            static_cast<QGridLayout *>(w.label->parentWidget()->layout())
                ->setColumnMinimumWidth(0, widest);
    }
}

void EditorForm::lock_template_fields()
{
    // No selection (-1) counts as template code 0.
    const qint64 code = std::max(0, choice(EditField::template_code)->currentIndex());
    for (const form_field &def : table()) {
        // Whether the template code locks the field's group decides the enabled state of the row's
        // widget, pick list, calendar, label and companions alike.
        const bool enabled = !template_locks(code, edit_field(def.field).group);
        const field_widgets &w = at(def.field);
        for (QWidget *widget :
             {w.widget, static_cast<QWidget *>(w.pick), static_cast<QWidget *>(w.calendar),
              static_cast<QWidget *>(w.label)}) {
            if (widget)
                widget->setEnabled(enabled);
        }
        for (QWidget *companion : w.companions)
            companion->setEnabled(enabled);
    }
}

// Entry 0 is the heading, so only a later entry is copied. The list is then reset to entry 0, and
// focus goes to the text field either way.
void EditorForm::pick_chosen(EditField field, int entry)
{
    QLineEdit *text = line(field);
    if (entry > 0) {
        QComboBox *pick = at(field).pick;
        text->setText(pick->itemText(entry));
        pick->setCurrentIndex(0);
    }
    text->setFocus(Qt::OtherFocusReason);
}

qint64 EditorForm::today() const
{
    return m_clock ? m_clock->now() : SystemClock().now();
}

// The calendar follows the typed text: the date it names, or today.
void EditorForm::date_typed(EditField field)
{
    // A negative parse result means the text names no date, and the calendar shows today instead.
    const qint64 date = parse_date(m_format, line(field)->text());
    const civil_time day = civil_from_date(date < 0 ? today() : date);
    QCalendarWidget *calendar = at(field).calendar;
    {
        // Blocked because the calendar's selectionChanged would call day_chosen and overwrite the
        // typed text with the formatted date.
        const QSignalBlocker blocker(calendar);
        calendar->setSelectedDate(QDate(day.year, day.month, day.day));
    }
    // Typing a reminder date updates its status line at once.
    if (field == EditField::reminder_date)
        refresh_reminder_status();
}

void EditorForm::day_chosen(EditField field)
{
    // Writing the line fires textChanged, which leads to date_typed. That moves the calendar with
    // its signals blocked, so the round trip stops there.
    const QDate day = at(field).calendar->selectedDate();
    line(field)->setText(date_text(m_format, date_from_civil(day.year(), day.month(), day.day())));
}

void EditorForm::refresh_reminder_status()
{
    const SystemClock system;
    const tandora::reminder_status status = reminder_status_of(
        line(EditField::reminder_date)->text(), m_format, m_texts, m_clock ? *m_clock : system);
    // Tone none keeps black, expired and ahead use their own colours, and today uses the page's
    // normal window text colour.
    QColor colour = Qt::black;
    switch (status.tone) {
    case tandora::reminder_status::Tone::none:
        break;
    case tandora::reminder_status::Tone::expired:
        colour = expired_colour;
        break;
    case tandora::reminder_status::Tone::today:
        colour = m_reminder_status->parentWidget()->palette().color(QPalette::WindowText);
        break;
    case tandora::reminder_status::Tone::ahead:
        colour = ahead_colour;
        break;
    }
    QPalette palette = m_reminder_status->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_reminder_status->setPalette(palette);
    m_reminder_status->setText(status.text);
}

QWidget *EditorForm::widget(EditField field) const
{
    return at(field).widget;
}

QLineEdit *EditorForm::line(EditField field) const
{
    return qobject_cast<QLineEdit *>(at(field).widget);
}

QComboBox *EditorForm::choice(EditField field) const
{
    return qobject_cast<QComboBox *>(at(field).widget);
}

QComboBox *EditorForm::pick_list(EditField field) const
{
    return at(field).pick;
}

QCalendarWidget *EditorForm::calendar(EditField field) const
{
    return at(field).calendar;
}

QLabel *EditorForm::label(EditField field) const
{
    return at(field).label;
}

const std::vector<QWidget *> &EditorForm::companions(EditField field) const
{
    return at(field).companions;
}

} // namespace tandora
