// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "properties/column_layout.h"
#include "scripted_prompt.h"
#include "setlist/saved_filters.h"
#include "store/collection_file.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tandora;

namespace {

// Answers from a script like the shared one, and keeps the default offered with each name
// question too.
class FilterPrompt final : public UnattendedPrompt
{
public:
    // Logs each question text in asked, then takes the next scripted answer; with nothing scripted
    // it answers No, so any question a test did not script is refused.
    bool ask_yes_no(const QString &text, Icon) override
    {
        asked.append(text);
        return !yes.isEmpty() && yes.takeFirst();
    }
    // Logs title, label and offered default joined by '|' so tests can check which default a name
    // question showed; an empty names list gives nullopt, the same as a cancelled dialog.
    std::optional<QString> ask_text(const QString &title, const QString &label,
                                    const QString &default_answer) override
    {
        asked.append(title + u'|' + label + u'|' + default_answer);
        return names.isEmpty() ? std::nullopt : names.takeFirst();
    }

    QList<bool> yes;                     // No when empty
    QList<std::optional<QString>> names; // cancel when empty
    // Every question in the order it was put; tests compare the whole list, so an extra or missing
    // question fails them.
    QStringList asked;
};

// Condition i gets valID first_id + i, opera 1 + i % 22 and input "in i": for 3 conditions from id
// 50 the ids are 50, 51, 52 and the operators 1, 2, 3. Distinct values per condition let
// compare_filters catch a reordered or lost condition.
filter named(const QString &name, qsizetype conditions, qint64 first_id = 4)
{
    filter f;
    f.name = name;
    for (qsizetype i = 0; i < conditions; ++i)
        f.condis.push_back(condi{first_id + i, 1 + i % 22, QStringLiteral("in %1").arg(i)});
    return f;
}

// Names in list order, so one comparison checks both which filters exist and where each sits.
QStringList names_of(const collection &c)
{
    QStringList out;
    for (const filter &f : c.filters)
        out.append(f.name);
    return out;
}

// QCOMPARE returns only from this helper on a mismatch; the test is still marked failed, but the
// caller goes on.
void compare_filters(const filter &got, const filter &want)
{
    QCOMPARE(got.name, want.name);
    QCOMPARE(got.logic, want.logic);
    QCOMPARE(got.invert, want.invert);
    QCOMPARE(got.sensitiv, want.sensitiv);
    // Sizes first: on a mismatch the helper returns before the loop could index want.condis past
    // its end.
    QCOMPARE(got.condis.size(), want.condis.size());
    for (size_t i = 0; i < got.condis.size(); ++i) {
        QCOMPARE(got.condis[i].valID, want.condis[i].valID);
        QCOMPARE(got.condis[i].opera, want.condis[i].opera);
        QCOMPARE(got.condis[i].input, want.condis[i].input);
    }
}

using Selection = std::optional<size_t>;

} // namespace

// Registering these types lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(Selection)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestSavedFilters : public QObject
{
    Q_OBJECT

    const Texts &texts = british_english_texts();
    // c, current and prompt are declared before saved, so they exist when saved is built from
    // them; init resets them in place, and the tests expect saved to see the changes.
    collection c;
    filter current;
    FilterPrompt prompt;
    SavedFilters saved{c, current, texts, prompt};

    // Builds the expected yes/no text: the "txt_filter" text, the name in double quotes, then the
    // text for key; for "two" and txt_filter_overwrite that is the filter word, "two" in quotes
    // and the overwrite question.
    QString question(const char *name, const char16_t *key) const
    {
        return texts.text(u"txt_filter") + QStringLiteral(" \"") + QString::fromUtf8(name) +
               QStringLiteral("\" ") + texts.text(key);
    }

private Q_SLOTS:
    void init();
    void entryText();
    void load();
    void save();
    void addNew_data();
    void addNew();
    void remove_data();
    void remove();
    void rename_data();
    void rename();
    void moves_data();
    void moves();
    void staleSelection();
    void manyConditionsKept();
    void survivesTheFile_data();
    void survivesTheFile();
};

// Runs before each test: saved filters "one" (1 condition), "two" (2) and "three" (0), and a
// current "editing" filter with 3 conditions from id 50 and all three flags 1. It differs from
// each saved filter in every field.
void TestSavedFilters::init()
{
    c = collection();
    c.filters = {named(QStringLiteral("one"), 1), named(QStringLiteral("two"), 2),
                 named(QStringLiteral("three"), 0)};
    current = named(QStringLiteral("editing"), 3, 50);
    current.logic = 1;
    current.invert = 1;
    current.sensitiv = 1;
    // A fresh prompt: no scripted answers, no logged questions.
    prompt = FilterPrompt();
    saved.selected.reset();
}

