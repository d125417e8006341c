// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline catalogue: Rebrickable's downloaded set and theme lists imported into the compact
// file of the data folder, plain or gzip, a failed import leaving the old file alone, bad lines
// reported and skipped, and the compact file read as hostile input.
#include "brickset_fixture.h"
#include "core/texts.h"
#include "properties/formatting.h"
#include "services/catalogue_import.h"
#include "services/offline_catalogue.h"
#include "test_folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

using namespace tandora;
using tandora::test::read_file;
using tandora::test::write_file;

namespace {

const Texts &british()
{
    // Every text and message below is taken from the British English texts.
    return british_english_texts();
}

QString sample(const char *name)
{
    // Sample download lists live in a subfolder of the shared fixture folder.
    return test::fixture_path(QStringLiteral("rebrickable_downloads_2022-09/") +
                              QString::fromLatin1(name));
}

// The bytes as gzip writes them, fed from a generator so that large files need no buffer.
QByteArray gzipped(const std::function<QByteArray(qint64)> &piece, qint64 pieces)
{
    z_stream z{};
    // Level 1 is enough for test data; windowBits 15 + 16 makes zlib write a gzip header and
    // trailer instead of a zlib one. If setup fails, the result is an empty array.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    QByteArray chunk(1 << 16, '\0');
    // Each piece is produced, compressed and dropped before the next, so only one piece and one 64
    // KiB chunk are held at a time besides the output.
    for (qint64 i = 0; i < pieces; ++i) {
        const QByteArray in = piece(i);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = uInt(in.size());
        // Only the last piece finishes the stream; the earlier ones let deflate keep input back
        // for better matches.
        const int flush = i + 1 == pieces ? Z_FINISH : Z_NO_FLUSH;
        // A chunk that comes back full (avail_out 0) may leave output pending, so the loop repeats
        // until deflate leaves room to spare.
        do {
            z.next_out = reinterpret_cast<Bytef *>(chunk.data());
            z.avail_out = uInt(chunk.size());
            deflate(&z, flush);
            out.append(chunk.constData(), chunk.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    // Releases zlib's state; the finished bytes are already in out.
    deflateEnd(&z);
    return out;
}

QByteArray gzipped(const QByteArray &bytes)
{
    // A whole buffer given as one piece, so the stream is finished right after it.
    return gzipped([&](qint64) { return bytes; }, 1);
}

// Theme 171 has parent 158, so a set in theme 171 gets "Star Wars" as its theme and "Ultimate
// Collector Series" as its subtheme.
const QByteArray themes_csv = "id,name,parent_id\n1,Technic,\n158,Star Wars,\n171,Ultimate "
                              "Collector Series,158\n";

} // namespace

class TestOfflineCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void realSample_data();
    void realSample();
    void gzipFiles();
    void failedImportReplacesNothing_data();
    void failedImportReplacesNothing();
    void badLinesReportedAndSkipped();
    void themeTreesOfAnyShape();
    void damagedCatalogueFile_data();
    void damagedCatalogueFile();
    void lookups();
    void refreshFollowsTheFile();

private:
    // The compact catalogue file, inside the temporary folder of the current test function.
    QString target() const { return m_dir->filePath(QStringLiteral("offline_catalogue.bin")); }
    // Optional so that init() can replace the folder before each test function; emplace destroys
    // the old QTemporaryDir, which removes its files.
    std::optional<QTemporaryDir> m_dir;
};

void TestOfflineCatalogue::init()
{
    // Qt Test calls init() before every test function and every data row, so each starts in a new,
    // empty folder.
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestOfflineCatalogue::realSample_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("year");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("subtheme");
    QTest::addColumn<qint64>("pieces");
    // Checked by hand against the two files.
    QTest::newRow("commas in quotes")
        << "10022-1"
        << "Santa Fe Cars - Set II (dining, observation, or sleeping car)" << qint64(2002)
        << "Train"
        << "9V" << qint64(411);
    QTest::newRow("doubled quotes") << "21166-1"
                                    << "The \"Abandoned\" Mine" << qint64(2020) << "Minecraft"
                                    << "" << qint64(248);
    QTest::newRow("parent theme") << "75192-1"
                                  << "Millennium Falcon" << qint64(2017) << "Star Wars"
                                  << "Ultimate Collector Series" << qint64(7541);
    // A theme two levels below the top one gives the top theme name and joins the lower levels
    // with " - ".
    QTest::newRow("three levels") << "10832-1"
                                  << "Birthday Picnic" << qint64(2017) << "Duplo"
                                  << "Town - My Town" << qint64(19);
    // The key keeps every dash of the set number, not only the last one.
    QTest::newRow("dashes in the number")
        << "113-2-DUMMY-1"
        << "Dummy set for Various 3009 prints For Set 113-2" << qint64(1966) << "Other"
        << "" << qint64(13);
    QTest::newRow("first line") << "001-1"
                                << "Gears" << qint64(1965) << "Technic"
                                << "" << qint64(43);
}

void TestOfflineCatalogue::realSample()
{
    if (!test::fixtures_present())
        QSKIP("the shared samples are not here");
    QFETCH(QString, key);
    // The number passed is stored as the import time and read back below through imported().
    const CatalogueImport r =
        import_catalogue(sample("sets.csv"), sample("themes.csv"), target(), 1765443600, british());
    QVERIFY2(r.ok, qPrintable(r.error));
    // 19,834 lines; 13 name parts packs whose variant is no number ("215-2B").
    QCOMPARE(r.sets, qint64(19821));
    QCOMPARE(r.ignored, qint64(13));
    QCOMPARE(r.themes, qint64(458));
    QCOMPARE(r.skipped, qint64(0));
    QVERIFY(r.problems.isEmpty());

    OfflineCatalogue catalogue;
    catalogue.set_path(target());
    QVERIFY(catalogue.refresh());
    QCOMPARE(catalogue.size(), qint64(19821));
    QCOMPARE(catalogue.imported(), qint64(1765443600));
    const std::optional<qint64> at = catalogue.find(key);
    QVERIFY(at);
    const catalogue_entry e = catalogue.at(*at);
    QTEST(e.name.toString(), "name");
    QTEST(e.year, "year");
    QTEST(e.theme.toString(), "theme");
    QTEST(e.subtheme.toString(), "subtheme");
    QTEST(e.pieces, "pieces");
    // A set whose variant is not a number is left out of the file, not just counted.
    QVERIFY(!catalogue.find(u"215-2B"));
}

void TestOfflineCatalogue::gzipFiles()
{
    if (!test::fixtures_present())
        QSKIP("the shared samples are not here");
    // The names say nothing: a gzip file is told by its first bytes.
    const QString sets = m_dir->filePath(QStringLiteral("sets.csv.gz"));
    const QString themes = m_dir->filePath(QStringLiteral("themes.csv"));
    write_file(sets, gzipped(read_file(sample("sets.csv"))));
    write_file(themes, gzipped(read_file(sample("themes.csv"))));
    const CatalogueImport r = import_catalogue(sets, themes, target(), 0, british());
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.sets, qint64(19821));
    OfflineCatalogue catalogue;
    catalogue.set_path(target());
    // The return value of refresh() is not checked; the lookup below shows that the file was read.
    catalogue.refresh();
    QCOMPARE(catalogue.at(*catalogue.find(u"10294-1")).name, u"Titanic");
}

void TestOfflineCatalogue::failedImportReplacesNothing_data()
{
    QTest::addColumn<QByteArray>("sets");
    QTest::addColumn<QByteArray>("themes");
    QTest::addColumn<QString>("said");

    // A valid set list used where a theme list is expected; its errors name the missing "id"
    // column.
    const QByteArray good = "set_num,name,year,theme_id,num_parts\n10294-1,Titanic,2021,1,9092\n";
    // A theme list used as the set list lacks the set_num column, and the error names it.
    QTest::newRow("theme list as set list") << themes_csv << themes_csv << "set_num";
    QTest::newRow("only the header") << QByteArray("set_num,name,year,theme_id,num_parts\n")
                                     << themes_csv << british().text(u"cat_no_sets");
    QTest::newRow("set list as theme list") << good << good << "\"id\"";
    QByteArray cut = gzipped(good);
    // Chopping 12 bytes removes the 8-byte gzip trailer and part of the compressed data.
    cut.chop(12);
    QTest::newRow("cut gzip") << cut << themes_csv << british().text(u"cat_damaged_archive");
    // A gzip header followed by bytes that do not inflate.
    QTest::newRow("gzip of garbage") << QByteArray("\x1f\x8b\x08\x00garbage", 12) << themes_csv
                                     << british().text(u"cat_damaged_archive");
    QTest::newRow("empty file") << QByteArray() << themes_csv << "set_num";
    // A small archive that unpacks to more than a catalogue file can be stops at the bound.
    const QByteArray zeros(1 << 20, '0');
    const QByteArray bomb =
        gzipped([&](qint64) { return zeros; }, max_catalogue_unpacked / zeros.size() + 2);
    QTest::newRow("unpacks too large") << bomb << themes_csv << british().text(u"cat_too_large");
}

void TestOfflineCatalogue::failedImportReplacesNothing()
{
    QFETCH(QByteArray, sets);
    QFETCH(QByteArray, themes);
    QFETCH(QString, said);
    // An earlier catalogue with one entry and import time 7 must still be there, byte for byte,
    // after the failed import.
    const QByteArray old = catalogue_file_bytes({{.key = QStringLiteral("1-1")}}, 7);
    write_file(target(), old);
    const QString sets_path = m_dir->filePath(QStringLiteral("sets.csv"));
    const QString themes_path = m_dir->filePath(QStringLiteral("themes.csv"));
    write_file(sets_path, sets);
    write_file(themes_path, themes);
    const CatalogueImport r = import_catalogue(sets_path, themes_path, target(), 9, british());
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(said), qPrintable(r.error));
    QCOMPARE(read_file(target()), old);
    // The message built from a failed result starts with the cat_not_imported text.
    QVERIFY(catalogue_import_message(r, british(), NumberFormat())
                .startsWith(british().text(u"cat_not_imported")));
    // Nothing of the failed import is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 3);
}

