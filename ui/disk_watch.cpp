// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk_watch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QTimer>

namespace tandora {

DiskWatch::DiskWatch(std::function<bool()> check, QObject *parent)
    : QObject(parent)
    , m_check(std::move(check))
    , m_watcher(new QFileSystemWatcher(this))
    , m_timer(new QTimer(this))
{
    // Every time handed to m_quiet is in milliseconds since this start.
    m_clock.start();
    // Single-shot: each wait is started by hand, either on the first notice of a burst or again
    // when the burst is not yet due.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &DiskWatch::served);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::noticed);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::noticed);
    // Back from another program, perhaps the one that changed the file: a stat is cheap.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    this->check();
            });
}

void DiskWatch::follow(const QString &path)
{
    if (path == m_path)
        return;
    // Each removal runs only when its list is non-empty, since Qt warns about removing an empty
    // list.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_path = path;
    if (path.isEmpty())
        return;
    // The folder is always watched; the file itself only when it exists, so a file created later
    // is first noticed through its folder.
    m_watcher->addPath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void DiskWatch::noticed()
{
    // Each notice is recorded, but the timer is started only when it is idle, so a burst does not
    // keep restarting it.
    m_quiet.notice(m_clock.elapsed());
    if (!m_timer->isActive())
        m_timer->start(int(m_quiet.wait(m_clock.elapsed())));
}

void DiskWatch::served()
{
    const qint64 now = m_clock.elapsed();
    // If the burst is not yet due, the timer waits again for the time m_quiet says is left.
    if (!m_quiet.take_due(now)) {
        m_timer->start(int(m_quiet.wait(now)));
        return;
    }
    // A file replaced by a rename is a new file to the watcher: it is watched anew.
    if (!m_path.isEmpty() && !m_watcher->files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
    check();
}

void DiskWatch::check()
{
    // A check that cannot run now counts as a fresh notice, so it is retried after another quiet
    // wait; with no path nothing is checked.
    if (!m_path.isEmpty() && !m_check())
        noticed();
}

} // namespace tandora
