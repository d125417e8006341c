// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/records.h"

#include <cstddef>
#include <thread>

namespace tandora {

// Runs work(begin, end) over count sets, on two threads for a large collection. The work only
// reads the sets and writes each set's own kept keys, so the two halves never meet.
template<typename Work> void for_parts(size_t count, Work work)
{
    constexpr size_t parallel_from = 8192;
    if (count < parallel_from || std::thread::hardware_concurrency() < 2) {
        work(size_t(0), count);
        return;
    }
    const size_t half = count / 2;
    std::thread other(work, half, count);
    work(size_t(0), half);
    other.join();
}

// The kept keys of a set for the list's generation: those of another generation are stale
// and start empty. Generation 0 keeps nothing between sorts.
inline list_keys &keys_of(own_set &set, quint64 generation)
{
    list_keys &keys = set.list_keys.make();
    if (keys.generation != generation || generation == 0) {
        keys = list_keys();
        keys.generation = generation;
    }
    return keys;
}

} // namespace tandora