void TestOfflineCatalogue::badLinesReportedAndSkipped()
{
    // A byte-order mark, CRLF line ends and an extra img_url column must all be accepted.
    const QByteArray sets = "\xEF\xBB\xBF"
                            "set_num,name,year,theme_id,num_parts,img_url\r\n"
                            "10294-1,Titanic,2021,1,9092,https://x\r\n"
                            "75192-1,Millennium Falcon,2017,171\r\n"             // too few values
                            "6210-1,Jabba's Sail Barge,two thousand,158,782\r\n" // year
                            "7140-1,\"X-wing, Fighter,1999,158,263\r\n"          // open quote
                            "10294-1,Titanic again,2021,1,9092,\r\n"             // twice
                            "215-2B,Bricks,1960,1,0,\r\n"                        // no set variant
                            "\r\n"
                            "10030-1,\"Imperial \"\"Star\"\" Destroyer\",2002,171,3096,\r\n";
    std::vector<catalogue_set> read;
    const CatalogueImport r = read_catalogue(sets, themes_csv, QStringLiteral("sets.csv"),
                                             QStringLiteral("themes.csv"), british(), &read);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(read.size(), size_t(2));
    QCOMPARE(read[1].name, QStringLiteral("Imperial \"Star\" Destroyer"));
    QCOMPARE(read[1].theme, QStringLiteral("Star Wars"));
    QCOMPARE(read[1].subtheme, QStringLiteral("Ultimate Collector Series"));
    // Four lines skipped and reported; the "215-2B" line is counted apart as ignored and not
    // reported, and the blank line is neither.
    QCOMPARE(r.skipped, qint64(4));
    QCOMPARE(r.ignored, qint64(1));
    // A problem text is the file name, txt_import_line with '@' replaced by the line number, a
    // space, then the reason text.
    const auto problem = [](int line, const char16_t *reason) {
        return QStringLiteral("sets.csv, ") +
               british().text(u"txt_import_line").replace(u'@', QString::number(line)) + u' ' +
               british().text(reason);
    };
    QCOMPARE(r.problems,
             (QStringList{problem(3, u"cat_line_values"), problem(4, u"cat_line_number"),
                          problem(5, u"cat_line_values"), problem(6, u"cat_line_twice")}));
    CatalogueImport shown = r;
    // Marked as succeeded so the message lists the skipped count and the problems instead of the
    // failure.
    shown.ok = true;
    const QString message = catalogue_import_message(shown, british(), NumberFormat());
    QVERIFY(message.contains(
        QString(british().text(u"cat_skipped")).replace(u'@', QStringLiteral("4"))));
    QVERIFY(message.contains(r.problems.last()));
}

