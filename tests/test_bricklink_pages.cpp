// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/bricklink_pages.h"
#include "services/set_data_cache.h"
#include "test_folders.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace tandora;

namespace {

// One inventory row in the shape the site sends.
QString row(const QString &quantity, const QString &number, const QString &name)
{
    // The three arguments are filled in one arg() call, so a '%' inside a number or name is not
    // taken as a further placeholder; the number lands both in the link's M= parameter and as the
    // link text, and the quantity cell is padded with &nbsp; on both sides.
    return QStringLiteral("<TR class=\"IV_ITEM\"><TD ALIGN=\"CENTER\"><IMG SRC=\"/i.png\"></TD>"
                          "<TD ALIGN=\"RIGHT\">&nbsp;%1&nbsp;</TD><TD NOWRAP>&nbsp;<A "
                          "HREF=\"/v2/catalog/catalogitem.page?M=%2\">%2</A></TD>"
                          "<TD><B>%3</B></TD><TD>&nbsp;</TD></TR>\n")
        .arg(quantity, number, name);
}

// An inventory page: the rows below the heading of the regular items, which the page repeats
// in its summary below the table.
QString inventory(const QString &rows, const QString &more = {})
{
    // The rows go right after the "Regular Items:" heading, and `more` follows them, so tests can
    // add later sections such as alternates or counterparts. The summary paragraph after the table
    // repeats the heading's words but holds no rows.
    return QStringLiteral("<html><head><title>BrickLink Catalog: Minifigures</title></head>"
                          "<body><TABLE><TR><TD COLSPAN=\"5\"><B>Regular Items:</B></TD></TR>\n") +
           rows + more + QStringLiteral("</TABLE><P>Regular Items: 3 (3 Unique)</P></body></html>");
}

// Built once on the first call and then shared; tests that change a marker copy the result first,
// so later test functions still see the defaults.
const endpoint_settings &settings()
{
    static const endpoint_settings s = default_endpoints();
    return s;
}

// Keeps scan order, so comparing with a QStringList checks both which figures survived and their
// order.
QStringList numbers(const std::vector<minifig> &figures)
{
    QStringList out;
    for (const minifig &f : figures)
        out.append(f.number);
    return out;
}

} // namespace

class TestBricklinkPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inventory_rows();
    void alternates_only_when_wanted();
    void not_inventories_data();
    void not_inventories();
    void inventory_without_figures();
    void quantities_data();
    void quantities();
    void unsafe_numbers_data();
    void unsafe_numbers();
    void figure_sets();
    void hostile_pages();
    void mini_file_reads_back();
};

void TestBricklinkPages::inventory_rows()
{
    // Exercises the normalising of each row: a mixed-case number, a number followed by extra
    // words, entity-encoded punctuation, and a name wrapped in a tag with trailing blanks.
    const QString page = inventory(
        row(QStringLiteral("2"), QStringLiteral("SW0001a"),
            QStringLiteral("Luke&nbsp;&#40;Pilot&#41;")) +
        row(QStringLiteral("1"), QStringLiteral("sw0002 extra"), QStringLiteral("Han&#39;s")) +
        row(QStringLiteral("12"), QStringLiteral("cty0100"), QStringLiteral("<I>Police</I>  ")));
    const inventory_scan scan = scan_inventory(page, settings());
    QVERIFY(scan.has_data);
    QVERIFY(scan.problems.empty());
    // "SW0001a" is lowercased to "sw0001a", and "sw0002 extra" keeps only the text before the
    // blank.
    QCOMPARE(numbers(scan.figures), (QStringList{"sw0001a", "sw0002", "cty0100"}));
    QCOMPARE(scan.figures[0].quantity, qint64(2));
    QCOMPARE(scan.figures[1].quantity, qint64(1));
    QCOMPARE(scan.figures[2].quantity, qint64(12));
    // The &nbsp; between "Luke" and the parenthesis is dropped rather than turned into a blank,
    // and &#40; and &#41; become the parentheses.
    QCOMPARE(scan.figures[0].description, QStringLiteral("Luke(Pilot)"));
    QCOMPARE(scan.figures[1].description, QStringLiteral("Han's"));
    QCOMPARE(scan.figures[2].description, QStringLiteral("Police"));
}

