// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "properties/column_layout.h"
#include "properties/dates.h"
#include "property_fixture.h"
#include "setlist/extended_filter.h"

#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace tandora;

// Lets QTest data rows hold a whole filter value, as the filterAccepts table does.
Q_DECLARE_METATYPE(tandora::filter)

namespace {

// Builds a timestamp with zero seconds; hour and minute default to midnight, so at(2019, 12, 24)
// gives B a purchase time on the same day as A's 18:30.
qint64 at(int y, int m, int d, int hh = 0, int mm = 0)
{
    return date_from_civil(y, m, d, hh, mm, 0);
}

// Every sample set starts with one item bought and one sold; sample_sets then sets only the fields
// the tables check.
own_set make_set(const char *number, qint64 version)
{
    own_set s;
    s.number = QString::fromLatin1(number);
    s.version = version;
    s.purc.items = 1;
    s.sell.items = 1;
    return s;
}

// Four sets, called A to D in the tables. A, B and C have the real cached records of the
// Bookshop (three theme levels), the Pirates of Barracuda Bay (two) and the Duplo Fire Truck
// (two); D has no cached data at all.
std::vector<own_set> sample_sets()
{
    // A sits at index 0 of c.sets, so letters() reports it as 'A'; B, C and D follow in the same
    // order.
    own_set a = make_set("10270", 1);
    a.state = 10; // sold
    a.purc.price = 139.99;
    a.purc.date = at(2019, 12, 24, 18, 30);
    a.mytags = {QStringLiteral("Lego Ideas"), QStringLiteral("Modular")};
    a.color = 33023; // #ff8000

    own_set b = make_set("21322", 1);
    b.state = 5;
    b.purc.price = 199.99;
    b.purc.date = at(2019, 12, 24);
    b.mytags = {QStringLiteral("lego")};
    // A colour of -1 is what the colour rows expect to read as no colour: empty or malformed input
    // matches B alone.
    b.color = -1;

    own_set c = make_set("10917", 1);
    c.state = 0;
    // C has no purchase date, so it passes the rows that type an empty or unreadable date and the
    // "before 01.01.1970" row.
    c.purc.date = no_date;
    // Colour 0 is the one the "#000000" rows match, so C is black and not colourless.
    c.color = 0;

    // Number 99999 has no cached record, so D has no name, pieces or theme levels; the tables
    // expect it to pass "name equals the empty text" and "pieces zero".
    own_set d = make_set("99999", 9);
    d.template_ = 2; // wishlist: its purchase date is the far-off date that shows empty
    d.state = 13;    // no such state: a hand-edited file
    d.purc.price = 12.5;
    d.purc.date = at(2019, 12, 24, 9, 0);
    d.mytags = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    d.color = 0xffffff;
    return {a, b, c, d};
}

// Input defaults to the empty text for rows whose operator needs none, such as the untouched
// condition cond(0, 0).
condi cond(qint64 id, qint64 opera, const char *input = "")
{
    return condi{id, opera, QString::fromUtf8(input)};
}

// The row names of filterAccepts_data show logic 0 as AND and 1 as OR; invert flips the result and
// a nonzero sensitiv makes letter case count.
filter make_filter(qint64 logic, qint64 invert, qint64 sensitiv, std::vector<condi> condis)
{
    filter f;
    f.logic = logic;
    f.invert = invert;
    f.sensitiv = sensitiv;
    f.condis = std::move(condis);
    return f;
}

} // namespace

// The fixture supplies the c, texts, cache and scope members and context() used by every test
// below; QObject lets Qt Test find the slots.
class TestExtendedFilter : public QObject, public test::PropertyFixture
{
    Q_OBJECT

    QTemporaryDir dir;

    // The letters of the sets for which the test holds.
    template<typename Test> QString letters(Test test)
    {
        QString out;
        // Index i becomes the letter 'A' + i, so if only the sets at indexes 0 and 2 pass, the
        // result is "AC"; expected strings list letters in set order.
        for (size_t i = 0; i < c.sets.size(); ++i) {
            if (test(c.sets[i]))
                out += QChar(char16_t(u'A' + i));
        }
        return out;
    }

private Q_SLOTS:
    // Qt Test calls initTestCase once before everything and init before each test function; each
    // _data slot fills the rows of the function of the same name.
    void initTestCase();
    void init();
    void conditionHolds_data();
    void conditionHolds();
    void choiceTextLeavesOutTheShownCode();
    void filterAccepts_data();
    void filterAccepts();
    void twoThreadsAtOnce();
    void operatorTexts_data();
    void operatorTexts();
    void propertyTexts();
};

