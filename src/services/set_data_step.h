// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/download_context.h"
#include "services/picture_pool.h"

#include <QHash>
#include <QString>

namespace tandora::download {

// True for a queue entry that may go into an address and name a file: a safe key with a
// number before its first "-" and something after it.
bool usable_set_key(const QString &key);

// The set data of a job's sets. Where the endpoints file has the list template, the sets are
// asked for in lists of up to sets_per_list() and each set of an answer is stored as a ".set"
// file of its own; otherwise, and for a list the service does not take, one getSets call per
// set. Previews go to a pool that fetches a few at once. Counting and messages stay per set:
// each set is reported when the job reaches it.
class SetDataStep final
{
public:
    explicit SetDataStep(Context &job);
    ~SetDataStep();
    SetDataStep(const SetDataStep &) = delete;
    SetDataStep &operator=(const SetDataStep &) = delete;

    // The set data of the queue's entry at index (a usable set key). False when no further set
    // data is to be asked for in this job: the service refused (its daily limit, say) or gave
    // no usable answer.
    bool fetch(qsizetype index);
    // Counts the previews finished so far and reports those that failed.
    void report_pictures();
    // Waits for the previews still being fetched (those of a stopped job end at once), then
    // reports them.
    void finish();

private:
    struct stored_set
    {
        QString image_url;
        QString old_image_url; // of the file it replaced, for a refresh
    };

    bool refresh() const { return !m_job.request.since.isEmpty(); }
    bool fetch_list(qsizetype index);
    bool fetch_single(qsizetype index);
    void store(const listed_set &set);
    void preview(const QString &key, const QString &url, const QString &old_url);
    void refused(const QString &message, qsizetype index);
    void say_oversized(const QString &key);
    QString image_url_of_file(const QString &key) const;

    Context &m_job;
    brickset_options m_picture_client; // before the pool, whose threads use it
    PicturePool m_pictures;
    const bool m_lists;
    // Queue entries before m_listed have been asked for in lists; those before m_single_until
    // are asked for one by one because their list brought no set at all.
    qsizetype m_listed = 0;
    qsizetype m_single_until = 0;
    bool m_lists_ignored = false; // a set found alone after its list found none
    bool m_fallback_said = false;
    QHash<QString, stored_set> m_list_sets; // of the last list
};

} // namespace tandora::download
