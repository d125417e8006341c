// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "column_window.h"
#include "core/commands.h"
#include "running_program.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tandora;

// The column window and the reset reached through their commands in the running program.
class TestColumnsShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applyCancelAndReset();
};

void TestColumnsShell::applyCancelAndReset()
{
    QTemporaryDir dir;
    test::RunningProgram p(dir.path());
    QVERIFY(p.start_on(test::empty_collection()));
    const auto shown_columns = [&] { return p.list().model().columns().size(); };
    const size_t defaults = shown_columns();
    QVERIFY(defaults > 0);

    // Untick every row, then cancel: nothing changes.
    p.dispatch(cmd::column_window);
    ColumnWindow &window = p.column_window();
    QVERIFY(window.isVisible());
    window.group_button(ColumnWindow::select_none)->click();
    window.cancel_button()->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(shown_columns(), defaults);

    // The same with OK: the list has no columns, and nothing is marked as changed.
    p.dispatch(cmd::column_window);
    window.group_button(ColumnWindow::select_none)->click();
    window.ok_button()->click();
    QCOMPARE(shown_columns(), size_t(0));
    QVERIFY(!p.session().modified());

    // Reset asks; No keeps, Yes brings the defaults back.
    p.dispatch(cmd::reset_columns);
    QCOMPARE(shown_columns(), size_t(0));
    p.prompt.answers = {UserPrompt::Answer::Yes};
    p.dispatch(cmd::reset_columns);
    QCOMPARE(shown_columns(), defaults);
}

QTEST_MAIN(TestColumnsShell)
#include "ui_test_columns_shell.moc"
