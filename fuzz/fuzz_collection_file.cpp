// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a collection file: current and old layouts, then written again. Damaged text
// goes through the mends (bytes that are not UTF-8, numbers beyond range), and the grammar
// check that places faults and finds those numbers never refuses what the parser takes.
#include "core/texts.h"
#include "store/json_reader.h"
#include "store/json_repair.h"
#include "store/json_writer.h"
#include "store/migration.h"
#include "store/record_tables.h"

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check_mends(std::string_view text)
{
    using namespace tandora;
    std::string mended;
    const qint64 replaced = repair_utf8(text, mended);
    if (!simdjson::validate_utf8(mended.data(), mended.size()) ||
        (replaced == 0 && mended != text) || mended.size() != text.size() + 2 * size_t(replaced))
        std::abort();

    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const bool parsed = parser.parse(text.data(), text.size()).get(root) == simdjson::SUCCESS;
    const JsonScan scan = scan_json(text, &mended);
    if (parsed && (scan.error_offset >= 0 || scan.out_of_range > 0 || mended != text))
        std::abort();
    // Numbers replaced in sound text leave text the parser takes, or one it refuses for
    // reasons of its own (escapes of lone surrogates), never for a number.
    if (scan.error_offset < 0 && scan.out_of_range > 0 &&
        parser.parse(mended).get(root) == simdjson::NUMBER_ERROR)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    static Texts texts;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    check_mends(text);

    JsonDocument doc;
    doc.set_record_limit(1000);
    if (!doc.parse(QByteArrayView(text.data(), qsizetype(text.size())))) {
        if (doc.error().isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    collection c;
    doc.fill(c);
    QString report;
    collection migrated;
    migrate_collection(doc, QStringLiteral("1.04"), migrated, texts, report);
    to_json(c, JsonLayout::Indented);
    to_json(migrated, JsonLayout::Compact);
    return 0;
}