// A filter without conditions gets " (?)" after its name, even an empty one; with conditions the
// name stands alone.
void TestSavedFilters::entryText()
{
    QCOMPARE(saved_filter_entry(c.filters[0]), QStringLiteral("one"));
    QCOMPARE(saved_filter_entry(c.filters[2]), QStringLiteral("three (?)"));
    QCOMPARE(saved_filter_entry(filter()), QStringLiteral(" (?)"));
}

void TestSavedFilters::load()
{
    // Loading copies the selected filter whole over current, name and flags included.
    saved.selected = 1;
    saved.load();
    compare_filters(current, c.filters[1]);
    // Nothing selected: the empty filter.
    current = named(QStringLiteral("editing"), 3);
    current.logic = 1;
    saved.selected.reset();
    saved.load();
    compare_filters(current, filter());
    QVERIFY(prompt.asked.isEmpty());
}

void TestSavedFilters::save()
{
    // Nothing selected: nothing asked, nothing changed.
    QVERIFY(!saved.save());
    QVERIFY(prompt.asked.isEmpty());

    saved.selected = 1;
    const filter before = c.filters[1];
    // Answering No leaves the saved filter untouched, and save returns false.
    prompt.yes = {false};
    QVERIFY(!saved.save());
    QCOMPARE(prompt.asked, QStringList{question("two", u"txt_filter_overwrite")});
    compare_filters(c.filters[1], before);

    // With Yes, current's conditions, logic and flags replace the selected filter's; list order
    // and selection stay.
    prompt.yes = {true};
    QVERIFY(saved.save());
    filter expected = current;
    expected.name = QStringLiteral("two"); // the saved filter keeps its own name
    compare_filters(c.filters[1], expected);
    QCOMPARE(saved.selected, Selection(1));
    QCOMPARE(names_of(c), QStringList({"one", "two", "three"}));
}

// A new filter goes in right after the selected one, or at index 0 with no selection, and becomes
// selected: selection 0 puts it at 1. Duplicate names are accepted; an empty or cancelled answer
// changes nothing.
void TestSavedFilters::addNew_data()
{
    QTest::addColumn<Selection>("selected");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Selection>("after");

    const Selection none;
    const std::optional<QString> cancel;
    const QStringList unchanged{"one", "two", "three"};
    QTest::newRow("none selected: at the start")
        << none << std::optional<QString>("new") << QStringList{"new", "one", "two", "three"}
        << Selection(0);
    QTest::newRow("after the selected")
        << Selection(0) << std::optional<QString>("new")
        << QStringList{"one", "new", "two", "three"} << Selection(1);
    QTest::newRow("after the last") << Selection(2) << std::optional<QString>("new")
                                    << QStringList{"one", "two", "three", "new"} << Selection(3);
    QTest::newRow("a name already there")
        << Selection(0) << std::optional<QString>("two")
        << QStringList{"one", "two", "two", "three"} << Selection(1);
    QTest::newRow("empty answer") << Selection(1) << std::optional<QString>("") << unchanged
                                  << Selection(1);
    QTest::newRow("cancelled") << Selection(1) << cancel << unchanged << Selection(1);
}

void TestSavedFilters::addNew()
{
    QFETCH(Selection, selected);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QStringList, names);
    QFETCH(Selection, after);

    saved.selected = selected;
    prompt.names = {answer};
    const bool changed = saved.add_new();
    // Only the rows that add a filter expect four names, so the size doubles as the expected
    // return value.
    QCOMPARE(changed, names.size() == 4);
    // The name question has the fixed title, the rename label and an empty default: the new filter
    // is not offered current's name.
    QCOMPARE(prompt.asked,
             QStringList{QStringLiteral("Tandora|") + texts.text(u"txt_filter_rename") + u'|'});
    QCOMPARE(names_of(c), names);
    QCOMPARE(saved.selected, after);
    if (changed) {
        filter expected = current;
        expected.name = *answer;
        // The added filter is a copy of current under the typed name.
        compare_filters(c.filters[*after], expected);
    }
}

