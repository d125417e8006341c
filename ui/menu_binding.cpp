// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_binding.h"

#include "app/list_menu.h"
#include "bulk_menus.h"
#include "core/commands.h"
#include "editing/pick_lists.h"
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTableView>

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

// The texts of one menu's entries and submenus (not its separators) with their mnemonics.
QStringList labels_of(const std::vector<menu_node> &nodes, const QString &taken)
{
    QStringList texts;
    QList<QChar> own;
    for (const menu_node &node : nodes) {
        if (node.kind == menu_node::Kind::separator)
            continue;
        texts.append(node.text);
        own.append(alt_letter(node.shortcut));
    }
    return with_mnemonics(texts, taken, own, Avoid::where_possible);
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
    const std::vector<menu_title> bar = main_menu_bar(m_parts.texts, m_parts.currencies);
    const std::vector<menu_node> list_nodes = list_context_menu(m_parts.texts);
    // Mnemonics keep away from the letters the window binds with Alt itself.
    m_alt_letters = alt_letters_of(bar, list_nodes);

    QStringList titles;
    for (const menu_title &title : bar)
        titles.append(title.title);
    titles = with_mnemonics(titles, m_alt_letters);
    for (size_t n = 0; n < bar.size(); ++n) {
        QMenu *menu = main.menuBar()->addMenu(titles[qsizetype(n)]);
        add_nodes(menu, MenuId::menu_bar, bar[n].items);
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
        register_entry(WindowId::main, MenuId::set_links, nullptr, node, QString());
    }
    m_list_menu = new QMenu(&main);
    const QStringList labels = labels_of(list_nodes, m_alt_letters);
    qsizetype label = 0;
    for (const menu_node &node : list_nodes) {
        QAction *action = nullptr;
        switch (node.kind) {
        case menu_node::Kind::separator:
            m_list_menu->addSeparator();
            continue;
        case menu_node::Kind::submenu: {
            QMenu *sub = m_list_menu->addMenu(labels[label++]);
            action = sub->menuAction();
            if (node.id == bulk_submenu_change)
                m_bulk_change_menu = sub;
            else if (node.id == bulk_submenu_mark)
                m_bulk_mark_menu = sub;
            else
                add_nodes(sub, MenuId::list_context, node.children);
            break;
        }
        case menu_node::Kind::entry:
            action = register_entry(WindowId::main, MenuId::list_context, m_list_menu, node,
                                    labels[label++]);
            break;
        }
        m_list_needs.push_back({action, list_entry_need(node.id)});
    }
    // A right click shows the value lists as they are at that moment.
    connect(m_list_menu, &QMenu::aboutToShow, this, &MenuBinding::build_bulk_menus);
    bind_bulk_keys();
    for (const key_binding &binding : shortcuts_without_menu()) {
        menu_node node;
        node.id = binding.id;
        node.shortcut = binding.shortcut;
        register_entry(binding.window, MenuId::none, nullptr, node, QString());
    }
}

QMenu *MenuBinding::list_menu()
{
    build_bulk_menus();
    // Entries that need a current set or a selection are of no use without one.
    const QTableView *view = m_parts.main.set_list();
    const bool rows = view->model() && view->model()->rowCount() > 0;
    const bool current = rows && view->currentIndex().isValid();
    const bool selection = rows && view->selectionModel()->hasSelection();
    for (const auto &[action, need] : m_list_needs) {
        switch (need) {
        case ListNeed::nothing:
            action->setEnabled(true);
            break;
        case ListNeed::rows:
            action->setEnabled(rows);
            break;
        case ListNeed::selection:
            action->setEnabled(selection);
            break;
        case ListNeed::current:
            action->setEnabled(current);
            break;
        }
    }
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
    // The entry keeps its mnemonic through the changes of its text ("Undo", "Undo Delete").
    a->setText(entry_text(with_mnemonic(text, mnemonic_of(a->text())), shortcut, m_parts.texts));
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
    const QStringList labels = labels_of(nodes, m_alt_letters);
    qsizetype label = 0;
    // Radio entries next to each other (separators between them allowed) form one choice.
    QActionGroup *choice = nullptr;
    for (const menu_node &node : nodes) {
        switch (node.kind) {
        case menu_node::Kind::separator:
            menu->addSeparator();
            break;
        case menu_node::Kind::submenu:
            choice = nullptr;
            add_nodes(menu->addMenu(labels[label++]), id, node.children);
            break;
        case menu_node::Kind::entry: {
            QAction *action = register_entry(WindowId::main, id, menu, node, labels[label++]);
            if (!node.radio) {
                choice = nullptr;
                break;
            }
            if (!choice)
                choice = new QActionGroup(menu);
            choice->addAction(action);
            break;
        }
        }
    }
}

// The one registration of an entry and its shortcut; label is the entry's text as the menu shows
// it (with its mnemonic), before the shortcut.
QAction *MenuBinding::register_entry(WindowId window, MenuId menu, QMenu *target,
                                     const menu_node &node, const QString &label)
{
    m_registry.add({window, menu, node.id, node.text, node.shortcut});
    QAction *action = nullptr;
    const int id = node.id;
    if (target) {
        action = target->addAction(entry_text(label, node.shortcut, m_parts.texts));
        action->setEnabled(!node.disabled);
        action->setCheckable(node.checkable);
        connect(action, &QAction::triggered, this, [this, id] { m_parts.run(id); });
        if (!m_actions.contains(id))
            m_actions.insert(id, action);
    }
    if (node.shortcut != 0) {
        QWidget *owner = m_parts.window_widget(window);
        // Qt counts a tool window as part of the window it belongs to: with the window context
        // the main window's Escape, F1 and F5 would collide with those of the minifigure and
        // text windows, and neither would work. The main window's keys therefore count only
        // while its own widgets have the focus, and some only while the list has it.
        Qt::ShortcutContext context =
            window == WindowId::main ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut;
        if (window == WindowId::main && key_belongs_to_list(id)) {
            owner = m_parts.main.set_list();
            context = Qt::WidgetShortcut;
        }
        auto *shortcut = new QShortcut(key_sequence(node.shortcut), owner);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this, [this, id] { m_parts.run(id); });
    }
    return action;
}

} // namespace tandora
