// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_identity.h"

#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <optional>

namespace tandora {

class SetDataCache;

// The codes on a set's box: EAN-13 (13 digits) and UPC-A (12 digits), each ending in a check
// digit over the others. A UPC-A code is the EAN-13 code with a leading 0.
enum class BarcodeCheck {
    not_barcode,       // not 12 or 13 digits
    valid,             // the check digit fits
    wrong_check_digit, // a misread: the check digit does not fit
};
BarcodeCheck check_barcode(QStringView text);
// The EAN-13 form of a valid code (a UPC-A code with a leading 0); empty for anything else. Spaces
// and dashes inside are left out, as the service writes some codes with them.
QString ean13_of(QStringView text);

// The set keys of the barcodes in the downloaded set data (EAN and UPC), made when first asked
// and again once the cache was read anew. Of two sets with one code the first listed keeps it.
class BarcodeIndex final
{
public:
    // The set key of a code in its EAN-13 form.
    std::optional<QString> find(const SetDataCache &cache, const QString &ean13);

private:
    QHash<QString, QString> m_keys;
    const SetDataCache *m_cache = nullptr;
    std::optional<quint64> m_built_for;
};

// The pairs of barcode and set number the user told the program, for boxes whose code no
// downloaded data knows: "barcodes.txt" in the support folder, a code, a tab and a set key per
// line. Read again when the file changed (another window may have added a pair).
class RememberedBarcodes final
{
public:
    static constexpr QLatin1StringView file_name{"barcodes.txt"};
    static constexpr qint64 max_file_size = qint64(1) << 20;
    static constexpr qsizetype max_pairs = 20000;

    explicit RememberedBarcodes(QString path)
        : m_path(std::move(path))
    {
    }
    std::optional<QString> find(const QString &ean13);
    // Adds or replaces the pair and writes the file at once; false with the reason in *error.
    bool remember(const QString &ean13, const QString &key, QString *error = nullptr);
    // The pairs of a file's bytes: lines that are no pair are left out.
    static QHash<QString, QString> parse(QByteArrayView bytes);

private:
    void refresh();

    QString m_path;
    FileIdentity m_read;
    QHash<QString, QString> m_pairs;
};

} // namespace tandora
