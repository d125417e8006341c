// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "add_bar.h"

#include "app/program.h"
#include "app/shell.h"
#include "core/texts.h"
#include "editing/pick_lists.h"
#include "figures/set_info.h"
#include "info_panel_presenter.h"
#include "main_list.h"
#include "pick_combo.h"
#include "properties/property_values.h"
#include "services/endpoints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <algorithm>

namespace tandora {

namespace {

constexpr int shown_proposals = 10;
constexpr int least_proposal_width = 420;

QString proposal_text(const set_proposal &p)
{
    QStringList details;
    if (p.year > 0)
        details.append(QString::number(p.year));
    if (!p.theme.isEmpty())
        details.append(p.theme);
    QString text = p.key + QStringLiteral("  ") + p.name;
    if (!details.isEmpty())
        text += QStringLiteral("  (") + details.join(QStringLiteral(", ")) + u')';
    return text;
}

} // namespace

AddBar::AddBar(Parts parts, QWidget *parent)
    : QFrame(parent)
    , m_parts(std::move(parts))
    , m_adder(m_parts.program)
    , m_label(new QLabel(this))
    , m_field(new QLineEdit(this))
    , m_template(new QComboBox(this))
    , m_download(new QCheckBox(this))
    , m_message(new QLabel(this))
    , m_proposals(new QListWidget(m_parts.window))
    , m_pause(new QTimer(this))
{
    const Texts &texts = m_parts.program.texts();
    setObjectName(QStringLiteral("add_bar"));
    m_field->setObjectName(QStringLiteral("add_field"));
    m_message->setObjectName(QStringLiteral("add_message"));
    m_label->setText(texts.text(u"add_label"));
    m_label->setBuddy(m_field);
    m_field->setPlaceholderText(texts.text(u"add_placeholder"));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumWidth(200);
    m_field->installEventFilter(this);
    // The templates as the editor offers them: code 0 plainly, the others after "Template: ".
    fill_pick_combo(m_template, m_parts.program.pick_lists().row(pick::template_code),
                    texts.text(u"templ_0"));
    m_download->setText(texts.text(u"add_download"));
    m_download->setToolTip(texts.text(u"add_download_tip"));
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The list and the panels beside it decide the widths: a narrow list squeezes the bar,
    // the bar never widens the list.
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_message->installEventFilter(this); // a message too long for its room is shortened
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_label);
    layout->addWidget(m_field, 2);
    layout->addWidget(m_template);
    layout->addWidget(m_download);
    layout->addWidget(m_message, 3);

    // Over the list, below the field; the focus stays in the field for the next keystroke.
    m_proposals->setObjectName(QStringLiteral("add_proposals"));
    m_proposals->setFocusPolicy(Qt::NoFocus);
    m_proposals->setFrameShape(QFrame::Box);
    m_proposals->hide();
    connect(m_proposals, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { add(item->data(Qt::UserRole).toString()); });
    connect(m_field, &QLineEdit::textEdited, this, &AddBar::propose);

    m_pause->setSingleShot(true);
    m_pause->setInterval(download_pause_ms);
    connect(m_pause, &QTimer::timeout, this, &AddBar::download_pending);
}

QString AddBar::message() const
{
    return m_message_text;
}

void AddBar::focus_field()
{
    // A key of the user's own may have been entered since.
    m_download->setEnabled(own_key());
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    m_adder.prepare();
}

bool AddBar::own_key() const
{
    return !load_endpoints(m_parts.program.folders().endpoints_file).apikey.trimmed().isEmpty();
}

