// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/set_info.h"

#include "core/texts.h"
#include "properties/dates.h"
#include "store/cache_records.h"
#include "store/records.h"

#include <QTest>

using namespace tandora;

class TestSetInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withAndWithoutData();
    void availability_data();
    void availability();
    void palettes();
};

void TestSetInfo::withAndWithoutData()
{
    const Texts &texts = british_english_texts();
    collection c;
    c.fmt_date = QStringLiteral("%dd.%mm.%yyyy");
    // The date format uses %dd, %mm and %yyyy tokens, so the last edit of 14 March 2026 prints as
    // "14.03.2026" in edited_line.
    own_set set;
    set.number = QStringLiteral("10030");
    set.version = 1;
    set.last_edit = date_from_civil(2026, 3, 14, 15, 9, 0);
    // With bs pointing at the empty record, describe_set must report has_data false and put the
    // txt_no_data text in received_line.
    set.bs = &empty_bs();

    // A count of 1 leaves copies empty; the later call with 2 yields "2 x".
    set_info none = describe_set(c, set, 1, texts, QStringLiteral("DE"));
    QCOMPARE(none.title, QStringLiteral("10030-1"));
    QCOMPARE(none.copies, QString());
    QCOMPARE(none.edited_line, QStringLiteral("Last edited: 14.03.2026 at 15:09"));
    QCOMPARE(none.received_line, texts.text(u"txt_no_data"));
    QVERIFY(!none.has_data);

    database_bs data;
    data.filedate = date_from_civil(2026, 4, 1, 8, 30, 0);
    data.path_jpg = QStringLiteral("/cache/10030-1.jpg");
    data.database.sets.name = QStringLiteral("Imperial Star Destroyer");
    data.database.sets.theme = QStringLiteral("Star Wars");
    data.database.sets.year = 2002;
    data.database.sets.pieces = 3104;
    // A nonzero notBrickset is what sets unknown_to_brickset in the result.
    data.database.sets.notBrickset = 1;
    // The same set is reused; bs now points at the local record, which must outlive every later
    // describe_set call.
    set.bs = &data;
    const set_info info = describe_set(c, set, 2, texts, QStringLiteral("DE"));
    QCOMPARE(info.copies, QStringLiteral("2 x"));
    QCOMPARE(info.received_line, QStringLiteral("Last retrieved: 01.04.2026 at 08:30"));
    QVERIFY(info.has_data);
    QVERIFY(info.unknown_to_brickset);
    QCOMPARE(info.theme_line, QStringLiteral("Theme: Star Wars")); // no " - " without subtheme
    QCOMPARE(info.year_line, QStringLiteral("Year: 2002"));
    QCOMPARE(info.pieces_line, QStringLiteral("Pieces: 3104"));
    // With no minifigs counted (0), the line shows the gui_none text instead of a number.
    QCOMPARE(info.minifigs_line,
             texts.text(u"VAL_FigAnz") + QStringLiteral(": ") + texts.text(u"gui_none"));
    QCOMPARE(info.preview_path, data.path_jpg);
    // These edits change the record that set.bs points at, so the next describe_set sees the
    // subtheme and two minifigs without rebinding.
    data.database.sets.subtheme = QStringLiteral("Ultimate Collector Series");
    data.database.sets.minifigs = 2;
    set.altern_pieces = 3000; // the set's own count comes first
    const set_info more = describe_set(c, set, 2, texts, QStringLiteral("DE"));
    QCOMPARE(more.theme_line, QStringLiteral("Theme: Star Wars - Ultimate Collector Series"));
    QCOMPARE(more.pieces_line, QStringLiteral("Pieces: 3000"));
    QCOMPARE(more.minifigs_line, texts.text(u"VAL_FigAnz") + QStringLiteral(": 2"));
    // No shop dates are filled yet, so the availability line stays empty.
    QCOMPARE(more.available_line, QString());
    // Only the DE details are read, matching the region passed in; with a first date and no last
    // date the line reads "since" that year.
    data.database.sets.LEGOCom.DE.dateFirstAvailable = QStringLiteral("2019-08-01T00:00:00Z");
    QCOMPARE(describe_set(c, set, 1, texts, QStringLiteral("DE")).available_line,
             QStringLiteral("Available since 2019"));
}

// Each row gives the collection's region, the first and last shop dates as ISO strings, and the
// expected line; an empty expected line means nothing is shown.
void TestSetInfo::availability_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("line");
    const QString y2019 = QStringLiteral("2019-01-01T00:00:00Z");
    const QString y2023 = QStringLiteral("2023-12-31T00:00:00Z");
    QTest::newRow("first and last") << "UK" << y2019 << y2023 << "Available 2019–2023";
    QTest::newRow("still sold") << "US"
                                << "2024-03-01T00:00:00Z"
                                << ""
                                << "Available since 2024";
    // Both dates fall in 2019, so the range collapses to the single year.
    QTest::newRow("one year") << "CA" << y2019 << "2019-06-30T00:00:00Z"
                              << "Available 2019";
    QTest::newRow("no first date") << "DE"
                                   << "" << y2023 << "Available until 2023";
    QTest::newRow("no dates") << "DE"
                              << ""
                              << ""
                              << "";
    // Dates that do not parse give no line at all.
    QTest::newRow("not a date") << "DE"
                                << "20x9-01-01"
                                << "soon"
                                << "";
    // The empty region falls back to the DE details in availability(), yet the line must stay
    // empty, so available_line checks the region itself.
    QTest::newRow("a currency without region") << "" << y2019 << y2023 << "";
}

// The dates of the collection's region only: the other regions carry other dates.
void TestSetInfo::availability()
{
    QFETCH(QString, region);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, line);
    api3_LEGOCom shop;
    // Every region first gets 2001–2002 dates, so reading the wrong region would show "Available
    // 2001–2002" and fail the compare.
    for (api3_LEGOComDetails *other : {&shop.US, &shop.UK, &shop.CA, &shop.DE}) {
        other->dateFirstAvailable = QStringLiteral("2001-01-01T00:00:00Z");
        other->dateLastAvailable = QStringLiteral("2002-01-01T00:00:00Z");
    }
    // Any region other than UK, US or CA, the empty one included, writes its dates into DE.
    api3_LEGOComDetails *in = region == u"UK"   ? &shop.UK
                              : region == u"US" ? &shop.US
                              : region == u"CA" ? &shop.CA
                                                : &shop.DE;
    in->dateFirstAvailable = first;
    in->dateLastAvailable = last;
    QCOMPARE(available_line(shop, region, british_english_texts()), line);
}

void TestSetInfo::palettes()
{
    // The false palette has the lighter head colour, the true palette the darker one; only the
    // true palette has tiles_default set.
    QCOMPARE(panel_colours(false).head, qRgb(244, 205, 149));
    QCOMPARE(panel_colours(true).head, qRgb(138, 104, 56));
    QCOMPARE(panel_colours(true).unknown_title, qRgb(255, 152, 152));
    QVERIFY(panel_colours(true).tiles_default);
    QVERIFY(!panel_colours(false).tiles_default);
}

// A GUI-less main is enough, since only strings and RGB values are compared.
QTEST_GUILESS_MAIN(TestSetInfo)
#include "test_set_info.moc"
