// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the window tests only (they link the widgets): the support library itself does not.
#include "app/language_files.h"
#include "app_shell.h"
#include "app_startup.h"
#include "core/clock.h"
#include "main_list.h"
#include "main_window.h"
#include "scripted_prompt.h"
#include "set_list_model.h"
#include "status_fields.h"
#include "test_folders.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace tandora::test {

// Selects the list rows of these sets (every copy), the first of them current.
inline void select_sets(AppShell &shell, const QStringList &keys)
{
    MainList &list = shell.main_list();
    const collection &c = shell.session().current();
    QItemSelectionModel *selection = shell.main_window().set_list()->selectionModel();
    selection->clear();
    bool first = true;
    for (size_t row = 0; row < list.rows().size(); ++row) {
        if (!keys.contains(set_key(c.sets[list.rows().set_at(row)])))
            continue;
        const QModelIndex index = list.model().index(int(row), 0);
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (std::exchange(first, false))
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

// The whole program as a user meets it, in a home folder of its own: started (and started
// again) through the real start-up, driven by keys, clicks and menu entries, and read where a
// user reads it: the list's cells, the status bar. Dialog answers come from the prompt.
class RunningProgram
{
public:
    explicit RunningProgram(const QString &temp_root, qint64 now = 1765443600)
        : home(isolate_home(temp_root))
        , clock(now)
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

    // The language chosen at an earlier start (0 German, 1 British, 2 American English).
    void language_chosen_before(int language = 1) const
    {
        QDir().mkpath(support());
        write_language_file(language, support(QStringLiteral("1.21_strings.txt")));
    }
    // False when the program ended at once (the language dialog closed).
    bool start(const QStringList &arguments = {})
    {
        shell = start_program(QStringList{QStringLiteral("tandora")} + arguments, prompt, clock);
        return shell != nullptr;
    }

    MainWindow &main() const { return shell->main_window(); }
    QTableView &view() const { return *shell->main_window().set_list(); }
    MainList &list() const { return shell->main_list(); }
    collection &current() const { return shell->session().current(); }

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
    // The entry of a menu with this text (a submenu's entry by its title).
    static QAction *entry(const QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator() && a->text() == text)
                return a;
        }
        return nullptr;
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
};

} // namespace tandora::test
