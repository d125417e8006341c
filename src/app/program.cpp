// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "properties/property_values.h"
#include "services/download_job.h"
#include "services/endpoints.h"

#include <QSet>

namespace tandora {

// Members are built in the order the header declares them, so m_properties receives the texts,
// currencies and folders already moved in, and m_session receives the catalogue that m_properties
// has just built; reordering those fields would hand either one members not yet constructed.
Program::Program(Setup setup, const Clock &clock, UserPrompt &prompt)
    : m_folders(std::move(setup.folders))
    , m_texts(std::move(setup.texts))
    , m_currencies(std::move(setup.currencies))
    , m_clock(clock)
    , m_prompt(prompt)
    , m_properties(m_texts, m_currencies, m_clock, m_folders)
    , m_session(m_texts, m_properties.catalogue(), m_clock)
    , m_pick_lists(m_texts)
{
}

void Program::load_data_folder()
{
    // The cache is pointed at the folder before load_cache is given the current collection.
    m_cache.set_up_folders(data_folder());
    m_cache.load_cache(current());
}

QString Program::data_folder() const
{
    return tandora::data_folder(m_folders, m_session.current().data_folder);
}

undo_result Program::undo()
{
    undo_result result = m_session.undo();
    after_undo(result);
    return result;
}

undo_result Program::redo()
{
    undo_result result = m_session.redo();
    after_undo(result);
    return result;
}

void Program::after_undo(const undo_result &result)
{
    // A step that changed nothing leaves the cache links as they are.
    if (!result.done)
        return;
    collection &c = current();
    // A step that moved the data folder reloads the cache from the new folder instead, so the
    // per-set reattach below is not done.
    if (result.data_folder_changed) {
        load_data_folder();
        return;
    }
    // The sets brought back may have been linked to records the cache has read again since.
    QSet<quint64> touched(result.sets.begin(), result.sets.end());
    // Only the sets whose serials the step reports are relinked; e.g. a step bringing back serials
    // 7 and 9 reattaches those two and leaves the rest alone.
    for (own_set &set : c.sets) {
        if (touched.contains(set.serial))
            m_cache.attach_cache(set);
    }
}

download_request Program::download_request_for(QStringList queue, download_mode mode) const
{
    download_request request;
    request.queue = std::move(queue);
    request.mode = mode;
    request.endpoints = load_endpoints(m_folders.endpoints_file);
    request.cache_folder = m_cache.cache_folder();
    request.gear_sets = current().gear_sets;
    request.texts = download_texts::from(m_texts);
    return request;
}

QStringList download_queue(const collection &c, std::span<const size_t> positions)
{
    QStringList queue;
    QSet<QString> queued;
    for (const size_t position : positions) {
        // Positions past the end are skipped without notice.
        if (position >= c.sets.size())
            continue;
        const own_set &set = c.sets[position];
        // Sets the service does not know are not asked for again.
        if (set_data(set).notBrickset != 0)
            continue;
        // A key met again keeps only its first place, e.g. positions 0, 1, 2 with keys A, B, A
        // give the queue A, B.
        QString key = set_key(set);
        if (!queued.contains(key)) {
            queued.insert(key);
            queue.append(std::move(key));
        }
    }
    return queue;
}

} // namespace tandora
