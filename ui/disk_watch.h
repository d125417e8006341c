// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/quiet_period.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

class QFileSystemWatcher;
class QTimer;

namespace tandora {

// Watches the collection file for another program's changes: the file and its folder (savers
// replace a file by renaming another over it, which the watch of the file alone misses), and
// the moment the program becomes active again. A burst of notices is served once, when it has
// been quiet for half a second; then the check runs, or says (false) that it cannot now and
// is tried again a moment later.
class DiskWatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiskWatch)

public:
    explicit DiskWatch(std::function<bool()> check, QObject *parent = nullptr);

    // The file to watch from now on; an empty path watches nothing.
    void follow(const QString &path);
    const QString &path() const { return m_path; }

private:
    void noticed();
    void served();
    void check();

    std::function<bool()> m_check;
    QFileSystemWatcher *m_watcher;
    QTimer *m_timer;
    QElapsedTimer m_clock;
    QuietPeriod m_quiet;
    QString m_path;
};

} // namespace tandora
