// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "fake_services.h"
#include "figure_fixture.h"
#include "figure_table_model.h"
#include "figures_window.h"
#include "running_program.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tandora;

namespace {

// Encodes a 60×80 image filled with dark green as PNG bytes in memory. pictureAgainWithF5 serves
// these bytes through the fake services and then checks that one pixel of the shown picture has
// the same colour.
QByteArray png_bytes()
{
    QByteArray png;
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace

// init and cleanup run around every test function, so each test starts a new program and gets its
// own cached and support folders.
class TestFigures : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    // Three sets with figure lists and one without; one additional figure of 7140-1.
    bool start(qint64 view_settings = 0)
    {
        // The lists go into the program's cache folder before start_on, so the program finds them
        // when it starts. No list is written for 8000-1.
        const QString folder = p().cached();
        test::write_minifig_list(
            folder, QStringLiteral("10030-1"),
            {test::figure(QStringLiteral("sw0001"), 2, QStringLiteral("Stormtrooper")),
             test::figure(QStringLiteral("sw0002"), 1, QStringLiteral("Imperial Pilot"))});
        test::write_minifig_list(
            folder, QStringLiteral("6210-1"),
            {test::figure(QStringLiteral("sw0001"), 1, QStringLiteral("Stormtrooper")),
             test::figure(QStringLiteral("pi0010"), 1, QStringLiteral("Pirate Captain"),
                          {QStringLiteral("6210-1")})});
        test::write_minifig_list(
            folder, QStringLiteral("7140-1"),
            {test::figure(QStringLiteral("sw0003"), 1, QStringLiteral("Rebel Pilot"))});
        collection c = test::collection_of({"10030-1", "6210-1", "7140-1", "8000-1"});
        // Entries take the form "set:figure". "SW0003" and "sw0003" differ only in case, yet
        // openSortSearch expects one SW0003 row with count 2. The entry for 8000-1, a set with no
        // list, is expected to add no row.
        c.extra_figs = {QStringLiteral("7140-1:SW0003"), QStringLiteral("8000-1:sw0009")};
        c.view_settings = view_settings;
        if (!p().start_on(c))
            return false;
        // Runs only after a successful start, so the figure window reads state in which the
        // deferred work has been served.
        p().serve_deferred();
        return true;
    }

    FiguresWindow &window() { return p().figures_window(); }
    QTableView &list() { return *window().figure_list(); }
    QString cell(int row, int column)
    {
        // Reads the display text through the view's model, so each check sees the sorting and
        // filtering the model applies.
        return list().model()->index(row, column).data().toString();
    }
    QStringList column(int c)
    {
        QStringList texts;
        // Uses the model's current row count, so filtered-out rows are left out.
        for (int row = 0; row < list().model()->rowCount(); ++row)
            texts.append(cell(row, c));
        return texts;
    }
    void open_with_key()
    {
        MainWindow &main = p().main();
        QVERIFY(p().activate(&main));
        // The shortcut is sent to the main window, which must be active first. Focus reaches the
        // list later, hence the retrying check below.
        QTest::keyClick(&main, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window().isVisible());
        QTRY_VERIFY(list().hasFocus());
    }

private Q_SLOTS:
    void init()
    {
        begin_program();
        p().language_chosen_before();
    }
    void cleanup() { end_program(); }

    void openSortSearch();
    void doubleClickSelectsTheSets();
    void followsTheSelectionWhenTheSumsDo();
    void pictureAgainWithF5();
};

void TestFigures::openSortSearch()
{
    QVERIFY(start());
    QVERIFY(!window().isVisible());
    open_with_key();
    // Sorted by number; the additional figure of 7140-1 counts into its row.
    QCOMPARE(column(1), QStringList({QStringLiteral("PI0010"), QStringLiteral("SW0001"),
                                     QStringLiteral("SW0002"), QStringLiteral("SW0003")}));
    // SW0001 has 2 in 10030-1 plus 1 in 6210-1, giving 3. SW0003 has 1 from 7140-1's list plus 1
    // additional, giving 2.
    QCOMPARE(column(2), QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"),
                                     QStringLiteral("2")}));
    QCOMPARE(cell(1, 4), QStringLiteral("10030-1, 6210-1"));
    QCOMPARE(cell(3, 4), QStringLiteral("7140-1, 7140-1 *"));
    QCOMPARE(cell(0, 5), QStringLiteral("★"));
    // The lists hold 2+1+1+1+1 = 6 figures, and the one matched additional figure is counted apart
    // as "+ 1".
    QCOMPARE(window().total_line()->text(),
             british_english_texts().text(u"txt_fig_total") + QStringLiteral(": 6 + 1"));

    // The description column, twice: descending, with its mark.
    QHeaderView *header = list().horizontalHeader();
    // Clicks 10 pixels into the header of section 3. The first click sorts ascending, which puts
    // "Imperial Pilot" on top, and the second reverses the order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 10, header->height() / 2));
    QCOMPARE(cell(0, 3), QStringLiteral("Imperial Pilot"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 10, header->height() / 2));
    QCOMPARE(column(3),
             QStringList({QStringLiteral("Stormtrooper"), QStringLiteral("Rebel Pilot"),
                          QStringLiteral("Pirate Captain"), QStringLiteral("Imperial Pilot")}));
    QVERIFY(list().model()->headerData(3, Qt::Horizontal).toString().endsWith(u'▼'));

    // Small letters find names, capitals numbers.
    QTest::keyClicks(window().filter_field(), QStringLiteral("pilot"));
    QCOMPARE(column(1), QStringList({QStringLiteral("SW0003"), QStringLiteral("SW0002")}));
    window().filter_field()->clear();
    QTest::keyClicks(window().filter_field(), QStringLiteral("SW"));
    // "SW" matches the numbers SW0001, SW0002 and SW0003, but not PI0010.
    QCOMPARE(list().model()->rowCount(), 3);

    // Ctrl+Shift+M and Escape in the window close it (the main window opens it with the first).
    QTest::keyClick(&window(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!window().isVisible());
    open_with_key();
    QTest::keyClick(&window(), Qt::Key_Escape);
    QVERIFY(!window().isVisible());
    // Closing the figures window must leave the main window open.
    QVERIFY(p().main().isVisible());
}

