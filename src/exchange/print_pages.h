// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text_file.h"
#include "store/records.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

class QImage;
class QPainter;

namespace tandora {

class Catalogue;
struct PropertyContext;

// The printed page: A4 in millimetres, the table's geometry on it, and the PNG resolution.
namespace print_page {
inline constexpr double width = 210;
inline constexpr double height = 297;
inline constexpr double left = 15;
inline constexpr double top = 15;
inline constexpr double row_height = 3.5;
// A row whose top would lie below this starts a new page: 75 rows under the header.
inline constexpr double last_top = 280;
inline constexpr double text_inset = 0.5;
inline constexpr double font_size = 2.5; // em height of the cell texts
inline constexpr double border = 0.1;
inline constexpr int header_grey = 220;
inline constexpr double png_dpi = 200;
inline constexpr int png_width = 1654; // the page at 200 dpi, to the nearest pixel
inline constexpr int png_height = 2339;
inline constexpr int rows_per_page = 75;
// The foot of every page: its text's top, and the right edge of the page number (the left
// edge of the file name is the table's).
inline constexpr double footer_top = 287;
inline constexpr double right = width - left;
// A title too long for its column is drawn smaller, down to this share of the size, before it
// is shortened.
inline constexpr double least_title_scale = 0.5;
} // namespace print_page

// What each page says at its foot: the collection's file name at the left, the day of the print
// (in the collection's date format) in the middle and "Page 2 of 5" at the right. page_text
// has %1 for the page and %2 for the pages; without it no footer is drawn.
struct page_footer
{
    QString file_name;
    QString page_text;
};

// The printed columns: every property whose catalogue row is marked for printing, in catalogue
// order, whatever the list shows.
std::vector<qint64> printed_columns();
// A column's width on paper: its default width in pixels at six pixels a millimetre.
double printed_width(qint64 id);

// Where the pages go. Each page is drawn on the painter begin_page hands out, which measures
// in millimetres from the page's top left corner. A surface that fails keeps its reason in
// error() and leaves no file behind.
class PageSurface
{
public:
    virtual ~PageSurface() = default;
    // Starts the next page, filled white; null when it cannot be started.
    virtual QPainter *begin_page() = 0;
    // Ends the page begun last.
    virtual bool end_page() = 0;
    // Completes the output: the files appear under their names only now.
    virtual bool finish() = 0;
    QString error() const { return m_error; }

protected:
    QString m_error;
};

// Draws the sets (in list order) as a table on as many pages as they need, a header row on
// every page; an empty list gives one page with the header alone. font_family is the list
// font's face (empty: the application's). Every page gets the footer. Returns the number of
// pages, or -1 when the surface failed (its error() says why); the surface is finished either
// way.
qint64 print_sets(PageSurface &surface, const PropertyContext &ctx,
                  std::span<const own_set *const> sets, const QString &font_family,
                  const page_footer &footer = {});

// The pages a list of rows needs: 75 rows a page, and one page for an empty list.
constexpr qint64 printed_page_count(size_t rows)
{
    return rows == 0 ? 1
                     : qint64((rows + print_page::rows_per_page - 1) / print_page::rows_per_page);
}

// The PNG page names of a base name: base.png, base(2).png, base(3).png ...
QString png_page_name(const QString &base, qint64 page);

// PNG pages at 200 dpi in grey levels, encoded on other threads while the next page is drawn,
// each written beside its target under a temporary name; all pages are
// renamed to their names only when the last one is written.
class PngPages final : public PageSurface
{
public:
    explicit PngPages(QString base);
    ~PngPages() override;
    QPainter *begin_page() override;
    bool end_page() override;
    bool finish() override;

private:
    struct Pending;
    // Collects the pages encoded until at most keep are still being encoded.
    bool take_encoded(size_t keep);

    QString m_base;
    std::unique_ptr<QImage> m_image;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Pending> m_pending;
    std::vector<std::unique_ptr<PendingFile>> m_files;
};

// One PDF file of A4 pages without margins, written to a temporary name and renamed at the end.
class PdfPages final : public PageSurface
{
public:
    // title goes into the file's properties.
    PdfPages(QString path, QString title);
    ~PdfPages() override;
    QPainter *begin_page() override;
    bool end_page() override;
    bool finish() override;

private:
    struct Writer;
    QString m_path;
    QString m_title;
    std::unique_ptr<Writer> m_writer;
};

} // namespace tandora