bool AddBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_message && event->type() == QEvent::Resize)
        fit_message();
    if (watched != m_field)
        return QFrame::eventFilter(watched, event);
    // Return, Escape and the arrows belong to the field while it has the focus, not to the
    // window's shortcuts (Return edits the current set).
    if (event->type() == QEvent::ShortcutOverride) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
            event->accept();
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        hide_proposals();
    } else if (event->type() == QEvent::FocusIn) {
        m_download->setEnabled(own_key());
    } else if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Down:
            move_choice(1);
            return true;
        case Qt::Key_Up:
            move_choice(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            add_now();
            return true;
        case Qt::Key_Escape:
            // Step by step back to the list: the proposals, then the text, then the field.
            if (m_proposals->isVisible())
                hide_proposals();
            else if (!m_field->text().isEmpty())
                m_field->clear();
            else
                m_parts.to_list();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void AddBar::propose(const QString &text)
{
    m_chosen = false;
    const std::vector<set_proposal> found = m_adder.propose(text);
    m_proposals->clear();
    if (found.empty()) {
        hide_proposals();
        return;
    }
    for (const set_proposal &p : found) {
        auto *item = new QListWidgetItem(proposal_text(p), m_proposals);
        item->setData(Qt::UserRole, p.key);
    }
    m_proposals->setCurrentRow(0);
    place_proposals();
}

void AddBar::place_proposals()
{
    QWidget *window = m_parts.window;
    const QPoint below = m_field->mapTo(window, QPoint(0, m_field->height()));
    const int rows = std::min(m_proposals->count(), shown_proposals);
    const int height = rows * m_proposals->sizeHintForRow(0) + 2 * m_proposals->frameWidth();
    const int width =
        std::min(std::max(m_field->width(), least_proposal_width), window->width() - below.x());
    m_proposals->setGeometry(below.x(), below.y(), width, height);
    m_proposals->raise();
    m_proposals->show();
}

void AddBar::hide_proposals()
{
    m_proposals->hide();
    m_chosen = false;
}

void AddBar::move_choice(int step)
{
    if (m_proposals->count() == 0)
        return;
    if (!m_proposals->isVisible()) {
        place_proposals();
        return;
    }
    const int row = std::clamp(m_proposals->currentRow() + step, 0, m_proposals->count() - 1);
    m_proposals->setCurrentRow(row);
    m_chosen = true;
}

void AddBar::add_now()
{
    std::optional<QString> chosen;
    if (m_chosen && m_proposals->isVisible() && m_proposals->currentItem())
        chosen = m_proposals->currentItem()->data(Qt::UserRole).toString();
    add(chosen);
}

void AddBar::add(const std::optional<QString> &chosen)
{
    const QString text = m_field->text();
    hide_proposals();
    const AddOutcome outcome = m_adder.add(text, chosen, m_template->currentIndex(), true);
    if (outcome.added) {
        m_parts.shell.after_change();
        // The new set shows as the current row, the list scrolled to it.
        m_parts.list.refresh_list(outcome.position);
        m_field->clear();
        const collection &c = m_parts.program.current();
        if (m_download->isChecked() && m_download->isEnabled() &&
            outcome.position < c.sets.size() && set_data(c.sets[outcome.position]).setID == 0 &&
            !m_pending.contains(outcome.key)) {
            m_pending.append(outcome.key);
            m_pause->start();
        }
    } else {
        // The next scan replaces what is there.
        m_field->selectAll();
    }
    if (!outcome.message.isEmpty()) {
        show_message(outcome.message, outcome.warning);
        m_parts.note(outcome.message);
    }
    m_field->setFocus(Qt::OtherFocusReason);
}

void AddBar::show_message(const QString &text, bool warning)
{
    QPalette palette;
    // The colour of a title Brickset does not know: red that reads in light and dark.
    if (warning)
        palette.setColor(
            QPalette::WindowText,
            QColor(panel_colours(InfoPanelPresenter::dark_appearance()).unknown_title));
    m_message->setPalette(palette);
    m_message_text = text;
    fit_message();
}

void AddBar::fit_message()
{
    // Shortened at the end where the bar is narrow; the whole text in the tooltip. A label not
    // laid out yet shows it whole until it has its width.
    const int room = m_message->contentsRect().width();
    const QString shown =
        room <= 0 ? m_message_text
                  : m_message->fontMetrics().elidedText(m_message_text, Qt::ElideRight, room);
    m_message->setText(shown);
    m_message->setToolTip(shown == m_message_text ? QString() : m_message_text);
}

void AddBar::download_pending()
{
    if (m_pending.isEmpty())
        return;
    if (m_parts.shell.download_running()) {
        m_pause->start();
        return;
    }
    // Nothing to fetch by the options, or the user turned the job down: the sets stay as they
    // are and can be fetched from the list.
    m_parts.shell.download_sets(m_pending);
    m_pending.clear();
}

} // namespace tandora
