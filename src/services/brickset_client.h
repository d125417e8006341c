// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/endpoints.h"
#include "services/http_client.h"
#include "services/set_list_answer.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// The three calls of the Brickset web API the program makes: checkKey, getSets (for one set, or
// for a list of sets) and getKeyUsageStats. Addresses come only from the endpoint templates. Every
// request goes into the request log with the API keys masked. No GUI class is touched, so the calls
// run on the download worker as well as on the main thread.
namespace tandora {

class Clock;
class RequestLog;

struct brickset_options
{
    http::Options http;
    // Where each request is entered; none when null.
    RequestLog *log = nullptr;
    // The time stamps of the log entries; the system clock when null.
    const Clock *clock = nullptr;
};

struct key_check_result
{
    enum class outcome { accepted, rejected, unreachable };
    outcome result = outcome::unreachable;
    // The service's message when rejected, the transfer's error when unreachable.
    QString message;
};

key_check_result check_key(const endpoint_settings &settings, const brickset_options &options);
// What check_key makes of the body of an answer that arrived.
key_check_result read_key_check(QByteArrayView body);

struct set_fetch_result
{
    enum class outcome {
        stored,        // the answer is the set's ".set" file now
        unknown_set,   // the service answered but knows no such set: nothing stored
        service_error, // status "error" (an invalid key, the daily limit reached, ...)
        no_answer,     // no usable answer: transfer failed, not 200, not JSON, other status
        refused,       // the set key cannot name a file or go into an address: no request
        write_failed,  // the answer was good but could not be written
    };
    outcome result = outcome::no_answer;
    // True when no further set requests should be made in this job: after an error status
    // the service refuses the rest anyway, and an unreachable service stays so.
    bool stop_set_requests = true;
    // The service's message, the transfer's or writer's error, or the refused key.
    QString message;
    qint64 bytes_received = 0;
    qint64 bytes_stored = 0;
    // The preview image of the first set of a stored answer; empty when there is none.
    QString image_url;
    // A stored answer with more tags or longer texts than the cache reads of a set.
    bool oversized = false;
};

// Requests the set "number-variant" with its extended data. A successful answer that finds
// at least one set is written, exactly as received, to folder/<set_key>.set through a
// temporary file renamed over any older file; nothing else ever touches that file.
set_fetch_result get_set(const endpoint_settings &settings, const QString &set_key,
                         const QString &folder, const brickset_options &options);

// What get_set makes of the body of an answer that arrived: service_error, no_answer or
// unknown_set as get_set reports them, or stored (with image_url) for an answer to be written.
set_fetch_result read_set_answer(QByteArrayView body);

// Addresses longer than this go as a POST of the address's query: the service takes long
// parameters that way, and some servers refuse long addresses.
inline constexpr qsizetype max_get_address = 2000;

struct set_list_result
{
    enum class outcome {
        answered,      // every page asked for came with status "success"
        service_error, // a page came with status "error" (the daily limit, ...)
        no_answer,     // a page gave no usable answer
    };
    outcome result = outcome::no_answer;
    // The service's message, or why a page gave no usable answer.
    QString message;
    int calls = 0; // getSets calls made, one per page
    qint64 bytes_received = 0;
    // The sets of the answer that were asked for, each once and under the key as asked, each as
    // an answer of its own; also after a later page failed.
    std::vector<listed_set> sets;
    // Sets of the answer that name no usable key.
    std::vector<QString> unusable;
};

// Asks with the getsetslist template for the sets (safe set keys, at most max_sets_per_list), in
// pages of as many sets as asked for, as long as the answer has more of them; with since
// (yyyy-mm-dd) only for the sets changed since that day. Writes no file.
set_list_result get_set_list(const endpoint_settings &settings, const QStringList &set_keys,
                             const QString &since, const brickset_options &options);

// The usage of the key over the last days, one line per day in the order received:
// the weekday's first two letters (German names, Sunday "So" first), a space, the date with
// date_mask, " = " and the count. Empty when the call failed.
QStringList key_usage(const endpoint_settings &settings, const QString &date_mask,
                      const brickset_options &options);
// The lines key_usage makes of the body of an answer that arrived.
QStringList read_key_usage(QByteArrayView body, const QString &date_mask);

// The two transfers, each entered into the request log (when options name one) with the
// address masked: a text answer, a file written through a temporary name.
http::Result fetch_logged(const QString &url, const endpoint_settings &settings,
                          const brickset_options &options);
http::Result fetch_file_logged(const QString &url, const QString &path,
                               const endpoint_settings &settings, const brickset_options &options);

// The three lines the request log gets for one transfer: finishing time, duration and bytes;
// the address with the keys masked; an empty line. finished is wall-clock seconds.
QStringList request_log_entry(const QString &url, qint64 finished, qint64 milliseconds,
                              qint64 bytes, const endpoint_settings &settings);

} // namespace tandora
