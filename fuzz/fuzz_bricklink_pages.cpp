// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a downloaded BrickLink inventory page or page of sets.
#include "services/bricklink_pages.h"
#include "services/endpoints.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    static const endpoint_settings settings = default_endpoints();
    const QString page = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const inventory_scan scan = scan_inventory(page, settings, size % 2 == 0);
    scan_figure_sets(page, settings);
    minifig_list list;
    list.figlist = scan.figures;
    mini_file_text(std::move(list));
    return 0;
}
