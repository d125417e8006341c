// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace tandora {

// One web link: a URL template from the links file or the collection's own links.
struct web_link
{
    enum class Source { file, user };
    QString url_template;
    int icon = 0;
    Source source = Source::file;
    bool minifig = false; // the template holds "{minifig}"
};

// The links file's lines ("template|icon", trimmed, empty ones skipped), then the user's links
// with icon 0.
std::vector<web_link> load_links(QByteArrayView file_text, const QStringList &user_links);

// One entry of a links menu.
struct link_item
{
    QString url;
    int icon = 0;
    bool separator_before = false; // the source changed
    int id = 0;                    // 3242.. for a set, 4242.. for a figure
    int shortcut_letter = 0;       // 'a'..'z' (Shift+Alt) for the first 26 set links; 0 none
};

inline constexpr int set_link_first_id = 3242;
inline constexpr int figure_link_first_id = 4242;
// Each menu keeps to its own range of identifiers.
inline constexpr int max_link_items = 1000;

// The links of a set: the templates without "{minifig}" expanded with the number, the version
// and the barcode (removed when there is none).
std::vector<link_item> set_links(const std::vector<web_link> &links, const QString &number,
                                 qint64 version, const QString &ean);
// The links of a minifigure: the templates with "{minifig}".
std::vector<link_item> figure_links(const std::vector<web_link> &links, const QString &number);

} // namespace tandora
