// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "extended_filter_page.h"
#include "filter_panel.h"
#include "running_program.h"
#include "setlist/extended_filter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <set>

using namespace tandora;
using Answer = UserPrompt::Answer;

namespace {

struct sample
{
    const char *number;
    const char *seller;
    qint64 state;
    const char *name; // downloaded name; nullptr: no set data
};

// Four sets: three with downloaded data, two bought from the same seller, one sold.
constexpr sample samples[] = {
    {"10030", "anna", 1, "Imperial Star Destroyer"},
    {"6020", "Zoe", 10, "Magic Shop"},
    {"7140", "anna", 2, "X-wing Fighter"},
    {"8880", "", 1, nullptr},
};

void write_set_data(const QString &folder, const sample &s)
{
    const QString set = QStringLiteral(R"({"number": "%1", "numberVariant": 1, "name": "%2",
        "year": 2002, "theme": "Star Wars"})")
                            .arg(QString::fromLatin1(s.number), QString::fromLatin1(s.name));
    QFile file(folder + QString::fromLatin1(s.number) + QStringLiteral("-1.set"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        QStringLiteral(R"({"status": "success", "matches": 1, "sets": [%1]})").arg(set).toUtf8());
}

const Texts &british()
{
    return british_english_texts();
}

} // namespace

class TestFilters : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    const QuickFilterControls &quick() { return p().main().filter_panel()->quick(); }
    const ExtendedFilterControls &extended() { return p().main().filter_panel()->extended(); }
    ExtendedFilterPage &page() { return p().extended_filter_page(); }

    // The set numbers the list shows, sorted.
    QStringList listed()
    {
        QStringList numbers;
        for (size_t row = 0; row < p().list().rows().size(); ++row)
            numbers.append(p().current().sets[p().list().rows().set_at(row)].number);
        numbers.sort();
        return numbers;
    }
    // Counts the refreshes of the list: each one tells the model once.
    std::unique_ptr<QSignalSpy> refresh_spy()
    {
        return std::make_unique<QSignalSpy>(&p().list().model(), &QAbstractItemModel::modelReset);
    }
    int shown_rows()
    {
        int shown = 0;
        for (const ConditionRowControls &row : page().rows())
            shown += row.line->isVisibleTo(extended().canvas) ? 1 : 0;
        return shown;
    }
    bool visible(const QWidget *widget) { return widget->isVisibleTo(extended().canvas); }

private Q_SLOTS:
    void init();
    void cleanup() { end_program(); }

    void quickTextNarrowsAtOnce();
    void quickChoiceAndNegation_data();
    void quickChoiceAndNegation();
    void quickResetRefreshesOnce();
    void refillResetsCollectedChoices();
    void conditionRowsUpToSixteen();
    void conditionTypedInNarrows();
    void showingRowsChangesNothing();
    void savedFilterCommands();
    void savedFilterLoads();
    void everyControlTakesTheKeyboard();
    void reloadedDataReachTheFilters();
    void screenshot();
};

void TestFilters::init()
{
    begin_program();
    QDir().mkpath(p().cached());
    collection c = test::empty_collection();
    for (const sample &s : samples) {
        own_set set;
        set.number = QString::fromLatin1(s.number);
        set.version = 1;
        set.purc.person = QString::fromLatin1(s.seller);
        set.purc.items = 1;
        set.sell.items = 1;
        set.state = s.state;
        set.color = -1;
        c.sets.push_back(set);
        if (s.name)
            write_set_data(p().cached(), s);
    }
    QVERIFY(p().start_on(c, QStringLiteral("c.json")));
    QCOMPARE(listed().size(), 4);
}

void TestFilters::quickTextNarrowsAtOnce()
{
    QLineEdit *name = quick().fields[QuickFilter::name];
    // Each key narrows the list: "s" in any letter case, then "st".
    QTest::keyClick(name, Qt::Key_S);
    QCOMPARE(listed(), QStringList({"10030", "6020"}));
    QTest::keyClick(name, Qt::Key_T);
    QCOMPARE(p().list().quick_filter().fields[QuickFilter::name], QStringLiteral("st"));
    QCOMPARE(listed(), QStringList({"10030"}));
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(listed(), QStringList({"10030", "6020"}));
    name->clear();
    QCOMPARE(listed().size(), 4);

    // The set number field tests the set key.
    QTest::keyClicks(quick().fields[QuickFilter::set_number], QStringLiteral("80"));
    QCOMPARE(listed(), QStringList({"8880"}));
}