void TestExtendedFilter::initTestCase()
{
    // Without the real-service samples, A to C would have no cached names, pieces or themes and
    // the tables would not hold, so the whole case is skipped.
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    // The cache folders go under the temporary directory, and the sample set files are written
    // there so load_cache in init can read them.
    cache.set_up_folders(dir.path() + u'/');
    test::write_fixture_set_files(cache.cache_folder());
}

void TestExtendedFilter::init()
{
    // Resetting before each test keeps changes such as the show_codes bit set in
    // choiceTextLeavesOutTheShownCode from leaking into the next test.
    reset_collection(c, texts);
    // The date rows type "24.12.2019" in this format; "2019-12-24" is expected to read as no date.
    c.fmt_date = QStringLiteral("%dd.%mm.%yyyy");
    c.fmt_decimal = 44;
    c.fmt_thousand = 46;
    c.fmt_currency = 1; // euro
    c.sets = sample_sets();
    // The cache is loaded after the sets are in place, and the name, pieces and theme rows depend
    // on what it supplies for A to C.
    cache.load_cache(c);
}

void TestExtendedFilter::conditionHolds_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<qint64>("opera");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("sensitive");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, qint64 id, qint64 opera, const char *input,
                        bool sensitive, const char *expected) {
        // Column order must match the addColumn calls above: id, opera, input, sensitive,
        // expected.
        QTest::newRow(name) << id << opera << QString::fromUtf8(input) << sensitive
                            << QString::fromLatin1(expected);
    };

    // Text: Bookshop, Pirates of Barracuda Bay, Fire Truck, and no name.
    row("name contains", prop::name, 1, "shop", false, "A");
    row("name contains, letter case ignored", prop::name, 1, "PIRATES", false, "B");
    row("name contains, letter case counts", prop::name, 1, "PIRATES", true, "");
    row("name contains, same case", prop::name, 1, "Pirates", true, "B");
    row("name does not contain", prop::name, 2, "shop", false, "BCD");
    row("name equals", prop::name, 3, "bookshop", false, "A");
    row("name equals, letter case counts", prop::name, 3, "bookshop", true, "");
    // Only D has no name, so it alone equals the empty text.
    row("name equals the empty text", prop::name, 3, "", false, "D");
    row("name is not", prop::name, 4, "bookshop", false, "BCD");
    row("name begins with", prop::name, 5, "fire", false, "C");
    row("name does not begin with", prop::name, 6, "fire", false, "ABD");
    row("name ends with", prop::name, 7, "BAY", false, "B");
    row("name does not end with", prop::name, 8, "bay", false, "ACD");
    row("name length equal", prop::name, 9, "8", false, "A");
    // The length is read from the start of the input, so " 8 letters" still compares against 8,
    // the length of "Bookshop".
    row("name length, number read from the start", prop::name, 9, " 8 letters", false, "A");
    row("name longer than 20", prop::name, 13, "20", false, "B");
    row("name shorter than 1", prop::name, 11, "1", false, "D");
    row("name as one entry", prop::name, 17, "BOOKSHOP", false, "A");
    // Every text ends with the empty text, so the "none ends with" form holds for no set, D
    // included.
    row("name as one entry, none ends with", prop::name, 22, "", false, "");

    // Text list: {Lego Ideas, Modular}, {lego}, {}, {a, b, c}.
    row("tags joined contain", prop::mytags, 1, "ideas, mod", false, "A");
    // The tags are compared joined with ", ", so "a, b, c" equals D's list exactly.
    row("tags joined equal", prop::mytags, 3, "a, b, c", false, "D");
    // The count compares the number of tags: C with none and B with one are below two.
    row("fewer than two tags, none included", prop::mytags, 11, "2", false, "BC");
    row("three tags", prop::mytags, 9, "3", false, "D");
    row("two tags or more", prop::mytags, 14, "2", false, "AD");
    row("one tag contains", prop::mytags, 15, "LEGO", false, "AB");
    row("one tag contains, letter case counts", prop::mytags, 15, "LEGO", true, "");
    row("no tag contains", prop::mytags, 16, "lego", false, "CD");
    row("one tag is", prop::mytags, 17, "modular", false, "A");
    row("no tag is", prop::mytags, 18, "modular", false, "BCD");
    row("one tag begins with", prop::mytags, 19, "b", false, "D");
    row("no tag begins with", prop::mytags, 20, "L", false, "CD");
    row("one tag ends with", prop::mytags, 21, "S", false, "A");
    row("no tag ends with", prop::mytags, 22, "c", false, "ABC");
    // The Bookshop has three theme levels, B and C two, and D none, so all but A are below three.
    row("theme levels fewer than three", prop::theme_path, 11, "3", false, "BCD");
    row("one theme level is", prop::theme_path, 17, "duplo", false, "C");

    // Money: 139.99, 199.99, 0 and 12.50, shown as "139,99 €" and so on, 0 as nothing.
    row("price equal, comma as point", prop::purchase_price, 9, "139,99", false, "A");
    row("price not equal", prop::purchase_price, 10, "0", false, "ABD");
    row("price below", prop::purchase_price, 11, "100", false, "CD");
    // At most 12.5 takes D at exactly 12.50 and C at 0.
    row("price at most", prop::purchase_price, 12, "12.5", false, "CD");
    row("price above", prop::purchase_price, 13, "12,5", false, "AB");
    row("price at least", prop::purchase_price, 14, "199.99", false, "B");
    // The text operators see the shown money text, so "9,9" is found in "139,99 €" and "199,99 €"
    // but not in D's "12,50 €".
    row("price text contains", prop::purchase_price, 1, "9,9", false, "AB");
    row("price text is", prop::purchase_price, 3, "12,50 €", false, "D");
    // C's zero price shows as nothing, so it has no symbol to end with.
    row("price text ends with the symbol", prop::purchase_price, 7, "€", false, "ABD");
    row("price as one entry", prop::purchase_price, 17, "199,99 €", false, "B");

    // Number: 2504, 2545 and 6 pieces, none known for D.
    row("pieces above", prop::pieces, 13, "2504", false, "B");
    row("pieces at most", prop::pieces, 12, "2504", false, "ACD");
    // D has no known piece count and compares as zero.
    row("pieces zero", prop::pieces, 9, "0", false, "D");
    // The shown text uses grouping, such as "2.504", so "2.5" begins A's and B's counts but not
    // C's 6.
    row("pieces text with grouping", prop::pieces, 5, "2.5", false, "AB");
    row("pieces as one entry", prop::pieces, 19, "2.", false, "AB");

    // Choice: Sold (10), Individual parts, set (5), none (0), a code without text (13).
    row("state code", prop::state, 9, "5", false, "B");
    row("state code read from the start", prop::state, 9, "5 = parts", false, "B");
    row("state code below", prop::state, 11, "1", false, "C");
    // At least 10 takes A at 10 and D at code 13, which has no text of its own.
    row("state code at least", prop::state, 14, "10", false, "AD");
    row("state text contains", prop::state, 1, "Sold", false, "A");
    row("state text contains, letter case ignored", prop::state, 1, "sold", false, "A");
    row("state text contains, letter case counts", prop::state, 1, "sold", true, "");
    row("state text of code 0", prop::state, 3, "", false, "C");
    // A code without a text is compared by its number written out, so "13" equals D's state.
    row("state code without text reads as the code", prop::state, 3, "13", false, "D");
    row("state as one entry", prop::state, 21, "parts, set", false, "B");

    // Date: 24.12.2019 18:30, 24.12.2019 00:00, none, wishlist (the far-off date).
    row("date on that day, any time", prop::purchase_date, 9, "24.12.2019", false, "AB");
    row("date not on that day", prop::purchase_date, 10, "24.12.2019", false, "CD");
    row("date after the day before", prop::purchase_date, 13, "23.12.2019", false, "AB");
    // C's missing date and D's wishlist date both count as no date and so as earlier than any
    // typed day.
    row("no date is before every date", prop::purchase_date, 11, "01.01.1970", false, "CD");
    row("date typed in another format", prop::purchase_date, 9, "2019-12-24", false, "CD");
    row("date empty input", prop::purchase_date, 9, "", false, "CD");
    // Typing the far-off date itself still matches no set, D included.
    row("far-off date is no day", prop::purchase_date, 9, "19.01.2038", false, "");
    row("date text is", prop::purchase_date, 3, "24.12.2019", false, "AB");
    row("date text empty", prop::purchase_date, 3, "", false, "CD");
    row("date text contains", prop::purchase_date, 1, ".12.", false, "AB");
    row("date as one entry", prop::purchase_date, 17, "24.12.2019", false, "AB");

    // Colour: #ff8000, none, #000000, #ffffff.
    row("colour equal", prop::color, 9, "#ff8000", false, "A");
    row("colour equal, capitals", prop::color, 9, "#FF8000", false, "A");
    // A's stored number written straight in hex would read "#0080ff", but the colour compares as
    // "#ff8000", so this text matches no set.
    row("colour bytes in order", prop::color, 9, "#0080ff", false, "");
    row("colour black", prop::color, 9, "#000000", false, "C");
    row("colour not black", prop::color, 10, "#000000", false, "ABD");
    // Input that is not "#" followed by exactly six hex digits, as in the rows below, reads as no
    // colour and matches only B.
    row("colour empty input is no colour", prop::color, 9, "", false, "B");
    row("colour hash alone", prop::color, 9, "#", false, "B");
    row("colour one digit", prop::color, 9, "#f", false, "B");
    row("colour three digits", prop::color, 9, "#ff0", false, "B");
    row("colour too long", prop::color, 9, "#ff80001", false, "B");
    row("colour not hexadecimal", prop::color, 9, "#ff80g0", false, "B");
    row("colour without hash", prop::color, 9, "ff8000", false, "B");
    row("colour text contains", prop::color, 1, "ff80", false, "A");
    row("colour text is, letter case ignored", prop::color, 3, "#FFFFFF", false, "D");
    row("colour text is, letter case counts", prop::color, 3, "#FFFFFF", true, "");
    row("colour text empty", prop::color, 3, "", false, "B");

    // Untouched rows, properties that are none, operators that are none.
    row("no property", 0, 3, "nothing", false, "ABCD");
    row("no operator", prop::name, 0, "nothing", false, "ABCD");
    row("no property, unknown operator", 0, 23, "", false, "ABCD");
    row("property id past the last", property_count, 3, "nothing", false, "ABCD");
    row("negative property id", -5, 3, "nothing", false, "ABCD");
    // With a known property, an operator outside the known range holds for no set.
    row("operator past the last", prop::name, 23, "", false, "");
    row("negative operator", prop::name, -1, "", false, "");
}

