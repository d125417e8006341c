// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/set_data_step.h"

#include "core/text_file.h"
#include "services/set_data_cache.h"
#include "store/cache_records.h"
#include "store/json_reader.h"

#include <QFileInfo>

namespace tandora::download {

namespace {

// Previews fetched at once: image hosts take a few connections of one client well.
constexpr int parallel_pictures = 4;

// An error status that says the key's allowance is spent ("API limit exceeded").
bool is_limit_message(const QString &message)
{
    for (const QLatin1StringView word :
         {QLatin1StringView("limit"), QLatin1StringView("quota"), QLatin1StringView("exceeded")}) {
        if (message.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool usable_set_key(const QString &key)
{
    const qsizetype dash = key.indexOf(u'-');
    return is_safe_key(key) && dash > 0 && dash < key.size() - 1;
}

SetDataStep::SetDataStep(Context &job)
    : m_job(job)
    , m_picture_client(job.client)
    , m_pictures(
          parallel_pictures,
          [this](const PicturePool::task &t) {
              return fetch_file_logged(t.url, t.path, m_job.request.endpoints, m_picture_client);
          },
          job.stop)
    , m_lists(!job.request.endpoints.getsetslist.isEmpty())
{
    // A login page sent with 200 must not become the preview that is never fetched again.
    m_picture_client.http.pictures_only = true;
}

SetDataStep::~SetDataStep() = default;

bool SetDataStep::fetch(qsizetype index)
{
    if (!m_lists || m_lists_ignored || index < m_single_until)
        return fetch_single(index);
    if (index >= m_listed) {
        if (!fetch_list(index))
            return false;
        if (index < m_single_until)
            return fetch_single(index);
    }
    const QString &key = m_job.request.queue[index];
    const auto it = m_list_sets.constFind(key);
    if (it != m_list_sets.cend())
        preview(key, it->image_url, it->old_image_url);
    else if (!refresh()) // a refresh names only the sets that changed
        m_job.say(key, m_job.request.texts.no_data);
    return true;
}

// Asks for the usable keys from index on, as many as a list takes.
bool SetDataStep::fetch_list(qsizetype index)
{
    const download_request &request = m_job.request;
    const int per_list = request.endpoints.sets_per_list();
    QStringList keys;
    qsizetype end = index;
    for (; end < request.queue.size() && keys.size() < per_list; ++end) {
        if (usable_set_key(request.queue[end]))
            keys.append(request.queue[end]);
    }
    m_listed = end;
    m_list_sets.clear();
    m_job.step(QStringLiteral(" - ") + m_job.request.texts.step_setinfo);
    const set_list_result r = get_set_list(request.endpoints, keys, request.since, m_job.client);
    m_job.state.set_calls += r.calls;
    m_job.state.bytes_received += r.bytes_received;
    for (const listed_set &set : r.sets)
        store(set);
    for (const QString &key : r.unusable)
        m_job.say(key, request.texts.unsafe_key);

    using outcome = set_list_result::outcome;
    switch (r.result) {
    case outcome::answered:
        // A service that does not take lists finds no set in one; a refresh may rightly find
        // none.
        if (r.sets.empty() && r.unusable.empty() && keys.size() > 1 && !refresh()) {
            if (!std::exchange(m_fallback_said, true))
                m_job.state.job_messages += request.texts.list_ignored + u'\r';
            m_single_until = end;
        }
        return true;
    case outcome::service_error:
        refused(r.message, index);
        return false;
    case outcome::no_answer:
        if (!m_job.stopped())
            m_job.say(keys.first(),
                      request.texts.no_data + QStringLiteral(" (") + r.message + u')');
        return false;
    }
    return false;
}

void SetDataStep::store(const listed_set &set)
{
    stored_set entry;
    entry.image_url = set.image_url;
    if (refresh())
        entry.old_image_url = image_url_of_file(set.key);
    QString error;
    // Renamed into place whole, but not flushed: cached data can always be fetched again.
    if (!atomic_write(m_job.request.cache_folder + set.key + QStringLiteral(".set"), set.answer,
                      {.durable = false}, &error)) {
        // Said here; the set is no "no data" case, and without its file it gets no preview.
        m_job.say(set.key, error);
        entry.image_url.clear();
        m_list_sets.insert(set.key, entry);
        return;
    }
    m_job.state.bytes_stored += set.answer.size();
    ++m_job.state.setinfo_stored;
    if (set.oversized)
        say_oversized(set.key);
    m_list_sets.insert(set.key, entry);
}

bool SetDataStep::fetch_single(qsizetype index)
{
    const download_request &request = m_job.request;
    const QString &key = request.queue[index];
    m_job.step(QStringLiteral(" - ") + m_job.request.texts.step_setinfo);
    const QString old_image_url = refresh() ? image_url_of_file(key) : QString();
    const set_fetch_result r = get_set(request.endpoints, key, request.cache_folder, m_job.client);
    m_job.state.bytes_received += r.bytes_received;
    using outcome = set_fetch_result::outcome;
    if (r.result != outcome::refused)
        ++m_job.state.set_calls;
    switch (r.result) {
    case outcome::stored:
        if (r.bytes_stored > 0) {
            m_job.state.bytes_stored += r.bytes_stored;
            ++m_job.state.setinfo_stored;
        }
        // Found alone after its list found nothing: the service does not take lists.
        if (index < m_single_until)
            m_lists_ignored = true;
        if (r.oversized)
            say_oversized(key);
        preview(key, r.image_url, old_image_url);
        break;
    case outcome::unknown_set:
        m_job.say(key, request.texts.no_data);
        break;
    case outcome::service_error:
        refused(r.message, index);
        break;
    case outcome::no_answer:
        // Set data stops here; the reason is said unless the user stopped the job.
        if (!m_job.stopped())
            m_job.say(key, request.texts.no_data + QStringLiteral(" (") + r.message + u')');
        break;
    case outcome::refused:
        m_job.say(key, request.texts.unsafe_key);
        break;
    case outcome::write_failed:
        m_job.say(key, r.message);
        break;
    }
    return !r.stop_set_requests;
}

// The service's error, and for a spent allowance what it means for the sets of this job.
void SetDataStep::refused(const QString &message, qsizetype index)
{
    download_state &state = m_job.state;
    state.job_messages +=
        m_job.request.texts.error + QStringLiteral(": ") + message + QStringLiteral("!\r");
    if (is_limit_message(message))
        state.job_messages +=
            m_job.request.texts.quota.arg(state.setinfo_stored).arg(state.sets_total - index) +
            u'\r';
}

void SetDataStep::say_oversized(const QString &key)
{
    m_job.say(key, m_job.request.texts.cut_lists.arg(SetDataCache::max_tags)
                       .arg(SetDataCache::max_text_length));
}

void SetDataStep::preview(const QString &key, const QString &url, const QString &old_url)
{
    if (url.isEmpty() || m_job.stopped())
        return;
    const QString path = m_job.request.cache_folder + key + QStringLiteral(".jpg");
    const bool exists = QFileInfo::exists(path);
    if (refresh() ? exists && url == old_url : exists && !m_job.option(load_bit::pictures_again))
        return;
    m_job.step(QStringLiteral(" - ") + m_job.request.texts.step_preview);
    m_pictures.add({key, url, path});
}

void SetDataStep::report_pictures()
{
    for (const PicturePool::finished &f : m_pictures.take_finished()) {
        if (f.result.ok) {
            m_job.state.bytes_received += f.result.bytes;
            m_job.state.bytes_stored += f.result.bytes;
        } else if (!m_job.stopped()) {
            m_job.say(f.key,
                      m_job.request.texts.preview_failed + QStringLiteral(": ") + f.result.error);
        }
    }
}

void SetDataStep::finish()
{
    m_pictures.wait_all();
    report_pictures();
}

QString SetDataStep::image_url_of_file(const QString &key) const
{
    // The stored answer as the cache reads it: bounded in size, tags and text.
    JsonDocument document;
    bound_as_cached(document);
    api3 answer;
    if (document.load_file(m_job.request.cache_folder + key + QStringLiteral(".set"),
                           SetDataCache::max_file_size))
        document.fill(answer);
    return answer.sets.image.imageURL;
}

} // namespace tandora::download
