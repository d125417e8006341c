// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Printing 50,000 listed sets with cached data (667 pages): into one PDF file, and as PNG pages
// at 200 dpi, encoded two at a time on other threads while the next page is drawn. Each with
// the crash-safe writes of the files; the drawing alone on a page that is thrown away too.
// On the 2-core machine: drawing 5-8 s, PDF 3.3-3.9 s (7.6 MB), PNG pages 21 s (68 s with one
// page encoded at a time at the default compression, converted from colour).
#include "cached_fixture.h"
#include "harness.h"

#include "exchange/print_pages.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

using namespace tandora;

namespace {

constexpr size_t set_count = 50000;

struct Fixture : bench::CachedFixture
{
    std::vector<const own_set *> listed;
    const PropertyContext *ctx = nullptr;
};

Fixture *fixture = nullptr;

bool setup(Fixture &f)
{
    if (!f.set_up(QStringLiteral("print"), set_count, false))
        return false;
    for (const own_set &s : f.c.sets)
        f.listed.push_back(&s);
    f.ctx = &f.properties.context(f.c);
    return true;
}

// One 200-dpi page drawn again and again: what the table costs without the files.
class DrawnPages final : public PageSurface
{
public:
    QPainter *begin_page() override
    {
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
        return &m_painter;
    }
    bool end_page() override
    {
        m_painter.end();
        return true;
    }
    bool finish() override { return true; }

private:
    QImage m_image = [] {
        QImage image(print_page::png_width, print_page::png_height, QImage::Format_Grayscale8);
        image.setDotsPerMeterX(7874);
        image.setDotsPerMeterY(7874);
        return image;
    }();
    QPainter m_painter;
};

enum class Output { drawing, pdf, png };

void bm_print(benchmark::State &state, Output output)
{
    Fixture &f = *fixture;
    const QString pdf = f.folder->filePath(QStringLiteral("print.pdf"));
    const QString base = f.folder->filePath(QStringLiteral("page"));
    qint64 pages = 0;
    for (auto _ : state) {
        DrawnPages drawn;
        PdfPages pdf_pages(pdf, QStringLiteral("Tandora"));
        PngPages png_pages(base);
        PageSurface &surface = output == Output::drawing ? static_cast<PageSurface &>(drawn)
                               : output == Output::pdf   ? static_cast<PageSurface &>(pdf_pages)
                                                         : static_cast<PageSurface &>(png_pages);
        pages = print_sets(surface, *f.ctx, f.listed, QStringLiteral("Helvetica"));
        if (pages < 0) {
            state.SkipWithError(surface.error().toUtf8().constData());
            break;
        }
    }
    state.counters["pages"] = double(pages);
    if (output == Output::pdf)
        state.counters["MB"] = double(QFileInfo(pdf).size()) / 1e6;
}

void register_benchmarks()
{
    benchmark::RegisterBenchmark("BM_PrintDrawing",
                                 [](benchmark::State &s) { bm_print(s, Output::drawing); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("BM_PrintPdf",
                                 [](benchmark::State &s) { bm_print(s, Output::pdf); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("BM_PrintPng",
                                 [](benchmark::State &s) { bm_print(s, Output::png); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    // The texts need the fonts of a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