void TestOfflineCatalogue::themeTreesOfAnyShape()
{
    // A parent that is missing ends the way up; one that leads round in a circle too.
    const QByteArray themes = "id,name,parent_id\n"
                              "5,Orphan,99\n"
                              "6,Ring A,7\n"
                              "7,Ring B,6\n"
                              "8,Top,\n9,Middle,8\n10,Leaf,9\n";
    // Set 4-1 names theme 404, which the list does not hold.
    const QByteArray sets = "set_num,name,year,theme_id,num_parts\n"
                            "1-1,A,2000,5,1\n2-1,B,2000,6,1\n3-1,C,2000,10,1\n4-1,D,2000,404,1\n";
    std::vector<catalogue_set> read;
    const CatalogueImport r =
        read_catalogue(sets, themes, QStringLiteral("s"), QStringLiteral("t"), british(), &read);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(read.size(), size_t(4));
    // The walk up stops at the missing parent 99, leaving the orphan as the top theme with no
    // subtheme.
    QCOMPARE(read[0].theme, QStringLiteral("Orphan"));
    // From Ring A the walk reaches Ring B, whose parent Ring A has been seen, so Ring B becomes
    // the top theme and Ring A the subtheme.
    QCOMPARE(read[1].theme + u'|' + read[1].subtheme, QStringLiteral("Ring B|Ring A"));
    // Leaf's chain is Leaf, Middle, Top: Top is the theme and the lower levels are joined with " -
    // ".
    QCOMPARE(read[2].theme + u'|' + read[2].subtheme, QStringLiteral("Top|Middle - Leaf"));
    // An unknown theme leaves both texts empty, but the set is still read.
    QCOMPARE(read[3].theme + read[3].subtheme, QString());
}

