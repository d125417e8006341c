// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "editing/pick_lists.h"
#include "property_fixture.h"
#include "setlist/quick_filter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

// Registers QuickFilter so it can serve as a QTest data column.
Q_DECLARE_METATYPE(tandora::QuickFilter)

namespace {

using Q = QuickFilter;

// A filter form filled step by step.
struct Form
{
    // Each call overwrites one slot, so a later call on the same field replaces an earlier one.
    QuickFilter f;

    Form &text(Q::Field field, const char *t)
    {
        f.fields[field] = QString::fromUtf8(t);
        return *this;
    }
    Form &choose(Q::Choice choice, qint64 entry, const char *t = "", bool negated = false)
    {
        // One pick holds the entry position, its text and the negation flag together.
        f.choices[choice] = {entry, QString::fromUtf8(t), negated};
        return *this;
    }
    Form &not_(Q::Choice choice, qint64 entry, const char *t = "")
    {
        return choose(choice, entry, t, true);
    }
    Form &tick(Q::Box box)
    {
        f.boxes[box] = true;
        return *this;
    }
    // The implicit conversion lets a Form stand wherever a data row expects a QuickFilter.
    operator QuickFilter() const { return f; }
};

own_set owned(const char *number, qint64 state = state_code::sealed, qint64 templ = 0)
{
    own_set s;
    s.number = QString::fromLatin1(number);
    s.version = 1;
    s.state = state;
    s.template_ = templ;
    // Every date starts as no_date, so only sets that assign one have a reminder or a purchase or
    // sale date.
    s.reminder_date = no_date;
    s.purc.date = no_date;
    s.sell.date = no_date;
    return s;
}

QJsonObject set_data_json(const char *number, int year, const char *name, const char *group,
                          const char *theme, const char *subtheme, const char *packaging,
                          const char *availability, const QStringList &tags)
{
    // numberVariant 1 makes the key number-1, matching the owned sets.
    QJsonObject set{{"number", number},
                    {"numberVariant", 1},
                    {"year", year},
                    {"name", name},
                    {"theme", theme},
                    {"packagingType", packaging},
                    {"availability", availability}};
    // An empty group or subtheme is left out, so 75060's path starts with the theme and 8880's
    // path has no subtheme part.
    if (*group)
        set.insert("themeGroup", group);
    if (*subtheme)
        set.insert("subtheme", subtheme);
    set.insert("extendedData", QJsonObject{{"tags", QJsonArray::fromStringList(tags)}});
    return set;
}

// The same order as c.sets in initTestCase, because listed returns keys in collection order.
const QStringList all_keys = {"10270-1", "10909-1", "6210-1", "10030-1",
                              "8880-1",  "75060-1", "40001-1"};

QStringList all_but(const QStringList &gone)
{
    QStringList out = all_keys;
    // Removing in place keeps the remaining keys in all_keys order.
    out.removeIf([&](const QString &k) { return gone.contains(k); });
    return out;
}

} // namespace

class TestQuickFilter : public QObject, public test::PropertyFixture
{
    Q_OBJECT

    QTemporaryDir dir;

