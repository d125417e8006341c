// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "core/clock.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editing/set_editor.h"
#include "properties/column_layout.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "services/set_data_cache.h"
#include "store/collection_file.h"
#include "store/flat_fields.h"
#include "store/json_writer.h"
#include "store/record_tables.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>

using namespace tandora;

// Registering these types lets QTest::addColumn and QFETCH carry EditField and SetEditor::Outcome
// values in the data tables below.
Q_DECLARE_METATYPE(tandora::EditField)
Q_DECLARE_METATYPE(tandora::SetEditor::Outcome)

namespace {

// Builds a number format from a decimal separator and a date mask. The thousand separator is set
// to the other of comma and point: ',' gives '.', and '.' gives ','.
NumberFormat format_with(char16_t decimal, const char16_t *mask)
{
    NumberFormat f;
    f.decimal = decimal;
    f.thousand = decimal == u',' ? u'.' : u',';
    f.date_mask = QString::fromUtf16(mask);
    return f;
}

// The two formats differ in both separators and in date order (day first against month first), so
// a value that reads back the same under each cannot depend on one convention.
const NumberFormat comma = format_with(u',', u"%dd.%mm.%yyyy");
const NumberFormat point = format_with(u'.', u"%mm/%dd/%yyyy");

// Every field away from its empty value, with values that are easy to get wrong: a price with
// three decimals, 0.1, a sum with grouping digits, negative points, tags differing in case.
own_set full_set()
{
    own_set s;
    s.template_ = template_code::sealed;
    s.number = QStringLiteral("10270");
    s.version = 3;
    s.state = state_code::assembled;
    s.packaging = 3;
    s.instructions = 5;
    s.completeness = 2;
    s.altern_pieces = 4002;
    s.location = QStringLiteral("Shelf 2");
    s.addition = QStringLiteral("Top");
    s.mygroup = QStringLiteral("Modular");
    s.notes = QStringLiteral("first line\n  second, indented  \n");
    s.vip_points_get = -2;
    s.vip_points_sub = 12.5;
    s.to_sell = 1;
    s.cashback = 3.25;
    s.cashback_type = cashback_code::points;
    s.sales_value = 1234567.5;
    s.reminder_date = date_from_civil(2027, 1, 31);
    s.marker = 7;
    s.color = 0x123456;
    s.last_edit = 1700000000;
    s.purc = {2, "LEGO Store", "Anna", date_from_civil(2024, 2, 9), "P-100", 12.345, 0.1, 7, 3};
    s.sell = {4, "Market", "Bert", date_from_civil(2025, 11, 30), "S-7", 200, 4.99, 0.5, 2};
    s.mytags = {"A", "a", "z"};
    // '~' sorts after '/', so this order is not sorted; a round trip that sorted documents would
    // change the JSON.
    s.documents = {"~b.pdf", "/media/usb/a, b.pdf"};
    return s;
}

// Comparing indented JSON text compares every stored member at once and shows a readable
// difference on failure. The "list refreshed meanwhile" row of commits relies on it leaving out
// _str and _val.
QString json(const own_set &s)
{
    return QString::fromStdString(to_json(s, JsonLayout::Indented));
}

// The name must be a known flat field, because the lookup result is dereferenced unchecked. The
// value is read by name, independently of field_text.
double flat_number(const own_set &s, const char *name)
{
    return flat_value<double>(s, *find_own_set_flat_field(QString::fromLatin1(name)));
}

constexpr qint64 now = 1765447200; // 2025-12-11 10:00:00
// Stored sets carry this time, so a commit that writes shows now and one that writes nothing still
// shows earlier.
constexpr qint64 earlier = 1700000000;

} // namespace

// The fixed clock makes last_edit and new sets predictable. The cache and the temporary folder are
// shared by every test in the class.
class TestSetEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Set up once in initTestCase, before any test loads or queries it.
    SetDataCache cache;
    FixedClock clock{now};

    // Two stored sets of the collection; the first has cached set data.
    collection stored()
    {
        collection c;
        own_set a = full_set();
        // The first set is full_set (number 10270, version 3), which matches the cached file
        // written in initTestCase; the second, number 6000, has no cached data.
        a.last_edit = earlier;
        own_set b = new_set(FixedClock(earlier));
        b.number = QStringLiteral("6000");
        c.sets = {a, b};
        // Links the cached data into the sets of c; sameStoredSet relies on the first set's bs
        // being set afterwards.
        cache.load_cache(c);
        return c;
    }

