// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "document_opener.h"
#include "editing/set_editor.h"
#include "editor_form.h"
#include "editor_lists.h"
#include "editor_window.h"
#include "properties/catalogue.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "running_program.h"
#include "sample_collection.h"
#include "samples/demo_collection.h"
#include "setlist/sort.h"
#include "url_catcher.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace tandora;
using Answer = UserPrompt::Answer;
using SaveAnswer = UserPrompt::SaveAnswer;

namespace {

// One set of the collection that init() builds before each test; an empty tag string gives the set
// no tags at all, while an empty platform is stored as an empty text.
struct sample
{
    // Set number as shown in the number field; position_of() and row_of() look sets up by it.
    const char *number;
    double price;
    // Purchase platform; the distinct non-empty ones become the entries of the platform pick list.
    const char *platform;
    const char *tag;
};

// Sorted by set number the list shows 6020, 7140, 8880, 10030; by price (highest first)
// 10030, 7140, 8880, 6020.
constexpr sample samples[] = {
    {"10030", 40, "Brickshop", "space"},
    {"6020", 10, "Flea market", "castle"},
    {"7140", 30, "Brickshop", "space"},
    {"8880", 20, "", ""},
};

// Every expected text is taken from the British English texts, so the comparisons hold whatever
// language the machine runs in.
const Texts &british()
{
    return british_english_texts();
}

} // namespace