void TestExtendedFilter::conditionHolds()
{
    QFETCH(qint64, id);
    QFETCH(qint64, opera);
    QFETCH(QString, input);
    QFETCH(bool, sensitive);
    QFETCH(QString, expected);

    // One context serves both the direct condition check and the prepared filter.
    const PropertyContext &ctx = context();
    const condi cd{id, opera, input};
    QCOMPARE(letters([&](const own_set &s) { return condition_holds(ctx, cd, s, sensitive); }),
             expected);
    // The prepared filter reads the input once and must come to the same.
    const ExtendedFilterCheck check(ctx, make_filter(0, 0, sensitive ? 1 : 0, {cd}));
    QCOMPARE(letters([&](const own_set &s) { return check.accepts(s); }), expected);
}

void TestExtendedFilter::choiceTextLeavesOutTheShownCode()
{
    // With the codes shown in the list, the text operators still see the choice text alone.
    c.view_settings |= 1 << view_bit::show_codes;
    const PropertyContext &ctx = context();
    QCOMPARE(letters([&](const own_set &s) {
                 return condition_holds(ctx, cond(prop::state, 3, "✝ Sold"), s, false);
             }),
             QStringLiteral("A"));
    QCOMPARE(letters([&](const own_set &s) {
                 return condition_holds(ctx, cond(prop::state, 1, "5 ="), s, false);
             }),
             QString());
}