private Q_SLOTS:
    // QtTest runs these private slots in declaration order, starting with initTestCase, and each
    // _data slot fills the table that its namesake reads with QFETCH.
    void initTestCase();
    void newSetDefaults();
    void sameStoredSet();
    void commits_data();
    void commits();
    void everyFieldRoundTrips_data();
    void everyFieldRoundTrips();
    void throughTheCollectionFile();
    void typedDates_data();
    void typedDates();
    void typedNumbers_data();
    void typedNumbers();
    void shownNumbers_data();
    void shownNumbers();
    void typedTexts_data();
    void typedTexts();
    void followMovesKeepsTheEditedSet();
    void neighbourRow_data();
    void neighbourRow();
};

void TestSetEditor::initTestCase()
{
    // The cache folders are created under the temporary folder; the path is given with a trailing
    // '/'.
    cache.set_up_folders(dir.path() + u'/');
    // Only number 10270 with variant 3 gets a cached file, so only the first stored set finds its
    // set data.
    test::write_set_file(cache.cache_folder(),
                         QJsonObject{{"number", "10270"}, {"numberVariant", 3}, {"name", "Shop"}});
}

void TestSetEditor::newSetDefaults()
{
    // The expected set is default-constructed apart from the listed members. Here -1 marks no date
    // and no color, and last_edit comes from the clock, which is now.
    const own_set s = new_set(clock);
    own_set expected;
    expected.version = 1;
    expected.purc.items = 1;
    expected.purc.date = -1;
    expected.sell.items = 1;
    expected.sell.date = -1;
    expected.last_edit = now;
    expected.reminder_date = -1;
    expected.color = -1;
    QCOMPARE(json(s), json(expected));
}

// The change test sees what the file would hold, and nothing the list or the cache changes.
void TestSetEditor::sameStoredSet()
{
    const collection c = stored();
    const own_set &linked = c.sets[0];
    own_set copy = linked;
    // Only the underscore members and the bs and bl links differ from the stored set, and
    // same_stored_set must ignore them.
    copy._str = QStringLiteral("sort key");
    copy._val = 42;
    copy._lst = {"x"};
    copy.bs = nullptr;
    copy.bl = nullptr;
    // Checks that the original really had a link, so setting it to null on the copy is a real
    // difference.
    QVERIFY(linked.bs);
    QVERIFY(same_stored_set(linked, copy));
    // A change of only 0.001 must count, so prices are compared without rounding.
    copy.purc.price += 0.001;
    QVERIFY(!same_stored_set(linked, copy));
    copy = linked;
    copy.mytags = {"a", "A", "z"}; // order counts, as in the file
    QVERIFY(!same_stored_set(linked, copy));
}

// Each value selects what commits() does before commit. template_0 to template_5 must stay
// consecutive and last, because the template code is computed as action minus template_0.
enum class Action {
    new_set,
    duplicate,
    edit_changed,
    edit_unchanged,
    edit_after_refresh,
    empty_number,
    edited_past_end,
    template_0,
    template_1,
    template_2,
    template_3,
    template_4,
    template_5
};
Q_DECLARE_METATYPE(Action)

