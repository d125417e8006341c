// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/recovery.h"
#include "app/settings_file.h"
#include "core/folders.h"
#include "core/in_use_marker.h"
#include "editing/set_editor.h"
#include "exchange/print_pages.h"
#include "services/download_job.h"
#include "store/edit_history.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tandora {

class Clock;
class CurrencyTable;
class PickLists;
class Program;
class PropertyScope;
class RequestLog;
class SetSelection;
class Session;
class SetDataCache;
struct SaveResult;
class Texts;
class UserPrompt;
struct PictureCaches;
enum class WindowId : int;
struct bulk_choice;
struct exchange_format;
struct filter;
struct own_set;
struct statistic_result;

// What the front end does for the shell.
class ShellView
{
public:
    virtual ~ShellView() = default;
    virtual void set_title(const QString &title) = 0;
    virtual void set_checked(int id, bool checked) = 0;
    // The collection was loaded or started anew: columns, rows and panels from scratch.
    virtual void collection_replaced() = 0;
    // Formats or view options changed: every row drawn again.
    virtual void redraw_list() = 0;
    // Sets were added, changed or removed: counts, pick lists and panels from the contents.
    virtual void contents_changed() = 0;
    // Sets were added: the list sorted and filtered again, so they show.
    virtual void refresh_list() = 0;
    // The cached set data were read again: what the list kept of the sets is stale, the value
    // lists taken from the set data too.
    virtual void cached_data_reloaded() = 0;
    // The text window; an empty title is its usual one ("Statistics").
    virtual void show_text(const QString &text, bool read_only, const QString &title) = 0;
    // A statistic of the listed sets: the statistics window shows its chart and its text; a
    // view without one shows the text in the text window.
    virtual void show_statistic(const statistic_result &result);
    virtual void show_about(const QString &title, const QString &text) = 0;
    // A command that only the windows carry out: the set editor's (close, store and start a new
    // set; new, duplicate and edit from the list), the minifigure window's, the web links of
    // the set and figure links menus, the column window, closing a secondary window, the panel
    // sizes and the info panel's page. The shell routes them here by id (see Shell::route_of).
    virtual void view_command(int id) = 0;
    virtual void open_url(const QString &url) = 0;
    virtual void open_file(const QString &path) = 0;
    // Window positions, panel sizes and choices as they are now, on top of the read settings.
    virtual Settings current_settings(const Settings &read) = 0;
    virtual void quit_application() = 0;

    // The list as shown, for the exports: the positions of the listed sets in list order, and
    // the properties of the visible columns in column order.
    struct ShownList
    {
        std::vector<size_t> sets;
        std::vector<qint64> columns;
    };
    virtual ShownList shown_list() const = 0;

    // The selection of the list: the positions of the selected sets in list order, and the
    // current row's set. A view without a list selects nothing.
    virtual std::vector<size_t> selected_sets() const { return {}; }
    virtual std::optional<size_t> current_set() const { return std::nullopt; }
    // The download area: running with a progress bar up to maximum, or idle with its buttons.
    virtual void set_download_area(bool /*running*/, qint64 /*maximum*/) {}
    // A running job's progress: the bar at state.sets_done, the status line.
    virtual void show_download_progress(const download_state & /*state*/) {}
    // Shows the file (or folder) selected in the file manager.
    virtual void reveal_file(const QString & /*path*/) {}
    // The column layout was replaced (applied in the window or reset): the list builds its
    // columns again, keeping the current set.
    virtual void columns_changed() {}
    // An entry's text and whether it can be chosen (Undo and Redo name their step).
    virtual void set_entry(int /*id*/, const QString & /*text*/, bool /*enabled*/) {}
    // Whether the set editor holds a set: the collection must not change under it.
    virtual bool editing_set() const { return false; }
    // An undo or a redo changed, added or removed sets: counts, value lists and the list
    // anew, once, with these sets (by serial) selected and the first of them current.
    virtual void sets_restored(std::span<const quint64> /*serials*/)
    {
        contents_changed();
        refresh_list();
    }
    // The sets selected in the list and the current one, by serial, to be selected again after
    // the list was sorted and filtered anew (those still listed).
    struct Selection
    {
        std::vector<quint64> sets;
        std::optional<quint64> current;
    };
    virtual Selection selection() const { return {}; }
    virtual void refresh_list_selecting(const Selection & /*selection*/) { refresh_list(); }
    // The list sorted and filtered again with the set at keep as its current row (the current
    // row's set when none).
    virtual void refresh_list_at(std::optional<size_t> /*keep*/) { refresh_list(); }
    // Sets were deleted: moved_from[i] is the position the set now at i had before, so that
    // whoever holds a position follows its set; the list is rebuilt with the set at current
    // as its current row.
    virtual void sets_removed(std::span<const size_t> /*moved_from*/,
                              std::optional<size_t> /*current*/)
    {
    }
    // Exactly the listed sets the selection selects become the selected rows.
    virtual void select_sets(const SetSelection & /*selection*/) {}
    // The filter becomes the working extended filter: shown on its page and applied, the
    // current set kept.
    virtual void show_extended_filter(const filter & /*f*/) {}
    // Plain text on the clipboard.
    virtual void copy_text(const QString & /*text*/) {}
    // The printer chosen in the print dialog, as pages to draw on under the job name; none
    // when the dialog is cancelled (or there is no display).
    virtual std::unique_ptr<PageSurface> printer_pages(const QString & /*job_name*/)
    {
        return nullptr;
    }
    // The bar above the list that tells of a change of the collection file on disk, with its
    // Reload button when offer_reload; an empty text hides it.
    virtual void show_disk_bar(const QString & /*text*/, bool /*offer_reload*/) {}
    // A note in the status bar that passes after a while.
    virtual void show_note(const QString & /*text*/) {}
    // After a reload: exactly these sets (positions) are selected, the list's current row on
    // the set at current.
    virtual void select_positions(std::span<const size_t> /*positions*/,
                                  std::optional<size_t> /*current*/)
    {
    }
};

