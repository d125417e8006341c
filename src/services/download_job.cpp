// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/download_job.h"

#include "core/request_log.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "properties/formatting.h"
#include "services/bricklink_pages.h"
#include "services/brickset_client.h"
#include "services/download_context.h"
#include "services/set_data_step.h"
#include "store/records.h"

#include <algorithm>

namespace tandora {

// Set data and minifigures each pick their own mode, and both together pick sets_and_figures; with
// neither bit set no job mode exists. Example: set_data on, minifigs off gives sets_only.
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

// Each field is looked up once by its key, so a job carries only plain strings; sum_received and
// sum_stored come from the numbered keys brickset_sum_2 and brickset_sum_3.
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
    d.sum_calls = t(u"brickset_sum_calls");
    d.list_ignored = t(u"brickset_list_ignored");
    d.quota = t(u"brickset_quota");
    d.cut_lists = t(u"brickset_cut_lists");
    d.progress = t(u"dl_progress");
    d.step_setinfo = t(u"dl_step_setinfo");
    d.step_preview = t(u"dl_step_preview");
    d.step_minifigs = t(u"dl_step_minifigs");
    d.step_figure_sets = t(u"dl_step_figure_sets");
    d.quantity_clamped = t(u"dl_quantity_clamped");
    d.number_left_out = t(u"dl_number_left_out");
    d.too_many_rows = t(u"dl_too_many_rows");
    d.unusable_number = t(u"dl_unusable_number");
    d.error = t(u"dl_error");
    d.preview_failed = t(u"dl_preview_failed");
    d.bytes = t(u"dl_bytes");
    return d;
}

QString download_state::status_line() const
{
    return QStringLiteral("     ") + progress_text + progress_step;
}

namespace {

using download::shown_key;

// One job on the calling thread.
class Job
{
public:
    // m_set_data is constructed from m_job, so it relies on m_job being built first; that holds
    // only while m_job stays declared before it.
    Job(const download_request &request, const std::atomic<qint64> &options,
        const std::atomic<bool> &stop, const std::function<void(const download_state &)> &progress)
        : m_job(request, options, stop, progress)
        , m_set_data(m_job)
    {
    }

    download_state run();

private:
    bool stopped() const { return m_job.stopped(); }
    bool option(int bit) const { return m_job.option(bit); }
    void say(const QString &key, const QString &text) { m_job.say(key, text); }
    void say_problems(const QString &key, const std::vector<page_problem> &problems);
    void step(const QString &text, qsizetype i, qsizetype n) { m_job.step(text, i, n); }
    void fetch_minifig_list(const QString &key);

