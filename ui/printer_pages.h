// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/print_pages.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace tandora {

// The pages of a print job on a printer, drawn in millimetres from the paper's corner.
class PrinterPages final : public PageSurface
{
public:
    explicit PrinterPages(std::unique_ptr<QPrinter> printer);
    ~PrinterPages() override;
    QPainter *begin_page() override;
    bool end_page() override;
    bool finish() override;

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    bool m_started = false;
};

// The system's print dialog for A4 pages under the job name; none when it is cancelled.
std::unique_ptr<PageSurface> choose_printer(QWidget *parent, const QString &job_name);

} // namespace tandora