void TestBricklinkPages::alternates_only_when_wanted()
{
    // The alternate and counterpart headings come after the regular rows, through inventory's
    // `more` argument.
    const QString page = inventory(
        row(QStringLiteral("1"), QStringLiteral("sw0001a"), QStringLiteral("Luke")),
        QStringLiteral("<TR><TD><B>Alternate Items:</B></TD></TR>") +
            row(QStringLiteral("1"), QStringLiteral("sw0009"), QStringLiteral("Alt")) +
            QStringLiteral("<TR><TD><B>Counterparts:</B></TD></TR>") +
            row(QStringLiteral("1"), QStringLiteral("sw0010"), QStringLiteral("Counter")));
    // With the default third argument only the rows under "Regular Items:" are read. Passing true
    // also keeps the rows under both later headings, in page order.
    QCOMPARE(numbers(scan_inventory(page, settings()).figures), QStringList{"sw0001a"});
    QCOMPARE(numbers(scan_inventory(page, settings(), true).figures),
             (QStringList{"sw0001a", "sw0009", "sw0010"}));
}

void TestBricklinkPages::not_inventories_data()
{
    QTest::addColumn<QString>("page");
    // When true, the page is a well-formed inventory, but the row marker in the settings is
    // cleared before scanning.
    QTest::addColumn<bool>("empty_marker");
    const QString rows = row(QStringLiteral("1"), QStringLiteral("sw0001a"), QStringLiteral("L"));
    QTest::newRow("empty page") << QString() << false;
    QTest::newRow("bot challenge")
        << QStringLiteral("<!DOCTYPE html><html><head><title>Just a moment...</title></head><body>"
                          "<div id=\"challenge\">Checking your browser</div></body></html>")
        << false;
    // The site's menu names the minifigures on every page, a login page included.
    QTest::newRow("login page")
        << QStringLiteral("<html><body><A HREF=\"/catalogList.asp?catType=M\">Minifigures</A>"
                          "<FORM ACTION=\"/login.asp\"><INPUT NAME=\"pw\"></FORM></body></html>")
        << false;
    // Rows alone are not enough: without the regular-items heading the page yields no data, even
    // with "Minifigures" in it.
    QTest::newRow("rows without the heading")
        << QStringLiteral("<html>Minifigures<TABLE>") + rows + QStringLiteral("</TABLE></html>")
        << false;
    // The only row whose page is a real inventory; it fails solely because the test clears
    // identifier_row_fig.
    QTest::newRow("endpoints without a row marker") << inventory(rows) << true;
}

void TestBricklinkPages::not_inventories()
{
    QFETCH(QString, page);
    QFETCH(bool, empty_marker);
    // A copy, so that clearing the marker leaves the shared settings() untouched.
    endpoint_settings s = settings();
    if (empty_marker)
        s.identifier_row_fig.clear();
    const inventory_scan scan = scan_inventory(page, s);
    QVERIFY(!scan.has_data);
    QVERIFY(scan.figures.empty());
}

void TestBricklinkPages::inventory_without_figures()
{
    // A real inventory with an empty table is data: the set has no minifigures.
    const inventory_scan scan = scan_inventory(inventory({}), settings());
    QVERIFY(scan.has_data);
    QVERIFY(scan.figures.empty());

    // So is one without the table, saying so in the words of the endpoints file: the set's list
    // is stored empty instead of being reported as missing at every download.
    const QString no_items =
        QStringLiteral("<html><head><title>BrickLink Catalog: Minifigures</title></head><body>"
                       "<P><FONT>no item(s) were found.</FONT></P></body></html>");
    // This page has no heading and no table. It counts as data only because its text matches
    // identifier_no_figs from the default settings.
    const inventory_scan without = scan_inventory(no_items, settings());
    QVERIFY(without.has_data);
    QVERIFY(without.figures.empty());
    // Without those words in the endpoints file, such a page is no inventory.
    endpoint_settings s = settings();
    // With that identifier cleared, the same page gives has_data false, so an empty identifier
    // matches nothing.
    s.identifier_no_figs.clear();
    QVERIFY(!scan_inventory(no_items, s).has_data);
}

