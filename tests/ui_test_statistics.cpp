// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window: every statistic of the Statistic menu as a chart and as text, of the
// listed sets; the values under the pointer, the light and dark colours, saving and printing.
#include "chart_builder.h"
#include "core/commands.h"
#include "dark_palette.h"
#include "exchange/print_pages.h"
#include "filter_panel.h"
#include "properties/dates.h"
#include "running_program.h"
#include "setlist/chart_data.h"
#include "statistics_window.h"
#include "test_folders.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tandora;

namespace {

const Texts &british()
{
    return british_english_texts();
}

using test::RunningProgram;

// Sets bought over three years in two shops, some sold, one without a purchase date.
void bought_and_sold(own_set &s)
{
    const int n = s.number.toInt();
    s.purc.price = 10 + n % 7 * 5;
    s.purc.date = n % 5 == 0 ? -1 : date_from_civil(2022 + n % 3, 1 + n % 12, 10);
    s.purc.platform = n % 2 == 0 ? QStringLiteral("Shop") : QStringLiteral("Market");
    if (n % 4 == 0) {
        s.sell.price = 30;
        s.sell.date = date_from_civil(2025, 1 + n % 6, 2);
        s.sell.platform = QStringLiteral("Auction");
    }
}

QStringList keys(int count)
{
    QStringList k;
    for (int i = 1; i <= count; ++i)
        k.append(QString::number(1000 + i) + QStringLiteral("-1"));
    return k;
}

// Pages drawn onto one image, as a printer's would be; the image and the count outlive it.
class ImagePages final : public PageSurface
{
public:
    ImagePages(QImage &image, int &pages)
        : m_image(image)
        , m_pages(pages)
    {
    }
    QPainter *begin_page() override
    {
        ++m_pages;
        m_image = QImage(794, 1123, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
        return &m_painter;
    }
    bool end_page() override { return m_painter.end(); }
    bool finish() override { return true; }

private:
    QImage &m_image;
    int &m_pages;
    QPainter m_painter;
};

// Share of the pixels (every fifth in both directions) that are neither the background nor
// grey: bars, lines, legend marks.
double coloured_share(const QImage &image)
{
    int coloured = 0;
    int all = 0;
    for (int y = 0; y < image.height(); y += 5) {
        for (int x = 0; x < image.width(); x += 5) {
            ++all;
            coloured += image.pixelColor(x, y).saturation() > 90 ? 1 : 0;
        }
    }
    return all == 0 ? 0 : double(coloured) / all;
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> dir;
    std::optional<RunningProgram> program;

    RunningProgram &p() { return *program; }

    // A window of its own, its file questions answered by the program's prompt.
    StatisticsWindow *standalone(std::function<std::unique_ptr<PageSurface>()> printer = {})
    {
        auto *window =
            new StatisticsWindow({british(), p().prompt,
                                  [printer](const QString &) {
                                      return printer ? printer() : std::unique_ptr<PageSurface>();
                                  }},
                                 nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }
    statistic_result result_of(statistic kind)
    {
        const collection &c = p().current();
        return compute_statistic(p().app().program().properties().context(c), british(), kind,
                                 all_positions(c));
    }

private Q_SLOTS:
    void init()
    {
        dir.emplace();
        program.emplace(dir->path(), date_from_civil(2025, 12, 11, 9));
        p().language_chosen_before();
    }
    void cleanup()
    {
        program.reset();
        dir.reset();
    }

    void everyMenuEntryShowsChartAndText_data();
    void everyMenuEntryShowsChartAndText();
    void listedSetsOnly();
    void hoverShowsTheValues();
    void followsTheAppearance();
    void savesPictureAndDrawing();
    void printsOnePage();
    void fitsTheSmallScreen();
};

void TestStatistics::everyMenuEntryShowsChartAndText_data()
{
    QTest::addColumn<int>("command");
    for (const statistic_row &row : statistic_rows())
        QTest::newRow(row.cli_name) << row.command;
}

// Each entry of the Statistic menu opens the window on its chart: a bar or a point per group
// or month, the labels of the collection, and on the text page the same statistic as text.
void TestStatistics::everyMenuEntryShowsChartAndText()
{
    QFETCH(int, command);
    QVERIFY(p().start_with(keys(24), bought_and_sold));
    QAction *entry = p().menu_bar_entry(command);
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    StatisticsWindow &window = p().statistics_window();
    QVERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const statistic_result &shown = window.statistic();
    const statistic_row *row = statistic_of_command(command);
    QCOMPARE(shown.kind, row->kind);
    QCOMPARE(window.windowTitle(),
             british().text(u"name_stat") + QStringLiteral(" – ") + british().text(row->menu_text));
    QVERIFY(shown.chart.categories > 0);

    // The chart as described: the bars of each bar series, a point per category on a line.
    QChart *chart = window.chart_view()->chart();
    QCOMPARE(chart->title(), shown.title);
    int bar_series = 0;
    for (const chart_series &s : shown.chart.series)
        bar_series += s.kind == series_kind::bars ? 1 : 0;
    for (QAbstractSeries *s : chart->series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(s)) {
            QCOMPARE(bars->count(), bar_series);
            for (QBarSet *set : bars->barSets())
                QCOMPARE(qsizetype(set->count()), shown.chart.categories);
        } else if (auto *line = qobject_cast<QLineSeries *>(s)) {
            QVERIFY(line->count() == shown.chart.categories || line->count() == 2);
        }
    }
    QCOMPARE(chart->series().size(),
             qsizetype(shown.chart.series.size()) - (bar_series > 0 ? bar_series - 1 : 0));
    auto *labels = qobject_cast<QCategoryAxis *>(
        chart->axes(shown.chart.horizontal ? Qt::Vertical : Qt::Horizontal).value(0));
    QVERIFY(labels);
    QCOMPARE(qsizetype(labels->count()), qsizetype(shown.chart.category_axis.ticks.size()));
    QVERIFY(coloured_share(window.chart_view()->grab().toImage()) > 0.01);

    // The same statistic as text, editable and copied whole.
    window.pages()->setCurrentIndex(StatisticsWindow::text_page);
    QString text = shown.text;
    QCOMPARE(window.text(), text.replace(u'\r', u'\n'));
    QVERIFY(!window.text_area()->isReadOnly());
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(window.copy_button(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), window.text());
    // The page chosen stays for the next statistic; Escape closes the window.
    p().dispatch(command);
    QCOMPARE(window.pages()->currentIndex(), int(StatisticsWindow::text_page));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

// The filters decide which sets count; the wishlist never does.
void TestStatistics::listedSetsOnly()
{
    QVERIFY(p().start_with(keys(24), [](own_set &s) {
        bought_and_sold(s);
        if (s.number == u"1024")
            s.template_ = template_code::wishlist;
    }));
    QTest::keyClicks(p().main().filter_panel()->quick().fields[QuickFilter::set_number],
                     QStringLiteral("102"));
    p().serve_deferred();
    p().dispatch(cmd::stat_theme);
    // 1020 to 1023 are listed (1024 is on the wishlist), none with catalogue data.
    QCOMPARE(p().statistics_window().statistic().text,
             "No catalogue data: 4 sets, 0 pieces, 100.00 £ spent\r");
}

void TestStatistics::hoverShowsTheValues()
{
    QVERIFY(p().start_with(keys(24), bought_and_sold));
    p().dispatch(cmd::stat_purchase_shop);
    StatisticsWindow &window = p().statistics_window();
    QChart *chart = window.chart_view()->chart();
    auto *bars = qobject_cast<QAbstractBarSeries *>(chart->series().value(0));
    QVERIFY(bars);
    Q_EMIT bars->barSets()[0]->hovered(true, 1);
    QCOMPARE(window.hover_text(), window.statistic().chart.series[0].hover[1]);
    QVERIFY(window.hover_text().startsWith(QStringLiteral("Shop: ")));
    Q_EMIT bars->barSets()[0]->hovered(false, 1);
    QCOMPARE(window.hover_text(), QString());

    p().dispatch(cmd::stat_over_time);
    auto *spent = qobject_cast<QLineSeries *>(window.chart_view()->chart()->series().value(0));
    QVERIFY(spent);
    Q_EMIT spent->hovered(QPointF(0.2, 0), true);
    QCOMPARE(window.hover_text(), window.statistic().chart.series[0].hover[0]);
    QVERIFY(window.hover_text().contains(british().text(u"stat_spent_to_date")));
    // The note names the sets without a purchase date.
    QVERIFY(window.note()->isVisibleTo(&window));
    QVERIFY(window.note()->text().contains(QStringLiteral("1005-1")));
}

void TestStatistics::followsTheAppearance()
{
    QVERIFY(p().start_with(keys(12), bought_and_sold));
    p().dispatch(cmd::stat_purchase_year);
    StatisticsWindow &window = p().statistics_window();
    QVERIFY(window.chart_view()->chart()->backgroundBrush().color().lightness() > 128);
    const QPalette light = QApplication::palette();
    QApplication::setPalette(test::dark_palette());
    QTRY_VERIFY(window.chart_view()->chart()->backgroundBrush().color().lightness() < 128);
    QApplication::setPalette(light);
    QTRY_VERIFY(window.chart_view()->chart()->backgroundBrush().color().lightness() > 128);
}

void TestStatistics::savesPictureAndDrawing()
{
    QVERIFY(p().start_with(keys(12), bought_and_sold));
    StatisticsWindow *window = standalone();
    window->show_statistic(result_of(statistic::over_time));
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // A name without an ending becomes a PNG picture.
    p().prompt.files = {p().file(QStringLiteral("growth"))};
    QVERIFY(window->save_chart());
    const QImage picture(p().file(QStringLiteral("growth.png")));
    QVERIFY(picture.width() >= chart_file_size.width() &&
            picture.height() >= chart_file_size.height());
    QVERIFY(coloured_share(picture) > 0.005);

    const QString drawing = p().file(QStringLiteral("growth.svg"));
    QVERIFY(window->save_chart(drawing));
    const QByteArray svg = test::read_file(drawing);
    QVERIFY(svg.contains("<svg") && svg.contains("</svg>"));
    QVERIFY(svg.contains(british().text(u"stat_series_spent").toUtf8()));

    // A file that is there is replaced only after a yes; a folder that is not is reported.
    p().prompt.files = {p().file(QStringLiteral("growth.png"))};
    p().prompt.answers = {UserPrompt::Answer::No};
    QVERIFY(!window->save_chart());
    QVERIFY(!window->save_chart(p().file(QStringLiteral("missing/growth.png"))));
    QVERIFY(p().prompt.shown.last().text.startsWith(british().text(u"stat_not_saved")));
    window->close();
}

void TestStatistics::printsOnePage()
{
    QVERIFY(p().start_with(keys(12), bought_and_sold));
    QImage page;
    int pages = 0;
    StatisticsWindow *window = standalone(
        [&] { return std::unique_ptr<PageSurface>(std::make_unique<ImagePages>(page, pages)); });
    window->show_statistic(result_of(statistic::theme));
    QApplication::setPalette(test::dark_palette());
    // Printed dark on white whatever the screen shows.
    const bool printed = window->print_chart();
    QApplication::setPalette(QPalette());
    QVERIFY(printed);
    QCOMPARE(pages, 1);
    // Inside the chart, above its title.
    QCOMPARE(page.pixelColor(45, 45).lightness(), 255);
    QVERIFY(coloured_share(page) > 0.005);
    window->close();
}

// At 1280 x 800 the window fits with its controls.
void TestStatistics::fitsTheSmallScreen()
{
    QVERIFY(p().start_with(keys(24), bought_and_sold));
    p().dispatch(cmd::stat_purchase_month);
    StatisticsWindow &window = p().statistics_window();
    QVERIFY(window.width() <= 1280 && window.height() <= 760);
    QVERIFY(window.minimumSizeHint().width() <= window.width());
    QVERIFY(window.minimumSizeHint().height() <= window.height());
    for (QPushButton *b :
         {window.copy_button(), window.save_button(), window.print_button(), window.close_button()})
        QVERIFY(b->isVisible() && b->width() >= b->sizeHint().width());
}

QTEST_MAIN(TestStatistics)
#include "ui_test_statistics.moc"
