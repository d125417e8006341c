// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/download_job.h"

#include "core/request_log.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "properties/formatting.h"
#include "services/bricklink_pages.h"
#include "services/brickset_client.h"
#include "store/records.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

#include <algorithm>

namespace tandora {

std::optional<download_mode> mode_from_options(qint64 load_settings)
{
    const bool sets = has_bit(load_settings, load_bit::set_data);
    const bool figures = has_bit(load_settings, load_bit::minifigs);
    if (sets && figures)
        return download_mode::sets_and_figures;
    if (sets)
        return download_mode::sets_only;
    if (figures)
        return download_mode::figures_only;
    return std::nullopt;
}

download_texts download_texts::from(const Texts &texts)
{
    const auto t = [&](const char16_t *key) { return texts.text(QStringView(key)); };
    download_texts d;
    d.check_key = t(u"brickset_check_key");
    d.invalid_key = t(u"brickset_invalid_key");
    d.no_connection = t(u"brickset_no_connection");
    d.no_data = t(u"brickset_no_data");
    d.bricklink_no_data = t(u"bricklink_no_data");
    d.unsafe_key = t(u"download_unsafe_key");
    d.sum_set = t(u"brickset_sum_set");
    d.sum_fig = t(u"brickset_sum_fig");
    d.sum_received = t(u"brickset_sum_2");
    d.sum_stored = t(u"brickset_sum_3");
    return d;
}

QString download_state::status_line() const
{
    return QStringLiteral("     ") + progress_text + progress_step;
}

namespace {

// A key as a message may show it: printable, and not endless.
QString shown_key(const QString &key)
{
    QString shown = key.left(max_safe_key_length);
    for (QChar &c : shown) {
        if (!c.isPrint())
            c = u'?';
    }
    return shown;
}

// One job on the calling thread.
class Job
{
public:
    Job(const download_request &request, const std::atomic<qint64> &options,
        const std::atomic<bool> &stop, const std::function<void(const download_state &)> &progress)
        : m_request(request)
        , m_options(options)
        , m_stop(stop)
        , m_progress(progress)
    {
        m_client.http.user_agent = request.user_agent;
        m_client.http.stall_limit = request.stall_limit;
        m_client.http.stop = &stop;
        m_client.log = request.log;
        m_state.queue_length = request.queue.size();
    }

    download_state run();

private:
    bool stopped() const { return m_stop.load(std::memory_order_relaxed); }
    bool option(int bit) const { return has_bit(m_options.load(std::memory_order_relaxed), bit); }
    void post()
    {
        if (m_progress)
            m_progress(m_state);
    }
    void say(const QString &key, const QString &text)
    {
        m_state.job_messages += shown_key(key) + QStringLiteral(": ") + text + u'\r';
    }
    void say_problems(const QString &key, const std::vector<page_problem> &problems);
    // Counted steps: the step text, with " i/n" when there is more than one.
    void step(const QString &text, qsizetype i, qsizetype n)
    {
        m_state.progress_step =
            n > 1 ? text + u' ' + QString::number(i) + u'/' + QString::number(n) : text;
        post();
    }

    bool fetch_set_data(const QString &key);
    void fetch_preview(const QString &key, const QString &url);
    void fetch_minifig_list(const QString &key);

