// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a service endpoints file, its templates then expanded with values taken from the
// file itself and from the input's tail: a value that is not empty leaves no placeholder of its
// own behind and never adds a path, query or fragment separator to an address.
#include "services/endpoints.h"
#include "url_separators.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check_expansions(const QString &url_template, const QString &value)
{
    using namespace tandora;
    const QString url = expand_template(url_template, value, value, value);
    if (url_separators(url) != url_separators(url_template))
        std::abort();
    if (!value.isEmpty() && (url.contains(QLatin1StringView("{number}")) ||
                             url.contains(QLatin1StringView("{variant}")) ||
                             url.contains(QLatin1StringView("{apikey}"))))
        std::abort();
    const QString figure = expand_minifig(url_template, value);
    if (url_separators(figure) != url_separators(url_template) ||
        (!value.isEmpty() && figure.contains(QLatin1StringView("{minifig}"))))
        std::abort();
    const QString barcode = expand_ean(url_template, value);
    if (url_separators(barcode) != url_separators(url_template) ||
        barcode.contains(QLatin1StringView("{ean}")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const endpoint_settings s = parse_endpoints(bytes);
    if (s.effective_apikey().isEmpty())
        std::abort();
    // The last line of the input as a hostile number, key or barcode.
    const qsizetype newline = bytes.lastIndexOf('\n');
    const QString tail = QString::fromUtf8(bytes.sliced(newline + 1));
    const QString templates[] = {s.checkkey, s.getsets, s.getsetslist, s.keyusagestats,
                                 s.lstfig1,  s.lstfig2, s.figsets,     s.minipic};
    for (const QString &t : templates) {
        check_expansions(t, tail);
        check_expansions(t, s.apikey);
    }
    for (auto it = s.cross_bs_bl.cbegin(); it != s.cross_bs_bl.cend(); ++it)
        check_expansions(s.lstfig1, it.value());
    for (auto it = s.subsets_bl.cbegin(); it != s.subsets_bl.cend(); ++it) {
        if (is_safe_key(it.key()))
            check_expansions(s.lstfig1, it.key() + u'-' + QString::number(it.value().last));
    }
    // A list of set keys fills every placeholder of the list template and adds no separator.
    const int per_list = s.sets_per_list();
    if (per_list < 1 || per_list > max_sets_per_list)
        std::abort();
    QStringList keys;
    for (auto it = s.subsets_bl.cbegin(); it != s.subsets_bl.cend() && keys.size() < 3; ++it) {
        if (is_safe_key(it.key()))
            keys.append(it.key());
    }
    if (!keys.isEmpty()) {
        const QString list = expand_list_template(
            s.getsetslist, keys, per_list, 2, QStringLiteral("2024-01-10"), s.effective_apikey());
        if (url_separators(list) != url_separators(s.getsetslist))
            std::abort();
        for (const char *placeholder :
             {"{numbers}", "{pagesize}", "{page}", "{since}", "{apikey}"}) {
            if (list.contains(QLatin1StringView(placeholder)))
                std::abort();
        }
    }
    const QString masked = mask_secrets(s.getsets, {s.apikey, tail});
    // A key of stars may be found in the stars that mask it.
    if (!s.apikey.isEmpty() && !s.apikey.contains(u'*') && masked.contains(s.apikey))
        std::abort();
    return 0;
}