// Each test slot gets a fresh program from ProgramPerTest: init() starts it on the four sample
// sets and cleanup() ends it. The urls member lives for the whole run and records every file URL
// handed to QDesktopServices, so opening documents launches nothing.
class TestEditor : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    test::UrlCatcher urls;

    EditorWindow &editor() { return p().editor_window(); }
    EditorForm &form() { return editor().form(); }
    QLineEdit *line(EditField field) { return form().line(field); }
    // Number and date format of the current collection, used to write and parse dates exactly as
    // the form does.
    NumberFormat format() { return NumberFormat::of(p().current(), british()); }

    // The position of the set with this number.
    size_t position_of(const QString &number)
    {
        // Searches the collection's own order, not the list's row order; the two differ once the
        // list is sorted differently.
        for (size_t i = 0; i < p().current().sets.size(); ++i) {
            if (p().current().sets[i].number == number)
                return i;
        }
        // One past the end means no set has this number; set() and the callers compare against the
        // collection's size.
        return p().current().sets.size();
    }
    // The set with this number; an empty set when there is none.
    const own_set &set(const QString &number)
    {
        // A function-local static, so the returned reference stays valid after the call; all calls
        // for unknown numbers share this one empty set.
        static const own_set none;
        const size_t position = position_of(number);
        // References into sets are only good until the vector grows or is reordered, so callers
        // read them at once.
        return position < p().current().sets.size() ? p().current().sets[position] : none;
    }
    size_t row_of(const QString &number)
    {
        // Maps the collection position to a list row; value() assumes the set is shown in the
        // list.
        return p().list().rows().row_of(position_of(number)).value();
    }
    // Edits the set of this number as a double click on its row does.
    void open(const QString &number)
    {
        // The current row is moved first so the list and the editor agree on the set, as after a
        // double click.
        p().list().set_current_row(row_of(number));
        editor().open_editor(position_of(number), false);
        // QVERIFY returns from this helper only, so a failure here still lets the calling test run
        // on.
        QVERIFY(editor().isVisible());
    }
    // A user's choice in a drop-down: the entry, then the signal the choice gives.
    static void choose(QComboBox *combo, int entry)
    {
        // setCurrentIndex() alone does not emit activated(), the signal of a user's choice that
        // the form reacts to.
        combo->setCurrentIndex(entry);
        // Emitted by hand with the same entry, so the form copies or applies it just as after a
        // mouse choice.
        Q_EMIT combo->activated(entry);
    }
    // The cancel button, Escape or the window's close button, as the user gives them.
    void leave(const QString &how)
    {
        // "cancel" clicks the button, "escape" presses the key, and any other text closes the
        // window.
        if (how == u"cancel") {
            editor().cancel_button()->click();
        } else if (how == u"escape") {
            // The key only reaches the editor when its window is active; it goes to the focused
            // widget, or to the window itself when nothing has focus.
            QVERIFY(p().activate(&editor()));
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &editor(), Qt::Key_Escape);
        } else {
            // close() goes through the window's close handling, so the same save question can stop
            // it.
            editor().close();
        }
    }
    // Texts of the tag popup's entries in the order the menu holds them.
    QStringList popup_texts()
    {
        QStringList texts;
        for (const QAction *entry : form().tags().popup()->actions())
            texts.append(entry->text());
        return texts;
    }
    // Finds a popup entry by its text; nullptr when no entry has it.
    QAction *popup_entry(const QString &text)
    {
        for (QAction *entry : form().tags().popup()->actions()) {
            if (entry->text() == text)
                return entry;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void editJourney();
    void newSetFromTheMenuAndShiftReturn();
    void emptyNumberOnlyWarns_data();
    void emptyNumberOnlyWarns();
    void templateLocksAndForces();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
    void saveWithoutNumberStaysOpen();
    void untouchedSetsCloseAtOnce_data();
    void untouchedSetsCloseAtOnce();
    void ownedCopiesNote_data();
    void ownedCopiesNote();
    void previousAndNextAtTheEnds();
    void sortWhileOpenKeepsTheTarget();
    void duplicateIsStoredAsNewSet();
    void pickListsCopyTheirChoice();
    void datesAndCalendars();
    void tagPopups();
    void documentsOpenAsOneFileUrl();
    void missingDocumentQuestion_data();
    void missingDocumentQuestion();
    void revealFallsBackToTheFolder();
    void reminderStatus_data();
    void reminderStatus();
    void tabFollowsReadingOrder();
    void screenshots();
};

void TestEditor::initTestCase()
{
    // For the whole run every file URL goes to the catcher's open slot instead of the desktop, so
    // document and folder opening can be checked.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
}

void TestEditor::cleanupTestCase()
{
    // Undoes the handler set in initTestCase().
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestEditor::init()
{
    // A new program per test, so no window, prompt or collection state leaks from one test into
    // the next.
    begin_program();
    // The catcher outlives each program, so URLs from the previous test are dropped here.
    urls.opened.clear();
    collection c = test::empty_collection();
    // Sorting by number ascending gives the rows 6020, 7140, 8880, 10030 that the row-based tests
    // rely on.
    c.sort_col = prop::number;
    c.sort_dir = sort_order::ascending;
    // The purchase price column is shown, so editJourney() can find and read its cell in the list
    // model.
    for (column &col : c.columns) {
        if (col.valID == prop::purchase_price)
            col.cHide = 0;
    }
    for (const sample &s : samples) {
        // Created through the test clock, so the set's times come from that clock and can be
        // compared with it.
        own_set set = new_set(p().clock);
        set.number = QString::fromLatin1(s.number);
        set.purc.price = s.price;
        set.purc.platform = QString::fromUtf8(s.platform);
        // Only a non-empty tag is stored; otherwise the set keeps no tags instead of one empty
        // tag.
        if (*s.tag)
            set.mytags = {QString::fromLatin1(s.tag)};
        c.sets.push_back(set);
    }
    // The collection is started under a file name; the later title checks look for the modified
    // marker.
    QVERIFY(p().start_on(c, QStringLiteral("c.json")));
    // All four samples must be visible rows before any test runs.
    QCOMPARE(p().list().rows().size(), size_t(4));
}

void TestEditor::cleanup()
{
    end_program();
}

// Return on a row, a new price and tag, OK: the list's cell and the title show the change.
void TestEditor::editJourney()
{
    // Opens 7140 with Return on the list, changes price and tags, commits with OK, and checks the
    // stored set, the list cell, the title and the focus.
    MainWindow &main = p().main();
    p().list().set_current_row(row_of(QStringLiteral("7140")));
    QVERIFY(p().focus_list());
    // Return on the focused list edits the current row.
    QTest::keyClick(&p().view(), Qt::Key_Return);
    QVERIFY(editor().isVisible());
    QCOMPARE(editor().windowTitle(), british().text(u"menu_set_edit"));
    // Previous and Next are shown for an existing set; newSetFromTheMenuAndShiftReturn() checks
    // that they are hidden for a new one.
    QVERIFY(!editor().previous_button()->isHidden());
    QVERIFY(!editor().next_button()->isHidden());
    // The list is disabled while the editor is open and enabled again after it closes.
    QVERIFY(!p().view().isEnabled());
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("7140"));
    // The stored 30 is shown with two decimals.
    QCOMPARE(line(EditField::purc_price)->text(), QStringLiteral("30.00"));
    // The second entry of the cashback kinds is the currency text; the price label is built from
    // it.
    const QString symbol = form().choice(EditField::cashback_type)->itemText(1);
    QVERIFY(!symbol.isEmpty());
    QCOMPARE(form().label(EditField::purc_price)->text(),
             QStringLiteral("Purchase price in ") + symbol + u':');
    // The title has no modified marker before the commit.
    QVERIFY(!p().main().windowTitle().contains(QStringLiteral("* — ")));

    // "-12,5" is stored as 12.5 below: the comma is read as the decimal point and the result is
    // positive.
    line(EditField::purc_price)->setText(QStringLiteral("-12,5"));
    // The new tag goes after "space" in the field, yet is stored before it: the stored tags come
    // out sorted.
    form().tags().edit()->appendPlainText(QStringLiteral("display"));
    editor().commit_button()->click();

    QVERIFY(!editor().isVisible());
    QVERIFY(p().view().isEnabled());
    const own_set &stored = set(QStringLiteral("7140"));
    QCOMPARE(stored.purc.price, 12.5);
    QCOMPARE(stored.mytags, QStringList({QStringLiteral("display"), QStringLiteral("space")}));
    // A commit stamps the set with the clock's current time.
    QCOMPARE(stored.last_edit, p().clock.now());
    // After the commit the main title carries the modified marker.
    QVERIFY(main.windowTitle().contains(QStringLiteral("* — ")));
    const std::vector<qint64> &columns = p().list().model().columns();
    // The column's index in the model is its place in this vector, so the cell can be addressed
    // without knowing the column order.
    const auto price = std::find(columns.begin(), columns.end(), prop::purchase_price);
    QVERIFY(price != columns.end());
    const QModelIndex cell =
        p().list().model().index(int(row_of(QStringLiteral("7140"))), int(price - columns.begin()));
    // Checked by prefix, so anything the cell shows after the value does not matter; the message
    // prints the actual text on failure.
    QVERIFY2(p().list()
                 .model()
                 .data(cell, Qt::DisplayRole)
                 .toString()
                 .startsWith(QStringLiteral("12.50")),
             qPrintable(p().list().model().data(cell, Qt::DisplayRole).toString()));
    // The edited set stays the list's current set after the commit.
    QCOMPARE(p().list().current_set(), position_of(QStringLiteral("7140")));
    // Focus goes back to the list, which may take an event loop turn, hence QTRY_.
    QTRY_COMPARE(QApplication::focusWidget(), &p().view());
}

void TestEditor::newSetFromTheMenuAndShiftReturn()
{
    // The list's menu starts with new, duplicate, edit, each with its key.
    const QList<QAction *> entries = p().list_menu()->actions();
    // More than three entries, so indexes 0 and 2 exist.
    QVERIFY(entries.size() > 3);
    // plain_text gives an action's text followed by a tab and its shortcut.
    QCOMPARE(test::RunningProgram::plain_text(entries[0]), QStringLiteral("New set…\tAlt+N"));
    QCOMPARE(test::RunningProgram::plain_text(entries[2]),
             british().text(u"menu_set_edit") + QStringLiteral("…\tF2"));

    // A context menu request on the list view shows the list menu.
    Q_EMIT p().view().customContextMenuRequested(QPoint(4, 4));
    QVERIFY(p().list_menu()->isVisible());
    p().list_menu()->hide();

    QVERIFY(p().activate(&p().main()));
    // Alt+N on the main window opens the editor for a new set.
    QTest::keyClick(&p().main(), Qt::Key_N, Qt::AltModifier);
    QVERIFY(editor().isVisible());
    QCOMPARE(editor().windowTitle(), british().text(u"menu_set_new"));
    QVERIFY(editor().previous_button()->isHidden());
    QVERIFY(editor().next_button()->isHidden());
    QVERIFY(p().activate(&editor()));
    // A new set starts with the focus in the empty number field.
    QTRY_COMPARE(QApplication::focusWidget(), line(EditField::number));
    QCOMPARE(line(EditField::number)->text(), QString());
    // Entry 0 of a pick list is the quick selection prompt, not a value.
    QCOMPARE(form().pick_list(EditField::purc_platform)->itemText(0),
             british().text(u"txt_fastsel"));

    QTest::keyClicks(line(EditField::number), QStringLiteral("42"));
    // Shift+Return stores the set and keeps the editor open.
    QTest::keyClick(line(EditField::number), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(p().current().sets.size(), size_t(5));
    QVERIFY(position_of(QStringLiteral("42")) < p().current().sets.size());
    QVERIFY(p().session().modified());
    // Stored, and the editor goes on with an empty new set; the list shows the stored one.
    QVERIFY(editor().isVisible());
    QCOMPARE(editor().windowTitle(), british().text(u"menu_set_new"));
    QCOMPARE(line(EditField::number)->text(), QString());
    // The list's current set becomes the one just stored.
    QCOMPARE(p().list().current_set(), position_of(QStringLiteral("42")));
    // A value stored with the set is offered by the pick lists at once.
    line(EditField::number)->setText(QStringLiteral("43"));
    // The group is typed for 43 and must be offered at once after storing.
    line(EditField::mygroup)->setText(QStringLiteral("Trains"));
    QTest::keyClick(line(EditField::number), Qt::Key_Return, Qt::ShiftModifier);
    // Index 1 because index 0 is the quick selection prompt and no other set has a group yet.
    QCOMPARE(form().pick_list(EditField::mygroup)->findText(QStringLiteral("Trains")), 1);

    // Escape leaves the empty set unstored.
    QTest::keyClick(line(EditField::number), Qt::Key_Escape);
    QVERIFY(!editor().isVisible());
    // Six sets: the four samples plus 42 and 43; the empty set left with Escape is not stored.
    QCOMPARE(p().current().sets.size(), size_t(6));
    QVERIFY(p().view().isEnabled());
}

// Each way of committing is tried with a blank number, on a new set and on an edited one.
void TestEditor::emptyNumberOnlyWarns_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("edit");
    QTest::newRow("OK, new set") << "ok" << false;
    QTest::newRow("Shift+Return, new set") << "store_new" << false;
    QTest::newRow("OK, edited set") << "ok" << true;
    QTest::newRow("next") << "next" << true;
    QTest::newRow("previous") << "previous" << true;
}

// Whatever the commit path, a blank number only shows one warning: nothing is stored, the list row
// stays and the editor stays open.
void TestEditor::emptyNumberOnlyWarns()
{
    QFETCH(QString, action);
    QFETCH(bool, edit);
    if (edit) {
        open(QStringLiteral("7140"));
        // Two blanks count as no number.
        line(EditField::number)->setText(QStringLiteral("  "));
        // A changed price that must not be stored proves the commit was refused.
        line(EditField::purc_price)->setText(QStringLiteral("1"));
    } else {
        p().dispatch(cmd::set_new);
    }
    // Remembered so that next and previous can be shown not to move the list.
    const size_t row = p().list().current_row().value();
    if (action == u"ok")
        editor().commit_button()->click();
    else if (action == u"next")
        editor().next_button()->click();
    else if (action == u"previous")
        editor().previous_button()->click();
    else
        p().dispatch(cmd::editor_store_new);
    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(p().prompt.shown[0].text, british().text(u"warn_set_number"));
    QCOMPARE(p().prompt.shown[0].icon, UserPrompt::Icon::Warning);
    QVERIFY(editor().isVisible());
    QCOMPARE(p().current().sets.size(), size_t(4));
    // The sample price 30 is unchanged.
    QCOMPARE(set(QStringLiteral("7140")).purc.price, 30.0);
    QVERIFY(!p().session().modified());
    QCOMPARE(p().list().current_row(), row);
}

// Template 2 (wishlist) locks every purchase and sale widget and writes its name as the shop;
// template 0 unlocks everything and keeps what template 2 wrote.
void TestEditor::templateLocksAndForces()
{
    open(QStringLiteral("7140"));
    // The template drop-down; its entry index is the template code passed to choose().
    QComboBox *templates = form().choice(EditField::template_code);
    QCOMPARE(templates->itemText(0), british().text(u"templ_0"));
    // Six templates, the first one being template 0.
    QCOMPARE(templates->count(), 6);
    QVERIFY(!templates->itemIcon(2).isNull());

    choose(templates, 2);
    // Choosing template 2 writes its name as the platform and empties the price.
    QCOMPARE(line(EditField::purc_platform)->text(), british().text(u"templ_2"));
    QCOMPARE(line(EditField::purc_price)->text(), QString());
    // Every form field of a group other than none is locked under template 2, and its pick list,
    // calendar and companion widgets follow the field.
    for (const EditorForm::form_field &def : EditorForm::table()) {
        const FieldGroup group = edit_field(def.field).group;
        const bool locked = group != FieldGroup::none;
        QCOMPARE(form().widget(def.field)->isEnabled(), !locked);
        if (QComboBox *pick = form().pick_list(def.field))
            QCOMPARE(pick->isEnabled(), !locked);
        if (QCalendarWidget *calendar = form().calendar(def.field))
            QCOMPARE(calendar->isEnabled(), !locked);
        for (const QWidget *companion : form().companions(def.field))
            QCOMPARE(companion->isEnabled(), !locked);
    }

    // Template 1 (sealed) leaves the purchase open but not its condition.
    choose(templates, 1);
    QVERIFY(line(EditField::purc_price)->isEnabled());
    QVERIFY(!form().choice(EditField::purc_condition)->isEnabled());
    QVERIFY(!line(EditField::sell_price)->isEnabled());
    QVERIFY(line(EditField::location)->isEnabled());
    // Template 3 (sold) frees the sale and locks the storage place.
    choose(templates, 3);
    QVERIFY(line(EditField::sell_price)->isEnabled());
    QVERIFY(!line(EditField::location)->isEnabled());
    QVERIFY(!form().pick_list(EditField::location)->isEnabled());
    QVERIFY(!form().widget(EditField::to_sell)->isEnabled());

    choose(templates, 0);
    // Template 0 enables every field of the table again.
    for (const EditorForm::form_field &def : EditorForm::table())
        QVERIFY(form().widget(def.field)->isEnabled());
    // The platform written by template 2 is kept after the switch and stored with the set.
    QCOMPARE(line(EditField::purc_platform)->text(), british().text(u"templ_2"));
    editor().commit_button()->click();
    QCOMPARE(set(QStringLiteral("7140")).template_, 0);
    QCOMPARE(set(QStringLiteral("7140")).purc.platform, british().text(u"templ_2"));
}

// Lets QTest data columns and QFETCH carry a SaveAnswer.
Q_DECLARE_METATYPE(SaveAnswer)

void TestEditor::closingAsksAboutChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<SaveAnswer>("answer");
    for (const char *how : {"cancel", "escape", "close"}) {
        const QString h = QString::fromLatin1(how);
        QTest::addRow("%s, nothing typed", how) << h << false << SaveAnswer::Cancel;
        QTest::addRow("%s, save", how) << h << true << SaveAnswer::Save;
        QTest::addRow("%s, discard", how) << h << true << SaveAnswer::Discard;
        QTest::addRow("%s, cancel", how) << h << true << SaveAnswer::Cancel;
    }
}