void TestSetEditor::commits_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<SetEditor::Outcome>("outcome");
    QTest::addColumn<size_t>("position");
    QTest::addColumn<size_t>("sets");
    QTest::addColumn<qint64>("state"); // of the stored set afterwards
    using O = SetEditor::Outcome;
    // A new set is appended at index 2, making three sets, with state 0.
    QTest::newRow("new") << Action::new_set << O::stored << size_t(2) << size_t(3) << qint64(0);
    QTest::newRow("duplicate") << Action::duplicate << O::stored << size_t(2) << size_t(3)
                               << qint64(4);
    QTest::newRow("edit, changed")
        << Action::edit_changed << O::stored << size_t(0) << size_t(2) << qint64(4);
    QTest::newRow("edit, unchanged")
        << Action::edit_unchanged << O::unchanged << size_t(0) << size_t(2) << qint64(4);
    // The sort key and value change as a refresh would, but the stored fields do not, so commit
    // writes nothing.
    QTest::newRow("edit, list refreshed meanwhile")
        << Action::edit_after_refresh << O::unchanged << size_t(0) << size_t(2) << qint64(4);
    QTest::newRow("empty number") << Action::empty_number << O::no_number << size_t(0) << size_t(2)
                                  << qint64(4);
    // The second set is removed after it was opened, so the commit appends the buffer again at
    // position 1 and the collection is back to two sets.
    QTest::newRow("edited set gone")
        << Action::edited_past_end << O::stored << size_t(1) << size_t(2) << qint64(0);
    // The first set carries template 1: choosing 0 stores only the code.
    QTest::newRow("template 0") << Action::template_0 << O::stored << size_t(0) << size_t(2)
                                << qint64(4);
    // The state column holds the state that apply_template gives for each code: 1 gives 1, 2 gives
    // 0, 3 to 5 give 10 to 12, and 0 keeps the set's 4.
    QTest::newRow("template 1") << Action::template_1 << O::stored << size_t(0) << size_t(2)
                                << qint64(1);
    QTest::newRow("template 2") << Action::template_2 << O::stored << size_t(0) << size_t(2)
                                << qint64(0);
    QTest::newRow("template 3") << Action::template_3 << O::stored << size_t(0) << size_t(2)
                                << qint64(10);
    QTest::newRow("template 4") << Action::template_4 << O::stored << size_t(0) << size_t(2)
                                << qint64(11);
    QTest::newRow("template 5") << Action::template_5 << O::stored << size_t(0) << size_t(2)
                                << qint64(12);
}

void TestSetEditor::commits()
{
    QFETCH(Action, action);
    QFETCH(SetEditor::Outcome, outcome);
    QFETCH(size_t, position);
    QFETCH(size_t, sets);
    QFETCH(qint64, state);

    collection c = stored();
    // Taken before any action, for the no_number and unchanged checks, which expect the first set
    // untouched.
    const QString before = json(c.sets[0]);
    SetEditor editor;
    // The third argument is false for editing in place; the duplicate row reopens with true.
    editor.open(c, 0, false);
    switch (action) {
    case Action::new_set:
        // Replaces the opened set with a new buffer; a new set has no position yet, so edited() is
        // empty.
        editor.start_new(FixedClock(earlier));
        editor.buffer.number = QStringLiteral("75192");
        QVERIFY(!editor.edited());
        break;
    case Action::duplicate:
        // A duplicate starts without an edited position too; commit appends it.
        editor.open(c, 0, true);
        QVERIFY(!editor.edited());
        break;
    case Action::edit_changed:
        editor.buffer.notes += u'!';
        break;
    case Action::edit_unchanged:
        break;
    case Action::edit_after_refresh:
        c.sets[0]._str = QStringLiteral("key of the last refresh");
        c.sets[0]._val = 3;
        break;
    case Action::empty_number:
        // A number of blanks only counts as no number, so commit refuses with no_number and the
        // notes edit is not written.
        editor.buffer.number = QStringLiteral("  ");
        editor.buffer.notes = QStringLiteral("lost edit");
        break;
    case Action::edited_past_end:
        // Only a fault can leave the editor on a position the collection no longer has.
        editor.open(c, 1, false);
        editor.buffer.notes += u'!';
        // The editor still holds position 1, which is now past the end.
        c.sets.pop_back();
        break;
    default: {
        // For example, template_3 gives code 3.
        const auto code = qint64(action) - qint64(Action::template_0);
        apply_template(editor.buffer, code, british_english_texts());
        break;
    }
    }
    // Taken after the action, so for a duplicate it shows that the commit left the source at index
    // 0 as it was.
    const QString first_before = json(c.sets[0]);

    const SetEditor::commit_result r = editor.commit(c, clock, cache);
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.position, position);
    QCOMPARE(c.sets.size(), sets);
    if (outcome == SetEditor::Outcome::no_number) {
        QCOMPARE(json(c.sets[0]), before);
        return;
    }
    const own_set &target = c.sets[r.position];
    // After a commit the editor follows the position it wrote, so a new or duplicated set becomes
    // the edited one, at 2.
    QCOMPARE(editor.edited(), std::optional<size_t>(r.position));
    QCOMPARE(target.state, state);
    if (outcome == SetEditor::Outcome::unchanged) {
        // Neither last_edit nor any other stored member changes, so commit wrote nothing.
        QCOMPARE(target.last_edit, earlier);
        QCOMPARE(json(target), before);
        return;
    }
    QCOMPARE(target.last_edit, now);
    QVERIFY(same_stored_set(target, editor.buffer));
    // Both links are set even when the cache has no entry for the set, as for the new set 75192.
    QVERIFY(target.bs && target.bl);
    if (r.position != 0)
        QCOMPARE(json(c.sets[0]), first_before); // the source of a duplicate stays
    const QString key = set_key(target);
    // Only the key of the cached file is found: the duplicate and the edited 10270 sets are, while
    // 75192 and 6000 are not.
    QCOMPARE(cache.find_bs(key) != nullptr, key == QStringLiteral("10270-3"));
}