// F5 reads the cached set data again: the name filter sees the new name at once (no text the
// list kept from before is used), and the value lists of the set data are collected again.
void TestFilters::reloadedDataReachTheFilters()
{
    QTest::keyClicks(quick().fields[QuickFilter::name], QStringLiteral("train"));
    QCOMPARE(listed(), QStringList());
    const QString data = p().cached();
    write_set_data(data, {"8880", "", 1, "Train Station"});
    write_set_data(data, {"6020", "", 1, "Magic Shop"});
    p().dispatch(cmd::reload_cache);
    QCOMPARE(listed(), QStringList({"8880"}));
}

void TestFilters::quickChoiceAndNegation_data()
{
    QTest::addColumn<bool>("negated");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("seller") << false << QStringList({"10030", "7140"});
    // Negated: every other set, also the one without a seller.
    QTest::newRow("not the seller") << true << QStringList({"6020", "8880"});
}

void TestFilters::quickChoiceAndNegation()
{
    QFETCH(bool, negated);
    QFETCH(QStringList, expected);
    QComboBox *seller = quick().choices[QuickFilter::seller];
    // The collected sellers, sorted without regard to letter case, behind the "no filter" entry.
    QCOMPARE(seller->count(), 3);
    QCOMPARE(seller->itemText(1), QStringLiteral("anna"));
    QCOMPARE(seller->itemText(2), QStringLiteral("Zoe"));

    if (negated)
        quick().negations[QuickFilter::seller]->click();
    QCOMPARE(listed().size(), 4); // the box alone filters nothing
    seller->setCurrentIndex(1);
    const QuickFilter::pick &pick = p().list().quick_filter().choices[QuickFilter::seller];
    QCOMPARE(pick.entry, qint64(1));
    QCOMPARE(pick.text, QStringLiteral("anna"));
    QCOMPARE(pick.negated, negated);
    QCOMPARE(listed(), expected);

    // A coded drop-down compares the code: state 10 is the twelve states' tenth entry.
    QComboBox *state = quick().choices[QuickFilter::state];
    QCOMPARE(state->count(), 13);
    seller->setCurrentIndex(0);
    state->setCurrentIndex(10);
    QCOMPARE(listed(), QStringList({"6020"}));
}

void TestFilters::quickResetRefreshesOnce()
{
    QTest::keyClicks(quick().fields[QuickFilter::year], QStringLiteral("2002"));
    QTest::keyClicks(quick().fields[QuickFilter::set_number], QStringLiteral("10"));
    quick().choices[QuickFilter::seller]->setCurrentIndex(1);
    quick().negations[QuickFilter::template_code]->click();
    quick().boxes[QuickFilter::present]->click();
    QCOMPARE(listed(), QStringList({"10030"}));
    QVERIFY(p().list().quick_filter().active());

    const auto refreshes = refresh_spy();
    quick().reset->click();
    QCOMPARE(refreshes->count(), 1);
    QVERIFY(!p().list().quick_filter().active());
    QCOMPARE(listed().size(), 4);
    for (const QLineEdit *field : quick().fields)
        QVERIFY(field->text().isEmpty());
    for (const QComboBox *choice : quick().choices)
        QCOMPARE(choice->currentIndex(), 0);
    for (const QCheckBox *negation : quick().negations)
        QVERIFY(!negation || !negation->isChecked());
    for (const QCheckBox *box : quick().boxes)
        QVERIFY(!box->isChecked());
    for (const QuickFilter::pick &pick : p().list().quick_filter().choices)
        QVERIFY(!pick.negated);
}