// With a change the editor asks Save, Discard or Cancel; without one it closes at once.
void TestEditor::closingAsksAboutChanges()
{
    QFETCH(QString, how);
    QFETCH(bool, typed);
    QFETCH(SaveAnswer, answer);
    open(QStringLiteral("6020"));
    QVERIFY(p().activate(&editor()));
    // The focus is put in the price field so Escape is given to a child of the editor, not the
    // window.
    line(EditField::purc_price)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), line(EditField::purc_price));
    if (typed)
        line(EditField::purc_price)->setText(QStringLiteral("99"));
    QCOMPARE(editor().has_changes(), typed);
    // The prompt returns the queued answer when the save question is shown.
    p().prompt.save_answers = {answer};
    leave(how);

    // Exactly one question with a change, none without.
    QCOMPARE(p().prompt.shown.size(), typed ? 1 : 0);
    if (typed) {
        QCOMPARE(p().prompt.shown[0].text, british().text(u"txt_save_set_changes"));
        // The second comparison pins the British wording itself, not only the key.
        QCOMPARE(p().prompt.shown[0].text, QStringLiteral("Save the changes to this set?"));
    }
    // Only Cancel after a change keeps the editor open; only Save stores the typed 99 and marks
    // the session modified.
    const bool stays = typed && answer == SaveAnswer::Cancel;
    const bool stored = typed && answer == SaveAnswer::Save;
    QCOMPARE(editor().isVisible(), stays);
    QCOMPARE(set(QStringLiteral("6020")).purc.price, stored ? 99.0 : 10.0);
    QCOMPARE(p().session().modified(), stored);
    // The list stays disabled exactly while the editor stays open.
    QCOMPARE(p().view().isEnabled(), !stays);
    if (stays) {
        // The typed text is still there, and asked again the user can still let it go.
        QCOMPARE(line(EditField::purc_price)->text(), QStringLiteral("99"));
        // Asked again, a Discard closes the editor and leaves the stored 10 untouched.
        p().prompt.save_answers = {SaveAnswer::Discard};
        leave(how);
        QVERIFY(!editor().isVisible());
        QCOMPARE(set(QStringLiteral("6020")).purc.price, 10.0);
    }
    // The main menu bar is usable again in every case.
    QVERIFY(p().main().menuBar()->isEnabled());
}

