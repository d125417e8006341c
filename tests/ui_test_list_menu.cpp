// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "editing/bulk_edit.h"
#include "editing/list_actions.h"
#include "editing/pick_lists.h"
#include "editing/set_editor.h"
#include "editor_lists.h"
#include "editor_window.h"
#include "extended_filter_page.h"
#include "filter_panel.h"
#include "running_program.h"
#include "statistics_window.h"
#include "url_catcher.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using namespace tandora;

namespace {

// Expected menu texts are built from this British English table, so each comparison follows the
// table's wording instead of repeating it as literals.
const Texts &british()
{
    return british_english_texts();
}

using test::RunningProgram;

} // namespace

// Each test gets a fresh program from init and loses it in cleanup. File URLs that the program
// opens through QDesktopServices go to urls, so document opening can be checked without starting
// any outside application.
class TestListMenu : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    test::UrlCatcher urls;

    // The program started on a collection of these sets, last edited at 1000 and each made as
    // adjust says.
    bool start(const QStringList &keys, const std::function<void(own_set &)> &adjust = {})
    {
        // Every set starts with a last edit of 1000, so a later last_edit still at 1000 shows that
        // a bulk edit passed that set by, while one equal to p().clock.now() shows that it wrote
        // to it.
        return p().start_with(keys, adjust, 1000);
    }

    // The bulk-edit submenu of a row, as the context menu shows it now.
    QMenu *bulk_submenu(int row)
    {
        // The context menu is fetched again on every call, so the submenu reflects the value lists
        // as they are after an edit, not as they were when the test began.
        QMenu *menu = p().list_menu();
        // Rows numbered at or past pick::markers sit under the marker submenu; all lower rows sit
        // under the bulk-edit submenu.
        const char16_t *title = row >= pick::markers ? u"menu_set_mark" : u"menu_multi";
        QAction *parent = p().entry(menu, british().text(title));
        // The lookup can fail at either level; nullptr is returned instead of dereferencing, so
        // callers can QVERIFY the result.
        if (!parent || !parent->menu())
            return nullptr;
        QAction *sub = p().entry(parent->menu(), p().pick_lists().row(row).title);
        return sub ? sub->menu() : nullptr;
    }

private Q_SLOTS:
    // The handler is set once for the whole test case and removed in cleanupTestCase, so file URLs
    // never reach the desktop while these tests run.
    void initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    void init()
    {
        begin_program();
        // Cleared before each test so that openDocuments sees only the URLs its own key presses
        // opened.
        urls.opened.clear();
        p().language_chosen_before();
    }
    void cleanup() { end_program(); }

    void menuLayout();
    void bulkEditOverTheSelection();
    void thousandSellers();
    void inputKeyWithTheMenuClosed();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void selectionEntries();
    void sameValueFilter();
    void retailOverride();
    void copySetKey();
    void openDocuments();
    void statistics();
};

