// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_files.h"
#include "app/session.h"
#include "app/shell.h"
#include "app_shell.h"
#include "app_startup.h"
#include "column_window.h"
#include "core/clock.h"
#include "core/commands.h"
#include "core/texts.h"
#include "main_list.h"
#include "properties/column_layout.h"
#include "scripted_prompt.h"
#include "set_list_model.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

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
    const QString home = test::isolate_home(dir.path());
    const QString support = home + QStringLiteral("/.local/share/Norvanda/Tandora/");
    QDir().mkpath(support);
    write_language_file(1, support + QStringLiteral("1.21_strings.txt"));
    collection c;
    reset_collection(c, british_english_texts());
    const QString path = dir.filePath(QStringLiteral("sets.json"));
    FixedClock clock(1765443600);
    QVERIFY(write_collection_file(path, c, clock));
    test::ScriptedPrompt prompt;
    std::unique_ptr<AppShell> shell =
        start_program({QStringLiteral("tandora"), path}, prompt, clock);
    QVERIFY(shell);
    const auto shown_columns = [&] { return shell->main_list().model().columns().size(); };
    const size_t defaults = shown_columns();
    QVERIFY(defaults > 0);

    // Untick every row, then cancel: nothing changes.
    shell->shell().dispatch(cmd::column_window);
    ColumnWindow &window = shell->column_window();
    QVERIFY(window.isVisible());
    window.group_button(ColumnWindow::select_none)->click();
    window.cancel_button()->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(shown_columns(), defaults);

    // The same with OK: the list has no columns, and nothing is marked as changed.
    shell->shell().dispatch(cmd::column_window);
    window.group_button(ColumnWindow::select_none)->click();
    window.ok_button()->click();
    QCOMPARE(shown_columns(), size_t(0));
    QVERIFY(!shell->session().modified());

    // Reset asks; No keeps, Yes brings the defaults back.
    shell->shell().dispatch(cmd::reset_columns);
    QCOMPARE(shown_columns(), size_t(0));
    prompt.answers = {UserPrompt::Answer::Yes};
    shell->shell().dispatch(cmd::reset_columns);
    QCOMPARE(shown_columns(), defaults);
}

QTEST_MAIN(TestColumnsShell)
#include "ui_test_columns_shell.moc"