// Save commits as OK does: without a set number the user is told and the editor stays.
void TestEditor::saveWithoutNumberStaysOpen()
{
    p().dispatch(cmd::set_new);
    line(EditField::mygroup)->setText(QStringLiteral("Trains"));
    p().prompt.save_answers = {SaveAnswer::Save};
    // Prompt 0 is the save question; the Save answer commits as OK does, and the missing number
    // gives the warning as prompt 1.
    leave(QStringLiteral("cancel"));
    QCOMPARE(p().prompt.shown.size(), 2);
    QCOMPARE(p().prompt.shown[1].text, british().text(u"warn_set_number"));
    QVERIFY(editor().isVisible());
    // The group typed is still in the field after the refused commit.
    QCOMPARE(line(EditField::mygroup)->text(), QStringLiteral("Trains"));
    QCOMPARE(p().current().sets.size(), size_t(4));
    QVERIFY(!p().session().modified());

    // Stored by a commit that keeps the editor open, the set is no change any more.
    line(EditField::number)->setText(QStringLiteral("42"));
    // The commit that keeps the editor open stores 42 as a fifth set.
    p().dispatch(cmd::editor_store_new);
    QCOMPARE(p().current().sets.size(), size_t(5));
    // 42 comes before 6020 in number order, so it is the first row.
    open(QStringLiteral("42")); // the first row
    line(EditField::purc_price)->setText(QStringLiteral("11"));
    // Previous on the first row commits the change and stays on the same set.
    editor().previous_button()->click();
    QCOMPARE(set(QStringLiteral("42")).purc.price, 11.0);
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("42"));
    // After that commit the form matches the stored set, so leaving needs no question.
    QVERIFY(!editor().has_changes());
    leave(QStringLiteral("cancel"));
    QVERIFY(!editor().isVisible());
    // Still two prompts: Cancel asked nothing.
    QCOMPARE(p().prompt.shown.size(), 2);
}

void TestEditor::untouchedSetsCloseAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("every field, hard values") << "full";
    QTest::newRow("a made-up collection") << "demo";
}

// What the widgets make of a stored value (decimals, blanks, line breaks, the time of a date,
// unsorted tags) is no change: opening a set and leaving it never asks.
void TestEditor::untouchedSetsCloseAtOnce()
{
    QFETCH(QString, kind);
    collection c =
        kind == u"full" ? test::full_collection(british()) : demo_collection(80, p().clock.now()).c;
    // The program made by init() is replaced by one started on this collection in the same folder.
    program.reset();
    program.emplace(dir->path());
    QVERIFY(p().start_on(c, QStringLiteral("untouched.json")));
    // Starting a collection can show the reminders that are due; they are cleared so only prompts
    // from the editor count.
    p().prompt.shown.clear(); // the due reminders
    QVERIFY(!p().current().sets.empty());
    for (size_t position = 0; position < p().current().sets.size(); ++position) {
        for (const bool copy : {false, true}) {
            // The second argument opens the set as a copy, as the duplicate command does.
            editor().open_editor(position, copy);
            QVERIFY(editor().isVisible());
            // On failure the key of the set that looked changed is printed.
            QVERIFY2(!editor().has_changes(), qPrintable(set_key(p().current().sets[position])));
            leave(QStringLiteral("cancel"));
            QVERIFY(!editor().isVisible());
        }
    }
    p().dispatch(cmd::set_new);
    // An untouched new set is also left without a question.
    leave(QStringLiteral("escape"));
    QVERIFY(!editor().isVisible());
    QCOMPARE(p().prompt.shown.size(), 0);
    QVERIFY(!p().session().modified());

    // An unchanged commit stores nothing either (the hard values are made ordinary by the
    // widgets, a commit stores them so).
    if (kind != u"demo")
        return;
    const qint64 edited = p().current().sets[0].last_edit;
    // An hour later, so any store would give set 0 a different edit time.
    p().clock.set(p().clock.now() + 3600);
    editor().open_editor(0, false);
    editor().commit_button()->click();
    // The edit time is unchanged: the OK on an unchanged set stored nothing.
    QCOMPARE(p().current().sets[0].last_edit, edited);
    QVERIFY(!p().session().modified());
}

