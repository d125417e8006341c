// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"
#include "core/texts.h"
#include "editing/reminders.h"
#include "message_prompt.h"
#include "properties/dates.h"
#include "sample_collection.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tandora;
using SaveAnswer = UserPrompt::SaveAnswer;

namespace {

// Runs look on the box the prompt shows once it is on the screen; look must close it.
void when_shown(std::function<void(QWidget *box)> look)
{
    // The zero-delay timer fires once the event loop runs, which happens inside the prompt's modal
    // exec. By then the prompt's box is the active modal widget. If there is none, the run is
    // aborted with qFatal, since look could not be called.
    QTimer::singleShot(0, [look = std::move(look)] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            qFatal("no box on the screen");
        look(box);
    });
}

// The due reminders of n sets, each due since yesterday, as the program reports them after a
// load.
QString due_report(int n)
{
    // The clock is fixed one day after the reminder date that every set gets, so all n sets count
    // as due. Set numbers run from 10000-1 upward.
    const FixedClock clock(date_from_civil(2025, 12, 11, 9));
    collection c;
    for (int i = 0; i < n; ++i) {
        own_set s = test::plain_set(QString::number(10000 + i) + QStringLiteral("-1"));
        s.reminder_date = date_from_civil(2025, 12, 10);
        c.sets.push_back(s);
    }
    return due_reminders_message(c, british_english_texts(), clock);
}

// What the long message showed, noted before it was closed.
struct shown_dialog
{
    // The fields are filled inside the callback, because the box no longer exists once the prompt
    // returns.
    bool message_box = false;
    QRect frame;
    QRect room;
    bool ok_visible = false;
    bool ok_inside = false;
    bool ok_default = false;
    QString heading;
    QString lines;
    int scroll_range = 0;
    int visible_lines = 0;
};

} // namespace

Q_DECLARE_METATYPE(SaveAnswer)

class TestMessagePrompt : public QObject
{
    Q_OBJECT

    QWidget main;

private Q_SLOTS:
    void initTestCase();
    void longMessage_data();
    void longMessage();
    void saveDiscardCancel_data();
    void saveDiscardCancel();
};

void TestMessagePrompt::initTestCase()
{
    // A shown parent for every prompt, created once for the whole test case.
    main.resize(640, 480);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
}

void TestMessagePrompt::longMessage_data()
{
    // Up to twenty due sets still give a QMessageBox. From twenty-one on, a list dialog is used
    // instead.
    QTest::addColumn<int>("sets");
    QTest::addColumn<bool>("list");
    QTest::newRow("one due set") << 1 << false;
    QTest::newRow("twenty due sets: still a message box") << 20 << false;
    QTest::newRow("twenty-one due sets") << 21 << true;
    QTest::newRow("779 due sets") << 779 << true;
}

