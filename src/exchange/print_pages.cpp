// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/print_pages.h"

#include "core/clock.h"
#include "properties/catalogue.h"
#include "properties/formatting.h"
#include "properties/property_values.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace tandora {

namespace {

constexpr double mm_per_inch = 25.4;

// A cell text keeps to its line: line breaks and tabs become blanks.
QString one_line(QString text)
{
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    return text;
}

// The table's drawing on one surface: the painter measures in millimetres for the cells; the
// texts are drawn in device units with a font of a whole pixel size near the 2.5 mm wanted,
// because fonts scaled down to a fraction of a pixel and up again lose their spacing.
class TableDrawing
{
public:
    TableDrawing(const PropertyContext &ctx, const QString &family, page_footer footer,
                 qint64 pages)
        : m_ctx(ctx)
        , m_columns(printed_columns())
        , m_family(family)
        , m_footer(std::move(footer))
        , m_pages(pages)
        , m_date(date_text(ctx.format, ctx.clock.now()))
    {
        for (qint64 id : m_columns) {
            m_widths.push_back(printed_width(id));
            m_labels.push_back(one_line(ctx.catalogue.label(id)));
        }
    }

    // A new page: white, with the header row and the footer.
    void start_page(QPainter &p, qint64 page)
    {
        const double dpmm = p.device()->logicalDpiX() / mm_per_inch;
        if (dpmm != m_dpmm) {
            m_dpmm = dpmm;
            m_mm = QTransform::fromScale(dpmm, p.device()->logicalDpiY() / mm_per_inch);
            m_regular = m_family.isEmpty() ? QFont() : QFont(m_family);
            m_regular.setPixelSize(std::max(1, qRound(print_page::font_size * m_mm.m22())));
            m_bold = m_regular;
            m_bold.setBold(true);
            m_regular_ascent = QFontMetricsF(m_regular, p.device()).ascent();
            m_bold_ascent = QFontMetricsF(m_bold, p.device()).ascent();
            fit_titles(p);
        }
        p.setWorldTransform(m_mm);
        p.fillRect(QRectF(0, 0, print_page::width, print_page::height), Qt::white);
        p.setPen(QPen(Qt::black, print_page::border));
        draw_row(p, nullptr, 0, print_page::top);
        draw_footer(p, page);
    }

    void draw_row(QPainter &p, const own_set *set, qint64 row, double top)
    {
        p.setWorldTransform(m_mm);
        p.setPen(QPen(Qt::black, print_page::border));
        p.setBrush(set ? QColor(Qt::white)
                       : QColor(print_page::header_grey, print_page::header_grey,
                                print_page::header_grey));
        double left = print_page::left;
        for (double w : m_widths) {
            p.drawRect(QRectF(left, top, w, print_page::row_height));
            left += w;
        }
        // A text stops at the end of its cell: running on into the next cell would print two
        // texts over each other.
        p.resetTransform();
        p.setFont(set ? m_regular : m_bold);
        const double baseline =
            (top + print_page::text_inset) * m_mm.m22() + (set ? m_regular_ascent : m_bold_ascent);
        left = print_page::left;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const QString text =
                set ? one_line(display_text(m_ctx, *set, m_columns[i], row)) : m_titles[i].text;
            if (!text.isEmpty()) {
                p.setClipRect(QRectF(left * m_mm.m11(), top * m_mm.m22(), m_widths[i] * m_mm.m11(),
                                     print_page::row_height * m_mm.m22()));
                if (!set)
                    p.setFont(m_titles[i].font);
                p.drawText(QPointF((left + print_page::text_inset) * m_mm.m11(), baseline), text);
            }
            left += m_widths[i];
        }
        p.setClipping(false);
    }

private:
    // A column title drawn whole: in the bold font when it fits its cell, smaller when it does
    // not (down to least_title_scale), shortened with "…" only beyond that.
    struct title
    {
        QString text;
        QFont font;
    };