void TestEditor::ownedCopiesNote_data()
{
    // Each row opens 7140 one way, may type another number and version, adds copies, and gives the
    // count the note must show.
    QTest::addColumn<QString>("open");  // "new", "edit" or "duplicate", of 7140
    QTest::addColumn<QString>("typed"); // set number typed over the one shown
    QTest::addColumn<int>("version");   // typed version
    QTest::addColumn<int>("extra");     // further copies of 7140 the collection has
    QTest::addColumn<int>("owned");     // the number the note gives, 0: no note
    QTest::newRow("new set of a key owned") << "new"
                                            << "7140" << 1 << 0 << 1;
    // Three added copies: the original and the plain copy count, the wishlist copy and the sold
    // copy do not, so the note says 2.
    QTest::newRow("new set, three more copies, one a wish, one sold") << "new"
                                                                      << "7140" << 1 << 3 << 2;
    // Another version is another key, so no copy is owned.
    QTest::newRow("new set, another version") << "new"
                                              << "7140" << 2 << 0 << 0;
    QTest::newRow("new set of a key not owned") << "new"
                                                << "7141" << 1 << 0 << 0;
    // Blanks around the typed number do not keep it from matching.
    QTest::newRow("new set, blanks around the number") << "new"
                                                       << " 7140 " << 1 << 0 << 1;
    QTest::newRow("duplicate") << "duplicate"
                               << "" << 1 << 0 << 1;
    // An edited set is not counted for itself; an extra copy gives 1.
    QTest::newRow("edited set does not count itself") << "edit"
                                                      << "" << 1 << 0 << 0;
    QTest::newRow("edited set with another copy") << "edit"
                                                  << "" << 1 << 1 << 1;
    // Typing 6020 over an edited 7140 counts the one 6020 set.
    QTest::newRow("edited set typed to another key") << "edit"
                                                     << "6020" << 1 << 0 << 1;
}

// Checks the owned-copies note for each data row, then shows it does not stop the commit.
void TestEditor::ownedCopiesNote()
{
    QFETCH(QString, open);
    QFETCH(QString, typed);
    QFETCH(int, version);
    QFETCH(int, extra);
    QFETCH(int, owned);
    // A copy by value; a reference from set() could dangle once the sets vector grows below.
    const own_set original = set(QStringLiteral("7140"));
    for (int i = 0; i < extra; ++i) {
        own_set copy = original;
        // The second added copy gets the wishlist template and the third is sold; the note counts
        // neither.
        if (i == 1)
            apply_template(copy, template_code::wishlist, british());
        if (i == 2)
            copy.state = state_code::sold;
        // Added straight to the collection, outside the editor, as sets the collection already
        // had.
        p().current().sets.push_back(copy);
    }
    // The current row must be 7140, the set the edit and duplicate commands act on.
    p().list().set_current_row(row_of(QStringLiteral("7140")));
    if (open == u"new")
        p().dispatch(cmd::set_new);
    else
        p().dispatch(open == u"edit" ? cmd::set_edit : cmd::set_dup);
    QVERIFY(editor().isVisible());
    if (!typed.isEmpty()) {
        // Cleared first, then typed key by key, so the note updates as it does while the user
        // types.
        line(EditField::number)->clear();
        QTest::keyClicks(line(EditField::number), typed);
    }
    // The version field is a spin box; the value is set directly.
    static_cast<QSpinBox *>(form().widget(EditField::version))->setValue(version);
    const QString expected =
        owned == 0 ? QString()
                   : british().text(u"txt_set_owned").replace(u'@', QString::number(owned));
    QCOMPARE(editor().owned_note()->text(), expected);
    if (owned == 1)
        QCOMPARE(expected, QStringLiteral("You already have 1 of this set"));
    // A note, not a refusal: the set is stored all the same.
    const size_t sets = p().current().sets.size();
    editor().commit_button()->click();
    QVERIFY(!editor().isVisible());
    // Edit replaces the set in place; new and duplicate each add one.
    QCOMPARE(p().current().sets.size(), sets + (open == u"edit" ? 0 : 1));
}

// Previous on the first row and Next on the last each commit and stay put; in between they move
// one row in the list's order.
void TestEditor::previousAndNextAtTheEnds()
{
    open(QStringLiteral("6020")); // the first row
    line(EditField::purc_price)->setText(QStringLiteral("11"));
    // At the first row, previous commits the change and shows the same set again.
    editor().previous_button()->click();
    QCOMPARE(set(QStringLiteral("6020")).purc.price, 11.0);
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("6020"));
    QCOMPARE(p().list().current_row(), size_t(0));

    editor().next_button()->click();
    // Next moves to the following row in number order, 6020 then 7140.
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("7140"));
    QCOMPARE(p().list().current_set(), position_of(QStringLiteral("7140")));
    // The editor's edited position follows the list to the new set.
    QCOMPARE(editor().editor().edited(), position_of(QStringLiteral("7140")));
    QCOMPARE(editor().windowTitle(), british().text(u"menu_set_edit"));
    editor().previous_button()->click();
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("6020"));

    open(QStringLiteral("10030")); // the last row
    static_cast<QPlainTextEdit *>(form().widget(EditField::notes))
        ->setPlainText(QStringLiteral("x"));
    // At the last row, next also commits and stays on the same set.
    editor().next_button()->click();
    QCOMPARE(set(QStringLiteral("10030")).notes, QStringLiteral("x"));
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("10030"));
    QCOMPARE(p().list().current_row(), size_t(3));
    QVERIFY(editor().isVisible());
}

