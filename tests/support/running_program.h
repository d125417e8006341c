// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the window tests only (they link the widgets): the support library itself does not.
#include "app/language_files.h"
#include "app_shell.h"
#include "app_startup.h"
#include "core/clock.h"
#include "core/texts.h"
#include "main_list.h"
#include "main_window.h"
#include "properties/column_layout.h"
#include "sample_collection.h"
#include "scripted_prompt.h"
#include "set_list_model.h"
#include "status_fields.h"
#include "store/collection_file.h"
#include "test_folders.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tandora::test {

// A new collection in British English, without sets.
inline collection empty_collection()
{
    collection c;
    reset_collection(c, british_english_texts());
    return c;
}

// A collection in British English of plain sets of these keys (no dates, no colour), each last
// edited at last_edit and then made as adjust says.
inline collection collection_of(const QStringList &keys,
                                const std::function<void(own_set &)> &adjust = {},
                                qint64 last_edit = 0)
{
    collection c = empty_collection();
    for (const QString &key : keys) {
        c.sets.push_back(plain_set(key, last_edit));
        if (adjust)
            adjust(c.sets.back());
    }
    return c;
}

// The whole program as a user meets it, in a home folder of its own: started (and started
// again) through the real start-up, driven by keys, clicks and menu entries, and read where a
// user reads it: the list's cells, the status bar. Dialog answers come from the prompt.
class RunningProgram
{
public:
    // Two programs on one temporary folder share the home.
    explicit RunningProgram(const QString &temp_root, qint64 now = 1765443600)
        : home(isolate_home(temp_root))
        , clock(now)
        , m_root(temp_root)
    {
    }

    QString home;
    ScriptedPrompt prompt;
    FixedClock clock;
    std::unique_ptr<AppShell> shell;

    QString support(const QString &name = QString()) const
    {
        return home + QStringLiteral("/.local/share/Norvanda/Tandora/") + name;
    }
    QString documents(const QString &name = QString()) const
    {
        return home + QStringLiteral("/Documents/") + name;
    }
    // The default data folder's cached set data.
    QString cached(const QString &name = QString()) const
    {
        return support(QStringLiteral("brickset/")) + name;
    }
    // A file in the test's temporary folder, beside the home.
    QString file(const QString &name) const { return m_root + u'/' + name; }

    // What an earlier run or the user left in the support folder and the data folder.
    void language_chosen_before(int language = 1) const
    {
        QDir().mkpath(support());
        write_language_file(language, support(QStringLiteral("1.21_strings.txt")));
    }
    void write_support_file(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(support());
        write_file(support(name), bytes);
    }
    void write_cached(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(cached());
        write_file(cached(name), bytes);
    }
    // The collection written (as a save writes it) to a file of this name in the temporary
    // folder; its path.
    QString write_collection(collection c, const QString &name = QStringLiteral("sets.json")) const
    {
        const QString path = file(name);
        return write_collection_file(path, c, clock) ? path : QString();
    }

    // False when the program ended at once (the language dialog closed).
    bool start(const QStringList &arguments = {})
    {
        shell = start_program(QStringList{QStringLiteral("tandora")} + arguments, prompt, clock);
        return shell != nullptr;
    }
    // A start after British English was chosen at an earlier one (unless a language was).
    bool start_in_english(const QStringList &arguments = {})
    {
        if (!QFileInfo::exists(support(QStringLiteral("1.21_strings.txt"))))
            language_chosen_before();
        return start(arguments);
    }
    // Started in English on this collection, written to a file of this name.
    bool start_on(collection c, const QString &name = QStringLiteral("sets.json"))
    {
        const QString path = write_collection(std::move(c), name);
        return !path.isEmpty() && start_in_english({path});
    }
    // Started in English on a collection of plain sets (see collection_of).
    bool start_with(const QStringList &keys, const std::function<void(own_set &)> &adjust = {},
                    qint64 last_edit = 0)
    {
        return start_on(collection_of(keys, adjust, last_edit));
    }

    // The program's parts, all reached from here.
    AppShell &app() const { return *shell; }
    Shell &commands() const { return shell->shell(); }
    void dispatch(int id) const { shell->shell().dispatch(id); }
    Session &session() const { return shell->session(); }
    collection &current() const { return shell->session().current(); }
    MainWindow &main() const { return shell->main_window(); }
    QTableView &view() const { return *shell->main_window().set_list(); }
    MainList &list() const { return shell->main_list(); }
    EditorWindow &editor_window() const { return shell->editor_window(); }
    ColumnWindow &column_window() const { return shell->column_window(); }
    FiguresWindow &figures_window() const { return shell->figures_window(); }
    TextWindow &text_window() const { return shell->text_window(); }
    StatisticsWindow &statistics_window() const { return shell->statistics_window(); }
    ExtendedFilterPage &extended_filter_page() const { return shell->extended_filter_page(); }
    QWidget *window_widget(WindowId window) const { return shell->window_widget(window); }
    const PickLists &pick_lists() const { return shell->pick_lists(); }
    const MenuRegistry &registry() const { return shell->registry(); }
    PictureCaches &pictures() const { return shell->pictures(); }
    QAction *action(int id) const { return shell->action(id); }
    QMenu *list_menu() const { return shell->list_menu(); }
    QMenu *download_options_menu() const { return shell->download_options_menu(); }
    QMenu *set_links_menu() const { return shell->set_links_menu(); }
    QMenu *figure_links_menu() const { return shell->figure_links_menu(); }
    // The refreshes the end of a loop turn would serve.
    void serve_deferred() const { shell->serve_deferred(); }

