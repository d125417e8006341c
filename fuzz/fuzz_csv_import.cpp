// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a CSV file in each import format: every row keeps one value per header, the
// collection grows by the count reported, the bounds hold, and every text the own CSV writes
// reads back unchanged.
#include "core/clock.h"
#include "core/texts.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"
#include "exchange/own_csv_text.h"
#include "exchange/set_import.h"
#include "store/collection_ops.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const ExchangeFormats formats;
    const Texts &texts = british_english_texts();
    for (int format = 0; format <= format_index::own_csv; ++format) {
        const exchange_format &def = formats.at(format);
        const CsvTable table = parse_csv(bytes, def.separator);
        if (table.headers.size() > max_csv_columns || table.rows.size() != table.row_lines.size())
            std::abort();
        for (const QStringList &row : table.rows) {
            if (row.size() != table.headers.size())
                std::abort();
        }
        collection c;
        reset_collection_settings(c, texts);
        const ImportResult r =
            import_sets(table, format, def, c, texts, FixedClock(0), [&] { return size % 2 == 0; });
        if (qint64(c.sets.size()) != r.added || r.added > max_imported_sets ||
            r.problems.size() > max_listed_problems)
            std::abort();
        import_message(r, texts);
    }
    const QString text = QString::fromUtf8(bytes);
    if (decode_csv_text(encode_csv_text(text)) !=
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'))
        std::abort();
    decode_csv_list(text);
    return 0;
}
