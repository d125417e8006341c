// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the set info panel and the minifigure window cost.
// BM_Preview/first: decoding a real-size set preview (1600 × 1200 JPEG) for the panel's width
// and scaling it, as when the current set changes to one not seen before; /cached: the same
// picture again from the picture cache (a file-status query and a lookup).
// BM_Overview/grouped and /apart: the minifigure overview of 5,000 sets with 20,000 figure
// copies (3,000 distinct figures), then the window's rows sorted by the sets column and by
// description; /search adds a search text.
#include "harness.h"

#include "core/clock.h"
#include "figures/figure_overview.h"
#include "figures/picture_cache.h"
#include "store/cache_records.h"
#include "store/records.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

using namespace tandora;

namespace {

constexpr size_t set_count = 5000;
constexpr size_t figures_per_set = 4;
constexpr size_t distinct_figures = 3000;
constexpr int panel_width = 264;

struct Fixture
{
    std::optional<QTemporaryDir> folder;
    QStringList previews; // distinct files of the same picture
    std::vector<database_bl> lists;
    collection c;
    std::vector<size_t> all;
};

Fixture *fixture = nullptr;

bool setup(Fixture &f)
{
    f.folder.emplace(bench::working_folder_template(QStringLiteral("figures")));
    if (!f.folder->isValid())
        return false;
    QImage picture(1600, 1200, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 1600, 1200);
    g.setColorAt(0, QColor(200, 40, 40));
    g.setColorAt(1, QColor(30, 60, 220));
    p.fillRect(picture.rect(), g);
    for (int i = 0; i < 400; ++i)
        p.fillRect((i * 97) % 1600, (i * 61) % 1200, 40, 30, QColor::fromHsv(i % 360, 200, 200));
    p.end();
    for (int i = 0; i < 64; ++i) {
        const QString path = f.folder->filePath(QStringLiteral("%1-1.jpg").arg(10000 + i));
        if (!picture.save(path, "JPG", 85))
            return false;
        f.previews.append(path);
    }

    f.lists.resize(set_count);
    f.c.sets.resize(set_count);
    for (size_t s = 0; s < set_count; ++s) {
        for (size_t k = 0; k < figures_per_set; ++k) {
            const size_t n = (s * 7 + k * 1009) % distinct_figures;
            f.lists[s].minifigs.figlist.push_back(
                {QStringLiteral("sw%1").arg(n, 4, 10, QChar(u'0')),
                 1,
                 QStringLiteral("Figure %1 with a longer name").arg(distinct_figures - n),
                 {QStringLiteral("%1-1").arg(s)}});
        }
        own_set &set = f.c.sets[s];
        set.number = QString::number(10000 + s);
        set.version = 1;
        set.bl = &f.lists[s];
        f.all.push_back(s);
    }
    return true;
}

void bm_preview(benchmark::State &state, bool cached)
{
    FixedClock clock(0);
    PictureCache warm(50, clock);
    warm.show(fixture->previews[0], panel_width, 0);
    qsizetype next = 0;
    for (auto _ : state) {
        if (cached) {
            QImage shown = warm.show(fixture->previews[0], panel_width, 0);
            benchmark::DoNotOptimize(shown);
        } else {
            // A cache that has not seen the picture: the file is decoded and scaled.
            PictureCache cache(50, clock);
            QImage shown =
                cache.show(fixture->previews[next++ % fixture->previews.size()], panel_width, 0);
            benchmark::DoNotOptimize(shown);
        }
    }
}

void bm_overview(benchmark::State &state, bool separate, bool search)
{
    qint64 rows = 0;
    for (auto _ : state) {
        const FigureOverview o = build_overview(fixture->c, fixture->all, separate, QString());
        const std::vector<size_t> by_sets =
            figure_rows(o, figure_column::sets, search ? QStringLiteral("name") : QString());
        const std::vector<size_t> by_name = figure_rows(o, -figure_column::description, QString());
        rows = qint64(by_sets.size() + by_name.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void register_benchmarks()
{
    benchmark::RegisterBenchmark("BM_Preview/first", [](benchmark::State &s) {
        bm_preview(s, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Preview/cached", [](benchmark::State &s) {
        bm_preview(s, true);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Overview/grouped", [](benchmark::State &s) {
        bm_overview(s, false, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Overview/apart", [](benchmark::State &s) {
        bm_overview(s, true, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Overview/search", [](benchmark::State &s) {
        bm_overview(s, false, true);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    // The JPEG writer that makes the sample picture is a plug-in, found through the application.
    QCoreApplication app(argc, argv);
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
