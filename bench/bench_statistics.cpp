// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every statistic of the Statistic menu over 50,000 sets with cached data: computing it (the
// numbers, the text and the chart's description; at most 50 ms each), and building its chart
// with Qt Charts and painting it at the size the window shows it (at most 100 ms each).
#include "cached_fixture.h"
#include "harness.h"

#include "chart_builder.h"
#include "properties/property_scope.h"
#include "setlist/chart_data.h"
#include "setlist/statistics.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

using namespace tandora;

namespace {

constexpr size_t set_count = 50000;
// The statistics window's chart area at its usual size.
constexpr QSize chart_size{940, 560};

struct Fixture : bench::CachedFixture
{
    const PropertyContext *ctx = nullptr;
    std::vector<size_t> listed;
};

Fixture *fixture = nullptr;

bool setup(Fixture &f)
{
    if (!f.set_up(QStringLiteral("statistics"), set_count, false))
        return false;
    f.c.fmt_currency = 1;
    f.ctx = &f.properties.context(f.c);
    f.listed = all_positions(f.c);
    return true;
}

void bm_compute(benchmark::State &state, statistic kind)
{
    qsizetype length = 0;
    for (auto _ : state) {
        const statistic_result r =
            compute_statistic(*fixture->ctx, fixture->texts, kind, fixture->listed);
        length = r.text.size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["text_chars"] = double(length);
}

// What the window does with a statistic: a chart built from its description, laid out and
// painted once.
void bm_chart(benchmark::State &state, statistic kind)
{
    const statistic_result r =
        compute_statistic(*fixture->ctx, fixture->texts, kind, fixture->listed);
    QImage image(chart_size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QGraphicsScene scene;
        QChart *chart = build_chart(r.chart, QApplication::palette());
        scene.addItem(chart);
        chart->setGeometry(QRectF(QPointF(0, 0), chart_size));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(image.rect()), chart->geometry());
    }
    state.counters["categories"] = double(r.chart.categories);
}

void register_benchmarks()
{
    for (const statistic_row &row : statistic_rows()) {
        const statistic kind = row.kind;
        benchmark::RegisterBenchmark((std::string("BM_Compute/") + row.cli_name).c_str(),
                                     [kind](benchmark::State &s) { bm_compute(s, kind); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark((std::string("BM_Chart/") + row.cli_name).c_str(),
                                     [kind](benchmark::State &s) { bm_chart(s, kind); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The charts need a widgets application; they draw off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
