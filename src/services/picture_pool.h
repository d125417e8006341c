// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/http_client.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tandora {

// Pictures come from image hosts, not from the catalogue service, so a download job fetches a
// few at once while it goes on with its other requests: a small pool of threads that belong to
// the job's worker and only ever run the fetch they are given. Whatever a picture means for the
// job (counters, messages) is handed back to the worker with take_finished.
class PicturePool final
{
public:
    struct task
    {
        QString key; // whose picture: the set key
        QString url;
        QString path;
    };
    struct finished
    {
        QString key;
        http::Result result;
    };
    using Fetch = std::function<http::Result(const task &)>;

    // At most `threads` pictures at once. fetch runs on the pool's threads; a set stop ends the
    // pictures in progress (fetch must watch it too) and drops those not begun.
    PicturePool(int threads, Fetch fetch, const std::atomic<bool> &stop);
    // Waits for the pool's threads, which end at once after a stop.
    ~PicturePool();
    PicturePool(const PicturePool &) = delete;
    PicturePool &operator=(const PicturePool &) = delete;

    // Queues a picture. While as many pictures wait as there are threads, it waits first: the
    // job's progress then shows what is being fetched. Nothing is queued after a stop.
    void add(task t);
    // The pictures finished since the last call, in the order they ended.
    std::vector<finished> take_finished();
    // Waits until every queued picture has ended, or the stop dropped it.
    void wait_all();

private:
    void run();
    bool stopped() const { return m_stop.load(std::memory_order_relaxed); }

    const int m_max_threads;
    Fetch m_fetch;
    const std::atomic<bool> &m_stop;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<task> m_waiting;
    std::vector<finished> m_finished;
    int m_running = 0;
    bool m_ending = false;
    std::vector<std::thread> m_threads;
};

} // namespace tandora
