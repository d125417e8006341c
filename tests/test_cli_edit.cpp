// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.h"
#include "core/clock.h"
#include "core/texts.h"
#include "editing/templates.h"
#include "properties/column_layout.h"
#include "properties/dates.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include "json_path.h"
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QTest>

using namespace tandora;
using tandora::test::cli;
using tandora::test::read_file;

namespace {

const QString now = QStringLiteral("2026-12-11 10:00:00");

// Builds an owned set bought from `seller` at `shop` for `price` on `date`, with empty sale data,
// no reminder and no colour. `last_edit` is 5 so that a set stamped by an edit with `--now` can be
// told apart from one the edit left alone.
own_set bought(const char *number, const char *seller, double price, qint64 date, const char *shop)
{
    own_set s;
    s.number = QString::fromLatin1(number);
    s.version = 1;
    s.purc = empty_trading();
    s.sell = empty_trading();
    s.purc.person = QString::fromUtf8(seller);
    s.purc.price = price;
    s.purc.date = date;
    s.purc.platform = QString::fromUtf8(shop);
    s.reminder_date = no_date;
    s.color = no_color;
    s.last_edit = 5;
    return s;
}

// Three sets bought, the first one sold, and a wish; the path of the file.
QString small_collection(const QTemporaryDir &dir)
{
    // The date mask set here is the one the CLI uses to read and print dates, so "24.12.2026"
    // parses and the dry run shows purchase dates as "05.03.2024".
    collection c;
    reset_collection(c, british_english_texts());
    c.fmt_date = QStringLiteral("%dd.%mm.%yyyy");
    c.fmt_decimal = 46;
    c.fmt_thousand = 44;
    c.fmt_currency = 0;
    // The sellers "Zoe", "anna" and two empty ones, and the shops "Shop" and "shop", let the
    // filters pick exact sets and show that grouping by shop is case-sensitive. The empty shop
    // groups as "?" in the stats.
    c.sets = {bought("10270", "Zoe", 100, date_from_civil(2024, 2, 1), "Shop"),
              bought("21322", "anna", 50.5, date_from_civil(2024, 3, 5), "shop"),
              bought("99999", "", 10, date_from_civil(2023, 1, 1), ""),
              bought("75192", "", 999, date_from_civil(2024, 1, 1), "Shop")};
    // The first set is assembled, which the edit rows read as state 4, and sold for 80 in June
    // 2025. It is the only set with a location besides the second set's "Box", and the only set
    // with a tag.
    c.sets[0].state = state_code::assembled;
    c.sets[0].location = QStringLiteral("Shelf");
    c.sets[0].mytags = {QStringLiteral("x")};
    c.sets[0].sell.price = 80;
    c.sets[0].sell.date = date_from_civil(2025, 6, 1);
    c.sets[0].sell.platform = QStringLiteral("eBay");
    c.sets[1].location = QStringLiteral("Box");
    // Turning the fourth set into a wish keeps its 999 out of every purchase total below. For
    // example, 2024 sums 100 + 50.5 = 150.50 over 2 sets, not 3.
    apply_template(c.sets[3], template_code::wishlist, british_english_texts());
    const QString path = dir.filePath(QStringLiteral("edit.json"));
    write_collection_file(path, c, FixedClock(0));
    return path;
}

// Reads the saved file back and returns its "sets" array in file order, so index i is the (i+1)-th
// set the CLI reports as "#i+1".
QJsonArray stored_sets(const QString &path)
{
    return QJsonDocument::fromJson(read_file(path))
        .object()
        .value(QStringLiteral("sets"))
        .toArray();
}

} // namespace

// `dir` is shared by all test functions, and each one first calls `small_collection` to rewrite
// edit.json in it. Every case therefore starts from the same four sets, whatever an earlier case
// wrote there.
class TestCliEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void edit_data();
    void edit();
    void editSavesWithBackups();
    void dryRun_data();
    void dryRun();
    void editFailures_data();
    void editFailures();
    void stats_data();
    void stats();
    void statsChart();
};