void TestBricklinkPages::quantities_data()
{
    // Columns: the raw quantity cell, the quantity stored, whether a QuantityClamped problem is
    // expected, and the value that problem carries.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<qint64>("written");
    // Stored quantities lie in 0..999. The value 1000 is stored as 999 and reported as 1000. A
    // 30-digit cell is stored as 999 and reported as qint64's maximum, so the parse saturates
    // instead of failing. The value -3 is stored as 0 and reported as -3. A non-numeric cell is
    // stored as 0 without a report.
    QTest::newRow("largest") << QStringLiteral("999") << qint64(999) << false << qint64(0);
    QTest::newRow("over 999") << QStringLiteral("1000") << qint64(999) << true << qint64(1000);
    QTest::newRow("too long for a number")
        << QStringLiteral("123456789012345678901234567890") << qint64(999) << true
        << std::numeric_limits<qint64>::max();
    QTest::newRow("negative") << QStringLiteral("-3") << qint64(0) << true << qint64(-3);
    QTest::newRow("not a number") << QStringLiteral("n/a") << qint64(0) << false << qint64(0);
}

void TestBricklinkPages::quantities()
{
    QFETCH(QString, cell);
    QFETCH(qint64, quantity);
    QFETCH(bool, reported);
    QFETCH(qint64, written);
    const inventory_scan scan = scan_inventory(
        inventory(row(cell, QStringLiteral("sw0001a"), QStringLiteral("L"))), settings());
    // The row is kept in every case; only its quantity is adjusted.
    QCOMPARE(scan.figures.size(), size_t(1));
    QCOMPARE(scan.figures[0].quantity, quantity);
    QCOMPARE(scan.problems.size(), size_t(reported ? 1 : 0));
    if (reported) {
        QCOMPARE(scan.problems[0].kind, page_problem::Kind::QuantityClamped);
        QCOMPARE(scan.problems[0].item, QStringLiteral("sw0001a"));
        QCOMPARE(scan.problems[0].value, written);
    }
}

void TestBricklinkPages::unsafe_numbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("reported");
    // The reported item is the cell text exactly as it appears on the page, with entities still
    // encoded; an empty number is reported as an empty string.
    QTest::newRow("parent folder") << QStringLiteral("..") << QStringLiteral("..");
    QTest::newRow("path") << QStringLiteral("..&#47;..&#47;x") << QStringLiteral("..&#47;..&#47;x");
    QTest::newRow("slash") << QStringLiteral("sw/1") << QStringLiteral("sw/1");
    QTest::newRow("not ASCII") << QStringLiteral("sw\u00e91") << QStringLiteral("sw\u00e91");
    QTest::newRow("no number") << QString() << QString();
}

void TestBricklinkPages::unsafe_numbers()
{
    QFETCH(QString, number);
    QFETCH(QString, reported);
    // The bad number sits between two good rows. Only it is dropped, and the row after it is still
    // read.
    const inventory_scan scan = scan_inventory(
        inventory(row(QStringLiteral("1"), QStringLiteral("sw0001a"), QStringLiteral("A")) +
                  row(QStringLiteral("1"), number, QStringLiteral("B")) +
                  row(QStringLiteral("1"), QStringLiteral("sw0003"), QStringLiteral("C"))),
        settings());
    QCOMPARE(numbers(scan.figures), (QStringList{"sw0001a", "sw0003"}));
    // Exactly one problem, so a refused number raises no second report, for example about its
    // quantity.
    QCOMPARE(scan.problems.size(), size_t(1));
    QCOMPARE(scan.problems[0].kind, page_problem::Kind::UnsafeNumber);
    QCOMPARE(scan.problems[0].item, reported);
}

