// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "cli_run.h"
#include "core/clock.h"
#include "core/texts.h"
#include "editing/reminders.h"
#include "properties/column_layout.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "services/set_data_cache.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

using Tone = reminder_status::Tone;
// Registers Tone with the meta-type system so the status rows can hold it in a column and QFETCH
// can take it back out.
Q_DECLARE_METATYPE(tandora::reminder_status::Tone)

namespace {

// The start of 11.12.2026 in seconds, since the rows add 3600 per hour and 86400 per day; every
// time in this file is taken relative to it.
const qint64 today = date_from_civil(2026, 12, 11);
const qint64 ten_o_clock = today + 10 * 3600;

// Version 1 shows in every expected line as the "-1" after the number, as in "10270-1"; a negative
// date such as -1 or -5 stands for no reminder.
own_set with_reminder(const char *number, qint64 date)
{
    own_set s;
    s.number = QString::fromLatin1(number);
    s.version = 1;
    s.reminder_date = date;
    return s;
}

using Run = test::CliRun;
using test::cli;

} // namespace

class TestReminders : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Shared by all tests: initTestCase gives it a data folder with two set files, and sets_due
    // fills names from it.
    SetDataCache cache;
    const Texts &texts = british_english_texts();

    // Sets in collection order, two of them with cached set data.
    collection sets_due()
    {
        collection c;
        reset_collection(c, texts);
        // The due lines keep this collection order rather than date order, which is why 10909,
        // three days overdue, comes before 70000, one day overdue.
        c.sets = {
            with_reminder("10270", today + 3600),           // today, named
            with_reminder("21322", -1),                     // none
            with_reminder("40000", today + 86400 + 86399),  // tomorrow, 23:59:59
            with_reminder("10909", today - 3 * 86400 + 60), // three days ago
            with_reminder("50000", -5),                     // no date either
            with_reminder("60000", date_limit),             // shows empty: none
            with_reminder("70000", today - 1),              // yesterday, 23:59:59
        };
        // Runs after the sets are in place so that 10270 and 10909 pick up Bookshop and Heart; the
        // other sets have no set data and show an empty name.
        cache.load_cache(c);
        return c;
    }

private Q_SLOTS:
    void initTestCase();
    void status_data();
    void status();
    void dueLines_data();
    void dueLines();
    void message();
    void commandLine();
};

void TestReminders::initTestCase()
{
    test::isolate_home(dir.path()); // the command-line tool looks for its support folder
    cache.set_up_folders(dir.filePath(QStringLiteral("data")) + u'/');
    // The number and numberVariant 1 must match a set's number and version for its name to be
    // found.
    test::write_set_file(cache.cache_folder(),
                         {{"number", "10270"}, {"numberVariant", 1}, {"name", "Bookshop"}});
    test::write_set_file(cache.cache_folder(),
                         {{"number", "10909"}, {"numberVariant", 1}, {"name", "Heart"}});
}

void TestReminders::status_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Tone>("tone");
    const QString day = QStringLiteral("%dd.%mm.%yyyy");
    const QString minute = QStringLiteral("%dd.%mm.%yyyy %hh:%ii");
    QTest::newRow("today") << day << ten_o_clock << QStringLiteral("11.12.2026")
                           << QStringLiteral("Today!") << Tone::today;
    // From 8.12 to 11.12 is three days, so the field counts as expired.
    QTest::newRow("three days ago") << day << ten_o_clock << QStringLiteral("8.12.2026")
                                    << QStringLiteral("Expired 3 days ago!") << Tone::expired;
    QTest::newRow("in a week") << day << ten_o_clock << QStringLiteral("18.12.2026")
                               << QStringLiteral("Still 7 days remain!") << Tone::ahead;
    // Only the days count, whatever the hour.
    QTest::newRow("23:59 tomorrow, at midnight")
        << minute << today << QStringLiteral("12.12.2026 23:59")
        << QStringLiteral("Still 1 days remain!") << Tone::ahead;
    // At 23:59:59 the reminder lies less than 86400 seconds ahead, yet it still counts as 1 day
    // because only calendar dates are compared.
    QTest::newRow("23:59 tomorrow, late today")
        << minute << today + 86399 << QStringLiteral("12.12.2026 23:59")
        << QStringLiteral("Still 1 days remain!") << Tone::ahead;
    // Likewise 00:01 lies almost a whole day before now, yet it is the same date and so still
    // today.
    QTest::newRow("this morning, late today")
        << minute << today + 86399 << QStringLiteral("11.12.2026 00:01") << QStringLiteral("Today!")
        << Tone::today;
    // An empty field and text that does not fit the mask both give no text and no tone.
    QTest::newRow("cleared") << day << ten_o_clock << QString() << QString() << Tone::none;
    QTest::newRow("not a date") << day << ten_o_clock << QStringLiteral("soon") << QString()
                                << Tone::none;
}

