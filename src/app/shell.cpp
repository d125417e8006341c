// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell.h"

#include "app/about.h"
#include "app/language_files.h"
#include "app/menu_model.h"
#include "app/program.h"
#include "app/session.h"
#include "core/clock.h"
#include "core/commands.h"
#include "core/folders.h"
#include "core/leading_number.h"
#include "core/request_log.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editing/bulk_edit.h"
#include "figures/picture_cache.h"
#include "figures/web_links.h"
#include "properties/currency_table.h"
#include "properties/formatting.h"
#include "services/set_data_cache.h"
#include "setlist/column_rows.h"
#include "store/collection_file.h"

#include <QFileInfo>

#include <algorithm>

namespace tandora {

// Ties the command ids of the set and figure link menus to the link item numbering, so the two
// link routes below cover exactly the link items; a mismatch fails the build.
static_assert(cmd::set_link == set_link_first_id && cmd::figure_link == figure_link_first_id &&
              cmd::link_count == max_link_items);

namespace {

// The service's documentation on the web; the program's own guide comes with it and opens in a
// window of the program (AppShell).
constexpr const char *brickset_docs_url =
    "https://brickset.com/article/52664/api-version-3-documentation";

} // namespace

// Each route covers the inclusive id range first to last; dispatch and route_of take the first
// matching entry, so overlapping ranges would send ids to the earlier handler.
const Shell::route Shell::routes[] = {
    {cmd::new_collection, cmd::new_collection, &Shell::on_new},
    {cmd::load, cmd::load, &Shell::on_load},
    {cmd::save, cmd::save, &Shell::on_save},
    {cmd::save_as, cmd::save_as, &Shell::on_save_as},
    {cmd::json_indented, cmd::json_compact, &Shell::on_json_format},
    {cmd::backup_steps, cmd::backup_steps, &Shell::on_backup_steps},
    {cmd::import_lw, cmd::import_rb, &Shell::on_import},
    {cmd::swap_language, cmd::swap_language, &Shell::on_swap_language},
    {cmd::undo, cmd::redo, &Shell::on_undo},
    {cmd::about, cmd::about, &Shell::on_about},
    {cmd::manual, cmd::manual, &Shell::on_view},
    {cmd::brickset_docs, cmd::brickset_docs, &Shell::on_web_page},
    {cmd::offset_vip, cmd::offset_vip, &Shell::on_offset_vip},
    {cmd::show_log, cmd::show_log, &Shell::on_show_log},
    {cmd::quit, cmd::quit, &Shell::on_quit},
    {cmd::editor_close, cmd::editor_store_new, &Shell::on_view},
    {cmd::set_new, cmd::set_edit, &Shell::on_view},
    {cmd::data_receive, cmd::data_receive, &Shell::on_queue_selected_sets},
    {cmd::data_refresh, cmd::data_refresh, &Shell::on_refresh_selected_sets},
    {cmd::data_remove, cmd::data_remove, &Shell::on_delete_cached_data},
    {cmd::data_open, cmd::data_reveal, &Shell::on_data_file},
    {cmd::set_delete, cmd::set_delete, &Shell::on_delete_sets},
    {cmd::retail_override, cmd::retail_override_remove, &Shell::on_retail_override},
    {cmd::documents_open, cmd::documents_reveal, &Shell::on_documents},
    {cmd::copy_set_key, cmd::copy_set_key, &Shell::on_copy_set_key},
    {cmd::select_sets, cmd::select_sets_last, &Shell::on_select_sets},
    {cmd::filter_same, cmd::filter_same_last, &Shell::on_filter_same},
    {cmd::stat_purchase_year, cmd::stat_sale_shop, &Shell::on_statistics},
    {cmd::stat_over_time, cmd::stat_theme, &Shell::on_statistics},
    {cmd::extra_figures, cmd::extra_figures, &Shell::on_queue_additional_figures},
    {cmd::data_show, cmd::data_reset, &Shell::on_data_folder},
    {cmd::key_usage, cmd::key_usage, &Shell::on_key_usage},
    {cmd::export_lw, cmd::export_py, &Shell::on_export},
    {cmd::group_export, cmd::group_export, &Shell::on_group_export},
    {cmd::print_png, cmd::print_printer, &Shell::on_print},
    {cmd::column_window, cmd::column_window, &Shell::on_view},
    {cmd::column_window_close, cmd::column_window_close, &Shell::on_view},
    {cmd::reset_columns, cmd::reset_columns, &Shell::on_reset_columns},
    {cmd::text_window_close, cmd::figure_window_close, &Shell::on_view},
    {cmd::figure_picture_again, cmd::figure_picture_again, &Shell::on_view},
    {cmd::figure_window, cmd::figure_window, &Shell::on_view},
    {cmd::stat_memory, cmd::stat_memory, &Shell::on_picture_caches},
    {cmd::supporters, cmd::supporters, &Shell::on_acknowledgements},
    {cmd::set_link, cmd::set_link + cmd::link_count - 1, &Shell::on_view},
    {cmd::figure_link, cmd::figure_link + cmd::link_count - 1, &Shell::on_view},
    {cmd::reload_cache, cmd::reload_cache, &Shell::on_reload_cache},
    {cmd::hide_info_panel, cmd::info_width_9, &Shell::on_view},
    {cmd::switch_info_page, cmd::switch_info_page, &Shell::on_view},
    {cmd::find_in_list, cmd::find_in_list, &Shell::on_view},
    {cmd::view_option, cmd::view_option + view_bit::count - 1, &Shell::on_view_option},
    {cmd::download_option, cmd::download_option + load_bit::count - 1, &Shell::on_download_option},
    {cmd::date_mask, cmd::currency_last, &Shell::on_format},
    {cmd::add_sets, cmd::add_sets, &Shell::on_view},
    {cmd::catalogue_import, cmd::catalogue_import, &Shell::on_catalogue_import},
};

// Members are built in their declared order; m_job comes last, so by the time its callbacks can
// run, m_view and the other members they reach exist.
Shell::Shell(Program &program, Settings settings, ShellView &view, const PictureCaches *pictures)
    : m_program(program)
    , m_settings(std::move(settings))
    , m_pictures(pictures)
    , m_view(view)
    , m_recovery(m_program.folders().support)
    , m_job([this](const download_state &state) { m_view.show_download_progress(state); },
            [this](const download_state &state) { download_finished(state); })
{
}

// A linear scan of routes; the kind is decided by the handler alone, e.g. cmd::find_in_list gives
// Route::view, cmd::save gives Route::shell, and an id in no range gives Route::none.
Shell::Route Shell::route_of(int id)
{
    for (const route &r : routes) {
        if (id >= r.first && id <= r.last)
            return r.handler == &Shell::on_view ? Route::view : Route::shell;
    }
    return Route::none;
}

// The handler receives the original id, so range handlers can work out their offset, e.g. id -
// cmd::view_option.
void Shell::dispatch(int id)
{
    for (const route &r : routes) {
        if (id >= r.first && id <= r.last) {
            (this->*r.handler)(id);
            return;
        }
    }
    // Q_ASSERT_X is compiled out in release builds, where an unrouted id then does nothing.
    Q_ASSERT_X(false, "Shell::dispatch", qPrintable(QStringLiteral("no route for %1").arg(id)));
}

void Shell::update_title()
{
    m_view.set_title(m_program.session().window_title());
}

// When the session does not record the step, nothing is refreshed and false is returned.
bool Shell::changed(std::optional<EditStep> step, bool keep_lists)
{
    if (!m_program.session().record(std::move(step)))
        return false;
    after_change(keep_lists);
    return true;
}

// The title and the Undo and Redo entries are always refreshed; the costlier contents refresh is
// skipped when keep_lists.
void Shell::after_change(bool keep_lists)
{
    update_title();
    update_edit_entries();
    if (!keep_lists)
        m_view.contents_changed();
}

// Unlike after_change this always refreshes contents and list, keeping the set at keep current.
void Shell::refresh_after_editing(std::optional<size_t> keep)
{
    m_view.contents_changed();
    m_view.refresh_list_at(keep);
    update_edit_entries();
}

// The recorder snapshots the collection before editor.commit changes it; an edited position
// outside the current sets is treated as a new set appended at the end.
Shell::editor_commit Shell::commit_editor(SetEditor &editor)
{
    collection &c = m_program.current();
    const std::optional<size_t> edited = editor.edited();
    const bool edits_stored = edited && *edited < c.sets.size();
    StepRecorder step(c, QString());
    if (edits_stored)
        step.before_change(*edited);
    else
        step.before_append();
    const SetEditor::commit_result result = editor.commit(c, m_program.clock(), m_program.cache());
    // Only a stored commit becomes a step; other outcomes leave the history as it is, yet new_set
    // is still reported.
    if (result.outcome == SetEditor::Outcome::stored) {
        std::optional<EditStep> done = step.finish();
        if (done)
            done->name = step_name(edits_stored ? u"step_edit_set" : u"step_new_set",
                                   set_key(c.sets[result.position]));
        // keep_lists is true for an edit in place, so the list keeps its order while the editor
        // walks it; a new set refreshes the lists.
        changed(std::move(done), edits_stored);
    }
    return {.result = result, .new_set = !edits_stored};
}

// Forwards to the free function with the program's texts and the current collection.
QString Shell::step_name(QStringView key, const QString &what, qint64 sets) const
{
    return tandora::step_name(m_program.texts(), m_program.current(), key, what, sets);
}

void Shell::update_edit_entries()
{
    const EditHistory &history = m_program.session().history();
    const Texts &texts = m_program.texts();
    // While the editor holds a set, the collection stays as the editor knows it.
    const bool free = !m_view.editing_set();
    // "Undo Bulk edit: Location (2,000 sets)", "Rückgängig: Neues Set 10294-1".
    const auto entry = [&](int id, QStringView key, QStringView named, bool can,
                           const QString &name) {
        // With a step to undo or redo, the named text takes the step's name through arg();
        // otherwise the plain entry text is shown, and the entry is enabled only when there is a
        // step and the editor holds no set.
        const QString text = can ? texts.text(named).arg(name) : texts.text(key);
        m_view.set_entry(id, text, can && free);
    };
    entry(cmd::undo, u"MID_Undo", u"txt_undo_named", history.can_undo(), history.undo_name());
    entry(cmd::redo, u"MID_Redo", u"txt_redo_named", history.can_redo(), history.redo_name());
}

// Ignored while the editor holds a set, and when there is no step to undo or redo in that
// direction.
void Shell::on_undo(int id)
{
    if (m_view.editing_set())
        return;
    Session &session = m_program.session();
    const bool undo = id == cmd::undo;
    if (!(undo ? session.history().can_undo() : session.history().can_redo()))
        return;
    const undo_result r = undo ? m_program.undo() : m_program.redo();
    if (!r.done) {
        // The collection no longer holds what the step describes; the history is gone.
        m_program.prompt().message(m_program.texts().text(u"txt_undo_failed"),
                                   UserPrompt::Icon::Warning);
        update_edit_entries();
        return;
    }
    // Only when the content besides the sets changed are the sets' kept list texts dropped and the
    // ticks set again.
    if (r.content_changed) {
        // Formats, currency or overrides may be back as they were: every kept text is stale.
        for (own_set &set : m_program.current().sets)
            set.list_keys.forget();
        update_ticks();
    }
    update_title();
    update_edit_entries();
    // The list is refreshed once, with the sets of the step selected.
    m_view.sets_restored(r.sets);
    // A step that moved the data folder also makes the view drop what it kept of the cached data.
    if (r.data_folder_changed)
        m_view.cached_data_reloaded();
}

// The recorder snapshots before the callback changes the collection; the ticks, the redraw and the
// deferred info panel and sums follow only when a step was recorded. keep_lists is true, so
// contents_changed is not called.
void Shell::change_content(const QString &name, const std::function<void(collection &)> &change)
{
    collection &c = m_program.current();
    StepRecorder step(c, name);
    step.before_content_change();
    change(c);
    if (changed(step.finish(), true)) {
        update_ticks();
        m_view.redraw_list();
        m_deferred.info_panel = true;
        m_deferred.sums = true;
    }
}

void Shell::update_ticks()
{
    const collection &c = m_program.current();
    for (int n = 0; n < view_bit::count; ++n)
        m_view.set_checked(cmd::view_option + n, has_bit(c.view_settings, n));
    for (int n = 0; n < load_bit::count; ++n)
        m_view.set_checked(cmd::download_option + n, has_bit(c.load_settings, n));
    // The offset from cmd::json_indented is the json_format value, so exactly one entry of the
    // range is ticked when json_format is within it.
    for (int id = cmd::json_indented; id <= cmd::json_reserved; ++id)
        m_view.set_checked(id, c.json_format == id - cmd::json_indented);
    // The date, separator and currency ticks follow the same scheme: entry i is ticked when the
    // collection holds table value i.
    for (size_t i = 0; i < date_masks.size(); ++i)
        m_view.set_checked(cmd::date_mask + int(i), c.fmt_date == date_masks[i]);
    for (size_t i = 0; i < decimal_separators.size(); ++i)
        m_view.set_checked(cmd::decimal_separator + int(i), c.fmt_decimal == decimal_separators[i]);
    for (size_t i = 0; i < thousands_separators.size(); ++i)
        m_view.set_checked(cmd::thousands_separator + int(i),
                           c.fmt_thousand == thousands_separators[i]);
    for (int row = 0; row < currency_row_count; ++row)
        m_view.set_checked(cmd::currency + row, c.fmt_currency == row);
}

// New, Load and Quit all go through leave; its result is not needed here.
void Shell::on_new(int)
{
    leave(Leave::new_collection);
}

void Shell::on_load(int)
{
    leave(Leave::load);
}

void Shell::on_quit(int)
{
    leave(Leave::quit);
}

void Shell::on_save(int)
{
    save();
}

void Shell::on_save_as(int)
{
    save_as();
}

// The JSON format is set directly and recorded as no history step, unlike the choices in
// on_format.
void Shell::on_json_format(int id)
{
    m_program.current().json_format = id - cmd::json_indented;
    update_ticks();
}

void Shell::on_backup_steps(int)
{
    collection &c = m_program.current();
    const std::optional<QString> answer = m_program.prompt().ask_text(
        m_program.texts().text(u"MID_Backup"), m_program.texts().text(u"txt_keep_backups"),
        QString::number(c.backup_steps));
    // A cancelled or blank answer keeps the current value.
    if (!answer || answer->trimmed().isEmpty())
        return;
    // The prompt offers 0 to 9; other answers are brought into that range.
    if (const std::optional<qint64> steps = whole_number(*answer, AfterDigits::anything))
        c.backup_steps = std::clamp<qint64>(*steps, 0, max_backup_steps);
}

void Shell::on_swap_language(int)
{
    reset_language(m_program.folders().language_file, m_program.texts(), m_program.prompt());
}

void Shell::on_about(int)
{
    m_view.show_about(about_title(), about_text());
}

void Shell::on_web_page(int)
{
    m_view.open_url(QString::fromLatin1(brickset_docs_url));
}

// An amount read_amount refuses is reported and changes nothing; an accepted one becomes one
// content step named after the menu entry.
void Shell::on_offset_vip(int)
{
    collection &c = m_program.current();
    const std::optional<QString> answer = m_program.prompt().ask_text(
        QStringLiteral("Tandora"), m_program.texts().text(u"MID_OffsetVIP"),
        QString::number(c.vip_stock));
    if (!answer || answer->trimmed().isEmpty())
        return;
    const std::optional<double> stock = read_amount(*answer);
    if (!stock) {
        m_program.prompt().message(
            refused_input_message(m_program.texts(), u"txt_refused_number", *answer),
            UserPrompt::Icon::Warning);
        return;
    }
    const Texts &texts = m_program.texts();
    change_content(texts.text(u"MID_OffsetVIP"), [&](collection &c) { c.vip_stock = *stock; });
}

void Shell::on_show_log(int)
{
    const QString path = write_log(m_program.request_log(), m_program.folders().log_folder,
                                   QStringLiteral("Tandora_show"));
    // Before any transfer there is nothing to show, unless an earlier run left a log.
    if (QFileInfo::exists(path))
        m_view.open_file(path);
}

void Shell::on_reload_cache(int)
{
    reload_cache();
}

// The view rebuilds its columns only when the layout was actually reset.
void Shell::on_reset_columns(int)
{
    if (reset_column_layout(m_program.current(), m_program.texts(), m_program.prompt()))
        m_view.columns_changed();
}

void Shell::on_picture_caches(int)
{
    // Without a display there are no picture caches to report on.
    if (!m_pictures)
        return;
    QString text = picture_cache_report(*m_pictures, m_program.texts().text(u"txt_img_cache"));
    // The report ends its lines in "\r"; the text window breaks lines at "\n".
    text.replace(u'\r', u'\n');
    m_view.show_text(text, false, QString());
}

// XOR toggles the option's bit; the toggle is no history step, and the figures and sums are
// refreshed later through m_deferred.
void Shell::on_view_option(int id)
{
    collection &c = m_program.current();
    c.view_settings ^= bit_value(id - cmd::view_option);
    update_ticks();
    m_view.redraw_list();
    m_deferred.figures = true;
    m_deferred.sums = true;
}

// XOR toggles the option's bit in the collection's load settings.
void Shell::on_download_option(int id)
{
    collection &c = m_program.current();
    c.load_settings ^= bit_value(id - cmd::download_option);
    // A running job fetches the sets still to come as the options say now.
    m_job.set_options(c.load_settings);
    update_ticks();
}

// The branches rely on the id order date_mask < decimal_separator < thousands_separator <
// currency; e.g. cmd::decimal_separator + 1 chooses decimal_separators[1]. A currency row that is
// not valid is ignored.
void Shell::on_format(int id)
{
    // Formats are part of the collection: each choice is a step, and a quit asks for them.
    const Texts &texts = m_program.texts();
    const auto choose = [&](QStringView title, auto member, auto value) {
        // Each choice becomes one content step named after its menu title.
        change_content(texts.text(title), [&](collection &c) { c.*member = value; });
    };
    if (id < cmd::decimal_separator)
        choose(u"MID_fmt_date", &collection::fmt_date,
               date_masks[size_t(id - cmd::date_mask)].toString());
    else if (id < cmd::thousands_separator)
        choose(u"MID_fmt_decimal", &collection::fmt_decimal,
               decimal_separators[size_t(id - cmd::decimal_separator)]);
    else if (id < cmd::currency)
        choose(u"MID_fmt_thousand", &collection::fmt_thousand,
               thousands_separators[size_t(id - cmd::thousands_separator)]);
    else if (m_program.currencies().row(id - cmd::currency).valid)
        choose(u"MID_fmt_currency", &collection::fmt_currency, qint64(id - cmd::currency));
}

// Every id routed here is carried out by the windows; the shell only forwards it.
void Shell::on_view(int id)
{
    m_view.view_command(id);
}

// The acknowledgements open read-only in the text window, titled like their menu entry.
void Shell::on_acknowledgements(int)
{
    m_view.show_text(acknowledgements_text(m_program.texts()), true,
                     m_program.texts().text(u"MID_Supporter"));
}

} // namespace tandora
