// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>

// The two GET requests the online services make: a text answer into memory, a file onto
// disk. Both block until the transfer ends, so they run on a worker thread; they touch no Qt
// GUI class and keep no state of their own, so several threads may use them at once. TLS
// certificates are always verified. No exception leaves them.
namespace tandora::http {

inline constexpr qint64 default_text_cap = qint64(16) << 20;
inline constexpr qint64 default_file_cap = qint64(32) << 20;

struct Options
{
    QByteArray user_agent = QByteArrayLiteral("Tandora");
    // The largest answer taken (after decoding); 0 takes the default of the request kind.
    qint64 max_bytes = 0;
    // A transfer that receives nothing for this long is abandoned.
    std::chrono::milliseconds stall_limit{60000};
    std::chrono::milliseconds connect_timeout{30000};
    // Redirects a file download follows; a text request never follows one.
    int max_redirects = 5;
    // Set from another thread, it ends the transfer in progress.
    const std::atomic<bool> *stop = nullptr;
};

struct Result
{
    bool ok = false;
    // The status of the last answer, 0 when none arrived.
    int status = 0;
    // Bytes of the decoded body received (a text request) or stored (a file download).
    qint64 bytes = 0;
    // The body of a text request that succeeded, as sent (usually UTF-8); else empty.
    QByteArray body;
    // Why it failed, for the user: "HTTP 404", "answer too large", "no data for 60 s",
    // "stopped", or the transfer library's own text.
    QString error;
};

// Redirects are not followed: a redirect is a failure.
Result fetch_text(const QString &url, const Options &options = {});

// Redirects are followed. The body goes to a temporary file beside `path` that replaces it
// only after a complete answer with a 2xx status: a failed, stopped or cut-off download
// leaves an older file of that name as it was. The folder must exist.
Result fetch_file(const QString &url, const QString &path, const Options &options = {});

} // namespace tandora::http