// After a removal the filter before it is selected, or index 0 when the first one goes: removing
// index 2 of three selects 1. Answering No keeps list and selection.
void TestSavedFilters::remove_data()
{
    QTest::addColumn<Selection>("selected");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Selection>("after");

    QTest::newRow("middle") << Selection(1) << true << QStringList{"one", "three"} << Selection(0);
    QTest::newRow("last") << Selection(2) << true << QStringList{"one", "two"} << Selection(1);
    QTest::newRow("first: the new first")
        << Selection(0) << true << QStringList{"two", "three"} << Selection(0);
    QTest::newRow("answered No") << Selection(1) << false << QStringList{"one", "two", "three"}
                                 << Selection(1);
}

void TestSavedFilters::remove()
{
    QFETCH(Selection, selected);
    QFETCH(bool, yes);
    QFETCH(QStringList, names);
    QFETCH(Selection, after);

    saved.selected = selected;
    prompt.yes = {yes};
    QCOMPARE(saved.remove(), yes);
    // Turns the row's index back into its name for the expected confirmation; the rows use only 0,
    // 1 and 2.
    const char *name = selected == 0 ? "one" : selected == 1 ? "two" : "three";
    QCOMPARE(prompt.asked, QStringList{question(name, u"txt_filter_delete")});
    QCOMPARE(names_of(c), names);
    QCOMPARE(saved.selected, after);
}

// name is the expected name afterwards; an empty or cancelled answer keeps "two".
void TestSavedFilters::rename_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("name");
    QTest::newRow("new name") << std::optional<QString>("renamed") << "renamed";
    QTest::newRow("same name") << std::optional<QString>("two") << "two";
    QTest::newRow("empty") << std::optional<QString>("") << "two";
    QTest::newRow("cancelled") << std::optional<QString>() << "two";
}

void TestSavedFilters::rename()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, name);

    // Runs before selected is set, so every row also checks the no-selection case.
    QVERIFY(!saved.rename()); // nothing selected: nothing asked
    QVERIFY(prompt.asked.isEmpty());

    saved.selected = 1;
    const filter before = c.filters[1];
    prompt.names = {answer};
    // A rename counts as a change only when the name differs, so answering "two" again returns
    // false.
    QCOMPARE(saved.rename(), name != before.name);
    // The current name "two" is offered as the default answer.
    QCOMPARE(prompt.asked, QStringList{QStringLiteral("Tandora|") +
                                       texts.text(u"txt_filter_rename") + QStringLiteral("|two")});
    filter expected = before;
    expected.name = name;
    // Only the name changes; conditions and flags stay as before.
    compare_filters(c.filters[1], expected);
    QCOMPARE(saved.selected, Selection(1));
}

// A move swaps the selected filter with its neighbour and the selection follows it; at either end
// or with no selection nothing moves.
void TestSavedFilters::moves_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<Selection>("selected");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Selection>("after");

    const QStringList unchanged{"one", "two", "three"};
    QTest::newRow("up") << true << Selection(1) << QStringList{"two", "one", "three"}
                        << Selection(0);
    QTest::newRow("up from the last")
        << true << Selection(2) << QStringList{"one", "three", "two"} << Selection(1);
    QTest::newRow("up at the top") << true << Selection(0) << unchanged << Selection(0);
    QTest::newRow("up, none selected") << true << Selection() << unchanged << Selection();
    QTest::newRow("down") << false << Selection(1) << QStringList{"one", "three", "two"}
                          << Selection(2);
    QTest::newRow("down from the first")
        << false << Selection(0) << QStringList{"two", "one", "three"} << Selection(1);
    QTest::newRow("down at the bottom") << false << Selection(2) << unchanged << Selection(2);
    QTest::newRow("down, none selected") << false << Selection() << unchanged << Selection();
}

void TestSavedFilters::moves()
{
    QFETCH(bool, up);
    QFETCH(Selection, selected);
    QFETCH(QStringList, names);
    QFETCH(Selection, after);

    const std::vector<filter> before = c.filters;
    saved.selected = selected;
    QCOMPARE(up ? saved.move_up() : saved.move_down(), names != names_of(c));
    QCOMPARE(names_of(c), names);
    QCOMPARE(saved.selected, after);
    // The filters move whole.
    for (const filter &f : before) {
        const auto moved = std::find_if(c.filters.begin(), c.filters.end(),
                                        [&](const filter &g) { return g.name == f.name; });
        compare_filters(*moved, f);
    }
    QVERIFY(prompt.asked.isEmpty());
}

