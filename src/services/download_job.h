// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/endpoints.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QObject;

// Download jobs: catalogue data (Brickset) and minifigure lists (BrickLink) for a queue of sets,
// fetched on one worker thread while the user goes on working. Brickset is asked for many sets
// per call where the endpoints file has the list template; BrickLink's pages come one after the
// other; previews come a few at once from the image host.
//
// A job works on copies: the queue, the endpoint settings, the cache folder and the gear items
// are taken when it starts, so loading another collection or choosing another data folder
// meanwhile neither races the worker nor sends its files elsewhere. The worker writes files in
// the cache folder only (each through a temporary file renamed into place); it never touches
// the collection, the cache maps or a window. What it has to say travels as copies.
namespace tandora {

struct NumberFormat;
class RequestLog;
class Texts;

enum class download_mode { sets_and_figures, sets_only, figures_only };

// The mode the download options choose for a job started from the selection, or none when
// neither set data nor minifigures are on.
std::optional<download_mode> mode_from_options(qint64 load_settings);

// The language texts of the job's messages, copied when it starts.
struct download_texts
{
    QString check_key;         // brickset_check_key
    QString invalid_key;       // brickset_invalid_key
    QString no_connection;     // brickset_no_connection
    QString no_data;           // brickset_no_data
    QString bricklink_no_data; // bricklink_no_data
    QString unsafe_key;        // download_unsafe_key
    QString sum_set;           // brickset_sum_set
    QString sum_fig;           // brickset_sum_fig
    QString sum_received;      // brickset_sum_2
    QString sum_stored;        // brickset_sum_3
    QString sum_calls;         // brickset_sum_calls
    QString list_ignored;      // brickset_list_ignored
    QString quota;             // brickset_quota: %1 sets with data, %2 sets left
    QString cut_lists;         // brickset_cut_lists: %1 tags, %2 characters
    QString progress;          // dl_progress: before "3/40: 10270-1"
    QString step_setinfo;      // dl_step_setinfo
    QString step_preview;      // dl_step_preview
    QString step_minifigs;     // dl_step_minifigs
    QString step_figure_sets;  // dl_step_figure_sets
    QString quantity_clamped;  // dl_quantity_clamped: %1 quantity, %2 figure, %3 taken
    QString number_left_out;   // dl_number_left_out: %1 figure
    QString too_many_rows;     // dl_too_many_rows: %1 rows
    QString unusable_number;   // dl_unusable_number: %1 figure
    QString error;             // dl_error: before the service's refusal
    QString preview_failed;    // dl_preview_failed: before why a preview failed
    QString bytes;             // dl_bytes: the unit of the byte counts

    static download_texts from(const Texts &texts);
};

struct download_request
{
    QStringList queue; // set keys in order, without duplicates
    download_mode mode = download_mode::sets_and_figures;
    endpoint_settings endpoints;
    QString cache_folder; // the "brickset" folder, ending in "/"; must exist
    QStringList gear_sets;
    download_texts texts;
    QByteArray user_agent = QByteArrayLiteral("Mozilla/5.0 Gecko/41.0 Firefox/41.0");
    // Where every transfer is entered (it locks for itself); none when null. Must outlive the job.
    RequestLog *log = nullptr;
    // Not empty: a refresh of set data only, asking for the sets changed since this day
    // (yyyy-mm-dd; see prepare_refresh) and fetching previews only where their address changed.
    // Without the list template of the endpoints file, every set is asked for again.
    QString since;
    // Shortened limits for tests; the defaults otherwise.
    std::chrono::milliseconds stall_limit{60000};
    std::chrono::milliseconds rate_window{60000};
    // Addresses taken as public (tests stand in a loopback address for a public server).
    QStringList public_addresses;
};

// What a job has done so far. Every counter starts at 0 with each job.
struct download_state
{
    qint64 sets_done = 0;  // queue entries begun
    qint64 sets_total = 0; // the queue length once the key was accepted
    qint64 queue_length = 0;
    qint64 setinfo_stored = 0;  // ".set" files written
    qint64 figlists_stored = 0; // ".mini" files written
    qint64 bytes_received = 0;
    qint64 bytes_stored = 0;
    qint64 set_calls = 0;  // getSets calls made
    QString job_messages;  // one problem per line, each line ending in "\r"
    QString progress_text; // "Download 3/10: 10030-1"
    QString progress_step; // " - Setinfo", " - Preview", " - Minifigs 2/16", ...
    bool stopped = false;  // the job was stopped before its end
    bool refresh = false;  // a refresh of set data: no minifigure lists were asked for

    // The status line: five spaces, the progress text and the step.
    QString status_line() const;
};

// Runs a job on the calling thread and returns its final state. progress (may be empty) is
// called on the same thread with the state before each request. options holds the collection's
// download option bits; the ones that matter while a job runs (images again, alternates, sets
// of a minifigure) are read each time they are needed. A set of stop ends the transfers in
// progress, previews included, and starts no other.
download_state run_download(const download_request &request, const std::atomic<qint64> &options,
                            const std::atomic<bool> &stop,
                            const std::function<void(const download_state &)> &progress = {});

// The summary put in front of the job messages at the end: the counts of the kinds on in
// load_settings (with set data also the getSets calls made; no minifigure lists after a refresh),
// the bytes received and stored, each line ending in "\r", then the messages.
QString download_summary(const download_state &state, qint64 load_settings,
                         const download_texts &texts, const NumberFormat &format);

// Downloads the picture of one minifigure to picture_folder/<number>.png (a temporary file
// renamed into place, only on a 2xx answer). False, with the reason in *error, otherwise; an
// unsafe number makes no request (its reason worded by the texts).
bool fetch_minifig_image(const endpoint_settings &endpoints, const QString &number,
                         const QString &picture_folder, RequestLog *log, const Texts &texts,
                         QString *error = nullptr);

// One job at a time on its own thread, owned by the main thread. The handlers run on the
// thread that made the object, through its event loop: progress with a copy of the state (a
// burst of steps is folded into one call), finished once per job with the final state, after
// the worker has ended.
class DownloadJob final
{
public:
    using Handler = std::function<void(const download_state &)>;

    DownloadJob(Handler progress, Handler finished);
    // A running job is stopped (its finished handler is not called).
    ~DownloadJob();
    DownloadJob(const DownloadJob &) = delete;
    DownloadJob &operator=(const DownloadJob &) = delete;

    bool running() const { return m_running; }
    // Starts a job; false (nothing started) when one is running or the queue is empty.
    bool start(download_request request, qint64 load_settings);
    // Ends a running job: the transfer in progress is abandoned, the worker joined, and the
    // finished handler called before this returns with what was done so far.
    void stop();
    // The download options as they are now; a running job reads them for the sets that follow.
    void set_options(qint64 load_settings);

private:
    struct Shared;
    void post_progress();
    void worker_ended(quint64 generation);
    void join_and_finish();

    Handler m_progress;
    Handler m_finished;
    std::unique_ptr<QObject> m_receiver; // lives on the owner's thread: the events' target
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
    bool m_running = false;
    quint64 m_generation = 0;
};

} // namespace tandora
