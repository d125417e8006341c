// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_pages.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace tandora {

// Takes ownership of the printer that the print dialog configured.
PrinterPages::PrinterPages(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer))
{
}

PrinterPages::~PrinterPages()
{
    // Ends painting if pages were started but finish() was never called.
    if (m_painter.isActive())
        m_painter.end();
}

QPainter *PrinterPages::begin_page()
{
    // Once an error is recorded, every later call returns nullptr.
    if (!m_error.isEmpty())
        return nullptr;
    // The first call begins painting on the printer, which opens the first page. Each later call
    // asks the printer for a new page.
    if (!m_started) {
        m_started = true;
        if (!m_painter.begin(m_printer.get())) {
            // The error names the printer when it has a name.
            m_error =
                m_printer->printerName().isEmpty()
                    ? QStringLiteral("no printer")
                    : QStringLiteral("the print job cannot begin on ") + m_printer->printerName();
            return nullptr;
        }
    } else if (!m_printer->newPage()) {
        m_error = QStringLiteral("the printer refused a new page");
        return nullptr;
    }
    m_painter.setRenderHint(QPainter::Antialiasing);
    return &m_painter;
}

bool PrinterPages::end_page()
{
    // Nothing is flushed per page; this only reports whether the job is still free of errors.
    return m_error.isEmpty();
}

bool PrinterPages::finish()
{
    if (m_painter.isActive())
        m_painter.end();
    // An error already recorded is kept rather than replaced by the printer's own state.
    if (m_error.isEmpty() && m_printer->printerState() == QPrinter::Error)
        m_error = QStringLiteral("the printer reported an error");
    return m_error.isEmpty();
}

std::unique_ptr<PageSurface> choose_printer(QWidget *parent, const QString &job_name)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(job_name);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // The page's corner is the origin of the drawing, as on the PNG and PDF pages.
    printer->setFullPage(true);
    QPrintDialog dialog(printer.get(), parent);
    // Returns nullptr when the dialog is cancelled. When it is accepted, the printer carries the
    // settings the user chose.
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return std::make_unique<PrinterPages>(std::move(printer));
}

} // namespace tandora
