// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "download_area.h"

#include "artwork.h"
#include "core/texts.h"
#include "services/download_job.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace tandora {

namespace {

// The bar counts in int; a queue longer than that cannot be selected, but is held anyway.
int bar_value(qint64 value)
{
    // Negative values become 0, and values past int's range become its largest value; for example,
    // 5000000000 shows as 2147483647.
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

// Both states are built at once and share one layout, and only one of them is visible at a time.
// The busy one starts hidden to match m_running being false. The three buttons' clicks are passed
// on as this widget's own signals.
DownloadArea::DownloadArea(const Texts &texts, QWidget *parent)
    : QWidget(parent)
{
    m_idle = new QWidget(this);
    m_download = new QPushButton(texts.text(u"menu_bs_receive"), m_idle);
    m_options = new QToolButton(m_idle);
    m_options->setIcon(artwork::button(artwork::Button::download_options));
    m_options->setToolTip(texts.text(u"tip_setting"));
    m_options->setAutoRaise(true);
    m_received = new QLabel(m_idle);
    m_received->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_download, 1);
    buttons->addWidget(m_options);
    auto *idle = new QVBoxLayout(m_idle);
    idle->setContentsMargins(0, 0, 0, 0);
    idle->addLayout(buttons);
    idle->addWidget(m_received);

    m_busy = new QWidget(this);
    m_progress = new QProgressBar(m_busy);
    m_progress->setTextVisible(false);
    m_stop = new QToolButton(m_busy);
    m_stop->setIcon(artwork::button(artwork::Button::cancel));
    m_stop->setToolTip(texts.text(u"tip_cancel"));
    m_stop->setAutoRaise(true);
    m_status = new QLabel(m_busy);
    // A long set key must not widen the panel.
    m_status->setMinimumWidth(1);
    // Plain text, so a status line is never read as rich text.
    m_status->setTextFormat(Qt::PlainText);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_progress, 1);
    bar->addWidget(m_stop);
    auto *busy = new QVBoxLayout(m_busy);
    busy->setContentsMargins(0, 0, 0, 0);
    busy->addLayout(bar);
    busy->addWidget(m_status);
    m_busy->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_idle);
    layout->addWidget(m_busy);

    connect(m_download, &QPushButton::clicked, this, &DownloadArea::download_clicked);
    connect(m_options, &QToolButton::clicked, this, &DownloadArea::options_clicked);
    connect(m_stop, &QToolButton::clicked, this, &DownloadArea::stop_clicked);
}

// Starting a job sets the bar's range to the given maximum and clears the last status. Stopping
// only swaps the visible state, so the last progress and status stay in the hidden widgets.
void DownloadArea::set_running(bool running, qint64 maximum)
{
    m_running = running;
    if (running) {
        m_progress->setRange(0, bar_value(maximum));
        m_progress->setValue(0);
        m_status->clear();
    }
    m_idle->setVisible(!running);
    m_busy->setVisible(running);
}

void DownloadArea::show_progress(const download_state &state)
{
    // sets_done is capped at the bar's maximum before the int clamp, so a count past the range
    // shows a full bar; for example, 120 done of a 100 maximum shows 100.
    m_progress->setValue(bar_value(std::min(state.sets_done, qint64(m_progress->maximum()))));
    m_status->setText(state.status_line());
}

void DownloadArea::set_received_line(const QString &text)
{
    m_received->setText(text);
}

} // namespace tandora