void TestSetEditor::everyFieldRoundTrips_data()
{
    QTest::addColumn<EditField>("field");
    QTest::addColumn<bool>("comma");
    // Two rows per field of edit_field_table, one per format, named by the field's integer value.
    for (const edit_field_def &f : edit_field_table()) {
        QTest::addRow("%d, comma", int(f.field)) << f.field << true;
        QTest::addRow("%d, point", int(f.field)) << f.field << false;
    }
}

// What a widget shows reads back as the same value: the text, and the code or list where
// the widget holds one.
void TestSetEditor::everyFieldRoundTrips()
{
    QFETCH(EditField, field);
    QFETCH(bool, comma);
    const NumberFormat &format = comma ? ::comma : point;
    const own_set full = full_set();
    const QString text = field_text(full, field, format);
    // full_set must give every editable field a non-empty display text in both formats.
    QVERIFY(!text.isEmpty());

    own_set s = full;
    store_field_text(s, field, QString(), format);
    // Storing the empty text must change the set, so every field reacts to being cleared and the
    // next check is not trivially true.
    QVERIFY2(json(s) != json(full), "the empty text changes the field");
    // Storing the shown text back must restore the exact value, including 12.345 and 0.1, and the
    // tag and document lists.
    store_field_text(s, field, text, format);
    QCOMPARE(json(s), json(full));

    // The set starts empty, so the text can only come back through the code and the list.
    s = own_set();
    store_field_code(s, field, field_code(full, field));
    store_field_list(s, field, field_list(full, field));
    // The text is compared only where the field holds a list or its form is code or check; other
    // forms carry nothing through code or list.
    if (!field_list(full, field).isEmpty() || edit_field(field).form == FieldForm::code ||
        edit_field(field).form == FieldForm::check)
        QCOMPARE(field_text(s, field, format), text);
}

// Every field typed into the editor, committed, saved and loaded comes back as typed.
void TestSetEditor::throughTheCollectionFile()
{
    const own_set full = full_set();
    collection c;
    // The collection starts in the reset state for British English texts.
    reset_collection(c, british_english_texts());
    SetEditor editor;
    editor.start_new(clock);
    // Each field is fed the comma-format text of full_set, as if typed into its widget.
    for (const edit_field_def &f : edit_field_table())
        store_field_text(editor.buffer, f.field, field_text(full, f.field, comma), comma);
    editor.buffer.marker = full.marker; // no widget: kept from the buffer
    editor.buffer.color = full.color;
    QCOMPARE(editor.commit(c, clock, cache).outcome, SetEditor::Outcome::stored);

    const QString path = dir.filePath(QStringLiteral("edited.json"));
    // Written to the temporary folder with the fixed clock, then read back into a fresh
    // collection.
    QVERIFY(write_collection_file(path, c, clock));
    collection loaded;
    QVERIFY(read_collection_file(path, loaded, british_english_texts()).ok);
    QCOMPARE(loaded.sets.size(), size_t(1));
    own_set expected = full;
    // The commit replaces last_edit with the clock time; every other member must equal full_set.
    expected.last_edit = now;
    QCOMPARE(json(loaded.sets[0]), json(expected));
    for (const edit_field_def &f : edit_field_table())
        QCOMPARE(field_text(loaded.sets[0], f.field, comma), field_text(full, f.field, comma));
}

