// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys and menus as a desktop user meets them: the standard keys, Escape in the filter panel
// and nowhere else, the keys that moved, the mnemonics and choices of the menus and the context
// menu's entries that wait for a set.
#include "app/list_menu.h"
#include "core/commands.h"
#include "editor_form.h"
#include "editor_window.h"
#include "extended_filter_page.h"
#include "figures_window.h"
#include "filter_panel.h"
#include "guide_window.h"
#include "info_panel.h"
#include "message_prompt.h"
#include "running_program.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace tandora;
using test::RunningProgram;
using Answer = UserPrompt::Answer;

namespace {

const QStringList three_sets = {QStringLiteral("1-1"), QStringLiteral("2-1"),
                                QStringLiteral("3-1")};

// Every entry of a menu and its submenus.
void collect_entries(const QMenu *menu, QList<QAction *> &entries)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        entries.append(a);
        if (a->menu())
            collect_entries(a->menu(), entries);
    }
}

} // namespace

class TestKeys : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    QLineEdit *quick_field(QuickFilter::Field field)
    {
        return p().main().filter_panel()->quick().fields[field];
    }
    // The keyboard in a widget of the main window.
    bool focus(QWidget *widget)
    {
        if (!p().activate(&p().main()))
            return false;
        widget->setFocus(Qt::OtherFocusReason);
        return widget->hasFocus();
    }

private Q_SLOTS:
    void init() { begin_program(); }
    void cleanup() { end_program(); }

    void escapeInTheFilterFields();
    void escapeNowhereElse();
    void openWithCtrlO_data();
    void openWithCtrlO();
    void ctrlFFindsInTheList();
    void f1OpensTheGuide();
    void f1FromTheEditor();
    void deleteInTheList_data();
    void deleteInTheList();
    void deleteQuestionDefaultsToNo();
    void f2EditsTheCurrentSet();
    void movedKeys();
    void contextMenuWaitsForASet();
    void mnemonics();
    void namesInTheProgramsLanguage();
    void formatChoicesAreRadio();
};

// Escape empties a text field of either filter page; in an empty field it goes back to the list.
void TestKeys::escapeInTheFilterFields()
{
    QVERIFY(p().start_with(three_sets));
    QLineEdit *number = quick_field(QuickFilter::set_number);
    QVERIFY(focus(number));
    QTest::keyClicks(number, QStringLiteral("2"));
    QCOMPARE(p().row_count(), 1);
    QTest::keyClick(number, Qt::Key_Escape);
    QCOMPARE(number->text(), QString());
    QCOMPARE(p().row_count(), 3);
    QVERIFY(number->hasFocus());
    QTest::keyClick(number, Qt::Key_Escape);
    QVERIFY(p().view().hasFocus());

    FilterPanel *filters = p().main().filter_panel();
    filters->setCurrentIndex(FilterPanel::extended_page);
    filters->extended().add_first->click();
    QVERIFY(!p().extended_filter_page().rows().empty());
    QLineEdit *input = p().extended_filter_page().rows().front().input;
    QVERIFY(focus(input));
    QTest::keyClicks(input, QStringLiteral("Shelf"));
    QTest::keyClick(input, Qt::Key_Escape);
    QCOMPARE(input->text(), QString());
    QVERIFY(p().list().current_filter().condis.front().input.isEmpty());
    QVERIFY(input->hasFocus());
    QTest::keyClick(input, Qt::Key_Escape);
    QVERIFY(p().view().hasFocus());
}

// Escape in the list, the info panel or a drop-down leaves the program running, with no question
// about the unsaved changes; Ctrl+Q still asks.
void TestKeys::escapeNowhereElse()
{
    QVERIFY(p().start_with(three_sets));
    p().session().mark_modified();
    QWidget *places[] = {&p().view(), p().main().info_panel(),
                         p().main().filter_panel()->quick().choices[QuickFilter::state]};
    for (QWidget *place : places) {
        QVERIFY(focus(place));
        QTest::keyClick(place, Qt::Key_Escape);
        QVERIFY(p().main().isVisible());
        QVERIFY(p().prompt.shown.isEmpty());
    }
    p().prompt.answers = {Answer::Cancel};
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().view(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(p().prompt.shown.size(), 1);
    QVERIFY(p().main().isVisible());
}

void TestKeys::openWithCtrlO_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O);
    QTest::newRow("Ctrl+L, as before") << int(Qt::Key_L);
}

