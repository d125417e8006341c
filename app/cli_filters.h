// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setlist/quick_filter.h"
#include "store/records.h"

#include <QString>
#include <QStringList>

namespace tandora {
class PickLists;
}

namespace tandora::cli {

// The filter options of `list`, as given.
struct FilterOptions
{
    QStringList quick;      // FIELD=TEXT or FIELD!=TEXT
    QString only;           // boxes: packaging,instructions,...
    QString saved;          // the name of a saved filter of the collection
    QStringList conditions; // ID:OP:TEXT
    QString logic;          // and, or
    bool invert = false;
    bool case_sensitive = false;
};

// Fills the quick filter and the current extended filter from the options, as the panels
// would be set. False with a one-line message naming what is wrong in *error.
bool read_filter_options(const FilterOptions &options, const collection &c, const PickLists &lists,
                         QuickFilter *quick, filter *current, QString *error);

} // namespace tandora::cli
