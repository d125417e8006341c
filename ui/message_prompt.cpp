// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_prompt.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace tandora {

namespace {

// Every icon other than Warning shows the information symbol.
QMessageBox::Icon box_icon(UserPrompt::Icon icon)
{
    return icon == UserPrompt::Icon::Warning ? QMessageBox::Warning : QMessageBox::Information;
}

// Shows a modal box titled "Tandora" and returns the button chosen. Escape, or closing the box,
// counts as the escape button. Leaving by_default at NoButton lets Qt pick the default button
// itself.
QMessageBox::StandardButton ask(QWidget *parent, const QString &text, UserPrompt::Icon icon,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton escape,
                                QMessageBox::StandardButton by_default = QMessageBox::NoButton)
{
    QMessageBox box(box_icon(icon), QStringLiteral("Tandora"), text, buttons, parent);
    box.setEscapeButton(escape);
    if (by_default != QMessageBox::NoButton)
        box.setDefaultButton(by_default);
    const int answer = box.exec();
    // A result of 0 is taken as the escape button, so the caller always gets one of the buttons it
    // offered.
    return answer == 0 ? escape : QMessageBox::StandardButton(answer);
}

// The share of the screen a long message may cover at most.
constexpr double long_message_width = 0.8;
constexpr double long_message_height = 0.7;

// A message of many lines (779 due reminders) would make a box far taller than the screen: its
// first line stays on top, the others scroll in a list, and OK stays in reach.
void show_long_message(QWidget *parent, const QString &text, UserPrompt::Icon icon)
{
    // Only message() calls this, and only with more than long_message_lines lines, so a break
    // always exists. The heading is the text before the first break, and rest is everything after
    // it.
    const qsizetype first_break = text.indexOf(u'\n');
    const QString heading = text.left(first_break);
    const QString rest = text.mid(first_break + 1);

    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Tandora"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *top = new QHBoxLayout;
    auto *symbol = new QLabel(&dialog);
    const QStyle::StandardPixmap pixmap = icon == UserPrompt::Icon::Warning
                                              ? QStyle::SP_MessageBoxWarning
                                              : QStyle::SP_MessageBoxInformation;
    // The symbol uses the style's own message box icon size, so it matches the symbol a
    // QMessageBox would show.
    const int side = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    symbol->setPixmap(dialog.style()->standardIcon(pixmap, nullptr, &dialog).pixmap(side, side));
    symbol->setAlignment(Qt::AlignTop);
    top->addWidget(symbol, 0);
    auto *label = new QLabel(heading, &dialog);
    label->setWordWrap(true);
    // Plain text, so a heading that contains markup characters shows as typed instead of being
    // taken as rich text.
    label->setTextFormat(Qt::PlainText);
    top->addWidget(label, 1);
    layout->addLayout(top);

    auto *lines = new QPlainTextEdit(&dialog);
    lines->setReadOnly(true);
    // Without wrapping, each line of the text stays one line in the list, so the height worked out
    // below matches what the list shows. Lines that are too long scroll sideways.
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines->setPlainText(rest);
    layout->addWidget(lines, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Focus and default go to OK rather than the read-only list, so Return closes the dialog at
    // once.
    buttons->button(QDialogButtonBox::Ok)->setFocus(Qt::OtherFocusReason);

    // As large as the lines want, but never beyond the share of the screen.
    const QFontMetrics metrics(lines->font());
    int widest = metrics.horizontalAdvance(heading);
    const QStringList all = rest.split(u'\n');
    for (const QString &line : all)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The room around the text: the frame on both sides, a scroll bar, and a margin of four
    // average characters. It is added to both the width and the height.
    const int chrome = 2 * lines->frameWidth() +
                       lines->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lines) +
                       4 * metrics.averageCharWidth();
    // The size of everything except the list (symbol, heading, button, margins): the dialog's hint
    // minus the list's own hint. It is clamped to zero below in case the list's hint is larger.
    const QSize others = dialog.sizeHint() - lines->sizeHint();
    // Wide enough for a set's name even when the lines are short.
    widest = std::max(widest, 30 * metrics.averageCharWidth());
    // The height allows one line spacing per line plus one spare. For example, 780 lines at 16 px
    // spacing want 781 × 16 = 12496 px plus the room around them, so the screen limit below
    // decides the size.
    const QSize wanted(std::max(others.width(), 0) + widest + chrome,
                       std::max(others.height(), 0) + metrics.lineSpacing() * int(all.size() + 1) +
                           chrome);
    // Uses the parent's screen, else the primary screen, else an assumed 800×600 area.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // For example, an available area of 1920×1040 caps the dialog at 1536×728.
    const QSize largest(int(room.width() * long_message_width),
                        int(room.height() * long_message_height));
    // The wanted size is first shrunk to the cap, then grown to the minimum size hint. This way
    // the heading and OK are never squeezed out, even on a small screen.
    dialog.resize(wanted.boundedTo(largest).expandedTo(dialog.minimumSizeHint()));
    dialog.exec();
}

// "Tandora (*.json)|*.json|(*.*)|*.*" as Qt's file dialog filter "Tandora (*.json);;(*.*)".
QString qt_filter(const QString &patterns)
{
    // The parts go in label|pattern pairs; a trailing part without a pattern is dropped. A label
    // that already has "(" is kept as it is. "Images|*.png" becomes "Images (*.png)". An empty
    // string yields no filter at all.
    const QStringList parts = patterns.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &label = parts[i];
        filters.append(label.contains(u'(') ? label
                                            : label + QStringLiteral(" (") + parts[i + 1] + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

void MessagePrompt::message(const QString &text, Icon icon)
{
    // The line count is the number of breaks plus one. A heading with 21 reminders is 22 lines and
    // goes to the scrolling dialog; 21 lines still use a plain box.
    if (text.count(u'\n') + 1 > long_message_lines)
        show_long_message(m_parent, text, icon);
    else
        ask(m_parent, text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

// No is both the default and the escape button, so Return and Escape both answer no. Only choosing
// Yes returns true.
bool MessagePrompt::ask_yes_no(const QString &text, Icon icon)
{
    // The questions before something is deleted or replaced: Return must not say yes.
    return ask(m_parent, text, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

// Escape gives Cancel. No default button is set, so Qt chooses one.
UserPrompt::Answer MessagePrompt::ask_yes_no_cancel(const QString &text, Icon icon)
{
    switch (ask(m_parent, text, icon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any answer other than Yes or No counts as Cancel.
    default:
        return Answer::Cancel;
    }
}

// Return saves; Escape or closing the box cancels.
UserPrompt::SaveAnswer MessagePrompt::ask_save_discard_cancel(const QString &text, Icon icon)
{
    switch (ask(m_parent, text, icon,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel,
                QMessageBox::Save)) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

// Returns nullopt when the dialog is cancelled, which sets ok to false. An accepted empty answer
// is still returned as an empty string.
std::optional<QString> MessagePrompt::ask_text(const QString &title, const QString &label,
                                               const QString &default_answer)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(m_parent, title, label, QLineEdit::Normal, default_answer, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

QString MessagePrompt::choose_open_file(const QString &title, const QString &start,
                                        const QString &patterns)
{
    // Qt returns an empty string when the user cancels.
    return QFileDialog::getOpenFileName(m_parent, title, start, qt_filter(patterns));
}

QString MessagePrompt::choose_save_file(const QString &title, const QString &start,
                                        const QString &patterns)
{
    // The program asks itself before replacing a file, with its own words.
    return QFileDialog::getSaveFileName(m_parent, title, start, qt_filter(patterns), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString MessagePrompt::choose_folder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(m_parent, title, start);
}

// A colour is packed with red in the low byte, green in the next byte and blue in bits 16 to 23.
// For example, 0x336699 opens as red 0x99, green 0x66, blue 0x33. A negative start opens on white.
// A cancelled dialog returns -1.
qint64 MessagePrompt::choose_colour(qint64 start)
{
    const QColor initial =
        start < 0 ? QColor(Qt::white)
                  : QColor(int(start & 0xFF), int((start >> 8) & 0xFF), int((start >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(initial, m_parent);
    if (!chosen.isValid())
        return -1;
    // Uses the same packing as the start value, so choosing the initial colour unchanged gives the
    // start value back.
    return qint64(chosen.red()) | qint64(chosen.green()) << 8 | qint64(chosen.blue()) << 16;
}

int MessagePrompt::choose_language(const QStringList &names, int preselected)
{
    // The language is not known yet, so the dialog speaks German and English at once.
    QDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("Tandora"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Sprache wählen / Select Language:"), &dialog));
    auto *choice = new QComboBox(&dialog);
    choice->addItems(names);
    // A preselected index outside the list falls back to entry 0.
    choice->setCurrentIndex(preselected >= 0 && preselected < names.size() ? preselected : 0);
    layout->addWidget(choice);
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // Closing the dialog without OK returns -1. With an empty names list the combo box has no
    // current entry, so OK also yields -1.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return choice->currentIndex();
}

// The button texts are taken by position: 0 reload, 1 save a copy, 2 overwrite. A missing text
// gives an empty button.
UserPrompt::Conflict MessagePrompt::ask_conflict(const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tandora"), text, QMessageBox::NoButton,
                    m_parent);
    const QPushButton *reload = box.addButton(buttons.value(0), QMessageBox::AcceptRole);
    const QPushButton *copy = box.addButton(buttons.value(1), QMessageBox::AcceptRole);
    const QPushButton *overwrite = box.addButton(buttons.value(2), QMessageBox::DestructiveRole);
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    // Two buttons share AcceptRole, so the result of exec() cannot tell them apart. The clicked
    // button itself is compared instead. Cancel, Escape or closing the box maps to Cancel.
    const QAbstractButton *chosen = box.clickedButton();
    return chosen == reload      ? Conflict::Reload
           : chosen == copy      ? Conflict::SaveCopy
           : chosen == overwrite ? Conflict::Overwrite
                                 : Conflict::Cancel;
}

} // namespace tandora
