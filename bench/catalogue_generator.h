// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

// A synthetic offline catalogue for the benchmarks, shaped like the downloaded files: about 450
// themes, a third of them on top and the others below, and sets with names of a few words from
// a vocabulary of the kind sets are named with, some with commas (quoted) and quotes (doubled).
namespace tandora::bench {

struct catalogue_lists
{
    QByteArray sets_csv;   // set_num,name,year,theme_id,num_parts,img_url
    QByteArray themes_csv; // id,name,parent_id
};

// count sets: first the keys given (a collection's), then made-up ones up to count.
catalogue_lists generate_catalogue_lists(size_t count, const QStringList &keys = {},
                                         quint32 seed = 1);

} // namespace tandora::bench