// The one set's location "Shelf" gives the location submenu exactly one value entry. Entry texts
// show a separator as "-" and a shortcut after a tab.
void TestListMenu::menuLayout()
{
    QVERIFY(start({QStringLiteral("10030-1")},
                  [](own_set &s) { s.location = QStringLiteral("Shelf"); }));
    QMenu *menu = p().list_menu();
    const QStringList texts = RunningProgram::entry_texts(menu);
    const auto t = [](const char16_t *key) { return british().text(key); };
    QCOMPARE(texts, QStringList({t(u"menu_set_new") + QStringLiteral("…\tAlt+N"),
                                 t(u"menu_set_dup") + QStringLiteral("…\tAlt+D"),
                                 t(u"menu_set_edit") + QStringLiteral("…\tF2"),
                                 t(u"menu_multi"),
                                 t(u"menu_set_mark"),
                                 QStringLiteral("-"),
                                 t(u"menu_set_del") + QStringLiteral("\tDel"),
                                 QStringLiteral("-"),
                                 t(u"menu_bs_receive") + QStringLiteral("\tAlt+U"),
                                 t(u"menu_bs_refresh"),
                                 t(u"menu_bs_remove"),
                                 t(u"menu_bs_xml_open") + QStringLiteral("\tAlt+O"),
                                 t(u"menu_bs_xml_show") + QStringLiteral("\tAlt+B"),
                                 QStringLiteral("-"),
                                 t(u"menu_overwrite_uvp") + QStringLiteral("…"),
                                 t(u"menu_overwrite_del"),
                                 QStringLiteral("-"),
                                 t(u"menu_document_open") + QStringLiteral("\tAlt+E"),
                                 t(u"menu_document_show") + u' ' + t(u"txt_file_manager") +
                                     QStringLiteral("\tAlt+F"),
                                 QStringLiteral("-"),
                                 t(u"menu_select"),
                                 t(u"menu_filter_same"),
                                 t(u"menu_copy_setnum") + QStringLiteral("\tAlt+C")}));
    // 19 bulk-edit rows sit under the bulk-edit entry and 2 under the marker entry, which matches
    // the pick::markers split in bulk_submenu.
    QCOMPARE(p().entry(menu, t(u"menu_multi"))->menu()->actions().size(), 19);
    QCOMPARE(p().entry(menu, t(u"menu_set_mark"))->menu()->actions().size(), 2);
    const QMenu *select = p().entry(menu, t(u"menu_select"))->menu();
    // The selection submenu has 6 entries; the one at position 2 selects sets with data older than
    // a week, which is why selectionEntries dispatches cmd::select_sets + 2 for it.
    QCOMPARE(select->actions().size(), 6);
    QCOMPARE(RunningProgram::plain_text(select->actions()[0]),
             t(u"menu_select_all") + QStringLiteral("\tCtrl+A"));
    QCOMPARE(RunningProgram::plain_text(select->actions()[2]),
             t(u"menu_select_old1w") + QStringLiteral("\tCtrl+Shift+O"));

    // A row's submenu: input with its key, remove, a separator, then the values; the marker and
    // colour rows show their pictures.
    const QMenu *location = bulk_submenu(pick::location);
    QVERIFY(location);
    const QList<QAction *> entries = location->actions();
    // Four entries: input, remove, the separator, then "Shelf", the only location value among the
    // started sets.
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[0]->text(), t(u"txt_input") + QStringLiteral("…\tAlt+F6"));
    QCOMPARE(entries[1]->text(), t(u"txt_remove"));
    QVERIFY(entries[2]->isSeparator());
    QCOMPARE(entries[3]->text(), QStringLiteral("Shelf"));
    // The template code row's input has no key, so its text ends at the ellipsis; the colour row's
    // input carries Alt+Shift+F8.
    QCOMPARE(bulk_submenu(pick::template_code)->actions()[0]->text(), t(u"txt_input") + u'…');
    QCOMPARE(bulk_submenu(pick::colours)->actions()[0]->text(),
             t(u"txt_input") + QStringLiteral("…\tAlt+Shift+F8"));
    for (const int row : {pick::markers, pick::colours}) {
        QVERIFY(!bulk_submenu(row)->icon().isNull());
        QVERIFY(!bulk_submenu(row)->actions().last()->icon().isNull());
    }
    // Every fixed entry reaches the dispatch table.
    for (const registry_record &r : p().registry().records()) {
        if (r.menu == MenuId::list_context)
            QVERIFY2(Shell::handles(r.id), qPrintable(QString::number(r.id)));
    }
}

