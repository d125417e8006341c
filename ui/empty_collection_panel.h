// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QPushButton;

namespace tandora {

class Texts;

// What a collection without sets shows over the empty list: that it is empty, and the three
// ways to fill it (a new set, an import, another collection) as buttons. It stays centred in
// the widget it is placed over and passes clicks elsewhere to it.
class EmptyCollectionPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyCollectionPanel)

public:
    // Placed over area, which it follows in size.
    EmptyCollectionPanel(const Texts &texts, QWidget *area);

    // The import button opens the menu that holds this entry (the import formats).
    void offer_menu_of(const QAction *import_entry);

    QPushButton *add_button() const { return m_add; }
    QPushButton *import_button() const { return m_import; }
    QPushButton *open_button() const { return m_open; }
    QLabel *heading() const { return m_heading; }

Q_SIGNALS:
    // The command of a button: a new set or opening a collection.
    void command_chosen(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_area;
    QLabel *m_heading;
    QPushButton *m_add;
    QPushButton *m_import;
    QPushButton *m_open;
};

} // namespace tandora