void TestCliEdit::edit_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("changed");
    // Each check names one field and lists its expected stored text for the four sets in file
    // order, separated by '|'. An empty entry means the field is empty.
    QTest::addColumn<QStringList>("checks"); // "field=set 1|set 2|set 3|wish"
    const auto row = [](const char *name, QStringList args, int changed, QStringList checks) {
        QTest::newRow(name) << args << changed << checks;
    };
    // `changed` is 3, not 4, because the first set already has state 4.
    row("state: the first set has it", {"--set", "state=4"}, 3, {"state=4|4|4|4"});
    row("location of the filtered sets", {"--set", "location=Box 9", "--quick", "seller=Zoe"}, 1,
        {"location=Box 9|Box||"});
    const QString wish = british_english_texts().text(u"templ_2");
    // The condition filter picks only the second set. The wish's platform stays the text of the
    // wish template, which is read at run time so the row does not depend on the wording.
    row("condition filter", {"--set", "purc.platform=Market", "--condition", "8:3:anna"}, 1,
        {"purc.platform=Shop|Market||" + wish});
    // Only the first two sets have a location to remove, so 2 sets change.
    row("an empty value removes", {"--set", "location="}, 2, {"location=|||"});
    // 5 is the highest code the field accepts. The failure rows show that 99 is refused with "from
    // 0 to 5".
    row("the last code", {"--set", "purc.condition=5"}, 4, {"purc.condition=5|5|5|5"});
    // Template 3 on the sold set gives state 10 and clears its location, but the sale platform
    // "eBay" stays.
    row("template sold keeps the sale", {"--set", "template=3", "--quick", "seller=Zoe"}, 1,
        {"state=10|0|0|0", "location=|Box||", "sell.platform=eBay|||"});
    const QString eve = QString::number(date_from_civil(2026, 12, 24));
    // The value is read with the file's mask "%dd.%mm.%yyyy" and stored as the same day number
    // `date_from_civil` gives, in all four sets.
    row("date with the file's mask", {"--set", "reminder_date=24.12.2026"}, 4,
        {"reminder_date=" + QStringList(4, eve).join(u'|')});
    // The new tags are merged with the existing ones and stored sorted. The first set's "x" plus
    // "b, a" gives "a,b,x".
    row("tags added", {"--set", "mytags=b, a"}, 4, {"mytags=a,b,x|a,b|a,b|a,b"});
    // Only the first set has the tag "x", so removing it changes 1 set.
    row("tags removed", {"--set", "mytags-=x"}, 1, {"mytags=|||"});
    // #00ff00 is stored as the integer 0x00ff00 = 255 × 256 = 65280.
    row("colour", {"--set", "color=#00ff00"}, 4, {"color=65280|65280|65280|65280"});
    row("marker", {"--set", "marker=3", "--quick", "seller!=Zoe"}, 3, {"marker=0|3|3|3"});
    // No set matches, so nothing is stamped or written. `edit` checks this through the unchanged
    // bytes.
    row("nothing listed", {"--set", "state=4", "--quick", "seller=Nobody"}, 0, {"state=4|0|0|0"});
}

void TestCliEdit::edit()
{
    QFETCH(QStringList, args);
    QFETCH(int, changed);
    QFETCH(QStringList, checks);
    const QString path = small_collection(dir);
    const QByteArray before = read_file(path);
    const test::CliRun run = cli(QStringList{"edit", path, "--now", now} + args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    // The report's first line is "changed: N". A "written: " line follows only when at least one
    // set changed, so an edit that changes nothing leaves the file untouched.
    QVERIFY2(run.out.startsWith(QStringLiteral("changed: %1\n").arg(changed)), qPrintable(run.out));
    QCOMPARE(run.out.contains(QStringLiteral("\nwritten: ")), changed > 0);
    if (changed == 0)
        QCOMPARE(read_file(path), before);
    const QJsonArray sets = stored_sets(path);
    QCOMPARE(sets.size(), 4);
    for (const QString &check : checks) {
        // `section` splits at the first '=' only. In "location=Box 9|Box||" the field is
        // "location" and the expected values are "Box 9", "Box", "" and "".
        const QString field = check.section(u'=', 0, 0);
        const QStringList expected = check.section(u'=', 1).split(u'|');
        for (qsizetype i = 0; i < sets.size(); ++i)
            QCOMPARE(test::json_field_text(sets[i], field), expected[i]);
    }
}

void TestCliEdit::editSavesWithBackups()
{
    const QString path = small_collection(dir);
    const QByteArray before = read_file(path);
    const test::CliRun run =
        cli({"edit", path, "--set", "location=Attic", "--quick", "seller=anna", "--now", now});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.contains(QStringLiteral("\nwritten: ") + path + u'\n'));
    // The file as it was before the edit is kept byte for byte as ".backup1" next to it.
    QCOMPARE(read_file(path + QStringLiteral(".backup1")), before);
    const QJsonArray sets = stored_sets(path);
    // Only the changed set is stamped, with the time given.
    QCOMPARE(test::json_field_text(sets[1], QStringLiteral("last_edit")),
             QString::number(parse_wall_clock(now)));
    QCOMPARE(test::json_field_text(sets[0], QStringLiteral("last_edit")), QStringLiteral("5"));
    // The file keeps its order: the command filters without sorting.
    QCOMPARE(test::json_field_text(sets[2], QStringLiteral("number")), QStringLiteral("99999"));
}