void TestSetEditor::typedDates_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("date");
    QTest::addColumn<QString>("shown");
    const qint64 day = date_from_civil(2024, 2, 9);
    // typed[i] is the sample date written in the form of date_masks[i]. The static_assert ties
    // both lengths together, so adding a mask fails to compile until a sample is added.
    const char *typed[] = {"09.02.2024", "09-02-2024", "02-09-2024", "2024-02-09",
                           "09/02/2024", "02/09/2024", "2024/02/09"};
    static_assert(std::size(typed) == date_masks.size());
    for (size_t i = 0; i < date_masks.size(); ++i) {
        const QString mask = date_masks[i].toString();
        // For each mask, the typed text is expected to be shown back unchanged.
        QTest::addRow("%s", qPrintable(mask))
            << mask << QString::fromLatin1(typed[i]) << day << QString::fromLatin1(typed[i]);
    }
    const QString german = date_masks[0].toString();
    // One-digit day and month with surrounding blanks are accepted and shown with two digits.
    QTest::newRow("one digit") << german << QStringLiteral(" 9.2.2024 ") << day
                               << QStringLiteral("09.02.2024");
    QTest::newRow("cleared") << german << QString() << qint64(-1) << QString();
    // A date in another mask's form is rejected, not reread. Like the impossible day and the words
    // below, it clears the date (-1) that full_set had.
    QTest::newRow("other mask") << german << QStringLiteral("2024-02-09") << qint64(-1)
                                << QString();
    QTest::newRow("no such day") << german << QStringLiteral("30.02.2024") << qint64(-1)
                                 << QString();
    QTest::newRow("words") << german << QStringLiteral("tomorrow") << qint64(-1) << QString();
}

void TestSetEditor::typedDates()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(qint64, date);
    QFETCH(QString, shown);
    NumberFormat format;
    format.date_mask = mask;
    // All three date fields are expected to parse and show dates the same way.
    for (EditField f : {EditField::purc_date, EditField::sell_date, EditField::reminder_date}) {
        own_set s = full_set();
        store_field_text(s, f, typed, format);
        QCOMPARE(field_code(s, f), date);
        QCOMPARE(field_text(s, f, format), shown);
    }
}

void TestSetEditor::typedNumbers_data()
{
    QTest::addColumn<EditField>("field");
    QTest::addColumn<QString>("flat");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    const auto row = [](const char *name, EditField f, const char *flat, const char *typed,
                        double value) {
        QTest::newRow(name) << f << QString::fromLatin1(flat) << QString::fromUtf8(typed) << value;
    };
    using F = EditField;
    row("comma", F::purc_price, "purc_price", "12,5", 12.5);
    row("point", F::purc_price, "purc_price", "12.5", 12.5);
    row("blanks", F::sell_costs, "sell_costs", "  7,25 ", 7.25);
    // Price, costs, spent points and cashback drop a typed minus; among these rows only
    // vip_points_get keeps it, giving -12.5.
    row("price negative", F::purc_price, "purc_price", "-12,5", 12.5);
    // This uses the Unicode minus sign, so the text is read with fromUtf8.
    row("shown negative", F::sales_value, "sales_value", "−12,50", 12.5);
    row("points received negative", F::vip_points_get, "vip_points_get", "-12,5", -12.5);
    row("points spent negative", F::vip_points_sub, "vip_points_sub", "-12,5", 12.5);
    row("cashback negative", F::cashback, "cashback", "-3", 3);
    // "-0" must store a zero that is not negative; the signbit check below tests this.
    row("minus zero", F::vip_points_get, "vip_points_get", "-0", 0);
    // Text that is not a number, like an empty field, stores 0.
    row("not a number", F::purc_shipc, "purc_shipc", "twelve", 0);
    row("empty", F::sell_price, "sell_price", "", 0);
}