void TestListMenu::bulkEditOverTheSelection()
{
    QVERIFY(start({QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("3-1"),
                   QStringLiteral("4-1")},
                  [](own_set &s) {
                      s.location =
                          s.number == u"2" ? QStringLiteral("Attic") : QStringLiteral("Shelf");
                  }));
    // 4-1 stays out of the selection so the test can show that a bulk edit leaves unselected sets
    // and their last edit untouched.
    p().select({QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("3-1")});
    const size_t rows_before = p().list().rows().size();

    // A value entry: the sets that already have the value keep their last edit.
    QMenu *location = bulk_submenu(pick::location);
    QVERIFY(location);
    QAction *attic = p().entry(location, QStringLiteral("Attic"));
    QVERIFY(attic);
    // 2-1 already has "Attic", so its last_edit stays at 1000, while 1-1 and 3-1 change and take
    // the clock's time.
    attic->trigger();
    QCOMPARE(p().set(QStringLiteral("1-1")).location, QStringLiteral("Attic"));
    QCOMPARE(p().set(QStringLiteral("3-1")).location, QStringLiteral("Attic"));
    QCOMPARE(p().set(QStringLiteral("1-1")).last_edit, p().clock.now());
    QCOMPARE(p().set(QStringLiteral("2-1")).last_edit, 1000);
    QCOMPARE(p().set(QStringLiteral("4-1")).location, QStringLiteral("Shelf"));
    QCOMPARE(p().set(QStringLiteral("4-1")).last_edit, 1000);
    QVERIFY(p().session().modified());
    // The row count is unchanged: the edit rewrites the sets in place and drops none from the
    // list.
    QCOMPARE(p().list().rows().size(), rows_before);
    // The value lists were collected again: Shelf is left with one set, the menu follows.
    QCOMPARE(bulk_submenu(pick::location)->actions().size(), 5);

    // An input entry asks with the row's message; two tags typed at once are both added.
    p().select({QStringLiteral("2-1"), QStringLiteral("4-1")});
    // One scripted answer with stray spaces and two comma-separated tags; the stored list comes
    // out trimmed as alpha, then zeta.
    p().prompt.texts = {QStringLiteral(" zeta, alpha ")};
    QMenu *tags = bulk_submenu(pick::tags_add);
    QVERIFY(tags);
    tags->actions()[0]->trigger();
    // The recorded prompt text is "Tandora" and a line break, followed by the row's own input
    // message from bulk_input_message.
    QCOMPARE(p().prompt.shown.last().text,
             QStringLiteral("Tandora\n") +
                 bulk_input_message(british(), p().pick_lists().row(pick::tags_add)));
    QCOMPARE(p().set(QStringLiteral("2-1")).mytags,
             QStringList({QStringLiteral("alpha"), QStringLiteral("zeta")}));
    QCOMPARE(p().set(QStringLiteral("4-1")).mytags, p().set(QStringLiteral("2-1")).mytags);
    QVERIFY(p().set(QStringLiteral("1-1")).mytags.isEmpty());

    // Cancelled input changes nothing.
    p().session().mark_modified(false);
    // The one scripted text was used by the first trigger, so this ask gets no answer, which
    // counts as cancelled; the modified flag, cleared just before, must stay clear.
    tags->actions()[0]->trigger();
    QVERIFY(!p().session().modified());

    // The colour row's input asks the colour dialog; a swatch value writes its colour.
    p().select({QStringLiteral("1-1")});
    // The colour question is answered through prompt.files with the colour as a decimal number
    // string; the set stores it as the integer 0x336699.
    p().prompt.files = {QString::number(0x336699)};
    bulk_submenu(pick::colours)->actions()[0]->trigger();
    QCOMPARE(p().set(QStringLiteral("1-1")).color, 0x336699);
}

void TestListMenu::thousandSellers()
{
    // With this many values the row's numbers run far past 1242, where the editor's tag popup
    // counts its entries: each entry is bound to its own value, not looked up by number.
    constexpr int sellers = 1100;
    // Keys run from 100-1 to 1199-1.
    QStringList keys;
    for (int i = 0; i < sellers; ++i)
        keys.append(QString::number(100 + i) + QStringLiteral("-1"));
    QVERIFY(start(keys, [](own_set &s) {
        // Seller names are zero-padded to four digits ("seller 0000" to "seller 1099"), so text
        // order matches number order and "seller 1099" is the last value in the submenu.
        s.sell.person =
            QStringLiteral("seller %1").arg(s.number.toInt() - 100, 4, 10, QLatin1Char('0'));
        s.mytags = {QStringLiteral("tag")};
    }));
    // A snapshot of every set by key, so that afterwards each set can be compared whole against
    // what it should be.
    QHash<QString, own_set> before;
    for (const own_set &s : p().current().sets)
        before.insert(set_key(s), s);
    p().select({QStringLiteral("100-1"), QStringLiteral("500-1")});

    QMenu *menu = bulk_submenu(pick::sale_person);
    QVERIFY(menu);
    QAction *last = menu->actions().last();
    QCOMPARE(last->text(), QStringLiteral("seller 1099"));
    // The entry's data lies above TagField::first_add_id, in the range the comment above says the
    // editor's tag popup would otherwise count into.
    QVERIFY(last->data().toLongLong() > TagField::first_add_id);
    last->trigger();

    const collection &after = p().current();
    QCOMPARE(after.sets.size(), size_t(sellers));
    for (size_t i = 0; i < after.sets.size(); ++i) {
        const QString key = set_key(after.sets[i]);
        const bool chosen = key == u"100-1" || key == u"500-1";
        own_set expected = before.value(key);
        // Only the two selected sets may differ, and only in seller and last edit; same_stored_set
        // catches any other change in any of the 1100 sets.
        if (chosen) {
            expected.sell.person = QStringLiteral("seller 1099");
            expected.last_edit = p().clock.now();
        }
        QVERIFY2(same_stored_set(after.sets[i], expected), qPrintable(key));
    }
}

