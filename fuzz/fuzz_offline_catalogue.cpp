// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the downloaded set list and theme list of the offline catalogue (the input's
// first NUL separates them; either may be gzip), as the catalogue's compact file, and as the
// file of remembered barcodes: every set read can be written and read back and found by its key,
// a compact file taken is consistent, and every remembered code is a valid EAN-13 code.
#include "core/texts.h"
#include "services/barcodes.h"
#include "services/catalogue_import.h"
#include "services/offline_catalogue.h"

#include <QByteArray>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace tandora;

void check_catalogue(const OfflineCatalogue &catalogue)
{
    for (qint64 i = 0; i < catalogue.size(); ++i) {
        const catalogue_entry e = catalogue.at(i);
        if (e.key.isEmpty() || catalogue.find(e.key) != i || e.year < 0 || e.pieces < 0)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Texts &texts = british_english_texts();

    OfflineCatalogue taken;
    if (taken.take(bytes))
        check_catalogue(taken);
    else if (taken.size() != 0)
        std::abort();

    const qsizetype split = bytes.indexOf('\0');
    QString why;
    const std::optional<QByteArray> sets =
        unpack_catalogue_file(split < 0 ? bytes : bytes.first(split), texts, &why);
    const std::optional<QByteArray> themes =
        unpack_catalogue_file(split < 0 ? QByteArray() : bytes.sliced(split + 1), texts, &why);
    if (sets && themes) {
        if (sets->size() > max_catalogue_unpacked || themes->size() > max_catalogue_unpacked)
            std::abort();
        std::vector<catalogue_set> read;
        const CatalogueImport r = read_catalogue(*sets, *themes, QStringLiteral("sets.csv"),
                                                 QStringLiteral("themes.csv"), texts, &read);
        if (r.sets != qint64(read.size()) || r.problems.size() > max_listed_catalogue_problems ||
            r.skipped < r.problems.size())
            std::abort();
        QSet<QString> keys;
        for (const catalogue_set &s : read) {
            if (s.key.isEmpty() || keys.contains(s.key))
                std::abort();
            keys.insert(s.key);
        }
        OfflineCatalogue written;
        if (!written.take(catalogue_file_bytes(read, 0)) || written.size() != qint64(read.size()))
            std::abort();
        check_catalogue(written);
        for (const catalogue_set &s : read) {
            const std::optional<qint64> at = written.find(s.key);
            if (!at || written.at(*at).name != s.name.left(OfflineCatalogue::max_text_length))
                std::abort();
        }
    }

    const QHash<QString, QString> pairs = RememberedBarcodes::parse(bytes);
    if (pairs.size() > RememberedBarcodes::max_pairs)
        std::abort();
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        if (it.key().size() != 13 || check_barcode(it.key()) != BarcodeCheck::valid ||
            it.value().isEmpty())
            std::abort();
    }
    return 0;
}