    const download_request &m_request;
    const std::atomic<qint64> &m_options;
    const std::atomic<bool> &m_stop;
    const std::function<void(const download_state &)> &m_progress;
    brickset_options m_client;
    download_state m_state;
};

download_state Job::run()
{
    const download_texts &texts = m_request.texts;
    const bool figures = m_request.mode != download_mode::sets_only;
    bool sets = m_request.mode != download_mode::figures_only;

    m_state.progress_text = texts.check_key + QStringLiteral("...");
    post();
    const key_check_result check = check_key(m_request.endpoints, m_client);
    if (stopped()) {
        m_state.stopped = true;
        return m_state;
    }
    switch (check.result) {
    case key_check_result::outcome::rejected:
        m_state.job_messages = texts.invalid_key;
        return m_state;
    case key_check_result::outcome::unreachable:
        m_state.job_messages = texts.no_connection;
        return m_state;
    case key_check_result::outcome::accepted:
        break;
    }

    m_state.sets_total = m_request.queue.size();
    for (const QString &key : m_request.queue) {
        if (stopped())
            break;
        ++m_state.sets_done;
        m_state.progress_text = QStringLiteral("Download ") + QString::number(m_state.sets_done) +
                                u'/' + QString::number(m_state.sets_total) + QStringLiteral(": ") +
                                shown_key(key);
        m_state.progress_step.clear();
        post();
        // A key that could change an address or name a file elsewhere is never used.
        const qsizetype dash = key.indexOf(u'-');
        if (!is_safe_key(key) || dash <= 0 || dash == key.size() - 1) {
            say(key, texts.unsafe_key);
            continue;
        }
        if (sets)
            sets = fetch_set_data(key);
        if (figures && !stopped())
            fetch_minifig_list(key);
    }
    m_state.stopped = stopped();
    return m_state;
}

// False when no further set data should be requested in this job.
bool Job::fetch_set_data(const QString &key)
{
    m_state.progress_step = QStringLiteral(" - Setinfo");
    post();
    const set_fetch_result r = get_set(m_request.endpoints, key, m_request.cache_folder, m_client);
    m_state.bytes_received += r.bytes_received;
    using outcome = set_fetch_result::outcome;
    switch (r.result) {
    case outcome::stored:
        if (r.bytes_stored > 0) {
            m_state.bytes_stored += r.bytes_stored;
            ++m_state.setinfo_stored;
        }
        fetch_preview(key, r.image_url);
        break;
    case outcome::unknown_set:
        say(key, m_request.texts.no_data);
        break;
    case outcome::service_error:
        m_state.job_messages += QStringLiteral("ERROR: ") + r.message + QStringLiteral("!\r");
        break;
    case outcome::no_answer:
        // Set data stops here; the reason is said unless the user stopped the job.
        if (!stopped())
            say(key, m_request.texts.no_data + QStringLiteral(" (") + r.message + u')');
        break;
    case outcome::refused:
        say(key, m_request.texts.unsafe_key);
        break;
    case outcome::write_failed:
        say(key, r.message);
        break;
    }
    return !r.stop_set_requests;
}

void Job::fetch_preview(const QString &key, const QString &url)
{
    if (url.isEmpty() || stopped())
        return;
    const QString path = m_request.cache_folder + key + QStringLiteral(".jpg");
    if (!option(load_bit::pictures_again) && QFileInfo::exists(path))
        return;
    m_state.progress_step = QStringLiteral(" - Preview");
    post();
    const http::Result r = fetch_file_logged(url, path, m_request.endpoints, m_client);
    if (r.ok && r.bytes > 0) {
        m_state.bytes_received += r.bytes;
        m_state.bytes_stored += r.bytes;
    } else if (!r.ok && !stopped()) {
        say(key, QStringLiteral("preview: ") + r.error);
    }
}

void Job::say_problems(const QString &key, const std::vector<page_problem> &problems)
{
    for (const page_problem &p : problems) {
        switch (p.kind) {
        case page_problem::Kind::QuantityClamped:
            say(key,
                QStringLiteral("quantity %1 of %2 taken as %3")
                    .arg(QString::number(p.value), shown_key(p.item),
                         QString::number(std::clamp<qint64>(p.value, 0, max_figure_quantity))));
            break;
        case page_problem::Kind::UnsafeNumber:
            say(key, QStringLiteral("minifigure number \"%1\" left out").arg(shown_key(p.item)));
            break;
        case page_problem::Kind::TooManyRows:
            say(key, QStringLiteral("more than %1 rows on a page; the rest was not read")
                         .arg(max_page_rows));
            break;
        }
    }
}

void Job::fetch_minifig_list(const QString &key)
{
    const endpoint_settings &e = m_request.endpoints;
    const qsizetype dash = key.indexOf(u'-');
    QString number = key.left(dash);
    const QString variant = key.mid(dash + 1).section(u'-', 0, 0);
    number = e.cross_bs_bl.value(number, number);

    // A box catalogued as several items has one page per item. The range comes from a file the
    // user may edit: it is held to max_figure_quantity pages like any count from outside.
    QStringList items;
    if (const auto range = e.subsets_bl.constFind(key); range != e.subsets_bl.cend()) {
        const qint64 last =
            std::min<qint64>(range->last, qint64(range->first) + max_figure_quantity - 1);
        for (qint64 v = range->first; v <= last; ++v)
            items.append(QString::number(v));
    } else {
        items.append(variant);
    }

    const QString &url_template = m_request.gear_sets.contains(key) ? e.lstfig2 : e.lstfig1;
    bool found = false;
    minifig_list list;
    for (qsizetype i = 0; i < items.size() && !stopped(); ++i) {
        step(QStringLiteral(" - Minifigs"), i + 1, items.size());
        const QString url = expand_template(url_template, number, items[i], QString());
        const http::Result r = fetch_logged(url, e, m_client);
        if (stopped())
            break;
        if (r.ok)
            m_state.bytes_received += r.body.size();
        const inventory_scan scan = scan_inventory(r.ok ? QString::fromUtf8(r.body) : QString(), e,
                                                   option(load_bit::alternates));
        say_problems(key, scan.problems);
        if (!scan.has_data) {
            say(key,
                r.ok ? m_request.texts.bricklink_no_data
                     : m_request.texts.bricklink_no_data + QStringLiteral(" (") + r.error + u')');
            continue;
        }
        found = true;
        list.figlist.insert(list.figlist.end(), scan.figures.begin(), scan.figures.end());
    }
    // A list cut short by a stop would pass for the whole one: it is not stored.
    if (stopped())
        return;
    std::stable_sort(list.figlist.begin(), list.figlist.end(),
                     [](const minifig &a, const minifig &b) { return a.number < b.number; });

    if (option(load_bit::exclusivity)) {
        const qsizetype n = qsizetype(list.figlist.size());
        for (qsizetype i = 0; i < n && !stopped(); ++i) {
            minifig &figure = list.figlist[size_t(i)];
            step(QStringLiteral(" - Zusatz"), i + 1, n);
            const http::Result r =
                fetch_logged(expand_minifig(e.figsets, figure.number), e, m_client);
            if (!r.ok)
                continue; // the figure's sets stay unknown
            m_state.bytes_received += r.body.size();
            figure_sets_scan sets = scan_figure_sets(QString::fromUtf8(r.body), e);
            say_problems(key, sets.problems);
            figure.insets = std::move(sets.sets);
        }
        if (stopped())
            return;
    }

    if (!found)
        return;
    const QByteArray text = mini_file_text(std::move(list));
    QString error;
    // Like the ".set" file: whole, but not flushed.
    if (!atomic_write(m_request.cache_folder + key + QStringLiteral(".mini"), text,
                      {.durable = false}, &error)) {
        say(key, error);
        return;
    }
    if (!text.isEmpty()) {
        m_state.bytes_stored += text.size();
        ++m_state.figlists_stored;
    }
}

} // namespace

download_state run_download(const download_request &request, const std::atomic<qint64> &options,
                            const std::atomic<bool> &stop,
                            const std::function<void(const download_state &)> &progress)
{
    return Job(request, options, stop, progress).run();
}

QString download_summary(const download_state &state, qint64 load_settings,
                         const download_texts &texts, const NumberFormat &format)
{
    QString s;
    const auto count = [&](const QString &label, qint64 stored) {
        s += label + QStringLiteral(": ") + QString::number(stored) + u'/' +
             QString::number(state.sets_total) + u'\r';
    };
    if (has_bit(load_settings, load_bit::set_data))
        count(texts.sum_set, state.setinfo_stored);
    if (has_bit(load_settings, load_bit::minifigs))
        count(texts.sum_fig, state.figlists_stored);
    s += u'\r';
    // Nothing received is said as 0, whatever the list does with zeros.
    NumberFormat counts = format;
    counts.show_zero = true;
    const auto bytes = [&](const QString &label, qint64 value) {
        s += label + QStringLiteral(": ") + format_number(counts, double(value), 0, u"Bytes", 2) +
             u'\r';
    };
    bytes(texts.sum_received, state.bytes_received);
    bytes(texts.sum_stored, state.bytes_stored);
    s += u'\r';
    return s + state.job_messages;
}

bool fetch_minifig_image(const endpoint_settings &endpoints, const QString &number,
                         const QString &picture_folder, RequestLog *log, QString *error)
{
    if (!is_safe_key(number)) {
        if (error)
            *error =
                QStringLiteral("not a usable minifigure number: \"%1\"").arg(shown_key(number));
        return false;
    }
    brickset_options client;
    client.http.user_agent = download_request{}.user_agent;
    client.log = log;
    QString folder = picture_folder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const http::Result r =
        fetch_file_logged(expand_minifig(endpoints.minipic, number),
                          folder + number + QStringLiteral(".png"), endpoints, client);
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

// --- the job on its own thread ---------------------------------------------------------

struct DownloadJob::Shared
{
    std::atomic<bool> stop{false};
    std::atomic<qint64> options{0};
    std::mutex mutex;
    download_state latest; // the newest progress, under the mutex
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

bool DownloadJob::start(download_request request, qint64 load_settings)
{
    if (m_running || request.queue.isEmpty())
        return false;
    if (m_worker.joinable())
        m_worker.join();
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
                        if (generation == m_generation)
                            post_progress();
                    },
                    Qt::QueuedConnection);
        };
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
    join_and_finish();
}

void DownloadJob::set_options(qint64 load_settings)
{
    m_shared->options = load_settings;
}

} // namespace tandora