// The list sorts the collection itself: a refresh while the editor is open moves the edited
// set, and the commit still goes to it.
void TestEditor::sortWhileOpenKeepsTheTarget()
{
    open(QStringLiteral("6020"));
    const size_t before = position_of(QStringLiteral("6020"));
    // Sorting by price reorders the collection itself: 10030 takes the position 6020 had, as the
    // next line checks.
    sort_by_column(p().current(), prop::purchase_price);
    p().list().refresh_list();
    // The list is refreshed so its rows follow the new order while the editor is still open.
    QVERIFY(position_of(QStringLiteral("6020")) != before);
    QCOMPARE(p().current().sets[before].number, QStringLiteral("10030"));

    static_cast<QPlainTextEdit *>(form().widget(EditField::notes))
        ->setPlainText(QStringLiteral("boxed"));
    // The commit finds 6020 at its new position instead of writing to the position it was opened
    // at.
    editor().commit_button()->click();
    QCOMPARE(set(QStringLiteral("6020")).notes, QStringLiteral("boxed"));
    QCOMPARE(set(QStringLiteral("10030")).notes, QString());
    // 10030, now at that old position, keeps its notes and price.
    QCOMPARE(set(QStringLiteral("10030")).purc.price, 40.0);
    QCOMPARE(p().current().sets.size(), size_t(4));
    // The list's current set is 6020 at its new position.
    QCOMPARE(p().list().current_set(), position_of(QStringLiteral("6020")));
}

void TestEditor::duplicateIsStoredAsNewSet()
{
    p().list().set_current_row(row_of(QStringLiteral("8880")));
    // Triggering the action does what the menu entry does.
    p().action(cmd::set_dup)->trigger();
    // A duplicate is edited as a new set, so it has the new set's title and no Previous button.
    QCOMPARE(editor().windowTitle(), british().text(u"menu_set_new"));
    QVERIFY(editor().previous_button()->isHidden());
    // The number is copied from the set.
    QCOMPARE(line(EditField::number)->text(), QStringLiteral("8880"));
    line(EditField::purc_price)->setText(QStringLiteral("25"));
    editor().commit_button()->click();
    QStringList prices;
    // Numbers and prices joined and sorted, so the check does not depend on where the new set was
    // put.
    for (const own_set &s : p().current().sets)
        prices.append(s.number + u' ' + QString::number(s.purc.price));
    prices.sort();
    // Both 8880 sets exist: the original at 20 and the duplicate at 25.
    QCOMPARE(prices, QStringList({"10030 40", "6020 10", "7140 30", "8880 20", "8880 25"}));
}

void TestEditor::pickListsCopyTheirChoice()
{
    open(QStringLiteral("8880"));
    QVERIFY(p().activate(&editor()));
    // The purchase page is shown so the focus can land on the platform field.
    editor().lower_panel()->setCurrentIndex(EditorWindow::purchase_page);
    QComboBox *pick = form().pick_list(EditField::purc_platform);
    // Three entries: the quick selection prompt, then each distinct platform once; the empty
    // platform of 8880 is not offered.
    QCOMPARE(pick->count(), 3); // quick selection, Brickshop, Flea market
    const int flea = pick->findText(QStringLiteral("Flea market"));
    QCOMPARE(flea, 2);
    choose(pick, flea);
    // The choice is copied into the line edit.
    QCOMPARE(line(EditField::purc_platform)->text(), QStringLiteral("Flea market"));
    // The pick list goes back to its prompt entry, so the same entry can be chosen again.
    QCOMPARE(pick->currentIndex(), 0);
    // After the choice the focus moves to the line edit that received it.
    QTRY_COMPARE(QApplication::focusWidget(), line(EditField::purc_platform));

    // The fixed drop-downs: an empty entry, then the texts.
    QComboBox *state = form().choice(EditField::state);
    QCOMPARE(state->count(), 13);
    // A state drop-down starts with an empty entry for no state.
    QCOMPARE(state->itemText(0), QString());
    QComboBox *packaging = form().choice(EditField::packaging);
    QCOMPARE(packaging->itemText(0), british().text(u"present_0"));
    QComboBox *kinds = form().choice(EditField::cashback_type);
    QCOMPARE(kinds->count(), 3);
    QCOMPARE(kinds->itemText(0), british().text(u"payback_percent"));
    // The label is built from the sales value text, the word for "in" and the currency entry of
    // the cashback kinds.
    QCOMPARE(form().label(EditField::sales_value)->text(), british().text(u"VAL_Sales_Value") +
                                                               u' ' + british().text(u"IN") + u' ' +
                                                               kinds->itemText(1) + u':');
}

void TestEditor::datesAndCalendars()
{
    // Round trips a date between the field and its calendar, then stores a date and no date.
    open(QStringLiteral("8880"));
    QCalendarWidget *calendar = form().calendar(EditField::purc_date);
    QCOMPARE(calendar->height(), 148);
    // No date: the field is empty and the calendar shows today.
    QCOMPARE(line(EditField::purc_date)->text(), QString());
    // With an empty field the calendar shows the program's today.
    QCOMPARE(calendar->selectedDate(), QDate(2025, 12, 11));
    // Choosing a date in the calendar writes its text into the field.
    calendar->setSelectedDate(QDate(2024, 2, 29));
    const qint64 leap = parse_date(format(), line(EditField::purc_date)->text());
    // Parsing the field's text and writing it back gives the same text.
    QCOMPARE(date_text(format(), leap), line(EditField::purc_date)->text());
    QVERIFY(leap > 0);
    // Thirty days of seconds before the chosen date: counting back from the 29th of February, the
    // 31st of January is 29 days back, so the calendar shows the 30th of January.
    line(EditField::purc_date)->setText(date_text(format(), leap - 86400 * 30));
    QCOMPARE(calendar->selectedDate(), QDate(2024, 1, 30));
    // A text that is no date sends the calendar back to today.
    line(EditField::purc_date)->setText(QStringLiteral("not a date"));
    QCOMPARE(calendar->selectedDate(), QDate(2025, 12, 11));
    line(EditField::purc_date)->setText(date_text(format(), leap));
    editor().commit_button()->click();
    QCOMPARE(set(QStringLiteral("8880")).purc.date, leap);

    // Cleared and committed: no date.
    open(QStringLiteral("8880"));
    // Reopened, the calendar shows the stored date.
    QCOMPARE(calendar->selectedDate(), QDate(2024, 2, 29));
    line(EditField::purc_date)->clear();
    editor().commit_button()->click();
    // A cleared field is stored as -1, no date.
    QCOMPARE(set(QStringLiteral("8880")).purc.date, -1);
}

