// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"
#include "editing/list_actions.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "services/set_data_cache.h"
#include "store/cache_records.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <vector>

using namespace tandora;

namespace {

// A fixed clock in seconds is passed to SetSelection, so the data ages below do not depend on the
// real time; day is in the same unit.
constexpr qint64 now = 1800000000;
constexpr qint64 day = 86400;

// Version 1 makes each set's key "<number>-1", the form seen in the deletion question and the
// retail price map.
own_set numbered(const QString &number)
{
    own_set s;
    s.number = number;
    s.version = 1;
    return s;
}

// A received time of -1 is used for the sets without data, and not_brickset marks a set as unknown
// to the service.
database_bs with_data(qint64 set_id, qint64 not_brickset, qint64 received)
{
    database_bs r;
    r.database.sets.setID = set_id;
    r.database.sets.notBrickset = not_brickset;
    r.filedate = received;
    return r;
}

QString numbers(const collection &c)
{
    QStringList out;
    for (const own_set &s : c.sets)
        out.append(s.number);
    return out.join(u' ');
}

// Conditions as "valID:opera:input".
QStringList conditions(const filter &f)
{
    QStringList out;
    for (const condi &c : f.condis)
        out.append(QStringLiteral("%1:%2:%3").arg(c.valID).arg(c.opera).arg(c.input));
    return out;
}

// Finds the same-value entry whose title keys equal keys exactly. When none does, the result
// equals the number of entries, one past the last.
size_t entry_of(const QStringList &keys)
{
    const auto entries = same_value_entries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const same_value_entry &e) { return e.title_keys == keys; });
    return size_t(it - entries.begin());
}

} // namespace

class TestListActions : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

private Q_SLOTS:
    void deletion_data();
    void deletion();
    void deletionQuestionAndLinks();
    void selection_data();
    void selection();
    void sameValueFilter_data();
    void sameValueFilter();
    void retailOverride_data();
    void retailOverride();
};

// current is the position made current after deleting: the first set after the highest deleted
// position, or the last set left when none follows. Example: deleting {1, 3} from A B C D E leaves
// A C E, and E, which followed D, now sits at 2.
void TestListActions::deletion_data()
{
    QTest::addColumn<std::vector<size_t>>("positions");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("current"); // -1: none
    QTest::newRow("two apart") << std::vector<size_t>{1, 3} << "A C E" << 2;
    QTest::newRow("in another order") << std::vector<size_t>{3, 1} << "A C E" << 2;
    QTest::newRow("the last set") << std::vector<size_t>{4} << "A B C D" << 3;
    QTest::newRow("the first set") << std::vector<size_t>{0} << "B C D E" << 0;
    QTest::newRow("the last two") << std::vector<size_t>{3, 4} << "A B C" << 2;
    // A repeated position deletes once and a position past the end is ignored, so only C goes and
    // D takes position 2.
    QTest::newRow("twice and past the end") << std::vector<size_t>{2, 2, 9} << "A B D E" << 2;
    QTest::newRow("nothing selected") << std::vector<size_t>{} << "A B C D E" << -1;
    // With nothing deleted, or nothing left, no position is made current.
    QTest::newRow("every set") << std::vector<size_t>{0, 1, 2, 3, 4} << "" << -1;
}

void TestListActions::deletion()
{
    QFETCH(std::vector<size_t>, positions);
    QFETCH(QString, left);
    QFETCH(int, current);
    collection c;
    for (const char *n : {"A", "B", "C", "D", "E"})
        c.sets.push_back(numbered(QString::fromLatin1(n)));
    // delete_sets changes c in place and returns the position to make current.
    const std::optional<size_t> made_current = delete_sets(c, positions);
    QCOMPARE(numbers(c), left);
    QCOMPARE(made_current, current < 0 ? std::nullopt : std::optional<size_t>(size_t(current)));
}

