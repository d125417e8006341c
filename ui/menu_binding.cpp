// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_binding.h"

#include "app/list_menu.h"
#include "bulk_menus.h"
#include "core/commands.h"
#include "editing/pick_lists.h"
#include "main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <utility>

namespace tandora {

namespace {

// Shift+Alt+A to Shift+Alt+Z open the first 26 links of the current set.
constexpr int link_shortcut_count = 26;

// A text shown in a menu: an "&" is text there, not a mnemonic.
QString menu_text(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

MenuBinding::MenuBinding(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
    build_menus();
}

void MenuBinding::build_menus()
{
    MainWindow &main = m_parts.main;
    for (const menu_title &title : main_menu_bar(m_parts.texts, m_parts.currencies)) {
        QMenu *menu = main.menuBar()->addMenu(title.title);
        add_nodes(menu, MenuId::menu_bar, title.items);
    }
    m_download_menu = new QMenu(&main);
    add_nodes(m_download_menu, MenuId::download_options,
              tandora::download_options_menu(m_parts.texts));
    // The links menu changes with the current set; its shortcuts are bound once and reach the
    // links of whatever set is current when they are pressed.
    for (int n = 0; n < link_shortcut_count; ++n) {
        menu_node node;
        node.id = cmd::set_link + n;
        node.shortcut = key::shift | key::alt | key::letter(char('A' + n));
        register_entry(WindowId::main, MenuId::set_links, nullptr, node);
    }
    m_list_menu = new QMenu(&main);
    for (const menu_node &node : list_context_menu(m_parts.texts)) {
        switch (node.kind) {
        case menu_node::Kind::separator:
            m_list_menu->addSeparator();
            break;
        case menu_node::Kind::submenu: {
            QMenu *sub = m_list_menu->addMenu(node.text);
            if (node.id == bulk_submenu_change)
                m_bulk_change_menu = sub;
            else if (node.id == bulk_submenu_mark)
                m_bulk_mark_menu = sub;
            else
                add_nodes(sub, MenuId::list_context, node.children);
            break;
        }
        case menu_node::Kind::entry:
            register_entry(WindowId::main, MenuId::list_context, m_list_menu, node,
                           !key_bound_by_list(node.id));
            break;
        }
    }
    // A right click shows the value lists as they are at that moment.
    connect(m_list_menu, &QMenu::aboutToShow, this, &MenuBinding::build_bulk_menus);
    bind_bulk_keys();
    for (const key_binding &binding : shortcuts_without_menu()) {
        menu_node node;
        node.id = binding.id;
        node.shortcut = binding.shortcut;
        register_entry(binding.window, MenuId::none, nullptr, node);
    }
}

QMenu *MenuBinding::list_menu()
{
    build_bulk_menus();
    return m_list_menu;
}

void MenuBinding::set_checked(int id, bool checked)
{
    if (QAction *a = m_actions.value(id); a && a->isCheckable())
        a->setChecked(checked);
}

void MenuBinding::set_entry(int id, const QString &text, bool enabled)
{
    QAction *a = m_actions.value(id);
    if (!a)
        return;
    int shortcut = 0;
    for (const registry_record &r : m_registry.find(id)) {
        if (r.menu != MenuId::none) {
            shortcut = r.shortcut;
            break;
        }
    }
    a->setText(menu_text(entry_text(text, shortcut)));
    a->setEnabled(enabled);
}

QAction *MenuBinding::add_link_entry(QMenu *menu, const QIcon &icon, const QString &text, int id)
{
    QAction *action = menu->addAction(icon, menu_text(text));
    connect(action, &QAction::triggered, this, [this, id] { m_parts.run(id); });
    return action;
}

void MenuBinding::build_bulk_menus()
{
    // Made when shown rather than with every change of the contents: with thousands of
    // distinct values a bulk edit would otherwise spend its time on menu entries nobody sees.
    if (!std::exchange(m_bulk_menus_stale, false))
        return;
    const auto choose = [this](const bulk_choice &choice, const QString &value_text) {
        run_bulk_edit(choice, value_text);
    };
    for (QMenu *menu : {m_bulk_change_menu, m_bulk_mark_menu}) {
        // The rows' submenus belong to the menu but are no actions of it: clear() leaves them.
        qDeleteAll(menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
        menu->clear();
    }
    fill_bulk_menu(m_bulk_change_menu, m_parts.pick_lists, m_parts.texts, pick::template_code,
                   pick::tags_remove, choose);
    fill_bulk_menu(m_bulk_mark_menu, m_parts.pick_lists, m_parts.texts, pick::markers,
                   pick::colours, choose);
}

void MenuBinding::bind_bulk_keys()
{
    // The keys ask for a row's input whatever the menu holds; they work while it is closed.
    for (int row = 0; row < bulk_row_count; ++row) {
        const int code = bulk_input_shortcut(row);
        if (code == 0)
            continue;
        auto *shortcut = new QShortcut(key_sequence(code), &m_parts.main);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, row] {
            run_bulk_edit({row, bulk_choice::Entry::input, 0}, QString());
        });
    }
}

void MenuBinding::run_bulk_edit(bulk_choice choice, const QString &value_text)
{
    if (m_swatch_colours.empty())
        m_swatch_colours = swatch_colours();
    if (choice.entry == bulk_choice::Entry::value) {
        // A menu left open while the lists were collected again shows the values as they were:
        // an entry stands for the text it showed, wherever that text is now.
        const pick_row &row = m_parts.pick_lists.row(choice.row);
        if (choice.value > row.count || row.texts[qsizetype(choice.value)] != value_text) {
            const qsizetype at = row.texts.indexOf(value_text, 1);
            if (at < 1)
                return;
            choice.value = at;
        }
    }
    m_parts.bulk_edit(choice, m_swatch_colours);
}

void MenuBinding::add_nodes(QMenu *menu, MenuId id, const std::vector<menu_node> &nodes)
{
    for (const menu_node &node : nodes) {
        switch (node.kind) {
        case menu_node::Kind::separator:
            menu->addSeparator();
            break;
        case menu_node::Kind::submenu:
            add_nodes(menu->addMenu(node.text), id, node.children);
            break;
        case menu_node::Kind::entry:
            register_entry(WindowId::main, id, menu, node);
            break;
        }
    }
}

// The one registration of an entry and its shortcut.
QAction *MenuBinding::register_entry(WindowId window, MenuId menu, QMenu *target,
                                     const menu_node &node, bool bind_key)
{
    m_registry.add({window, menu, node.id, node.text, node.shortcut});
    QAction *action = nullptr;
    const int id = node.id;
    if (target) {
        action = target->addAction(menu_text(entry_text(node.text, node.shortcut)));
        action->setEnabled(!node.disabled);
        action->setCheckable(node.checkable);
        connect(action, &QAction::triggered, this, [this, id] { m_parts.run(id); });
        if (!m_actions.contains(id))
            m_actions.insert(id, action);
    }
    if (node.shortcut != 0 && bind_key) {
        auto *shortcut = new QShortcut(key_sequence(node.shortcut), m_parts.window_widget(window));
        // Qt counts a tool window as part of the window it belongs to: with the window context
        // the main window's Escape, F1 and F5 would collide with those of the minifigure and
        // text windows, and neither would work. The main window's keys therefore count only
        // while its own widgets have the focus.
        shortcut->setContext(window == WindowId::main ? Qt::WidgetWithChildrenShortcut
                                                      : Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, id] { m_parts.run(id); });
    }
    return action;
}

} // namespace tandora
