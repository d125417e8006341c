// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"
#include "core/texts.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"
#include "exchange/set_export.h"
#include "exchange/set_import.h"
#include "property_fixture.h"
#include "sample_collection.h"
#include "store/flat_fields.h"

#include <QTest>

#include <vector>

using namespace tandora;

// The own CSV keeps every field of every set: an export read back and exported again gives the
// same bytes, and the texts come back exactly.
class TestCsvRoundTrip : public QObject, public test::PropertyFixture
{
    Q_OBJECT

    ExchangeFormats formats;

    // Exports every set of `from` in the own CSV format. The fixture's collection c is swapped for
    // `from` during the export and put back afterwards. The export therefore uses from's format
    // settings, and later calls still see the fixture's own collection. The count of exported sets
    // is not used.
    QByteArray own_csv(const collection &from)
    {
        std::vector<const own_set *> sets;
        for (const own_set &s : from.sets)
            sets.push_back(&s);
        qint64 exported = 0;
        const collection saved = c;
        c = from; // the formats of the collection exported
        const QByteArray text =
            export_text(format_index::own_csv, formats.at(format_index::own_csv), context(), sets,
                        {}, QString(), &exported);
        c = saved;
        return text;
    }

    // Imports the text into a copy of formats_from whose sets are emptied first, so the format
    // settings match those of the export while every set comes from the text. The text is split at
    // ';', and the callback given to import_sets always answers true.
    collection imported(const collection &formats_from, const QByteArray &text)
    {
        collection into = formats_from;
        into.sets.clear();
        const ImportResult result =
            import_sets(parse_csv(text, u';'), format_index::own_csv,
                        formats.at(format_index::own_csv), into, texts, clock, [] { return true; });
        // The check sits in a lambda because a failing QVERIFY2 returns from the function it is
        // in, which only compiles in a function returning void. On failure the problems are
        // printed and into is still returned.
        [&] { QVERIFY2(result.problems.isEmpty(), qPrintable(result.problems.join(u'\n'))); }();
        return into;
    }

private Q_SLOTS:
    void everyFieldComesBackByteForByte_data();
    void everyFieldComesBackByteForByte();
};

void TestCsvRoundTrip::everyFieldComesBackByteForByte_data()
{
    QTest::addColumn<QString>("decimal_mark");
    QTest::newRow("decimal comma") << ",";
    QTest::newRow("decimal point") << ".";
}

void TestCsvRoundTrip::everyFieldComesBackByteForByte()
{
    QFETCH(QString, decimal_mark);
    collection source = test::full_collection(texts);
    // A set without a number is never stored (the editor refuses it, the import skips it).
    std::erase_if(source.sets, [](const own_set &s) { return s.number.isEmpty(); });
    // Each data row sets the collection's decimal mark, so both marks go through export and
    // import.
    source.fmt_decimal = decimal_mark == QStringLiteral(",") ? 44 : 46;
    // The copy of the first set gets field separators, list bars, quotes, backslashes, a line
    // break and a non-ASCII number, all text that the CSV and its list fields must escape. The
    // price 12.5 has a fraction, so its decimal mark is written out.
    own_set awkward = source.sets[0];
    awkward.number = QStringLiteral("4000-α");
    awkward.notes = QStringLiteral("C:\\new\\table; \"quoted\" \\a34 \\n literal\nline two");
    awkward.location = QStringLiteral("Shelf | left; top");
    awkward.mytags = {QStringLiteral("a|b"), QStringLiteral("c;d"), QStringLiteral("e\\f")};
    awkward.documents = {QStringLiteral("~/x;y|z.pdf"), QStringLiteral("/tmp/back\\slash.pdf")};
    awkward.purc.price = 12.5;
    awkward.sell.price = 0;
    awkward.color = 0x123456;
    source.sets.push_back(awkward);

    const QByteArray first = own_csv(source);
    const collection back = imported(source, first);
    // Equal counts show that no row was skipped, since the sets without a number were removed
    // above.
    QCOMPARE(back.sets.size(), source.sets.size());
    // Exporting the imported collection must give the first export byte for byte.
    QCOMPARE(own_csv(back), first);

    // The awkward set was appended last, so it is found by back() as long as the import keeps the
    // order of the rows.
    const own_set &read = back.sets.back();
    QCOMPARE(read.notes, awkward.notes);
    QCOMPARE(read.location, awkward.location);
    QCOMPARE(read.mytags, awkward.mytags);
    QCOMPARE(read.documents, awkward.documents);
    QCOMPARE(read.purc.price, 12.5);
    QCOMPARE(read.color, awkward.color);
    QCOMPARE(read.number, awkward.number);
}

QTEST_GUILESS_MAIN(TestCsvRoundTrip)
#include "test_csv_round_trip.moc"
