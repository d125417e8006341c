// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"
#include "core/clock.h"
#include "core/texts.h"
#include "editing/bulk_edit.h"
#include "editing/list_actions.h"
#include "editing/pick_lists.h"
#include "properties/catalogue.h"
#include "properties/column_layout.h"
#include "properties/formatting.h"
#include "sample_collection.h"
#include "store/collection_file.h"
#include "store/edit_history.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace tandora;

namespace {

const Texts &texts()
{
    return british_english_texts();
}

// The collection as the list leaves it: sorted by location, stably, as the list's sort is.
void sort_like_the_list(collection &c)
{
    std::stable_sort(c.sets.begin(), c.sets.end(),
                     [](const own_set &a, const own_set &b) { return a.location < b.location; });
}

// The collection's file text: what an undo must give back byte for byte.
QByteArray file_text(const collection &c)
{
    return QByteArray::fromStdString(collection_json(c));
}

// Ten sets in four places; the list sorts them by location.
collection shelf_collection()
{
    collection c;
    reset_collection(c, texts());
    const char *places[] = {"Attic", "Box", "Cellar", "Box",  "Attic",
                            "Desk",  "Box", "Attic",  "Desk", "Cellar"};
    for (int i = 0; i < 10; ++i) {
        own_set s = test::plain_set(QStringLiteral("%1-1").arg(1000 + i), 1700000000 + i);
        s.location = QString::fromLatin1(places[i]);
        c.sets.push_back(s);
    }
    assign_serials(c);
    sort_like_the_list(c);
    return c;
}

using Action = std::function<std::optional<EditStep>(collection &)>;

std::optional<EditStep> bulk_location(collection &c)
{
    // Three sets, one of which is in the cellar already: two change, and they move.
    PickLists lists(texts());
    lists.collect_pick_lists(c);
    const NumberFormat format = NumberFormat::of(c, texts());
    const BulkEditScope scope{lists, texts(), format, QStringLiteral("/home/u/"), {}};
    const std::vector<size_t> positions = {0, 4, 6}; // an attic, a box and a cellar set
    StepRecorder step(c, QStringLiteral("Bulk edit"));
    // Only the fields the row writes are kept.
    step.before_change(positions, bulk_written_fields(pick::location));
    std::vector<size_t> changed;
    const FixedClock clock(1800000000);
    bulk_edit(c, positions, {pick::location, bulk_choice::Entry::input, 0},
              QStringLiteral("Cellar"), scope, clock, &changed);
    return step.finish(changed);
}

std::optional<EditStep> bulk_template(collection &c)
{
    // A template changes many fields: the sets are kept whole.
    PickLists lists(texts());
    lists.collect_pick_lists(c);
    const NumberFormat format = NumberFormat::of(c, texts());
    const BulkEditScope scope{lists, texts(), format, QStringLiteral("/home/u/"), {}};
    const std::vector<size_t> positions = {1, 2, 7};
    StepRecorder step(c, QStringLiteral("Bulk edit"));
    step.before_change(positions, bulk_written_fields(pick::template_code));
    const FixedClock clock(1800000000);
    bulk_edit(c, positions, {pick::template_code, bulk_choice::Entry::value, 3}, QString(), scope,
              clock);
    return step.finish();
}

std::optional<EditStep> fields_compared(collection &c)
{
    // Kept by fields, and found changed by comparing them: one of the three keeps its value.
    StepRecorder step(c, QStringLiteral("Places"));
    const std::vector<size_t> positions = {0, 5, 9};
    step.before_change(positions, {QStringLiteral("location"), QStringLiteral("purc.date")});
    c.sets[0].location = QStringLiteral("Zoo");
    c.sets[5].purc.date = 1700000000;
    return step.finish();
}

std::optional<EditStep> two_field_lists(collection &c)
{
    // A second list of fields in one step, as long as the first: its sets are kept whole.
    StepRecorder step(c, QStringLiteral("Places and notes"));
    step.before_change(std::vector<size_t>{0, 1}, {QStringLiteral("location")});
    step.before_change(std::vector<size_t>{2, 3}, {QStringLiteral("notes")});
    c.sets[0].location = QStringLiteral("Zoo");
    c.sets[2].notes = QStringLiteral("lent to Sam");
    c.sets[3].location = QStringLiteral("Zoo");
    return step.finish();
}

std::optional<EditStep> delete_three(collection &c)
{
    const std::vector<size_t> positions = {1, 5, 9};
    StepRecorder step(c, QStringLiteral("Delete"));
    step.before_remove(positions);
    delete_sets(c, positions, nullptr);
    return step.finish();
}

std::optional<EditStep> append_two(collection &c)
{
    StepRecorder step(c, QStringLiteral("Import"));
    step.before_append();
    // A copy of a set is a new set of its own.
    c.sets.push_back(c.sets[2]);
    c.sets.push_back(test::plain_set(QStringLiteral("2000-1")));
    c.sets.back().location = QStringLiteral("Box");
    return step.finish();
}

std::optional<EditStep> formats_and_override(collection &c)
{
    StepRecorder step(c, QStringLiteral("Formats"));
    step.before_content_change();
    c.fmt_date = QStringLiteral("%yyyy-%mm-%dd");
    c.UVP_overwrite.insert(QStringLiteral("1003-1"), 12.5);
    return step.finish();
}

std::optional<EditStep> one_set_and_its_notes(collection &c)
{
    // As the editor commits: the set at 3 written over, found changed by its stored form.
    StepRecorder step(c, QStringLiteral("Edit set"));
    step.before_change(3);
    own_set edited = c.sets[3];
    edited.notes = QStringLiteral("with \"quotes\"\nand a line");
    edited.location = QStringLiteral("Attic");
    edited.last_edit = 1800000001;
    c.sets[3] = edited;
    return step.finish();
}

std::optional<EditStep> nothing_changes(collection &c)
{
    StepRecorder step(c, QStringLiteral("Nothing"));
    step.before_change(std::vector<size_t>{0, 1, 2});
    step.before_content_change();
    return step.finish();
}

} // namespace

class TestEditHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKindOfStep_data();
    void everyKindOfStep();
    void nothingChangedIsNoStep();
    void fieldsByTheirFileNames();
    void aNewActionDropsWhatCouldBeRedone();
    void modifiedMarkFollowsTheHistory();
    void limitedBySteps();
    void limitedByMemory();
    void aLostSetClearsTheHistory();
    void stepNames();
};

void TestEditHistory::everyKindOfStep_data()
{
    QTest::addColumn<Action>("action");
    QTest::newRow("bulk edit that moves sets") << Action(bulk_location);
    QTest::newRow("template over three sets") << Action(bulk_template);
    QTest::newRow("fields compared") << Action(fields_compared);
    QTest::newRow("two lists of fields") << Action(two_field_lists);
    QTest::newRow("deletion") << Action(delete_three);
    QTest::newRow("sets added") << Action(append_two);
    QTest::newRow("formats and an override") << Action(formats_and_override);
    QTest::newRow("one set edited") << Action(one_set_and_its_notes);
}

// Do, undo, redo, undo again, each followed by the list's sort: the file text after an undo
// is the text before the action byte for byte, after a redo the text after it.
void TestEditHistory::everyKindOfStep()
{
    QFETCH(Action, action);
    collection c = shelf_collection();
    const QByteArray before = file_text(c);
    EditHistory history;
    std::optional<EditStep> step = action(c);
    QVERIFY(step);
    history.push(std::move(*step));
    sort_like_the_list(c);
    const QByteArray after = file_text(c);
    QVERIFY(after != before);

    for (int round = 0; round < 2; ++round) {
        const undo_result undone = history.undo(c);
        QVERIFY(undone.done);
        sort_like_the_list(c);
        QCOMPARE(file_text(c), before);
        QVERIFY(!history.can_undo());
        const undo_result redone = history.redo(c);
        QVERIFY(redone.done);
        sort_like_the_list(c);
        QCOMPARE(file_text(c), after);
    }
    // Every set keeps a serial of its own.
    std::vector<quint64> serials;
    for (const own_set &s : c.sets)
        serials.push_back(s.serial);
    std::sort(serials.begin(), serials.end());
    QVERIFY(std::adjacent_find(serials.begin(), serials.end()) == serials.end());
    QVERIFY(serials.front() != 0);
}

void TestEditHistory::nothingChangedIsNoStep()
{
    collection c = shelf_collection();
    QVERIFY(!nothing_changes(c));
}

// A step keeps only the fields of a set an action names, by their names in the file; what is
// no plain field of a set is refused, and the step keeps whole sets instead.
void TestEditHistory::fieldsByTheirFileNames()
{
    for (const char16_t *name :
         {u"location", u"purc.date", u"sell.person", u"mytags", u"last_edit"})
        QVERIFY2(set_field_named(name), qPrintable(QString::fromUtf16(name)));
    for (const char16_t *name : {u"", u"nope", u"purc", u"purc.nope", u"_str", u"location.x"})
        QVERIFY2(!set_field_named(name), qPrintable(QString::fromUtf16(name)));
    for (int row = 0; row < bulk_row_count; ++row) {
        for (const QString &field : bulk_written_fields(row))
            QVERIFY2(set_field_named(field), qPrintable(field));
    }
}

