// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/set_editor.h"
#include "secondary_window.h"

#include <QPointer>

#include <optional>
#include <span>

class QLabel;
class QPushButton;
class QTabWidget;

namespace tandora {

class Clock;
class CurrencyTable;
class EditorForm;
class MainList;
class PickLists;
class Session;
class SetDataCache;
class Shell;
class Texts;
class UserPrompt;

// The set editor's window: the set panel on top, the panel of purchase, inventory, sale, notes
// and reminder below, and the buttons previous, next, commit and cancel at the bottom. It works
// on a copy of one set and blocks the main window while it is shown.
class EditorWindow final : public SecondaryWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorWindow)

public:
    static constexpr QSize content_size{640, 704};
    // The pages of the lower panel, in their order.
    enum LowerPage { purchase_page, state_page, sale_page, notes_page, reminder_page };

    // What the editor works with in the running program.
    struct Parts
    {
        Session &session;
        MainList &list;
        Shell &shell;
        const SetDataCache &cache;
        PickLists &pick_lists;
        const CurrencyTable &currencies;
        UserPrompt &prompt;
        const Clock &clock;
        QString home; // the user's home folder, with its trailing "/"
    };

    EditorWindow(const Texts &texts, QWidget *main);
    ~EditorWindow() override;
    // Until attached the window shows its controls but opens and stores nothing.
    void attach(Parts parts);

    // The set at position into the buffer, as the set edited, or as a new set when copy is set.
    void open_editor(size_t position, bool copy);
    // An empty new set, the set number field ready for typing.
    void new_set();
    // Stores the buffer (after reading the widgets), closing first when close is set; false
    // when the set number is empty (the user is told, nothing is stored).
    bool commit_editor(bool close);
    // Cancel, Escape and the close button: hides the window, after asking whether to save when
    // the widgets hold changes (Save commits as OK does, Cancel keeps the editor open). False
    // when the editor stays open.
    bool close_editor();
    // The widgets show something else than the set as it was opened or last stored.
    bool has_changes() const;
    // Shift+Return: stores and goes on with a new set.
    void store_and_new();
    // "<" and ">": stores and, unless at the first or last row, opens the neighbouring set.
    void step(int direction);
    // The list sorted the collection while the set was being edited.
    void follow_moves(std::span<const size_t> moved_from) { m_editor.follow_moves(moved_from); }

    QTabWidget *upper_panel() const { return m_upper; }
    QTabWidget *lower_panel() const { return m_lower; }
    QWidget *set_page() const;
    QWidget *lower_page(LowerPage page) const;
    QPushButton *previous_button() const { return m_previous; }
    QPushButton *next_button() const { return m_next; }
    QPushButton *commit_button() const { return m_commit; }
    QPushButton *cancel_button() const { return m_cancel; }
    // The note beside the buttons: how many of the typed set the collection has already.
    QLabel *owned_note() const { return m_owned; }
    EditorForm &form() const { return *m_form; }
    const SetEditor &editor() const { return m_editor; }

protected:
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void show_editor();
    // What the widgets show now, read into a copy of the buffer.
    own_set shown_set() const;
    void refresh_owned_note();
    void template_chosen(qint64 code);
    // Everything in the main window but its other windows, so the editor itself stays usable.
    void block_main(bool blocked);

    const Texts &m_texts;
    QPointer<QWidget> m_main;
    QTabWidget *m_upper;
    QTabWidget *m_lower;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_commit;
    QPushButton *m_cancel;
    QLabel *m_owned;
    EditorForm *m_form = nullptr;
    SetEditor m_editor;
    // The set as the widgets showed it when it was opened or last stored: read back, so that
    // what the widgets round off (decimals, blanks, the time of a date) is no change.
    own_set m_opened;
    // A set was stored since the editor opened: the list is sorted and filtered again when it
    // closes.
    bool m_stored_since_open = false;
    std::optional<Parts> m_parts;
};

} // namespace tandora
