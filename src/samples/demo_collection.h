// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "samples/demo_catalogue.h"
#include "store/records.h"

#include <vector>

namespace tandora {

// A made-up collection to try the program with: a collector's few hundred sets of invented
// themes and names, bought, sold, stored, tagged and noted, with reminders and saved filters.
// Everything is drawn from a fixed seed and dated relative to the day of `now`, so the same
// count on the same day gives the same collection.

inline constexpr int default_demo_sets = 300;
inline constexpr int max_demo_sets = 5000;

struct DemoCollection
{
    collection c;                       // without a data folder
    std::vector<demo::model> catalogue; // the invented sets it was bought from
};

// set_count sets, at least 1 and at most max_demo_sets.
DemoCollection demo_collection(int set_count, qint64 now);

} // namespace tandora