    // The set of this key (its first copy); the test ends when there is none.
    own_set &set(const QString &key) const
    {
        for (own_set &s : current().sets) {
            if (set_key(s) == key)
                return s;
        }
        qFatal("no set %s", qPrintable(key));
    }
    // Selects the list rows of these sets (every copy), the first of them current.
    void select(const QStringList &keys) const
    {
        const collection &c = current();
        QItemSelectionModel *selection = view().selectionModel();
        selection->clear();
        bool first = true;
        for (size_t row = 0; row < list().rows().size(); ++row) {
            if (!keys.contains(set_key(c.sets[list().rows().set_at(row)])))
                continue;
            const QModelIndex index = list().model().index(int(row), 0);
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            if (std::exchange(first, false))
                selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
    }
    // The keys of the selected sets.
    QStringList selected_keys() const
    {
        QStringList keys;
        for (const size_t position : list().selected_sets())
            keys.append(set_key(current().sets[position]));
        return keys;
    }

    // Offscreen there is no window manager to give a window the keyboard: it is asked for.
    // A popup menu that was shown stays the application's active window there even after it
    // closed, while the platform still counts the window below as active; another window
    // shown for a moment makes the platform hand the activation over again.
    static bool activate(QWidget *window)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        if (QApplication::activeWindow() != window) {
            QWidget moment;
            moment.setGeometry(0, 0, 1, 1);
            moment.show();
            if (!QTest::qWaitForWindowActive(&moment))
                return false;
            moment.hide();
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window))
                return false;
        }
        return QApplication::activeWindow() == window;
    }
    bool focus_list() const
    {
        if (!activate(&main()))
            return false;
        view().setFocus();
        return view().hasFocus();
    }

    // The list's column of a property, -1 while it is not shown.
    int column_of(qint64 property) const
    {
        const std::vector<qint64> &columns = list().model().columns();
        const auto at = std::find(columns.begin(), columns.end(), property);
        return at == columns.end() ? -1 : int(at - columns.begin());
    }
    QString cell(int row, qint64 property) const
    {
        const QAbstractItemModel &model = list().model();
        return model.data(model.index(row, column_of(property)), Qt::DisplayRole).toString();
    }
    // The cells of a column from the first row to the last.
    QStringList column_texts(qint64 property) const
    {
        QStringList texts;
        for (int row = 0; row < list().model().rowCount(); ++row)
            texts.append(cell(row, property));
        return texts;
    }
    int row_count() const { return list().model().rowCount(); }
    QString status(int field) const { return main().status_fields()->text(field); }

    // A click on a row as the user makes it (with Ctrl or Shift for a wider selection).
    void click_row(int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        const QModelIndex index = list().model().index(row, 0);
        view().scrollTo(index);
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers,
                          view().visualRect(index).center());
    }
    void click_header(qint64 property) const
    {
        QHeaderView *header = view().horizontalHeader();
        const int column = column_of(property);
        view().scrollTo(list().model().index(0, column));
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // The right mouse button on a row: the context menu opens there.
    void context_menu_at(int row) const
    {
        const QModelIndex index = list().model().index(row, 0);
        view().scrollTo(index);
        const QPoint at = view().visualRect(index).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view().viewport()->mapToGlobal(at));
        QApplication::sendEvent(view().viewport(), &event);
    }

    // The menu bar's entry of a command, found by going through the menus as a user would;
    // nullptr when no menu leads to it.
    QAction *menu_bar_entry(int id) const
    {
        const QAction *wanted = shell->action(id);
        return wanted ? find_in(main().menuBar()->actions(), wanted) : nullptr;
    }
    // An entry's text as it reads, without the mark of its mnemonic ("&Save" reads "Save").
    static QString plain_text(const QAction *action)
    {
        QString text = action->text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&')
                text.remove(i, 1); // of "&&" one "&" stays, and the loop passes over it
        }
        return text;
    }
    // The entry of a menu with this text (a submenu's entry by its title), as it reads.
    static QAction *entry(const QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator() && plain_text(a) == text)
                return a;
        }
        return nullptr;
    }
    // The texts of a menu's entries as they read, "-" for a separator.
    static QStringList entry_texts(const QMenu *menu)
    {
        QStringList texts;
        for (const QAction *a : menu->actions())
            texts.append(a->isSeparator() ? QStringLiteral("-") : plain_text(a));
        return texts;
    }

private:
    static QAction *find_in(const QList<QAction *> &actions, const QAction *wanted)
    {
        for (QAction *a : actions) {
            if (a == wanted)
                return a;
            if (a->menu()) {
                if (QAction *found = find_in(a->menu()->actions(), wanted))
                    return found;
            }
        }
        return nullptr;
    }

    QString m_root;
};

// The base of a window test whose every test function has a program of its own, in a new
// temporary folder: begin_program() in init(), end_program() in cleanup().
class ProgramPerTest
{
public:
    RunningProgram &p() { return *program; }

protected:
    void begin_program()
    {
        dir.emplace();
        program.emplace(dir->path());
    }
    void end_program()
    {
        program.reset();
        dir.reset();
    }

    std::optional<QTemporaryDir> dir;
    std::optional<RunningProgram> program;
};

} // namespace tandora::test