void TestEditor::tagPopups()
{
    open(QStringLiteral("7140"));
    TagField &tags = form().tags();
    // The field holds one tag per line.
    QCOMPARE(tags.edit()->toPlainText(), QStringLiteral("space"));
    // A tag given to another set since the lists were last collected is offered too.
    p().current().sets[position_of(QStringLiteral("8880"))].mytags = {QStringLiteral("Zebra")};

    tags.add_button()->click();
    // The add popup lists the tags of all sets, including this set's own and the one given just
    // now.
    QCOMPARE(popup_texts(), QStringList({"castle", "space", "Zebra"}));
    QCOMPARE(tags.popup()->actions().first()->data().toInt(), TagField::first_add_id);
    // Entry data runs from first_add_id, one per entry: three entries end at first_add_id + 2.
    QCOMPARE(tags.popup()->actions().last()->data().toInt(), TagField::first_add_id + 2);
    // The chosen tag is put into the field in sorted order.
    popup_entry(QStringLiteral("castle"))->trigger();
    QCOMPARE(tags.edit()->toPlainText(), QStringLiteral("castle\nspace"));
    tags.popup()->hide();

    // "b\r\nA" gives two tags: the Windows line break splits them as a plain one does.
    tags.edit()->appendPlainText(QStringLiteral("b\r\nA"));
    tags.remove_button()->click();
    // The remove popup lists only the field's own tags, sorted.
    QCOMPARE(popup_texts(), QStringList({"A", "b", "castle", "space"}));
    QCOMPARE(tags.popup()->actions().first()->data().toInt(), TagField::first_remove_id);
    popup_entry(QStringLiteral("space"))->trigger();
    // Removing "space" leaves the other three in order.
    QCOMPARE(tags.edit()->toPlainText(), QStringLiteral("A\nb\ncastle"));
    tags.popup()->hide();

    editor().commit_button()->click();
    // The stored tags are exactly what the field held.
    QCOMPARE(set(QStringLiteral("7140")).mytags, QStringList({"A", "b", "castle"}));
}

// A file name is never a command line: quotes and "$(…)" reach the desktop inside one file
// URL, and nothing they spell runs.
void TestEditor::documentsOpenAsOneFileUrl()
{
    // This file would only exist if any of the names were run by a shell.
    const QString touched = dir->filePath(QStringLiteral("touched"));
    const QStringList names = {
        QStringLiteral("x\"; touch ") + touched + QStringLiteral("; \".pdf"),
        QStringLiteral("$(touch ") + touched + QStringLiteral(") and `touch ") + touched +
            QStringLiteral("`.pdf"),
    };
    QStringList paths;
    for (const QString &name : names) {
        // The documents are put under the home folder, so the list can show them relative to it.
        const QString path = p().home + QStringLiteral("/Documents/") + name;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        test::write_file(path, "%PDF");
        paths.append(path);
    }

    open(QStringLiteral("7140"));
    DocumentField &documents = form().documents();
    // Replaces the file dialog, so the add button takes these paths without user input.
    documents.choose_files = [&paths] { return paths; };
    documents.add_button()->click();
    QListWidget *shown = documents.list();
    QCOMPARE(shown->count(), 2);
    for (int row = 0; row < shown->count(); ++row)
        QVERIFY2(shown->item(row)->text().startsWith(u'~'), qPrintable(shown->item(row)->text()));

    // The page is shown so the list items have geometry to click on.
    editor().lower_panel()->setCurrentIndex(EditorWindow::notes_page);
    for (int row = 0; row < shown->count(); ++row) {
        const QRect rect = shown->visualItemRect(shown->item(row));
        // A click selects the item and the double click opens it.
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(shown->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // One URL per document, caught by the handler set in initTestCase().
    QCOMPARE(urls.opened.size(), 2);
    QStringList opened;
    for (const QUrl &url : urls.opened) {
        QVERIFY(url.isLocalFile());
        opened.append(url.toLocalFile());
    }
    opened.sort();
    QStringList expected = paths;
    expected.sort();
    QCOMPARE(opened, expected);
    // The marker file is absent, so nothing in the names was run.
    QVERIFY(!QFileInfo::exists(touched));
    // Both files exist, so no question about a missing document was asked.
    QVERIFY(p().prompt.shown.isEmpty());

    // "−" removes the selected entry, and only with a selection.
    shown->clearSelection();
    // Without a selection the remove button removes nothing.
    documents.remove_button()->click();
    QCOMPARE(shown->count(), 2);
    shown->item(0)->setSelected(true);
    // Item 1 is the one that remains after item 0 is removed.
    const QString kept = shown->item(1)->text();
    documents.remove_button()->click();
    QCOMPARE(shown->count(), 1);
    editor().commit_button()->click();
    // The stored documents are the one kept entry, as the list shows it.
    QCOMPARE(set(QStringLiteral("7140")).documents, QStringList({kept}));
}

// The answer to the missing-file question and how many entries the list keeps.
void TestEditor::missingDocumentQuestion_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("yes removes it") << Answer::Yes << 1;
    QTest::newRow("no keeps it") << Answer::No << 2;
}

void TestEditor::missingDocumentQuestion()
{
    QFETCH(Answer, answer);
    QFETCH(int, left);
    // An empty file, present on disk.
    const QString there = p().home + QStringLiteral("/there.pdf");
    test::write_file(there, "");
    p().current().sets[position_of(QStringLiteral("6020"))].documents = {
        QStringLiteral("~gone.pdf"), QStringLiteral("~there.pdf")};
    open(QStringLiteral("6020"));
    DocumentField &documents = form().documents();
    // Queued for the missing-file question.
    p().prompt.answers = {answer};
    // Opening the missing entry asks, opens nothing, and Yes removes the entry while No keeps it.
    documents.open_entry(documents.list()->item(0));
    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(p().prompt.shown[0].text, british().text(u"txt_broken_link"));
    QVERIFY(urls.opened.isEmpty());
    QCOMPARE(documents.list()->count(), left);
    // An empty file is still there: it opens without a question.
    documents.open_entry(documents.list()->item(left - 1));
    // No further question for a file that exists.
    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(urls.opened, QList<QUrl>({QUrl::fromLocalFile(there)}));
    editor().commit_button()->click();
    // The stored list has as many entries as were left.
    QCOMPARE(set(QStringLiteral("6020")).documents.size(), qsizetype(left));
}

void TestEditor::revealFallsBackToTheFolder()
{
    // With a session bus the file manager would be asked, so the fallback cannot be seen.
    if (QDBusConnection::sessionBus().isConnected())
        QSKIP("a session bus is there: the file manager would be asked");
    const QString path = p().home + QStringLiteral("/a \"b\" $(c).pdf");
    // Without a file manager the folder holding the file is opened as a file URL; the odd
    // characters of the name do not matter.
    reveal_path(path);
    QCOMPARE(urls.opened, QList<QUrl>({QUrl::fromLocalFile(p().home)}));
    // An empty path opens nothing more.
    reveal_path(QString());
    QCOMPARE(urls.opened.size(), 1);
}

void TestEditor::reminderStatus_data()
{
    // The day count relative to today; 999 means nothing is typed, so there is no status.
    QTest::addColumn<qint64>("days"); // from today; nothing typed for 999
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // Today is shown in the palette's usual text colour.
    const QColor standard = QApplication::palette().color(QPalette::WindowText);
    // Past reminders are shown in red with the number of days, future ones in blue.
    QTest::newRow("none") << qint64(999) << QString() << QColor(Qt::black);
    QTest::newRow("three days ago")
        << qint64(-3) << british().text(u"txt_days_expire").replace(u'@', u'3')
        << QColor(255, 0, 0);
    QTest::newRow("today") << qint64(0) << british().text(u"txt_days_today") << standard;
    QTest::newRow("in five days") << qint64(5)
                                  << british().text(u"txt_days_remain").replace(u'@', u'5')
                                  << QColor(0, 93, 255);
}

// The status line follows the reminder field, whether it is typed or picked from the calendar, and
// shows again after the set is stored and reopened.
void TestEditor::reminderStatus()
{
    QFETCH(qint64, days);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    open(QStringLiteral("7140"));
    QLabel *status = form().reminder_status();
    QCOMPARE(status->text(), QString());
    // Whole days of seconds from the clock's time.
    const qint64 date = p().clock.now() + days * 86400;
    const QString typed = days == 999 ? QString() : date_text(format(), date);
    // Typed into the field, and chosen in the calendar: the status line follows at once.
    line(EditField::reminder_date)->setText(QStringLiteral("x"));
    line(EditField::reminder_date)->setText(typed);
    QCOMPARE(status->text(), text);
    QCOMPARE(status->palette().color(QPalette::WindowText), colour);
    if (days != 999) {
        // A cleared field empties the status line.
        line(EditField::reminder_date)->clear();
        QCOMPARE(status->text(), QString());
        const civil_time day = civil_from_date(date);
        // Today is already shown for the empty field: a click on it chooses it all the same.
        QCalendarWidget *calendar = form().calendar(EditField::reminder_date);
        // Selecting alone writes nothing to the field; the click below does.
        calendar->setSelectedDate(QDate(day.year, day.month, day.day));
        // A field that is empty already shows today, so the click is emitted by hand and must
        // still write the date.
        Q_EMIT calendar->clicked(calendar->selectedDate());
        QCOMPARE(line(EditField::reminder_date)->text(),
                 date_text(format(), day_number(date) * 86400));
        QCOMPARE(status->text(), text);
        QCOMPARE(status->palette().color(QPalette::WindowText), colour);
    }
    editor().commit_button()->click();
    // The stored reminder shows again when the set is opened.
    open(QStringLiteral("7140"));
    // The reminder stored by the commit is shown again on reopening.
    QCOMPARE(status->text(), text);
}

void TestEditor::tabFollowsReadingOrder()
{
    // Tab from the number field follows the form's reading order, and the tab chain reaches every
    // field of the table.
    open(QStringLiteral("7140"));
    QVERIFY(p().activate(&editor()));
    line(EditField::number)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), line(EditField::number));
    // The expected focus order after the number field: version, state, template, group and the
    // group's pick list.
    const QWidget *expected[] = {form().widget(EditField::version), form().choice(EditField::state),
                                 form().choice(EditField::template_code), line(EditField::mygroup),
                                 form().pick_list(EditField::mygroup)};
    for (const QWidget *next : expected) {
        // Tab is sent to whatever has focus now, as a user's key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A spin field's focus lies in its line edit.
        QWidget *focus = QApplication::focusWidget();
        // A spin box's focus is its inner line edit, so its parent is accepted too.
        QVERIFY2(focus == next || focus->parentWidget() == next,
                 qPrintable(focus->metaObject()->className()));
    }
    // The chain goes through every field of the table.
    const std::vector<QWidget *> &chain = form().tab_chain();
    // Every field widget of the table must be somewhere in the chain.
    for (const EditorForm::form_field &def : EditorForm::table())
        QVERIFY(std::find(chain.begin(), chain.end(), form().widget(def.field)) != chain.end());
}

