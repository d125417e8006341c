// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/endpoints.h"
#include "store/cache_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace tandora {

// Reading BrickLink's catalogue pages: text in, records out, no network. The pages come from
// outside the program and are treated as hostile: the work is linear in the page, and what a
// page can add to the results is capped.

// What a page had that the reader did not take as it was. The download job turns these into
// messages; the reader itself shows nothing.
struct page_problem
{
    enum class Kind {
        QuantityClamped, // a quantity outside 0 to max_figure_quantity was clamped into it
        UnsafeNumber,    // a minifigure number or set key that may not name a file was left out
        TooManyRows,     // the page had more rows than max_page_rows; the rest was not read
    };
    Kind kind;
    QString item;     // the number or key concerned (empty for TooManyRows)
    qint64 value = 0; // the quantity as written for QuantityClamped (saturated)
};

inline constexpr qint64 max_figure_quantity = 999;
// Far more than any inventory or list of sets has; a page with more is not one of those.
inline constexpr qsizetype max_page_rows = 10000;

struct inventory_scan
{
    // False for a page that is not an inventory (empty, a login or bot-challenge page): the
    // set keeps whatever it had, instead of being stored as having no minifigures. True with no
    // figures for the inventory of a set without minifigures: a page with the heading of the
    // regular items but no rows, or one with the endpoints' identifier_no_figs.
    bool has_data = false;
    std::vector<minifig> figures; // in page order; insets empty
    std::vector<page_problem> problems;
};

// The regular minifigures of one inventory page, each row found by the endpoints' row marker.
// With alternates, the rows of alternate items and counterparts are read as well.
inventory_scan scan_inventory(QStringView page, const endpoint_settings &settings,
                              bool with_alternates = false);

struct figure_sets_scan
{
    bool has_data = false; // false when the page names no set at all
    QStringList sets;      // in page order, duplicates kept
    std::vector<page_problem> problems;
};

// The set numbers of a page that lists the sets containing a minifigure, each found behind the
// endpoints' set marker.
figure_sets_scan scan_figure_sets(QStringView page, const endpoint_settings &settings);

// One table cell as text: tags dropped, the few entities the site uses decoded, spaces trimmed.
QString clean_cell(QStringView cell);

// The content of a set's ".mini" file: the list sorted by number, as indented JSON in UTF-8
// without a byte-order mark.
QByteArray mini_file_text(minifig_list list);

} // namespace tandora
