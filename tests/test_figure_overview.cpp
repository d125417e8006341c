// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/figure_overview.h"
#include "figures/web_links.h"

#include "store/cache_records.h"
#include "store/records.h"

#include "test_folders.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

namespace {

// Builds a list whose figure list holds the given figures, with every other member left at its
// default.
database_bl list_of(std::initializer_list<minifig> figures)
{
    database_bl bl;
    bl.minifigs.figlist = figures;
    return bl;
}

// The number is read as Latin-1 and the description as UTF-8, and the braces fill minifig's
// members in declaration order, so the argument order must follow that order.
minifig fig(const char *number, qint64 quantity, const char *description = "",
            QStringList insets = {})
{
    return {QString::fromLatin1(number), quantity, QString::fromUtf8(description), insets};
}

// Renders one column for the given rows in the order given. n counts 1, 2, 3… by position in that
// order, not by entry index, and the index column shows it: the apart case below expects "1" to
// "5".
QStringList cells(const FigureOverview &o, const std::vector<size_t> &rows, int col, bool grouped)
{
    QStringList out;
    qsizetype n = 0;
    for (size_t r : rows)
        out.append(figure_cell(o.entries()[r], col, grouped, ++n));
    return out;
}

} // namespace

class TestFigureOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copiesTogetherAndApart();
    void extraFigures();
    void sortSearchAndCells();
    void hostileQuantityIsHeld();
    void links();
};

void TestFigureOverview::copiesTogetherAndApart()
{
    QTemporaryDir dir;
    const QString pictures = dir.path() + u'/';
    // The picture folder ends in a slash. sw0002 gets a three-byte picture, sw0003 an empty one
    // and sw0001a none, which gives the sizes 3, 0 and -1 checked below.
    test::write_file(pictures + QStringLiteral("sw0002.png"), "png");
    test::write_file(pictures + QStringLiteral("sw0003.png"), "");
    // Leia is in both lists, so grouping has to merge her, and Luke has two copies in one list.
    // The third set gets the empty list and adds nothing.
    const database_bl a = list_of({fig("sw0001a", 2, "Luke"), fig("sw0002", 1, "Leia")});
    const database_bl b = list_of({fig("sw0002", 1, "Leia"), fig("sw0003", 1, "Han")});
    collection c;
    c.sets.resize(3);
    c.sets[0].number = QStringLiteral("6210");
    c.sets[0].version = 1;
    c.sets[0].bl = &a;
    c.sets[1].number = QStringLiteral("10030");
    c.sets[1].version = 1;
    c.sets[1].bl = &b;
    c.sets[2].number = QStringLiteral("1");
    c.sets[2].version = 1;
    c.sets[2].bl = &empty_bl();

    const FigureOverview grouped = build_overview(c, {0, 1, 2}, false, pictures);
    // Grouped, count sums the quantities, 2 + 1 + 1 + 1 = 5, while entries holds one per number,
    // 3.
    QCOMPARE(grouped.count(), 5);
    QCOMPARE(grouped.entries().size(), size_t(3));
    const figure_entry &leia = grouped.entries()[1];
    QCOMPARE(leia.quantity, 2);
    // Labels in text order: "10030-1" before "6210-1".
    QCOMPARE(leia.sets_text, QStringLiteral("10030-1, 6210-1"));
    // The sort key pads the set number to ten digits and the version to three. 10030 therefore
    // sorts after 6210 as a number, although its label comes first as text; the key here is the
    // one for 10030-1.
    QCOMPARE(leia.set_sort_key, QStringLiteral("0000010030-001"));
    QCOMPARE(leia.picture_size, 3);
    QCOMPARE(grouped.entries()[2].picture_size, 0); // an empty file is no picture
    QCOMPARE(grouped.entries()[0].picture_size, -1);
    // Only the entry with a non-empty picture file shows the tick; a missing file and an empty
    // file both give an empty cell.
    QCOMPARE(cells(grouped, figure_rows(grouped, 1, {}), figure_column::picture, true),
             (QStringList{"", "✓", ""}));

    // Apart, there is one entry per copy: sw0001a twice, sw0002 once per set and sw0003 once, 5 in
    // all. Numbers show in capitals and the quantity column stays empty.
    const FigureOverview apart = build_overview(c, {0, 1}, true, pictures);
    QCOMPARE(apart.entries().size(), size_t(5));
    const std::vector<size_t> rows = figure_rows(apart, 1, {});
    QCOMPARE(cells(apart, rows, figure_column::number, false),
             (QStringList{"SW0001A", "SW0001A", "SW0002", "SW0002", "SW0003"}));
    QCOMPARE(cells(apart, rows, figure_column::quantity, false), QStringList(5, QString()));
    QCOMPARE(cells(apart, rows, figure_column::index, false),
             (QStringList{"1", "2", "3", "4", "5"}));

    // Only the selected sets, in their order.
    const FigureOverview one = build_overview(c, {1}, false, pictures);
    // Only set 1's two figures count, and the labels name only that set.
    QCOMPARE(one.count(), 2);
    QCOMPARE(one.entries()[0].sets_text, QStringLiteral("10030-1"));
}