void TestFilters::refillResetsCollectedChoices()
{
    QComboBox *seller = quick().choices[QuickFilter::seller];
    QComboBox *state = quick().choices[QuickFilter::state];
    seller->setCurrentIndex(1); // anna
    state->setCurrentIndex(1);  // sealed
    QTest::keyClicks(quick().fields[QuickFilter::set_number], QStringLiteral("0"));
    QCOMPARE(listed(), QStringList({"10030"}));

    // A content change brings a new seller: the list of sellers is collected again, the chosen
    // seller gone back to the first entry in one refresh; the coded drop-down and the text
    // field keep their state.
    p().current().sets[3].purc.person = QStringLiteral("bob");
    const auto refreshes = refresh_spy();
    p().commands().after_change();
    QCOMPARE(refreshes->count(), 1);
    QCOMPARE(seller->currentIndex(), 0);
    QCOMPARE(seller->count(), 4);
    QCOMPARE(seller->itemText(2), QStringLiteral("bob"));
    QCOMPARE(p().list().quick_filter().choices[QuickFilter::seller].entry, qint64(0));
    QCOMPARE(state->currentIndex(), 1);
    QCOMPARE(p().list().quick_filter().choices[QuickFilter::state].entry, qint64(1));
    QCOMPARE(listed(), QStringList({"10030", "8880"}));

    // Nothing chosen from a collected list: the refill changes no filter and the list stays.
    p().commands().after_change();
    QCOMPARE(refreshes->count(), 1);
}

void TestFilters::conditionRowsUpToSixteen()
{
    const ExtendedFilterControls &c = extended();
    const QWidget *options[] = {c.reset, c.case_sensitive, c.invert, c.logic};
    QVERIFY(visible(c.add_first));
    for (const QWidget *option : options)
        QVERIFY(!visible(option));

    c.add_first->click();
    QCOMPARE(p().list().current_filter().condis.size(), size_t(1));
    QCOMPARE(shown_rows(), 1);
    QVERIFY(!visible(c.add_first));
    for (const QWidget *option : options)
        QVERIFY(visible(option));
    QVERIFY(!c.logic->isEnabled());
    QCOMPARE(page().rows()[0].remove->toolTip(), british().text(u"tip_filter_line_del") + " 1");
    QCOMPARE(page().rows()[0].add->toolTip(), british().text(u"tip_filter_line_add"));
    // The property drop-down: every property in catalogue order with its id, a kind icon.
    QComboBox *property = page().rows()[0].property;
    QCOMPARE(property->count(), 102);
    QCOMPARE(property->itemText(0), british().text(u"prop_0"));
    QVERIFY(!property->itemIcon(5).isNull());
    QCOMPARE(page().rows()[0].opera->count(), int(operator_count));

    // A new condition goes after the row whose "+" was pressed.
    page().rows()[0].input->setText(QStringLiteral("first"));
    page().rows()[0].add->click();
    QCOMPARE(p().list().current_filter().condis[0].input, QStringLiteral("first"));
    QVERIFY(p().list().current_filter().condis[1].input.isEmpty());
    QVERIFY(c.logic->isEnabled());
    while (p().list().current_filter().condis.size() < 16) {
        QVERIFY(page().rows()[1].add->isEnabled());
        page().rows()[1].add->click();
    }
    QCOMPARE(shown_rows(), 16);
    QCOMPARE(page().rows().size(), size_t(16));
    for (const ConditionRowControls &row : page().rows())
        QVERIFY(!row.add->isEnabled());
    QCOMPARE(page().rows()[15].remove->toolTip(), british().text(u"tip_filter_line_del") + " 16");

    page().rows()[0].remove->click();
    QCOMPARE(p().list().current_filter().condis.size(), size_t(15));
    QCOMPARE(shown_rows(), 15);
    QVERIFY(page().rows()[0].input->text().isEmpty()); // the second condition moved up
    for (int i = 0; i < 15; ++i)
        QVERIFY(page().rows()[size_t(i)].add->isEnabled());

    // The reset button empties the filter; the rows stay made for later.
    c.reset->click();
    QVERIFY(p().list().current_filter().condis.empty());
    QCOMPARE(shown_rows(), 0);
    QVERIFY(visible(c.add_first));
    QVERIFY(!visible(c.logic));
}