void TestListMenu::inputKeyWithTheMenuClosed()
{
    QVERIFY(start({QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("3-1")}));
    QVERIFY(p().focus_list());
    p().select({QStringLiteral("1-1"), QStringLiteral("3-1")});
    QVERIFY(!p().list_menu()->isVisible());
    p().prompt.texts = {QStringLiteral("Box 7")};
    // The shortcut fires from the list with the context menu closed, as the first QVERIFY above
    // made sure.
    QTest::keyClick(&p().view(), Qt::Key_F6, Qt::AltModifier); // the location row's input
    QCOMPARE(p().set(QStringLiteral("1-1")).location, QStringLiteral("Box 7"));
    QCOMPARE(p().set(QStringLiteral("3-1")).location, QStringLiteral("Box 7"));
    QVERIFY(p().set(QStringLiteral("2-1")).location.isEmpty());

    // Alt+Shift+F1 asks for the "to sell" code: typed 99 is past the row's count and changes
    // nothing, with a message saying what the field takes; a code in range is taken.
    const qint64 count = p().pick_lists().row(pick::to_sell).count;
    p().prompt.texts = {QStringLiteral("99")};
    p().prompt.shown.clear();
    QTest::keyClick(&p().view(), Qt::Key_F1, Qt::AltModifier | Qt::ShiftModifier);
    // A refused answer leaves to_sell at its starting value of 0.
    QCOMPARE(p().set(QStringLiteral("1-1")).to_sell, 0);
    QCOMPARE(p().prompt.shown.size(), 2); // the question, then why the answer was refused
    QVERIFY(p().prompt.shown[0].text.contains(QString::number(count)));
    QCOMPARE(p().prompt.shown[1].icon, UserPrompt::Icon::Warning);
    QVERIFY(p().prompt.shown[1].text.contains(QString::number(count)));
    // The row's count itself is accepted, so the upper end of the range is inclusive.
    p().prompt.texts = {QString::number(count)};
    QTest::keyClick(&p().view(), Qt::Key_F1, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(p().set(QStringLiteral("1-1")).to_sell, count);
}

void TestListMenu::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps every set") << false;
    QTest::newRow("yes deletes the selected sets") << true;
}

void TestListMenu::deleteAsksFirst()
{
    QFETCH(bool, yes);
    QVERIFY(start({QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("3-1"),
                   QStringLiteral("4-1"), QStringLiteral("5-1")}));
    // The editor holds the last set by its position, which the deletion moves.
    size_t last = 0;
    // Walks the sets until it reaches 5-1, because the position of a key in the stored order is
    // not fixed by the test.
    while (set_key(p().current().sets[last]) != u"5-1")
        ++last;
    // The editor is opened on 5-1 by position. Deleting 2-1 and 3-1 moves that set from position 4
    // to 2, and edited() must follow it.
    p().editor_window().open_editor(last, false);
    p().select({QStringLiteral("2-1"), QStringLiteral("3-1")});
    p().prompt.answers = {yes ? test::ScriptedPrompt::Answer::Yes
                              : test::ScriptedPrompt::Answer::No};
    // The entry is found by its full text, shortcut included, since that is how it appears in the
    // menu.
    p().entry(p().list_menu(), british().text(u"menu_set_del") + QStringLiteral("\tDel"))
        ->trigger();

    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(p().prompt.shown[0].icon, UserPrompt::Icon::Warning);
    QVERIFY(p().prompt.shown[0].text.startsWith(british().text(u"ask_del_set")));
    // Each set named in the question follows a "\r" and ends its key with ": ".
    QVERIFY(p().prompt.shown[0].text.contains(QStringLiteral("\r2-1: ")));
    QStringList left;
    for (const own_set &s : p().current().sets)
        left.append(set_key(s));
    // With No, all 5 sets remain and the session stays unmodified, so nothing past this point
    // applies.
    if (!yes) {
        QCOMPARE(left.size(), 5);
        QVERIFY(!p().session().modified());
        return;
    }
    QCOMPARE(left,
             QStringList({QStringLiteral("1-1"), QStringLiteral("4-1"), QStringLiteral("5-1")}));
    QVERIFY(p().session().modified());
    QCOMPARE(p().list().rows().size(), size_t(3));
    // The set after the last deleted one becomes current.
    const std::optional<size_t> now = p().list().current_set();
    QVERIFY(now);
    QCOMPARE(set_key(p().current().sets[*now]), QStringLiteral("4-1"));
    const std::optional<size_t> edited = p().editor_window().editor().edited();
    QVERIFY(edited);
    QCOMPARE(set_key(p().current().sets[*edited]), QStringLiteral("5-1"));
}

