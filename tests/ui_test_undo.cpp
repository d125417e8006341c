// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "editor_form.h"
#include "editor_window.h"
#include "properties/catalogue.h"
#include "running_program.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tandora;

class TestUndo : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    EditorWindow &editor() { return p().editor_window(); }
    QLineEdit *line(EditField field) { return editor().form().line(field); }
    QString title() { return p().main().windowTitle(); }
    QStringList locations() { return p().column_texts(prop::location_addition); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(&p().view(), k, modifiers);
    }

    // Three sets in three places, the list sorted by place.
    bool start_in_places()
    {
        collection c = test::collection_of({"1-1", "2-1", "3-1"});
        c.sets[0].location = QStringLiteral("Attic");
        c.sets[1].location = QStringLiteral("Box");
        c.sets[2].location = QStringLiteral("Cellar");
        c.sort_col = prop::location_addition;
        c.sort_dir = 0;
        return p().start_on(c) && p().column_of(prop::location_addition) >= 0;
    }

private Q_SLOTS:
    void init() { begin_program(); }
    void cleanup() { end_program(); }

    void bulkEditUndoneByTheKeys();
    void editorWalksTheListAsShown();
    void undoWaitsForTheEditor();
};

// A bulk edit over the selection, Ctrl+Z, Ctrl+S: the file is the one saved before, byte for
// byte; Ctrl+Shift+Z and Ctrl+Y bring the edit back.
void TestUndo::bulkEditUndoneByTheKeys()
{
    QVERIFY(start_in_places());
    const QString path = p().session().file_path();
    QVERIFY(p().focus_list());
    key(Qt::Key_S);
    const QByteArray first = test::read_file(path);
    QVERIFY(!first.isEmpty());
    QVERIFY(!p().action(cmd::undo)->isEnabled());

    key(Qt::Key_A);
    p().prompt.texts = {QStringLiteral("Shelf")};
    key(Qt::Key_F6, Qt::AltModifier); // the location row's input
    QCOMPARE(locations(), QStringList({"Shelf", "Shelf", "Shelf"}));
    QVERIFY(title().contains(u'*'));
    QAction *undo = p().action(cmd::undo);
    QVERIFY(undo->isEnabled());
    QVERIFY2(p().plain_text(undo).startsWith(QStringLiteral("Undo Bulk edit: Location (3 sets)")),
             qPrintable(undo->text()));
    QVERIFY(p().menu_bar_entry(cmd::undo));

    key(Qt::Key_Z);
    QCOMPARE(locations(), QStringList({"Attic", "Box", "Cellar"}));
    QVERIFY(!title().contains(u'*')); // back at the saved state
    QCOMPARE(p().selected_keys(), QStringList({"1-1", "2-1", "3-1"}));
    QVERIFY(!p().action(cmd::undo)->isEnabled());
    QVERIFY(p().plain_text(p().action(cmd::redo)).startsWith(QStringLiteral("Redo Bulk edit")));
    key(Qt::Key_S);
    QCOMPARE(test::read_file(path), first);

    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(locations(), QStringList({"Shelf", "Shelf", "Shelf"}));
    QVERIFY(title().contains(u'*'));
    key(Qt::Key_Z);
    QCOMPARE(locations(), QStringList({"Attic", "Box", "Cellar"}));
    key(Qt::Key_Y);
    QCOMPARE(locations(), QStringList({"Shelf", "Shelf", "Shelf"}));
}

// ">" after a change opens the row below the one just edited, although the change moved the
// set elsewhere in the sort; the list is sorted again when the editor closes, and the edit is
// one step to undo.
void TestUndo::editorWalksTheListAsShown()
{
    QVERIFY(start_in_places());
    p().list().set_current_row(0);
    editor().open_editor(p().list().current_set().value(), false);
    QVERIFY(editor().isVisible());
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("1"));
    line(EditField::location)->setText(QStringLiteral("Zoo")); // sorts last
    editor().next_button()->click();
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("2"));
    QCOMPARE(p().set(QStringLiteral("1-1")).location, QStringLiteral("Zoo"));
    // The list kept its order while the editor walked it; the row shows the new place.
    QCOMPARE(locations(), QStringList({"Zoo", "Box", "Cellar"}));
    line(EditField::location)->setText(QStringLiteral("Annex")); // sorts first
    editor().next_button()->click();
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("3"));
    QVERIFY(p().activate(&editor()));
    QTest::keyClick(line(EditField::number), Qt::Key_Escape);
    QVERIFY(!editor().isVisible());
    QCOMPARE(locations(), QStringList({"Annex", "Cellar", "Zoo"}));

    QVERIFY(p().focus_list());
    key(Qt::Key_Z);
    QCOMPARE(locations(), QStringList({"Box", "Cellar", "Zoo"}));
    key(Qt::Key_Z);
    QCOMPARE(locations(), QStringList({"Attic", "Box", "Cellar"}));
    QVERIFY(!p().session().modified());
}

// While the editor holds a set, Undo and Redo wait: the collection must not change under it.
void TestUndo::undoWaitsForTheEditor()
{
    QVERIFY(start_in_places());
    p().select({QStringLiteral("2-1")});
    p().prompt.texts = {QStringLiteral("Shelf")};
    QVERIFY(p().focus_list());
    key(Qt::Key_F6, Qt::AltModifier);
    QVERIFY(p().action(cmd::undo)->isEnabled());
    p().list().set_current_row(0);
    editor().open_editor(p().list().current_set().value(), false);
    QVERIFY(!p().action(cmd::undo)->isEnabled());
    p().dispatch(cmd::undo);
    QCOMPARE(p().set(QStringLiteral("2-1")).location, QStringLiteral("Shelf"));
    QVERIFY(p().activate(&editor()));
    QTest::keyClick(line(EditField::number), Qt::Key_Escape);
    QVERIFY(!editor().isVisible());
    QVERIFY(p().action(cmd::undo)->isEnabled());
    p().dispatch(cmd::undo);
    QCOMPARE(p().set(QStringLiteral("2-1")).location, QStringLiteral("Box"));
}

QTEST_MAIN(TestUndo)
#include "ui_test_undo.moc"
