// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace tandora;

namespace {

// One group of icons fetched the same way: the name used in test row names and as the label on the
// contact sheet, the indexes to ask for, and the lookup that turns an index into an icon. Every
// per-icon test and the sheet walk families(), so a group added there is checked everywhere.
struct Family
{
    QString name;
    QList<int> indexes;
    QIcon (*icon)(int);
};

// These four adapters give each lookup the int-to-QIcon shape that Family::icon needs. button_at
// casts the index to the Button enum. application_at ignores its argument, since there is one
// application icon.
QIcon template_at(int i)
{
    return artwork::template_icon(i);
}
QIcon marker_at(int i)
{
    return artwork::marker_icon(i);
}
QIcon button_at(int i)
{
    return artwork::button(static_cast<artwork::Button>(i));
}
QIcon application_at(int)
{
    return artwork::application_icon();
}

// Returns count consecutive integers starting at from. For example, range(1, 3) gives 1, 2, 3. A
// count of zero or less gives an empty list, so that family would add no rows.
QList<int> range(int from, int count)
{
    QList<int> result;
    for (int i = from; i < from + count; ++i)
        result.append(i);
    return result;
}

// Every picture the program asks for, family by family; -1 in links is the generic link.
QList<Family> families()
{
    // Link indexes run from 0 to link_icon_count() − 1. Then -1 is appended, so the generic icon
    // is drawn and compared with the others too.
    QList<int> links = range(0, artwork::link_icon_count());
    links.append(-1);
    // Markers start at 1 and take marker_count() − 1 entries, because marker 0 is a null icon
    // (tableSizes checks this). The status bar lists only odd fields, since every even field gives
    // a null icon. Templates stop at 5, because code 6 falls back to template 0's image.
    return {
        {QStringLiteral("templates"), range(0, 6), template_at},
        {QStringLiteral("markers"), range(1, artwork::marker_count() - 1), marker_at},
        {QStringLiteral("row colours"), range(0, artwork::row_colour_count()),
         artwork::row_colour_swatch},
        {QStringLiteral("kinds"), range(0, artwork::kind_icon_count()), artwork::kind_icon},
        {QStringLiteral("buttons"), range(0, artwork::button_count), button_at},
        {QStringLiteral("status bar"), {1, 3, 5, 7, 9, 11, 13}, artwork::status_icon},
        {QStringLiteral("links"), links, artwork::link_icon},
        {QStringLiteral("application"), {0}, application_at},
    };
}

QImage image_of(const QIcon &icon, int size)
{
    // QImage equality also compares the format. Converting to ARGB32 makes two renders compare by
    // their pixels alone.
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Opaque pixels whose brightness stands clearly apart from the background.
int pixels_standing_out(const QImage &image, const QColor &background)
{
    // Counts pixels whose alpha is above 200 and whose grey level is at least 60 away from the
    // background's. For example, against white (grey 255), a pixel of grey 180 counts and one of
    // grey 210 does not. Half-transparent edge pixels never count.
    int count = 0;
    const int ground = qGray(background.rgb());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 200 && qAbs(qGray(pixel) - ground) >= 60)
                ++count;
        }
    return count;
}

// These are the two backgrounds an icon must read on, shared by the readability check and the
// contact sheet.
const QColor light_ground(0xffffff);
const QColor dark_ground(0x2d2f33);

// The sheet layout in pixels. In each cell, the 16, 32 and 48 pixel renders stack from 8 below the
// line's top with 6 pixel gaps, ending 8 + 22 + 38 + 54 = 122 below it. The index label sits under
// them.
constexpr int label_width = 120, cell = 56, per_line = 17, cell_height = 124;

// Each family takes ceil(size / 17) lines; for example, 31 markers take 2 lines. The 8 extra
// pixels pad the panel's bottom. draw_panel fills exactly this height, so both must use the same
// line formula.
int panel_height()
{
    int lines = 0;
    for (const Family &family : families())
        lines += (int(family.indexes.size()) + per_line - 1) / per_line;
    return lines * cell_height + 8;
}