void TestFigureOverview::extraFigures()
{
    const database_bl list = list_of({fig("sw0001a", 1, "Luke"), fig("sw0002", 1, "Leia")});
    FigureOverview o;
    o.add_list(QStringLiteral("6210-1"), list, false);
    const auto find = [&](const QString &key) -> const database_bl * {
        return key == u"10030-1" ? &list : nullptr;
    };
    // Each extra is "set:number". The number matches sw0001a whatever its case, the 9999-1 set
    // finds no list, and a text without a colon is passed over.
    o.add_extra_figures({QStringLiteral("10030-1:SW0001A"), QStringLiteral("9999-1:sw0001a"),
                         QStringLiteral("no colon")},
                        find);
    QCOMPARE(o.count(), 3); // one extra; the set without a list adds nothing
    QCOMPARE(o.entries()[0].quantity, 2);
    // The extra copy raises Luke to 2. Its set label carries " *" and sorts before 6210-1 as text.
    QCOMPARE(o.entries()[0].sets_text, QStringLiteral("10030-1 *, 6210-1"));
}

void TestFigureOverview::sortSearchAndCells()
{
    FigureOverview o;
    // Quantities 3, 1, 2 and inset counts 1, 3, 0 give each sort below a different order.
    o.add_list(QStringLiteral("1-1"),
               list_of({fig("sw0001a", 3, "Luke Skywalker", {"1-1"}),
                        fig("sw0100", 1, "Darth Vader", {"1-1", "2-1", "3-1"}),
                        fig("cty001", 2, "police officer")}),
               false);
    o.finish();
    // A sort is a column number, negative for descending order, as 3 and -3 show.
    const auto numbers = [&](int sort, const QString &search) {
        return cells(o, figure_rows(o, sort, search), figure_column::number, true);
    };
    QCOMPARE(numbers(1, {}), (QStringList{"CTY001", "SW0001A", "SW0100"}));
    QCOMPARE(numbers(-3, {}), (QStringList{"CTY001", "SW0001A", "SW0100"})); // p, L, D
    QCOMPARE(numbers(3, {}), (QStringList{"SW0100", "SW0001A", "CTY001"}));
    // Column 2 ascending follows the quantities 1, 2, 3.
    QCOMPARE(numbers(2, {}), (QStringList{"SW0100", "CTY001", "SW0001A"}));
    // Descending -5 follows the inset counts 3, 1, 0.
    QCOMPARE(numbers(-5, {}), (QStringList{"SW0100", "SW0001A", "CTY001"}));
    // Lower-case letters find descriptions, capitals find numbers, a mix finds nothing.
    QCOMPARE(numbers(1, QStringLiteral("vader")), QStringList{"SW0100"});
    // SW01 appears in SW0100 only; SW0001A holds SW00 but not SW01.
    QCOMPARE(numbers(1, QStringLiteral("SW01")), QStringList{"SW0100"});
    QCOMPARE(numbers(1, QStringLiteral("Vader")), QStringList());
    // No inset set leaves the cell empty, one gives a star, and several give their count in
    // brackets.
    QCOMPARE(cells(o, figure_rows(o, 1, {}), figure_column::exclusive, true),
             (QStringList{"", "★", "[3]"}));
    // With 4, tile_order gives the quantities from most to fewest, 3, 2, 1; with 0, the entries
    // keep the order they were added in.
    QCOMPARE(cells(o, tile_order(o, 4), figure_column::quantity, true),
             (QStringList{"3", "2", "1"}));
    QCOMPARE(cells(o, tile_order(o, 0), figure_column::number, true),
             (QStringList{"SW0001A", "SW0100", "CTY001"}));
}

