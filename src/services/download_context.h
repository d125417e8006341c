// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/brickset_client.h"
#include "services/download_job.h"
#include "store/records.h"

#include <QString>

#include <atomic>
#include <functional>

// What the steps of one download job share on its worker thread: the request, the state that
// is reported, the client options and the ways of reporting. Only the job's own files use it.
namespace tandora::download {

// A key as a message may show it: printable, and not endless.
inline QString shown_key(const QString &key)
{
    QString shown = key.left(max_safe_key_length);
    for (QChar &c : shown) {
        if (!c.isPrint())
            c = u'?';
    }
    return shown;
}

struct Context
{
    Context(const download_request &r, const std::atomic<qint64> &o, const std::atomic<bool> &s,
            const std::function<void(const download_state &)> &p)
        : request(r)
        , options(o)
        , stop(s)
        , progress(p)
    {
        client.http.user_agent = r.user_agent;
        client.http.stall_limit = r.stall_limit;
        client.http.rate_window = r.rate_window;
        client.http.public_addresses = r.public_addresses;
        client.http.stop = &stop;
        client.log = r.log;
        state.queue_length = r.queue.size();
    }

    bool stopped() const { return stop.load(std::memory_order_relaxed); }
    bool option(int bit) const { return has_bit(options.load(std::memory_order_relaxed), bit); }
    void post()
    {
        if (progress)
            progress(state);
    }
    // A line of the job's messages about one set.
    void say(const QString &key, const QString &text)
    {
        state.job_messages += shown_key(key) + QStringLiteral(": ") + text + u'\r';
    }
    // Counted steps: the step text, with " i/n" when there is more than one.
    void step(const QString &text, qsizetype i = 1, qsizetype n = 1)
    {
        state.progress_step =
            n > 1 ? text + u' ' + QString::number(i) + u'/' + QString::number(n) : text;
        post();
    }

    const download_request &request;
    const std::atomic<qint64> &options;
    const std::atomic<bool> &stop;
    const std::function<void(const download_state &)> &progress;
    brickset_options client;
    download_state state;
};

} // namespace tandora::download