void TestOfflineCatalogue::damagedCatalogueFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Two valid rows; each damaged variant below changes this file in one way.
    const QByteArray good = catalogue_file_bytes(
        {{.key = QStringLiteral("10294-1"), .name = QStringLiteral("Titanic")},
         {.key = QStringLiteral("75192-1"), .name = QStringLiteral("Millennium Falcon")}},
        0);
    QTest::newRow("empty") << QByteArray();
    // The first four bytes are the magic; any other bytes mark a file of some other kind.
    QTest::newRow("other magic") << QByteArray(good).replace(0, 4, "XXXX");
    QTest::newRow("cut") << good.chopped(1);
    // One byte more or less must fail, so the file must have exactly the size its contents give.
    QTest::newRow("longer") << good + "x";
    QByteArray count = good;
    // Byte 8 set to 100 claims more rows than the remaining bytes can hold.
    count[8] = 100;
    QTest::newRow("more rows than bytes") << count;
    QByteArray offset = good;
    offset[24 + 4] = char(0xff); // the first name far beyond the texts
    QTest::newRow("text beyond the block") << offset;
    QByteArray swapped = good;
    // The two rows swapped: the keys no longer ascend.
    const QByteArray first = swapped.mid(24, 32);
    // The rows start at offset 24 and are 32 bytes each, so the second row begins at 56.
    swapped.replace(24, 32, swapped.mid(56, 32));
    swapped.replace(56, 32, first);
    QTest::newRow("keys out of order") << swapped;
    QByteArray empty_key = good;
    // Bytes 16 and 17 of the first row are zeroed, which gives that row an empty key.
    empty_key[24 + 16] = 0;
    empty_key[24 + 17] = 0;
    QTest::newRow("empty key") << empty_key;
}