void TestReminders::status()
{
    QFETCH(QString, mask);
    QFETCH(qint64, now);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(Tone, tone);
    NumberFormat format;
    format.date_mask = mask;
    // The fixed clock stands in for the current time; the field is read with the mask from the
    // format.
    const reminder_status s = reminder_status_of(field, format, texts, FixedClock(now));
    QCOMPARE(s.text, text);
    QCOMPARE(s.tone, tone);
}

void TestReminders::dueLines_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<QStringList>("lines");
    // 10270 is due today without a count, and 70000 at 23:59:59 yesterday already counts as one
    // day overdue. 40000 is tomorrow and 60000 at date_limit counts as no reminder, so neither
    // appears. An empty name leaves two spaces before the count.
    QTest::newRow("10:00") << ten_o_clock
                           << QStringList{"10270-1: Bookshop", "10909-1: Heart (-3)",
                                          "70000-1:  (-1)"};
    // At midnight 10270, set for 01:00, is still listed, since the day and not the hour decides.
    QTest::newRow("first second of the day")
        << today << QStringList{"10270-1: Bookshop", "10909-1: Heart (-3)", "70000-1:  (-1)"};
    // A day later 40000 falls due today and joins without a count, and every other count grows by
    // one.
    QTest::newRow("tomorrow") << today + 86400
                              << QStringList{"10270-1: Bookshop (-1)",
                                             "40000-1: ", "10909-1: Heart (-4)", "70000-1:  (-2)"};
    // A week earlier the nearest reminder is still seven days ahead, so no line is due.
    QTest::newRow("a week before") << today - 7 * 86400 << QStringList();
}

void TestReminders::dueLines()
{
    QFETCH(qint64, now);
    QFETCH(QStringList, lines);
    QCOMPARE(due_reminder_lines(sets_due(), FixedClock(now)), lines);
}

void TestReminders::message()
{
    // The message puts a header before the same lines, joined by newlines with none after the
    // last.
    QCOMPARE(due_reminders_message(sets_due(), texts, FixedClock(ten_o_clock)),
             QStringLiteral("Reminder active:\n10270-1: Bookshop\n10909-1: Heart (-3)\n"
                            "70000-1:  (-1)"));
    // With nothing due there is no header either, only an empty string; the same holds for an
    // empty collection.
    QCOMPARE(due_reminders_message(sets_due(), texts, FixedClock(today - 7 * 86400)), QString());
    QCOMPARE(due_reminders_message(collection(), texts, FixedClock(ten_o_clock)), QString());
}

// The command-line tool prints the lines of the report, and nothing when nothing is due.
void TestReminders::commandLine()
{
    collection c = sets_due();
    const QString path = dir.filePath(QStringLiteral("reminders.json"));
    // The clock only stamps the saved file; the tool takes its own time from --now.
    QVERIFY(write_collection_file(path, c, FixedClock(0)));
    const QString data = dir.filePath(QStringLiteral("data"));

    // On the command line each line ends with a newline, unlike in the message.
    Run run = cli({"reminders", path, "--data-folder", data, "--now", "2026-12-11 10:00:00"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QStringLiteral("10270-1: Bookshop\n10909-1: Heart (-3)\n70000-1:  (-1)\n"));

    // Ten days earlier nothing is due: the tool still succeeds but prints nothing.
    run = cli({"reminders", path, "--data-folder", data, "--now", "2026-12-01 10:00:00"});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QString());

    // The data folder the collection names is where the names come from by default.
    c.data_folder = data;
    QVERIFY(write_collection_file(path, c, FixedClock(0)));
    run = cli({"reminders", path, "--now", "2026-12-11 10:00:00"});
    QVERIFY(run.out.startsWith(QStringLiteral("10270-1: Bookshop\n")));

    // An option of another command is refused with exit code 1 and a message naming the tool and
    // the command; a call without a collection path also ends with 1.
    run = cli({"reminders", path, "--columns", "3"});
    QCOMPARE(run.code, 1);
    QCOMPARE(run.err, QStringLiteral("tandora-cli: reminders does not take --columns\n"));
    QCOMPARE(cli({"reminders"}).code, 1);
}

QTEST_GUILESS_MAIN(TestReminders)
#include "test_reminders.moc"