void draw_panel(QPainter &p, int top, int width, const QColor &ground, const QColor &ink)
{
    int y = top;
    // The panel's ground is filled first, so transparent parts of the icons show this colour.
    p.fillRect(0, top, width, panel_height(), ground);
    p.setPen(ink);
    for (const Family &family : families()) {
        p.drawText(8, y + 20, family.name);
        for (int n = 0; n < family.indexes.size(); ++n) {
            const int index = family.indexes[n];
            const QIcon icon = family.icon(index);
            // Entry n goes to column n % 17 and line n / 17 of the family's block. For example, n
            // = 20 lands in column 3 of the second line, 120 + 3·56 = 288 pixels from the left
            // edge.
            const int x = label_width + (n % per_line) * cell;
            const int cell_top = y + (n / per_line) * cell_height;
            int row = cell_top + 8;
            for (const int size : {16, 32, 48}) {
                // Each size is centred across the cell's 56 pixels and placed below the previous
                // one with a 6 pixel gap.
                p.drawPixmap(x + (cell - size) / 2, row, icon.pixmap(size));
                row += size + 6;
            }
            p.drawText(QRect(x, row - 4, cell, 14), Qt::AlignCenter, QString::number(index));
        }
        // Moves down by the number of lines this family used, matching panel_height's formula.
        y += ((int(family.indexes.size()) + per_line - 1) / per_line) * cell_height;
    }
}

void save_contact_sheet(const QString &path)
{
    // The width holds a full line of cells plus an 8 pixel margin: 120 + 17·56 + 8 = 1080. Below
    // the light and dark panels, a 270 pixel strip holds the larger pictures.
    constexpr int width = label_width + per_line * cell + 8, pictures = 270;
    const int panel = panel_height();
    QImage sheet(width, 2 * panel + pictures, QImage::Format_ARGB32);
    sheet.fill(light_ground);
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    // The light panel is drawn above the dark one, each with ink that contrasts with its ground,
    // so every icon appears on both backgrounds.
    draw_panel(p, 0, width, light_ground, QColor(0x333333));
    draw_panel(p, panel, width, dark_ground, QColor(0xdddddd));
    const int top = 2 * panel + 10;
    p.fillRect(0, 2 * panel, width / 2, pictures, dark_ground);
    p.drawPixmap(20, top, artwork::placeholder_picture(240));
    p.drawPixmap(220, top + 100, artwork::placeholder_picture(140));
    // The application icon's sizes go left to right from 560, with 12 pixel gaps. After 128 is
    // drawn, x is 942, so 256 would reach 1198 and the loop stops before drawing it.
    int x = width / 2 + 20;
    for (const int size : {16, 22, 32, 48, 64, 128, 256}) {
        if (x + size > width)
            break;
        p.drawPixmap(x, top, artwork::application_icon().pixmap(size));
        x += size + 12;
    }
    p.end();
    // QVERIFY2 inside this void helper returns from it on failure and reports the path that could
    // not be written.
    QVERIFY2(sheet.save(path), qPrintable(path));
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void tableSizes();
    void everyIconIsDrawnAtEverySize_data();
    void everyIconIsDrawnAtEverySize();
    void iconsInAFamilyDiffer_data();
    void iconsInAFamilyDiffer();
    void swatchTopLeftPixelIsTheStoredColour_data();
    void swatchTopLeftPixelIsTheStoredColour();
    void indexesOutsideTheTablesGiveDefinedIcons();
    void iconsAreMadeOnce();
    void placeholderHasTheAskedHeight_data();
    void placeholderHasTheAskedHeight();
    void scalableMarkIsTheIcon_data();
    void scalableMarkIsTheIcon();
};

// The sheet is written only when the environment variable is set, and its value is the output
// path. Running in cleanupTestCase, it comes after every test, and a normal run writes nothing.
void TestArtwork::cleanupTestCase()
{
    if (qEnvironmentVariableIsSet("TANDORA_ARTWORK_SHEET"))
        save_contact_sheet(qEnvironmentVariable("TANDORA_ARTWORK_SHEET"));
}

// Pins the table lengths that families() and the out-of-range checks derive their indexes from. It
// also checks that button_count covers every Button value up to picture_again.
void TestArtwork::tableSizes()
{
    QCOMPARE(artwork::marker_count(), 32);
    QCOMPARE(artwork::row_colour_count(), 7);
    QCOMPARE(artwork::kind_icon_count(), 8);
    QCOMPARE(artwork::link_icon_count(), 10);
    QCOMPARE(artwork::button_count, int(artwork::Button::picture_again) + 1);
    QVERIFY(artwork::marker_icon(0).isNull());
}

void TestArtwork::everyIconIsDrawnAtEverySize_data()
{
    // One row per icon, named like "kinds 3", so a failure names the family and the index.
    QTest::addColumn<QIcon>("icon");
    for (const Family &family : families())
        for (const int index : family.indexes)
            QTest::addRow("%s %d", qPrintable(family.name), index) << family.icon(index);
}

