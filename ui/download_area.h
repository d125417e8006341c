// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tandora {

class Texts;
struct download_state;

// The download row of the set info panel. Idle: the download button, the options button and
// the line telling when the current set's data was received. While a job runs: the progress
// bar, the stop button and the status line in their place.
class DownloadArea final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DownloadArea)

public:
    explicit DownloadArea(const Texts &texts, QWidget *parent = nullptr);

    void set_running(bool running, qint64 maximum);
    bool running() const { return m_running; }
    void show_progress(const download_state &state);
    void set_received_line(const QString &text);

    QPushButton *download_button() const { return m_download; }
    QToolButton *options_button() const { return m_options; }
    QLabel *received_line() const { return m_received; }
    QProgressBar *progress_bar() const { return m_progress; }
    QToolButton *stop_button() const { return m_stop; }
    QLabel *status_line() const { return m_status; }

Q_SIGNALS:
    void download_clicked();
    void options_clicked();
    void stop_clicked();

private:
    QWidget *m_idle = nullptr;
    QWidget *m_busy = nullptr;
    QPushButton *m_download = nullptr;
    QToolButton *m_options = nullptr;
    QLabel *m_received = nullptr;
    QProgressBar *m_progress = nullptr;
    QToolButton *m_stop = nullptr;
    QLabel *m_status = nullptr;
    bool m_running = false;
};

} // namespace tandora
