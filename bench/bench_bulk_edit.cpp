// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The context menu's actions on 50,000 selected sets with cached data. A bulk edit must be one
// step without a pause (under 100 ms): the edit of every set, then once the pick lists
// collected again and the list refreshed. Beside it the parts: the edit alone (a state, a tag,
// a template), the change test of whole sets (same_stored_set) that the edit of a single field
// does without, and the deletion of half the sets.
#include "cached_fixture.h"
#include "harness.h"

#include "core/texts.h"
#include "editing/bulk_edit.h"
#include "editing/list_actions.h"
#include "editing/pick_lists.h"
#include "editing/set_editor.h"
#include "properties/formatting.h"
#include "properties/property_scope.h"
#include "setlist/set_list.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <optional>
#include <vector>

using namespace tandora;

namespace {

constexpr size_t set_count = 50000;

struct Fixture : bench::CachedFixture
{
    std::optional<PickLists> lists;
    NumberFormat format;
    std::vector<size_t> everyone;
};

Fixture *fixture = nullptr;

bool setup(Fixture &f)
{
    if (!f.set_up(QStringLiteral("bulk"), set_count, false))
        return false;
    f.lists.emplace(f.texts);
    f.lists->collect_pick_lists(f.c);
    assign_bulk_ids(*f.lists);
    f.format = NumberFormat::of(f.c, f.texts);
    f.everyone.resize(f.c.sets.size());
    std::iota(f.everyone.begin(), f.everyone.end(), size_t(0));
    return true;
}

BulkEditScope scope()
{
    return {*fixture->lists, fixture->texts, fixture->format, QStringLiteral("/home/user/"), {}};
}

// Every round changes every set: the state alternates between two values.
qint64 state_edit(qint64 round)
{
    const bulk_choice choice{pick::state, bulk_choice::Entry::value, 1 + round % 2};
    return bulk_edit(fixture->c, fixture->everyone, choice, QString(), scope(), fixture->clock);
}

void bm_state(benchmark::State &state)
{
    qint64 round = 0;
    qint64 changed = 0;
    for (auto _ : state)
        changed = state_edit(round++);
    state.counters["changed"] = double(changed);
}

// What the program does for one menu choice: the edit, then once the pick lists and the list.
void bm_state_step(benchmark::State &state)
{
    SetList list;
    const PropertyContext &ctx = fixture->properties.context(fixture->c);
    list.refresh(ctx, fixture->c, std::nullopt);
    qint64 round = 0;
    for (auto _ : state) {
        state_edit(round++);
        fixture->lists->collect_pick_lists(fixture->c);
        assign_bulk_ids(*fixture->lists);
        list.refresh(ctx, fixture->c, std::nullopt);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["rows"] = double(list.size());
}

void bm_tags(benchmark::State &state)
{
    qint64 round = 0;
    for (auto _ : state) {
        const int row = round++ % 2 == 0 ? pick::tags_add : pick::tags_remove;
        const bulk_choice choice{row, bulk_choice::Entry::input, 0};
        benchmark::DoNotOptimize(bulk_edit(fixture->c, fixture->everyone, choice,
                                           QStringLiteral("bench"), scope(), fixture->clock));
    }
}

// A template forces many fields, so each set is compared whole, as the file stores it.
void bm_template(benchmark::State &state)
{
    qint64 round = 0;
    for (auto _ : state) {
        const bulk_choice choice{pick::template_code, bulk_choice::Entry::value,
                                 round++ % 2 == 0 ? template_code::sold : template_code::lost};
        benchmark::DoNotOptimize(
            bulk_edit(fixture->c, fixture->everyone, choice, QString(), scope(), fixture->clock));
    }
}

// The change test of whole sets for every set: what a single field's edit does without.
void bm_same_stored_set(benchmark::State &state)
{
    size_t same = 0;
    for (auto _ : state) {
        same = 0;
        for (const own_set &s : fixture->c.sets)
            same += same_stored_set(s, s) ? 1 : 0;
        benchmark::DoNotOptimize(same);
    }
}

void bm_delete_half(benchmark::State &state)
{
    std::vector<size_t> every_other;
    for (size_t i = 0; i < set_count; i += 2)
        every_other.push_back(i);
    for (auto _ : state) {
        state.PauseTiming();
        collection c = fixture->c;
        state.ResumeTiming();
        benchmark::DoNotOptimize(delete_sets(c, every_other, &fixture->cache));
        state.PauseTiming();
        c = collection(); // the copy goes outside the measured time
        state.ResumeTiming();
    }
}

void register_benchmarks()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BM_BulkEditStateStep", bm_state_step)->Unit(ms)->Iterations(10);
    benchmark::RegisterBenchmark("BM_BulkEditState", bm_state)->Unit(ms)->Iterations(20);
    benchmark::RegisterBenchmark("BM_BulkEditTags", bm_tags)->Unit(ms)->Iterations(10);
    benchmark::RegisterBenchmark("BM_BulkEditTemplate", bm_template)->Unit(ms)->Iterations(4);
    benchmark::RegisterBenchmark("BM_SameStoredSet", bm_same_stored_set)->Unit(ms)->Iterations(4);
    benchmark::RegisterBenchmark("BM_DeleteHalf", bm_delete_half)->Unit(ms)->Iterations(5);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_with_fixture(argc, argv, fixture, setup, register_benchmarks);
}
