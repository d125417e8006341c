// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/set_info.h"

#include "core/texts.h"
#include "properties/dates.h"
#include "properties/property_values.h"
#include "store/cache_records.h"
#include "store/records.h"

namespace tandora {

namespace {

// "dd.mm.yyyy at hh:ii" in the collection's date mask.
QString stamp(const collection &c, const Texts &texts, qint64 date)
{
    // The collection's date mask, then the text user_dati, then hour and minute placeholders for
    // format_date.
    return format_date(date,
                       c.fmt_date + u' ' + texts.text(u"user_dati") + QStringLiteral(" %hh:%ii"));
}

// The year of a date as the service writes it ("2019-01-01T00:00:00Z"); empty when the text
// does not start with one.
QString year_of(const QString &date)
{
    // Fewer than four characters cannot hold a year.
    if (date.size() < 4)
        return {};
    for (qsizetype i = 0; i < 4; ++i) {
        // isDigit also accepts other Unicode digits; the second test keeps only ASCII 0 to 9, so
        // "2019-01-01T00:00:00Z" gives "2019".
        if (!date[i].isDigit() || date[i].unicode() > u'9')
            return {};
    }
    return date.left(4);
}

} // namespace

QString available_line(const api3_LEGOCom &shop, const QString &region, const Texts &texts)
{
    // Only these four region codes have shop dates; any other region gives an empty line.
    const api3_LEGOComDetails *details = region == u"DE"   ? &shop.DE
                                         : region == u"UK" ? &shop.UK
                                         : region == u"US" ? &shop.US
                                         : region == u"CA" ? &shop.CA
                                                           : nullptr;
    if (!details)
        return {};
    const QString first = year_of(details->dateFirstAvailable);
    const QString last = year_of(details->dateLastAvailable);
    if (!first.isEmpty() && !last.isEmpty()) {
        // The same first and last year appears once, "Available 2019"; otherwise as a range with
        // an en dash, "2019–2023".
        return texts.text(u"txt_available") + u' ' + (first == last ? first : first + u'–' + last);
    }
    if (!first.isEmpty())
        return texts.text(u"txt_available_since") + u' ' + first;
    if (!last.isEmpty())
        return texts.text(u"txt_available_until") + u' ' + last;
    return {};
}

QString received_line(const collection &c, const own_set &set, const Texts &texts)
{
    const database_bs &data = set_data_record(set);
    // A filedate of -1 marks a set whose data was never received.
    if (data.filedate == -1)
        return texts.text(u"txt_no_data");
    return texts.text(u"txt_received") + u' ' + stamp(c, texts, data.filedate);
}

set_info describe_set(const collection &c, const own_set &set, qint64 copies, const Texts &texts,
                      const QString &region)
{
    set_info info;
    info.title = set_key(set);
    // One copy leaves the copies text empty.
    if (copies > 1)
        info.copies = QString::number(copies) + QStringLiteral(" x");
    info.edited_line = texts.text(u"txt_edited") + u' ' + stamp(c, texts, set.last_edit);
    info.received_line = received_line(c, set, texts);
    // The same record decides has_data below and supplies the preview path.
    const database_bs &record = set_data_record(set);
    // The offline catalogue tells name, theme, year and pieces of a set without downloaded data.
    info.has_data = record.filedate != -1 || record.offline;
    // Without data only the title, copies, edited and received lines are filled.
    if (!info.has_data)
        return info;
    const api3_sets &data = set_data(set);
    info.unknown_to_brickset = data.notBrickset != 0;
    info.name = data.name;
    QStringList theme;
    // Empty parts are skipped so the join leaves no dangling " - "; with both empty the line is
    // just "Theme: ".
    for (const QString &part : {data.theme, data.subtheme}) {
        if (!part.isEmpty())
            theme.append(part);
    }
    info.theme_line =
        texts.text(u"VAL_Theme") + QStringLiteral(": ") + theme.join(QStringLiteral(" - "));
    info.year_line = texts.text(u"VAL_Year") + QStringLiteral(": ") + QString::number(data.year);
    info.pieces_line =
        texts.text(u"VAL_Pieces") + QStringLiteral(": ") + QString::number(piece_count(set));
    // The catalogue does not count minifigures: none known is not none there.
    if (!record.offline || data.minifigs != 0)
        info.minifigs_line =
            texts.text(u"VAL_FigAnz") + QStringLiteral(": ") +
            (data.minifigs == 0 ? texts.text(u"gui_none") : QString::number(data.minifigs));
    // The shop dates of the collection's region only.
    info.available_line = available_line(data.LEGOCom, region, texts);
    info.preview_path = record.path_jpg;
    return info;
}

panel_palette panel_colours(bool dark)
{
    // The dark palette sets tiles_default, the light one does not.
    if (dark)
        return {qRgb(138, 104, 56),  qRgb(37, 41, 103), qRgb(120, 116, 76),
                qRgb(255, 152, 152), qRgb(0, 0, 0),     true};
    return {qRgb(244, 205, 149), qRgb(153, 190, 247), qRgb(255, 247, 163),
            qRgb(187, 0, 0),     qRgb(221, 221, 221), false};
}

} // namespace tandora
