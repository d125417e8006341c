// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/add_sets.h"

#include <QFrame>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;

namespace tandora {

class MainList;
class Program;
class Shell;

// The bar above the list for adding sets in a burst: a field that takes a set number, a barcode
// (a scanner types the digits and Return) or words of a name, proposes matching sets while the
// user types, and adds the chosen one on Return with the template beside it, keeping the focus
// for the next one. With "Download after adding" ticked, the sets added are downloaded in one
// job once the user pauses.
class AddBar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddBar)

public:
    struct Parts
    {
        Program &program;
        Shell &shell;
        MainList &list;
        QWidget *window;                           // the proposals lie over its contents
        std::function<void(const QString &)> note; // a passing note in the status bar
        std::function<void()> to_list;             // the focus back to the list
    };
    // The pause after the last add before the sets added are downloaded.
    static constexpr int download_pause_ms = 4000;

    explicit AddBar(Parts parts, QWidget *parent = nullptr);

    // Ctrl+K: the field takes the focus, its text selected.
    void focus_field();
    // Return in the field: adds the proposal chosen with the arrow keys, else what the text means.
    void add_now();

    QLineEdit *field() const { return m_field; }
    QComboBox *template_box() const { return m_template; }
    QCheckBox *download_box() const { return m_download; }
    QListWidget *proposals() const { return m_proposals; }
    // The last message: what was added, or why nothing was.
    QString message() const;
    // The sets added that wait for the pause to be downloaded.
    const QStringList &pending_downloads() const { return m_pending; }
    // The pause is over: the sets waiting are downloaded (later, when a job runs now).
    void download_pending();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void propose(const QString &text);
    void place_proposals();
    void hide_proposals();
    void move_choice(int step);
    void add(const std::optional<QString> &chosen);
    void show_message(const QString &text, bool warning);
    void fit_message();
    // Whether the user has a Brickset key of their own, which downloads after adding need.
    bool own_key() const;

    Parts m_parts;
    SetAdder m_adder;
    QLabel *m_label;
    QLineEdit *m_field;
    QComboBox *m_template;
    QCheckBox *m_download;
    QLabel *m_message;
    QString m_message_text; // as said; the label may show it shortened
    QListWidget *m_proposals;
    QTimer *m_pause;
    QStringList m_pending;
    bool m_chosen = false; // a proposal was chosen with the arrow keys
};

} // namespace tandora
