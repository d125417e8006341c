// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/list_menu.h"
#include "app/menu_model.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace tandora {

class CurrencyTable;
class MainWindow;
class PickLists;
class Texts;
struct bulk_choice;

// The program's menus and shortcuts: the menu bar, the download options popup, the list's
// context menu with its bulk-edit submenus, and the keys without a menu entry. Every entry and
// shortcut is made by one registration, so an entry always shows the key that works, and each
// of them reaches run() with its command id; the bulk-edit entries reach bulk_edit() instead.
class MenuBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBinding)

public:
    struct Parts
    {
        MainWindow &main;
        const Texts &texts;
        const CurrencyTable &currencies;
        const PickLists &pick_lists;
        // The window a shortcut of a window belongs to.
        std::function<QWidget *(WindowId)> window_widget;
        std::function<void(int id)> run;
        // A bulk-edit entry chosen, with the value lists as they are now and the colours of the
        // colour row's swatches.
        std::function<void(const bulk_choice &choice, const std::vector<qint64> &swatches)>
            bulk_edit;
    };

    MenuBinding(Parts parts, QObject *parent);

    const MenuRegistry &registry() const { return m_registry; }
    // The menu entry of an id (the first one registered), or nullptr.
    QAction *action(int id) const { return m_actions.value(id); }
    QMenu *download_options_menu() const { return m_download_menu; }
    // The list's context menu, its bulk-edit submenus as the value lists are now and its entries
    // enabled as far as the list has what they need (rows, a selection, a current set).
    QMenu *list_menu();
    // The tick of a checkable entry.
    void set_checked(int id, bool checked);
    // An entry's text (its shortcut shown after it, as registered) and whether it can be
    // chosen.
    void set_entry(int id, const QString &text, bool enabled);
    // The value lists were collected again: the bulk-edit submenus are made anew when next
    // shown.
    void pick_lists_changed() { m_bulk_menus_stale = true; }
    // Entries of a links menu (set or figure links): their texts with "&" shown as it is.
    QAction *add_link_entry(QMenu *menu, const QIcon &icon, const QString &text, int id);

private:
    void build_menus();
    void add_nodes(QMenu *menu, MenuId id, const std::vector<menu_node> &nodes);
    QAction *register_entry(WindowId window, MenuId menu, QMenu *target, const menu_node &node,
                            const QString &label);
    // The bulk-edit submenus of the context menu from the value lists, when they changed since
    // they were made; and the keys of the input entries, bound once for the whole run.
    void build_bulk_menus();
    void bind_bulk_keys();
    // A bulk-edit entry chosen: value_text is the text a value entry showed.
    void run_bulk_edit(bulk_choice choice, const QString &value_text);

    Parts m_parts;
    MenuRegistry m_registry;
    QHash<int, QAction *> m_actions;
    QMenu *m_download_menu = nullptr;
    QMenu *m_list_menu = nullptr;
    QMenu *m_bulk_change_menu = nullptr; // rows 0 to 18
    QMenu *m_bulk_mark_menu = nullptr;   // rows 19 and 20
    bool m_bulk_menus_stale = true;      // the value lists were collected since they were made
    std::vector<qint64> m_swatch_colours;
    // The letters the main window binds with Alt: no mnemonic takes them.
    QString m_alt_letters;
    // The context menu's entries and submenus with what the list must have for them.
    std::vector<std::pair<QAction *, ListNeed>> m_list_needs;
};

} // namespace tandora
