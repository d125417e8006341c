// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli download and key-usage.
#include "cli_support.h"

#include "properties/formatting.h"
#include "properties/property_values.h"
#include "services/brickset_client.h"
#include "services/download_job.h"
#include "services/download_plan.h"
#include "services/endpoints.h"
#include "services/set_data_cache.h"
#include "setlist/statistics.h"
#include "store/records.h"

#include <QFileInfo>

#include <atomic>

namespace tandora::cli {

namespace {

// The messages of a job, a line for each "\r"-ended line.
void print_job_lines(FILE *out, const QString &text)
{
    QStringList lines = text.split(u'\r');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (const QString &l : lines)
        print_line(out, l);
}

// The set keys of --sets in order, without duplicates and empty entries.
QStringList named_sets(const QString &text)
{
    QStringList keys;
    for (const QString &part : text.split(u',')) {
        const QString key = part.trimmed();
        if (!key.isEmpty() && !keys.contains(key))
            keys.append(key);
    }
    return keys;
}

} // namespace

// A download job run as the program runs it, on this thread. The files go into the data
// folder's cache; the collection file is only read.
int download(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("download wants one FILE"));
    download_mode mode = download_mode::sets_and_figures;
    if (o.what == QStringLiteral("sets"))
        mode = download_mode::sets_only;
    else if (o.what == QStringLiteral("figures"))
        mode = download_mode::figures_only;
    else if (!o.what.isEmpty() && o.what != QStringLiteral("both"))
        return fail(err, QStringLiteral("--what is sets, figures or both"));
    if (o.given.contains(QStringLiteral("--sets")) && named_sets(o.sets).isEmpty())
        return fail(err, QStringLiteral("--sets wants set keys, like 10030-1,6399-1"));
    if (o.refresh && mode == download_mode::figures_only)
        return fail(err, QStringLiteral("--refresh is for set data, not --what figures"));

    const Folders folders = resolve_folders();
    Context ctx(err, std::nullopt, british_english_texts(), CurrencyTable::built_in(), folders);
    if (!load_with_cache(ctx, o, err))
        return 1;
    const SetDataCache &cache = ctx.program.cache();
    if (!QFileInfo(cache.cache_folder()).isDir())
        return fail(err, cache.cache_folder() + QStringLiteral(": no such folder"));
    const collection &c = ctx.session.current();

    // Every set of the list in collection order, as the program queues a selection of all.
    download_request request = ctx.program.download_request_for(
        o.sets.isEmpty() ? download_queue(c, all_positions(c)) : named_sets(o.sets), mode);
    if (request.queue.isEmpty()) {
        print_line(err, QStringLiteral("tandora-cli: no set to download"));
        return 0;
    }
    if (o.refresh && !prepare_refresh(request)) {
        print_line(err, QStringLiteral("tandora-cli: ") +
                            british_english_texts().text(u"brickset_refresh_none"));
        return 0;
    }
    // The program would ask for a key of the user's own here; the tool says what it costs.
    if (shared_key_limited(request))
        print_line(
            err,
            QStringLiteral("warning: ") +
                shared_key_text(british_english_texts(), planned_set_calls(request)) + u' ' +
                british_english_texts().text(u"brickset_own_key_file").arg(folders.endpoints_file));

    // Pictures again only when asked for this run; the other options are the collection's.
    qint64 settings = c.load_settings & ~bit_value(load_bit::pictures_again);
    if (o.pictures)
        settings |= bit_value(load_bit::pictures_again);
    const std::atomic<qint64> options{settings};
    const std::atomic<bool> stop{false};
    const download_state state =
        run_download(request, options, stop, [err](const download_state &progress) {
            print_line(err, progress.status_line().trimmed());
            std::fflush(err);
        });
    // Before the first set only a rejected key or an unreachable service ends a job.
    if (state.sets_total == 0)
        return fail(err, state.job_messages);

    qint64 counted = 0;
    if (request.mode != download_mode::figures_only)
        counted |= bit_value(load_bit::set_data);
    if (request.mode != download_mode::sets_only)
        counted |= bit_value(load_bit::minifigs);
    print_job_lines(out, download_summary(state, counted, request.texts,
                                          NumberFormat::of(c, british_english_texts())));
    return 0;
}

// The key's requests of the last days, as the program's key usage shows them.
int key_usage_lines(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() > 1)
        return fail(err, QStringLiteral("key-usage wants no more than one FILE"));
    const Folders folders = resolve_folders();
    QString mask = date_masks[0].toString();
    if (o.positional.size() == 1) {
        Context ctx(err, std::nullopt, british_english_texts(), CurrencyTable::built_in(), folders);
        LoadResult r;
        if (!load_input(ctx, o.positional[0], err, &r))
            return 1;
        if (const QString &own = ctx.session.current().fmt_date; !own.isEmpty())
            mask = own;
    }
    const endpoint_settings endpoints = load_endpoints(folders.endpoints_file);
    brickset_options client;
    client.http.user_agent = download_request{}.user_agent;
    const QStringList lines = key_usage(endpoints, mask, client);
    if (lines.isEmpty()) {
        // The answer does not say why; the key check does.
        const key_check_result check = check_key(endpoints, client);
        const download_texts texts = download_texts::from(british_english_texts());
        switch (check.result) {
        case key_check_result::outcome::rejected:
            return fail(err, texts.invalid_key);
        case key_check_result::outcome::unreachable:
            return fail(err, texts.no_connection + QStringLiteral(" (") + check.message + u')');
        case key_check_result::outcome::accepted:
            break;
        }
        return fail(err, QStringLiteral("brickset.com sent no key usage"));
    }
    for (const QString &l : lines)
        print_line(out, l);
    return 0;
}

} // namespace tandora::cli
