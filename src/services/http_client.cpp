// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/http_client.h"

#include "core/file_steps.h"

#include <QFile>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace tandora::http {

namespace {

using Clock = std::chrono::steady_clock;

// curl_global_init is not thread-safe; a function-local static runs it exactly once.
bool curl_ready()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

class EasyHandle final
{
public:
    EasyHandle()
        : m_handle(curl_easy_init())
    {
    }
    ~EasyHandle()
    {
        if (m_handle)
            curl_easy_cleanup(m_handle);
    }
    EasyHandle(const EasyHandle &) = delete;
    EasyHandle &operator=(const EasyHandle &) = delete;

    CURL *get() const { return m_handle; }

private:
    CURL *m_handle;
};

class TempFile final
{
public:
    explicit TempFile(const QByteArray &target)
    {
        const QByteArray prefix = file_steps::temp_prefix(target);
        // A random tail that clashes is drawn again; anything else is a real failure.
        for (int attempt = 0; attempt < 16; ++attempt) {
            m_path = file_steps::temp_name(prefix);
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            m_err = m_fd < 0 ? errno : 0;
            m_made = m_fd >= 0;
            if (m_err != EEXIST)
                break;
        }
    }
    ~TempFile()
    {
        close();
        if (m_made && !m_kept)
            file_steps::unlink_step(m_path);
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    int fd() const { return m_fd; }
    int error() const { return m_err; }
    const QByteArray &path() const { return m_path; }
    int close()
    {
        if (m_fd < 0)
            return 0;
        const int err = ::close(m_fd) == 0 ? 0 : errno;
        m_fd = -1;
        return err;
    }
    void keep() { m_kept = true; }

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_err = 0;
    bool m_made = false; // only a file this download made is ever removed
    bool m_kept = false;
};

class HeaderList final
{
public:
    HeaderList() = default;
    ~HeaderList()
    {
        if (m_list)
            curl_slist_free_all(m_list);
    }
    HeaderList(const HeaderList &) = delete;
    HeaderList &operator=(const HeaderList &) = delete;

