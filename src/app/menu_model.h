// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/menu_keys.h"

#include <QString>

#include <span>
#include <vector>

namespace tandora {

class CurrencyTable;
class Texts;

// The windows shortcuts belong to, and the menus entries go to.
enum class WindowId : int {
    editor = 0,
    columns = 1,
    figures = 2,
    text = 3,
    main = 4,
    statistics = 5,
};
enum class MenuId : int {
    none = -1, // a shortcut without menu entry
    menu_bar = 0,
    download_options = 1,
    list_context = 2,
    tag_popup = 3,
    set_links = 4,
    figure_links = 5,
};

// One node of a menu: an entry, a separator or a submenu with its own nodes.
struct menu_node
{
    enum class Kind { entry, separator, submenu };
    Kind kind = Kind::entry;
    int id = -1;
    QString text; // the entry's or the submenu's title, without the shortcut
    int shortcut = 0;
    bool disabled = false;
    bool checkable = false; // carries a tick mark kept in step with the collection
    bool radio = false;     // one of a choice: the radio entries next to each other exclude
                            // one another
    std::vector<menu_node> children;
};

struct menu_title
{
    QString title;
    std::vector<menu_node> items;
};

// The menu bar in its order: File, Edit, Format, View, Statusbar, Statistic, Window and Help, with
// the Format submenus generated from the masks, separators and currencies. Entries that ask for
// more before they act (a file, a folder, a value) end in "…".
std::vector<menu_title> main_menu_bar(const Texts &texts, const CurrencyTable &currencies);
// The download options popup of the set info panel.
std::vector<menu_node> download_options_menu(const Texts &texts);

// Shortcuts that have no menu entry, by window.
struct key_binding
{
    WindowId window;
    int id;
    int shortcut;
};
std::span<const key_binding> shortcuts_without_menu();

// The letters the main window binds with Alt alone (Alt+S), upper-case, each once, in the order
// met: those of the menu bar, of the list's context menu and of the keys without a menu entry.
// No mnemonic takes them, or Alt and the letter would mean two things.
QString alt_letters_of(const std::vector<menu_title> &menu_bar,
                       const std::vector<menu_node> &list_menu);

// The registry of every entry and shortcut made, in the order made, kept for the whole run.
struct registry_record
{
    WindowId window;
    MenuId menu;
    int id;
    QString text;
    int shortcut;
};

class MenuRegistry final
{
public:
    void add(const registry_record &record) { m_records.push_back(record); }
    const std::vector<registry_record> &records() const { return m_records; }
    // The records of an id (an id may be registered more than once, e.g. two keys).
    std::vector<registry_record> find(int id) const;

private:
    std::vector<registry_record> m_records;
};

} // namespace tandora