void TestListActions::deletionQuestionAndLinks()
{
    const Texts &texts = british_english_texts();
    database_bs bookshop;
    bookshop.database.sets.name = QStringLiteral("Bookshop");
    collection c;
    c.sets = {numbered(QStringLiteral("10270")), numbered(QStringLiteral("99999"))};
    c.sets[0].bs = &bookshop;
    const std::array<size_t, 2> both = {0, 1};
    // The question is the ask_del_set text, then one line per set with its key and record name,
    // all joined by "\r". The second set's record is never set, so its line ends after the colon.
    QCOMPARE(delete_question(c, both, texts),
             texts.text(u"ask_del_set") + "\r\r10270-1: Bookshop\r99999-1: ");
    // With no positions, only the text and one "\r" remain.
    QCOMPARE(delete_question(c, {}, texts), texts.text(u"ask_del_set") + "\r");

    // The sets left are linked again to what the cache holds for them.
    SetDataCache cache;
    const std::array<size_t, 1> second = {1};
    // Given a cache, delete_sets also relinks the sets left. This cache is empty, so 10270-1 loses
    // its Bookshop record and points to empty_bs().
    QCOMPARE(delete_sets(c, second, &cache), std::optional<size_t>(0));
    QCOMPARE(c.sets[0].bs, &empty_bs());
}

// The mode selects as follows: 0 selects every set, 1 sets without data, and 2 sets with a missing
// document. A negative -n selects sets whose data is more than n days old, and any other value
// selects none.
void TestListActions::selection_data()
{
    QTest::addColumn<qint64>("mode");
    QTest::addColumn<QStringList>("keys"); // empty: no restriction
    QTest::addColumn<QString>("selected"); // a digit per set
    // Sets: no data; unknown to the service; data 8 days, 2 days, 1 hour, exactly 7 days old;
    // data of a set marked unknown; no data with one of three documents missing; no data with
    // every document there.
    QTest::newRow("all") << qint64(0) << QStringList() << "111111111";
    // Sets marked unknown are left out, whether they have no data (the second) or old data (the
    // seventh).
    QTest::newRow("without data") << qint64(1) << QStringList() << "100000011";
    QTest::newRow("older than a week") << qint64(-7) << QStringList() << "001000000";
    // The age limit is strict. The set exactly 7 days old is selected for 3 days but not for a
    // week, and the one 2 days and a second old is selected only for a day.
    QTest::newRow("older than 3 days") << qint64(-3) << QStringList() << "001001000";
    QTest::newRow("older than a day") << qint64(-1) << QStringList() << "001101000";
    // Only the eighth set lacks a file: "~gone.pdf" is never written, while its other documents
    // and all of the ninth set's exist.
    QTest::newRow("missing documents") << qint64(2) << QStringList() << "000000010";
    QTest::newRow("unknown mode") << qint64(5) << QStringList() << "000000000";
    // The restriction is compared with "<number>-<version>", and "other-1" matches no set. With
    // rule 1 as well, only s7, which has no data, stays.
    QTest::newRow("restricted to the figure's sets")
        << qint64(0) << QStringList{"s2-1", "s7-1", "other-1"} << "001000010";
    QTest::newRow("restriction and rule")
        << qint64(1) << QStringList{"s2-1", "s7-1"} << "000000010";
}

