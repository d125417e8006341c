// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/download_plan.h"

#include "core/texts.h"
#include "services/set_data_step.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace tandora {

// Each queue entry that passes download::usable_set_key is counted, so a key queued twice counts
// twice.
qint64 planned_set_calls(const download_request &request)
{
    if (request.mode == download_mode::figures_only)
        return 0;
    const qint64 sets =
        std::count_if(request.queue.cbegin(), request.queue.cend(), download::usable_set_key);
    if (request.endpoints.getsetslist.isEmpty())
        return sets;
    const qint64 per_list = request.endpoints.sets_per_list();
    // Rounds up. For example, 250 usable sets at 100 per list give (250 + 99) / 100 = 3 calls.
    // sets_per_list() is never below 1, so the division is defined.
    return (sets + per_list - 1) / per_list;
}

bool shared_key_limited(const download_request &request)
{
    // Only the built-in key is limited. Once apikey holds the user's own key, the call count does
    // not matter.
    return request.endpoints.apikey.isEmpty() && planned_set_calls(request) > shared_key_call_limit;
}

QString shared_key_text(const Texts &texts, qint64 calls)
{
    return texts.text(u"brickset_shared_key").arg(calls).arg(QString::fromUtf16(api_key_address));
}

bool prepare_refresh(download_request &request)
{
    QStringList queue;
    // Starts at the largest value so that the first file found sets it. If no file is found, the
    // function returns before the value is used.
    qint64 oldest = std::numeric_limits<qint64>::max();
    for (const QString &key : std::as_const(request.queue)) {
        if (!download::usable_set_key(key))
            continue;
        const QFileInfo file(request.cache_folder + key + QStringLiteral(".set"));
        if (!file.isFile())
            continue;
        queue.append(key);
        oldest = std::min(oldest, file.lastModified().toSecsSinceEpoch());
    }
    // The queue and mode are replaced before the empty check, so a false return still leaves a
    // sets_only request with no keys.
    request.queue = queue;
    request.mode = download_mode::sets_only;
    if (queue.isEmpty())
        return false;
    // The service takes a day: every set changed on the day of the oldest file is asked for,
    // also those changed before the file was written.
    request.since = QDateTime::fromSecsSinceEpoch(oldest, Qt::UTC).date().toString(Qt::ISODate);
    return true;
}

} // namespace tandora