void TestCliEdit::dryRun_data()
{
    QTest::addColumn<QStringList>("args");
    // Each expected line has the form "number-version #position: field: \"old\" → \"new\"", where
    // position counts from 1 in file order.
    QTest::addColumn<QStringList>("lines"); // before the line "changed: N"
    const QString wish = british_english_texts().text(u"templ_2");
    QTest::newRow("location of the filtered sets")
        << QStringList{"--set", "location=Attic", "--quick", "seller=Zoe"}
        << QStringList{"10270-1 #1: location: \"Shelf\" → \"Attic\""};
    QTest::newRow("an empty value removes") << QStringList{"--set", "location="}
                                            << QStringList{"10270-1 #1: location: \"Shelf\" → \"\"",
                                                           "21322-1 #2: location: \"Box\" → \"\""};
    // Codes are shown by their list name ("Assembled"), not their number. An unset state shows as
    // "".
    QTest::newRow("a code as the list names it")
        << QStringList{"--set", "state=4", "--quick", "seller!=Zoe"}
        << QStringList{"21322-1 #2: state: \"\" → \"Assembled\"",
                       "99999-1 #3: state: \"\" → \"Assembled\"",
                       "75192-1 #4: state: \"\" → \"Assembled\""};
    QTest::newRow("a date in the file's format")
        << QStringList{"--set", "purc.date=24.12.2026", "--quick", "seller=anna"}
        << QStringList{"21322-1 #2: purc.date: \"05.03.2024\" → \"24.12.2026\""};
    QTest::newRow("tags removed") << QStringList{"--set", "mytags-=x"}
                                  << QStringList{"10270-1 #1: mytags-: \"x\" → \"\""};
    // The command filters out Zoe's set, but only the wish changes, because the others already
    // have template 0. Only the field `template` is reported, not the fields the template resets.
    QTest::newRow("template: only its own field is told")
        << QStringList{"--set", "template=0", "--quick", "seller!=Zoe"}
        << QStringList{"75192-1 #4: template: \"" + wish + "\" → \"\""};
    QTest::newRow("nothing would change")
        << QStringList{"--set", "state=4", "--quick", "seller=Zoe"} << QStringList{};
}

// A dry run tells each set the edit would change and writes nothing: the file keeps its bytes
// and its time, no backup appears. The edit itself then changes exactly those sets.
void TestCliEdit::dryRun()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    // A directory of its own holds only this file, so the directory listing taken here shows
    // whether a backup or any other file appeared.
    QTemporaryDir here;
    const QString path = small_collection(here);
    const QByteArray before = read_file(path);
    const QDateTime written = QFileInfo(path).lastModified();
    const QStringList files = QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const test::CliRun run = cli(QStringList{"edit", path, "--dry-run", "--now", now} + args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    // The output must be exactly the expected lines followed by "changed: N", where N is their
    // count. So "nothing would change" must print only "changed: 0".
    QCOMPARE(run.out,
             (lines + QStringList{QStringLiteral("changed: %1").arg(lines.size())}).join(u'\n') +
                 u'\n');
    QCOMPARE(read_file(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), written);
    QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden), files);

    const test::CliRun edit = cli(QStringList{"edit", path, "--now", now} + args);
    QCOMPARE(edit.code, 0);
    QVERIFY(edit.out.startsWith(QStringLiteral("changed: %1\n").arg(lines.size())));
    QStringList told;
    // Takes the set position after '#' from each dry-run line so that it can be compared with the
    // sets the real edit stamped.
    static const QRegularExpression place(QStringLiteral("^\\S+ #(\\d+): "));
    for (const QString &l : lines)
        told.append(place.match(l).captured(1));
    QStringList stamped;
    const QJsonArray sets = stored_sets(path);
    // Collects the 1-based positions of the sets whose `last_edit` equals the `--now` time. Both
    // lists are in file order, so the dry run must report sets in that order too.
    for (qsizetype i = 0; i < sets.size(); ++i) {
        if (test::json_field_text(sets[i], QStringLiteral("last_edit")) ==
            QString::number(parse_wall_clock(now)))
            stamped.append(QString::number(i + 1));
    }
    QCOMPARE(stamped, told);
}