void TestExtendedFilter::filterAccepts_data()
{
    QTest::addColumn<filter>("f");
    QTest::addColumn<QString>("expected");
    // The last column says whether accepts_all reports that the filter passes every set.
    QTest::addColumn<bool>("all");

    // An untouched row passes every set, as the conditionHolds table shows for property 0.
    const condi untouched = cond(0, 0);
    const condi fails = cond(prop::name, 3, "nothing");
    const condi fire = cond(prop::name, 5, "fire");             // C
    const condi sold = cond(prop::state, 9, "10");              // A
    const condi costly = cond(prop::purchase_price, 13, "150"); // B
    const condi named_o = cond(prop::name, 1, "o");             // A, B

    // AND over no conditions passes all sets and OR over none passes no set; inverting swaps the
    // two.
    QTest::newRow("AND without conditions") << make_filter(0, 0, 0, {}) << "ABCD" << true;
    QTest::newRow("AND without conditions, inverted") << make_filter(0, 1, 0, {}) << "" << false;
    QTest::newRow("OR without conditions") << make_filter(1, 0, 0, {}) << "" << false;
    QTest::newRow("OR without conditions, inverted") << make_filter(1, 1, 0, {}) << "ABCD" << true;
    QTest::newRow("fresh row under AND") << make_filter(0, 0, 0, {untouched}) << "ABCD" << true;
    QTest::newRow("AND") << make_filter(0, 0, 0, {named_o, costly}) << "B" << false;
    // The untouched row passes everything, so the result is named_o's "AB", yet accepts_all is
    // false because named_o still has to be checked.
    QTest::newRow("AND with a fresh row")
        << make_filter(0, 0, 0, {named_o, untouched}) << "AB" << false;
    QTest::newRow("AND, inverted") << make_filter(0, 1, 0, {named_o, costly}) << "ACD" << false;
    QTest::newRow("OR") << make_filter(1, 0, 0, {fire, sold}) << "AC" << false;
    QTest::newRow("OR, inverted") << make_filter(1, 1, 0, {fire, sold}) << "BD" << false;
    QTest::newRow("OR, all failing")
        << make_filter(1, 0, 0, {fails, cond(prop::state, 9, "99")}) << "" << false;
    QTest::newRow("OR with a fresh row")
        << make_filter(1, 0, 0, {fails, untouched}) << "ABCD" << true;
    // Logic values other than 0 and 1 are expected to pass no set, and to pass every set when
    // inverted.
    QTest::newRow("other logic") << make_filter(2, 0, 0, {untouched}) << "" << false;
    QTest::newRow("other logic, inverted") << make_filter(-1, 1, 0, {fails}) << "ABCD" << true;
    QTest::newRow("operator that is none, AND")
        << make_filter(0, 0, 0, {cond(prop::name, 99)}) << "" << false;
    // An unknown property id counts as passing, so the AND comes down to sold alone: "A".
    QTest::newRow("unknown property, AND")
        << make_filter(0, 0, 0, {cond(500, 1, "x"), sold}) << "A" << false;
    QTest::newRow("contains, letter case ignored")
        << make_filter(0, 0, 0, {cond(prop::name, 1, "BARRACUDA")}) << "B" << false;
    QTest::newRow("contains, letter case counts")
        << make_filter(0, 0, 1, {cond(prop::name, 1, "BARRACUDA")}) << "" << false;

    // More conditions than the page shows rows: all of them count.
    std::vector<condi> many(16, untouched);
    many.push_back(fire);
    QTest::newRow("17 conditions, AND") << make_filter(0, 0, 0, many) << "C" << false;
    many.back() = fails;
    QTest::newRow("17 conditions, last fails") << make_filter(0, 0, 0, many) << "" << false;
}

