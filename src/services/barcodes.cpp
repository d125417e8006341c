// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/barcodes.h"

#include "core/file_read.h"
#include "core/text_file.h"
#include "services/set_data_cache.h"
#include "store/cache_records.h"

#include <QStringList>

#include <algorithm>

namespace tandora {

namespace {

// The digits of a code as written, without the spaces and dashes between groups; empty when
// anything else is in it.
QString digits_of(QStringView text)
{
    // Trims the text, keeps digits and drops spaces and dashes; for example, "5 702015-123456"
    // gives "5702015123456".
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c != u' ' && c != u'-')
            return {};
    }
    return digits;
}

// A set key as the pair file may hold it: one token of sensible length.
bool plausible_key(QStringView key)
{
    // Accepts 1 to 64 characters with no whitespace or unprintable ones, so a key with another tab
    // in it fails.
    return !key.isEmpty() && key.size() <= 64 && std::none_of(key.begin(), key.end(), [](QChar c) {
        return c.isSpace() || !c.isPrint();
    });
}

} // namespace

BarcodeCheck check_barcode(QStringView text)
{
    // Nothing is trimmed here, so a code with spaces is not_barcode; ean13_of strips those first.
    if ((text.size() != 12 && text.size() != 13) ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return BarcodeCheck::not_barcode;
    // EAN-13 weights 1, 3, 1, … from the left; a UPC-A code is one with a leading 0.
    const qsizetype offset = 13 - text.size();
    int sum = 0;
    // For 12 digits the offset is 1, so the first digit gets weight 3, as it would behind a
    // leading 0. For "4006381333931" the sum is 89, so the check is 1.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        sum += (text[i].unicode() - u'0') * (((i + offset) % 2) == 0 ? 1 : 3);
    // The outer % 10 makes a sum ending in 0 give a check digit of 0, not 10.
    const int check = (10 - sum % 10) % 10;
    return check == text.back().unicode() - u'0' ? BarcodeCheck::valid
                                                 : BarcodeCheck::wrong_check_digit;
}

QString ean13_of(QStringView text)
{
    const QString digits = digits_of(text);
    if (check_barcode(digits) != BarcodeCheck::valid)
        return {};
    // A UPC-A code becomes EAN-13 with a leading 0, so both forms of one code look up the same
    // key.
    return digits.size() == 12 ? u'0' + digits : digits;
}

std::optional<QString> BarcodeIndex::find(const SetDataCache &cache, const QString &ean13)
{
    // Rebuilds when asked with another cache or a new generation; m_built_for starts empty, so the
    // first call always builds.
    if (m_cache != &cache || m_built_for != cache.generation()) {
        m_cache = &cache;
        m_built_for = cache.generation();
        m_keys.clear();
        cache.for_each_bs([this](const QString &key, const database_bs &record) {
            for (const QString *code : {&record.set().barcode.EAN, &record.set().barcode.UPC}) {
                const QString ean = ean13_of(*code);
                // Only the first key met in for_each_bs order is kept for a code.
                if (!ean.isEmpty() && !m_keys.contains(ean))
                    m_keys.insert(ean, key);
            }
        });
    }
    // No normalising happens here: the caller passes the EAN-13 form.
    const auto found = m_keys.constFind(ean13);
    if (found == m_keys.cend())
        return std::nullopt;
    return *found;
}

QHash<QString, QString> RememberedBarcodes::parse(QByteArrayView bytes)
{
    QHash<QString, QString> pairs;
    // Trimming each line also drops a trailing carriage return, so files with CRLF line ends read
    // the same.
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
        const QString text = line.trimmed();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab < 0)
            continue;
        const QString ean = ean13_of(QStringView(text).first(tab));
        const QString key = text.sliced(tab + 1).trimmed();
        if (ean.isEmpty() || !plausible_key(key))
            continue;
        // At max_pairs, a line with a code already held still replaces its key, but the first new
        // code ends the read.
        if (pairs.size() >= max_pairs && !pairs.contains(ean))
            break;
        pairs.insert(ean, key);
    }
    return pairs;
}

void RememberedBarcodes::refresh()
{
    const FileIdentity now = identity_of(m_path);
    if (now.unchanged_from(m_read))
        return;
    m_read = now;
    // The pairs are cleared before the kind check, so a removed or non-regular file yields no
    // pairs until its identity changes again.
    m_pairs.clear();
    if (now.kind != FileIdentity::Kind::regular)
        return;
    if (const std::optional<QByteArray> bytes = read_regular_file(m_path, max_file_size))
        m_pairs = parse(*bytes);
}

std::optional<QString> RememberedBarcodes::find(const QString &ean13)
{
    // Refreshing first lets a pair written by another window be found.
    refresh();
    const auto found = m_pairs.constFind(ean13);
    if (found == m_pairs.cend())
        return std::nullopt;
    return *found;
}

bool RememberedBarcodes::remember(const QString &ean13, const QString &key, QString *error)
{
    refresh();
    // Replacing an existing code is still allowed when full; only a new code is refused.
    if (!m_pairs.contains(ean13) && m_pairs.size() >= max_pairs) {
        if (error)
            *error = m_path; // full: the user has told the program more codes than it keeps
        return false;
    }
    m_pairs.insert(ean13, key);
    // The codes are sorted so the file's line order does not depend on hash order.
    QStringList codes = m_pairs.keys();
    codes.sort();
    QString text;
    for (const QString &code : codes)
        text += code + u'\t' + m_pairs.value(code) + u'\n';
    if (!atomic_write(m_path, text.toUtf8(), {}, error))
        return false;
    // Recording the identity of the file just written keeps the next refresh from reading it back.
    m_read = identity_of(m_path);
    return true;
}

} // namespace tandora
