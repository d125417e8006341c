// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/brickset_client.h"

#include "core/clock.h"
#include "core/request_log.h"
#include "core/text_file.h"
#include "properties/dates.h"
#include "services/set_data_cache.h"
#include "services/set_list_answer.h"
#include "store/cache_records.h"
#include "store/json_reader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>

#include <array>

namespace tandora {

namespace {

// The weekday names of the usage lines do not follow the chosen language: the lines have
// always begun with these two letters.
constexpr std::array<QStringView, 7> weekday_names = {
    u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"};

// A usage answer lists one element per day; far more than any real answer, few enough that
// a hostile one of empty objects costs little.
constexpr qint64 usage_record_limit = 10000;

// Why a body that arrived gives no usable answer.
// One transfer entered into the request log with the bytes it brought.
template<typename Fetch>
http::Result logged(const QString &url, const endpoint_settings &settings,
                    const brickset_options &options, Fetch fetch)
{
    // The timer starts before the transfer, so the logged duration covers the whole fetch, failed
    // ones included.
    QElapsedTimer timer;
    timer.start();
    // fetch runs exactly once, and its result is returned as it came whether or not a log is set.
    http::Result r = fetch();
    if (options.log) {
        const SystemClock system_clock;
        // With no clock in the options, a SystemClock local to this call gives the time stamp; it
        // is only needed until the entry is appended.
        const Clock &clock = options.clock ? *options.clock : system_clock;
        // A failed transfer is entered with 0 bytes, so only bodies that arrived are counted.
        options.log->append(
            request_log_entry(url, clock.now(), timer.elapsed(), r.ok ? r.bytes : 0, settings));
    }
    return r;
}

} // namespace

http::Result fetch_logged(const QString &url, const endpoint_settings &settings,
                          const brickset_options &options)
{
    // The lambda captures by reference, which holds because logged calls it before this function
    // returns.
    return logged(url, settings, options, [&] { return http::fetch_text(url, options.http); });
}

http::Result fetch_file_logged(const QString &url, const QString &path,
                               const endpoint_settings &settings, const brickset_options &options)
{
    return logged(url, settings, options,
                  [&] { return http::fetch_file(url, path, options.http); });
}

QStringList request_log_entry(const QString &url, qint64 finished, qint64 milliseconds,
                              qint64 bytes, const endpoint_settings &settings)
{
    // Both the built-in key and the key of the settings go to mask_secrets, so either one is
    // masked if the address carries it.
    const QStringList keys = {QString::fromUtf16(built_in_api_key), settings.apikey};
    // The duration is shown in seconds with one decimal: 1234 ms gives "1.2 sec". The trailing
    // empty string is the third line that separates entries in the log.
    return {format_date(finished, u"%dd.%mm.%yyyy %hh:%ii:%ss") + QStringLiteral(" - ") +
                QString::number(double(milliseconds) / 1000.0, 'f', 1) + QStringLiteral(" sec, ") +
                QString::number(bytes) + QStringLiteral(" Bytes"),
            mask_secrets(url, keys), QString()};
}

key_check_result check_key(const endpoint_settings &settings, const brickset_options &options)
{
    // checkKey takes no set number or variant, so both template fields stay empty.
    const QString url = expand_template(settings.checkkey, {}, {}, settings.effective_apikey());
    const http::Result r = fetch_logged(url, settings, options);
    // Only a body that arrived reaches read_key_check; a transfer failure is reported with the
    // transfer's own error.
    if (!r.ok)
        return {key_check_result::outcome::unreachable, r.error};
    return read_key_check(r.body);
}

key_check_result read_key_check(QByteArrayView body)
{
    // out starts as unreachable, which the last branch below keeps for an answer that is neither
    // success nor error.
    key_check_result out;
    JsonDocument document;
    api3 answer;
    // A body that does not parse leaves answer empty, so its status matches neither branch and
    // falls through to unusable_answer.
    if (document.parse(body))
        document.fill(answer);
    if (answer.status == u"success") {
        out.result = key_check_result::outcome::accepted;
    } else if (answer.status == u"error") {
        out.result = key_check_result::outcome::rejected;
        out.message = answer.message;
    } else {
        out.message = unusable_answer(document, answer.status);
    }
    return out;
}

set_fetch_result get_set(const endpoint_settings &settings, const QString &set_key,
                         const QString &folder, const brickset_options &options)
{
    using outcome = set_fetch_result::outcome;
    set_fetch_result out;

    // "10030-1": the number before the first "-", the variant up to the next one.
    const qsizetype dash = set_key.indexOf(u'-');
    // "10030-1" gives number "10030" and variant "1"; "113-2-DUMMY-1" gives "113" and "2". A key
    // starting with "-" has its dash at 0 and gets no number.
    const QString number = dash > 0 ? set_key.left(dash) : QString();
    const QString variant = dash > 0 ? set_key.mid(dash + 1).section(u'-', 0, 0) : QString();
    // Refused before any request; stop_set_requests is cleared because one bad key says nothing
    // about the service. The key in the message is cut to max_safe_key_length.
    if (!is_safe_key(set_key) || number.isEmpty() || variant.isEmpty()) {
        out.result = outcome::refused;
        out.stop_set_requests = false;
        out.message =
            QStringLiteral("not a usable set key: \"%1\"").arg(set_key.left(max_safe_key_length));
        return out;
    }

    const QString url =
        expand_template(settings.getsets, number, variant, settings.effective_apikey());
    const http::Result r = fetch_logged(url, settings, options);
    // A failed transfer keeps the defaults, no_answer with stop_set_requests true, so the job
    // sends no further set requests.
    if (!r.ok) {
        out.message = r.error;
        return out;
    }
    // The size is taken before read_set_answer replaces out, which would reset bytes_received.
    const qint64 received = r.body.size();
    out = read_set_answer(r.body);
    out.bytes_received = received;
    // Only a stored answer is written; for every other outcome the body is dropped.
    if (out.result != outcome::stored)
        return out;
    QString error;
    const QString path = QDir(folder).filePath(set_key + QStringLiteral(".set"));
    // Renamed into place whole, but not flushed: cached data can always be fetched again, and
    // flushing two files per set would double the time of a long job.
    if (!atomic_write(path, r.body, {.durable = false}, &error)) {
        out.result = outcome::write_failed;
        out.message = error;
        return out;
    }
    // Set only after a successful write, so it stays 0 for write_failed.
    out.bytes_stored = r.body.size();
    return out;
}

set_fetch_result read_set_answer(QByteArrayView body)
{
    using outcome = set_fetch_result::outcome;
    set_fetch_result out;
    JsonDocument document;
    // The cache's bounds are put on the document before parsing; exceeded_set_bounds later asks
    // the same document whether the answer went over them.
    bound_as_cached(document);
    api3 answer;
    if (document.parse(body))
        document.fill(answer);
    // stop_set_requests keeps its default true here, so an error status ends the job's set
    // requests.
    if (answer.status == u"error") {
        out.result = outcome::service_error;
        out.message = answer.message;
        return out;
    }
    if (answer.status != u"success") {
        out.message = unusable_answer(document, answer.status);
        return out;
    }
    // Only a success status clears stop_set_requests; every other return above leaves it true.
    out.stop_set_requests = false;
    // A match count of 0 or less is unknown_set: nothing is written, and image_url stays empty.
    out.result = answer.matches <= 0 ? outcome::unknown_set : outcome::stored;
    if (out.result == outcome::stored) {
        out.image_url = answer.sets.image.imageURL;
        out.oversized = exceeded_set_bounds(document);
    }
    return out;
}

set_list_result get_set_list(const endpoint_settings &settings, const QStringList &set_keys,
                             const QString &since, const brickset_options &options)
{
    set_list_result out;
    // Answers name the sets in the service's spelling; they are stored under the key asked for.
    QHash<QString, QString> asked;
    // Keys are case-folded so that an answer in the service's spelling still finds them; when two
    // asked keys fold alike, the later one is kept.
    for (const QString &key : set_keys)
        asked.insert(key.toCaseFolded(), key);
    QHash<QString, bool> found;
    // Page size is the number of keys clamped to 1..max_sets_per_list: three keys ask in pages of
    // 3, and an empty list still asks with a page size of 1.
    const int page_size = int(std::clamp<qsizetype>(set_keys.size(), 1, max_sets_per_list));
    const QString apikey = settings.effective_apikey();
    qint64 seen = 0;
    // Each page must bring a set, so there are never more pages than sets asked for.
    for (int page = 1; page <= page_size; ++page) {
        const QString url =
            expand_list_template(settings.getsetslist, set_keys, page_size, page, since, apikey);
        const qsizetype query = url.indexOf(u'?');
        ++out.calls;
        // An address over max_get_address that has a query is POSTed: the part after '?' is the
        // body, sent to the part before it. The log entry still shows the whole address.
        const http::Result r =
            url.size() > max_get_address && query > 0
                ? logged(url, settings, options,
                         [&] {
                             return http::post_text(url.left(query), url.sliced(query + 1).toUtf8(),
                                                    options.http);
                         })
                : fetch_logged(url, settings, options);
        // A failed page ends the call; sets already taken from earlier pages stay in out.sets.
        if (!r.ok) {
            out.result = set_list_result::outcome::no_answer;
            out.message = r.error;
            return out;
        }
        out.bytes_received += r.body.size();
        set_list_answer answer = read_set_list_answer(r.body);
        if (answer.result != set_list_answer::outcome::success) {
            out.result = answer.result == set_list_answer::outcome::service_error
                             ? set_list_result::outcome::service_error
                             : set_list_result::outcome::no_answer;
            out.message = answer.message;
            return out;
        }
        // Set for each good page; a later failed page overwrites it.
        out.result = set_list_result::outcome::answered;
        for (QString &key : answer.unusable)
            out.unusable.push_back(std::move(key));
        for (listed_set &set : answer.sets) {
            const auto it = asked.constFind(set.key.toCaseFolded());
            // Sets not asked for, or already taken from an earlier page, are passed over, so each
            // asked key appears at most once.
            if (it == asked.cend() || found.contains(*it))
                continue;
            found.insert(*it, true);
            set.key = *it;
            out.sets.push_back(std::move(set));
        }
        seen += answer.sets_in_answer;
        // Paging stops on a page with no sets, when the service's match count is reached, or when
        // every asked key has been found: three keys with 3 matches all on page 1 take one call.
        if (answer.sets_in_answer == 0 || seen >= answer.matches || found.size() == asked.size())
            break;
    }
    return out;
}

QStringList key_usage(const endpoint_settings &settings, const QString &date_mask,
                      const brickset_options &options)
{
    const QString url =
        expand_template(settings.keyusagestats, {}, {}, settings.effective_apikey());
    const http::Result r = fetch_logged(url, settings, options);
    // A failed transfer gives the same empty list as an unreadable answer.
    if (!r.ok)
        return {};
    return read_key_usage(r.body, date_mask);
}

QStringList read_key_usage(QByteArrayView body, const QString &date_mask)
{
    JsonDocument document;
    // Caps how many usage records the parser takes, so the per-day loop stays bounded.
    document.set_record_limit(usage_record_limit);
    ukey answer;
    if (!document.parse(body) || !document.fill(answer))
        return {};
    QStringList lines;
    for (const api3_apiKeyUsage &day : answer.apiKeyUsage) {
        const qint64 date = parse_date_with_mask(day.dateStamp, u"%yyyy-%mm-%ddT%hh:%ii:%ssZ");
        // A negative value from parse_date_with_mask means the stamp did not fit the mask.
        if (date < 0)
            continue; // a day the answer does not date cannot be shown as one
        // weekday's result indexes weekday_names, which begin with Sunday; only the first two
        // letters are kept, as in "Mo <date> = 12".
        lines.append(weekday_names[size_t(weekday(date))].left(2).toString() + u' ' +
                     format_date(date, date_mask) + QStringLiteral(" = ") +
                     QString::number(day.count));
    }
    return lines;
}

} // namespace tandora
