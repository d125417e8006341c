// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The add bar as a user meets it: Ctrl+K, a scanner typing barcodes and Return, numbers, names
// chosen from the proposals, an unknown barcode told once, undo; the catalogue imported from the
// menu naming the listed sets at once; the sets added downloaded in one job after a pause.
#include "add_bar.h"
#include "brickset_fixture.h"
#include "core/commands.h"
#include "editing/list_actions.h"
#include "fake_services.h"
#include "properties/catalogue.h"
#include "properties/property_values.h"
#include "running_program.h"
#include "services/offline_catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tandora;

namespace {

const Texts &british()
{
    return british_english_texts();
}

} // namespace

class TestAddBar : public QObject, public test::ProgramPerTest
{
    Q_OBJECT

    AddBar &bar() { return p().app().add_bar(); }
    QLineEdit &field() { return *bar().field(); }

    // What a scanner or the user types, then Return.
    void type_and_return(const QString &text)
    {
        QTest::keyClicks(&field(), text);
        QTest::keyClick(&field(), Qt::Key_Return);
    }
    // The default data folder holds the catalogue and the downloaded data of 10030-1.
    void write_data(const std::vector<catalogue_set> &sets)
    {
        p().write_support_file(OfflineCatalogue::file_name.toString(),
                               catalogue_file_bytes(sets, 0));
        test::write_set_file(
            p().cached(),
            QJsonObject{{QStringLiteral("setID"), 1234},
                        {QStringLiteral("number"), QStringLiteral("10030")},
                        {QStringLiteral("numberVariant"), 1},
                        {QStringLiteral("name"), QStringLiteral("Imperial Star Destroyer")},
                        {QStringLiteral("year"), 2002},
                        {QStringLiteral("barcode"),
                         QJsonObject{{QStringLiteral("EAN"), QStringLiteral("5702016667974")}}}});
    }
    static std::vector<catalogue_set> catalogue()
    {
        return {{.key = QStringLiteral("10294-1"),
                 .name = QStringLiteral("Titanic"),
                 .year = 2021,
                 .theme = QStringLiteral("Icons"),
                 .pieces = 9092},
                {.key = QStringLiteral("75192-1"),
                 .name = QStringLiteral("Millennium Falcon"),
                 .year = 2017,
                 .theme = QStringLiteral("Star Wars"),
                 .pieces = 7541},
                {.key = QStringLiteral("7965-1"),
                 .name = QStringLiteral("Millennium Falcon"),
                 .year = 2011,
                 .theme = QStringLiteral("Star Wars"),
                 .pieces = 1254}};
    }
    // The row the list shows as current: its set key.
    QString current_key()
    {
        const std::optional<size_t> set = p().list().current_set();
        return set ? set_key(p().current().sets[*set]) : QString();
    }

private Q_SLOTS:
    void init()
    {
        begin_program();
        p().language_chosen_before();
    }
    void cleanup() { end_program(); }

    void burstOfAdds();
    void unknownBarcodeThenRemembered();
    void misreadBarcodeRefused();
    void undoOfAnAdd();
    void catalogueImportedFromTheMenu();
    void downloadAfterAddingInOneJob();
};