void TestFigureOverview::hostileQuantityIsHeld()
{
    FigureOverview o;
    // One copy count at the qint64 maximum and one below zero, listed apart, where each copy would
    // otherwise become an entry.
    o.add_list(QStringLiteral("1-1"),
               list_of({fig("a", std::numeric_limits<qint64>::max()), fig("b", -5)}), true);
    // The total comes out held at 999, not the sum of the two quantities.
    QCOMPARE(o.count(), 999);
}

void TestFigureOverview::links()
{
    // Leading and trailing blanks and the empty line are skipped. "|n" after a link sets its icon,
    // and a link with {minifig} is a figure link.
    const QByteArray file = "  https://x.example/{number}-{variant}|3 \n\n"
                            "https://x.example/s?q={ean}\n"
                            "https://x.example/m/{minifig}|1\n";
    // The three file lines come first, then the one link passed in, giving 4.
    const std::vector<web_link> list = load_links(file, {QStringLiteral("https://mine/{number}")});
    QCOMPARE(list.size(), size_t(4));
    QCOMPARE(list[0].icon, 3);
    QVERIFY(list[2].minifig);

    // Set links leave out the figure link, giving 3. The number is percent-encoded, so a space
    // becomes %20 and & becomes %26, and {variant} takes 2.
    const std::vector<link_item> set = set_links(list, QStringLiteral("10 30&x"), 2, QString());
    QCOMPARE(set.size(), size_t(3));
    QCOMPARE(set[0].url, QStringLiteral("https://x.example/10%2030%26x-2"));
    QCOMPARE(set[1].url, QStringLiteral("https://x.example/s?q=")); // no barcode: removed
    QCOMPARE(set[2].url, QStringLiteral("https://mine/10%2030%26x"));
    // The first link passed in, not read from the file, opens with a separator.
    QCOMPARE(set[2].separator_before, true);
    QCOMPARE(set[1].separator_before, false);
    QCOMPARE(set[0].id, set_link_first_id);
    // Set links get shortcut letters by position, so the third gets c; figure links get none,
    // which is 0.
    QCOMPARE(set[2].shortcut_letter, int('c'));

    const std::vector<link_item> figs = figure_links(list, QStringLiteral("sw0001a"));
    QCOMPARE(figs.size(), size_t(1));
    QCOMPARE(figs[0].url, QStringLiteral("https://x.example/m/sw0001a"));
    QCOMPARE(figs[0].id, figure_link_first_id);
    QCOMPARE(figs[0].shortcut_letter, 0);

    // However many links there are, a menu keeps to its own range of identifiers.
    std::vector<web_link> many(3000, list[0]);
    // Even with 3000 links, the last id is the first plus max_link_items minus one, still below
    // the figure menu's first id, so the two menus never share an id.
    const std::vector<link_item> capped = set_links(many, QStringLiteral("1"), 1, QString());
    QCOMPARE(capped.back().id, set_link_first_id + max_link_items - 1);
    QVERIFY(capped.back().id < figure_link_first_id);
}

QTEST_GUILESS_MAIN(TestFigureOverview)
#include "test_figure_overview.moc"