void TestListMenu::selectionEntries()
{
    // manual.pdf exists and gone.pdf does not. 2-1 lists both, 3-1 only the present one and 1-1
    // none, so only 2-1 has a missing document.
    const QString present = dir->filePath(QStringLiteral("manual.pdf"));
    test::write_file(present, "pdf");
    QVERIFY(start({QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("3-1")},
                  [&](own_set &s) {
                      if (s.number == u"2")
                          s.documents = {present, dir->filePath(QStringLiteral("gone.pdf"))};
                      else if (s.number == u"3")
                          s.documents = {present};
                  }));
    p().select({QStringLiteral("1-1")});
    // 1-1 was selected beforehand, so the result showing only 2-1 proves that this entry replaces
    // the selection instead of adding to it.
    p().dispatch(cmd::select_sets + 5); // sets with a missing document
    QCOMPARE(p().selected_keys(), QStringList({QStringLiteral("2-1")}));

    QVERIFY(p().focus_list());
    QTest::keyClick(&p().view(), Qt::Key_A, Qt::ControlModifier); // Ctrl+A: every set
    QCOMPARE(p().selected_keys().size(), 3);
    // Without catalogue data, every set counts as having none; none has old data.
    p().dispatch(cmd::select_sets + 2);
    QVERIFY(p().selected_keys().isEmpty());
}

void TestListMenu::sameValueFilter()
{
    // Two sets are at "Shelf" (1-1 and 3-1), one at "Attic"; 3-1 alone also has an addition.
    QVERIFY(start(
        {QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("3-1")}, [](own_set &s) {
            s.location = s.number == u"2" ? QStringLiteral("Attic") : QStringLiteral("Shelf");
            s.addition = s.number == u"3" ? QStringLiteral("Box") : QString();
        }));
    p().select({QStringLiteral("3-1")});
    // The location entry must exist in the same-value table before its menu entry is looked up by
    // title.
    const std::span<const same_value_entry> entries = same_value_entries();
    const auto at = std::find_if(entries.begin(), entries.end(), [](const same_value_entry &e) {
        return e.title_keys == QStringList({QStringLiteral("VAL_Location")});
    });
    QVERIFY(at != entries.end());
    QMenu *same = p().entry(p().list_menu(), british().text(u"menu_filter_same"))->menu();
    QAction *location = nullptr;
    // The loop keeps the last entry whose plain text matches the Location title.
    for (QAction *a : same->actions()) {
        if (RunningProgram::plain_text(a) == british().text(u"VAL_Location"))
            location = a;
    }
    QVERIFY(location);
    location->trigger();

    const filter &f = p().list().current_filter();
    QCOMPARE(f.condis.size(), size_t(1));
    QCOMPARE(f.condis[0].valID, 26);
    QCOMPARE(f.condis[0].opera, 3);
    QCOMPARE(f.condis[0].input, QStringLiteral("Shelf"));
    QCOMPARE(p().main().filter_panel()->currentIndex(), int(FilterPanel::extended_page));
    QVERIFY(p().extended_filter_page().rows().front().input->text() == u"Shelf");
    // The filter keeps the two "Shelf" sets, and 3-1, the set filtered from, stays current.
    QCOMPARE(p().list().rows().size(), size_t(2));
    QCOMPARE(set_key(p().current().sets[*p().list().current_set()]), QStringLiteral("3-1"));

    // Without a current set nothing happens.
    p().view().selectionModel()->clear();
    // Clearing the selection leaves the current index in place; it is reset too, so no set is
    // current.
    p().view().selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    p().dispatch(cmd::filter_same); // the set key's entry
    // With no current set the dispatch leaves the filter as it was: still one condition, the
    // location one.
    QCOMPARE(p().list().current_filter().condis.size(), size_t(1));
    QCOMPARE(p().list().current_filter().condis[0].valID, 26);
}

