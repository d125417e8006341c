// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <QString>

namespace tandora {

class Texts;
struct api3_LEGOCom;
struct collection;
struct own_set;

// What the set info panel shows of the current set.
struct set_info
{
    QString title;                    // the set key
    bool unknown_to_brickset = false; // its data says Brickset does not know it
    QString copies;                   // "2 x" when the collection holds it more than once
    QString edited_line;              // "Last edited: 14.03.2026 at 15:09"
    QString received_line;            // "Last retrieved: …", or the no-data text
    bool has_data = false;            // catalogue data is cached
    QString name;
    QString theme_line; // "Theme: Star Wars - Ultimate Collector Series"
    QString year_line;
    QString pieces_line;
    QString minifigs_line;
    QString available_line; // "Available 2019–2023" in the region; empty when unknown
    QString preview_path;   // the preview image's path, whether or not the file exists
};

// copies: the number of sets of the collection with the set's key; region: the retail region of
// the collection's currency (DE, UK, US, CA), whose shop dates the availability line gives.
set_info describe_set(const collection &c, const own_set &set, qint64 copies, const Texts &texts,
                      const QString &region);

// When the LEGO shop of the region sold the set: "Available 2019–2023", "Available since
// 2024" while it has no last date, "Available until 2023" without a first one; empty when the
// region is none of the four or neither date is a date.
QString available_line(const api3_LEGOCom &shop, const QString &region, const Texts &texts);

// The line telling when the set's data was received; the no-data text without data.
QString received_line(const collection &c, const own_set &set, const Texts &texts);

// The colours of the panels, light or dark.
struct panel_palette
{
    QRgb head;          // the set's head block
    QRgb details;       // the catalogue data block
    QRgb filters;       // the two filter panels
    QRgb unknown_title; // the title of a set Brickset does not know
    QRgb tiles;         // the figure tile area
    bool tiles_default; // the tile area keeps the window's own background
};
panel_palette panel_colours(bool dark);

} // namespace tandora