void TestSavedFilters::staleSelection()
{
    // A selection past the end (the list was shorter than the panel thought) is none.
    saved.selected = 3;
    // Yes answers are scripted so a refusal cannot be why save and remove return false; the empty
    // log then shows no question was put.
    prompt.yes = {true, true};
    QVERIFY(!saved.save());
    QVERIFY(!saved.remove());
    QVERIFY(!saved.rename());
    QVERIFY(!saved.move_up());
    QVERIFY(!saved.move_down());
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(names_of(c), QStringList({"one", "two", "three"}));
    // Loading with the stale index acts as with none and gives the default filter.
    saved.load();
    compare_filters(current, filter());
}

void TestSavedFilters::manyConditionsKept()
{
    // A file may hold more conditions than the page has rows; no command drops any.
    current = named(QStringLiteral("editing"), 20);
    // With nothing selected the new filter lands at index 0, where the later commands act on it.
    prompt.names = {QStringLiteral("big")};
    QVERIFY(saved.add_new());
    QCOMPARE(saved.selected, Selection(0));
    QCOMPARE(c.filters[0].condis.size(), size_t(20));
    prompt.names = {QStringLiteral("bigger")};
    QVERIFY(saved.rename());
    // Down and back up leaves "bigger" at index 0, its 20 conditions moved with it.
    QVERIFY(saved.move_down());
    QVERIFY(saved.move_up());
    current = filter();
    saved.load();
    QCOMPARE(current.condis.size(), size_t(20));
    // A 21st condition that save must store along with the other 20.
    current.condis.push_back(condi{5, 9, QStringLiteral("2020")});
    prompt.yes = {true};
    QVERIFY(saved.save());
    // named with the default first_id 4 rebuilds the same 20 conditions current had, and the same
    // default flags.
    filter expected = named(QStringLiteral("bigger"), 20);
    expected.condis.push_back(condi{5, 9, QStringLiteral("2020")});
    compare_filters(c.filters[0], expected);
    // With conditions the entry has no " (?)" suffix.
    QVERIFY(saved_filter_entry(c.filters[0]) == QStringLiteral("bigger"));
}

// Each row writes the collection with one json_format value; both must read back the same.
void TestSavedFilters::survivesTheFile_data()
{
    QTest::addColumn<qint64>("json_format");
    QTest::newRow("indented") << qint64(0);
    QTest::newRow("compact") << qint64(1);
}

void TestSavedFilters::survivesTheFile()
{
    QFETCH(qint64, json_format);

    QTemporaryDir dir;
    reset_collection(c, texts);
    c.json_format = json_format;
    // The name holds a tab, double quotes, a backslash and a non-ASCII character, each of which
    // must be escaped in JSON.
    filter odd = named(QStringLiteral("Tab\there \"quoted\" \\ back ⭐"), 18);
    odd.logic = 1;
    odd.invert = 1;
    odd.sensitiv = 1;
    // Inputs with a hash sign, dots, surrounding spaces and a line break must come back unchanged.
    odd.condis[3].input = QStringLiteral("#ff8000");
    odd.condis[4].input = QStringLiteral("24.12.2019");
    odd.condis[5].input = QStringLiteral("  spaced  ");
    odd.condis[6].input = QStringLiteral("Zeile 1\nZeile 2");
    // Also an unnamed filter with no conditions, and one whose ids start at 500.
    c.filters = {odd, named(QString(), 0), named(QStringLiteral("odd codes"), 2, 500)};
    // Logic 7 and operator -3 differ from every other value here; the file must keep them as
    // given.
    c.filters.back().logic = 7;
    c.filters.back().condis[1].opera = -3;

    const QString path = dir.filePath(QStringLiteral("filters.json"));
    // A fixed clock makes the write independent of the current time.
    FixedClock clock{1765443600};
    QString error;
    QVERIFY2(write_collection_file(path, c, clock, &error), qPrintable(error));
    collection back;
    QVERIFY(read_collection_file(path, back, texts).ok);
    // Sizes first, so the loop indexes both lists within range.
    QCOMPARE(back.filters.size(), c.filters.size());
    for (size_t i = 0; i < c.filters.size(); ++i)
        compare_filters(back.filters[i], c.filters[i]);
}

QTEST_GUILESS_MAIN(TestSavedFilters)
#include "test_saved_filters.moc"