void TestListMenu::retailOverride()
{
    QVERIFY(start({QStringLiteral("1-1"), QStringLiteral("2-1")}));
    p().select({QStringLiteral("2-1")});
    // "12,50" with a decimal comma is stored as 12.5.
    p().prompt.texts = {QStringLiteral("12,50")};
    p().dispatch(cmd::retail_override);
    QCOMPARE(p().prompt.shown.last().text,
             QStringLiteral("Tandora\n") + british().text(u"menu_overwrite_uvp"));
    QCOMPARE(p().current().UVP_overwrite.value(QStringLiteral("2-1")), 12.5);
    QVERIFY(p().session().modified());

    // The same amount again is no change.
    p().session().mark_modified(false);
    // "12.5" gives the same amount as before, so nothing is marked modified.
    p().prompt.texts = {QStringLiteral("12.5")};
    p().dispatch(cmd::retail_override);
    QVERIFY(!p().session().modified());

    // Removal takes the key out of UVP_overwrite and marks the session modified.
    p().dispatch(cmd::retail_override_remove);
    QVERIFY(!p().current().UVP_overwrite.contains(QStringLiteral("2-1")));
    QVERIFY(p().session().modified());
}

void TestListMenu::copySetKey()
{
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("6210-2")}));
    QVERIFY(p().focus_list());
    p().select({QStringLiteral("6210-2")});
    // The clipboard is emptied first, so stale contents that happen to match cannot pass the
    // check.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&p().view(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6210-2"));
}

void TestListMenu::openDocuments()
{
    // The sets' "~docs" paths resolve under p().home, as the expected URL below shows.
    QDir().mkpath(p().home + QStringLiteral("/docs"));
    test::write_file(p().home + QStringLiteral("/docs/manual.pdf"), "pdf");
    // A zero-byte file, a missing file and a bare directory sit beside the one file with contents.
    test::write_file(p().home + QStringLiteral("/docs/empty.pdf"), "");
    QVERIFY(start({QStringLiteral("1-1"), QStringLiteral("2-1")}, [](own_set &s) {
        if (s.number == u"2")
            s.documents = {QStringLiteral("~docs/empty.pdf"), QStringLiteral("~docs/gone.pdf"),
                           QStringLiteral("~docs/manual.pdf"), QStringLiteral("~docs")};
    }));
    QVERIFY(p().focus_list());
    p().select({QStringLiteral("1-1")});
    // 1-1 has no documents, so Alt+E opens nothing for it.
    QTest::keyClick(&p().view(), Qt::Key_E, Qt::AltModifier);
    QVERIFY(urls.opened.isEmpty());
    // Only the file that is there and has contents opens; the others pass without a word.
    p().select({QStringLiteral("2-1")});
    QTest::keyClick(&p().view(), Qt::Key_E, Qt::AltModifier);
    QCOMPARE(urls.opened,
             QList<QUrl>({QUrl::fromLocalFile(p().home + QStringLiteral("/docs/manual.pdf"))}));
    QVERIFY(p().prompt.shown.isEmpty());
}

void TestListMenu::statistics()
{
    QVERIFY(start({QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("3-1")}));
    StatisticsWindow &window = p().statistics_window();
    // No set with an amount: nothing opens.
    p().dispatch(cmd::stat_purchase_year);
    QVERIFY(!window.isVisible());

    // Two purchase prices and one sale price: the purchase-by-shop statistic covers 2 sets, and
    // the sales statistics cover 1.
    p().current().sets[0].purc.price = 10;
    p().current().sets[1].purc.price = 5;
    p().current().sets[2].sell.price = 7;
    p().dispatch(cmd::stat_purchase_shop);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), british().text(u"name_stat") + QStringLiteral(" – ") +
                                       british().text(u"MID_Stat_P_Shop"));
    const QString text = window.text();
    // The text uses bare line feeds and ends with one; its first line begins "?: ", and it counts
    // the two sets with a purchase price.
    QVERIFY2(!text.contains(u'\r') && text.endsWith(u'\n') &&
                 text.startsWith(QStringLiteral("?: ")) &&
                 text.contains(QStringLiteral("(2 Sets)")),
             qPrintable(text));
    QVERIFY(!window.text_area()->isReadOnly());

    // An empty statistic leaves the window as it was.
    p().dispatch(cmd::stat_sale_year + 0);
    const QString sales = window.text();
    QVERIFY(sales.contains(QStringLiteral("(1 Sets)")));
    // With the only sale price zeroed, the sale-by-shop statistic is empty and the window keeps
    // the sales text shown before.
    p().current().sets[2].sell.price = 0;
    p().dispatch(cmd::stat_sale_shop);
    QCOMPARE(window.text(), sales);
}

// QTEST_MAIN builds the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestListMenu)
#include "ui_test_list_menu.moc"