void TestFilters::conditionTypedInNarrows()
{
    const ExtendedFilterControls &c = extended();
    c.add_first->click();
    // Copies: the page makes rows as they are needed.
    const ConditionRowControls row = page().rows()[0];
    row.property->setCurrentIndex(row.property->findData(qint64(3))); // set number
    QCOMPARE(p().list().current_filter().condis[0].valID, qint64(3));
    row.opera->setCurrentIndex(5); // begins with
    QCOMPARE(listed().size(), 4);  // nothing typed yet: every number begins with ""
    QTest::keyClicks(row.input, QStringLiteral("6"));
    QCOMPARE(p().list().current_filter().condis[0].input, QStringLiteral("6"));
    QCOMPARE(listed(), QStringList({"6020"}));

    c.invert->click();
    QCOMPARE(p().list().current_filter().invert, qint64(1));
    QCOMPARE(listed(), QStringList({"10030", "7140", "8880"}));
    c.invert->click();

    // OR with a second condition that holds for no set; removing the first leaves only it.
    row.add->click();
    const ConditionRowControls second = page().rows()[1];
    second.property->setCurrentIndex(second.property->findData(qint64(3)));
    second.opera->setCurrentIndex(3); // equals
    QTest::keyClicks(second.input, QStringLiteral("nothing"));
    QCOMPARE(listed(), QStringList());
    c.logic->setCurrentIndex(1);
    QCOMPARE(p().list().current_filter().logic, qint64(1));
    QCOMPARE(listed(), QStringList({"6020"}));
    row.remove->click();
    QCOMPARE(listed(), QStringList());
    // Adding a condition under OR lets every set through again at once.
    page().rows()[0].add->click();
    QCOMPARE(listed().size(), 4);
}

void TestFilters::showingRowsChangesNothing()
{
    filter &f = p().list().current_filter();
    f.condis = {{3, 5, QStringLiteral("6")}, {29, 9, QStringLiteral("10")}, {0, 0, QString()}};
    f.logic = 1;
    f.sensitiv = 1;
    const auto refreshes = refresh_spy();
    page().show_filter_rows();
    QCOMPARE(refreshes->count(), 0);
    QCOMPARE(shown_rows(), 3);
    const ConditionRowControls row = page().rows()[1];
    QCOMPARE(row.property->currentData().toLongLong(), qint64(29));
    QCOMPARE(row.opera->currentIndex(), 9);
    QCOMPARE(row.input->text(), QStringLiteral("10"));
    QCOMPARE(extended().logic->currentIndex(), 1);
    QVERIFY(extended().case_sensitive->isChecked());
    QVERIFY(!extended().invert->isChecked());
    QCOMPARE(f.condis[1].input, QStringLiteral("10"));

    // A property no entry stands for (a file edited by hand) shows none and stays while the
    // text of its row is typed.
    f.condis[2] = {500, 1, QString()};
    page().show_filter_rows();
    QCOMPARE(page().rows()[2].property->currentIndex(), -1);
    QTest::keyClicks(page().rows()[2].input, QStringLiteral("x"));
    QCOMPARE(f.condis[2].valID, qint64(500));
    QCOMPARE(f.condis[2].input, QStringLiteral("x"));

    // More conditions than the "+" buttons add (a saved filter, the same-tags filter of a set
    // with many tags): every one has its row, none offers to add another.
    f.condis.resize(20);
    f.condis[19] = {3, 5, QStringLiteral("last")};
    refreshes->clear();
    page().show_filter_rows();
    QCOMPARE(refreshes->count(), 0);
    QCOMPARE(shown_rows(), 20);
    QCOMPARE(page().rows()[19].input->text(), QStringLiteral("last"));
    QVERIFY(!page().rows()[19].add->isEnabled());
    QCOMPARE(f.condis.size(), size_t(20));
}