void TestKeys::openWithCtrlO()
{
    QFETCH(int, key);
    const QString other =
        p().write_collection(test::collection_of({QStringLiteral("7-1"), QStringLiteral("8-1")}),
                             QStringLiteral("other.json"));
    QVERIFY(p().start_with(three_sets));
    p().prompt.files = {other};
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().view(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(p().session().file_path(), other);
    QCOMPARE(p().row_count(), 2);
}

// Ctrl+F puts the keyboard in the quick filter's name field, its text ready to be typed over,
// from the other page and from a collapsed panel too.
void TestKeys::ctrlFFindsInTheList()
{
    QVERIFY(p().start_with(three_sets));
    QLineEdit *name = quick_field(QuickFilter::name);
    name->setText(QStringLiteral("old words"));
    FilterPanel *filters = p().main().filter_panel();
    filters->setCurrentIndex(FilterPanel::extended_page);
    p().dispatch(cmd::hide_filter_panel);
    QCOMPARE(p().main().filter_height(), 0);
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().view(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(filters->currentIndex(), int(FilterPanel::quick_page));
    QVERIFY(p().main().filter_height() > 0);
    QTRY_VERIFY(name->hasFocus());
    QCOMPARE(name->selectedText(), QStringLiteral("old words"));
    QTest::keyClicks(name, QStringLiteral("x"));
    QCOMPARE(name->text(), QStringLiteral("x"));
}

// F1 opens the guide from anywhere in the main window, in a window of its own.
void TestKeys::f1OpensTheGuide()
{
    QVERIFY(p().start_with(three_sets));
    QWidget *places[] = {&p().view(), quick_field(QuickFilter::name)};
    for (QWidget *place : places) {
        if (GuideWindow *open = p().app().guide_window())
            open->close();
        QVERIFY(focus(place));
        QTest::keyClick(place, Qt::Key_F1);
        GuideWindow *guide = p().app().guide_window();
        QVERIFY(guide && guide->isVisible());
        QVERIFY(guide->isWindow());
        QVERIFY(guide->guide_path().endsWith(QStringLiteral("docs/guide.md")));
        QCOMPARE(guide->windowTitle(), british_english_texts().text(u"MID_Manual"));
    }
}

// The editor holds the main window while it is open; the guide does not belong to the main window,
// so it takes the keyboard (Escape closes it) while the editor waits.
void TestKeys::f1FromTheEditor()
{
    QVERIFY(p().start_with(three_sets));
    p().dispatch(cmd::set_new);
    EditorWindow &editor = p().editor_window();
    QVERIFY(editor.isVisible());
    QVERIFY(p().activate(&editor));
    QTest::keyClick(&editor, Qt::Key_F1);
    GuideWindow *guide = p().app().guide_window();
    QVERIFY(guide && guide->isVisible());
    QVERIFY(p().activate(guide));
    QTest::keyClick(guide->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!guide->isVisible());
    QVERIFY(editor.isVisible());
}

void TestKeys::deleteInTheList_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the sets") << false;
    QTest::newRow("Yes deletes them") << true;
}

// Delete in the list asks about the selected sets; in a text field it deletes characters.
void TestKeys::deleteInTheList()
{
    QFETCH(bool, yes);
    QVERIFY(p().start_with(three_sets));
    QLineEdit *name = quick_field(QuickFilter::name);
    QVERIFY(focus(name));
    QTest::keyClicks(name, QStringLiteral("ab"));
    QTest::keyClick(name, Qt::Key_Home);
    QTest::keyClick(name, Qt::Key_Delete);
    QCOMPARE(name->text(), QStringLiteral("b"));
    QVERIFY(p().prompt.shown.isEmpty());
    name->clear();

    p().select({QStringLiteral("1-1"), QStringLiteral("3-1")});
    p().prompt.answers = {yes ? Answer::Yes : Answer::No};
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().view(), Qt::Key_Delete);
    QCOMPARE(p().prompt.shown.size(), 1);
    QVERIFY(p().prompt.shown[0].text.startsWith(british_english_texts().text(u"ask_del_set")));
    QCOMPARE(p().current().sets.size(), yes ? size_t(1) : size_t(3));
    if (yes)
        QCOMPARE(set_key(p().current().sets.front()), QStringLiteral("2-1"));
}