void TestExtendedFilter::filterAccepts()
{
    QFETCH(filter, f);
    QFETCH(QString, expected);
    QFETCH(bool, all);

    const PropertyContext &ctx = context();
    // The one-shot function and the prepared check must agree on every table row.
    QCOMPARE(letters([&](const own_set &s) { return extended_filter_accepts(ctx, f, s); }),
             expected);
    const ExtendedFilterCheck check(ctx, f);
    QCOMPARE(letters([&](const own_set &s) { return check.accepts(s); }), expected);
    QCOMPARE(check.accepts_all(), all);
}

void TestExtendedFilter::twoThreadsAtOnce()
{
    // The list tests its sets from two threads with one prepared filter.
    std::vector<own_set> sets;
    // 500 copies of the four sets give 2000, in the same A to D order.
    for (int i = 0; i < 500; ++i) {
        for (const own_set &s : c.sets)
            sets.push_back(s);
    }
    c.sets = std::move(sets);
    const PropertyContext &ctx = context();
    const filter f = make_filter(1, 0, 0,
                                 {cond(prop::name, 1, "o"), cond(prop::mytags, 17, "A"),
                                  cond(prop::purchase_date, 9, "24.12.2019")});
    const ExtendedFilterCheck check(ctx, f);
    std::vector<char> first(c.sets.size()), second(c.sets.size());
    const auto run = [&](std::vector<char> &out) {
        for (size_t i = 0; i < c.sets.size(); ++i)
            out[i] = check.accepts(c.sets[i]) ? 1 : 0;
    };
    // Both threads share one const check over the same sets; each writes only to its own vector,
    // so the results must be equal.
    std::thread other(run, std::ref(second));
    run(first);
    other.join();
    QVERIFY(first == second);
    // The first four entries are A to D; only C fails, since "Fire…" has no "o", no tag "a" and no
    // date.
    QCOMPARE(first[0] + first[1] + first[2] + first[3], 3); // A, B by name and date; D by tag
}

