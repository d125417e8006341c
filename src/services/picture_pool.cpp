// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/picture_pool.h"

#include <chrono>
#include <exception>

namespace tandora {

namespace {

// How often a wait looks at the stop flag, which no one notifies.
constexpr std::chrono::milliseconds stop_poll{20};

} // namespace

PicturePool::PicturePool(int threads, Fetch fetch, const std::atomic<bool> &stop)
    : m_max_threads(std::max(threads, 1))
    , m_fetch(std::move(fetch))
    , m_stop(stop)
{
}

PicturePool::~PicturePool()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

void PicturePool::add(task t)
{
    std::unique_lock lock(m_mutex);
    while (!stopped() && qsizetype(m_waiting.size()) >= m_max_threads)
        m_changed.wait_for(lock, stop_poll);
    if (stopped()) {
        m_waiting.clear();
        return;
    }
    m_waiting.push_back(std::move(t));
    // Threads are made as they are needed: a job without pictures makes none.
    if (int(m_threads.size()) < m_max_threads &&
        int(m_waiting.size()) + m_running > int(m_threads.size()))
        m_threads.emplace_back([this] { run(); });
    lock.unlock();
    m_changed.notify_all();
}

std::vector<PicturePool::finished> PicturePool::take_finished()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_finished, {});
}

void PicturePool::wait_all()
{
    std::unique_lock lock(m_mutex);
    while (m_running > 0 || (!m_waiting.empty() && !stopped()))
        m_changed.wait_for(lock, stop_poll);
    m_waiting.clear();
}

void PicturePool::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        while (m_waiting.empty() && !m_ending)
            m_changed.wait(lock);
        if (m_waiting.empty())
            return;
        if (stopped()) {
            m_waiting.clear();
            m_changed.notify_all();
            continue;
        }
        task t = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        lock.unlock();
        m_changed.notify_all();
        finished f{t.key, {}};
        try {
            f.result = m_fetch(t);
        } catch (const std::exception &e) {
            f.result.error = QString::fromUtf8(e.what());
        } catch (...) {
            f.result.error = QStringLiteral("unexpected failure");
        }
        lock.lock();
        --m_running;
        try {
            m_finished.push_back(std::move(f));
        } catch (...) {
            // Out of memory for the report: the picture's file is there or not, either way.
        }
        m_changed.notify_all();
    }
}

} // namespace tandora