void TestArtwork::everyIconIsDrawnAtEverySize()
{
    QFETCH(QIcon, icon);
    QVERIFY(!icon.isNull());
    // The icon must list each square size 16, 22, 32 and 48 among its available sizes.
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 22, 32, 48})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    for (const int size : {16, 32}) {
        const QImage image = image_of(icon, size);
        QCOMPARE(image.size(), QSize(size, size));
        // Readable on a light list and on a dark one.
        QVERIFY(pixels_standing_out(image, light_ground) >= size / 2);
        // With the threshold size / 2, at least 8 pixels at 16 and 16 pixels at 32 must stand out
        // on each ground. An icon drawn only in tones within 60 grey levels of either background
        // fails one of the two checks.
        QVERIFY(pixels_standing_out(image, dark_ground) >= size / 2);
    }
    // Asking for 16×16 at ratio 2.0 must give 32×32 device pixels tagged with that ratio, so the
    // pixmap is painted at 16 logical pixels.
    const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.size(), QSize(32, 32));
}

void TestArtwork::iconsInAFamilyDiffer_data()
{
    // One row per family carries both lists. The indexes serve only to name a failing pair.
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<QIcon>>("icons");
    for (const Family &family : families()) {
        QList<QIcon> icons;
        for (const int index : family.indexes)
            icons.append(family.icon(index));
        QTest::addRow("%s", qPrintable(family.name)) << family.indexes << icons;
    }
}

void TestArtwork::iconsInAFamilyDiffer()
{
    QFETCH(QList<int>, indexes);
    QFETCH(QList<QIcon>, icons);
    // Each unordered pair is compared once at 16 pixels. A family of n icons makes n(n−1)/2
    // comparisons; the 31 markers, for example, make 465.
    for (qsizetype i = 0; i < icons.size(); ++i)
        for (qsizetype j = i + 1; j < icons.size(); ++j)
            QVERIFY2(image_of(icons[i], 16) != image_of(icons[j], 16),
                     qPrintable(QStringLiteral("%1 and %2").arg(indexes[i]).arg(indexes[j])));
}

void TestArtwork::swatchTopLeftPixelIsTheStoredColour_data()
{
    QTest::addColumn<int>("index");
    // Starts at 1 because index 0 is the "no colour" entry, whose row_colour is -1 (checked among
    // the out-of-range indexes).
    for (int j = 1; j < artwork::row_colour_count(); ++j)
        QTest::addRow("swatch %d", j) << j;
}

void TestArtwork::swatchTopLeftPixelIsTheStoredColour()
{
    QFETCH(int, index);
    const qint64 stored = artwork::row_colour(index);
    QVERIFY(stored >= 0 && stored <= 0xffffff);
    // The stored value keeps red in its low byte and blue in its high byte. For example, a stored
    // 0x0000ff is expected as pure red.
    const QColor expected(int(stored & 0xff), int(stored >> 8 & 0xff), int(stored >> 16 & 0xff));
    const QIcon swatch = artwork::row_colour_swatch(index);
    for (const int size : {16, 22, 32, 48})
        QCOMPARE(image_of(swatch, size).pixelColor(0, 0), expected);
    QCOMPARE(swatch.pixmap(QSize(16, 16), 2.0).toImage().pixelColor(0, 0), expected);
    // Each colour must differ from every earlier one, so across all rows no two swatches share a
    // stored colour.
    for (int other = 1; other < index; ++other)
        QVERIFY(artwork::row_colour(other) != stored);
}

void TestArtwork::indexesOutsideTheTablesGiveDefinedIcons()
{
    // Every code outside 0..5, negatives and a value beyond the int range included, must draw the
    // same image as template 0.
    const QImage free_template = image_of(artwork::template_icon(0), 16);
    for (const qint64 code : {-1LL, 6LL, 1LL << 40})
        QCOMPARE(image_of(artwork::template_icon(code), 16), free_template);

    // 32 equals marker_count(), so the first index past the table gives a null icon, as do
    // negative and very large ones.
    for (const qint64 index : {-1LL, 32LL, 1LL << 40})
        QVERIFY(artwork::marker_icon(index).isNull());

    // Index 0 and every index outside the table give -1 and the same "no colour" swatch. 7 is
    // row_colour_count().
    QCOMPARE(artwork::row_colour(0), -1);
    const QImage no_colour = image_of(artwork::row_colour_swatch(0), 16);
    for (const int index : {-1, 7, 1000}) {
        QCOMPARE(artwork::row_colour(index), -1);
        QCOMPARE(image_of(artwork::row_colour_swatch(index), 16), no_colour);
    }

    const QImage no_kind = image_of(artwork::kind_icon(0), 16);
    for (const int index : {-2, -1, 8})
        QCOMPARE(image_of(artwork::kind_icon(index), 16), no_kind);

    // Button values cast from -1 and from button_count lie just outside the enum's range and give
    // null icons.
    QVERIFY(artwork::button(static_cast<artwork::Button>(-1)).isNull());
    QVERIFY(artwork::button(static_cast<artwork::Button>(artwork::button_count)).isNull());

    // Status icons exist only for the odd fields 1 to 13. Every even field, as well as -1, 15 and
    // 16, gives a null icon.
    for (const int field : {-1, 0, 2, 4, 6, 8, 10, 12, 14, 15, 16})
        QVERIFY2(artwork::status_icon(field).isNull(), qPrintable(QString::number(field)));

    const QImage generic = image_of(artwork::link_icon(-1), 16);
    // Unknown link indexes fall back to the generic icon. 10 equals link_icon_count(), so it is
    // the first index past the table.
    for (const int index : {10, 99, -7})
        QCOMPARE(image_of(artwork::link_icon(index), 16), generic);
}