    void fit_titles(const QPainter &p)
    {
        m_titles.clear();
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const double room = (m_widths[i] - 2 * print_page::text_inset) * m_mm.m11();
            title t{m_labels[i], m_bold};
            const double wide = QFontMetricsF(m_bold, p.device()).horizontalAdvance(t.text);
            if (wide > room) {
                const double scale = std::max(room / wide, print_page::least_title_scale);
                t.font.setPixelSize(std::max(1, int(m_bold.pixelSize() * scale)));
                const QFontMetricsF smaller(t.font, p.device());
                t.text = smaller.elidedText(t.text, Qt::ElideRight, room);
            }
            m_titles.push_back(std::move(t));
        }
    }

    void draw_footer(QPainter &p, qint64 page)
    {
        if (m_footer.page_text.isEmpty())
            return;
        p.resetTransform();
        p.setFont(m_regular);
        p.setPen(Qt::black);
        const double top = print_page::footer_top * m_mm.m22();
        const double height = print_page::row_height * m_mm.m22();
        const double left = print_page::left * m_mm.m11();
        const double width = (print_page::right - print_page::left) * m_mm.m11();
        const QRectF line(left, top, width, height);
        const QString number = m_footer.page_text.arg(page).arg(m_pages);
        // The page number and the date first: a long file name gives way to them.
        const QFontMetricsF metrics(m_regular, p.device());
        const double side = (width - metrics.horizontalAdvance(m_date)) / 2 - metrics.height();
        p.drawText(line, Qt::AlignRight | Qt::AlignTop, number);
        p.drawText(line, Qt::AlignHCenter | Qt::AlignTop, m_date);
        p.drawText(
            line, Qt::AlignLeft | Qt::AlignTop,
            metrics.elidedText(one_line(m_footer.file_name), Qt::ElideMiddle, std::max(side, 0.0)));
    }

    const PropertyContext &m_ctx;
    std::vector<qint64> m_columns;
    std::vector<double> m_widths;
    std::vector<QString> m_labels;
    QString m_family;
    page_footer m_footer;
    qint64 m_pages;
    QString m_date;
    std::vector<title> m_titles;
    double m_dpmm = 0;
    QTransform m_mm;
    QFont m_regular;
    QFont m_bold;
    double m_regular_ascent = 0;
    double m_bold_ascent = 0;
};

} // namespace

std::vector<qint64> printed_columns()
{
    std::vector<qint64> ids;
    for (const property_def &p : property_table()) {
        if (p.print == 1)
            ids.push_back(p.valID);
    }
    return ids;
}

double printed_width(qint64 id)
{
    return double(property_def_of(id).width) / 6.0;
}

qint64 print_sets(PageSurface &surface, const PropertyContext &ctx,
                  std::span<const own_set *const> sets, const QString &font_family,
                  const page_footer &footer)
{
    TableDrawing table(ctx, font_family, footer, printed_page_count(sets.size()));
    QPainter *p = surface.begin_page();
    if (!p) {
        surface.finish();
        return -1;
    }
    qint64 pages = 1;
    table.start_page(*p, pages);
    qint64 on_page = 0;
    for (size_t row = 0; row < sets.size(); ++row) {
        double top = print_page::top + print_page::row_height * double(on_page + 1);
        // A new page only for a row that needs one: a list that fills its last page exactly
        // ends there.
        if (top > print_page::last_top) {
            if (!surface.end_page() || !(p = surface.begin_page())) {
                surface.finish();
                return -1;
            }
            ++pages;
            table.start_page(*p, pages);
            on_page = 0;
            top = print_page::top + print_page::row_height;
        }
        table.draw_row(*p, sets[row], qint64(row), top);
        ++on_page;
    }
    if (!surface.end_page() || !surface.finish())
        return -1;
    return pages;
}

QString png_page_name(const QString &base, qint64 page)
{
    return page <= 1 ? base + QStringLiteral(".png")
                     : base + u'(' + QString::number(page) + QStringLiteral(").png");
}

} // namespace tandora
