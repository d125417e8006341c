// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The import entries of the menu: the file dialog, the question about quantity 0, the new sets
// at the end of the collection linked to their cached data and shown in the list, and the one
// message at the end.
#include "core/commands.h"
#include "running_program.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tandora;
using test::write_file;
using Answer = UserPrompt::Answer;
using Icon = UserPrompt::Icon;

// Each test runs on a program of its own, begun in init and ended in cleanup; the prompt replays
// the files and answers a test puts into it and records every dialog and message in shown.
class TestImport : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    // The program started on a collection of two sets, British English chosen before.
    bool started()
    {
        collection c = test::empty_collection();
        // Two default sets, both given the number 100, so every count below starts from 2.
        c.sets.resize(2);
        for (own_set &s : c.sets) {
            s.number = QStringLiteral("100");
            s.reminder_date = no_date;
        }
        const bool running = p().start_on(c, QStringLiteral("mine.json"));
        // Clearing what the start put up lets shown hold only what the import shows, from index 0.
        p().prompt.shown.clear();
        return running;
    }

private Q_SLOTS:
    void init() { begin_program(); }
    void cleanup() { end_program(); }

    void setListWithQuestion();
    void problemsShowAWarning();
    void cancelAndUnreadableFile();
    void columnNamesFromTheEndpointsFile();
};

void TestImport::setListWithQuestion()
{
    QVERIFY(started());
    const QString csv = dir->filePath(QStringLiteral("rb.csv"));
    // Four sets from three rows: 2 copies of 10030-1, then 6210 and 75192-1 with quantity 0, kept
    // because the question is answered Yes. The collection grows from 2 to 6, so 10030-1 sits at 2
    // and 3, 6210 at 4 and 75192-1 at 5.
    write_file(csv, "Set Number,Quantity\n10030-1,2\n6210,0\n75192-1,0\n");
    p().prompt.files = {csv};
    p().prompt.answers = {Answer::Yes};
    p().dispatch(cmd::import_rb);

    // Three prompts in order: the file dialog, the quantity-0 question, the closing message.
    QCOMPARE(p().prompt.shown.size(), 3);
    QCOMPARE(p().prompt.shown[0].text,
             QStringLiteral("Import\n\nCSV-Files (*.csv)|*.csv|(*.*)|*.*"));
    QCOMPARE(p().prompt.shown[1].text, QStringLiteral("Also import entries with quantity = 0?"));
    QCOMPARE(p().prompt.shown[2].text, QStringLiteral("4 sets imported!"));
    QCOMPARE(p().prompt.shown[2].icon, Icon::Information);

    const collection &c = p().current();
    QCOMPARE(c.sets.size(), size_t(6));
    QCOMPARE(set_key(c.sets[2]), QStringLiteral("10030-1"));
    // A number given without a variant is stored with variant 0.
    QCOMPARE(set_key(c.sets[4]), QStringLiteral("6210-0"));
    for (const own_set &s : c.sets)
        QVERIFY(s.bs && s.bl);
    QVERIFY(p().session().modified());
    QVERIFY(p().main().windowTitle().contains(QStringLiteral("* — ")));
    QCOMPARE(p().row_count(), 6);
}

void TestImport::problemsShowAWarning()
{
    QVERIFY(started());
    const QString csv = dir->filePath(QStringLiteral("own.csv"));
    write_file(csv, "number;purc_price\n10294;12,50\n42\n7;1\n");
    p().prompt.files = {csv};
    p().dispatch(cmd::import_lw);
    // No quantity-0 question comes here: the dialog and the message only.
    QCOMPARE(p().prompt.shown.size(), 2);
    QCOMPARE(p().prompt.shown[1].text, QStringLiteral("2 sets imported!\nline 3: too few values"));
    QCOMPARE(p().prompt.shown[1].icon, Icon::Warning);
    QCOMPARE(p().current().sets[2].purc.price, 12.5);
    QCOMPARE(p().row_count(), 4);
}

void TestImport::cancelAndUnreadableFile()
{
    QVERIFY(started());
    // No file is queued, so the dialog returns nothing and the import ends without a message or a
    // change.
    p().dispatch(cmd::import_bs_acm);
    QCOMPARE(p().prompt.shown.size(), 1); // the dialog, cancelled: no message
    QVERIFY(!p().session().modified());

    const QString missing = dir->filePath(QStringLiteral("missing.csv"));
    p().prompt.files = {missing};
    p().dispatch(cmd::import_bs);
    QCOMPARE(p().prompt.shown.size(), 3);
    QVERIFY(
        p().prompt.shown[2].text.startsWith(QStringLiteral("0 sets imported!\n") + missing + ": "));
    QCOMPARE(p().prompt.shown[2].icon, Icon::Warning);
    QVERIFY(!p().session().modified());
    QCOMPARE(p().current().sets.size(), size_t(2));
}

// The endpoints file of the support folder names the columns, read at each import.
void TestImport::columnNamesFromTheEndpointsFile()
{
    QVERIFY(started());
    // The names given for keys_BS_CSV tell the import which columns hold the number and the
    // quantity.
    write_file(p().support(QStringLiteral("1.21_urls.txt")),
               "[csv_keys]\nkeys_BS_CSV = Number,QtyOwned\n");
    const QString csv = dir->filePath(QStringLiteral("bs.csv"));
    // Windows line ends and a quoted number are read too; quantity 3 gives three copies, 2 + 3 = 5
    // sets.
    write_file(csv, "Number,QtyOwned\r\n\"620-3\",3\r\n");
    p().prompt.files = {csv};
    p().dispatch(cmd::import_bs);
    QCOMPARE(p().prompt.shown.last().text, QStringLiteral("3 sets imported!"));
    QCOMPARE(p().current().sets.size(), size_t(5));
}

QTEST_MAIN(TestImport)
#include "ui_test_import.moc"