void TestBricklinkPages::figure_sets()
{
    // The set key is read from the S= parameter of each catalog link.
    const QString link = QStringLiteral("<A HREF=\"/v2/catalog/catalogitem.page?S=%1\">x</A>");
    // The page repeats 7140-1, puts "&idColor=5" after one key, uses ".." as another, and ends one
    // with a "#T=S" fragment.
    const QString page = QStringLiteral("<html><TABLE><TR><TD>") + link.arg("7140-1") +
                         QStringLiteral("</TD></TR><TR><TD>") + link.arg("7140-1") +
                         link.arg("10030-1&idColor=5") + link.arg("..") + link.arg("4502-1#T=S") +
                         QStringLiteral("</TD></TR></TABLE></html>");
    const figure_sets_scan scan = scan_figure_sets(page, settings());
    QVERIFY(scan.has_data);
    // Duplicates are kept in page order, and each key is cut at '&' or '#'. The unsafe ".." is
    // left out of the sets and reported instead.
    QCOMPARE(scan.sets, (QStringList{"7140-1", "7140-1", "10030-1", "4502-1"}));
    QCOMPARE(scan.problems.size(), size_t(1));
    QCOMPARE(scan.problems[0].kind, page_problem::Kind::UnsafeNumber);
    QCOMPARE(scan.problems[0].item, QStringLiteral(".."));

    const figure_sets_scan challenge = scan_figure_sets(
        QStringLiteral("<html><title>Just a moment...</title></html>"), settings());
    QVERIFY(!challenge.has_data);
    QVERIFY(challenge.sets.isEmpty());
    // With identifier_fig_set cleared, even the page that has links yields no data.
    endpoint_settings no_marker = settings();
    no_marker.identifier_fig_set.clear();
    QVERIFY(!scan_figure_sets(page, no_marker).has_data);
}

// Pages built to make a careless scanner search the rest of the page again for every marker,
// or keep everything it finds. Each finishes in a blink when the scan is linear; a quadratic
// one would run for hours and hit the test's time limit.
void TestBricklinkPages::hostile_pages()
{
    // 2^20 = 1,048,576 characters. Each hostile page repeats a pattern megabyte / pattern size
    // times, which makes it about that long.
    constexpr qsizetype megabyte = qsizetype(1) << 20;
    // The real row marker from the default settings, so the scanner actually starts a row at each
    // repeat.
    const QString marker = settings().identifier_row_fig;
    {
        // Row markers without a single closing tag.
        const inventory_scan scan =
            scan_inventory(inventory(marker.repeated(megabyte / marker.size())), settings());
        QVERIFY(scan.has_data);
        QVERIFY(scan.figures.empty());
    }
    {
        // One row whose cells never close: the rows before it stay.
        const QString open_row = marker + QStringLiteral("\"><td>") +
                                 QStringLiteral("<td>").repeated(megabyte / 4) +
                                 QStringLiteral("</tr>");
        const inventory_scan scan = scan_inventory(
            inventory(row(QStringLiteral("1"), QStringLiteral("sw0001a"), QStringLiteral("A")) +
                      open_row),
            settings());
        QCOMPARE(numbers(scan.figures), QStringList{"sw0001a"});
    }
    {
        // Far more complete rows than any inventory has: the reading stops at the cap.
        const QString small_row = QStringLiteral("<tr class=\"iv\"><td></td><td>1</td>"
                                                 "<td>sw1</td></tr>");
        const inventory_scan scan =
            scan_inventory(inventory(small_row.repeated(megabyte / small_row.size())), settings());
        // The figures are cut at max_page_rows, and the overflow is reported once as TooManyRows
        // rather than once per extra row.
        QCOMPARE(qsizetype(scan.figures.size()), max_page_rows);
        QCOMPARE(scan.problems.size(), size_t(1));
        QCOMPARE(scan.problems[0].kind, page_problem::Kind::TooManyRows);
    }
    {
        // Set markers, every key of them unsafe and long: the problems are capped as well,
        // and so is what each one keeps of the page.
        const QString set_marker = settings().identifier_fig_set + QStringLiteral("x/");
        const figure_sets_scan scan =
            scan_figure_sets(set_marker.repeated(megabyte / set_marker.size()), settings());
        QVERIFY(scan.sets.isEmpty());
        // max_page_rows UnsafeNumber problems, then a single TooManyRows as the last entry, after
        // which the scan stops collecting.
        QCOMPARE(qsizetype(scan.problems.size()), max_page_rows + 1);
        QCOMPARE(scan.problems.back().kind, page_problem::Kind::TooManyRows);
        const figure_sets_scan one =
            scan_figure_sets(settings().identifier_fig_set + QString(megabyte, u'a'), settings());
        QCOMPARE(one.problems.size(), size_t(1));
        QCOMPARE(one.problems[0].item.size(), max_safe_key_length);
    }
}