// Refreshes asked for while handling an event, served once at the end of the loop turn.
struct DeferredActions
{
    bool info_panel = false;
    bool sums = false;
    bool figures = false;
    bool focus = false;
};

// The program's commands: one dispatch table from command id to handler, the leave procedure
// for New, Load and quitting, and the tick marks that follow the collection.
class Shell final
{
public:
    // settings: as read at start-up; pictures: the front end's picture caches, for their
    // report (none without a display).
    Shell(Program &program, Settings settings, ShellView &view,
          const PictureCaches *pictures = nullptr);
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    // Start-up: unsaved changes left by a run that ended without a clean quit are offered
    // first; otherwise the file named on the command line, or the default collection file,
    // becomes the current file and is loaded when it exists and is not empty. A file that
    // fails to load is never written over: the program goes on with an empty collection bound
    // to no file (or a copy of the newest backup that loads, when the user wants it).
    void start(const QString &first_argument);
    // Runs the command of an id. Every id a menu entry or a shortcut carries has a route; an
    // id without one is a mistake in the tables (an assertion in a debug build).
    void dispatch(int id);
    // Where an id leads: a handler of the shell, the windows (ShellView::view_command), or
    // nowhere.
    enum class Route { none, shell, view };
    static Route route_of(int id);
    static bool handles(int id) { return route_of(id) != Route::none; }

    DeferredActions &deferred() { return m_deferred; }
    const Settings &settings() const { return m_settings; }
    Program &program() { return m_program; }

    // Ticks of the option and format entries from the collection.
    void update_ticks();
    void update_title();
    // Undo and Redo named after their steps, and whether they can be chosen now.
    void update_edit_entries();
    // After a user action: its step into the history (none when nothing changed), the title
    // and the Edit menu, and unless keep_lists everything derived from the contents. Returns
    // whether the action changed anything.
    bool changed(std::optional<EditStep> step, bool keep_lists = false);
    // The title, the Edit menu, and unless keep_lists everything derived from the contents,
    // after a step went into the history.
    void after_change(bool keep_lists = false);
    // The sets changed while the editor walked the list are shown where they belong now: the
    // list sorted and filtered again with the set at keep current.
    void refresh_after_editing(std::optional<size_t> keep);
    // A step's name as the Edit menu shows it (see tandora::step_name).
    QString step_name(QStringView key, const QString &what, qint64 sets = 1) const;
    // The editor's commit as one step of the history: the set it holds edited in place, or a
    // new set at the end. After an edit the lists stay as they are, so the editor can walk the
    // list in its order; a new set changes them at once.
    struct editor_commit
    {
        SetEditor::commit_result result;
        bool new_set = false;
    };
    editor_commit commit_editor(SetEditor &editor);

    // Writes the copy of unsaved changes when the collection changed since the last one; the
    // front end calls this once a minute.
    void keep_recovery_copy();

    bool download_running() const { return m_job.running(); }
    // The stop button: the transfer in progress is abandoned, and the job ends as one that
    // ended by itself (cache reloaded, messages shown) before this returns.
    void stop_download();
    // One entry of a bulk-edit submenu of the list's context menu over the selected sets, with
    // the value lists as they are now: an input entry asks for its value first (the colour row
    // with the colour dialog), a cancelled or empty answer changes nothing. The sets change in
    // one pass; when any did, the collection is marked changed once and the list refreshed
    // once, the current set kept. Returns the number of sets changed.
    qint64 bulk_edit(const PickLists &lists, const bulk_choice &choice,
                     std::span<const qint64> swatch_colours);

    // Downloads the set data of these sets as the download options say: the sets just added,
    // one job for a burst of them. False when a job runs already or nothing is to be fetched.
    bool download_sets(const QStringList &keys);

