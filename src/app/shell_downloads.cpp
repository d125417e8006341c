// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's downloads and the cached data: jobs for the selected sets and for the additional
// minifigures, their end, the data folder, removing, opening and showing cached files, and the
// usage of the Brickset key.
#include "app/program.h"
#include "app/shell.h"

#include "app/session.h"
#include "core/commands.h"
#include "core/request_log.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "services/brickset_client.h"
#include "services/download_plan.h"
#include "services/set_data_cache.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tandora {

namespace {

// Messages are kept with the line ends of the service texts; boxes break lines at "\n".
QString shown_lines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// A job that needs more getSets calls than the shared key gets in a day: the user may enter a
// key of their own first, which goes into the endpoints file. False when no job is to start.
bool settle_shared_key(download_request &request, UserPrompt &prompt, const Texts &texts,
                       const QString &endpoints_file)
{
    if (!shared_key_limited(request))
        return true;
    const QString question = shared_key_text(texts, planned_set_calls(request)) +
                             QStringLiteral("\n\n") + texts.text(u"brickset_own_key_ask");
    switch (prompt.ask_yes_no_cancel(question, UserPrompt::Icon::Warning)) {
    case UserPrompt::Answer::Cancel:
        return false;
    case UserPrompt::Answer::No:
        return true;
    case UserPrompt::Answer::Yes:
        break;
    }
    const std::optional<QString> answer =
        prompt.ask_text(texts.text(u"menu_bs_receive"), texts.text(u"brickset_own_key"), QString());
    if (!answer)
        return false;
    const QString key = answer->trimmed();
    if (!is_plausible_api_key(key)) {
        prompt.message(texts.text(u"brickset_own_key_bad") + u'\n' + key.left(64),
                       UserPrompt::Icon::Warning);
        return false;
    }
    QString error;
    if (!store_own_apikey(endpoints_file, key, &error)) {
        prompt.message(texts.text(u"warn_read_only") + u'\n' + error, UserPrompt::Icon::Warning);
        return false;
    }
    request.endpoints = load_endpoints(endpoints_file);
    return true;
}

} // namespace

QStringList Shell::selected_queue() const
{
    return download_queue(m_program.current(), m_view.selected_sets());
}

void Shell::on_queue_selected_sets(int)
{
    if (m_job.running())
        return;
    const QStringList queue = selected_queue();
    if (const std::optional<download_mode> mode =
            mode_from_options(m_program.current().load_settings))
        start_download(queue, *mode);
}

void Shell::on_refresh_selected_sets(int)
{
    if (!m_job.running())
        start_download(selected_queue(), download_mode::sets_only, true);
}

// The sets of the additional minifigures ("set key:minifigure"), minifigure lists only, whatever
// the options say.
void Shell::on_queue_additional_figures(int)
{
    if (m_job.running())
        return;
    QStringList queue;
    for (const QString &entry : m_program.current().extra_figs) {
        const QString key = entry.section(u':', 0, 0).trimmed();
        if (!key.isEmpty() && !queue.contains(key))
            queue.append(key);
    }
    start_download(queue, download_mode::figures_only);
}

void Shell::start_download(const QStringList &queue, download_mode mode, bool refresh)
{
    if (queue.isEmpty() || m_job.running())
        return;
    const collection &c = m_program.current();
    download_request request = m_program.download_request_for(queue, mode);
    request.log = &m_program.request_log();
    if (refresh && !prepare_refresh(request)) {
        m_program.prompt().message(m_program.texts().text(u"brickset_refresh_none"),
                                   UserPrompt::Icon::Information);
        return;
    }
    if (!settle_shared_key(request, m_program.prompt(), m_program.texts(),
                           m_program.folders().endpoints_file))
        return;
    const qint64 length = request.queue.size();
    if (m_job.start(std::move(request), c.load_settings))
        m_view.set_download_area(true, length);
}

void Shell::stop_download()
{
    m_job.stop();
}

void Shell::download_finished(const download_state &state)
{
    m_view.set_download_area(false, 0);
    if (m_quitting)
        return;
    reload_cache();
    // The summary follows the options as they are at the end, not as they were at the start.
    const collection &c = m_program.current();
    QString text = state.job_messages;
    if (has_bit(c.load_settings, load_bit::show_summary))
        text = download_summary(state, c.load_settings, download_texts::from(m_program.texts()),
                                NumberFormat::of(c, m_program.texts()));
    if (!text.isEmpty())
        m_program.prompt().message(shown_lines(text), UserPrompt::Icon::Information);
}