void TestOfflineCatalogue::damagedCatalogueFile()
{
    QFETCH(QByteArray, bytes);
    OfflineCatalogue catalogue;
    // A rejected file must set an error, leave no rows, and leave find() with nothing to find.
    QVERIFY(!catalogue.take(bytes));
    QVERIFY(!catalogue.error().isEmpty());
    QCOMPARE(catalogue.size(), qint64(0));
    QVERIFY(!catalogue.find(u"10294-1"));
}

void TestOfflineCatalogue::lookups()
{
    // Unsorted, a key twice (the first kept), a key too long for a row (left out).
    OfflineCatalogue catalogue;
    // The rows are given unsorted; taking the bytes must still succeed.
    QVERIFY(catalogue.take(catalogue_file_bytes(
        {{.key = QStringLiteral("7140-1"), .name = QStringLiteral("X-wing")},
         {.key = QStringLiteral("10294-1"), .name = QStringLiteral("Titanic"), .year = 2021},
         {.key = QStringLiteral("7140-1"), .name = QStringLiteral("second")},
         {.key = QString(600, u'9'), .name = QStringLiteral("long")},
         {.key = QStringLiteral("10294-2"), .name = QStringLiteral("Ünïcödé ✓"), .pieces = -5}},
        0)));
    // Five entries give three rows: the second "7140-1" and the 600-character key are left out.
    QCOMPARE(catalogue.size(), qint64(3));
    QCOMPARE(catalogue.at(*catalogue.find(u"7140-1")).name, u"X-wing");
    QCOMPARE(catalogue.at(*catalogue.find(u"10294-2")).name, u"Ünïcödé ✓");
    // A negative piece count is read back as 0.
    QCOMPARE(catalogue.at(*catalogue.find(u"10294-2")).pieces, qint64(0));
    QCOMPARE(catalogue.at(*catalogue.find(u"10294-1")).year, qint64(2021));
    // Keys compare as text, so the order is "10294-1", "10294-2", "7140-1": "5" falls before row 2
    // and "8" past the end at 3.
    QCOMPARE(catalogue.lower_bound(u"10294"), qint64(0));
    QCOMPARE(catalogue.lower_bound(u"5"), qint64(2));
    QCOMPARE(catalogue.lower_bound(u"8"), qint64(3));
    // find() needs the whole key; a prefix only locates a position through lower_bound().
    QVERIFY(!catalogue.find(u"10294"));
}

void TestOfflineCatalogue::refreshFollowsTheFile()
{
    OfflineCatalogue catalogue;
    catalogue.set_path(target());
    // refresh() returns true only when it reloaded: here no file exists, so it returns false and
    // the catalogue stays empty.
    QVERIFY(!catalogue.refresh()); // no file: empty, as it was
    write_file(target(), catalogue_file_bytes({{.key = QStringLiteral("1-1")}}, 0));
    QVERIFY(catalogue.refresh());
    QCOMPARE(catalogue.size(), qint64(1));
    // The file has not changed since the last refresh, so it is not read again.
    QVERIFY(!catalogue.refresh()); // read only when it changed
    write_file(target(), "garbage");
    // A changed but unreadable file still counts as reloaded: the rows are dropped and an error is
    // set.
    QVERIFY(catalogue.refresh());
    QCOMPARE(catalogue.size(), qint64(0));
    QVERIFY(!catalogue.error().isEmpty());
    QFile::remove(target());
    // After the file is removed, refresh() returns false.
    QVERIFY(!catalogue.refresh());
}

// Qt Test's main runs each private slot in turn without creating a GUI application.
QTEST_GUILESS_MAIN(TestOfflineCatalogue)
#include "test_offline_catalogue.moc"
