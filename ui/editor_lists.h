// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace tandora {

class Texts;
class UserPrompt;

// The editor's tag field: one tag per line, and the buttons "+" and "−" with their popups of
// the collection's tags and of the field's own tags.
class TagField final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagField)

public:
    // Menu identifiers of the popup entries: the first entry of each popup, the others follow.
    static constexpr int first_add_id = 1242;
    static constexpr int first_remove_id = 2242;

    TagField(const Texts &texts, QWidget *parent);

    QPlainTextEdit *edit() const { return m_edit; }
    QToolButton *add_button() const { return m_add; }
    QToolButton *remove_button() const { return m_remove; }
    // The popup of the last click on "+" or "−".
    QMenu *popup() const { return m_popup; }

    // The tags of every set, gathered afresh when "+" is clicked.
    std::function<QStringList()> collection_tags;

private:
    void show_popup(bool adding);
    // The field's lines as a tag list, the tag added or removed, written back one per line.
    void change(const QString &tag, bool adding);
    QStringList field_tags() const;

    QPlainTextEdit *m_edit;
    QToolButton *m_add;
    QToolButton *m_remove;
    QMenu *m_popup;
};

// The editor's documents: the stored paths in the order shown, "+" adds chosen files, "−" the
// selected entry goes, a double click opens the file (or offers to drop a missing one).
class DocumentField final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentField)

public:
    DocumentField(const Texts &texts, QWidget *parent);

    QListWidget *list() const { return m_list; }
    QToolButton *add_button() const { return m_add; }
    QToolButton *remove_button() const { return m_remove; }

    // The home folder the stored paths abbreviate, with its trailing "/".
    void set_home(const QString &home) { m_home = home; }
    // Who is asked about a missing document; without one it stays in the list.
    void set_prompt(UserPrompt *prompt) { m_prompt = prompt; }
    // The files the user picks for "+" (a file dialog allowing several); empty when cancelled.
    std::function<QStringList()> choose_files;

    void show_documents(const QStringList &stored);
    QStringList documents() const;
    // What a double click does with an entry.
    void open_entry(QListWidgetItem *item);

private:
    void add_chosen();
    void remove_selected();

    const Texts &m_texts;
    QListWidget *m_list;
    QToolButton *m_add;
    QToolButton *m_remove;
    QString m_home;
    UserPrompt *m_prompt = nullptr;
};

} // namespace tandora
