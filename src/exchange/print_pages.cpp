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
#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTransform>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <deque>
#include <future>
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

// libpng's write and info structs, destroyed with the guard on every way out.
class PngWriteStructs final
{
public:
    PngWriteStructs()
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr))
        , info(png ? png_create_info_struct(png) : nullptr)
    {
    }
    ~PngWriteStructs() { png_destroy_write_struct(&png, &info); }
    Q_DISABLE_COPY_MOVE(PngWriteStructs)

    png_structp png;
    png_infop info;
};

// The encoding proper. libpng reports an error by a longjmp back to the setjmp here, which runs
// no destructors: so this frame holds no object that has one (the structs belong to the
// caller's guard), and the write callback never raises a libpng error itself.
bool write_grey_png(png_structp png, png_infop info, const QImage &grey, QByteArray *out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(
        png, out,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<QByteArray *>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char *>(data), qsizetype(size));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(grey.width()), png_uint_32(grey.height()), 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const auto dots_per_metre = png_uint_32(grey.dotsPerMeterX());
    png_set_pHYs(png, info, dots_per_metre, dots_per_metre, PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < grey.height(); ++y)
        png_write_row(png, grey.constScanLine(y));
    png_write_end(png, info);
    return true;
}

// A grey page as PNG. The pages are mostly white with thin lines and small texts: the "sub"
// filter and fast compression make them in a fraction of the time the adaptive filters at the
// default level take (which is what the printing of a long list waits for), and hardly larger.
bool encode_grey_png(const QImage &grey, QByteArray *out, QString *error)
{
    PngWriteStructs structs;
    if (!structs.info) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    if (!write_grey_png(structs.png, structs.info, grey, out)) {
        *error = QStringLiteral("the PNG page cannot be encoded");
        return false;
    }
    return true;
}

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

// --- PNG pages -----------------------------------------------------------------------------

// A page being encoded and written on a second thread while the next one is drawn.
struct PngPages::Pending
{
    struct done
    {
        std::unique_ptr<PendingFile> file;
        QString error;
    };
    std::deque<std::future<done>> jobs; // oldest first
    qint64 started = 0;                 // pages handed to a job
};

PngPages::PngPages(QString base)
    : m_base(std::move(base))
    , m_pending(std::make_unique<Pending>())
{
}

PngPages::~PngPages()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    for (std::future<Pending::done> &job : m_pending->jobs)
        job.wait();
    // Uncommitted pages remove their temporary files.
}

QPainter *PngPages::begin_page()
{
    if (!m_error.isEmpty())
        return nullptr;
    // Grey levels: nothing to convert before the encoding, a quarter of the colour data.
    m_image = std::make_unique<QImage>(print_page::png_width, print_page::png_height,
                                       QImage::Format_Grayscale8);
    if (m_image->isNull()) {
        m_error = QStringLiteral("out of memory");
        return nullptr;
    }
    // The page's last pixel row and column are only partly inside the page's millimetres.
    m_image->fill(Qt::white);
    const int dots_per_metre = qRound(print_page::png_dpi / mm_per_inch * 1000);
    m_image->setDotsPerMeterX(dots_per_metre);
    m_image->setDotsPerMeterY(dots_per_metre);
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_image.get())) {
        m_error = QStringLiteral("cannot draw the page");
        return nullptr;
    }
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->setRenderHint(QPainter::TextAntialiasing);
    return m_painter.get();
}

bool PngPages::take_encoded(size_t keep)
{
    while (m_pending->jobs.size() > keep) {
        Pending::done d = m_pending->jobs.front().get();
        m_pending->jobs.pop_front();
        if (!d.error.isEmpty()) {
            if (m_error.isEmpty())
                m_error = d.error;
            return false;
        }
        m_files.push_back(std::move(d.file));
    }
    return true;
}

bool PngPages::end_page()
{
    m_painter->end();
    // Two pages are encoded at a time while the next one is drawn.
    if (!take_encoded(1))
        return false;
    const QString name = png_page_name(m_base, ++m_pending->started);
    m_pending->jobs.push_back(std::async(std::launch::async, [image = std::move(m_image), name] {
        Pending::done d;
        QByteArray bytes;
        bytes.reserve(1 << 20);
        QString why;
        if (!encode_grey_png(*image, &bytes, &why)) {
            d.error = name + QStringLiteral(": ") + why;
            return d;
        }
        d.file = std::make_unique<PendingFile>();
        if (!d.file->write(name, bytes, {.durable = true}))
            d.error = d.file->error();
        return d;
    }));
    return true;
}

bool PngPages::finish()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    if (!take_encoded(0) || !m_error.isEmpty()) {
        m_files.clear();
        return false;
    }
    for (const std::unique_ptr<PendingFile> &file : m_files) {
        if (!file->commit()) {
            m_error = file->error();
            m_files.clear();
            return false;
        }
    }
    m_files.clear();
    return true;
}

// --- PDF -----------------------------------------------------------------------------------

namespace {

// The PDF writer's output streamed into a file under a temporary name.
class PendingDevice final : public QIODevice
{
public:
    explicit PendingDevice(PendingFile &file)
        : m_file(file)
    {
    }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_failed || !m_file.append(QByteArrayView(data, size))) {
            m_failed = true;
            return -1;
        }
        return size;
    }

private:
    PendingFile &m_file;
    bool m_failed = false;
};

} // namespace

struct PdfPages::Writer
{
    explicit Writer()
        : device(file)
        , pdf(&device)
    {
    }
    PendingFile file;
    PendingDevice device;
    QPdfWriter pdf;
    QPainter painter;
};

PdfPages::PdfPages(QString path, QString title)
    : m_path(std::move(path))
    , m_title(std::move(title))
{
}

PdfPages::~PdfPages()
{
    if (m_writer && m_writer->painter.isActive())
        m_writer->painter.end();
}

QPainter *PdfPages::begin_page()
{
    if (!m_error.isEmpty())
        return nullptr;
    if (!m_writer) {
        m_writer = std::make_unique<Writer>();
        Writer &w = *m_writer;
        // Saved like a document: through a link to the file it names, into a missing folder.
        if (!w.file.begin(m_path, {.durable = true, .document = true})) {
            m_error = w.file.error();
            return nullptr;
        }
        w.device.open(QIODevice::WriteOnly);
        w.pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        w.pdf.setTitle(m_title);
        w.pdf.setCreator(QStringLiteral("Tandora"));
        if (!w.painter.begin(&w.pdf)) {
            m_error = m_path + QStringLiteral(": cannot start the PDF file");
            return nullptr;
        }
    } else if (!m_writer->pdf.newPage()) {
        m_error = m_path + QStringLiteral(": cannot start a new page");
        return nullptr;
    }
    if (m_writer->device.failed()) {
        m_error = m_writer->file.error();
        return nullptr;
    }
    m_writer->painter.setRenderHint(QPainter::Antialiasing);
    return &m_writer->painter;
}

bool PdfPages::end_page()
{
    if (m_writer && m_writer->device.failed()) {
        m_error = m_writer->file.error();
        return false;
    }
    return m_error.isEmpty();
}

bool PdfPages::finish()
{
    if (!m_writer)
        return false;
    Writer &w = *m_writer;
    if (w.painter.isActive())
        w.painter.end();
    if (m_error.isEmpty() && w.device.failed())
        m_error = w.file.error();
    if (m_error.isEmpty() && !(w.file.finish() && w.file.commit()))
        m_error = w.file.error();
    const bool ok = m_error.isEmpty();
    // Unless committed, the temporary file goes with the writer.
    m_writer.reset();
    return ok;
}

} // namespace tandora