// Beyond twenty lines the message shows in a window that fits the screen: the first line on
// top, the others in a list that scrolls, OK always in reach.
void TestMessagePrompt::longMessage()
{
    QFETCH(int, sets);
    QFETCH(bool, list);
    const QString text = due_report(sets);
    // The report has one heading line and one line per set, so it contains exactly sets newline
    // characters.
    QCOMPARE(text.count(u'\n'), sets);
    shown_dialog seen;
    when_shown([&seen](QWidget *box) {
        seen.message_box = qobject_cast<QMessageBox *>(box) != nullptr;
        seen.frame = box->frameGeometry();
        seen.room = box->screen()->availableGeometry();
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QPushButton *ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (ok) {
            seen.ok_visible = ok->isVisible();
            seen.ok_inside = box->rect().contains(QRect(ok->mapTo(box, QPoint()), ok->size()));
            seen.ok_default = ok->isDefault();
        }
        if (auto *edit = box->findChild<QPlainTextEdit *>()) {
            seen.lines = edit->toPlainText();
            seen.scroll_range = edit->verticalScrollBar()->maximum();
            // Integer division by the line spacing counts only the lines that fit in the viewport
            // completely.
            seen.visible_lines = edit->viewport()->height() / edit->fontMetrics().lineSpacing();
        }
        // The heading is the first label with any text.
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && seen.heading.isEmpty())
                seen.heading = label->text();
        }
        // Return takes the default button, as for any message.
        QTest::keyClick(box, Qt::Key_Return);
    });
    MessagePrompt prompt(&main);
    prompt.message(text, UserPrompt::Icon::Warning);
    // Once the prompt returns, no modal box is left open.
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // In every row, the box must fit inside the screen's available area. The frame size and
    // position appear in the failure message.
    QCOMPARE(seen.message_box, !list);
    QVERIFY2(seen.room.contains(seen.frame), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                            .arg(seen.frame.width())
                                                            .arg(seen.frame.height())
                                                            .arg(seen.frame.x())
                                                            .arg(seen.frame.y())));
    if (!list)
        return;
    QVERIFY(seen.ok_visible);
    QVERIFY(seen.ok_inside);
    QVERIFY(seen.ok_default);
    QCOMPARE(seen.heading, british_english_texts().text(u"txt_alarm_output"));
    // The list holds every line after the heading. It starts with the first set and ends with the
    // " (-1)" suffix of the last set's line.
    QCOMPARE(seen.lines, text.section(u'\n', 1));
    QVERIFY(seen.lines.startsWith(QStringLiteral("10000-1: ")));
    QVERIFY(seen.lines.endsWith(QStringLiteral(" (-1)")));
    // The list shows a good part of the lines; the rest scrolls.
    QVERIFY2(seen.visible_lines >= 10, qPrintable(QString::number(seen.visible_lines)));
    // With 779 sets, the scroll range must cover every line that does not fit in the viewport.
    if (sets == 779)
        QVERIFY(seen.scroll_range >= sets - seen.visible_lines);
}

void TestMessagePrompt::saveDiscardCancel_data()
{
    QTest::addColumn<QString>("how"); // a button's text, or a key
    QTest::addColumn<SaveAnswer>("answer");
    QTest::newRow("Save") << "save" << SaveAnswer::Save;
    QTest::newRow("Discard") << "discard" << SaveAnswer::Discard;
    QTest::newRow("Cancel") << "cancel" << SaveAnswer::Cancel;
    QTest::newRow("Return takes Save") << "return" << SaveAnswer::Save;
    QTest::newRow("Escape is Cancel") << "escape" << SaveAnswer::Cancel;
}

void TestMessagePrompt::saveDiscardCancel()
{
    QFETCH(QString, how);
    QFETCH(SaveAnswer, answer);
    QString text;
    bool three_buttons = false;
    bool save_default = false;
    // Records the question text, the buttons and the default button, then answers the box by a
    // click or by the key that this row names.
    when_shown([&](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box)
            qFatal("no message box");
        text = box->text();
        three_buttons = box->buttons().size() == 3 && box->button(QMessageBox::Save) &&
                        box->button(QMessageBox::Discard) && box->button(QMessageBox::Cancel);
        save_default = box->defaultButton() == box->button(QMessageBox::Save);
        if (how == u"return")
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == u"escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(how == u"save"      ? QMessageBox::Save
                        : how == u"discard" ? QMessageBox::Discard
                                            : QMessageBox::Cancel)
                ->click();
    });
    MessagePrompt prompt(&main);
    const QString question = british_english_texts().text(u"txt_save_set_changes");
    // Return gives Save because Save is the default button, and Escape gives Cancel.
    QCOMPARE(prompt.ask_save_discard_cancel(question, UserPrompt::Icon::Warning), answer);
    QCOMPARE(text, question);
    QVERIFY(three_buttons);
    QVERIFY(save_default);
}

QTEST_MAIN(TestMessagePrompt)
#include "ui_test_message_prompt.moc"
