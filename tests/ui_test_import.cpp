// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The import entries of the menu: the file dialog, the question about quantity 0, the new sets
// at the end of the collection linked to their cached data and shown in the list, and the one
// message at the end.
#include "app/language_files.h"
#include "app_shell.h"
#include "app_startup.h"
#include "core/clock.h"
#include "core/commands.h"
#include "core/texts.h"
#include "main_list.h"
#include "main_window.h"
#include "properties/column_layout.h"
#include "scripted_prompt.h"
#include "set_list_model.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using test::ScriptedPrompt;
using test::write_file;
using Answer = UserPrompt::Answer;
using Icon = UserPrompt::Icon;

class TestImport : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> dir;
    QString home;
    ScriptedPrompt prompt;
    FixedClock clock{1765443600};

    QString support(const QString &name) const
    {
        return home + QStringLiteral("/.local/share/Norvanda/Tandora/") + name;
    }

    // The program started on a collection of two sets, British English chosen before.
    std::unique_ptr<AppShell> started()
    {
        QDir().mkpath(support(QString()));
        write_language_file(1, support(QStringLiteral("1.21_strings.txt")));
        collection c;
        reset_collection(c, british_english_texts());
        c.sets.resize(2);
        for (own_set &s : c.sets) {
            s.number = QStringLiteral("100");
            s.reminder_date = no_date;
        }
        const QString path = dir->filePath(QStringLiteral("mine.json"));
        write_collection_file(path, c, clock);
        std::unique_ptr<AppShell> shell =
            start_program({QStringLiteral("tandora"), path}, prompt, clock);
        prompt.shown.clear();
        return shell;
    }

    int listed_rows(AppShell &shell) { return shell.main_list().model().rowCount(); }

private Q_SLOTS:
    void init()
    {
        dir.emplace();
        home = test::isolate_home(dir->path());
        prompt = ScriptedPrompt();
    }

    void setListWithQuestion();
    void problemsShowAWarning();
    void cancelAndUnreadableFile();
    void columnNamesFromTheEndpointsFile();
};

void TestImport::setListWithQuestion()
{
    std::unique_ptr<AppShell> shell = started();
    QVERIFY(shell);
    const QString csv = dir->filePath(QStringLiteral("rb.csv"));
    write_file(csv, "Set Number,Quantity\n10030-1,2\n6210,0\n75192-1,0\n");
    prompt.files = {csv};
    prompt.answers = {Answer::Yes};
    shell->shell().dispatch(cmd::import_rb);

    QCOMPARE(prompt.shown.size(), 3);
    QCOMPARE(prompt.shown[0].text, QStringLiteral("Import\n\nCSV-Files (*.csv)|*.csv|(*.*)|*.*"));
    QCOMPARE(prompt.shown[1].text, QStringLiteral("Also import entries with quantity = 0?"));
    QCOMPARE(prompt.shown[2].text, QStringLiteral("4 sets imported!"));
    QCOMPARE(prompt.shown[2].icon, Icon::Information);

    const collection &c = shell->session().current();
    QCOMPARE(c.sets.size(), size_t(6));
    QCOMPARE(set_key(c.sets[2]), QStringLiteral("10030-1"));
    QCOMPARE(set_key(c.sets[4]), QStringLiteral("6210-0"));
    for (const own_set &s : c.sets)
        QVERIFY(s.bs && s.bl);
    QVERIFY(shell->session().modified());
    QVERIFY(shell->main_window().windowTitle().endsWith(QStringLiteral(" *")));
    QCOMPARE(listed_rows(*shell), 6);
}

void TestImport::problemsShowAWarning()
{
    std::unique_ptr<AppShell> shell = started();
    const QString csv = dir->filePath(QStringLiteral("own.csv"));
    write_file(csv, "number;purc_price\n10294;12,50\n42\n7;1\n");
    prompt.files = {csv};
    shell->shell().dispatch(cmd::import_lw);
    QCOMPARE(prompt.shown.size(), 2);
    QCOMPARE(prompt.shown[1].text, QStringLiteral("2 sets imported!\nline 3: too few values"));
    QCOMPARE(prompt.shown[1].icon, Icon::Warning);
    QCOMPARE(shell->session().current().sets[2].purc.price, 12.5);
    QCOMPARE(listed_rows(*shell), 4);
}

void TestImport::cancelAndUnreadableFile()
{
    std::unique_ptr<AppShell> shell = started();
    shell->shell().dispatch(cmd::import_bs_acm);
    QCOMPARE(prompt.shown.size(), 1); // the dialog, cancelled: no message
    QVERIFY(!shell->session().modified());

    const QString missing = dir->filePath(QStringLiteral("missing.csv"));
    prompt.files = {missing};
    shell->shell().dispatch(cmd::import_bs);
    QCOMPARE(prompt.shown.size(), 3);
    QVERIFY(prompt.shown[2].text.startsWith(QStringLiteral("0 sets imported!\n") + missing + ": "));
    QCOMPARE(prompt.shown[2].icon, Icon::Warning);
    QVERIFY(!shell->session().modified());
    QCOMPARE(shell->session().current().sets.size(), size_t(2));
}

// The endpoints file of the support folder names the columns, read at each import.
void TestImport::columnNamesFromTheEndpointsFile()
{
    std::unique_ptr<AppShell> shell = started();
    write_file(support(QStringLiteral("1.21_urls.txt")),
               "[csv_keys]\nkeys_BS_CSV = Number,QtyOwned\n");
    const QString csv = dir->filePath(QStringLiteral("bs.csv"));
    write_file(csv, "Number,QtyOwned\r\n\"620-3\",3\r\n");
    prompt.files = {csv};
    shell->shell().dispatch(cmd::import_bs);
    QCOMPARE(prompt.shown.last().text, QStringLiteral("3 sets imported!"));
    QCOMPARE(shell->session().current().sets.size(), size_t(5));
}

QTEST_MAIN(TestImport)
#include "ui_test_import.moc"