void TestAddBar::burstOfAdds()
{
    write_data(catalogue());
    QVERIFY(p().start_with({QStringLiteral("7140-1")}));
    QVERIFY(p().focus_list());
    QVERIFY(p().menu_bar_entry(cmd::add_sets));
    QTest::keyClick(&p().main(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(field().hasFocus());

    // A scanner: the digits of the box's EAN code and Return.
    type_and_return(QStringLiteral("5702016667974"));
    QCOMPARE(bar().message(),
             QStringLiteral("Added 10030-1 Imperial Star Destroyer — you now have 1"));
    QCOMPARE(p().current().sets.size(), size_t(2));
    QCOMPARE(current_key(), QStringLiteral("10030-1"));
    QVERIFY(field().text().isEmpty());
    QVERIFY(field().hasFocus()); // ready for the next scan

    // A number: the list shows the catalogue's name at once.
    type_and_return(QStringLiteral("10294"));
    QCOMPARE(bar().message(), QStringLiteral("Added 10294-1 Titanic — you now have 1"));
    QCOMPARE(current_key(), QStringLiteral("10294-1"));
    const int row = int(*p().list().current_row());
    QCOMPARE(p().cell(row, prop::name), QStringLiteral("Titanic"));
    QCOMPARE(p().status(StatusFields::field_count - 1), bar().message());
    // A bar too narrow for the message shortens it and keeps it whole in the tooltip.
    auto *said = bar().findChild<QLabel *>(QStringLiteral("add_message"));
    QVERIFY(said);
    p().main().resize(1280, 800);
    p().main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p().main()));
    QCOMPARE(said->text(), bar().message());
    said->resize(60, said->height());
    QVERIFY(said->text().endsWith(QChar(0x2026)));
    QCOMPARE(said->toolTip(), bar().message());

    // Words: proposals while typing, newest first; the arrow key chooses another.
    QTest::keyClicks(&field(), QStringLiteral("MILLENNIUM fal"));
    QVERIFY(bar().proposals()->isVisible());
    QCOMPARE(bar().proposals()->count(), 2);
    QVERIFY(bar().proposals()->item(0)->text().startsWith(QStringLiteral("75192-1  Millennium")));
    QTest::keyClick(&field(), Qt::Key_Down);
    QTest::keyClick(&field(), Qt::Key_Return);
    QCOMPARE(current_key(), QStringLiteral("7965-1"));
    QVERIFY(!bar().proposals()->isVisible());

    // With a template chosen beside the field.
    bar().template_box()->setCurrentIndex(int(template_code::wishlist));
    type_and_return(QStringLiteral("10294"));
    QCOMPARE(bar().message(), QStringLiteral("Added 10294-1 Titanic as Wishlist"));
    QCOMPARE(p().current().sets[*p().list().current_set()].template_, template_code::wishlist);
    QCOMPARE(p().current().sets.size(), size_t(5));
    QVERIFY(p().session().modified());
    QVERIFY(p().prompt.shown.isEmpty());

    // Escape steps back: the text, then the field, and never quits.
    QTest::keyClicks(&field(), QStringLiteral("xyz"));
    QTest::keyClick(&field(), Qt::Key_Escape);
    QTest::keyClick(&field(), Qt::Key_Escape);
    QVERIFY(field().text().isEmpty());
    QTest::keyClick(&field(), Qt::Key_Escape);
    QVERIFY(p().view().hasFocus());
    QVERIFY(p().main().isVisible());
}

void TestAddBar::unknownBarcodeThenRemembered()
{
    write_data(catalogue());
    QVERIFY(p().start_with(QStringList()));
    p().dispatch(cmd::add_sets);
    p().prompt.texts = {QStringLiteral("75192")};
    type_and_return(QStringLiteral("4000000000006"));
    QCOMPARE(p().prompt.shown.size(), 1);
    QVERIFY(p().prompt.shown[0].text.contains(QStringLiteral("4000000000006")));
    QCOMPARE(bar().message(), QStringLiteral("Added 75192-1 Millennium Falcon — you now have 1"));
    // The next box with that code: no question.
    type_and_return(QStringLiteral("4000000000006"));
    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(bar().message(), QStringLiteral("Added 75192-1 Millennium Falcon — you now have 2"));
    QVERIFY(p().support(QStringLiteral("barcodes.txt")).size() > 0);
}

void TestAddBar::misreadBarcodeRefused()
{
    write_data(catalogue());
    QVERIFY(p().start_with(QStringList()));
    p().dispatch(cmd::add_sets);
    type_and_return(QStringLiteral("5702016667975"));
    QVERIFY(p().current().sets.empty());
    QCOMPARE(bar().message(),
             british().text(u"add_bad_barcode").replace(u'@', QStringLiteral("5702016667975")));
    // The next scan replaces the misread one.
    QCOMPARE(field().selectedText(), QStringLiteral("5702016667975"));
    type_and_return(QStringLiteral("5702016667974"));
    QCOMPARE(p().current().sets.size(), size_t(1));
    QVERIFY(p().prompt.shown.isEmpty());
}