void TestBricklinkPages::mini_file_reads_back()
{
    minifig_list list;
    // Members in order: number, quantity, description, and the sets the figure is in (here the
    // same set twice).
    list.figlist.push_back({QStringLiteral("sw0002"),
                            1,
                            QStringLiteral("Han \u00e9 \"Solo\""),
                            {QStringLiteral("7140-1"), QStringLiteral("7140-1")}});
    // Pushed after sw0002 on purpose, so the read-back shows that writing sorts the list.
    list.figlist.push_back({QStringLiteral("sw0001a"), 2, QStringLiteral("Luke(Pilot)"), {}});
    const QByteArray text = mini_file_text(list);
    // Checks that the file does not start with the UTF-8 byte-order mark.
    QVERIFY(!text.startsWith("\xEF\xBB\xBF"));
    QVERIFY(text.contains('\n')); // written indented, one member per line

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SetDataCache cache;
    // Passed with a trailing separator; the .mini files go into cache_folder() and are named after
    // the set key.
    cache.set_up_folders(dir.path() + QLatin1Char('/'));
    test::write_file(cache.cache_folder() + QStringLiteral("7140-1.mini"), text);
    // A set found without figures is stored as such.
    test::write_file(cache.cache_folder() + QStringLiteral("8000-1.mini"), mini_file_text({}));
    // The collection holds set 7140 version 1. load_cache links it to the cached "7140-1" entry,
    // and the test checks this through c.sets[0].bl.
    collection c;
    own_set set;
    set.number = QStringLiteral("7140");
    set.version = 1;
    c.sets.push_back(set);
    cache.load_cache(c);

    const database_bl *read = cache.find_bl(QStringLiteral("7140-1"));
    QVERIFY(read);
    QCOMPARE(c.sets[0].bl, read);
    const std::vector<minifig> &figures = read->minifigs.figlist;
    QCOMPARE(numbers(figures), (QStringList{"sw0001a", "sw0002"})); // sorted on writing
    QCOMPARE(figures[0].quantity, qint64(2));
    QCOMPARE(figures[0].description, QStringLiteral("Luke(Pilot)"));
    QVERIFY(figures[0].insets.isEmpty());
    QCOMPARE(figures[1].quantity, qint64(1));
    QCOMPARE(figures[1].description, QStringLiteral("Han \u00e9 \"Solo\""));
    QCOMPARE(figures[1].insets, (QStringList{"7140-1", "7140-1"}));
    // One upper-cased id per unit of quantity, in sorted order: sw0001a with quantity 2 gives
    // SW0001A twice, and sw0002 with quantity 1 gives SW0002 once.
    QCOMPARE(read->figure_id, (QStringList{"SW0001A", "SW0001A", "SW0002"}));
    // 8000-1 is in no owned set, but its empty file is still loaded and found as a known set
    // without figures.
    const database_bl *empty = cache.find_bl(QStringLiteral("8000-1"));
    QVERIFY(empty);
    QVERIFY(empty->minifigs.figlist.empty());
}

QTEST_GUILESS_MAIN(TestBricklinkPages)
#include "test_bricklink_pages.moc"
