// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an INI file (settings, currencies, service addresses): every key is found
// again by its group, and the groups and keys stay within their limits.
#include "core/ini_file.h"
#include "properties/currency_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile ini = IniFile::parse(bytes);
    if (ini.groups().size() > IniFile::max_groups)
        std::abort();
    qsizetype keys = 0;
    for (const QString &group : ini.groups()) {
        const QList<IniEntry> entries = ini.entries(group);
        keys += entries.size();
        for (const IniEntry &e : entries) {
            if (ini.text(group, e.key) != e.value)
                std::abort();
            ini.integer(group, e.key);
            ini.real(group, e.key);
        }
    }
    if (keys > IniFile::max_keys)
        std::abort();
    CurrencyTable::parse(bytes);
    return 0;
}