void TestSetEditor::typedNumbers()
{
    QFETCH(EditField, field);
    QFETCH(QString, flat);
    QFETCH(QString, typed);
    QFETCH(double, value);
    own_set s = full_set();
    store_field_text(s, field, typed, comma);
    const double stored = flat_number(s, qPrintable(flat));
    QCOMPARE(stored, value);
    QVERIFY(!std::signbit(stored) || value < 0); // "-0" would be written as -0.0
}

void TestSetEditor::shownNumbers_data()
{
    QTest::addColumn<EditField>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("show_zero");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char *name, EditField f, const char *typed, bool zero,
                        const char *shown) {
        QTest::newRow(name) << f << QString::fromLatin1(typed) << zero << QString::fromUtf8(shown);
    };
    using F = EditField;
    // Prices are shown with at least two decimals, and with more only where the value has them.
    row("two decimals at least", F::purc_price, "12.5", false, "12,50");
    row("three decimals", F::purc_price, "12.345", false, "12,345");
    // No thousand separator is shown, though the comma format has '.' for grouping.
    row("no grouping", F::sales_value, "1234567", false, "1234567,00");
    // A zero price is shown empty unless show_zero is set.
    row("zero price", F::purc_price, "0", false, "");
    row("zero price shown", F::purc_price, "0", true, "0,00");
    row("points", F::vip_points_sub, "2.5", false, "2,5");
    // A zero in points or pieces stays empty even with show_zero.
    row("zero points", F::vip_points_sub, "0", true, "");
    row("automatic points", F::vip_points_get, "-2", false, "-2");
    row("cashback", F::cashback, "3.125", false, "3,125");
    row("pieces", F::altern_pieces, "17", false, "17");
    row("no pieces", F::altern_pieces, "0", true, "");
    // Pieces take the leading digits of the text: "12 spare" stores 12, and "many" stores 0, which
    // is shown empty.
    row("pieces after text", F::altern_pieces, "12 spare", false, "12");
    row("pieces no number", F::altern_pieces, "many", false, "");
    row("version", F::version, "2", false, "2");
}

void TestSetEditor::shownNumbers()
{
    QFETCH(EditField, field);
    QFETCH(QString, typed);
    QFETCH(bool, show_zero);
    QFETCH(QString, shown);
    // A copy of the comma format, with only show_zero changed per row.
    NumberFormat format = comma;
    format.show_zero = show_zero;
    own_set s;
    // Typed in point format and shown in comma format, so the decimal separator is converted:
    // "12.5" is shown as "12,50".
    store_field_text(s, field, typed, point);
    QCOMPARE(field_text(s, field, format), shown);
}

void TestSetEditor::typedTexts_data()
{
    QTest::addColumn<EditField>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("list");
    using F = EditField;
    QTest::newRow("plain text trimmed") << F::purc_platform << QStringLiteral("  LEGO Store \t")
                                        << QStringLiteral("LEGO Store") << QStringList();
    QTest::newRow("number trimmed")
        << F::number << QStringLiteral(" 10270 ") << QStringLiteral("10270") << QStringList();
    // Notes keep their blanks and trailing newline; CR LF and lone CR become LF.
    QTest::newRow("notes line breaks") << F::notes << QStringLiteral("  a\r\nb\rc\n  ")
                                       << QStringLiteral("  a\nb\nc\n  ") << QStringList();
    // Tags are sorted case-sensitively, so "A" comes before "a", and shown one per line.
    QTest::newRow("tags CR LF, CR, LF")
        << F::mytags << QStringLiteral("z\r\nA\ra\nb") << QStringLiteral("A\na\nb\nz")
        << QStringList{"A", "a", "b", "z"};
    // Tags are trimmed, blank lines are dropped and duplicates are kept once; a trailing line
    // break adds no tag.
    QTest::newRow("tags distinct, blank lines dropped")
        << F::mytags << QStringLiteral("b\n a \n\n b\r\n") << QStringLiteral("a\nb")
        << QStringList{"a", "b"};
    // Documents keep the order typed and are not sorted; a trailing newline adds no entry.
    QTest::newRow("documents keep their order")
        << F::documents << QStringLiteral("~z.pdf\r\n/x/a, b.pdf\n")
        << QStringLiteral("~z.pdf\n/x/a, b.pdf") << QStringList{"~z.pdf", "/x/a, b.pdf"};
}

