// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"
#include "core/commands.h"
#include "dark_palette.h"
#include "download_area.h"
#include "fake_services.h"
#include "figure_fixture.h"
#include "figure_tiles.h"
#include "figures/picture_cache.h"
#include "filter_panel.h"
#include "info_panel.h"
#include "running_program.h"
#include "text_window.h"
#include "url_catcher.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <optional>

using namespace tandora;

namespace {

// The expected texts are looked up in the British English table, the language init marks as
// chosen.
const Texts &british()
{
    return british_english_texts();
}

// Cached set data in the shape write_set_file stores, with variant 1, year 2002 and 3104 pieces
// fixed; the set's key is the number plus "-1", so "10030" shows as 10030-1.
QJsonObject set_answer(const QString &number, const QString &name, const QString &theme,
                       const QString &subtheme, int minifigs)
{
    return QJsonObject{
        {QStringLiteral("number"), number},     {QStringLiteral("numberVariant"), 1},
        {QStringLiteral("name"), name},         {QStringLiteral("theme"), theme},
        {QStringLiteral("subtheme"), subtheme}, {QStringLiteral("year"), 2002},
        {QStringLiteral("pieces"), 3104},       {QStringLiteral("minifigs"), minifigs}};
}

// panel_colours gives QRgb values while palettes hold QColor, so the comparisons go through this.
QColor rgb(QRgb colour)
{
    return QColor::fromRgb(colour);
}

// A preview to look at: a town house front under a sky.
void write_house_picture(const QString &path)
{
    // Fronts start at x = 30, 175 and 320, each 130 wide; the middle one starts 40 lower and is 40
    // shorter, so all three end at y = 320, where the grey street begins.
    QImage picture(480, 360, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(1, QColor(230, 240, 250));
    p.fillRect(picture.rect(), sky);
    p.fillRect(QRect(0, 320, 480, 40), QColor(90, 90, 90));
    const QColor fronts[] = {QColor(170, 60, 50), QColor(220, 190, 120), QColor(60, 110, 90)};
    for (int house = 0; house < 3; ++house) {
        const QRect front(30 + house * 145, 90 + house % 2 * 40, 130, 230 - house % 2 * 40);
        p.fillRect(front, fronts[house]);
        // A dark band 14 high over each front, 6 wider on either side.
        p.fillRect(QRect(front.left() - 6, front.top() - 14, front.width() + 12, 14),
                   QColor(70, 60, 55));
        for (int row = 0; row < 3; ++row) {
            // A 3 by 3 grid of windows, 22 by 32, stepped 40 across and 55 down.
            for (int col = 0; col < 3; ++col)
                p.fillRect(QRect(front.left() + 14 + col * 40, front.top() + 18 + row * 55, 22, 32),
                           QColor(250, 240, 200));
        }
    }
    p.end();
    picture.save(path, "JPEG", 90);
}

} // namespace

// urls collects each URL the program asks the desktop to open, so no browser starts and the tests
// compare the list.
class TestInfoPanel : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    test::UrlCatcher urls;

    // Where the program keeps a figure's picture; tileClick checks that a fetched picture lands
    // here.
    QString figure_picture(const QString &number)
    {
        return p().support(QStringLiteral("minifigs/")) + number + QStringLiteral(".png");
    }

    // The sets last edited three and a half days ago.
    bool start(const QStringList &keys, const QStringList &user_links = {})
    {
        // The user links given here fill the set menu after the listed links.
        collection c = test::collection_of(keys, {}, p().clock.now() - 3 * 86400 - 5400);
        c.user_links = user_links;
        if (!p().start_on(c))
            return false;
        // Work deferred by the start is served now, so the panel is filled before the first check.
        p().serve_deferred();
        return true;
    }

    InfoPanel &panel() { return *p().main().info_panel(); }