// The question before a deletion takes No when Return is pressed.
void TestKeys::deleteQuestionDefaultsToNo()
{
    QWidget parent;
    bool no_default = false;
    QTimer::singleShot(0, [&no_default] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            qFatal("no question shown");
        no_default = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    MessagePrompt prompt(&parent);
    QVERIFY(!prompt.ask_yes_no(british_english_texts().text(u"ask_del_set"),
                               UserPrompt::Icon::Warning));
    QVERIFY(no_default);
}

void TestKeys::f2EditsTheCurrentSet()
{
    QVERIFY(p().start_with(three_sets));
    p().select({QStringLiteral("2-1")});
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().view(), Qt::Key_F2);
    EditorWindow &editor = p().editor_window();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.form().line(EditField::number)->text(), QStringLiteral("2"));
}

// The commands whose keys the desktop's standard keys took have keys of their own.
void TestKeys::movedKeys()
{
    QVERIFY(p().start_with(three_sets));
    QVERIFY(p().focus_list());
    InfoPanel *panel = p().main().info_panel();
    const int page = panel->currentIndex();
    QTest::keyClick(&p().view(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(panel->currentIndex(), 1 - page);

    // Ctrl+A takes every set; Ctrl+Shift+O only those with data older than a week: none here.
    QTest::keyClick(&p().view(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(p().selected_keys().size(), 3);
    QTest::keyClick(&p().view(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(p().selected_keys().isEmpty());

    QTest::keyClick(&p().view(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(p().figures_window().isVisible());
}

// Entries that work on the current set or the selection are disabled without one.
void TestKeys::contextMenuWaitsForASet()
{
    const auto enabled_ids = [this] {
        QMenu *menu = p().list_menu();
        QStringList on;
        for (const QAction *a : menu->actions()) {
            if (!a->isSeparator() && a->isEnabled())
                on.append(RunningProgram::plain_text(a).section(u'\t', 0, 0));
        }
        return on;
    };
    const auto t = [](const char16_t *key) { return british_english_texts().text(key); };
    const QString new_set = t(u"menu_set_new") + u'…';
    const QString show_data_file = t(u"menu_bs_xml_show");

    QVERIFY(p().start_with({}));
    QCOMPARE(enabled_ids(), QStringList({new_set, show_data_file}));

    // Another file: the first is still open, in the program started first.
    QVERIFY(p().start_on(test::collection_of(three_sets), QStringLiteral("three.json")));
    p().view().selectionModel()->clear();
    QCOMPARE(enabled_ids(), QStringList({new_set, show_data_file, t(u"menu_select")}));

    p().select({QStringLiteral("2-1")});
    int entries = 0;
    for (const QAction *a : p().list_menu()->actions())
        entries += !a->isSeparator();
    QCOMPARE(enabled_ids().size(), entries);
}

// Every menu title and entry can be reached with a letter of its own; no title takes a letter
// the main window binds with Alt, and Alt with a title's letter opens its menu.
void TestKeys::mnemonics()
{
    QVERIFY(p().start_with(three_sets));
    QSet<QChar> alt_letters;
    for (const registry_record &r : p().registry().records()) {
        if (r.window == WindowId::main && !alt_letter(r.shortcut).isNull())
            alt_letters.insert(alt_letter(r.shortcut));
    }
    QCOMPARE(alt_letters.size(), 9);
    QMenuBar *bar = p().main().menuBar();
    QSet<QChar> titles;
    for (const QAction *title : bar->actions()) {
        const QChar letter = mnemonic_of(title->text());
        QVERIFY2(!letter.isNull() && !alt_letters.contains(letter), qPrintable(title->text()));
        QVERIFY2(!titles.contains(letter), qPrintable(title->text()));
        titles.insert(letter);
        QList<QAction *> entries;
        collect_entries(title->menu(), entries);
        QVERIFY(!entries.isEmpty());
    }
    // Each menu's own entries: one letter each, none twice. The long lists run out of letters.
    const QStringList long_lists = {british_english_texts().text(u"MID_fmt_currency"),
                                    british_english_texts().text(u"MID_fmt_date"),
                                    british_english_texts().text(u"menu_filter_same")};
    const auto check_menu = [&long_lists](const QMenu *menu) {
        QSet<QChar> seen;
        const bool may_run_out =
            long_lists.contains(RunningProgram::plain_text(menu->menuAction()));
        for (const QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const QChar letter = mnemonic_of(a->text());
            QVERIFY2(!letter.isNull() || may_run_out, qPrintable(a->text()));
            QVERIFY2(letter.isNull() || !seen.contains(letter), qPrintable(a->text()));
            seen.insert(letter);
        }
    };
    for (const QAction *title : bar->actions()) {
        QList<QAction *> entries{title->menu()->menuAction()};
        collect_entries(title->menu(), entries);
        for (const QAction *a : entries) {
            if (a->menu())
                check_menu(a->menu());
        }
    }
    check_menu(p().list_menu());

    QVERIFY(p().activate(&p().main()));
    const QAction *help = bar->actions().last();
    QCOMPARE(RunningProgram::plain_text(help), QStringLiteral("Help"));
    const QChar letter = mnemonic_of(help->text());
    QTest::keyClick(&p().main(), Qt::Key(Qt::Key_A + (letter.unicode() - u'A')), Qt::AltModifier);
    QTRY_VERIFY(help->menu()->isVisible());
    help->menu()->hide();
}

// The key names follow the program's language, and no menu names a key the desktop has not.
void TestKeys::namesInTheProgramsLanguage()
{
    p().language_chosen_before(0);
    QVERIFY(p().start({p().write_collection(test::collection_of(three_sets))}));
    QCOMPARE(RunningProgram::plain_text(p().action(cmd::save)),
             QStringLiteral("Speichern\tStrg+S"));
    QCOMPARE(p().action(cmd::redo)->text().section(u'\t', 1), QStringLiteral("Strg+Umschalt+Z"));
    QList<QAction *> entries;
    for (const QAction *title : p().main().menuBar()->actions())
        collect_entries(title->menu(), entries);
    collect_entries(p().list_menu(), entries);
    for (const QAction *a : entries)
        QVERIFY2(!a->text().contains(QStringLiteral("Cmd")), qPrintable(a->text()));
}

// Either/or choices are one exclusive group each; a choice ticks itself and no other.
void TestKeys::formatChoicesAreRadio()
{
    QVERIFY(p().start_with(three_sets));
    const std::pair<int, int> choices[] = {
        {cmd::json_indented, cmd::json_reserved},
        {cmd::date_mask, cmd::date_mask + 6},
        {cmd::decimal_separator, cmd::decimal_separator + 1},
        {cmd::thousands_separator, cmd::thousands_separator + 4},
    };
    for (const auto &[first, last] : choices) {
        QActionGroup *group = p().action(first)->actionGroup();
        QVERIFY(group);
        QVERIFY(group->isExclusive());
        for (int id = first; id <= last; ++id)
            QCOMPARE(p().action(id)->actionGroup(), group);
        QCOMPARE(group->actions().size(), last - first + 1);
    }
    QActionGroup *currencies =
        p().action(cmd::currency + p().current().fmt_currency)->actionGroup();
    QVERIFY(currencies && currencies->isExclusive() && currencies->actions().size() > 1);
    QVERIFY(p().action(cmd::view_option)->actionGroup() == nullptr);

    QAction *date = p().menu_bar_entry(cmd::date_mask + 3);
    QVERIFY(date);
    date->trigger();
    QCOMPARE(p().action(cmd::date_mask + 3)->actionGroup()->checkedAction(), date);
    int ticked = 0;
    for (int id = cmd::date_mask; id <= cmd::date_mask + 6; ++id)
        ticked += p().action(id)->isChecked();
    QCOMPARE(ticked, 1);
}

QTEST_MAIN(TestKeys)
#include "ui_test_keys.moc"
