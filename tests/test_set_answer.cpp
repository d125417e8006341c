// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "services/set_answer.h"
#include "store/json_reader.h"
#include "test_folders.h"

#include <QTest>

using namespace tandora;

namespace {

// Parses the text and fills an api3; on failure it warns and still returns the answer, so a bad
// sample shows up as a warning and then as a compare failure.
api3 read_answer(const QByteArray &text)
{
    JsonDocument document;
    api3 answer;
    if (!document.parse(text) || !document.fill(answer))
        qWarning("not read: %s", qPrintable(document.error()));
    return answer;
}

} // namespace

class TestSetAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void as_the_service_writes_data();
    void as_the_service_writes();
    void texts_read_back();
};

// Every set of a real answer, cut out as an answer of its own in the service's layout: read
// and written again, the bytes are the service's, whichever members it left out.
void TestSetAnswer::as_the_service_writes_data()
{
    QTest::addColumn<QByteArray>("text");
    // Without the samples the data function skips, and so do the rows.
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not there");
    const QList<QByteArray> lines =
        test::read_file(
            test::fixture_path(QStringLiteral("brickset_getSets_avido_608matches.json")))
            .split('\n');
    // The service's opening for an answer of one match, four spaces per level; each cut-out set is
    // wrapped in it and a matching close.
    const QByteArray head =
        "{\n    \"status\": \"success\",\n    \"matches\": 1,\n    \"sets\": [\n";
    QByteArray set;
    int sets = 0;
    // A set starts at a line of exactly eight spaces and "{" and ends at "}" or "},"; lines
    // between are kept verbatim, so this depends on the sample's indentation.
    for (const QByteArray &line : lines) {
        if (line == "        {")
            set.clear();
        set += line + '\n';
        if (line == "        }" || line == "        },") {
            // Drops the newline, plus the comma after "},", so the set ends at "}" before "\n
            // ]\n}\n" closes the answer.
            set.chop(line.endsWith(',') ? 2 : 1);
            const api3 answer = read_answer(head + set + "\n    ]\n}\n");
            // Each row is named after the set number read back from its own text.
            QTest::newRow(qPrintable(answer.sets.number)) << head + set + "\n    ]\n}\n";
            ++sets;
        }
    }
    // The sample must yield exactly 50 sets.
    QCOMPARE(sets, 50);
}

void TestSetAnswer::as_the_service_writes()
{
    QFETCH(QByteArray, text);
    // Read and written again, the text must come back byte for byte.
    QCOMPARE(set_file_text(read_answer(text).sets), text);
}

// What the program and the generators put into a set reads back unchanged: quotes,
// backslashes, line breaks, control characters, letters beyond ASCII, and every member.
void TestSetAnswer::texts_read_back()
{
    api3_sets set;
    set.setID = 31042;
    set.number = QStringLiteral("10497");
    set.numberVariant = 2;
    set.name = QStringLiteral("Château \"Grand\" \\ Café\n\t\x01 ✓ 🧱");
    set.year = 2023;
    set.theme = QStringLiteral("Icons");
    set.themeGroup = QStringLiteral("Model making");
    set.subtheme = QStringLiteral("Space");
    set.category = QStringLiteral("Normal");
    set.released = 1;
    set.pieces = 2807;
    set.minifigs = 4;
    set.image.thumbnailURL = QStringLiteral("https://images.example/small/10497-2.jpg");
    set.image.imageURL = QStringLiteral("https://images.example/large/10497-2.jpg");
    set.bricksetURL = QStringLiteral("https://example.org/sets/10497-2");
    set.collection = {
        .owned = 1, .wanted = 1, .qtyOwned = 2, .rating = 4, .notes = QStringLiteral("a\"b")};
    set.collections = {.ownedBy = 12345, .wantedBy = 678};
    set.LEGOCom.US.retailPrice = 99.99;
    set.LEGOCom.UK.dateFirstAvailable = QStringLiteral("2023-08-01T00:00:00Z");
    // 0.1 + 0.2 has no exact binary form and differs from 0.3, so an exact read-back shows doubles
    // are written with every digit they need.
    set.LEGOCom.DE = {.retailPrice = 0.1 + 0.2,
                      .dateFirstAvailable = QStringLiteral("2023-08-03T00:00:00Z"),
                      .dateLastAvailable = QStringLiteral("2025-12-31T00:00:00Z")};
    set.rating = 4.7;
    set.reviewCount = 3;
    set.packagingType = QStringLiteral("{Not specified}");
    set.availability = QStringLiteral("Retail - limited");
    set.instructionsCount = 3;
    set.additionalImageCount = 41;
    // 99 as the upper age must read back as given.
    set.ageRange = {.min = 18, .max = 99};
    set.dimensions = {.height = 48.1, .width = 58.2, .depth = 12.3, .weight = 3.456};
    set.barcode = {.EAN = QStringLiteral("5702017419527"), .UPC = QStringLiteral("673419379251")};
    set.extendedData = {
        .notes = QStringLiteral("line one\r\nline two"),
        .tags = {QStringLiteral("Space"), QStringLiteral("Astronaut|n"), QStringLiteral("Ünïcödé")},
        .description = QStringLiteral("<p>A \"quoted\" <b>text</b></p>")};
    // Fractional seconds in the time text.
    set.lastUpdated = QStringLiteral("2024-01-09T21:00:01.523Z");

    const QByteArray text = set_file_text(set);
    const api3 answer = read_answer(text);
    QCOMPARE(answer.status, QStringLiteral("success"));
    QCOMPARE(answer.matches, 1);
    const api3_sets &back = answer.sets;
    QCOMPARE(back.name, set.name);
    QCOMPARE(back.collection.notes, set.collection.notes);
    QCOMPARE(back.LEGOCom.DE.retailPrice, set.LEGOCom.DE.retailPrice);
    QCOMPARE(back.extendedData.tags, set.extendedData.tags);
    QCOMPARE(back.extendedData.notes, set.extendedData.notes);
    QCOMPARE(back.extendedData.description, set.extendedData.description);
    QCOMPARE(back.ageRange.max, 99);
    // Every other member too: what reads back writes the same text.
    QCOMPARE(set_file_text(back), text);
    // The set sits inside "sets" at eight spaces, with setID its first member at twelve.
    QVERIFY(text.contains("\n    \"sets\": [\n        {\n            \"setID\": 31042,\n"));
}

QTEST_GUILESS_MAIN(TestSetAnswer)
#include "test_set_answer.moc"