// With TANDORA_GRAB_DIR set, each page of the editor goes to a PNG there.
void TestEditor::screenshots()
{
    // Without the variable the test is skipped, so normal runs write no files.
    const QString folder = qEnvironmentVariable("TANDORA_GRAB_DIR");
    if (folder.isEmpty())
        QSKIP("TANDORA_GRAB_DIR is not set");
    // The notes, documents, reminder and purchase date are filled so every page has content to
    // show.
    p().current().sets[position_of(QStringLiteral("7140"))].notes =
        QStringLiteral("Bought at the spring fair; the box has a small dent on one corner, "
                       "instructions and stickers are complete.");
    p().current().sets[position_of(QStringLiteral("7140"))].documents = {
        QStringLiteral("~Documents/receipts/7140.pdf"), QStringLiteral("~Documents/manual.pdf")};
    p().current().sets[position_of(QStringLiteral("7140"))].reminder_date =
        p().clock.now() + 5 * 86400;
    p().current().sets[position_of(QStringLiteral("7140"))].purc.date =
        p().clock.now() - 400 * 86400;
    open(QStringLiteral("7140"));
    // The grab needs the window shown on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&editor()));
    // The editor opens at its fixed content size.
    QCOMPARE(editor().size(), EditorWindow::content_size);
    for (int page = 0; page < editor().lower_panel()->count(); ++page) {
        editor().lower_panel()->setCurrentIndex(page);
        // A short wait lets the newly shown page paint before the grab.
        QTest::qWait(20);
        QVERIFY(editor().grab().save(folder + QStringLiteral("/editor_%1.png").arg(page)));
    }
    // Template 2 locks the purchase fields, so the last picture shows the locked state.
    choose(form().choice(EditField::template_code), 2);
    editor().lower_panel()->setCurrentIndex(EditorWindow::purchase_page);
    QTest::qWait(20);
    QVERIFY(editor().grab().save(folder + QStringLiteral("/editor_locked.png")));
}

// Creates the QApplication and runs every private slot as a test.
QTEST_MAIN(TestEditor)
#include "ui_test_editor.moc"
