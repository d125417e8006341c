// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// A download job on its own thread, with its events handed to the thread that owns it.
#include "services/download_job.h"

#include <QMetaObject>
#include <QObject>

namespace tandora {

// State the worker and the owning thread share. Each start makes a fresh instance, so a worker
// from an earlier run only ever touches its own copy.
struct DownloadJob::Shared
{
    // Read by run_download while it runs, and set by stop() and by the destructor, both of which
    // then join the worker.
    std::atomic<bool> stop{false};
    std::atomic<qint64> options{0};
    std::mutex mutex;
    download_state latest; // the newest progress, under the mutex
    // True while a queued progress call is pending. The worker queues another only after
    // post_progress has read latest and cleared this flag.
    bool progress_posted = false;
    download_state final_state; // written by the worker before it ends
};

DownloadJob::DownloadJob(Handler progress, Handler finished)
    : m_progress(std::move(progress))
    , m_finished(std::move(finished))
    , m_receiver(std::make_unique<QObject>())
    , m_shared(std::make_shared<Shared>())
{
}

DownloadJob::~DownloadJob()
{
    if (m_worker.joinable()) {
        m_shared->stop = true;
        m_worker.join();
    }
}

// Refuses to start while a run is active or when the queue is empty. A worker still joinable is
// joined first, because assigning to a joinable std::thread terminates the program.
bool DownloadJob::start(download_request request, qint64 load_settings)
{
    if (m_running || request.queue.isEmpty())
        return false;
    if (m_worker.joinable())
        m_worker.join();
    // Tags every event this run queues. Events from an older run carry a smaller number and are
    // dropped on arrival.
    const quint64 generation = ++m_generation;
    auto shared = std::make_shared<Shared>();
    shared->options = load_settings;
    m_shared = shared;
    m_running = true;
    QObject *receiver = m_receiver.get();
    m_worker = std::thread([this, shared, receiver, generation, request = std::move(request)] {
        const auto progress = [&](const download_state &state) {
            bool post = false;
            {
                std::lock_guard lock(shared->mutex);
                shared->latest = state;
                post = !std::exchange(shared->progress_posted, true);
            }
            // Steps that come faster than the window takes them are folded into one call.
            if (post)
                QMetaObject::invokeMethod(
                    receiver,
                    [this, generation] {
                        // Checked on the owning thread when the event is served, so progress
                        // queued before stop() or a newer start is discarded.
                        if (generation == m_generation)
                            post_progress();
                    },
                    Qt::QueuedConnection);
        };
        // Options are read through the shared atomic, so set_options can change them while the
        // download runs.
        download_state final_state = run_download(request, shared->options, shared->stop, progress);
        {
            std::lock_guard lock(shared->mutex);
            shared->final_state = std::move(final_state);
        }
        QMetaObject::invokeMethod(
            receiver, [this, generation] { worker_ended(generation); }, Qt::QueuedConnection);
    });
    return true;
}

void DownloadJob::post_progress()
{
    download_state state;
    {
        std::lock_guard lock(m_shared->mutex);
        state = m_shared->latest;
        m_shared->progress_posted = false;
    }
    if (m_progress)
        m_progress(state);
}

void DownloadJob::worker_ended(quint64 generation)
{
    if (generation != m_generation || !m_running)
        return;
    join_and_finish();
}

void DownloadJob::join_and_finish()
{
    // The worker has either stored final_state already or is about to. Joining waits for it, so
    // the read under the mutex below sees the final value.
    m_worker.join();
    // Events of this job still queued are not served any more.
    ++m_generation;
    m_running = false;
    download_state state;
    {
        std::lock_guard lock(m_shared->mutex);
        state = m_shared->final_state;
    }
    if (m_finished)
        m_finished(state);
}

void DownloadJob::stop()
{
    if (!m_running)
        return;
    m_shared->stop = true;
    // Blocks until run_download notices the flag and returns. The finished handler then runs here,
    // and the worker's queued worker_ended is dropped because join_and_finish raises the
    // generation.
    join_and_finish();
}

void DownloadJob::set_options(qint64 load_settings)
{
    // Before the first start, this goes to the instance the constructor made, and start's
    // load_settings then replaces it.
    m_shared->options = load_settings;
}

} // namespace tandora
