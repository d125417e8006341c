// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_window.h"

#include "app/session.h"
#include "app/shell.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editing/pick_lists.h"
#include "editor_form.h"
#include "editor_lists.h"
#include "main_list.h"
#include "properties/currency_table.h"
#include "properties/formatting.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tandora {

namespace {

constexpr const char16_t *lower_page_keys[] = {u"panel_purc", u"panel_state", u"panel_sell",
                                               u"panel_notes", u"panel_alarm"};

QPushButton *make_button(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

EditorWindow::EditorWindow(const Texts &texts, QWidget *main)
    : SecondaryWindow(WindowId::editor, content_size, false, true, main)
    , m_texts(texts)
    , m_main(main)
    , m_upper(new QTabWidget(this))
    , m_lower(new QTabWidget(this))
    , m_previous(make_button(QStringLiteral("<"), texts.text(u"tip_prev"), this))
    , m_next(make_button(QStringLiteral(">"), texts.text(u"tip_next"), this))
    , m_commit(make_button(texts.text(u"gui_y"), QString(), this))
    , m_cancel(make_button(texts.text(u"gui_n"), QString(), this))
    , m_owned(new QLabel(this))
{
    setWindowTitle(texts.text(u"menu_set_new"));
    QWidget *pages[6];
    pages[0] = new QWidget;
    m_upper->addTab(pages[0], texts.text(u"panel_number"));
    for (int i = 0; i < 5; ++i) {
        pages[i + 1] = new QWidget;
        m_lower->addTab(pages[i + 1], texts.text(lower_page_keys[i]));
    }
    m_form = new EditorForm(texts, pages);

    // The two arrows are small; OK and Cancel line up with the right edge of the panels.
    for (QPushButton *arrow : {m_previous, m_next})
        arrow->setMaximumWidth(arrow->sizeHint().height() * 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_owned, 1);
    buttons->addWidget(m_commit);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_upper, 0);
    layout->addWidget(m_lower, 1);
    layout->addLayout(buttons);

    connect(m_form, &EditorForm::template_chosen, this, &EditorWindow::template_chosen);
    connect(m_commit, &QPushButton::clicked, this, [this] { commit_editor(true); });
    connect(m_cancel, &QPushButton::clicked, this, &EditorWindow::close_editor);
    connect(m_form->line(EditField::number), &QLineEdit::textChanged, this,
            &EditorWindow::refresh_owned_note);
    connect(static_cast<QSpinBox *>(m_form->widget(EditField::version)), &QSpinBox::valueChanged,
            this, &EditorWindow::refresh_owned_note);
    connect(m_previous, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { step(1); });
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::attach(Parts parts)
{
    m_parts.emplace(std::move(parts));
    m_form->attach(m_parts->clock, m_parts->prompt, m_parts->home);
    m_form->fill_fixed(m_parts->pick_lists);
    m_form->fill_collected(m_parts->pick_lists);
    PickLists &lists = m_parts->pick_lists;
    collection &c = m_parts->session.current();
    // The "+" of the tags offers every tag in use, gathered at the moment it is clicked.
    m_form->tags().collection_tags = [&lists, &c] {
        lists.collect_pick_lists(c);
        return lists.collection_tags();
    };
}

QWidget *EditorWindow::set_page() const
{
    return m_upper->widget(0);
}

QWidget *EditorWindow::lower_page(LowerPage page) const
{
    return m_lower->widget(int(page));
}

void EditorWindow::open_editor(size_t position, bool copy)
{
    if (!m_parts || position >= m_parts->session.current().sets.size())
        return;
    m_editor.open(m_parts->session.current(), position, copy);
    show_editor();
}

void EditorWindow::new_set()
{
    if (!m_parts)
        return;
    m_editor.start_new(m_parts->clock);
    show_editor();
    m_form->line(EditField::number)->setFocus(Qt::OtherFocusReason);
}

void EditorWindow::show_editor()
{
    const collection &c = m_parts->session.current();
    const bool editing = m_editor.edited().has_value();
    setWindowTitle(m_texts.text(editing ? u"menu_set_edit" : u"menu_set_new"));
    m_previous->setVisible(editing);
    m_next->setVisible(editing);
    m_form->set_currency_symbol(m_parts->currencies.row(c.fmt_currency).symbol1);
    m_form->fill(m_editor.buffer, NumberFormat::of(c, m_texts));
    m_opened = shown_set();
    refresh_owned_note();
    block_main(true);
    show();
    raise();
    activateWindow();
    // The collection must not change under the editor's set: Undo and Redo wait.
    m_parts->shell.update_edit_entries();
}

void EditorWindow::template_chosen(qint64 code)
{
    m_form->read(m_editor.buffer);
    apply_template(m_editor.buffer, code, m_texts);
    m_form->fill(m_editor.buffer,
                 m_parts ? NumberFormat::of(m_parts->session.current(), m_texts) : NumberFormat());
}

bool EditorWindow::commit_editor(bool close)
{
    if (!m_parts)
        return false;
    Parts &p = *m_parts;
    const auto warn = [&] {
        p.prompt.message(m_texts.text(u"warn_set_number"), UserPrompt::Icon::Warning);
        return false;
    };
    if (m_form->line(EditField::number)->text().trimmed().isEmpty())
        return warn();
    m_form->read(m_editor.buffer);
    const Shell::editor_commit commit = p.shell.commit_editor(m_editor);
    const SetEditor::commit_result &result = commit.result;
    switch (result.outcome) {
    case SetEditor::Outcome::no_number:
        return warn();
    case SetEditor::Outcome::unchanged:
        m_opened = m_editor.buffer;
        if (close)
            hide();
        return true;
    case SetEditor::Outcome::stored:
        break;
    }
    // The widgets show what is stored now: staying open after the commit is no change.
    m_opened = m_editor.buffer;
    if (commit.new_set) {
        // A new set shows in the list at once, as its current row. The change collected the
        // value lists again, which may have refreshed the list on its own; the editor follows
        // every refresh, so it still knows where its set is.
        p.list.refresh_list(m_editor.edited().value_or(result.position));
        if (close)
            hide();
        return true;
    }
    // While the editor walks the list with "<" and ">", the list keeps its order and filter,
    // so that ">" opens the row below the one just edited, even when the change moved the set
    // elsewhere or out of the filter; it is sorted and filtered again when the editor closes.
    m_stored_since_open = true;
    if (close)
        hide();
    else
        p.list.redraw_rows(result.position);
    return true;
}

bool EditorWindow::close_editor()
{
    if (!isVisible())
        return true;
    if (has_changes()) {
        switch (m_parts->prompt.ask_save_discard_cancel(m_texts.text(u"txt_save_set_changes"),
                                                        UserPrompt::Icon::Warning)) {
        case UserPrompt::SaveAnswer::Save:
            // A refused commit (no set number) has told the user why and keeps the editor.
            return commit_editor(true);
        case UserPrompt::SaveAnswer::Discard:
            break;
        case UserPrompt::SaveAnswer::Cancel:
            return false;
        }
    }
    hide();
    return true;
}

bool EditorWindow::has_changes() const
{
    return m_parts && !same_stored_set(shown_set(), m_opened);
}

own_set EditorWindow::shown_set() const
{
    own_set shown = m_editor.buffer;
    m_form->read(shown);
    return shown;
}

void EditorWindow::refresh_owned_note()
{
    if (!m_parts) {
        m_owned->clear();
        return;
    }
    const auto *version = static_cast<const QSpinBox *>(m_form->widget(EditField::version));
    const qint64 owned =
        copies_owned(m_parts->session.current(), m_form->line(EditField::number)->text().trimmed(),
                     version->value(), m_editor.edited());
    m_owned->setText(owned > 0
                         ? m_texts.text(u"txt_set_owned").replace(u'@', QString::number(owned))
                         : QString());
}

void EditorWindow::store_and_new()
{
    if (isVisible() && commit_editor(false))
        new_set();
}

void EditorWindow::step(int direction)
{
    if (!m_parts || !commit_editor(false))
        return;
    MainList &list = m_parts->list;
    const std::optional<size_t> row = list.current_row();
    if (!row)
        return;
    const std::optional<size_t> next = neighbour_row(*row, list.rows().size(), direction);
    if (!next)
        return;
    list.set_current_row(*next);
    open_editor(list.rows().set_at(*next), false);
}

void EditorWindow::block_main(bool blocked)
{
    if (!m_main)
        return;
    for (QWidget *child : m_main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->setEnabled(!blocked);
    }
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // The close button asks like Cancel; the commit of Save has hidden the window already.
    if (close_editor())
        event->accept();
    else
        event->ignore();
}

void EditorWindow::hideEvent(QHideEvent *event)
{
    // The main window takes the focus back as the window hides, so it must be usable first.
    if (!event->spontaneous())
        block_main(false);
    SecondaryWindow::hideEvent(event);
    if (m_parts && !event->spontaneous()) {
        // What was stored while the editor walked the list shows where it belongs now.
        if (std::exchange(m_stored_since_open, false))
            m_parts->shell.refresh_after_editing(m_editor.edited());
        else
            m_parts->shell.update_edit_entries();
    }
}

} // namespace tandora
