// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The value lists and the quick filter on 50,000 sets with cached data: collecting the pick
// lists (after every content change), making the filter texts of every set (once per change of
// a set), and the quick filter's test of every set with its texts made beforehand (every
// keystroke in a filter field).
#include "cache_generator.h"
#include "cached_fixture.h"
#include "collection_generator.h"
#include "harness.h"

#include "core/texts.h"
#include "editing/pick_lists.h"
#include "services/set_data_cache.h"
#include "setlist/quick_filter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

using namespace tandora;

namespace {

constexpr size_t set_count = 50000;

struct Fixture : bench::CachedFixture
{
    std::vector<filter_texts> texts_of_sets;
};

Fixture *fixture = nullptr;

bool setup(Fixture &f)
{
    if (!f.set_up(QStringLiteral("picks"), set_count, false))
        return false;
    for (const own_set &s : f.c.sets)
        f.texts_of_sets.push_back(make_filter_texts(s));
    return true;
}

void bm_collect(benchmark::State &state)
{
    PickLists picks(fixture->texts);
    for (auto _ : state) {
        picks.collect_pick_lists(fixture->c);
        benchmark::DoNotOptimize(picks.row(pick::platform).count);
    }
    state.counters["tags"] = double(picks.collection_tags().size());
    state.counters["platforms"] = double(picks.row(pick::platform).count);
}

void bm_filter_texts(benchmark::State &state)
{
    for (auto _ : state) {
        for (const own_set &s : fixture->c.sets) {
            filter_texts t = make_filter_texts(s);
            benchmark::DoNotOptimize(t);
        }
    }
}

// A name text, a negated drop-down and a box: every kind of test runs for most sets.
void bm_rejects(benchmark::State &state)
{
    QuickFilter form;
    form.fields[QuickFilter::name] = QStringLiteral("e");
    form.fields[QuickFilter::own_tags] = QStringLiteral("a");
    form.choices[QuickFilter::state] = {12, QString(), true};
    form.boxes[QuickFilter::present] = true;
    size_t passed = 0;
    for (auto _ : state) {
        const QuickFilterCheck check(form);
        passed = 0;
        for (size_t i = 0; i < fixture->c.sets.size(); ++i)
            passed += check.rejects(fixture->c.sets[i], fixture->texts_of_sets[i]) ? 0 : 1;
        benchmark::DoNotOptimize(passed);
    }
    state.counters["passed"] = double(passed);
}

void register_benchmarks()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BM_CollectPickLists", bm_collect)->Unit(ms)->Iterations(10);
    benchmark::RegisterBenchmark("BM_MakeFilterTexts", bm_filter_texts)->Unit(ms)->Iterations(5);
    benchmark::RegisterBenchmark("BM_QuickFilterRejects", bm_rejects)->Unit(ms)->Iterations(20);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