void TestCliEdit::editFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // No `--now` is passed in these rows: each must fail before anything is written, with exit
    // code 1, nothing on stdout and the file bytes unchanged.
    QTest::newRow("no --set") << QStringList{} << "edit wants --set FIELD=VALUE";
    QTest::newRow("no field") << QStringList{"--set", "=x"} << "--set wants FIELD=VALUE";
    QTest::newRow("no equals sign") << QStringList{"--set", "state"} << "--set wants FIELD=VALUE";
    QTest::newRow("unknown field")
        << QStringList{"--set", "notes=x"} << "unknown --set field notes";
    QTest::newRow("not a colour") << QStringList{"--set", "color=green"}
                                  << "--set color wants #rrggbb, not green";
    QTest::newRow("bad filter") << QStringList{"--set", "state=1", "--quick", "colour=red"}
                                << "unknown --quick field colour";
    QTest::newRow("option of another command")
        << QStringList{"--set", "state=1", "--by", "x"} << "edit does not take --by";
    // A code or date the field cannot take changes nothing, dry run or not.
    QTest::newRow("code past the entries")
        << QStringList{"--set", "purc.condition=99"}
        << "purc.condition: Enter a number from 0 to 5. Nothing was changed by: 99";
    QTest::newRow("not a date") << QStringList{"--set", "purc.date=31.31.2026", "--dry-run"}
                                << "purc.date: This is not a date in the form DD.MM.YYYY";
    // An unknown field is refused in a dry run too, with the same message as the real edit.
    QTest::newRow("dry run of a field no edit writes")
        << QStringList{"--set", "notes=x", "--dry-run"} << "unknown --set field notes";
}

void TestCliEdit::editFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString path = small_collection(dir);
    const QByteArray before = read_file(path);
    const test::CliRun run = cli(QStringList{"edit", path} + args);
    QCOMPARE(run.code, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(read_file(path), before);
}

void TestCliEdit::stats_data()
{
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("out");
    // Only owned or sold sets count here. 2023 has 99999 at 10, and 2024 has 100 + 50.5, with the
    // wish's 999 left out.
    QTest::newRow("purchase by year") << "purchase-year"
                                      << "2023: 10.00 € (1 Sets)\n2024: 150.50 € (2 Sets)\n";
    QTest::newRow("purchase by month") << "purchase-month"
                                       << "2023-01: 10.00 € (1 Sets)\n2024-02: 100.00 € (1 Sets)\n"
                                          "2024-03: 50.50 € (1 Sets)\n";
    QTest::newRow("purchase by shop: letter case counts")
        << "purchase-shop"
        << "?: 10.00 € (1 Sets)\nShop: 100.00 € (1 Sets)\nshop: 50.50 € (1 Sets)\n";
    // With no catalogue data every set falls under "?": 100 + 50.5 + 10 = 160.50 over 3 sets.
    QTest::newRow("purchase by release year without data") << "purchase-release"
                                                           << "?: 160.50 € (3 Sets)\n";
    QTest::newRow("sales by month") << "sale-month"
                                    << "2025-06: 80.00 € (1 Sets)\n";
    QTest::newRow("sales by shop") << "sale-shop"
                                   << "eBay: 80.00 € (1 Sets)\n";
    // Totals run up over time: 10, then 110 after February 2024, then 160.50. The June 2025 sale
    // drops the owned count from 3 to 2 and adds 80 received. With no catalogue the value now is
    // 0.00 for the 2 sets still owned.
    QTest::newRow("over time: the months with a purchase or sale, the value now")
        << "over-time"
        << "2023-01: 1 sets owned, 10.00 € spent to date, 0.00 € received to date\n"
           "2024-02: 2 sets owned, 110.00 € spent to date, 0.00 € received to date\n"
           "2024-03: 3 sets owned, 160.50 € spent to date, 0.00 € received to date\n"
           "2025-06: 2 sets owned, 160.50 € spent to date, 80.00 € received to date\n"
           "Estimated value now: 0.00 € (2 sets)\n";
    QTest::newRow("themes without data") << "theme"
                                         << "No catalogue data: 3 sets, 0 pieces, 160.50 € "
                                            "spent\n";
}