    // Selects the rows of these sets, the first of them current, and serves the refreshes.
    void select(const QStringList &keys)
    {
        // Pages and sizes changed just before are laid out first.
        QCoreApplication::processEvents();
        p().list().select_set_keys(keys);
        p().serve_deferred();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // File and https URLs go to urls.open for the whole run; cleanupTestCase removes both
        // handlers again.
        for (const char *scheme : {"file", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
    }
    void cleanupTestCase()
    {
        for (const char *scheme : {"file", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void init()
    {
        begin_program();
        // Emptied per test, so each comparison counts only the opens of its own test.
        urls.opened.clear();
        p().language_chosen_before();
    }
    void cleanup() { end_program(); }

    void setPage();
    void setLinksMenu();
    void tilesOfTheSelection();
    void tileClick();
    void manyTiles();
    void darkAppearance();
    void pictureCacheReport();
    void screenshots();
};

// One page in three states: a set with full cached data, a set without data, and a set Brickset
// does not know.
void TestInfoPanel::setPage()
{
    QJsonObject destroyer =
        set_answer(QStringLiteral("10030"), QStringLiteral("Star Destroyer"),
                   QStringLiteral("Star Wars"), QStringLiteral("Ultimate Collector Series"), 0);
    // The British shop's dates show for a collection in pounds; the American ones do not.
    destroyer.insert(
        QStringLiteral("LEGOCom"),
        QJsonObject{{QStringLiteral("UK"), QJsonObject{{QStringLiteral("dateFirstAvailable"),
                                                        QStringLiteral("2002-10-01T00:00:00Z")},
                                                       {QStringLiteral("dateLastAvailable"),
                                                        QStringLiteral("2004-01-01T00:00:00Z")}}},
                    {QStringLiteral("US"), QJsonObject{{QStringLiteral("dateFirstAvailable"),
                                                        QStringLiteral("2007-01-01T00:00:00Z")}}}});
    // The set file goes into the cache folder before the start, so the panel finds data for
    // 10030-1.
    test::write_set_file(p().cached(), destroyer);
    QJsonObject themeless =
        set_answer(QStringLiteral("4000"), QStringLiteral("Odd"), QStringLiteral("Duplo"), {}, 3);
    themeless.insert(QStringLiteral("notBrickset"), 1);
    test::write_set_file(p().cached(), themeless);
    // 400 by 300, so the preview's height is three quarters of its width.
    test::write_picture(p().cached(QStringLiteral("10030-1.jpg")), QSize(400, 300));
    // 10030-1 is listed twice, which gives the copies line "2 x"; 9999-1 has no cached file.
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("9999-1"), QStringLiteral("10030-1"),
                   QStringLiteral("4000-1")}));

    // No set is current at first: the help line shows alone.
    p().view().selectionModel()->clear();
    p().serve_deferred();
    QVERIFY(panel().upper_container()->isHidden());
    QVERIFY(!panel().help_line()->isHidden());

    select({QStringLiteral("10030-1")});
    QVERIFY(panel().help_line()->isHidden());
    QCOMPARE(panel().title()->text(), QStringLiteral("10030-1"));
    QCOMPARE(panel().copies()->text(), QStringLiteral("2 x"));
    QVERIFY(panel().title()->palette().color(QPalette::WindowText) != QColor(187, 0, 0));
    QCOMPARE(panel().edit_button()->text(),
             british().text(u"menu_set_edit") + QStringLiteral("..."));
    QCOMPARE(panel().links_button()->toolTip(), british().text(u"tip_weblinks"));
    QVERIFY(panel().edited_line()->text().startsWith(british().text(u"txt_edited") + u' '));
    QVERIFY(panel().download_area()->received_line()->text().startsWith(
        british().text(u"txt_received") + u' '));
    QVERIFY(!panel().lower_container()->isHidden());
    QCOMPARE(panel().name()->text(), QStringLiteral("Star Destroyer"));
    QCOMPARE(panel().theme_line()->text(),
             british().text(u"VAL_Theme") +
                 QStringLiteral(": Star Wars - Ultimate Collector Series"));
    QCOMPARE(panel().year_line()->text(), british().text(u"VAL_Year") + QStringLiteral(": 2002"));
    QCOMPARE(panel().pieces_line()->text(),
             british().text(u"VAL_Pieces") + QStringLiteral(": 3104"));
    QCOMPARE(panel().minifigs_line()->text(),
             british().text(u"VAL_FigAnz") + QStringLiteral(": ") + british().text(u"gui_none"));
    // The years come from the UK dates, 2002 and 2004; the US date of 2007 is not used.
    QCOMPARE(panel().available_line()->text(), QStringLiteral("Available 2002–2004"));
    QVERIFY(!panel().available_line()->isHidden());
    // The preview fills the page's width less 16, by its aspect ratio.
    const QPixmap preview = panel().preview()->pixmap();
    QVERIFY(!preview.isNull());
    QCOMPARE(preview.width(), panel().preview_width());
    QCOMPARE(preview.width(), panel().widget(InfoPanel::set_page)->width() - 16);
    QCOMPARE(preview.height(), preview.width() * 300 / 400);
    // A double click opens the cached file through the file handler, so urls holds its local URL.
    QTest::mouseDClick(panel().preview(), Qt::LeftButton);
    QCOMPARE(urls.opened,
             QList<QUrl>{QUrl::fromLocalFile(p().cached(QStringLiteral("10030-1.jpg")))});
    panel().edit_button()->click();
    // The editor may appear after the click returns; QTRY_VERIFY polls until it is visible.
    QTRY_VERIFY(p().window_widget(WindowId::editor)->isVisible());
    // Closed so it does not cover the panel for the next selections.
    p().window_widget(WindowId::editor)->close();

    // Without cached data: the edited line and the no-data line, no details.
    select({QStringLiteral("9999-1")});
    QCOMPARE(panel().title()->text(), QStringLiteral("9999-1"));
    // A single copy shows no count.
    QCOMPARE(panel().copies()->text(), QString());
    QCOMPARE(panel().download_area()->received_line()->text(), british().text(u"txt_no_data"));
    QVERIFY(panel().lower_container()->isHidden());
    QVERIFY(!panel().upper_container()->isHidden());
    QVERIFY(panel().preview()->pixmap().isNull());
    // The preview shown before was released: the cache may drop it.
    QVERIFY(p().pictures().set_previews.contains(p().cached(QStringLiteral("10030-1.jpg"))));

    // A set Brickset does not know: its title in the warning colour; a theme alone.
    select({QStringLiteral("4000-1")});
    QCOMPARE(panel().title()->palette().color(QPalette::WindowText),
             rgb(panel_colours(false).unknown_title));
    QCOMPARE(panel().theme_line()->text(),
             british().text(u"VAL_Theme") + QStringLiteral(": Duplo"));
    QCOMPARE(panel().minifigs_line()->text(),
             british().text(u"VAL_FigAnz") + QStringLiteral(": 3"));
    QVERIFY(panel().available_line()->isHidden()); // no shop dates
    // No preview file: no picture and no placeholder.
    QVERIFY(panel().preview()->pixmap().isNull());
}

void TestInfoPanel::setLinksMenu()
{
    // Each line holds a URL template, a bar and a number. The blank line is skipped and the spaces
    // around the third line are trimmed; the lines ending in 0 and 9 fill the set menu, the one
    // ending in 1 does not.
    p().write_support_file(QStringLiteral("1.21_links.txt"),
                           "https://a.example/sets/{number}-{variant}|0\n"
                           "\n"
                           "  https://b.example/ean/{ean}|9  \n"
                           "https://c.example/fig/{minifig}|1\n");
    QJsonObject with_ean = set_answer(QStringLiteral("6210"), QStringLiteral("Cruiser"),
                                      QStringLiteral("Pirates"), {}, 2);
    with_ean.insert(QStringLiteral("barcode"),
                    QJsonObject{{QStringLiteral("EAN"), QStringLiteral("5702014")}});
    test::write_set_file(p().cached(), with_ean);
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("6210-1")},
                  {QStringLiteral("https://mine.example/{number}")}));

    select({QStringLiteral("10030-1")});
    QMenu *menu = p().set_links_menu();
    // 10030-1 has no cached data, so {ean} stays empty; {number} gives 10030 alone and
    // {number}-{variant} gives 10030-1. The shortcut letters run A, B, C across both groups, the
    // separator taking none.
    QCOMPARE(
        p().entry_texts(menu),
        QStringList({QStringLiteral("https://a.example/sets/10030-1\tAlt+Shift+A"),
                     QStringLiteral("https://b.example/ean/\tAlt+Shift+B"), QStringLiteral("-"),
                     QStringLiteral("https://mine.example/10030\tAlt+Shift+C")}));
    QVERIFY(!menu->actions().first()->icon().isNull());

    // The shortcuts reach the links of the current set while the menu is closed.
    QVERIFY(p().activate(&p().main()));
    QTest::keyClick(&p().view(), Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://a.example/sets/10030-1"))});
    select({QStringLiteral("6210-1")});
    // Now 6210-1 is current and its cached barcode fills {ean}.
    QCOMPARE(p().entry_texts(menu)[1],
             QStringLiteral("https://b.example/ean/5702014\tAlt+Shift+B"));
    QTest::keyClick(&p().view(), Qt::Key_B, Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(urls.opened.last(), QUrl(QStringLiteral("https://b.example/ean/5702014")));
    // The last entry is the user link, filled with 6210.
    menu->actions().last()->trigger();
    QCOMPARE(urls.opened.last(), QUrl(QStringLiteral("https://mine.example/6210")));
    // A letter beyond the links opens nothing.
    QTest::keyClick(&p().view(), Qt::Key_Z, Qt::ShiftModifier | Qt::AltModifier);
    // Only A, B and the triggered entry opened something: 3 URLs.
    QCOMPARE(urls.opened.size(), 3);

    // The panel's button pops up the same menu object.
    panel().links_button()->click();
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

// Figures of several selected sets merged into tiles, their order, their captions and the tile
// layout.
void TestInfoPanel::tilesOfTheSelection()
{
    const QString folder = p().cached();
    // sw0001 comes from 10030-1 and 6210-1, 2 + 1 = 3 in one tile. It lists 10030-1 alone and its
    // caption gains ★; sw0003 lists three sets and gains [3].
    test::write_minifig_list(folder, QStringLiteral("10030-1"),
                             {test::figure(QStringLiteral("sw0001"), 2, QStringLiteral("Trooper"),
                                           {QStringLiteral("10030-1")}),
                              test::figure(QStringLiteral("sw0002"), 1, QStringLiteral("Pilot"))});
    test::write_minifig_list(
        folder, QStringLiteral("6210-1"),
        {test::figure(QStringLiteral("sw0001"), 1, QStringLiteral("Trooper")),
         test::figure(QStringLiteral("sw0003"), 1, QStringLiteral("Droid"),
                      {QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("3-1")})});
    test::write_minifig_list(folder, QStringLiteral("7140-1"),
                             {test::figure(QStringLiteral("sw0004"), 4, QStringLiteral("Rebel"))});
    // 8000-1 has no figure list; it serves the empty case at the end.
    QVERIFY(start({QStringLiteral("10030-1"), QStringLiteral("6210-1"), QStringLiteral("7140-1"),
                   QStringLiteral("8000-1")}));
    // 127 * 2 + 26 = 280 pixels leave room for two tiles a row.
    p().main().set_panel_sizes(127 * 2 + 26, -1);
    panel().set_tile_order(4); // quantity, descending
    panel().setCurrentIndex(InfoPanel::figures_page);
    select({QStringLiteral("10030-1"), QStringLiteral("6210-1"), QStringLiteral("7140-1")});

    const FigureTiles &tiles = *panel().tile_canvas();
    QCOMPARE(tiles.tile_count(), 4);
    QStringList captions;
    for (qsizetype i = 0; i < tiles.tile_count(); ++i)
        captions.append(tiles.caption(i)->text());
    // Identical figures of two sets make one tile; figures of equal quantity in any order.
    QCOMPARE(captions.first(2),
             QStringList({QStringLiteral("4 × SW0004"), QStringLiteral("3 × SW0001 ★")}));
    QStringList last_two = captions.mid(2);
    last_two.sort();
    QCOMPARE(last_two,
             QStringList({QStringLiteral("1 × SW0002"), QStringLiteral("1 × SW0003 [3]")}));
    // The whole caption and the figure's name.
    QCOMPARE(tiles.button(0)->toolTip(), QStringLiteral("4 × SW0004\nRebel"));
    QCOMPARE(tiles.caption(0)->toolTip(), tiles.button(0)->toolTip());
    // 4 + 3 + 1 + 1 = 9, the figures of the selected sets.
    QCOMPARE(panel().tile_order_box()->toolTip(),
             british().text(u"VAL_FigAnz") + QStringLiteral(":  9"));

    // Two tiles a row at this width; the canvas reaches 8 below the last caption.
    QCOMPARE(tiles.button(0)->geometry(), QRect(8, 8, 119, 154));
    // Margin 8, button 119 wide and 154 high, gap 8: the second column starts at 8 + 119 + 8 =
    // 135, its caption at 8 + 154 = 162, the second row at 162 + 24 + 8 = 194, and the height is
    // 194 + 154 + 24 + 8 = 380.
    QCOMPARE(tiles.button(1)->pos(), QPoint(135, 8));
    QCOMPARE(tiles.caption(1)->geometry(), QRect(135, 162, 119, 24));
    QCOMPARE(tiles.button(2)->pos(), QPoint(8, 194));
    QCOMPARE(tiles.minimumHeight(), 194 + 154 + 24 + 8);
    // Without a picture file every tile shows the placeholder.
    QCOMPARE(tiles.button(3)->iconSize(), QSize(105, 140));
    QVERIFY(!tiles.button(3)->icon().isNull());

    // Another order and another selection are served by the next refresh.
    panel().tile_order_box()->setCurrentIndex(3);
    p().serve_deferred();
    // With order 3 the SW0004 tile, the largest quantity, comes last.
    QCOMPARE(tiles.caption(3)->text(), QStringLiteral("4 × SW0004"));
    select({QStringLiteral("8000-1")});
    QCOMPARE(tiles.tile_count(), 0);
    QCOMPARE(panel().tile_order_box()->toolTip(),
             british().text(u"VAL_FigAnz") + QStringLiteral(":  0"));
    // The pictures of the tiles that went are no longer in use.
    QVERIFY(p().pictures().figure_previews.contains(QString::fromUtf16(placeholder_figprev)));
}

void TestInfoPanel::tileClick()
{
    test::FakeServices fake;
    // The fake service answers this path with a 60 by 80 blue PNG; endpoints_file points the
    // program at the fake.
    fake.add_file(QStringLiteral("/img/ItemImage/MN/0/sw0002.png"), [] {
        QByteArray png;
        QImage picture(60, 80, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    }());
    p().write_support_file(QStringLiteral("1.21_urls.txt"), fake.endpoints_file());
    // Two figure links, ending in 1 and 2; the set link ending in 0 stays out of the figure menu.
    p().write_support_file(QStringLiteral("1.21_links.txt"),
                           "https://a.example/sets/{number}|0\n"
                           "https://c.example/fig/{minifig}|1\n"
                           "https://d.example/fig?id={minifig}|2\n");
    test::write_minifig_list(p().cached(), QStringLiteral("10030-1"),
                             {test::figure(QStringLiteral("sw0001"), 1, QStringLiteral("Trooper")),
                              test::figure(QStringLiteral("sw0002"), 1, QStringLiteral("Pilot"))});
    // Only sw0001 has a picture on disk; the one for sw0002 must be fetched.
    test::write_picture(figure_picture(QStringLiteral("sw0001")), QSize(90, 120));
    QVERIFY(start({QStringLiteral("10030-1")}));
    panel().set_tile_order(1);
    panel().setCurrentIndex(InfoPanel::figures_page);
    select({QStringLiteral("10030-1")});
    FigureTiles &tiles = *panel().tile_canvas();
    QCOMPARE(tiles.tile_count(), 2);
    // The 90 by 120 picture is shown at the common tile size.
    QCOMPARE(tiles.button(0)->iconSize(), QSize(105, 140));

    // A picture on disk: the figure's links.
    tiles.button(0)->click();
    QMenu *menu = p().figure_links_menu();
    QTRY_VERIFY(menu->isVisible());
    // {minifig} is filled with the lowercase figure number.
    QCOMPARE(p().entry_texts(menu),
             QStringList({QStringLiteral("https://c.example/fig/sw0001"),
                          QStringLiteral("https://d.example/fig?id=sw0001")}));
    menu->actions()[1]->trigger();
    menu->hide();
    QCOMPARE(urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://d.example/fig?id=sw0001"))});

    // No picture yet: it is fetched and shown in the tile.
    tiles.button(1)->click();
    // The click stores the fetched file where figure_picture points.
    QVERIFY(QFileInfo(figure_picture(QStringLiteral("sw0002"))).size() > 0);
    QCOMPARE(tiles.button(1)->iconSize(), QSize(105, 140));
    const QImage shown = tiles.button(1)->icon().pixmap(QSize(105, 140)).toImage();
    // Blue in the middle of the icon shows that the fetched picture replaced the placeholder.
    QCOMPARE(shown.pixelColor(50, 70), QColor(Qt::blue));
    // The fetch and the menu put up no message at all.
    QVERIFY(p().prompt.shown.isEmpty());
}

// Not a timed test: the time goes to the log, for a look when the tiles are changed.
void TestInfoPanel::manyTiles()
{
    std::vector<minifig> figures;
    // Numbers fig0000 to fig0499, padded to four digits, all of quantity 1.
    for (int n = 0; n < 500; ++n)
        figures.push_back(test::figure(QStringLiteral("fig%1").arg(n, 4, 10, QChar(u'0')), 1,
                                       QStringLiteral("Figure %1").arg(n)));
    test::write_minifig_list(p().cached(), QStringLiteral("10030-1"), figures);
    QVERIFY(start({QStringLiteral("10030-1")}));
    panel().setCurrentIndex(InfoPanel::figures_page);
    QElapsedTimer timer;
    timer.start();
    select({QStringLiteral("10030-1")});
    // first holds the time to make the tiles; the time after the reorder is measured from here.
    const qint64 first = timer.restart();
    panel().tile_order_box()->setCurrentIndex(2);
    p().serve_deferred();
    qInfo("500 tiles: %lld ms made, %lld ms again", first, timer.elapsed());
    QCOMPARE(panel().tile_canvas()->tile_count(), 500);
    // Pictures are taken for the tiles in view only, and the others as they come into view.
    const FigureTiles &tiles = *panel().tile_canvas();
    QVERIFY(!tiles.button(0)->icon().isNull());
    // Tile 499 lies far below the view and has no picture yet.
    QVERIFY(tiles.button(499)->icon().isNull());
    QScrollBar *scroll = panel().tile_area()->verticalScrollBar();
    // At the bottom tile 499 gets its picture; tile 250, in the middle, was never in view and has
    // none.
    scroll->setValue(scroll->maximum());
    QVERIFY(!tiles.button(499)->icon().isNull());
    QVERIFY(tiles.button(250)->icon().isNull());
}

// The panel colours follow the appearance: light at the start, dark after a dark palette is set.
void TestInfoPanel::darkAppearance()
{
    test::write_set_file(p().cached(),
                         set_answer(QStringLiteral("10030"), QStringLiteral("Star Destroyer"),
                                    QStringLiteral("Star Wars"), {}, 0));
    QVERIFY(start({QStringLiteral("10030-1")}));
    select({QStringLiteral("10030-1")});
    const panel_palette light = panel_colours(false);
    const panel_palette dark = panel_colours(true);
    FilterPanel &filters = *p().main().filter_panel();
    QCOMPARE(panel().upper_container()->palette().color(QPalette::Window), rgb(light.head));
    QCOMPARE(panel().lower_container()->palette().color(QPalette::Window), rgb(light.details));
    // The light check reads the quick form of the filter panel, the dark check its extended form.
    QCOMPARE(filters.quick_form()->palette().color(QPalette::Window), rgb(light.filters));
    QCOMPARE(panel().tile_canvas()->palette().color(QPalette::Window), rgb(light.tiles));

    const QPalette before = QApplication::palette();
    QPalette night = before;
    night.setColor(QPalette::Window, QColor(40, 40, 40));
    night.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // A dark Window colour with light text; dark_appearance judges by this palette.
    QApplication::setPalette(night);
    QVERIFY(AppShell::dark_appearance());
    // The change of appearance asks for a refresh of its own.
    QTRY_COMPARE(panel().upper_container()->palette().color(QPalette::Window), rgb(dark.head));
    QCOMPARE(panel().lower_container()->palette().color(QPalette::Window), rgb(dark.details));
    QCOMPARE(filters.extended_form()->palette().color(QPalette::Window), rgb(dark.filters));
    // In the dark the tile canvas takes the application's own Window colour, not dark.tiles.
    QCOMPARE(panel().tile_canvas()->palette().color(QPalette::Window), QColor(40, 40, 40));
    // Restored so the later tests run in the light appearance again.
    QApplication::setPalette(before);
    QVERIFY(!AppShell::dark_appearance());
}

// stat_memory writes the picture cache report to the text window: one line per cache with its
// count and size.
void TestInfoPanel::pictureCacheReport()
{
    test::write_set_file(p().cached(),
                         set_answer(QStringLiteral("10030"), QStringLiteral("Star Destroyer"),
                                    QStringLiteral("Star Wars"), {}, 0));
    test::write_picture(p().cached(QStringLiteral("10030-1.jpg")), QSize(400, 300));
    QVERIFY(start({QStringLiteral("10030-1")}));
    select({QStringLiteral("10030-1")});
    const QImage preview = panel().preview()->pixmap().toImage();
    QVERIFY(!preview.isNull());
    p().dispatch(cmd::stat_memory);
    // The report's number for the set preview: bytes over a million, computed in float, to two
    // places.
    const QString megabytes =
        QString::number(double(float(preview.sizeInBytes()) / 1000000.0f), 'f', 2);
    // The placeholders: 105 by 140 and 180 by 240 pixels of 4 bytes.
    QCOMPARE(p().text_window().findChild<QPlainTextEdit *>()->toPlainText(),
             british().text(u"txt_img_cache") + QStringLiteral(":\nSP x 1 = ") + megabytes +
                 QStringLiteral(" / 50 MB\nFP x 1 = 0.06 / 100 MB\nFB x 1 = 0.17 / 100 MB\n"));
}

// The pictures are kept in the repository: the strongest compression. (In 256 colours the files
// would be a sixth of the size, but the panel colours come out wrong.)
bool save_screenshot(QWidget &widget, const QString &path)
{
    return widget.grab().save(path, "PNG", 0);
}

// scripts/screenshot keeps the pictures of the panel in docs/ current through this: the main
// window with a set that has data and a preview, in the light and the dark appearance.
void TestInfoPanel::screenshots()
{
    // The test runs only when this variable names a folder and the sample files are present.
    const QString folder = qEnvironmentVariable("TANDORA_PANEL_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("TANDORA_PANEL_SCREENSHOTS names no folder");
    if (!test::fixtures_present())
        QSKIP("the real-service samples are missing");
    const QStringList keys = test::write_fixture_set_files(p().cached());
    write_house_picture(p().cached(QStringLiteral("10270-1.jpg")));
    // At most 20 sets of the samples, then 10270-1 once more.
    QStringList shown = keys.first(std::min<qsizetype>(keys.size(), 20));
    shown.append(QStringLiteral("10270-1")); // a second copy
    // Of the three figures only twn381 gets a picture, coloured; the other two show the
    // placeholder.
    test::write_minifig_list(
        p().cached(), QStringLiteral("10270-1"),
        {test::figure(QStringLiteral("twn380"), 1, QStringLiteral("Bookshop Owner"),
                      {QStringLiteral("10270-1")}),
         test::figure(QStringLiteral("twn381"), 2, QStringLiteral("Reader")),
         test::figure(QStringLiteral("twn382"), 1, QStringLiteral("Child with Cat"),
                      {QStringLiteral("10270-1"), QStringLiteral("60200-1")})});
    test::write_picture(figure_picture(QStringLiteral("twn381")), QSize(120, 160),
                        QColor(230, 180, 60));
    QVERIFY(start(shown));
    MainWindow &main = p().main();
    main.showNormal();
    main.resize(1040, 660);
    // The same width as in tilesOfTheSelection, two tiles a row.
    p().main().set_panel_sizes(127 * 2 + 26, -1);
    select({QStringLiteral("10270-1")});
    p().list().set_current_row(0);
    // qWait processes events for 100 ms, so layout and painting settle before the grab.
    QTest::qWait(100);
    p().serve_deferred();
    QVERIFY(!panel().preview()->pixmap().isNull());
    QVERIFY(save_screenshot(main, folder + QStringLiteral("/info-panel-light.png")));
    panel().setCurrentIndex(InfoPanel::figures_page);
    QTest::qWait(100);
    QVERIFY(save_screenshot(panel(), folder + QStringLiteral("/info-panel-figures.png")));
    panel().setCurrentIndex(InfoPanel::set_page);

    const QPalette before = QApplication::palette();
    // A dark palette from the tests, for the shot of the dark appearance.
    QApplication::setPalette(test::dark_palette());
    QTest::qWait(100);
    p().serve_deferred();
    const bool saved = save_screenshot(main, folder + QStringLiteral("/info-panel-dark.png"));
    // The palette goes back before QVERIFY, since a failing QVERIFY leaves the test at once and
    // would skip the restore.
    QApplication::setPalette(before);
    QVERIFY(saved);
}

QTEST_MAIN(TestInfoPanel)
#include "ui_test_info_panel.moc"