void TestArtwork::iconsAreMadeOnce()
{
    // Equal cache keys show that repeated calls return the same icon data, not a new drawing. The
    // template fallback for 99 shares template 0's data outright.
    QCOMPARE(artwork::marker_icon(5).cacheKey(), artwork::marker_icon(5).cacheKey());
    QCOMPARE(artwork::template_icon(99).cacheKey(), artwork::template_icon(0).cacheKey());
    QCOMPARE(artwork::placeholder_picture(140).cacheKey(),
             artwork::placeholder_picture(140).cacheKey());
}

void TestArtwork::placeholderHasTheAskedHeight_data()
{
    // Expected sizes keep width at three quarters of height: 240 gives 180 and 140 gives 105. A
    // huge height is capped at 2048 high by 1536 wide. Zero and negative heights expect a null
    // pixmap, written here as an invalid QSize.
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("size");
    QTest::newRow("set previews") << 240 << QSize(180, 240);
    QTest::newRow("figure tiles") << 140 << QSize(105, 140);
    QTest::newRow("tiny") << 1 << QSize(1, 1);
    QTest::newRow("huge") << 100000 << QSize(1536, 2048);
    QTest::newRow("zero") << 0 << QSize();
    QTest::newRow("negative") << -240 << QSize();
}

void TestArtwork::placeholderHasTheAskedHeight()
{
    QFETCH(int, height);
    QFETCH(QSize, size);
    const QPixmap picture = artwork::placeholder_picture(height);
    // An invalid expected size marks the rows where the picture must be null.
    if (!size.isValid()) {
        QVERIFY(picture.isNull());
        return;
    }
    QCOMPARE(picture.size(), size);
    const QImage image = picture.toImage();
    // Both opposite corners must be fully opaque, so the picture covers its whole rectangle.
    for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 255);
}

void TestArtwork::scalableMarkIsTheIcon_data()
{
    QTest::addColumn<int>("size");
    // These render sizes lie below and above the 64 pixels at which the SVG is drawn, so the mark
    // is scaled both down and up.
    for (const int size : {32, 64, 256})
        QTest::addRow("%d", size) << size;
}

// The SVG of the icon theme is the same painting as the icon the program shows: rendered at a
// size, it matches that size of the icon but for the smoothing of the edges.
void TestArtwork::scalableMarkIsTheIcon()
{
    QFETCH(int, size);
    // The mark is painted once into an in-memory SVG at 64×64, with a matching view box, so the
    // renderer can scale it to any target.
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(64, 64));
    generator.setViewBox(QRect(0, 0, 64, 64));
    QPainter painter(&generator);
    artwork::draw_application_mark(painter, 64);
    painter.end();

    // The renderer parses the bytes just written. render() without a bounds rectangle fills the
    // whole target image.
    QSvgRenderer renderer(svg.data());
    QVERIFY(renderer.isValid());
    // Both images use premultiplied ARGB, so their channels compare in the same representation.
    QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    renderer.render(&p);
    p.end();
    const QImage icon = artwork::application_icon()
                            .pixmap(QSize(size, size), 1.0)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(icon.size(), drawn.size());
    int far_apart = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb a = icon.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            // The difference is the largest gap over the four channels, and a pixel counts as far
            // apart above 48. At 64 pixels, fewer than 64·64/50 = 81 such pixels are allowed.
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            far_apart += difference > 48 ? 1 : 0;
        }
    }
    // Only edge pixels may differ much.
    QVERIFY2(far_apart < size * size / 50, qPrintable(QString::number(far_apart)));
}

QTEST_MAIN(TestArtwork)
#include "ui_test_artwork.moc"
