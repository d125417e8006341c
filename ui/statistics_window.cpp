// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statistics_window.h"

#include "chart_builder.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "exchange/print_pages.h"

#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace tandora {

// The window is resizable and does not block the main window; the view, note and text area get
// their parent when placed in the page layout and tab widget below, the buttons straight away.
StatisticsWindow::StatisticsWindow(Parts parts, QWidget *main)
    : SecondaryWindow(WindowId::statistics, content_size, true, false, main)
    , m_parts(std::move(parts))
    , m_pages(new QTabWidget(this))
    , m_view(new QChartView)
    , m_note(new QLabel)
    , m_area(new QPlainTextEdit)
    , m_copy(new QPushButton(m_parts.texts.text(u"gui_copy"), this))
    , m_save(new QPushButton(m_parts.texts.text(u"stat_save_chart") + QStringLiteral("..."), this))
    , m_print(
          new QPushButton(m_parts.texts.text(u"stat_print_chart") + QStringLiteral("..."), this))
    , m_close(new QPushButton(m_parts.texts.text(u"gui_close"), this))
{
    setWindowTitle(m_parts.texts.text(u"name_stat"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMouseTracking(true);
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Tables of figures line up only when lines are not wrapped.
    m_area->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *chart_page = new QWidget;
    auto *chart_layout = new QVBoxLayout(chart_page);
    chart_layout->setContentsMargins(0, 0, 0, 0);
    chart_layout->addWidget(m_view, 1);
    chart_layout->addWidget(m_note);
    m_pages->addTab(chart_page, m_parts.texts.text(u"stat_tab_chart"));
    // The order of the tabs matches the Page values: the chart at 0, the text at 1.
    m_pages->addTab(m_area, m_parts.texts.text(u"stat_tab_text"));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_copy, m_save, m_print, m_close})
        button->setAutoDefault(false);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_save);
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    connect(m_copy, &QPushButton::clicked, this, &StatisticsWindow::copy_text);
    // clicked passes a bool, which does not fit save_chart's path, so save and print are called
    // through lambdas with no arguments and their results are dropped.
    connect(m_save, &QPushButton::clicked, this, [this] { save_chart(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print_chart(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes it like the other windows beside the main window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Only while this window is active, so Escape in the main window is left alone.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::show_statistic(const statistic_result &result)
{
    // Kept so the chart can be rebuilt from it later, as after a change of palette.
    m_result = result;
    QString text = result.text;
    // The lines end in "\r"; the text area breaks lines at "\n".
    text.replace(u'\r', u'\n');
    m_area->setPlainText(text);
    m_note->setText(result.chart.note);
    // Hidden when empty, so the chart takes the whole page.
    m_note->setVisible(!result.chart.note.isEmpty());
    setWindowTitle(m_parts.texts.text(u"name_stat") + QStringLiteral(" – ") + result.title);
    // After m_result is set, since the chart is built from it.
    rebuild_chart();
    show();
    // Raised and activated as well, so an already open window comes to the front.
    raise();
    activateWindow();
}

void StatisticsWindow::set_text_font(const QFont &font)
{
    m_area->setFont(font);
}

QString StatisticsWindow::text() const
{
    return m_area->toPlainText();
}

void StatisticsWindow::copy_text() const
{
    // Copies what the area holds now, edits included, not the statistic's text as it came.
    QGuiApplication::clipboard()->setText(m_area->toPlainText());
}

void StatisticsWindow::rebuild_chart()
{
    QChart *old = m_view->chart();
    // The chart reports what lies under the pointer through show_hover.
    m_view->setChart(
        build_chart(m_result.chart, palette(), [this](const QString &text) { show_hover(text); }));
    // The view made a chart of its own at the start and keeps whatever it is given.
    delete old;
    // The text from the old chart no longer applies.
    m_hover.clear();
}

void StatisticsWindow::show_hover(const QString &text)
{
    m_hover = text;
    // Empty text means nothing is under the pointer: the tooltip goes away.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), text, m_view);
}

bool StatisticsWindow::save_chart(const QString &path)
{
    const Texts &texts = m_parts.texts;
    QString target = path;
    // Given a path, the dialog, the suffix rule and the question about replacing are all skipped.
    if (target.isEmpty()) {
        target = m_parts.prompt.choose_save_file(
            texts.text(u"stat_save_chart"), QStringLiteral("chart.png"),
            texts.text(u"stat_png_files") + QStringLiteral("|*.png|") +
                texts.text(u"stat_svg_files") + QStringLiteral("|*.svg"));
        if (target.isEmpty())
            return false;
        const QString suffix = QFileInfo(target).suffix().toLower();
        // Case does not matter, so "Chart.SVG" stays an SVG; "chart.jpg" becomes "chart.jpg.png".
        if (suffix != u"png" && suffix != u"svg")
            target += QStringLiteral(".png");
        // Stops when may_replace returns false for the chosen file.
        if (!may_replace(m_parts.prompt, texts, target))
            return false;
    }
    // The picture as large as the chart on screen, and never smaller than a page's worth.
    const QSize size = m_view->size().expandedTo(chart_file_size);
    QString why;
    // write_chart fills why on failure, and it is shown with the path.
    if (!write_chart(m_result.chart, target, size, palette(), &why)) {
        m_parts.prompt.message(texts.text(u"stat_not_saved") + u'\n' + target + u'\n' + why,
                               UserPrompt::Icon::Warning);
        return false;
    }
    return true;
}

bool StatisticsWindow::print_chart()
{
    // Without a printer function nothing is tried and nothing is reported.
    if (!m_parts.printer)
        return false;
    std::unique_ptr<PageSurface> pages = m_parts.printer(m_result.title);
    // No surface means the dialog was cancelled: false without a message.
    if (!pages)
        return false;
    bool ok = false;
    // When no page can be begun, ok stays false, but finish() is still called below and the
    // failure is reported.
    if (QPainter *painter = pages->begin_page()) {
        // Paper is light whatever the screen shows; a margin of a twentieth all round.
        const QRect page = painter->viewport();
        // For example a viewport 4000 wide gives a margin of 200 and an area 3600 wide.
        const int margin = page.width() / 20;
        const QRect area = page.adjusted(margin, margin, -margin, -margin);
        // The chart laid out at the size of a saved one, then scaled to the page's width.
        const double scale = double(area.width()) / chart_file_size.width();
        // The transform is undone before the page ends.
        painter->save();
        painter->translate(area.topLeft());
        painter->scale(scale, scale);
        paint_chart(*painter, QRect(QPoint(0, 0), chart_file_size), m_result.chart,
                    paper_palette());
        painter->restore();
        ok = pages->end_page();
    }
    // finish() always runs, even after a failed page, and both it and the page must succeed.
    ok = pages->finish() && ok;
    if (!ok)
        m_parts.prompt.message(m_parts.texts.text(u"txt_print_failed") + u'\n' + pages->error(),
                               UserPrompt::Icon::Warning);
    return ok;
}

void StatisticsWindow::changeEvent(QEvent *event)
{
    SecondaryWindow::changeEvent(event);
    // The appearance changed between light and dark: the chart in the new colours.
    if (event->type() == QEvent::PaletteChange && m_view->chart())
        rebuild_chart();
}

} // namespace tandora
