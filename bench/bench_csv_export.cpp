// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Exports of 50,000 listed sets with cached data: the own CSV (every field of every set; under
// 0.5 s including the write to disk) and the data file (the set fields and the cached data),
// each as the text alone and as the whole export with the crash-safe write.
#include "cache_generator.h"
#include "cached_fixture.h"
#include "harness.h"

#include "core/clock.h"
#include "core/folders.h"
#include "core/texts.h"
#include "exchange/formats.h"
#include "exchange/set_export.h"
#include "properties/currency_table.h"
#include "properties/property_scope.h"
#include "services/set_data_cache.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

using namespace tandora;

namespace {

constexpr size_t set_count = 50000;

struct Fixture : bench::CachedFixture
{
    ExchangeFormats formats;
    std::vector<const own_set *> listed;
    const PropertyContext *ctx = nullptr;
};

Fixture *fixture = nullptr;

bool setup(Fixture &f)
{
    if (!f.set_up(QStringLiteral("export"), set_count, false))
        return false;
    f.c.fmt_decimal = 44; // a decimal comma: every number has its point replaced
    for (const own_set &s : f.c.sets)
        f.listed.push_back(&s);
    f.properties.set_plain(true);
    f.ctx = &f.properties.context(f.c);
    return true;
}

void bm_export(benchmark::State &state, int format, bool write)
{
    Fixture &f = *fixture;
    const QString path =
        f.folder->filePath(QStringLiteral("export") + f.formats.at(format).extension);
    qint64 bytes = 0;
    for (auto _ : state) {
        qint64 exported = 0;
        const QByteArray text =
            export_text(format, f.formats.at(format), *f.ctx, f.listed, {}, QString(), &exported);
        if (write) {
            QString why;
            if (!write_export(path, text, &why)) {
                state.SkipWithError(why.toUtf8().constData());
                break;
            }
        }
        bytes = text.size();
        benchmark::DoNotOptimize(exported);
    }
    state.counters["MB"] = double(bytes) / 1e6;
}

void register_benchmarks()
{
    const struct
    {
        const char *name;
        int format;
    } formats[] = {{"own_csv", format_index::own_csv}, {"data_file", format_index::data_file}};
    for (const auto &[name, format] : formats) {
        const int index = format;
        benchmark::RegisterBenchmark((std::string("BM_ExportText/") + name).c_str(),
                                     [index](benchmark::State &s) { bm_export(s, index, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark((std::string("BM_Export/") + name).c_str(),
                                     [index](benchmark::State &s) { bm_export(s, index, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