void TestAddBar::undoOfAnAdd()
{
    write_data(catalogue());
    QVERIFY(p().start_with({QStringLiteral("7140-1")}));
    p().dispatch(cmd::add_sets);
    type_and_return(QStringLiteral("10294"));
    type_and_return(QStringLiteral("75192"));
    QCOMPARE(p().plain_text(p().action(cmd::undo)).section(u'\t', 0, 0),
             QStringLiteral("Undo New set 75192-1"));
    p().dispatch(cmd::undo);
    QCOMPARE(p().current().sets.size(), size_t(2));
    QCOMPARE(p().row_count(), 2);
    QVERIFY(p().column_texts(prop::set_key).contains(QStringLiteral("10294-1")));
    p().dispatch(cmd::undo);
    QCOMPARE(p().current().sets.size(), size_t(1));
    QVERIFY(!p().session().modified());
    p().dispatch(cmd::redo);
    const int titanic = int(p().column_texts(prop::set_key).indexOf(QStringLiteral("10294-1")));
    QCOMPARE(p().cell(titanic, prop::name), QStringLiteral("Titanic"));
}

void TestAddBar::catalogueImportedFromTheMenu()
{
    // Sorted and filtered by name, which no set has yet: the names arrive with the catalogue.
    collection c = test::collection_of({QStringLiteral("1-1"), QStringLiteral("2-1")});
    c.sort_col = prop::name;
    c.sort_dir = sort_order::ascending;
    QVERIFY(p().start_on(c));
    QCOMPARE(p().column_texts(prop::set_key), (QStringList{"1-1", "2-1"}));
    const QString sets = p().file(QStringLiteral("sets.csv"));
    test::write_file(sets, "set_num,name,year,theme_id,num_parts\n1-1,Zebra,2001,1,10\n"
                           "2-1,\"Ant, Red\",2002,2,20\n");
    test::write_file(p().file(QStringLiteral("themes.csv")),
                     "id,name,parent_id\n1,Animals,\n2,Insects,1\n");
    p().prompt.files = {sets};
    QVERIFY(p().menu_bar_entry(cmd::catalogue_import));
    p().dispatch(cmd::catalogue_import);
    // The set list chosen, the theme list found beside it.
    QCOMPARE(p().prompt.shown.size(), 2);
    QVERIFY(p().prompt.shown[0].text.startsWith(british().text(u"cat_choose_sets")));
    QCOMPARE(p().prompt.shown[1].text, QStringLiteral("Catalogue imported: 2 sets in 2 themes."));
    QCOMPARE(p().column_texts(prop::set_key), (QStringList{"2-1", "1-1"}));
    QCOMPARE(p().column_texts(prop::name), (QStringList{"Ant, Red", "Zebra"}));
    QCOMPARE(p().cell(0, prop::theme_path), QStringLiteral("Animals, Insects"));
    // Still without data for the downloads.
    p().dispatch(cmd::select_sets + int(select_mode::without_data));
    QCOMPARE(p().selected_keys().size(), 2);
}

void TestAddBar::downloadAfterAddingInOneJob()
{
    test::FakeServices fake;
    fake.set_accepted_key(QStringLiteral("my-own-key"));
    p().write_support_file(QStringLiteral("1.21_urls.txt"),
                           fake.endpoints_file(QStringLiteral("my-own-key")));
    for (const char *key : {"10294-1", "75192-1", "7965-1"})
        fake.add_set(QString::fromLatin1(key), QStringLiteral("Downloaded"));
    write_data(catalogue());
    collection c = test::collection_of(QStringList());
    c.load_settings = bit_value(load_bit::set_data);
    QVERIFY(p().start_on(c));
    p().dispatch(cmd::add_sets);
    QVERIFY(bar().download_box()->isEnabled()); // a key of the user's own
    bar().download_box()->setChecked(true);
    for (const char *number : {"10294", "75192", "7965", "10294"})
        type_and_return(QString::fromLatin1(number));
    // Nothing fetched while the user is adding; all at once after the pause.
    QCOMPARE(bar().pending_downloads(), (QStringList{"10294-1", "75192-1", "7965-1"}));
    QCOMPARE(fake.sets_calls(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bar().pending_downloads().isEmpty(), AddBar::download_pause_ms + 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 20000);
    QCOMPARE(fake.sets_calls(), 1);
    QCOMPARE(set_data(p().set(QStringLiteral("75192-1"))).name, QStringLiteral("Downloaded"));
    QCOMPARE(field().text(), QString());
}

QTEST_MAIN(TestAddBar)
#include "ui_test_add_bar.moc"