void TestCliEdit::stats()
{
    QFETCH(QString, by);
    QFETCH(QString, out);
    const QString path = small_collection(dir);
    // "none" is never created in the temporary directory, so the command runs without catalogue
    // data and the expected output does not depend on any installed data.
    const test::CliRun run =
        cli({"stats", path, "--by", by, "--data-folder", dir.filePath("none")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, out);

    // Nothing to show: no line, no failure.
    const QString empty = dir.filePath(QStringLiteral("empty.json"));
    // `new` makes a collection with no sets. Every grouping of it must print nothing and still
    // exit 0.
    QCOMPARE(cli({"new", empty}).code, 0);
    const test::CliRun none = cli({"stats", empty, "--by", by});
    QCOMPARE(none.code, 0);
    QCOMPARE(none.out, QString());

    const test::CliRun wrong = cli({"stats", path, "--by", "weekday"});
    QCOMPARE(wrong.code, 1);
    // The message for an unknown `--by` lists the choices. The test checks their start and end.
    QVERIFY(wrong.err.contains("--by is purchase-year"));
    QVERIFY(wrong.err.contains("over-time or theme"));
    // Only edit has a dry run.
    const test::CliRun dry = cli({"stats", path, "--by", by, "--dry-run"});
    QCOMPARE(dry.code, 1);
    QVERIFY(dry.err.contains("stats does not take --dry-run"));
}

// The filters of list choose the sets; --chart draws the chart into a PNG or SVG file.
void TestCliEdit::statsChart()
{
    const QString path = small_collection(dir);
    // `--quick location=Shelf` keeps only the first set, so 2024 shows 100.00 from 1 set.
    const test::CliRun shelf = cli({"stats", path, "--by", "purchase-year", "--quick",
                                    "location=Shelf", "--data-folder", dir.filePath("none")});
    QCOMPARE(shelf.code, 0);
    QCOMPARE(shelf.out, "2024: 100.00 € (1 Sets)\n");

    const QString png = dir.filePath(QStringLiteral("year.png"));
    const QString svg = dir.filePath(QStringLiteral("time.svg"));
    QCOMPARE(cli({"stats", path, "--by", "purchase-year", "--chart", png}).code, 0);
    const QImage image(png);
    // The PNG is 1200 × 750, and its corner pixel (2, 2) is white.
    QCOMPARE(image.size(), QSize(1200, 750));
    // Drawn on white, with bars and labels in other colours.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    // Samples every fifth pixel in both directions, which is 240 × 150 = 36000 samples, and counts
    // the strongly saturated ones. More than 200 shows that coloured bars or labels were drawn.
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 5) {
        for (int x = 0; x < image.width(); x += 5)
            coloured += image.pixelColor(x, y).saturation() > 100 ? 1 : 0;
    }
    QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));

    const test::CliRun time =
        cli({"stats", path, "--by", "over-time", "--now", "2025-12-11 09:00:00", "--chart", svg});
    QCOMPARE(time.code, 0);
    const QByteArray drawing = read_file(svg);
    // The SVG must be a whole document and carry the chart title as text.
    QVERIFY(drawing.contains("<svg") && drawing.contains("</svg>"));
    QVERIFY(drawing.contains("Collection over time"));

    // An extension other than .png or .svg is refused with exit code 1.
    const test::CliRun jpeg = cli({"stats", path, "--by", "theme", "--chart", "out.jpg"});
    QCOMPARE(jpeg.code, 1);
    QVERIFY(jpeg.err.contains("--chart wants a file ending in .png or .svg"));
    // The "missing" folder does not exist, so writing fails. The error starts with the path,
    // followed by ": ".
    const test::CliRun nowhere = cli({"stats", path, "--by", "theme", "--chart",
                                      dir.filePath(QStringLiteral("missing/theme.png"))});
    QCOMPARE(nowhere.code, 1);
    QVERIFY(nowhere.err.contains("missing/theme.png: "));
}

QTEST_GUILESS_MAIN(TestCliEdit)
#include "test_cli_edit.moc"