void TestFilters::savedFilterCommands()
{
    const ExtendedFilterControls &c = extended();
    QCOMPARE(c.saved->count(), 0);
    for (QToolButton *button : {c.load, c.save, c.remove, c.rename, c.move_up, c.move_down})
        QVERIFY(!button->isEnabled());
    QVERIFY(c.new_filter->isEnabled());

    // New, under a name asked for; cancelled or empty names change nothing.
    p().commands().deferred().focus = false;
    p().prompt.texts = {std::nullopt, QString(), QStringLiteral("first")};
    c.new_filter->click();
    c.new_filter->click();
    QVERIFY(p().current().filters.empty());
    QVERIFY(!p().session().modified());
    c.new_filter->click();
    QCOMPARE(p().current().filters.size(), size_t(1));
    QCOMPARE(c.saved->item(0)->text(), QStringLiteral("first (?)"));
    QCOMPARE(c.saved->currentRow(), 0);
    QVERIFY(p().session().modified());
    QVERIFY(p().main().windowTitle().contains(QStringLiteral("* — ")));
    QVERIFY(p().commands().deferred().focus);
    for (QToolButton *button : {c.load, c.save, c.remove, c.rename, c.move_up, c.move_down})
        QVERIFY(button->isEnabled());

    // Save: the current filter into the selected one, after a Yes.
    c.add_first->click();
    p().prompt.answers = {Answer::No, Answer::Yes};
    c.save->click();
    QVERIFY(p().current().filters[0].condis.empty());
    c.save->click();
    QCOMPARE(p().current().filters[0].condis.size(), size_t(1));
    QCOMPARE(p().current().filters[0].name, QStringLiteral("first"));
    QCOMPARE(c.saved->item(0)->text(), QStringLiteral("first"));
    QCOMPARE(p().prompt.shown.last().text, british().text(u"txt_filter") +
                                               QStringLiteral(" \"first\" ") +
                                               british().text(u"txt_filter_overwrite"));

    // A second one after the selected; the moves take the selection with them.
    p().prompt.texts = {QStringLiteral("second")};
    c.new_filter->click();
    const auto names = [this] {
        QStringList out;
        for (int i = 0; i < extended().saved->count(); ++i)
            out.append(extended().saved->item(i)->text());
        return out;
    };
    QCOMPARE(names(), QStringList({"first", "second"}));
    QCOMPARE(c.saved->currentRow(), 1);
    c.move_down->click(); // already the last
    QCOMPARE(names(), QStringList({"first", "second"}));
    c.move_up->click();
    QCOMPARE(names(), QStringList({"second", "first"}));
    QCOMPARE(c.saved->currentRow(), 0);
    c.move_down->click();
    QCOMPARE(names(), QStringList({"first", "second"}));
    QCOMPARE(c.saved->currentRow(), 1);

    // Rename, the current name offered.
    p().prompt.texts = {QStringLiteral("third")};
    c.rename->click();
    QCOMPARE(names(), QStringList({"first", "third"}));
    QCOMPARE(c.saved->currentRow(), 1);

    // Delete after a Yes; the one before becomes selected. The collection is marked again.
    p().session().mark_modified(false);
    p().prompt.answers = {Answer::Yes};
    c.remove->click();
    QCOMPARE(names(), QStringList({"first"}));
    QCOMPARE(c.saved->currentRow(), 0);
    QVERIFY(p().session().modified());
    QCOMPARE(p().prompt.shown.last().text, british().text(u"txt_filter") +
                                               QStringLiteral(" \"third\" ") +
                                               british().text(u"txt_filter_delete"));
}

void TestFilters::savedFilterLoads()
{
    filter one;
    one.name = QStringLiteral("sixes");
    one.condis = {{3, 5, QStringLiteral("6")}};
    filter two;
    two.name = QStringLiteral("empty");
    p().current().filters = {one, two};
    page().show_saved_filters(1);
    const ExtendedFilterControls &c = extended();
    QCOMPARE(c.saved->item(1)->text(), QStringLiteral("empty (?)"));
    QCOMPARE(c.saved->currentRow(), 1);

    c.saved->setCurrentRow(0);
    c.load->click();
    QCOMPARE(p().list().current_filter().condis.size(), size_t(1));
    QCOMPARE(shown_rows(), 1);
    QCOMPARE(page().rows()[0].input->text(), QStringLiteral("6"));
    QCOMPARE(listed(), QStringList({"6020"}));
    QVERIFY(!p().session().modified());

    // A double click loads as well.
    p().main().filter_panel()->setCurrentIndex(FilterPanel::extended_page);
    QVERIFY(QTest::qWaitForWindowExposed(&p().main()));
    const QRect entry = c.saved->visualItemRect(c.saved->item(1));
    // A widget test's double click is the second click alone.
    QTest::mouseClick(c.saved->viewport(), Qt::LeftButton, {}, entry.center());
    QTest::mouseDClick(c.saved->viewport(), Qt::LeftButton, {}, entry.center());
    QCOMPARE(c.saved->currentRow(), 1);
    QVERIFY(p().list().current_filter().condis.empty());
    QCOMPARE(shown_rows(), 0);
    QCOMPARE(listed().size(), 4);

    // Another collection shows its saved filters; the current filter stays.
    c.saved->setCurrentRow(0);
    c.load->click();
    p().current().filters = {two};
    p().app().collection_replaced();
    QCOMPARE(c.saved->count(), 1);
    QCOMPARE(c.saved->item(0)->text(), QStringLiteral("empty (?)"));
    QCOMPARE(p().list().current_filter().condis.size(), size_t(1));
    QCOMPARE(listed(), QStringList({"6020"}));
}