void TestEditHistory::aNewActionDropsWhatCouldBeRedone()
{
    collection c = shelf_collection();
    EditHistory history;
    history.push(*bulk_location(c));
    history.push(*formats_and_override(c));
    QVERIFY(history.undo(c).done);
    QVERIFY(history.can_redo());
    QCOMPARE(history.redo_name(), QStringLiteral("Formats"));
    history.push(*one_set_and_its_notes(c));
    QVERIFY(!history.can_redo());
    QCOMPARE(history.size(), size_t(2));
    QCOMPARE(history.undo_name(), QStringLiteral("Edit set"));
    QVERIFY(history.undo(c).done);
    QCOMPARE(history.undo_name(), QStringLiteral("Bulk edit"));
}

// The " *" of the title follows the history: back at the state saved or loaded it goes, away
// from it it comes back; a state no sequence of undo and redo leads back to stays modified.
void TestEditHistory::modifiedMarkFollowsTheHistory()
{
    QTemporaryDir dir;
    const Catalogue catalogue(texts(), [](int) { return QStringLiteral("£"); });
    const FixedClock clock(1765443600);
    Session session(texts(), catalogue, clock);
    const QString path = dir.filePath(QStringLiteral("c.json"));
    session.new_collection(path);
    session.current() = shelf_collection();
    QVERIFY(session.save().ok);
    QVERIFY(!session.modified());

    QVERIFY(session.record(bulk_location(session.current())));
    QVERIFY(session.modified());
    QVERIFY(session.undo().done);
    QVERIFY(!session.modified());
    QVERIFY(session.redo().done);
    QVERIFY(session.modified());
    QVERIFY(session.save().ok); // saving keeps the history
    QVERIFY(!session.modified());
    QVERIFY(session.history().can_undo());
    QVERIFY(session.undo().done);
    QVERIFY(session.modified());
    // Another action from here: the saved state is behind the steps now dropped.
    QVERIFY(session.record(formats_and_override(session.current())));
    QVERIFY(session.undo().done);
    QVERIFY(session.modified());

    // Loading starts anew.
    QVERIFY(session.load(path).ok);
    QVERIFY(!session.modified());
    QVERIFY(!session.history().can_undo());
    QVERIFY(!session.history().can_redo());
}

void TestEditHistory::limitedBySteps()
{
    collection c = shelf_collection();
    EditHistory history(3);
    for (int i = 0; i < 5; ++i) {
        StepRecorder step(c, QString::number(i));
        step.before_change(size_t(i));
        c.sets[size_t(i)].notes = QString::number(i);
        history.push(*step.finish());
    }
    QCOMPARE(history.size(), size_t(3));
    QStringList names;
    while (history.can_undo()) {
        names.append(history.undo_name());
        QVERIFY(history.undo(c).done);
    }
    QCOMPARE(names, QStringList({"4", "3", "2"}));
    QCOMPARE(c.sets[1].notes, QStringLiteral("1")); // the oldest steps are gone
    QCOMPARE(c.sets[2].notes, QString());
}

void TestEditHistory::limitedByMemory()
{
    collection c = shelf_collection();
    EditHistory history(100, 1); // one byte: only the newest step stays
    history.push(*bulk_location(c));
    history.push(*one_set_and_its_notes(c));
    QCOMPARE(history.size(), size_t(1));
    QVERIFY(history.bytes() > 0);
    QCOMPARE(history.undo_name(), QStringLiteral("Edit set"));
}

// A set changed behind the history's back (nothing in the program does this) makes its steps
// meaningless: the undo changes nothing and the history is cleared instead of guessing.
void TestEditHistory::aLostSetClearsTheHistory()
{
    collection c = shelf_collection();
    EditHistory history;
    history.push(*one_set_and_its_notes(c));
    c.sets.erase(c.sets.begin() + 3);
    const QByteArray before = file_text(c);
    QVERIFY(!history.undo(c).done);
    QCOMPARE(file_text(c), before);
    QVERIFY(!history.can_undo());
    QVERIFY(!history.can_redo());
}

void TestEditHistory::stepNames()
{
    collection c = shelf_collection();
    QCOMPARE(step_name(texts(), c, u"step_bulk", QStringLiteral("Location"), 2000),
             QStringLiteral("Bulk edit: Location (2,000 sets)"));
    QCOMPARE(step_name(texts(), c, u"step_edit_set", QStringLiteral("10294-1")),
             QStringLiteral("Edit set 10294-1"));
    c.fmt_thousand = '.';
    QCOMPARE(step_name(texts(), c, u"step_delete", QString(), 1234),
             QStringLiteral("Delete sets (1.234 sets)"));
}

QTEST_GUILESS_MAIN(TestEditHistory)
#include "test_edit_history.moc"
