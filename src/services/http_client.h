// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <chrono>

// The requests the online services make: a text answer into memory (asked for with GET, or with
// POST for parameters too long for an address), a file onto disk. All block until the transfer
// ends, so they run on a worker thread; they touch no Qt GUI class and keep no state of their own,
// so several threads may use them at once. TLS certificates are always verified. No exception
// leaves them.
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
    // A transfer that receives less than min_rate bytes a second over a whole rate window is
    // abandoned too: a server that sends a byte every few seconds would never stall.
    qint64 min_rate = 1024;
    std::chrono::milliseconds rate_window{60000};
    // No transfer takes longer than this, however it goes.
    std::chrono::milliseconds time_limit{600000};
    std::chrono::milliseconds connect_timeout{30000};
    // Redirects a file download follows; a text request never follows one. A redirect from a
    // public address to a loopback, private or link-local one is refused.
    int max_redirects = 5;
    // File downloads: only a body that begins like a JPEG or a PNG picture is stored.
    bool pictures_only = false;
    // Addresses taken as public whatever their range: tests let a second loopback address stand
    // for a server on the internet.
    QStringList public_addresses;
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
// The same with POST: form is sent as the body, as a web form sends its fields.
Result post_text(const QString &url, const QByteArray &form, const Options &options = {});

// Redirects are followed. The body goes to a temporary file beside `path` that replaces it
// only after a complete answer with a 2xx status: a failed, stopped or cut-off download
// leaves an older file of that name as it was. The folder must exist.
Result fetch_file(const QString &url, const QString &path, const Options &options = {});

// True for a numeric address (IPv4 or IPv6) in a loopback, private, link-local or unspecified
// range: 0/8, 10/8, 100.64/10, 127/8, 169.254/16, 172.16/12, 192.168/16, ::, ::1, fc00::/7,
// fe80::/10 and IPv4 addresses written as IPv6. Names are not resolved: false for them.
bool is_private_address(QStringView address);
// True when the bytes begin like a JPEG or a PNG file.
bool looks_like_picture(QByteArrayView head);

} // namespace tandora::http
