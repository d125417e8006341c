// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/set_editor.h"
#include "properties/formatting.h"

#include <QObject>

#include <array>
#include <span>
#include <vector>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tandora {

class Clock;
class DocumentField;
class PickLists;
class TagField;
class Texts;
class UserPrompt;

// The editor's fields as widgets: one table says for every field its page, label, widget,
// value list and calendar; the pages are built, filled, read and locked by going through it.
class EditorForm final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorForm)

public:
    enum class Widget : quint8 {
        line,      // a text field
        spin,      // a spin field over the field's range
        choice,    // a drop-down whose index is the value
        check,     // a check box
        notes,     // multi-line text with word wrap
        tags,      // one tag per line, with the tag popups
        documents, // the list of document paths
    };
    enum class Icon : quint8 { none, price, sale, points };

    // The set page, then the five lower pages.
    enum Page : int { set_page, purchase_page, state_page, sale_page, notes_page, reminder_page };
    static constexpr int page_count = 6;

    struct form_field
    {
        EditField field;
        int page;              // a Page
        const char16_t *label; // language key of the row's label; nullptr: the row above goes on
        Widget widget;
        // A drop-down's entries, or the collected values a text field's pick list offers; -1:
        // none (the cashback type has entries of its own).
        int pick_row = -1;
        const char16_t *first = nullptr; // a drop-down's entry 0: a language key, else empty
        bool calendar = false;
        const char16_t *before = nullptr; // a small text in front: a literal, or "#" and a key
        const char16_t *after = nullptr;
        Icon icon = Icon::none;
        const char16_t *tip = nullptr;
        bool beside_two_rows = false; // right of this row and the one above (the item count)
    };
    static std::span<const form_field> table();

    // pages: the set page, then the five lower pages.
    EditorForm(const Texts &texts, std::span<QWidget *const> pages);
    ~EditorForm() override;

    // The collaborators of the running program; until then today is the system's and a missing
    // document is not asked about.
    void attach(const Clock &clock, UserPrompt &prompt, const QString &home);

    // The drop-downs of fixed values (start-up) and the pick lists of collected values (after
    // every content change).
    void fill_fixed(const PickLists &lists);
    void fill_collected(const PickLists &lists);
    // The money labels and the cashback type's middle entry name the current currency.
    void set_currency_symbol(const QString &symbol);

    // Every field of the set into its widget, then the template locks and the reminder status.
    void fill(const own_set &set, const NumberFormat &format);
    // Every widget back into the set.
    void read(own_set &set) const;
    // Each field's widgets enabled unless the template drop-down's code locks its group.
    void lock_template_fields();
    void refresh_reminder_status();

    QWidget *widget(EditField field) const;
    QLineEdit *line(EditField field) const;
    QComboBox *choice(EditField field) const;
    QComboBox *pick_list(EditField field) const;
    QCalendarWidget *calendar(EditField field) const;
    QLabel *label(EditField field) const;
    // Icons and small texts that go with a field's widget.
    const std::vector<QWidget *> &companions(EditField field) const;
    TagField &tags() const { return *m_tags; }
    DocumentField &documents() const { return *m_documents; }
    QLabel *reminder_status() const { return m_reminder_status; }
    // Every control in the order Tab goes through them.
    const std::vector<QWidget *> &tab_chain() const { return m_chain; }

Q_SIGNALS:
    // The user chose a template.
    void template_chosen(qint64 code);

private:
    struct field_widgets
    {
        QWidget *widget = nullptr;
        QComboBox *pick = nullptr;
        QCalendarWidget *calendar = nullptr;
        QLabel *label = nullptr;
        std::vector<QWidget *> companions;
    };
    const field_widgets &at(EditField field) const { return m_widgets[size_t(field)]; }
    void build(std::span<QWidget *const> pages);
    QWidget *make_widget(const form_field &def, QWidget *page);
    void align_labels();
    void pick_chosen(EditField field, int entry);
    void date_typed(EditField field);
    void day_chosen(EditField field);
    qint64 today() const;

    const Texts &m_texts;
    const Clock *m_clock;
    NumberFormat m_format;
    std::array<field_widgets, size_t(EditField::count)> m_widgets;
    TagField *m_tags = nullptr;
    DocumentField *m_documents = nullptr;
    QLabel *m_reminder_status = nullptr;
    std::vector<QWidget *> m_chain;
    QString m_symbol;
};

} // namespace tandora
