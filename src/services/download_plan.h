// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/download_job.h"

#include <QString>

// What a download job will ask of the catalogue service, worked out before it starts: the front
// ends warn about the shared key with it, and turn a job into a refresh of what changed.
namespace tandora {

class Texts;

// Brickset gives keys it has not approved, the built-in one among them, about 100 getSets calls
// a day; a job that needs more than this on the shared key is worth a word first.
inline constexpr qint64 shared_key_call_limit = 50;

// The getSets calls the job will make when every list fits on one page: one per list of
// sets_per_list() usable sets, or one per usable set without the list template; 0 when the job
// fetches no set data.
qint64 planned_set_calls(const download_request &request);

// True when the job makes more than shared_key_call_limit getSets calls on the built-in key.
bool shared_key_limited(const download_request &request);

// What to tell the user then: the calls needed, that the shared key gets few, and where
// Brickset hands out keys of one's own.
QString shared_key_text(const Texts &texts, qint64 calls);

// Turns the request into a refresh: set data only, for the queued sets that have a ".set" file,
// asking for those changed since the day (UTC) of the oldest of these files. False, with the
// queue empty, when none of the queued sets has one.
bool prepare_refresh(download_request &request);

} // namespace tandora