void TestFigures::doubleClickSelectsTheSets()
{
    QVERIFY(start());
    open_with_key();
    // SW0003 comes from 7140-1 and, as an additional figure, from "7140-1 *".
    const QModelIndex sw0003 = list().model()->index(3, 3);
    QCOMPARE(cell(3, 1), QStringLiteral("SW0003"));
    // A widget test's double click is the second click alone.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(sw0003).center());
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(sw0003).center());
    // SW0003 is listed under both "7140-1" and "7140-1 *", yet 7140-1 is expected in the selection
    // only once.
    QCOMPARE(p().selected_keys(), QStringList{QStringLiteral("7140-1")});
    QVERIFY(p().commands().deferred().info_panel);

    const QModelIndex sw0001 = list().model()->index(1, 3);
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(sw0001).center());
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(sw0001).center());
    QCOMPARE(p().selected_keys(),
             QStringList({QStringLiteral("10030-1"), QStringLiteral("6210-1")}));
    // After selecting both sets, the current set is expected to be the first one, at index 0.
    QCOMPARE(p().list().current_set(), std::optional<size_t>(0));
}

void TestFigures::followsTheSelectionWhenTheSumsDo()
{
    // With sum_selection set, the list covers only the selected sets and leaves out additional
    // figures. That is why the total is ": 1" rather than carrying "+ 1".
    QVERIFY(start(bit_value(view_bit::sum_selection)));
    p().list().select_set_keys({QStringLiteral("7140-1")});
    open_with_key();
    // The selected set alone, without additional figures.
    QCOMPARE(column(1), QStringList{QStringLiteral("SW0003")});
    QCOMPARE(window().total_line()->text(),
             british_english_texts().text(u"txt_fig_total") + QStringLiteral(": 1"));
    p().list().select_set_keys({QStringLiteral("10030-1"), QStringLiteral("7140-1")});
    // The list is checked again only after deferred work has been served following the selection
    // change.
    p().serve_deferred();
    QCOMPARE(column(1), QStringList({QStringLiteral("SW0001"), QStringLiteral("SW0002"),
                                     QStringLiteral("SW0003")}));
}

void TestFigures::pictureAgainWithF5()
{
    test::FakeServices fake;
    fake.add_file(QStringLiteral("/img/ItemImage/MN/0/sw0002.png"), png_bytes());
    // Writes the fake's endpoints into the support folder before start, so picture downloads go to
    // the fake server.
    p().write_support_file(QStringLiteral("1.21_urls.txt"), fake.endpoints_file());
    QVERIFY(start());
    open_with_key();
    list().selectRow(2);
    QCOMPARE(cell(2, 1), QStringLiteral("SW0002"));
    // Column 6 is empty while no picture has been stored for the figure.
    QCOMPARE(cell(2, 6), QString());
    // F5 on the selected row stores the picture under minifigs in the support folder, sets column
    // 6 to "✓" and shows the image. No prompt may appear along the way.
    QTest::keyClick(&window(), Qt::Key_F5);
    QVERIFY(QFileInfo(p().support(QStringLiteral("minifigs/sw0002.png"))).size() > 0);
    QCOMPARE(cell(2, 6), QStringLiteral("✓"));
    QCOMPARE(window().picture()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::darkGreen));
    QVERIFY(p().prompt.shown.isEmpty());
}

QTEST_MAIN(TestFigures)
#include "ui_test_figures.moc"
