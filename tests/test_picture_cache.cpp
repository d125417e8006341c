// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/picture_cache.h"
#include "figures/picture_decode.h"

#include "core/clock.h"

#include "test_folders.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace tandora;

namespace {

// A red to blue diagonal gradient, so the top left stays red in any scaled or decoded copy, which
// the colour check relies on.
QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, Qt::red);
    g.setColorAt(1, Qt::blue);
    p.fillRect(image.rect(), g);
    return image;
}

// Encodes with Qt's image writers into memory; if a format cannot be written, the bytes stay
// empty, hence the emptiness check on the JPEG.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Bitwise reflected CRC-32, as PNG chunks need; 0u - (crc & 1u) is all ones only when the low bit
// is set, so the polynomial is XORed in only then.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG signature and header declaring a picture of w × h, and a tiny data chunk.
QByteArray png_declaring(quint32 w, quint32 h)
{
    // A chunk is its big-endian data length, its type, its data and the CRC of type plus data.
    const auto chunk = [](const QByteArray &type, const QByteArray &data) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        QByteArray body = type + data;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(crc32(body), crc.data());
        return out + body + crc;
    };
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(w, ihdr.data());
    qToBigEndian<quint32>(h, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 6; // RGBA
    // The data chunk stays tiny whatever size IHDR declares, so only the declared size tests how
    // the decoder handles dimensions.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", QByteArray::fromHex("789c030000000001")) + chunk("IEND", {});
}

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesRealPictures();
    void hostileFiles_data();
    void hostileFiles();
    void cacheReloadsReplacesAndTrims();
    void placeholderAndReport();
};

void TestPictureCache::decodesRealPictures()
{
    const QByteArray jpeg = encoded(gradient(800, 600), "JPG");
    QVERIFY(!jpeg.isEmpty());
    // The smallest DCT size that still covers the target: 1/4 gives 150 rows for 140.
    QCOMPARE(decode_picture(jpeg, QSize(0, 140)).size(), QSize(200, 150));
    // At 160 rows, 1/4 gives 150 and falls short, so 1/2 with 300 rows is used.
    QCOMPARE(decode_picture(jpeg, QSize(0, 160)).size(), QSize(400, 300));
    // A target width of 90: 1/8 gives 100 × 75, the smallest size still at least 90 wide.
    QCOMPARE(decode_picture(jpeg, QSize(90, 0)).size(), QSize(100, 75));
    QCOMPARE(decode_picture(jpeg).size(), QSize(800, 600));
    const QImage colours = decode_picture(jpeg, QSize(0, 600));
    // Loose bounds allow for JPEG loss.
    QVERIFY(qRed(colours.pixel(5, 5)) > 200 && qBlue(colours.pixel(5, 5)) < 60);

    QImage alpha(40, 30, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 200, 30, 128));
    // Exact pixel equality shows that both colour and alpha come back unchanged.
    const QImage png = decode_picture(encoded(alpha, "PNG"));
    QCOMPARE(png.size(), QSize(40, 30));
    QCOMPARE(png.pixel(3, 3), qRgba(10, 200, 30, 128));
}

void TestPictureCache::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray jpeg = encoded(gradient(400, 300), "JPG");
    const QByteArray png = encoded(gradient(400, 300), "PNG");
    QTest::newRow("text named .jpg") << QByteArray("<html>not found</html>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("jpeg marker only") << QByteArray("\xff\xd8\xff", 3);
    QTest::newRow("jpeg header only") << jpeg.left(200);
    QTest::newRow("png cut in the data") << png.left(png.size() / 2);
    // Declares 10,000,000,000 pixels.
    QTest::newRow("png bomb 100000 x 100000") << png_declaring(100000, 100000);
    QTest::newRow("png of zero width") << png_declaring(0, 10);
}

void TestPictureCache::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    // No crash and no huge allocation; a cut JPEG may still show what arrived.
    const QImage image = decode_picture(bytes, QSize(0, 140));
    // The bound is the area of the real test pictures, 400 × 300 = 120,000 pixels.
    QVERIFY(image.isNull() || qint64(image.width()) * image.height() <= 400 * 300);
}

