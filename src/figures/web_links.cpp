// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/web_links.h"

#include "core/leading_number.h"
#include "services/endpoints.h"

namespace tandora {

std::vector<web_link> load_links(QByteArrayView file_text, const QStringList &user_links)
{
    std::vector<web_link> links;
    // The text is read as UTF-8 and split on '\n'; trimming also drops the '\r' of CRLF lines.
    const QString text = QString::fromUtf8(file_text);
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        web_link link;
        const qsizetype bar = line.indexOf(u'|');
        // A line without a bar is all template and keeps icon 0.
        link.url_template = (bar < 0 ? line : line.left(bar)).toString();
        if (bar >= 0)
            link.icon = int(std::clamp<qint64>(leading_integer(line.mid(bar + 1)), 0, 999));
        links.push_back(std::move(link));
    }
    for (const QString &user : user_links) {
        web_link link;
        link.url_template = user;
        link.source = web_link::Source::user;
        links.push_back(std::move(link));
    }
    // The flag is set for file and user links alike, after both are collected.
    for (web_link &link : links)
        link.minifig = link.url_template.contains(QLatin1StringView("{minifig}"));
    return links;
}

namespace {

template<typename Expand>
std::vector<link_item> links_of(const std::vector<web_link> &links, bool minifig, int first_id,
                                bool letters, Expand expand)
{
    std::vector<link_item> items;
    const web_link *previous = nullptr;
    for (const web_link &link : links) {
        if (link.minifig != minifig)
            continue;
        // Stopping at max_link_items keeps the ids inside their range, 3242 to 4241 for sets.
        if (items.size() >= size_t(max_link_items))
            break;
        link_item item;
        item.url = expand(link.url_template);
        item.icon = link.icon;
        // A separator comes before the first included link whose source differs from the one
        // before it, such as the first user link after file links.
        item.separator_before = previous && previous->source != link.source;
        const int i = int(items.size());
        item.id = first_id + i;
        // Only with letters and for the first 26 items: item 0 gets 'a', item 25 'z'.
        item.shortcut_letter = letters && i < 26 ? 'a' + i : 0;
        items.push_back(std::move(item));
        previous = &link;
    }
    return items;
}

} // namespace

std::vector<link_item> set_links(const std::vector<web_link> &links, const QString &number,
                                 qint64 version, const QString &ean)
{
    const QString variant = QString::number(version);
    return links_of(links, false, set_link_first_id, true, [&](const QString &t) {
        // The version is written as a decimal number; an empty string is passed as the third
        // template value.
        return expand_ean(expand_template(t, number, variant, QString()), ean);
    });
}

std::vector<link_item> figure_links(const std::vector<web_link> &links, const QString &number)
{
    return links_of(links, true, figure_link_first_id, false, [&](const QString &t) {
        // Without a number the template is left as it is.
        return number.isEmpty() ? t : expand_minifig(t, number);
    });
}

} // namespace tandora
