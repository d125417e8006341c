// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a links file, and as the set number, barcode, version and user link the links
// are expanded with (the input's NUL-separated pieces): the menus keep to their identifier
// ranges and letters, and no value adds a path, query or fragment separator to an address.
#include "figures/web_links.h"
#include "url_separators.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

template<typename Items>
void check_menu(const Items &items, const std::vector<tandora::web_link> &links, bool minifig,
                int first_id)
{
    std::vector<const tandora::web_link *> shown;
    for (const tandora::web_link &link : links) {
        if (link.minifig == minifig)
            shown.push_back(&link);
    }
    if (items.size() != std::min(shown.size(), size_t(tandora::max_link_items)))
        std::abort();
    for (size_t i = 0; i < items.size(); ++i) {
        const tandora::link_item &item = items[i];
        if (item.id != first_id + int(i) || item.icon != shown[i]->icon)
            std::abort();
        const int letter = !minifig && i < 26 ? 'a' + int(i) : 0;
        if (item.shortcut_letter != letter)
            std::abort();
        if (item.separator_before != (i > 0 && shown[i - 1]->source != shown[i]->source))
            std::abort();
        if (url_separators(item.url) != url_separators(shown[i]->url_template))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    // file NUL number NUL barcode NUL user link NUL user link ...
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '\0') {
            pieces.append(input.sliced(start, i - start));
            start = i + 1;
        }
    }
    const auto piece = [&](qsizetype i) {
        return i < pieces.size() ? QString::fromUtf8(pieces[i]) : QString();
    };
    QStringList user_links;
    for (qsizetype i = 3; i < pieces.size(); ++i)
        user_links.append(piece(i));
    qint64 version = 0;
    if (size >= sizeof version)
        std::memcpy(&version, data + size - sizeof version, sizeof version);

    const std::vector<web_link> links = load_links(pieces[0], user_links);
    for (const web_link &link : links) {
        if (link.icon < 0 || link.icon > 999 ||
            link.minifig != link.url_template.contains(QLatin1StringView("{minifig}")))
            std::abort();
    }
    check_menu(set_links(links, piece(1), version, piece(2)), links, false, set_link_first_id);
    check_menu(figure_links(links, piece(1)), links, true, figure_link_first_id);
    return 0;
}