    bool append(const char *header)
    {
        curl_slist *next = curl_slist_append(m_list, header);
        if (next)
            m_list = next;
        return next != nullptr;
    }
    curl_slist *get() const { return m_list; }

private:
    curl_slist *m_list = nullptr;
};

// What the callbacks share with the request; they run on the calling thread.
struct Transfer
{
    const Options *options = nullptr;
    qint64 cap = 0;
    qint64 bytes = 0;
    QByteArray *body = nullptr; // text requests
    int fd = -1;                // file downloads
    QByteArray file_path;
    int write_err = 0;
    bool too_large = false;
    bool stopped = false;
    bool stalled = false;
    bool too_slow = false;
    bool too_long = false;
    bool failed_inside = false; // an exception caught in a callback
    curl_off_t last_dlnow = 0;
    Clock::time_point started = Clock::now();
    Clock::time_point last_activity = started;
    // The bytes at the start of the current rate window.
    Clock::time_point window_start = started;
    curl_off_t window_bytes = 0;
    // The address of the first connection decides where redirects may lead.
    int connections = 0;
    bool started_private = false;
    QString refused_address; // a redirect's address that was refused
    QByteArray head;         // the body's first bytes, for the picture check
};

size_t on_body(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    try {
        t->last_activity = Clock::now();
        if (t->bytes + qint64(n) > t->cap) {
            t->too_large = true;
            return 0;
        }
        if (t->head.size() < 8)
            t->head.append(data, qsizetype(std::min<size_t>(n, size_t(8 - t->head.size()))));
        if (t->body) {
            t->body->append(data, qsizetype(n));
        } else if (!file_steps::write_all(t->fd, data, qsizetype(n), &t->write_err)) {
            return 0;
        }
        t->bytes += qint64(n);
        return n;
    } catch (...) {
        t->failed_inside = true;
        return 0;
    }
}

size_t on_header(char *, size_t size, size_t count, void *user)
{
    static_cast<Transfer *>(user)->last_activity = Clock::now();
    return size * count;
}

// Called often while a transfer runs, also while nothing arrives: the one place where a
// stop from another thread and a silent server are noticed.
int on_progress(void *user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    const Clock::time_point now = Clock::now();
    if (t->options->stop && t->options->stop->load(std::memory_order_relaxed)) {
        t->stopped = true;
        return 1;
    }
    // Compressed bytes count as life even while the decoder hands out nothing yet.
    if (dlnow != t->last_dlnow) {
        t->last_dlnow = dlnow;
        t->last_activity = now;
    }
    if (now - t->last_activity >= t->options->stall_limit) {
        t->stalled = true;
        return 1;
    }
    if (now - t->window_start >= t->options->rate_window) {
        const double seconds = std::chrono::duration<double>(now - t->window_start).count();
        if (double(dlnow - t->window_bytes) < double(t->options->min_rate) * seconds) {
            t->too_slow = true;
            return 1;
        }
        t->window_start = now;
        t->window_bytes = dlnow;
    }
    if (now - t->started >= t->options->time_limit) {
        t->too_long = true;
        return 1;
    }
    return 0;
}

// Called before each request is sent, the first one and every redirect's, with the address
// connected to: a public server must not send the program to the user's own machine or network
// (a router's page, a local service).
int on_connected(void *user, char *remote_ip, char *, int, int)
{
    auto *t = static_cast<Transfer *>(user);
    try {
        const QString ip = QString::fromLatin1(remote_ip ? remote_ip : "");
        const bool internal = is_private_address(ip) && !t->options->public_addresses.contains(ip);
        if (t->connections++ == 0) {
            t->started_private = internal;
        } else if (internal && !t->started_private) {
            t->refused_address = ip.isEmpty() ? QStringLiteral("?") : ip;
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    } catch (...) {
        t->failed_inside = true;
        return CURL_PREREQFUNC_ABORT;
    }
}

QString seconds_text(std::chrono::milliseconds limit)
{
    const qint64 ms = limit.count();
    return ms % 1000 == 0 ? QString::number(ms / 1000)
                          : QString::number(double(ms) / 1000.0, 'g', 3);
}

QString stall_text(std::chrono::milliseconds limit)
{
    return QStringLiteral("no data for %1 s").arg(seconds_text(limit));
}

// Runs one GET (or a POST of form, when that is not null) with the callbacks writing into `t`;
// fills status and error of the result. True when the whole answer arrived with a 2xx status.
bool perform(const QString &url, bool follow, Transfer &t, Result &r,
             const QByteArray *form = nullptr)
{
    if (!curl_ready()) {
        r.error = QStringLiteral("the transfer library could not be set up");
        return false;
    }
    if (t.options->stop && t.options->stop->load()) {
        r.error = QStringLiteral("stopped");
        return false;
    }
    EasyHandle easy;
    CURL *h = easy.get();
    if (!h) {
        r.error = QStringLiteral("the transfer library could not be set up");
        return false;
    }
    char message[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    const QByteArray agent = t.options->user_agent;
    // Signals cannot time out name look-ups on a worker thread; the threaded resolver does.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    HeaderList headers;
    if (form) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(form->size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, form->constData());
        // The body goes at once: no round trip to ask whether the server wants it.
        if (!headers.append("Expect:")) {
            r.error = QStringLiteral("out of memory");
            return false;
        }
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    // Empty: every encoding this libcurl can decode is offered, and decoded.
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(t.options->max_redirects));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(t.options->connect_timeout.count()));
    // An announced length over the cap fails before the body comes.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.cap));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, on_connected);
    curl_easy_setopt(h, CURLOPT_PREREQDATA, &t);

    t.started = Clock::now();
    t.last_activity = t.started;
    t.window_start = t.started;
    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    r.status = int(status);

    if (t.stopped) {
        r.error = QStringLiteral("stopped");
    } else if (t.stalled) {
        r.error = stall_text(t.options->stall_limit);
    } else if (t.too_slow) {
        r.error = QStringLiteral("slower than %1 bytes a second for %2 s")
                      .arg(t.options->min_rate)
                      .arg(seconds_text(t.options->rate_window));
    } else if (t.too_long) {
        r.error = QStringLiteral("not done after %1 s").arg(seconds_text(t.options->time_limit));
    } else if (!t.refused_address.isEmpty()) {
        r.error = QStringLiteral("redirected to the internal address %1").arg(t.refused_address);
    } else if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = QStringLiteral("answer too large");
    } else if (t.write_err) {
        r.error = file_steps::failure_text(t.file_path, t.write_err);
    } else if (t.failed_inside) {
        r.error = QStringLiteral("out of memory");
    } else if (code != CURLE_OK) {
        r.error = QString::fromUtf8(message[0] ? message : curl_easy_strerror(code)).trimmed();
    } else if (status < 200 || status > 299) {
        r.error = QStringLiteral("HTTP %1").arg(status);
    } else {
        return true;
    }
    return false;
}

// Runs a request; nothing thrown inside (an allocation that failed) leaves the function.
template<typename Request> Result guarded(Request request)
{
    try {
        return request();
    } catch (const std::exception &e) {
        Result r;
        r.error = QString::fromUtf8(e.what());
        return r;
    } catch (...) {
        Result r;
        r.error = QStringLiteral("unexpected failure");
        return r;
    }
}

Result text_request(const QString &url, const QByteArray *form, const Options &options)
{
    return guarded([&] {
        Result r;
        Transfer t;
        t.options = &options;
        t.cap = options.max_bytes > 0 ? options.max_bytes : default_text_cap;
        t.body = &r.body;
        r.ok = perform(url, false, t, r, form);
        r.bytes = t.bytes;
        if (!r.ok)
            r.body.clear();
        return r;
    });
}

} // namespace

