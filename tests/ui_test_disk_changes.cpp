// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The program open on a collection while tandora-cli edits the same file: without unsaved
// changes the program reads the file again and keeps the view; with unsaved changes it shows
// the bar above the list, and its next save asks.
#include "changed_on_disk_bar.h"
#include "cli_run.h"
#include "core/commands.h"
#include "editing/bulk_edit.h"
#include "editing/pick_lists.h"
#include "filter_panel.h"
#include "running_program.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using Conflict = UserPrompt::Conflict;

namespace {

const QStringList keys{QStringLiteral("10270-1"), QStringLiteral("6399-1"),
                       QStringLiteral("21322-1"), QStringLiteral("75192-1")};

QString location_in(const QString &path)
{
    collection c;
    return read_collection_file(path, c, british_english_texts()).ok ? c.sets[0].location
                                                                     : QString();
}

} // namespace

class TestDiskChangesWindow : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    const Texts &texts() const { return british_english_texts(); }

    // tandora-cli sets the location of every set of the open file.
    void edit_outside(const QString &location)
    {
        const test::CliRun run =
            test::cli({QStringLiteral("edit"), p().session().file_path(), QStringLiteral("--set"),
                       QStringLiteral("location=") + location});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // The program has the file open, and the tool says so.
        QVERIFY2(run.err.contains(QStringLiteral("is open in another program")),
                 qPrintable(run.err));
    }

private Q_SLOTS:
    void init()
    {
        begin_program();
        QVERIFY(p().start_with(keys));
    }
    void cleanup() { end_program(); }

    void reloadsWithoutUnsavedChanges();
    void barWithUnsavedChanges();
};

void TestDiskChangesWindow::reloadsWithoutUnsavedChanges()
{
    // Sorted by number, descending, filtered by a part of the number, two sets selected.
    p().current().sort_col = prop::set_key;
    p().current().sort_dir = 1;
    p().list().refresh_list();
    QTest::keyClicks(p().main().filter_panel()->quick().fields[QuickFilter::set_number],
                     QStringLiteral("2"));
    QTRY_COMPARE(p().row_count(), 3);
    p().select({QStringLiteral("21322-1"), QStringLiteral("10270-1")});
    const QString current = set_key(p().current().sets[*p().list().current_set()]);
    const QStringList order = p().column_texts(prop::set_key);
    const QStringList selected = p().selected_keys();
    QCOMPARE(selected.size(), 2);

    edit_outside(QStringLiteral("Attic"));
    QTRY_COMPARE_WITH_TIMEOUT(p().set(QStringLiteral("6399-1")).location, QStringLiteral("Attic"),
                              10000);
    QVERIFY(!p().session().modified());
    QCOMPARE(p().current().sort_dir, qint64(1));
    QCOMPARE(p().column_texts(prop::set_key), order);
    QCOMPARE(p().row_count(), 3);
    QCOMPARE(p().selected_keys(), selected);
    QCOMPARE(set_key(p().current().sets[*p().list().current_set()]), current);
    QCOMPARE(p().status(StatusFields::field_count - 1), texts().text(u"txt_reloaded_note"));
    QVERIFY(!p().app().disk_bar().isVisible());
    QVERIFY(p().prompt.shown.isEmpty());
}

void TestDiskChangesWindow::barWithUnsavedChanges()
{
    const QString path = p().session().file_path();
    p().prompt.texts = {QStringLiteral("Mine")};
    p().select({QStringLiteral("10270-1")});
    QVERIFY(p().commands().bulk_edit(p().pick_lists(),
                                     {pick::location, bulk_choice::Entry::input, 0}, {}) > 0);
    QCOMPARE(p().set(QStringLiteral("10270-1")).location, QStringLiteral("Mine"));
    p().prompt.shown.clear(); // the bulk edit's question

    edit_outside(QStringLiteral("Theirs"));
    ChangedOnDiskBar &bar = p().app().disk_bar();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isVisible(), 10000);
    QCOMPARE(bar.text(), texts().text(u"txt_changed_bar"));
    QVERIFY(bar.reload_button()->isVisible());
    // Nothing is read again while there are unsaved changes.
    QCOMPARE(p().set(QStringLiteral("10270-1")).location, QStringLiteral("Mine"));

    // Keep mine: the bar goes, and the next save asks; Cancel writes nothing.
    QTest::mouseClick(bar.keep_button(), Qt::LeftButton);
    QVERIFY(!bar.isVisible());
    p().prompt.conflicts = {Conflict::Cancel};
    p().dispatch(cmd::save);
    QCOMPARE(p().prompt.shown.size(), 1);
    QVERIFY(p().prompt.shown[0].text.startsWith(texts().text(u"txt_changed_on_disk")));
    QCOMPARE(location_in(path), QStringLiteral("Theirs"));
    QVERIFY(p().session().modified());

    // Overwrite: the program's version is in the file, theirs the newest backup.
    p().prompt.conflicts = {Conflict::Overwrite};
    p().dispatch(cmd::save);
    QCOMPARE(location_in(path), QStringLiteral("Mine"));
    QCOMPARE(location_in(backup_path(path, 1)), QStringLiteral("Theirs"));
    QVERIFY(!p().session().modified());
    QVERIFY(!bar.isVisible());

    // The program's own save is no change by another program.
    QTest::qWait(1000);
    QVERIFY(!bar.isVisible());
    QCOMPARE(p().prompt.shown.size(), 2);
}

QTEST_MAIN(TestDiskChangesWindow)
#include "ui_test_disk_changes.moc"
