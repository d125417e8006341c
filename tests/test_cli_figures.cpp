// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.h"
#include "test_folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;
using test::cli;
using test::write_file;

namespace {

// Two sets share a figure; a wishlist entry counts only when the sums include the wishlist;
// 10030-1 has an additional figure. The list sorts by set number descending: 10030-1 comes
// first there, though it is second in the file.
const QByteArray collection_text =
    R"({"version":"L22","extra_figs":["10030-1:SW0002"],"sort_col":3,"sort_dir":1,"sets":[
        {"number":"6210","version":1},{"number":"10030","version":1},
        {"number":"7140","version":1,"template":2}]})";

// Wraps a comma-separated run of figure objects in the figlist array of a .mini file, so
// mini("{A},{B}") gives {"figlist":[{A},{B}]}.
QByteArray mini(const QByteArray &figures)
{
    return "{\"figlist\":[" + figures + "]}";
}

} // namespace

// Each test runs the command-line figures command on one collection and its data folder.
// initTestCase writes both once into the temporary folder, which lives as long as the test object.
class TestCliFigures : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString file(const QString &name) const { return dir.filePath(name); }
    // The extra options follow the collection path and data folder. On exit code 0 the standard
    // output comes back as its non-empty lines; otherwise it is a single line, "exit N: " followed
    // by the error text, which refusals checks through first().
    QStringList figures(const QStringList &more = {})
    {
        const test::CliRun run =
            cli(QStringList{"figures", file("sets.json"), "--data-folder", file("data")} + more);
        return run.code == 0 ? run.out.split(u'\n', Qt::SkipEmptyParts)
                             : QStringList{QStringLiteral("exit %1: ").arg(run.code) + run.err};
    }

private Q_SLOTS:
    void initTestCase();
    void overview_data();
    void overview();
    void refusals();
};

void TestCliFigures::initTestCase()
{
    test::isolate_home(dir.path());
    write_file(file("sets.json"), collection_text);
    QVERIFY(QDir().mkpath(file("data/brickset")));
    QVERIFY(QDir().mkpath(file("data/minifigs")));
    write_file(file("data/brickset/6210-1.mini"),
               mini(R"({"number":"sw0001a","quantity":2,"description":"Luke Skywalker",)"
                    R"("insets":["6210-1"]})"));
    // The first set in list order names a figure listed by several.
    write_file(file("data/brickset/10030-1.mini"),
               mini(R"({"number":"sw0001a","quantity":1,"description":"Luke Skywalker, Pilot",)"
                    R"("insets":["6210-1"]},{"number":"sw0002","quantity":1,)"
                    R"("description":"Darth Vader","insets":["10030-1","6210-1","7140-1"]})"));
    // The 7140-1 figure lists no insets, and the collection marks 7140 with a template value;
    // SW0003 appears in none of the expected outputs below.
    write_file(file("data/brickset/7140-1.mini"),
               mini(R"({"number":"sw0003","quantity":1,"description":"X-wing Pilot"})"));
    // Only SW0002 gets a picture file, which is why only the Darth Vader rows carry ✓ in the Image
    // column.
    write_file(file("data/minifigs/sw0002.png"), "png");
}

void TestCliFigures::overview_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines");
    // The window's total line closes the output: the copies of the counted sets, then the
    // additional figure.
    const QString total = QStringLiteral("Total amount: 4 + 1");
    // Grouped rows add up the quantities per figure. SW0001A gets 2 from 6210-1 plus 1 from
    // 10030-1, giving 3. SW0002 gets 1 in 10030-1 plus the additional figure marked with *, giving
    // 2. That makes 4 from sets and 1 additional in the total.
    QTest::newRow("grouped, by number")
        << QStringList()
        << QStringList{"No.\tNumber▲\tQty\tName\tSets\tExclusive\tImage",
                       "1\tSW0001A\t3\tLuke Skywalker, Pilot\t10030-1, 6210-1\t★\t",
                       "2\tSW0002\t2\tDarth Vader\t10030-1, 10030-1 *\t[3]\t✓", total};
    // With --separate each copy gets its own row and Qty stays empty, so the two SW0001A of 6210-1
    // appear twice. The "-description" key sorts descending: "Luke Skywalker, Pilot", then "Luke
    // Skywalker", then "Darth Vader".
    QTest::newRow("copies apart, by description descending")
        << QStringList{"--separate", "--sort", "-description"}
        << QStringList{"No.\tNumber\tQty\tName▼\tSets\tExclusive\tImage",
                       "1\tSW0001A\t\tLuke Skywalker, Pilot\t10030-1\t★\t",
                       "2\tSW0001A\t\tLuke Skywalker\t6210-1\t★\t",
                       "3\tSW0001A\t\tLuke Skywalker\t6210-1\t★\t",
                       "4\tSW0002\t\tDarth Vader\t10030-1\t[3]\t✓",
                       "5\tSW0002\t\tDarth Vader\t10030-1 *\t[3]\t✓",
                       total};
    QTest::newRow("search: capitals find numbers")
        << QStringList{"--search", "SW0002"}
        << QStringList{"No.\tNumber▲\tQty\tName\tSets\tExclusive\tImage",
                       "1\tSW0002\t2\tDarth Vader\t10030-1, 10030-1 *\t[3]\t✓", total};
    // The total stays 4 + 1 under either search, so a search narrows the rows but not the total
    // line.
    QTest::newRow("search: lower case finds names")
        << QStringList{"--search", "luke"}
        << QStringList{"No.\tNumber▲\tQty\tName\tSets\tExclusive\tImage",
                       "1\tSW0001A\t3\tLuke Skywalker, Pilot\t10030-1, 6210-1\t★\t", total};
}

void TestCliFigures::overview()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    const QStringList out = figures(options);
    QCOMPARE(out, lines);
}

void TestCliFigures::refusals()
{
    // Only the numeric sort key is checked for its message text; the other two refusals need only
    // exit code 1.
    QVERIFY(figures({"--sort", "0"}).first().startsWith("exit 1: tandora-cli: --sort wants"));
    QVERIFY(figures({"--sort", "names"}).first().startsWith("exit 1: "));
    QVERIFY(figures({"--pictures"}).first().startsWith("exit 1: "));
}

QTEST_GUILESS_MAIN(TestCliFigures)
#include "test_cli_figures.moc"
