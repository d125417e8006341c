// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Undo and redo of a bulk edit over 50,000 sets, beside the bulk edit itself as the program
// makes it (the states kept before the change, the edit, the step): an undo must take no more
// than twice the edit and at most 100 ms. Besides the times, what a step holds in memory next
// to what the changed sets themselves take.
#include "collection_generator.h"
#include "harness.h"

#include "core/clock.h"
#include "core/texts.h"
#include "editing/bulk_edit.h"
#include "editing/pick_lists.h"
#include "properties/formatting.h"
#include "store/edit_history.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

using namespace tandora;

namespace {

constexpr size_t set_count = 50000;

struct Fixture
{
    const Texts &texts = british_english_texts();
    collection c;
    std::optional<PickLists> lists;
    NumberFormat format;
    std::vector<size_t> everyone;
    FixedClock clock{bench::generated_save_time};
    double set_bytes = 0; // what the generated sets took in memory
};

Fixture *fixture = nullptr;

bool setup(Fixture &f)
{
    ::malloc_trim(0);
    const size_t before = bench::resident_bytes();
    f.c = bench::generate_collection(set_count);
    ::malloc_trim(0);
    f.set_bytes = double(bench::resident_bytes() - before);
    assign_serials(f.c);
    f.lists.emplace(f.texts);
    f.lists->collect_pick_lists(f.c);
    assign_bulk_ids(*f.lists);
    f.format = NumberFormat::of(f.c, f.texts);
    f.everyone.resize(f.c.sets.size());
    std::iota(f.everyone.begin(), f.everyone.end(), size_t(0));
    return true;
}

// The location of every set, alternating between two values so every round changes them all.
std::optional<EditStep> location_edit(qint64 round)
{
    Fixture &f = *fixture;
    const BulkEditScope scope{*f.lists, f.texts, f.format, QStringLiteral("/home/user/"), {}};
    StepRecorder step(f.c, QStringLiteral("Bulk edit"));
    step.before_change(f.everyone, bulk_written_fields(pick::location));
    std::vector<size_t> changed;
    bulk_edit(f.c, f.everyone, {pick::location, bulk_choice::Entry::input, 0},
              round % 2 == 0 ? QStringLiteral("Shelf A") : QStringLiteral("Shelf B"), scope,
              f.clock, &changed);
    return step.finish(changed);
}

void bm_bulk_edit_with_step(benchmark::State &state)
{
    qint64 round = 0;
    for (auto _ : state) {
        std::optional<EditStep> step = location_edit(round++);
        benchmark::DoNotOptimize(step);
        state.PauseTiming();
        step.reset(); // the step goes outside the measured time
        state.ResumeTiming();
    }
}

void bm_bulk_edit_alone(benchmark::State &state)
{
    Fixture &f = *fixture;
    const BulkEditScope scope{*f.lists, f.texts, f.format, QStringLiteral("/home/user/"), {}};
    qint64 round = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bulk_edit(f.c, f.everyone, {pick::location, bulk_choice::Entry::input, 0},
                      round++ % 2 == 0 ? QStringLiteral("Shelf A") : QStringLiteral("Shelf B"),
                      scope, f.clock));
    }
}

// Undo and redo in turn; the list's sort between them moves every changed set, as it does in
// the program when the list is sorted by the edited field.
void bm_undo_redo(benchmark::State &state)
{
    Fixture &f = *fixture;
    EditHistory history;
    history.push(*location_edit(0));
    bool undo = true;
    const auto sort_by_location = [&f] {
        std::stable_sort(f.c.sets.begin(), f.c.sets.end(), [](const own_set &a, const own_set &b) {
            return a.location < b.location;
        });
    };
    sort_by_location();
    qint64 sets = 0;
    for (auto _ : state) {
        const undo_result r = undo ? history.undo(f.c) : history.redo(f.c);
        if (!r.done) {
            state.SkipWithError("the step was not applied");
            break;
        }
        sets = qint64(r.sets.size());
        undo = !undo;
        state.PauseTiming();
        std::reverse(f.c.sets.begin(), f.c.sets.end()); // every set somewhere else
        state.ResumeTiming();
    }
    state.counters["sets"] = double(sets);
}

void bm_step_memory(benchmark::State &state)
{
    double held = 0;
    qint64 estimated = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const size_t before = bench::resident_bytes();
        std::optional<EditStep> step = location_edit(1);
        ::malloc_trim(0);
        held = double(bench::resident_bytes()) - double(before);
        estimated = step->bytes();
        benchmark::DoNotOptimize(step);
    }
    state.counters["held_MB"] = held / 1e6;
    state.counters["estimated_MB"] = double(estimated) / 1e6;
    state.counters["sets_MB"] = fixture->set_bytes / 1e6;
    state.counters["held_per_sets"] = held / fixture->set_bytes;
}

void register_benchmarks()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BM_BulkEditAlone", bm_bulk_edit_alone)->Unit(ms)->Iterations(10);
    benchmark::RegisterBenchmark("BM_BulkEditWithStep", bm_bulk_edit_with_step)
        ->Unit(ms)
        ->Iterations(10);
    benchmark::RegisterBenchmark("BM_UndoRedo", bm_undo_redo)->Unit(ms)->Iterations(10);
    benchmark::RegisterBenchmark("BM_StepMemory", bm_step_memory)->Unit(ms)->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