void TestPictureCache::cacheReloadsReplacesAndTrims()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.jpg"));
    const QString b = dir.filePath(QStringLiteral("b.png"));
    test::write_file(a, encoded(gradient(800, 600), "JPG"));
    test::write_file(b, encoded(gradient(300, 400), "PNG"));
    FixedClock clock(1000);
    // total() counts 4 bytes per pixel; the limit is in MB of 1,000,000 bytes, as the report's
    // 1.00 for 500 × 500 shows.
    PictureCache cache(1, clock); // 1 MB

    // 800 × 140 ÷ 600 is 186.67; the width is truncated to 186.
    QCOMPARE(cache.get(a, 0, 140).size(), QSize(186, 140)); // 140 × 800 ÷ 600
    QCOMPARE(cache.count(), 1);
    QCOMPARE(cache.total(), 186 * 140 * 4);
    // Another height replaces the copy of the other size.
    QCOMPARE(cache.get(a, 0, 240).size(), QSize(320, 240));
    QCOMPARE(cache.count(), 1);
    QCOMPARE(cache.total(), 320 * 240 * 4);
    // With both sizes given, the picture is scaled to exactly that size, not keeping its aspect.
    QCOMPARE(cache.get(a, 50, 50).size(), QSize(50, 50));
    // Width only: 600 × 100 ÷ 800 = 75 rows.
    QCOMPARE(cache.get(a, 100, 0).size(), QSize(100, 75));

    // A changed file is read again.
    test::write_file(a, encoded(gradient(80, 80), "JPG"));
    // Same path, new content: 80 × 80 scaled to a width of 100 gives 100 × 100.
    QCOMPARE(cache.get(a, 100, 0).size(), QSize(100, 100));
    // A missing or empty file gives nothing.
    QVERIFY(cache.get(dir.filePath(QStringLiteral("none.jpg")), 0, 140).isNull());

    // Over the limit: in use or used lately stays; idle for more than 10 s goes, oldest first.
    const QImage big = cache.get(b, 600, 800); // 1.92 MB
    QVERIFY(!big.isNull());
    // get marks a path in use until release; both are in use, so nothing goes although the total
    // is over the limit.
    cache.trim();
    QCOMPARE(cache.count(), 2);
    cache.release(a);
    clock.set(1010);
    cache.trim();
    QCOMPARE(cache.count(), 2); // idle for exactly 10 s: not yet
    clock.set(1011);
    cache.trim();
    QCOMPARE(cache.count(), 1); // a is gone; b, on screen, stays although over the limit
    QVERIFY(!cache.contains(a));
    cache.release(b);
    cache.trim();
    QCOMPARE(cache.count(), 1); // just released: idle for less than 10 s
    clock.set(1022);
    cache.trim();
    // 1022 is 11 s after b's release at 1011, so b goes too.
    QCOMPARE(cache.count(), 0);
    QCOMPARE(cache.total(), 0);
}

void TestPictureCache::placeholderAndReport()
{
    FixedClock clock(0);
    // Three caches with 1 MB limits each, a shared clock and a 180 × 240 placeholder that stands
    // in for missing files.
    PictureCaches caches(1, 1, 1, clock, gradient(180, 240));
    const QString figlist = QString::fromUtf16(placeholder_figlist);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("sw0001.png"));
    // The missing file shows the placeholder under the figlist key, at height 240 unscaled: 180 ×
    // 240.
    QCOMPARE(caches.figure_list.show(missing, 0, 240, figlist).size(), QSize(180, 240));
    // Scaled to 140 rows: 180 × 140 ÷ 240 = 105.
    QCOMPARE(caches.figure_previews.show(missing, 0, 140, QString::fromUtf16(placeholder_figprev))
                 .size(),
             QSize(105, 140));
    caches.figure_list.release(figlist);
    clock.set(100000);
    const QString big = dir.filePath(QStringLiteral("big.png"));
    test::write_file(big, encoded(gradient(1000, 1000), "PNG"));
    caches.figure_list.show(big, 1000, 1000);
    caches.figure_list.release(big);
    clock.set(200000);
    caches.figure_list.trim();
    // The placeholder survives the trim although it was released earlier and has been idle longer
    // than big.
    QVERIFY(caches.figure_list.contains(figlist));
    QVERIFY(!caches.figure_list.contains(big));
    // 500 × 500 × 4 = 1,000,000 bytes, reported as 1.00.
    caches.set_previews.get(big, 500, 500);
    // One line per cache, each ending in \r: count, then used and limit in MB to two decimals; 105
    // × 140 × 4 gives 0.06 and 180 × 240 × 4 gives 0.17.
    QCOMPARE(picture_cache_report(caches, QStringLiteral("Pictures")),
             QStringLiteral("Pictures:\rSP x 1 = 1.00 / 1 MB\rFP x 1 = 0.06 / 1 MB\r"
                            "FB x 1 = 0.17 / 1 MB\r"));
}

QTEST_MAIN(TestPictureCache)
#include "test_picture_cache.moc"
