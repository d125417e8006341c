// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A collector's first evening with the program, through its windows from the first start to
// the start of the next day: the language, the Brickset export, the catalogue data from the
// services (faked on this machine), the quick filter, changes to several sets at once, the
// own CSV, a PDF, the save, the quit, and everything found again after the next start.
#include "brickset_fixture.h"
#include "core/commands.h"
#include "core/request_log.h"
#include "core/texts.h"
#include "download_area.h"
#include "editing/pick_lists.h"
#include "fake_services.h"
#include "figures_window.h"
#include "filter_panel.h"
#include "info_panel.h"
#include "properties/catalogue.h"
#include "running_program.h"
#include "store/collection_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

using namespace tandora;

namespace {

const Texts &british()
{
    return british_english_texts();
}

// The first sets of the export, in its order, with the names the catalogue gives them.
struct known_set
{
    const char *key;
    const char *name;
};
constexpr known_set first_sets[] = {
    {"620-3", "Blue Building Plate"},
    {"626-1", "Building Plate, Green"},
    {"628-1", "X-Large Baseplate Grey"},
    {"2143-1", "Rocka 3.0"},
};

constexpr int exported_sets = 732; // the quantities of the export's 638 lines
// A day later than the other window tests: this run's exit log has a name of its own.
constexpr qint64 evening = 1765443600 + 86400;

} // namespace

class TestJourneys : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> dir;
    std::optional<test::FakeServices> fake;
    std::optional<test::RunningProgram> program;

    // What the user saw before quitting, to be found again after the next start.
    QStringList keys_before_quit;
    QString pieces_before_quit;
    qint64 chosen_state = 0;

    test::RunningProgram &p() { return *program; }
    const QuickFilterControls &quick() { return p().main().filter_panel()->quick(); }
    DownloadArea &download_area() { return *p().main().info_panel()->download_area(); }
    int row_of(const QString &key) { return int(p().column_texts(prop::set_key).indexOf(key)); }

    void first_start();
    void import_the_brickset_export();
    void download_the_catalogue_data();
    void look_at_the_minifigures();
    void filter_and_change_several_sets();
    void export_and_print();
    void sort_save_and_quit();
    void next_start_finds_everything();

private Q_SLOTS:
    void init()
    {
        dir.emplace();
        fake.emplace();
        program.emplace(dir->path(), evening);
    }
    void cleanup()
    {
        // The program ends (and stops a job) before the services it talks to.
        program.reset();
        fake.reset();
        dir.reset();
    }

    void firstEveningAndTheNextStart();
};

void TestJourneys::firstEveningAndTheNextStart()
{
    if (!test::fixtures_present())
        QSKIP("the real-service samples are not beside the project");
    using step = void (TestJourneys::*)();
    for (const step s :
         {&TestJourneys::first_start, &TestJourneys::import_the_brickset_export,
          &TestJourneys::download_the_catalogue_data, &TestJourneys::look_at_the_minifigures,
          &TestJourneys::filter_and_change_several_sets, &TestJourneys::export_and_print,
          &TestJourneys::sort_save_and_quit, &TestJourneys::next_start_finds_everything}) {
        (this->*s)();
        if (QTest::currentTestFailed())
            return;
    }
}

// No language file yet: the program asks, writes the choice and shows an empty collection.
void TestJourneys::first_start()
{
    p().prompt.languages = {1};
    QVERIFY(p().start());
    QCOMPARE(p().prompt.shown.size(), 1);
    QCOMPARE(p().prompt.shown[0].text, QStringLiteral("Deutsch\nEnglish GB\nEnglish US"));
    QCOMPARE(test::read_file(p().support(QStringLiteral("1.21_strings.txt"))),
             test::read_file(QStringLiteral(":/lang/en-gb.txt")));
    QVERIFY(p().main().isVisible());
    QCOMPARE(p().main().windowTitle(), QStringLiteral("legosets.json — Tandora"));
    QCOMPARE(p().main().status_fields()->toolTip(), p().documents(QStringLiteral("legosets.json")));
    QCOMPARE(p().row_count(), 0);
    QTRY_COMPARE(p().status(0), british().text(u"txt_sets") + QStringLiteral(":  0 / 0"));
    p().prompt.shown.clear();
}