void Shell::reload_cache()
{
    m_program.cache().load_cache(m_program.current());
    m_view.cached_data_reloaded();
    m_deferred.sums = true;
    m_deferred.info_panel = true;
}

void Shell::select_data_folder(const QString &stored_folder)
{
    collection &c = m_program.current();
    if (c.data_folder != stored_folder) {
        // The folder is part of the collection: a step of its own, and a quit asks for it.
        StepRecorder step(c, m_program.texts().text(u"MID_Data"));
        step.before_content_change();
        c.data_folder = stored_folder;
        changed(step.finish(), true);
    }
    // The files stay where they are; the cache is read from the new place, empty or not.
    m_program.cache().set_up_folders(m_program.data_folder());
    reload_cache();
}

void Shell::on_data_folder(int id)
{
    const Texts &texts = m_program.texts();
    switch (id) {
    case cmd::data_show:
        m_view.reveal_file(m_program.cache().cache_folder());
        break;
    case cmd::data_define: {
        const QString chosen = m_program.prompt().choose_folder(texts.text(u"MID_DataDefine"),
                                                                m_program.cache().data_folder());
        if (!chosen.isEmpty())
            select_data_folder(stored_data_folder(chosen, m_program.folders()));
        break;
    }
    case cmd::data_reset: {
        const QString &stored = m_program.current().data_folder;
        const QString &support = m_program.folders().support;
        const QString question = texts.text(u"data_current") + QStringLiteral(":\n") +
                                 (stored.isEmpty() ? support : stored) + QStringLiteral("\n\n") +
                                 texts.text(u"data_default") + QStringLiteral(":\n") + support +
                                 QStringLiteral("\n\n") + texts.text(u"MID_DataReset") + u'?';
        if (m_program.prompt().ask_yes_no(question, UserPrompt::Icon::Information))
            select_data_folder(QString());
        break;
    }
    default:
        break;
    }
}

void Shell::on_delete_cached_data(int)
{
    if (!m_program.prompt().ask_yes_no(m_program.texts().text(u"ask_del_bsd"),
                                       UserPrompt::Icon::Warning))
        return;
    // The worker may be writing any of these files right now.
    if (!m_job.running()) {
        const collection &c = m_program.current();
        const QString &folder = m_program.cache().cache_folder();
        for (const size_t position : m_view.selected_sets()) {
            if (position >= c.sets.size())
                continue;
            // The set number is user text: only a safe key may become a file name. Minifigure
            // pictures are shared between sets and stay.
            const QString key = set_key(c.sets[position]);
            if (folder.isEmpty() || !is_safe_key(key))
                continue;
            for (const char16_t *extension : {u".jpg", u".set", u".mini"}) {
                const QString path = folder + key + QString::fromUtf16(extension);
                if (QFileInfo(path).isFile())
                    QFile::remove(path);
            }
        }
    }
    reload_cache();
}

void Shell::on_data_file(int id)
{
    const collection &c = m_program.current();
    const std::optional<size_t> current = m_view.current_set();
    if (!current || *current >= c.sets.size()) {
        if (id == cmd::data_reveal)
            m_view.reveal_file(m_program.cache().cache_folder());
        return;
    }
    const QString &path = set_data_record(c.sets[*current]).path_xml;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (id == cmd::data_open)
        m_view.open_file(path);
    else
        m_view.reveal_file(path);
}

void Shell::on_key_usage(int)
{
    brickset_options options;
    options.log = &m_program.request_log();
    options.clock = &m_program.clock();
    const QStringList lines = key_usage(load_endpoints(m_program.folders().endpoints_file),
                                        m_program.current().fmt_date, options);
    // The heading is the service's own wording and stays the same in every language.
    QString text = QStringLiteral("API calls of the 30 last days:\n");
    text += lines.isEmpty() ? m_program.texts().text(u"brickset_no_connection") : lines.join(u'\n');
    m_view.show_text(text, false, QString());
}

} // namespace tandora