void TestListActions::selection()
{
    QFETCH(qint64, mode);
    QFETCH(QStringList, keys);
    QFETCH(QString, selected);
    // Written for every row into the shared temporary folder, so "~present.pdf" and the absolute
    // path both name an existing file.
    QFile present(home.filePath(QStringLiteral("present.pdf")));
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.write("%PDF");
    present.close();
    const QString absolute = home.filePath(QStringLiteral("present.pdf"));

    // The sets keep pointers to these records, so the array must outlive c; its order matches the
    // digits of each row.
    const std::array<database_bs, 9> records = {with_data(0, 0, -1),
                                                with_data(0, 1, -1),
                                                with_data(5, 0, now - 8 * day),
                                                with_data(5, 0, now - 2 * day - 1),
                                                with_data(5, 0, now - 3600),
                                                with_data(5, 0, now - 7 * day),
                                                with_data(5, 1, now - 9 * day),
                                                with_data(0, 0, -1),
                                                with_data(0, 0, -1)};
    collection c;
    for (size_t i = 0; i < records.size(); ++i) {
        c.sets.push_back(numbered(QStringLiteral("s%1").arg(i)));
        c.sets.back().bs = &records[i];
    }
    // A leading "~" is resolved against the base folder given to SetSelection, here the temporary
    // folder with a trailing slash.
    c.sets[7].documents = {QStringLiteral("~present.pdf"), QStringLiteral("~gone.pdf"), absolute};
    c.sets[8].documents = {QStringLiteral("~present.pdf"), absolute};

    std::optional<QSet<QString>> restriction;
    if (!keys.isEmpty())
        restriction = QSet<QString>(keys.begin(), keys.end());
    // SetSelection takes the mode, the current time, the base folder and the optional key
    // restriction; selects() then judges one set at a time.
    const SetSelection rule(mode, now, home.path() + u'/', restriction);
    QString got;
    for (const own_set &s : c.sets)
        got += rule.selects(s) ? u'1' : u'0';
    QCOMPARE(got, selected);
}

void TestListActions::sameValueFilter_data()
{
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<QStringList>("conditions");
    // The set key uses the set's own version, so version 2 gives 10270-2.
    QTest::newRow("set key") << QStringList{"VAL_Setnum"} << QStringList{"3:3:10270-2"};
    QTest::newRow("catalogue year") << QStringList{"VAL_Year"} << QStringList{"5:9:2019"};
    // Dates are written with the format's date mask, and the time of day is dropped, as the last
    // edit row shows too.
    QTest::newRow("purchase date") << QStringList{"VAL_P_Date"} << QStringList{"6:9:24.12.2025"};
    // A set with no sale date still gets a condition, with empty input.
    QTest::newRow("no sale date") << QStringList{"VAL_S_Date"} << QStringList{"35:9:"};
    QTest::newRow("condition") << QStringList{"VAL_P_Condition"} << QStringList{"10:9:2"};
    QTest::newRow("location and addition")
        << QStringList{"VAL_Location", "VAL_Addition"} << QStringList{"26:3:Shelf", "27:3:Top"};
    // The theme path gives one condition per level: group, theme, subtheme.
    QTest::newRow("theme path") << QStringList{"VAX_Group"}
                                << QStringList{"49:3:Model making", "50:3:Creator", "51:3:Expert"};
    QTest::newRow("catalogue tags: one condition per tag")
        << QStringList{"VAL_Tags"} << QStringList{"53:17:Bricks", "53:17:Town"};
    QStringList many;
    for (int i = 10; i < 30; ++i)
        many.append(QStringLiteral("55:17:t%1").arg(i));
    // All twenty own tags become conditions; none is cut off.
    QTest::newRow("own tags: more than the page shows at once")
        << QStringList{"VAL_Mytags"} << many;
    QTest::newRow("minimum age") << QStringList{"VAL_Minage"} << QStringList{"63:9:16"};
    QTest::newRow("last edit") << QStringList{"VAL_Last_Edit"} << QStringList{"88:9:01.03.2026"};
    QTest::newRow("not an entry") << QStringList{"VAL_Notes"} << QStringList();
}

