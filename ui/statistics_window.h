// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "secondary_window.h"
#include "setlist/chart_data.h"

#include <functional>
#include <memory>

class QChartView;
class QFont;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tandora {

class PageSurface;
class Texts;
class UserPrompt;

// A statistic of the listed sets as a chart and as text: the chart with the values under the
// pointer, its note, and the text to read, edit and copy. The chart can be saved as a PNG
// picture or an SVG drawing, and printed. It follows the light or dark appearance.
class StatisticsWindow final : public SecondaryWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsWindow)

public:
    static constexpr QSize content_size{960, 640};
    enum Page { chart_page, text_page };

    struct Parts
    {
        const Texts &texts;
        UserPrompt &prompt;
        // The printer chosen in the print dialog; none when cancelled.
        std::function<std::unique_ptr<PageSurface>(const QString &job_name)> printer;
    };

    StatisticsWindow(Parts parts, QWidget *main);
    ~StatisticsWindow() override;

    // Shows the statistic, on the page last shown, without blocking the main window.
    void show_statistic(const statistic_result &result);
    const statistic_result &statistic() const { return m_result; }
    void set_text_font(const QFont &font);

    QString text() const;
    void copy_text() const;
    // Asks for a file and saves the chart there; saves to path directly when one is given.
    // False when nothing was written (cancelled or failed; a failure is reported).
    bool save_chart(const QString &path = QString());
    // Prints the chart on one page of the printer chosen; false when cancelled or failed.
    bool print_chart();
    // What pointing at the chart shows now.
    QString hover_text() const { return m_hover; }

    QTabWidget *pages() const { return m_pages; }
    QChartView *chart_view() const { return m_view; }
    QLabel *note() const { return m_note; }
    QPlainTextEdit *text_area() const { return m_area; }
    QPushButton *copy_button() const { return m_copy; }
    QPushButton *save_button() const { return m_save; }
    QPushButton *print_button() const { return m_print; }
    QPushButton *close_button() const { return m_close; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // The chart again from the statistic, in the colours of the palette now.
    void rebuild_chart();
    void show_hover(const QString &text);

    Parts m_parts;
    statistic_result m_result;
    QString m_hover;
    QTabWidget *m_pages;
    QChartView *m_view;
    QLabel *m_note;
    QPlainTextEdit *m_area;
    QPushButton *m_copy;
    QPushButton *m_save;
    QPushButton *m_print;
    QPushButton *m_close;
};

} // namespace tandora