    // Must stay declared before m_set_data, which is constructed from it.
    download::Context m_job;
    download::SetDataStep m_set_data;
};

// Checks the key once before any set, then works through the queue entry by entry: set data first,
// then the minifigure list, with picture reports after each step. A stop is honoured between
// steps, and the state is returned as it stands.
download_state Job::run()
{
    const download_request &request = m_job.request;
    download_state &state = m_job.state;
    const download_texts &texts = request.texts;
    // A refresh is about the catalogue data: BrickLink's pages have no dates to go by.
    const bool figures = request.mode != download_mode::sets_only && request.since.isEmpty();
    // Not const: a failed set-data fetch turns it off for the rest of the queue.
    bool sets = request.mode != download_mode::figures_only;

    state.refresh = !request.since.isEmpty();
    state.progress_text = texts.check_key + QStringLiteral("...");
    m_job.post();
    // The stop is tested right after the check, because the check itself can end on a stop and its
    // outcome then means nothing.
    const key_check_result check = check_key(request.endpoints, m_job.client);
    if (stopped()) {
        state.stopped = true;
        return state;
    }
    // A rejected or unreachable key ends the job with that one message and sets_total still 0, so
    // no set is tried.
    switch (check.result) {
    case key_check_result::outcome::rejected:
        state.job_messages = texts.invalid_key;
        return state;
    case key_check_result::outcome::unreachable:
        state.job_messages = texts.no_connection;
        return state;
    case key_check_result::outcome::accepted:
        break;
    }

    // Set only after the key was accepted.
    state.sets_total = request.queue.size();
    for (qsizetype i = 0; i < request.queue.size(); ++i) {
        if (stopped())
            break;
        const QString &key = request.queue[i];
        // Counted before the key is tested, so unsafe keys count as begun. Example: the third of
        // 40 entries shows "3/40: " and the key.
        ++state.sets_done;
        state.progress_text = texts.progress + u' ' + QString::number(state.sets_done) + u'/' +
                              QString::number(state.sets_total) + QStringLiteral(": ") +
                              shown_key(key);
        state.progress_step.clear();
        m_job.post();
        // A key that could change an address or name a file elsewhere is never used.
        if (!download::usable_set_key(key)) {
            say(key, texts.unsafe_key);
            continue;
        }
        // Once fetch returns false, later entries skip set data, while their minifigure lists are
        // still fetched.
        if (sets)
            sets = m_set_data.fetch(i);
        m_set_data.report_pictures();
        if (figures && !stopped())
            fetch_minifig_list(key);
        m_set_data.report_pictures();
    }
    // Runs after a stop too; the stop flag is read only after it.
    m_set_data.finish();
    state.stopped = stopped();
    return state;
}

// Turns each page problem into one message line for the set. Example: a quantity of -3 is reported
// with the taken value clamped into 0..max_figure_quantity, here 0.
void Job::say_problems(const QString &key, const std::vector<page_problem> &problems)
{
    const download_texts &texts = m_job.request.texts;
    for (const page_problem &p : problems) {
        switch (p.kind) {
        case page_problem::Kind::QuantityClamped:
            say(key, texts.quantity_clamped.arg(
                         QString::number(p.value), shown_key(p.item),
                         QString::number(std::clamp<qint64>(p.value, 0, max_figure_quantity))));
            break;
        case page_problem::Kind::UnsafeNumber:
            say(key, texts.number_left_out.arg(shown_key(p.item)));
            break;
        case page_problem::Kind::TooManyRows:
            say(key, texts.too_many_rows.arg(max_page_rows));
            break;
        }
    }
}

// Splits the key at its first dash: "10270-1" gives number "10270" and variant "1". With no dash,
// indexOf is -1, so both the number and the variant are the whole key. The number is then mapped
// through cross_bs_bl, and stays itself when it has no entry there.
void Job::fetch_minifig_list(const QString &key)
{
    const download_request &request = m_job.request;
    download_state &state = m_job.state;
    const endpoint_settings &e = request.endpoints;
    const qsizetype dash = key.indexOf(u'-');
    QString number = key.left(dash);
    const QString variant = key.mid(dash + 1).section(u'-', 0, 0);
    number = e.cross_bs_bl.value(number, number);

    // A box catalogued as several items has one page per item. The range comes from a file the
    // user may edit: it is held to max_figure_quantity pages like any count from outside.
    QStringList items;
    // When last is below first, no item is listed, nothing is found and no file is written.
    // Otherwise the item count is capped at max_figure_quantity pages.
    if (const auto range = e.subsets_bl.constFind(key); range != e.subsets_bl.cend()) {
        const qint64 last =
            std::min<qint64>(range->last, qint64(range->first) + max_figure_quantity - 1);
        for (qint64 v = range->first; v <= last; ++v)
            items.append(QString::number(v));
    } else {
        items.append(variant);
    }

    // Gear sets use the second list template, all other sets the first.
    const QString &url_template = request.gear_sets.contains(key) ? e.lstfig2 : e.lstfig1;
    bool found = false;
    minifig_list list;
    // Pages are fetched in order. A page without data adds a message and is skipped, and the
    // figures of the others are appended.
    for (qsizetype i = 0; i < items.size() && !stopped(); ++i) {
        step(QStringLiteral(" - ") + request.texts.step_minifigs, i + 1, items.size());
        const QString url = expand_template(url_template, number, items[i], QString());
        const http::Result r = fetch_logged(url, e, m_job.client);
        if (stopped())
            break;
        if (r.ok)
            state.bytes_received += r.body.size();
        // A failed request is scanned as empty text. Its message then carries the transfer error
        // in parentheses.
        const inventory_scan scan = scan_inventory(r.ok ? QString::fromUtf8(r.body) : QString(), e,
                                                   option(load_bit::alternates));
        say_problems(key, scan.problems);
        if (!scan.has_data) {
            say(key, r.ok
                         ? request.texts.bricklink_no_data
                         : request.texts.bricklink_no_data + QStringLiteral(" (") + r.error + u')');
            continue;
        }
        found = true;
        list.figlist.insert(list.figlist.end(), scan.figures.begin(), scan.figures.end());
    }
    // A list cut short by a stop would pass for the whole one: it is not stored.
    if (stopped())
        return;
    // The stable sort keeps the page order among figures with the same number; duplicates across
    // pages are kept.
    std::stable_sort(list.figlist.begin(), list.figlist.end(),
                     [](const minifig &a, const minifig &b) { return a.number < b.number; });

    // The option is read now, so a change made while the job runs applies to the sets that follow.
    // Each figure costs one request, and a failed one leaves its sets empty.
    if (option(load_bit::exclusivity)) {
        const qsizetype n = qsizetype(list.figlist.size());
        for (qsizetype i = 0; i < n && !stopped(); ++i) {
            minifig &figure = list.figlist[size_t(i)];
            step(QStringLiteral(" - ") + request.texts.step_figure_sets, i + 1, n);
            const http::Result r =
                fetch_logged(expand_minifig(e.figsets, figure.number), e, m_job.client);
            if (!r.ok)
                continue; // the figure's sets stay unknown
            state.bytes_received += r.body.size();
            figure_sets_scan sets = scan_figure_sets(QString::fromUtf8(r.body), e);
            say_problems(key, sets.problems);
            figure.insets = std::move(sets.sets);
        }
        if (stopped())
            return;
    }

    // When no page had data, nothing is written and a .mini file already there stays untouched.
    if (!found)
        return;
    const QByteArray text = mini_file_text(std::move(list));
    QString error;
    // Like the ".set" file: whole, but not flushed.
    if (!atomic_write(request.cache_folder + key + QStringLiteral(".mini"), text,
                      {.durable = false}, &error)) {
        say(key, error);
        return;
    }
    // An empty text is still written, but it is not counted as stored.
    if (!text.isEmpty()) {
        state.bytes_stored += text.size();
        ++state.figlists_stored;
    }
}

} // namespace