    // The keys of the sets the filter lets pass, in collection order. The prepared check is
    // asked with and (when it says it needs none) without the set's texts, and must agree
    // with the one-set entry point; a disagreement shows up as an extra entry.
    QStringList listed(const QuickFilter &filter) const
    {
        // One prepared check is reused for every set.
        const QuickFilterCheck check(filter);
        QStringList out;
        for (const own_set &s : c.sets) {
            const bool rejected = check.rejects(s, make_filter_texts(s));
            // Texts are dropped only when the check says it needs none; if that claim is wrong,
            // the result changes and an extra entry appears.
            if (!check.wants_texts() && check.rejects(s, filter_texts()) != rejected)
                out.append(QStringLiteral("texts needed for ") + set_key(s));
            if (quick_filter_rejects(filter, s) != rejected)
                out.append(QStringLiteral("entry points differ for ") + set_key(s));
            if (!rejected)
                out.append(set_key(s));
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase();
    void filters_data();
    void filters();
    void active_data();
    void active();
    void clearCollected();
    void filterTexts();
    void tables();
};

void TestQuickFilter::initTestCase()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    cache.set_up_folders(dir.path() + u'/');
    // Writes the real records, among them 10270-1 and 10909-1.
    test::write_fixture_set_files(cache.cache_folder());
    const QString folder = cache.cache_folder();
    test::write_set_file(folder,
                         set_data_json("10030", 2012, "Imperial Star Destroyer", "Licensed",
                                       "Star Wars", "Ultimate Collector Series", "Box", "Retail",
                                       {"Star Destroyer", "Darth Vader|n", "Emperor Palpatine|n"}));
    test::write_set_file(folder, set_data_json("8880", 2010, "Super Car", "Technical", "Technic",
                                               "", "", "", {"Supercar"}));
    // No theme group: the theme path starts with the theme.
    test::write_set_file(folder, set_data_json("75060", 2015, "Slave I", "", "Star Wars",
                                               "Ultimate Collector Series", "Box", "LEGO exclusive",
                                               {"Boba Fett|n"}));

    // 10270-1 and 10909-1 carry the real records (Bookshop 2020, Heart Box 2020); 6210-1 and
    // 40001-1 have no set data.
    own_set bookshop = owned("10270");
    bookshop.template_ = template_code::sealed;
    bookshop.purc.platform = "Shop A";
    bookshop.purc.person = "Anna";
    bookshop.purc.condition = 1;
    bookshop.location = "Shelf";
    bookshop.addition = "Top";
    bookshop.mygroup = "Modular";
    bookshop.completeness = 1;
    bookshop.packaging = 1;
    bookshop.instructions = 2;
    bookshop.mytags = {"Display", "Winter"};

    own_set heart = owned("10909", state_code::sold, template_code::sold);
    // Differs from "Shop A" only in case, which the exact drop-down compare must tell apart.
    heart.purc.platform = "shop a";
    heart.purc.condition = 2;
    heart.sell.platform = "eBay";
    heart.sell.person = "Bert";
    heart.location = "Attic";
    heart.completeness = 2;
    heart.to_sell = 1;
    heart.notes = "gift";
    // The only real reminder date among the sets.
    heart.reminder_date = 1700000000;

    own_set loose = owned("6210", state_code::opened);
    loose.mytags = {"star wars"};

    own_set wanted = owned("10030", state_code::none, template_code::wishlist);
    wanted.mytags = {"Display"};
    wanted.reminder_date = -2; // no date, whatever the number

    own_set lent = owned("8880", state_code::lent_out);
    lent.location = "Shelf";
    // date_limit does not count as a reminder either.
    lent.reminder_date = date_limit;

    c.sets = {bookshop,
              heart,
              loose,
              wanted,
              lent,
              owned("75060", state_code::lost),
              owned("40001", state_code::given_away)};
    cache.load_cache(c);
    // Index 3 is the wishlist set 10030-1, and index 2 (6210-1) has no record, so its year is 0.
    QCOMPARE(set_data(c.sets[3]).year, qint64(2012)); // the cache holds what the cases rely on
    QCOMPARE(set_data(c.sets[2]).year, qint64(0));
}

void TestQuickFilter::filters_data()
{
    QTest::addColumn<QuickFilter>("filter");
    QTest::addColumn<QStringList>("expected");

    const auto row = [](const char *name, const QuickFilter &f, const QStringList &expected) {
        QTest::newRow(name) << f << expected;
    };

    // An empty form passes every set.
    row("empty form", Form(), all_keys);

    // Text fields: contained anywhere, letter case aside; an empty value contains nothing.
    row("set number anywhere in the key", Form().text(Q::set_number, "10"),
        {"10270-1", "10909-1", "6210-1", "10030-1"});
    row("set number with its variant", Form().text(Q::set_number, "30-1"), {"10030-1"});
    row("name in any case", Form().text(Q::name, "Star"), {"10030-1"});
    row("name upper case", Form().text(Q::name, "DESTROYER"), {"10030-1"});
    // "Bookshop" has no "a", and 6210-1 and 40001-1 have no name at all.
    row("name not in sets without data", Form().text(Q::name, "a"),
        {"10909-1", "10030-1", "8880-1", "75060-1"});
    // Parts are joined with " / " and compared in lower case.
    row("theme path across the parts", Form().text(Q::theme, "star wars / ultimate"),
        {"10030-1", "75060-1"});
    row("theme path with the group", Form().text(Q::theme, "Licensed / Star"), {"10030-1"});
    // Only 10030-1 has a theme group in front of Star Wars; 75060-1's path starts with "star wars"
    // and has nothing before it.
    row("theme path has no leading separator", Form().text(Q::theme, " / star wars"), {"10030-1"});
    // No path ends with a separator, so text ending in " /" can only match between two parts; no
    // set has such a part here.
    row("theme path has no trailing separator", Form().text(Q::theme, "duplo /"), {});
    // Entries are searched raw, with their "|n" suffix.
    row("catalogue tags, raw entries", Form().text(Q::tags, "vader"), {"10030-1"});
    // 6210-1's own tag "star wars" is not searched here.
    row("catalogue tags ignore own tags", Form().text(Q::tags, "star"), {"10030-1"});
    row("own tags ignore catalogue tags", Form().text(Q::own_tags, "star"), {"6210-1"});
    row("own tags in any case", Form().text(Q::own_tags, "DISPLAY"), {"10270-1", "10030-1"});
    row("catalogue tags filter when own tags match",
        Form().text(Q::own_tags, "display").text(Q::tags, "destroyer"), {"10030-1"});
    row("each tag field counts its own matches",
        Form().text(Q::own_tags, "star").text(Q::tags, "star"), {});

    // Year rule; sets without set data have year 0 and always fail.
    row("year exact", Form().text(Q::year, "2012"), {"10030-1"});
    row("year none of that year", Form().text(Q::year, "2011"), {});
    // Both bounds are inclusive: 2010 and 2012.
    row("year range", Form().text(Q::year, "2010-2012"), {"10030-1", "8880-1"});
    // Open at the top; the two sets with year 0 fail.
    row("year lower bound", Form().text(Q::year, "2010-"),
        {"10270-1", "10909-1", "10030-1", "8880-1", "75060-1"});
    // Year 0 fails even though it is below the upper bound.
    row("year upper bound", Form().text(Q::year, "-2015"), {"10030-1", "8880-1", "75060-1"});
    row("year range with blanks", Form().text(Q::year, "2011 - 2015"), {"10030-1", "75060-1"});
    // Without a number, only the year-0 sets are dropped.
    row("year no number lists every set with a year", Form().text(Q::year, "abc"),
        {"10270-1", "10909-1", "10030-1", "8880-1", "75060-1"});
    // The leading number is read and the rest is ignored.
    row("year number at the start", Form().text(Q::year, "2015abc"), {"75060-1"});
    row("year and a text field", Form().text(Q::year, "2010-").text(Q::theme, "star"),
        {"10030-1", "75060-1"});

    // Text drop-downs compare exactly; negated, every other set passes, empty fields too.
    row("platform exact", Form().choose(Q::platform, 1, "Shop A"), {"10270-1"});
    // A negated pick also passes sets whose field is empty.
    row("platform negated", Form().not_(Q::platform, 1, "Shop A"), all_but({"10270-1"}));
    // "eBay" is 10909-1's sale platform, which this drop-down does not look at.
    row("platform of the purchase only", Form().choose(Q::platform, 1, "eBay"), {});
    row("seller", Form().choose(Q::seller, 1, "Anna"), {"10270-1"});
    row("seller negated", Form().not_(Q::seller, 1, "Anna"), all_but({"10270-1"}));
    // The entry position is 2, but for a text drop-down only the text is compared.
    row("location", Form().choose(Q::location, 2, "Shelf"), {"10270-1", "8880-1"});
    row("location negated", Form().not_(Q::location, 2, "Shelf"), all_but({"10270-1", "8880-1"}));
    row("addition", Form().choose(Q::addition, 1, "Top"), {"10270-1"});
    row("own category negated", Form().not_(Q::own_category, 1, "Modular"), all_but({"10270-1"}));
    // 8880-1 has an empty packaging type, and 6210-1 and 40001-1 have no record.
    row("package type", Form().choose(Q::package_type, 1, "Box"),
        {"10270-1", "10909-1", "10030-1", "75060-1"});
    row("package type negated", Form().not_(Q::package_type, 1, "Box"),
        {"6210-1", "8880-1", "40001-1"});
    row("availability exact", Form().choose(Q::availability, 2, "Retail"), {"10909-1", "10030-1"});
    // "Retail" does not match "Retail - limited", nor the other way round.
    row("availability longer text", Form().choose(Q::availability, 3, "Retail - limited"),
        {"10270-1"});
    row("availability negated", Form().not_(Q::availability, 2, "Retail"),
        all_but({"10909-1", "10030-1"}));

    // Coded drop-downs compare the entry's position with the code.
    row("condition", Form().choose(Q::condition, 2), {"10909-1"});
    row("condition negated", Form().not_(Q::condition, 2), all_but({"10909-1"}));
    row("state", Form().choose(Q::state, 10), {"10909-1"});
    row("state negated", Form().not_(Q::state, 12), all_but({"75060-1"}));
    row("completeness", Form().choose(Q::completeness, 1), {"10270-1"});
    row("completeness negated", Form().not_(Q::completeness, 1), all_but({"10270-1"}));
    // Template 2 matches only the wishlist set 10030-1.
    row("template", Form().choose(Q::template_code, 2), {"10030-1"});
    row("template negated", Form().not_(Q::template_code, 2), all_but({"10030-1"}));

    // Minifigure tags: one entry equals the text; there is no negation box.
    row("figure tag member", Form().choose(Q::figure_tags, 2, "Darth Vader"), {"10030-1"});
    // Part of a tag is no match.
    row("figure tag is no part match", Form().choose(Q::figure_tags, 2, "Darth"), {});
    row("figure tag ignores a negation", Form().not_(Q::figure_tags, 2, "Darth Vader"),
        {"10030-1"});
    // Entry 0 means no value, so a negation box alone filters nothing.
    row("negation without a value", Form().not_(Q::location, 0), all_keys);

    // Only-with boxes.
    row("packaging", Form().tick(Q::packaging), {"10270-1"});
    row("instructions", Form().tick(Q::instructions), {"10270-1"});
    row("for sale", Form().tick(Q::to_sell), {"10909-1"});
    row("notes", Form().tick(Q::notes), {"10909-1"});
    // Only 10909-1 passes; −2, date_limit and no_date do not count as dates.
    row("reminder, only real dates", Form().tick(Q::reminder), {"10909-1"});
    // Sealed, opened and lent-out sets count as owned; sold, wishlist, lost and given-away sets do
    // not.
    row("still owned", Form().tick(Q::present), {"10270-1", "6210-1", "8880-1"});

    row("every element must pass",
        Form().choose(Q::location, 2, "Shelf").tick(Q::present).tick(Q::packaging), {"10270-1"});
}

void TestQuickFilter::filters()
{
    QFETCH(QuickFilter, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(listed(filter), expected);
}

void TestQuickFilter::active_data()
{
    QTest::addColumn<QuickFilter>("filter");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("wants_texts");

    // Only the text fields here (set number and catalogue tags) need the set's texts; year,
    // drop-downs and boxes do not.
    QTest::newRow("empty") << QuickFilter(Form()) << false << false;
    QTest::newRow("negation box alone") << QuickFilter(Form().not_(Q::seller, 0)) << false << false;
    QTest::newRow("set number") << QuickFilter(Form().text(Q::set_number, "1")) << true << true;
    QTest::newRow("catalogue tags") << QuickFilter(Form().text(Q::tags, "x")) << true << true;
    QTest::newRow("year") << QuickFilter(Form().text(Q::year, "2012")) << true << false;
    QTest::newRow("drop-down") << QuickFilter(Form().choose(Q::state, 1)) << true << false;
    QTest::newRow("box") << QuickFilter(Form().tick(Q::present)) << true << false;
}

void TestQuickFilter::active()
{
    QFETCH(QuickFilter, filter);
    QFETCH(bool, active);
    QFETCH(bool, wants_texts);
    QCOMPARE(filter.active(), active);
    const QuickFilterCheck check(filter);
    QCOMPARE(check.active(), active);
    QCOMPARE(check.wants_texts(), wants_texts);
}

void TestQuickFilter::clearCollected()
{
    Form form;
    for (const quick_choice_def &def : quick_choice_table())
        form.not_(def.choice, 2, "Shelf");
    form.text(Q::name, "Star").tick(Q::present);
    QuickFilter filter = form;
    filter.clear_collected();

    for (const quick_choice_def &def : quick_choice_table()) {
        const Q::pick &p = filter.choices[def.choice];
        // Collected drop-downs go back to entry 0 with no text; coded ones keep entry 2 and their
        // text.
        QCOMPARE(p.entry, def.collected ? qint64(0) : qint64(2));
        QCOMPARE(p.text, def.collected ? QString() : QStringLiteral("Shelf"));
        QVERIFY(p.negated); // the negation box is not refilled
    }
    // Text fields and boxes are left as they were.
    QCOMPARE(filter.fields[Q::name], QStringLiteral("Star"));
    QVERIFY(filter.boxes[Q::present]);

    // A chosen seller goes back to the first entry: every seller is listed again.
    QuickFilter seller = Form().choose(Q::seller, 1, "Anna");
    seller.clear_collected();
    QVERIFY(!seller.active());
    // With no active element, listed must return every key in order.
    QCOMPARE(listed(seller), all_keys);
}

void TestQuickFilter::filterTexts()
{
    const filter_texts wanted = make_filter_texts(c.sets[3]);
    QCOMPARE(wanted.set_key, QStringLiteral("10030-1"));
    // Names are stored in lower case.
    QCOMPARE(wanted.name, QStringLiteral("imperial star destroyer"));
    // Group, theme and subtheme joined with " / ", all in lower case.
    QCOMPARE(wanted.theme_path, QStringLiteral("licensed / star wars / ultimate collector series"));
    // Catalogue tags keep their "|n" suffixes.
    QCOMPARE(wanted.tags, QStringList({"star destroyer", "darth vader|n", "emperor palpatine|n"}));
    QCOMPARE(wanted.mytags, QStringList({"display"}));

    const filter_texts loose = make_filter_texts(c.sets[2]);
    // A set without a record still gets its key and lower-cased own tags, with an empty name,
    // theme path and tag list.
    QCOMPARE(loose.set_key, QStringLiteral("6210-1"));
    QVERIFY(loose.name.isEmpty());
    QVERIFY(loose.theme_path.isEmpty());
    QVERIFY(loose.tags.isEmpty());
    QCOMPARE(loose.mytags, QStringList({"star wars"}));
}

void TestQuickFilter::tables()
{
    const Texts &t = texts;
    QSet<QByteArray> names;
    // Checks that each title key exists and that each command-line name is unique across fields,
    // boxes and drop-downs, since one set is shared.
    const auto named = [&](const char16_t *key, const char *cli_name) {
        QVERIFY2(t.contains(key), qPrintable(QString::fromUtf16(key)));
        QVERIFY2(!names.contains(cli_name), cli_name);
        names.insert(cli_name);
    };
    for (const quick_field_def &def : quick_field_table())
        named(def.title_key, def.cli_name);
    for (const quick_box_def &def : quick_box_table())
        named(def.title_key, def.cli_name);

    // A coded drop-down offers a fixed list of choices; the others offer collected values,
    // and both lists are the pick rows of the same title.
    const PickLists picks(t);
    for (const quick_choice_def &def : quick_choice_table()) {
        named(def.title_key, def.cli_name);
        const pick_row &row = picks.row(def.pick_row);
        QCOMPARE(row.title, t.text(def.title_key));
        // Only drop-downs that compare codes offer a fixed list; all others are filled from
        // collected values.
        QCOMPARE(def.collected, def.compare != PickCompare::code);
        // A pick row of kind choice belongs to exactly the code-comparing drop-downs.
        QCOMPARE(row.kind == pick_row::choice, def.compare == PickCompare::code);
        // A drop-down reads set data exactly when its pick row is a catalogue text row.
        QCOMPARE(def.set_data, row.kind == pick_row::catalogue_text);
    }
}

QTEST_GUILESS_MAIN(TestQuickFilter)
#include "test_quick_filter.moc"