Result fetch_text(const QString &url, const Options &options)
{
    return text_request(url, nullptr, options);
}

Result post_text(const QString &url, const QByteArray &form, const Options &options)
{
    return text_request(url, &form, options);
}

Result fetch_file(const QString &url, const QString &path, const Options &options)
{
    return guarded([&] {
        Result r;
        const QByteArray target = file_steps::absolute(path);
        TempFile temp(target);
        if (temp.fd() < 0) {
            r.error = file_steps::failure_text(temp.path(), temp.error());
            return r;
        }
        Transfer t;
        t.options = &options;
        t.cap = options.max_bytes > 0 ? options.max_bytes : default_file_cap;
        t.fd = temp.fd();
        t.file_path = temp.path();
        if (!perform(url, true, t, r))
            return r;
        // A login or error page sent with 200 where a picture was expected would be kept as
        // the picture and never fetched again.
        if (options.pictures_only && !looks_like_picture(t.head)) {
            r.error = QStringLiteral("not a JPEG or PNG picture");
            return r;
        }
        r.bytes = t.bytes;
        // On disk before the name points at it, so a crash cannot leave an empty file there.
        int err = file_steps::sync_step(temp.fd(), temp.path());
        if (!err)
            err = temp.close();
        if (!err)
            err = file_steps::rename_step(temp.path(), target);
        if (err) {
            r.error = file_steps::failure_text(target, err);
            return r;
        }
        temp.keep();
        r.ok = true;
        return r;
    });
}

bool is_private_address(QStringView address)
{
    const QByteArray text = address.toLatin1();
    unsigned char v4[4];
    if (::inet_pton(AF_INET, text.constData(), v4) == 1) {
        return v4[0] == 0 || v4[0] == 10 || v4[0] == 127 ||
               (v4[0] == 100 && (v4[1] & 0xc0) == 64) || (v4[0] == 169 && v4[1] == 254) ||
               (v4[0] == 172 && (v4[1] & 0xf0) == 16) || (v4[0] == 192 && v4[1] == 168);
    }
    unsigned char v6[16];
    if (::inet_pton(AF_INET6, text.constData(), v6) != 1)
        return false;
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    static const unsigned char zeros[15] = {};
    if (std::memcmp(v6, mapped, 12) == 0) {
        const QString v4_text =
            QStringLiteral("%1.%2.%3.%4").arg(v6[12]).arg(v6[13]).arg(v6[14]).arg(v6[15]);
        return is_private_address(v4_text);
    }
    if (std::memcmp(v6, zeros, 15) == 0)
        return v6[15] <= 1; // "::" and "::1"
    return (v6[0] & 0xfe) == 0xfc || (v6[0] == 0xfe && (v6[1] & 0xc0) == 0x80);
}

bool looks_like_picture(QByteArrayView head)
{
    return head.startsWith(QByteArrayView("\xff\xd8\xff")) ||
           head.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n"));
}

} // namespace tandora::http