// The job lives only for this call, and everything it does runs on the calling thread.
download_state run_download(const download_request &request, const std::atomic<qint64> &options,
                            const std::atomic<bool> &stop,
                            const std::function<void(const download_state &)> &progress)
{
    return Job(request, options, stop, progress).run();
}

// Example: with set data on, 37 .set files written and a queue of 40, the first line reads the
// label, then "37/40". Blank lines separate the counts, the bytes and the messages.
QString download_summary(const download_state &state, qint64 load_settings,
                         const download_texts &texts, const NumberFormat &format)
{
    QString s;
    const auto count = [&](const QString &label, qint64 stored) {
        s += label + QStringLiteral(": ") + QString::number(stored) + u'/' +
             QString::number(state.sets_total) + u'\r';
    };
    if (has_bit(load_settings, load_bit::set_data)) {
        count(texts.sum_set, state.setinfo_stored);
        s += texts.sum_calls + QStringLiteral(": ") + QString::number(state.set_calls) + u'\r';
    }
    if (has_bit(load_settings, load_bit::minifigs) && !state.refresh)
        count(texts.sum_fig, state.figlists_stored);
    s += u'\r';
    // Nothing received is said as 0, whatever the list does with zeros.
    NumberFormat counts = format;
    counts.show_zero = true;
    const auto bytes = [&](const QString &label, qint64 value) {
        s += label + QStringLiteral(": ") +
             format_number(counts, double(value), 0, texts.bytes, 2) + u'\r';
    };
    bytes(texts.sum_received, state.bytes_received);
    bytes(texts.sum_stored, state.bytes_stored);
    s += u'\r';
    return s + state.job_messages;
}

// Works outside any job, with its own client limited to pictures. The reason is written only when
// error is not null.
bool fetch_minifig_image(const endpoint_settings &endpoints, const QString &number,
                         const QString &picture_folder, RequestLog *log, const Texts &texts,
                         QString *error)
{
    if (!is_safe_key(number)) {
        if (error)
            *error = texts.text(u"dl_unusable_number").arg(shown_key(number));
        return false;
    }
    brickset_options client;
    // A default download_request supplies the same user agent a job uses unless told otherwise.
    client.http.user_agent = download_request{}.user_agent;
    client.http.pictures_only = true;
    client.log = log;
    // A trailing slash is added when missing, so the file lands inside the folder.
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

} // namespace tandora