// Every control of both pages is reached by Tab, in the order the pages show them.
void TestFilters::everyControlTakesTheKeyboard()
{
    extended().add_first->click();
    page().rows()[0].add->click();
    MainWindow &window = p().main();
    std::vector<QWidget *> chain;
    QWidget *widget = &window;
    do {
        widget = widget->nextInFocusChain();
        if (widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(widget);
    } while (widget != &window);
    const auto position = [&](QWidget *w) {
        return int(std::find(chain.begin(), chain.end(), w) - chain.begin());
    };

    const QuickFilterControls &q = quick();
    std::vector<QWidget *> quick_controls(q.fields.begin(), q.fields.end());
    for (size_t i = 0; i < q.choices.size(); ++i) {
        quick_controls.push_back(q.choices[i]);
        if (q.negations[i])
            quick_controls.push_back(q.negations[i]);
    }
    quick_controls.insert(quick_controls.end(), q.boxes.begin(), q.boxes.end());
    quick_controls.push_back(q.reset);
    for (QWidget *control : quick_controls)
        QVERIFY2(position(control) < int(chain.size()),
                 qPrintable(control->metaObject()->className()));
    for (QLabel *label : q.labels)
        QVERIFY(label->buddy());
    // The text fields come first, the drop-downs column by column; the extended page follows.
    QCOMPARE(position(q.fields[5]) + 1, position(q.choices[QuickFilter::template_code]));
    QCOMPARE(position(q.negations[QuickFilter::template_code]) + 1,
             position(q.choices[QuickFilter::state]));

    const ExtendedFilterControls &c = extended();
    std::vector<QWidget *> extended_controls = {q.reset};
    for (const ConditionRowControls &row : page().rows())
        extended_controls.insert(extended_controls.end(),
                                 {row.add, row.remove, row.property, row.opera, row.input});
    extended_controls.insert(extended_controls.end(),
                             {c.add_first, c.reset, c.case_sensitive, c.invert, c.logic, c.saved,
                              c.load, c.save, c.new_filter, c.remove, c.rename, c.move_up,
                              c.move_down});
    for (size_t i = 1; i < extended_controls.size(); ++i)
        QCOMPARE(position(extended_controls[i]), position(extended_controls[i - 1]) + 1);
}

// With TANDORA_GRAB_DIR set, the two pages in use go to filter_quick.png and
// filter_extended.png there, so that their layout can be judged.
void TestFilters::screenshot()
{
    const QString folder = qEnvironmentVariable("TANDORA_GRAB_DIR");
    if (folder.isEmpty())
        QSKIP("TANDORA_GRAB_DIR is not set");
    MainWindow &window = p().main();
    window.resize(1280, 800);
    window.set_panel_sizes(280, 200);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FilterPanel *panel = window.filter_panel();
    QTest::keyClicks(quick().fields[QuickFilter::name], QStringLiteral("star"));
    quick().choices[QuickFilter::seller]->setCurrentIndex(1);
    quick().negations[QuickFilter::state]->click();
    quick().boxes[QuickFilter::present]->click();
    QTest::qWait(20);
    QVERIFY(panel->grab().save(folder + QStringLiteral("/filter_quick.png")));

    filter &f = p().list().current_filter();
    f.condis = {{3, 5, QStringLiteral("10")},
                {29, 9, QStringLiteral("1")},
                {5, 13, QStringLiteral("2010")}};
    filter saved = f;
    saved.name = QStringLiteral("Sealed sets");
    p().current().filters = {saved, filter{QStringLiteral("Wishlist"), 0, 0, 0, {}}};
    page().show_filter_rows();
    page().show_saved_filters(0);
    panel->setCurrentIndex(FilterPanel::extended_page);
    QTest::qWait(20);
    QVERIFY(panel->grab().save(folder + QStringLiteral("/filter_extended.png")));
}

QTEST_MAIN(TestFilters)
#include "ui_test_filters.moc"