void TestSetEditor::typedTexts()
{
    QFETCH(EditField, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, list);
    own_set s;
    store_field_text(s, field, typed, comma);
    QCOMPARE(field_text(s, field, comma), shown);
    QCOMPARE(field_list(s, field), list);
    // The list is stored directly in reverse order. Tags come back sorted as from the text, while
    // documents come back in the order given.
    if (!list.isEmpty()) {
        own_set from_list;
        QStringList given = list;
        std::reverse(given.begin(), given.end());
        store_field_list(from_list, field, given);
        QStringList expected = list;
        if (field == EditField::documents)
            expected = given; // stored in the order shown
        QCOMPARE(field_list(from_list, field), expected);
    }
}

void TestSetEditor::followMovesKeepsTheEditedSet()
{
    collection c;
    // The numbers are out of order, so sorting them moves the edited set.
    for (const char *number : {"30", "10", "20", "40"}) {
        own_set s = new_set(clock);
        s.number = QString::fromLatin1(number);
        c.sets.push_back(s);
    }
    SetEditor editor;
    editor.open(c, 2, false); // "20"
    editor.buffer.notes = QStringLiteral("edited");

    // moved_from[new index] holds the old index. Sorting "30", "10", "20", "40" gives [1, 2, 0,
    // 3], so "20" moves from 2 to 1.
    std::vector<size_t> moved_from(c.sets.size());
    std::iota(moved_from.begin(), moved_from.end(), size_t(0));
    std::stable_sort(moved_from.begin(), moved_from.end(),
                     [&](size_t a, size_t b) { return c.sets[a].number < c.sets[b].number; });
    std::vector<own_set> sorted;
    for (size_t from : moved_from)
        sorted.push_back(c.sets[from]);
    c.sets = sorted;
    // The editor maps its edited position through the same table that reordered the collection.
    editor.follow_moves(moved_from);

    QCOMPARE(editor.edited(), std::optional<size_t>(1));
    // The commit must write to position 1; position 2 now holds "30".
    const SetEditor::commit_result r = editor.commit(c, clock, cache);
    QCOMPARE(r.position, size_t(1));
    QCOMPARE(c.sets[1].number, QStringLiteral("20"));
    QCOMPARE(c.sets[1].notes, QStringLiteral("edited"));
    // Following moves adds no set.
    QCOMPARE(c.sets.size(), size_t(4));

    // A new set follows nothing.
    editor.start_new(clock);
    // A new set has no position, so after follow_moves edited() stays empty.
    editor.follow_moves(moved_from);
    QVERIFY(!editor.edited());
}

void TestSetEditor::neighbourRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("next"); // -1: none, stay
    QTest::newRow("previous of the first") << 0 << 3 << -1 << -1;
    QTest::newRow("next of the first") << 0 << 3 << 1 << 1;
    // There is no wrap: stepping back from the first row or forward from the last gives none.
    QTest::newRow("previous of the last") << 2 << 3 << -1 << 1;
    QTest::newRow("next of the last") << 2 << 3 << 1 << -1;
    QTest::newRow("only row") << 0 << 1 << 1 << -1;
    QTest::newRow("only row back") << 0 << 1 << -1 << -1;
    // With no rows, any step gives none.
    QTest::newRow("empty list") << 0 << 0 << 1 << -1;
}

void TestSetEditor::neighbourRow()
{
    QFETCH(int, row);
    QFETCH(int, rows);
    QFETCH(int, step);
    QFETCH(int, next);
    // Row and count are passed as size_t while the step stays a signed int; no result is mapped to
    // -1 for the comparison.
    const std::optional<size_t> n = tandora::neighbour_row(size_t(row), size_t(rows), step);
    QCOMPARE(n ? int(*n) : -1, next);
}

// The tests run without a GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_GUILESS_MAIN(TestSetEditor)
#include "test_set_editor.moc"