// Cmd+Alt+1 with the export chosen in the file dialog: every quantity becomes a set.
void TestJourneys::import_the_brickset_export()
{
    p().prompt.files = {
        test::fixture_path(QStringLiteral("brickset_export_jackilyn_MySets-owned_v2016.csv"))};
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().main(), Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(p().prompt.shown.size(), 2); // the file dialog, then the result; no quantity 0
    QCOMPARE(p().prompt.shown[1].text,
             QString::number(exported_sets) + u' ' + british().text(u"txt_sets_imported"));
    QCOMPARE(p().prompt.shown[1].icon, UserPrompt::Icon::Information);
    QCOMPARE(p().row_count(), exported_sets);
    QTRY_COMPARE(p().status(0),
                 british().text(u"txt_sets") + QStringLiteral(":  %1 / %1").arg(exported_sets));
    QVERIFY(p().main().windowTitle().contains(QStringLiteral("* — ")));
    // In the order of the file, without catalogue data yet.
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(p().cell(row, prop::set_key), QString::fromLatin1(first_sets[row].key));
        QCOMPARE(p().cell(row, prop::name), QString());
    }
    p().prompt.shown.clear();
}

// The user's own API key goes into the endpoints file (the services' addresses there point at
// the fake); four rows are selected with the mouse, the summary is asked for in the options
// popup, and the panel's download button starts the job.
void TestJourneys::download_the_catalogue_data()
{
    const QString key = QStringLiteral("my-own-key-1234");
    fake->set_accepted_key(key);
    test::write_file(p().support(QStringLiteral("1.21_urls.txt")), fake->endpoints_file(key));
    for (const known_set &s : first_sets)
        fake->add_set(QString::fromLatin1(s.key), QString::fromUtf8(s.name));
    fake->add_page(QStringLiteral("S=2143-1"),
                   test::FakeServices::inventory_page(
                       {{QStringLiteral("hf001"), 1, QStringLiteral("Rocka")}}));

    p().click_row(0);
    p().click_row(3, Qt::ShiftModifier);
    QCOMPARE(p().selected_keys(), QStringList({"620-3", "626-1", "628-1", "2143-1"}));
    InfoPanel *panel = p().main().info_panel();
    QTRY_VERIFY(download_area().download_button()->isVisibleTo(panel));
    QTRY_COMPARE(panel->title()->text(), QStringLiteral("2143-1"));
    QCOMPARE(download_area().received_line()->text(), british().text(u"txt_no_data"));

    QTest::mouseClick(download_area().options_button(), Qt::LeftButton);
    QMenu *options = p().download_options_menu();
    QTRY_VERIFY(options->isVisible());
    QAction *summary = p().action(cmd::download_option + load_bit::show_summary);
    QVERIFY(options->actions().contains(summary));
    QVERIFY(!summary->isChecked());
    QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(summary).center());
    QTRY_VERIFY(!options->isVisible());
    QVERIFY(p().current().load_settings & bit_value(load_bit::show_summary));

    QTest::mouseClick(download_area().download_button(), Qt::LeftButton);
    QVERIFY(p().commands().download_running());
    QCOMPARE(download_area().progress_bar()->maximum(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(!p().commands().download_running(), 30000);

    // Only the user's key went out, and only for the sets chosen, all in one call.
    QCOMPARE(fake->request_count(QStringLiteral("/api/v3.asmx/getSets")), 1);
    for (const QString &request : fake->requests()) {
        if (request.startsWith(QStringLiteral("/api/")))
            QVERIFY2(request.contains(QStringLiteral("apiKey=") + key), qPrintable(request));
    }
    QCOMPARE(p().prompt.shown.size(), 1);
    QVERIFY2(p().prompt.shown[0].text.startsWith(british().text(u"brickset_sum_set") +
                                                 QStringLiteral(": 4/4\n")),
             qPrintable(p().prompt.shown[0].text));
    p().prompt.shown.clear();

    // The names in the list and the panel, the pieces in the status bar.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(p().cell(row, prop::name), QString::fromUtf8(first_sets[row].name));
    QCOMPARE(p().cell(4, prop::name), QString());
    QTRY_COMPARE(panel->name()->text(), QStringLiteral("Rocka 3.0"));
    QVERIFY(download_area().received_line()->text().startsWith(british().text(u"txt_received")));
    QTRY_COMPARE(p().status(4), british().text(u"VAL_Pieces") + QStringLiteral(":  400"));
}

// Ctrl+Shift+M shows the minifigures of the listed sets: the one figure of the downloaded
// inventory.
void TestJourneys::look_at_the_minifigures()
{
    QVERIFY(p().focus_list());
    QTest::keyClick(&p().main(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    FiguresWindow &figures = p().figures_window();
    QVERIFY(figures.isVisible());
    const QAbstractItemModel *model = figures.figure_list()->model();
    QTRY_COMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("HF001"));
    QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("2143-1"));
    QVERIFY(p().activate(&figures));
    QTest::keyClick(&figures, Qt::Key_Escape);
    QVERIFY(!figures.isVisible());
}

// "plate" in the name field narrows the list to the three plates; Cmd+A takes them all,
// Alt+F6 asks for their location, and the context menu gives them a state.
void TestJourneys::filter_and_change_several_sets()
{
    QLineEdit *name = quick().fields[QuickFilter::name];
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("plate"));
    QCOMPARE(p().column_texts(prop::set_key), QStringList({"620-3", "626-1", "628-1"}));
    QTRY_COMPARE(p().status(0),
                 british().text(u"txt_sets") + QStringLiteral(":  3 / %1").arg(exported_sets));
    QTRY_COMPARE(p().status(4), british().text(u"VAL_Pieces") + QStringLiteral(":  300"));

    QVERIFY(p().focus_list());
    QTest::keyClick(&p().view(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(p().selected_keys(), QStringList({"620-3", "626-1", "628-1"}));
    p().prompt.texts = {QStringLiteral("Shelf 3")};
    QTest::keyClick(&p().view(), Qt::Key_F6, Qt::AltModifier);
    QCOMPARE(p().column_texts(prop::location_addition),
             QStringList({"Shelf 3", "Shelf 3", "Shelf 3"}));

    // The three sets stay selected through the edit, for the right click that follows.
    QCOMPARE(p().selected_keys(), QStringList({"620-3", "626-1", "628-1"}));
    p().context_menu_at(1);
    QMenu *menu = p().list_menu();
    QTRY_VERIFY(menu->isVisible());
    QAction *several = p().entry(menu, british().text(u"menu_multi"));
    QVERIFY(several && several->menu());
    QAction *state_row = p().entry(several->menu(), p().pick_lists().row(pick::state).title);
    QVERIFY(state_row && state_row->menu());
    // The values follow the input entry, the remove entry and a separator.
    const QList<QAction *> states = state_row->menu()->actions();
    QVERIFY(states.size() > 5);
    QVERIFY(states[2]->isSeparator());
    QAction *assembled = states[5];
    const QString state_text = assembled->text();
    assembled->trigger();
    menu->hide();
    QCOMPARE(p().column_texts(prop::state), QStringList({state_text, state_text, state_text}));
    chosen_state = p().current().sets[0].state;
    QVERIFY(chosen_state != 0);

    // Nothing else changed; the sets outside the filter kept theirs.
    int located = 0;
    for (const own_set &s : p().current().sets)
        located += s.location == u"Shelf 3" ? 1 : 0;
    QCOMPARE(located, 3);
    QCOMPARE(p().row_count(), 3);
    QCOMPARE(p().prompt.shown.size(), 1); // the location question
    p().prompt.shown.clear();
}

// Cmd+3 writes the own CSV of the three listed sets; after the filter's reset button the
// menu bar's File > Print > PDF prints all of them, 75 to a page.
void TestJourneys::export_and_print()
{
    QVERIFY(p().focus_list());
    const QString csv = p().documents(QStringLiteral("plates.csv"));
    p().prompt.files = {p().documents(QStringLiteral("plates"))};
    QTest::keyClick(&p().main(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(p().prompt.shown.last().text,
             QStringLiteral("3 ") + british().text(u"txt_sets_exported") + u'\n' + csv);
    const QList<QByteArray> lines = test::read_file(csv).trimmed().split('\n');
    QCOMPARE(lines.size(), 4); // the field names, then one line per listed set
    const QList<QByteArray> names = lines[0].trimmed().split(';');
    const qsizetype number = names.indexOf("number");
    const qsizetype location = names.indexOf("location");
    QVERIFY(number >= 0 && location >= 0);
    for (int i = 1; i < 4; ++i) {
        const QList<QByteArray> values = lines[i].trimmed().split(';');
        QCOMPARE(values.size(), names.size());
        QCOMPARE(values[number], QByteArray(first_sets[i - 1].key).split('-')[0]);
        QCOMPARE(values[location], QByteArray("Shelf 3"));
    }

    QTest::mouseClick(quick().reset, Qt::LeftButton);
    QCOMPARE(p().row_count(), exported_sets);
    QCOMPARE(quick().fields[QuickFilter::name]->text(), QString());
    QAction *print_pdf = p().menu_bar_entry(cmd::print_pdf);
    QVERIFY(print_pdf);
    p().prompt.files = {p().documents(QStringLiteral("collection"))};
    print_pdf->trigger();
    const QString pdf = p().documents(QStringLiteral("collection.pdf"));
    QVERIFY(test::read_file(pdf).startsWith("%PDF-"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (!pdfinfo.isEmpty()) {
        QProcess info;
        info.start(pdfinfo, {pdf});
        QVERIFY(info.waitForFinished());
        const QString facts = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+10\\n"))),
                 qPrintable(facts));
    }
    p().prompt.shown.clear();
}

// Two clicks on the set number's title sort by it, the highest first (the export came in
// ascending order); Cmd+S saves, Cmd+Q leaves without a question.
void TestJourneys::sort_save_and_quit()
{
    p().click_header(prop::set_key);
    QCOMPARE(p().current().sort_col, prop::set_key);
    QCOMPARE(p().cell(0, prop::set_key), QStringLiteral("620-3"));
    p().click_header(prop::set_key);
    QCOMPARE(p().current().sort_dir, sort_order::descending);
    keys_before_quit = p().column_texts(prop::set_key);
    QCOMPARE(keys_before_quit.size(), exported_sets);
    QCOMPARE(keys_before_quit.last(), QStringLiteral("620-3"));
    QTRY_COMPARE(p().status(4), british().text(u"VAL_Pieces") + QStringLiteral(":  400"));
    pieces_before_quit = p().status(4);

    QVERIFY(p().focus_list());
    QTest::keyClick(&p().main(), Qt::Key_S, Qt::ControlModifier);
    const QString path = p().documents(QStringLiteral("legosets.json"));
    QVERIFY(QFileInfo(path).size() > 0);
    QCOMPARE(p().main().windowTitle(), QStringLiteral("legosets.json — Tandora"));

    QTest::keyClick(&p().main(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(p().prompt.shown.isEmpty()); // saved: nothing to ask
    QVERIFY(QFileInfo::exists(p().support(QStringLiteral("settings.ini"))));
    QVERIFY(!QFileInfo::exists(p().documents(QStringLiteral(".legosets.json.in-use"))));
    p().shell.reset();
    // The run made transfers, so it left its exit log.
    QVERIFY(
        QFile::remove(QStringLiteral("/tmp/") + exit_log_name(evening) + QStringLiteral(".log")));
}

// The next start asks nothing and shows the collection as it was left: the sets in their
// order, the changed values, the catalogue data from the cache, the same sums.
void TestJourneys::next_start_finds_everything()
{
    QVERIFY(p().start());
    QVERIFY(p().prompt.shown.isEmpty());
    QVERIFY(!p().main().windowTitle().contains(QStringLiteral("* — ")));
    QCOMPARE(p().column_texts(prop::set_key), keys_before_quit);
    QCOMPARE(quick().fields[QuickFilter::name]->text(), QString());
    QTRY_COMPARE(p().status(4), pieces_before_quit);
    QTRY_COMPARE(p().status(0),
                 british().text(u"txt_sets") + QStringLiteral(":  %1 / %1").arg(exported_sets));

    const int plate = row_of(QStringLiteral("628-1"));
    QVERIFY(plate >= 0);
    QCOMPARE(p().cell(plate, prop::name), QStringLiteral("X-Large Baseplate Grey"));
    QCOMPARE(p().cell(plate, prop::location_addition), QStringLiteral("Shelf 3"));
    p().click_row(plate);
    QTRY_COMPARE(p().main().info_panel()->name()->text(), QStringLiteral("X-Large Baseplate Grey"));

    // The file itself, read by the loader alone.
    collection saved;
    QVERIFY(
        read_collection_file(p().documents(QStringLiteral("legosets.json")), saved, british()).ok);
    QCOMPARE(saved.sets.size(), size_t(exported_sets));
    QCOMPARE(saved.sort_col, prop::set_key);
    QStringList located;
    for (const own_set &s : saved.sets) {
        if (s.location == u"Shelf 3") {
            located.append(set_key(s));
            QCOMPARE(s.state, chosen_state);
        } else if (set_key(s) == u"2143-1") {
            QVERIFY(s.state != chosen_state); // outside the filter
        }
    }
    located.sort();
    QCOMPARE(located, QStringList({"620-3", "626-1", "628-1"}));
}

QTEST_MAIN(TestJourneys)
#include "ui_test_journeys.moc"
