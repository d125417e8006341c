// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session.h"
#include "core/folders.h"
#include "core/request_log.h"
#include "core/texts.h"
#include "editing/pick_lists.h"
#include "properties/currency_table.h"
#include "properties/property_scope.h"
#include "services/set_data_cache.h"

#include <QStringList>

#include <span>

namespace tandora {

enum class download_mode;
struct download_request;

// The keys of the sets at these positions for a download, each once, in the order given, without
// the sets the service is known not to have.
QStringList download_queue(const collection &c, std::span<const size_t> positions);

class Clock;
class UserPrompt;

// The running program without a display: the folders, the language texts, the currency table,
// the property catalogue, the one current collection with its cached set data, the request log
// and the value lists. The windows and tandora-cli each build one and hand it to whoever works
// on the collection. The members borrow from each other in the order they are declared, so
// they are made here and nowhere else.
class Program final
{
public:
    struct Setup
    {
        Folders folders;
        Texts texts;
        CurrencyTable currencies;
    };

    // The clock and the prompt belong to the front end and must outlive the program.
    Program(Setup setup, const Clock &clock, UserPrompt &prompt);
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    const Folders &folders() const { return m_folders; }
    // The texts change only when the language file is read again.
    Texts &texts() { return m_texts; }
    const Texts &texts() const { return m_texts; }
    const CurrencyTable &currencies() const { return m_currencies; }
    const Clock &clock() const { return m_clock; }
    UserPrompt &prompt() const { return m_prompt; }
    PropertyScope &properties() { return m_properties; }
    const Catalogue &catalogue() const { return m_properties.catalogue(); }
    Session &session() { return m_session; }
    const Session &session() const { return m_session; }
    collection &current() { return m_session.current(); }
    const collection &current() const { return m_session.current(); }
    SetDataCache &cache() { return m_cache; }
    const SetDataCache &cache() const { return m_cache; }
    RequestLog &request_log() { return m_request_log; }
    PickLists &pick_lists() { return m_pick_lists; }
    const PickLists &pick_lists() const { return m_pick_lists; }

    // The data folder of the current collection (its own, or the default one), resolved.
    QString data_folder() const;
    // The cache pointed at the collection's data folder and read from it.
    void load_data_folder();

    // A download job's request for these set keys, as the program and tandora-cli make it: the
    // endpoints file read now (an edit counts without a restart), the data folder's cache, the
    // collection's gear sets and the texts of the language.
    download_request download_request_for(QStringList queue, download_mode mode) const;

    // The last action undone, or the next one redone, with the sets it brings back linked to
    // their cached data (read again from a data folder the step changed).
    undo_result undo();
    undo_result redo();

private:
    void after_undo(const undo_result &result);

    const Folders m_folders;
    Texts m_texts;
    const CurrencyTable m_currencies;
    const Clock &m_clock;
    UserPrompt &m_prompt;
    PropertyScope m_properties; // borrows texts, currencies, clock and folders
    Session m_session;          // borrows texts, the catalogue and clock
    SetDataCache m_cache;
    RequestLog m_request_log;
    PickLists m_pick_lists; // its fixed rows come from the texts
};

} // namespace tandora