void TestListActions::sameValueFilter()
{
    QFETCH(QStringList, entry);
    QFETCH(QStringList, conditions);
    database_bs record;
    record.database.sets.year = 2019;
    record.database.sets.themeGroup = QStringLiteral("Model making");
    record.database.sets.theme = QStringLiteral("Creator");
    record.database.sets.subtheme = QStringLiteral("Expert");
    record.database.sets.ageRange.min = 16;
    record.tags_norm = {QStringLiteral("Bricks"), QStringLiteral("Town")};
    own_set s = numbered(QStringLiteral("10270"));
    s.version = 2;
    s.bs = &record;
    s.purc.date = date_from_civil(2025, 12, 24);
    s.sell.date = no_date;
    s.purc.condition = 2;
    s.location = QStringLiteral("Shelf");
    s.addition = QStringLiteral("Top");
    s.last_edit = date_from_civil(2026, 3, 1, 15, 30);
    for (int i = 10; i < 30; ++i)
        s.mytags.append(QStringLiteral("t%1").arg(i));
    NumberFormat format;
    format.date_mask = QStringLiteral("%dd.%mm.%yyyy");

    // filter_same takes the entry's index, the set and the number format. It leaves the name empty
    // and logic, invert and sensitiv at 0.
    const filter f = filter_same(entry_of(entry), s, format);
    QCOMPARE(::conditions(f), conditions);
    QCOMPARE(f.name, QString());
    QCOMPARE(f.logic, 0);
    QCOMPARE(f.invert, 0);
    QCOMPARE(f.sensitiv, 0);
}

// shown is the text retail_override_text offers before the answer, and changed is what
// set_retail_override returns.
void TestListActions::retailOverride_data()
{
    QTest::addColumn<double>("stored"); // 0: none
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<double>("after");  // 0: none
    QTest::addColumn<QString>("shown"); // the text offered before
    QTest::newRow("new price") << 0.0 << "12,50" << true << 12.5 << "0";
    // An answer with a dot and surrounding blanks reads as 19.99, though the format's decimal sign
    // is a comma. The offered text has no thousands separator.
    QTest::newRow("another price") << 1234.5 << " 19.99 " << true << 19.99 << "1234,50";
    // Zero, a negative number or an answer without a number removes the entry and counts as a
    // change.
    QTest::newRow("0 removes") << 20.0 << "0" << true << 0.0 << "20,00";
    QTest::newRow("a negative price removes") << 20.0 << "-5" << true << 0.0 << "20,00";
    QTest::newRow("no number removes") << 20.0 << "abc" << true << 0.0 << "20,00";
    // Removing a price that is not there is no change.
    QTest::newRow("0 without one") << 0.0 << "0" << false << 0.0 << "0";
    // A blank answer keeps the stored price and reports no change.
    QTest::newRow("empty answer ends the action") << 20.0 << "  " << false << 20.0 << "20,00";
    // Entering the stored price again is no change.
    QTest::newRow("the same price") << 20.0 << "20,00" << false << 20.0 << "20,00";
}

void TestListActions::retailOverride()
{
    QFETCH(double, stored);
    QFETCH(QString, answer);
    QFETCH(bool, changed);
    QFETCH(double, after);
    QFETCH(QString, shown);
    collection c;
    const own_set s = numbered(QStringLiteral("10270"));
    c.UVP_overwrite.insert(QStringLiteral("42-1"), 3); // another set's stays
    // Only a positive price gets an entry, so rows with 0 start with this set absent from the map.
    if (stored > 0)
        c.UVP_overwrite.insert(QStringLiteral("10270-1"), stored);
    NumberFormat format;
    format.decimal = u',';
    format.thousand = u'.';
    QCOMPARE(retail_override_text(c, s, format), shown);

    QCOMPARE(set_retail_override(c, s, answer), changed);
    // value() reads an absent key as 0, so the next line checks that the key is really gone rather
    // than kept at 0.
    QCOMPARE(c.UVP_overwrite.value(QStringLiteral("10270-1"), 0), after);
    QCOMPARE(c.UVP_overwrite.contains(QStringLiteral("10270-1")), after > 0);
    // Only the set's own key changes; the other set's price stays 3.
    QCOMPARE(c.UVP_overwrite.value(QStringLiteral("42-1")), 3.0);
}

QTEST_GUILESS_MAIN(TestListActions)
#include "test_list_actions.moc"