void TestExtendedFilter::operatorTexts_data()
{
    QTest::addColumn<qint64>("opera");
    QTest::addColumn<QString>("text");
    // The rows expect one icon number for the text operators, another for the comparisons and a
    // third for the one- and none-of-list operators, with 0 for none.
    QTest::addColumn<int>("icon");
    QTest::newRow("none") << qint64(0) << "- none -" << 0;
    QTest::newRow("contains") << qint64(1) << "contains" << 1;
    QTest::newRow("does not end with") << qint64(8) << "does not end with" << 1;
    QTest::newRow("equal") << qint64(9) << "equal to  =" << 3;
    QTest::newRow("not equal") << qint64(10) << "not equal to  ≠" << 3;
    QTest::newRow("less") << qint64(11) << "less than  <" << 3;
    QTest::newRow("at most") << qint64(12) << "less than or equal to  ≤" << 3;
    QTest::newRow("greater") << qint64(13) << "greater than  >" << 3;
    QTest::newRow("at least") << qint64(14) << "greater than or equal to  ≥" << 3;
    QTest::newRow("one contains") << qint64(15) << "one contains" << 4;
    QTest::newRow("none ends with") << qint64(22) << "none ends with" << 4;
}

void TestExtendedFilter::operatorTexts()
{
    QFETCH(qint64, opera);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QCOMPARE(operator_text(texts, opera), text);
    QCOMPARE(operator_icon(opera), icon);
}

void TestExtendedFilter::propertyTexts()
{
    const Catalogue &catalogue = scope.catalogue();
    // Property 0 is labelled with the "prop_0" text instead of a catalogue label.
    QCOMPARE(condition_property_text(catalogue, texts, 0), texts.text(u"prop_0"));
    QCOMPARE(condition_property_text(catalogue, texts, prop::name), catalogue.label(prop::name));
    QCOMPARE(condition_property_text(catalogue, texts, prop::weight_grams),
             catalogue.label_with_unit(prop::weight_grams));
    // Without this check, a label_with_unit equal to the plain label would make the weight
    // comparison prove nothing.
    QVERIFY(catalogue.label_with_unit(prop::weight_grams) != catalogue.label(prop::weight_grams));
    // Choice properties get their code range appended to the label, " [0-12]" for state.
    QCOMPARE(condition_property_text(catalogue, texts, prop::state),
             catalogue.label(prop::state) + QStringLiteral(" [0-12]"));
    QCOMPARE(condition_property_text(catalogue, texts, prop::purchase_condition),
             catalogue.label(prop::purchase_condition) + QStringLiteral(" [0-5]"));
    // Operator codes outside the known range get icon 0.
    QCOMPARE(operator_icon(23), 0);
    QCOMPARE(operator_icon(-1), 0);
}

// The test runs without creating a GUI application.
QTEST_GUILESS_MAIN(TestExtendedFilter)
#include "test_extended_filter.moc"
