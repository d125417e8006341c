// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The files printed pages go to: PNG pages encoded beside the drawing, one PDF file.
#include "exchange/print_pages.h"

#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <png.h>

#include <csetjmp>
#include <deque>
#include <future>
#include <utility>

namespace tandora {

namespace {

constexpr double mm_per_inch = 25.4;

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