    // Stores the data folder (stored form, empty for the default one) with the collection and
    // loads the cache from there.
    void select_data_folder(const QString &stored_folder);

    // The collection file on disk against what the collection last read or wrote of it: when
    // another program changed it, it is read again at once unless there are unsaved changes,
    // which the bar above the list tells of instead. The front end calls this when a burst of
    // file notices has ended and when the program becomes active (shell_conflicts.cpp).
    void check_disk();
    // The bar's answers: the version on disk (unsaved changes kept as a recovery copy), or the
    // version here (the next save asks what to do with the other).
    void reload_from_disk();
    void keep_mine();

private:
    enum class Leave { new_collection, load, quit };
    bool leave(Leave action);
    void after_load_or_new(bool modified = false);
    bool open(const QString &path);
    bool open_backup_of(const QString &path);
    bool restore_left_copy();
    void detach_from(const QString &path);
    void claim_marker();
    bool save(const QString &path = QString());
    bool save_as();
    // After a save: the recovery copy, the marker, the list's marks and the bar follow.
    void saved_to_file();

    // Another program changed the file (shell_conflicts.cpp). The question after a save that
    // found it changed, deleted or replaced; true when the collection was saved after all.
    bool resolve_conflict(const SaveResult &saved);
    // Reads the file again, keeping the sort, the current set and the selection; unsaved
    // changes are kept as a recovery copy first. quiet: a failure shows the bar, not messages.
    bool reload(bool quiet);
    // Copies left by file synchronisation services beside the file just loaded, each offered
    // once a run.
    void report_sync_copies();
    QString time_text(qint64 date) const;

    void on_new(int);
    void on_load(int);
    void on_save(int);
    void on_save_as(int);
    void on_json_format(int id);
    void on_backup_steps(int);
    void on_swap_language(int);
    void on_about(int);
    void on_web_page(int id);
    void on_offset_vip(int);
    void on_show_log(int);
    void on_quit(int);
    void on_undo(int id);
    // The content besides the sets is about to change (formats, folder, offset): one step.
    void change_content(const QString &name, const std::function<void(collection &)> &change);
    void on_reload_cache(int);
    void on_view_option(int id);
    void on_download_option(int id);
    void on_format(int id);
    // A command the windows carry out.
    void on_view(int id);
    void on_acknowledgements(int);
    void on_import(int id);
    void on_reset_columns(int);
    void on_picture_caches(int);

    // The list's context menu and the statistics (shell_list.cpp).
    // The set of the list's current row; none without one.
    own_set *current_set();
    void on_delete_sets(int);
    void on_retail_override(int id);
    void on_documents(int id);
    void on_copy_set_key(int);
    void on_select_sets(int id);
    void on_filter_same(int id);
    void on_statistics(int id);

    // Downloads and the cached data (shell_downloads.cpp).
    void on_queue_selected_sets(int);
    void on_refresh_selected_sets(int);
    void on_queue_additional_figures(int);
    // The selected sets in list order, each once, without those the service does not know.
    QStringList selected_queue() const;
    // With refresh, only the set data that changed since it was fetched.
    void start_download(const QStringList &queue, download_mode mode, bool refresh = false);
    void download_finished(const download_state &state);
    // The cache read again and everything that shows it refreshed.
    void reload_cache();
    void on_data_folder(int id);
    void on_delete_cached_data(int);
    void on_data_file(int id);
    void on_key_usage(int);
    // The offline catalogue (shell_catalogue.cpp).
    void on_catalogue_import(int);

    // Exports of the listed sets (shell_export.cpp).
    void on_export(int id);
    void on_group_export(int);
    // Writes the listed sets in a format to path (of one group when given): the number of sets
    // written, or -1 with the reason in *error.
    // The sets of a shown list, in list order.
    std::vector<const own_set *> sets_of(const ShellView::ShownList &shown) const;
    qint64 export_listed(int format, const exchange_format &def, const QString &path,
                         const QString &group, QString *error);
    // Prints the listed sets to the printer, PNG pages or a PDF file (shell_print.cpp).
    void on_print(int id);
    // Where the group lists go: a folder in the documents folder, made when missing.
    QString group_list_folder() const;

    struct route
    {
        int first;
        int last;
        void (Shell::*handler)(int id);
    };
    static const route routes[];

    Program &m_program;
    Settings m_settings;
    const PictureCaches *m_pictures;
    ShellView &m_view;
    DeferredActions m_deferred;
    InUseMarker m_marker;
    RecoveryKeeper m_recovery;
    quint64 m_recovered_changes = 0;
    QString m_origin; // where a collection bound to no file came from: Save as starts there
    QStringList m_reported_copies; // copies of synchronisation services offered in this run
    FileIdentity m_kept_over;      // the version on disk the user chose to keep theirs over
    bool m_quitting = false;       // a job stopped on the way out shows nothing
    // Last: its handlers call into the members above, and its end stops a running job.
    DownloadJob m_job;
};

} // namespace tandora
