// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// The set editor's fields: page, label, widget and what goes before and after each; and the
// values of a set put into the widgets and read back.
#include "editor_form.h"

#include "editing/pick_lists.h"
#include "editing/set_editor.h"
#include "editor_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>

#include <iterator>

namespace tandora {

namespace {

using F = EditField;
using W = EditorForm::Widget;
using I = EditorForm::Icon;
using P = EditorForm::Page;
// Short page names for the table below, taken from EditorForm::Page.
constexpr int set_page = P::set_page, purchase = P::purchase_page, state = P::state_page,
              sale = P::sale_page, notes = P::notes_page, reminder = P::reminder_page;

// clang-format off
constexpr EditorForm::form_field fields[] = {
    {.field = F::number, .page = set_page, .label = u"VAL_Setnum", .widget = W::line},
    {.field = F::version, .page = set_page, .label = nullptr, .widget = W::spin, .before = u"-"},
    {.field = F::state, .page = set_page, .label = u"VAL_State", .widget = W::choice,
     .pick_row = pick::state},
    {.field = F::template_code, .page = set_page, .label = nullptr, .widget = W::choice,
     .pick_row = pick::template_code, .first = u"templ_0", .before = u"<"},
    {.field = F::mygroup, .page = set_page, .label = u"VAL_Mygroup", .widget = W::line,
     .pick_row = pick::mygroup},

    {.field = F::purc_condition, .page = purchase, .label = u"VAL_P_Condition", .widget = W::choice,
     .pick_row = pick::condition},
    {.field = F::purc_platform, .page = purchase, .label = u"VAL_P_Platform", .widget = W::line,
     .pick_row = pick::platform},
    {.field = F::purc_person, .page = purchase, .label = u"VAL_P_Person", .widget = W::line,
     .pick_row = pick::purchase_person},
    {.field = F::purc_date, .page = purchase, .label = u"VAL_P_Date", .widget = W::line,
     .calendar = true},
    {.field = F::purc_number, .page = purchase, .label = u"VAL_P_Number", .widget = W::line},
    {.field = F::purc_price, .page = purchase, .label = u"VAL_P_Price", .widget = W::line,
     .icon = I::price},
    {.field = F::purc_shipc, .page = purchase, .label = u"VAL_P_Shipc", .widget = W::line,
     .after = u"/", .icon = I::price},
    {.field = F::purc_costs, .page = purchase, .label = u"VAL_P_Costs", .widget = W::line,
     .after = u"/", .icon = I::price},
    {.field = F::purc_items, .page = purchase, .label = nullptr, .widget = W::spin,
     .tip = u"tip_teiler", .beside_two_rows = true},
    {.field = F::vip_points_get, .page = purchase, .label = u"VAL_VIP", .widget = W::line,
     .icon = I::points, .tip = u"tip_vip_get"},
    {.field = F::vip_points_sub, .page = purchase, .label = nullptr, .widget = W::line,
     .icon = I::points, .tip = u"tip_vip_lost"},
    {.field = F::cashback, .page = purchase, .label = u"VAL_Cashback", .widget = W::line,
     .icon = I::points},
    {.field = F::cashback_type, .page = purchase, .label = nullptr, .widget = W::choice,
     .before = u"#IN"},

    {.field = F::location, .page = state, .label = u"VAL_Location", .widget = W::line,
     .pick_row = pick::location},
    {.field = F::addition, .page = state, .label = u"VAL_Addition", .widget = W::line,
     .pick_row = pick::addition},
    {.field = F::completeness, .page = state, .label = u"VAL_Completeness", .widget = W::choice,
     .pick_row = pick::completeness},
    {.field = F::altern_pieces, .page = state, .label = u"VAL_Altparts", .widget = W::line},
    {.field = F::packaging, .page = state, .label = u"VAL_Packaging", .widget = W::choice,
     .pick_row = pick::packaging, .first = u"present_0"},
    {.field = F::instructions, .page = state, .label = u"VAL_Instructions", .widget = W::choice,
     .pick_row = pick::instructions, .first = u"present_0"},
    {.field = F::sales_value, .page = state, .label = u"VAL_Sales_Value", .widget = W::line,
     .icon = I::sale},
    {.field = F::to_sell, .page = state, .label = nullptr, .widget = W::check,
     .first = u"VAL_To_Sell"},

    {.field = F::sell_condition, .page = sale, .label = u"VAL_S_Condition", .widget = W::choice,
     .pick_row = pick::condition},
    {.field = F::sell_platform, .page = sale, .label = u"VAL_S_Platform", .widget = W::line,
     .pick_row = pick::platform},
    {.field = F::sell_person, .page = sale, .label = u"VAL_S_Person", .widget = W::line,
     .pick_row = pick::sale_person},
    {.field = F::sell_date, .page = sale, .label = u"VAL_S_Date", .widget = W::line,
     .calendar = true},
    {.field = F::sell_number, .page = sale, .label = u"VAL_S_Number", .widget = W::line},
    {.field = F::sell_price, .page = sale, .label = u"VAL_S_Price", .widget = W::line,
     .icon = I::sale},
    {.field = F::sell_shipc, .page = sale, .label = u"VAL_S_Shipc", .widget = W::line,
     .after = u"/", .icon = I::sale},
    {.field = F::sell_costs, .page = sale, .label = u"VAL_S_Costs", .widget = W::line,
     .after = u"/", .icon = I::sale},
    {.field = F::sell_items, .page = sale, .label = nullptr, .widget = W::spin,
     .tip = u"tip_teiler", .beside_two_rows = true},

    {.field = F::notes, .page = notes, .label = u"VAL_Notes", .widget = W::notes},
    {.field = F::mytags, .page = notes, .label = u"VAL_Mytags", .widget = W::tags},
    {.field = F::documents, .page = notes, .label = u"VAL_Documents", .widget = W::documents},

    {.field = F::reminder_date, .page = reminder, .label = u"VAL_Reminder", .widget = W::line,
     .calendar = true},
};
// clang-format on
static_assert(std::size(fields) == size_t(EditField::count));

} // namespace

// The table's order sets the order of rows on each page and the Tab order. The static_assert above
// checks that it has one row per EditField, while m_widgets is indexed by the field, not by table
// position.
std::span<const EditorForm::form_field> EditorForm::table()
{
    return fields;
}

// The number format is stored first, because date_typed parses with it and read later stores with
// it.
void EditorForm::fill(const own_set &set, const NumberFormat &format)
{
    m_format = format;
    // Each table row is filled according to its widget kind, and the switch has a case for every
    // kind.
    for (const form_field &def : table()) {
        QWidget *widget = at(def.field).widget;
        switch (def.widget) {
        case W::line:
            static_cast<QLineEdit *>(widget)->setText(field_text(set, def.field, format));
            // An unchanged text gives no signal, but the calendar must show its date (or today).
            if (def.calendar)
                date_typed(def.field);
            break;
        case W::spin:
            // The field's code goes into the spin box cut to int, and QSpinBox keeps the value
            // within the range set in make_widget.
            static_cast<QSpinBox *>(widget)->setValue(int(field_code(set, def.field)));
            break;
        case W::choice: {
            auto *combo = static_cast<QComboBox *>(widget);
            const qint64 code = field_code(set, def.field);
            // A code outside the entries falls back to entry 0; for example, with five entries,
            // code 7 or -1 shows entry 0.
            combo->setCurrentIndex(code >= 0 && code < combo->count() ? int(code) : 0);
            break;
        }
        case W::check:
            // Any nonzero code checks the box.
            static_cast<QCheckBox *>(widget)->setChecked(field_code(set, def.field) != 0);
            break;
        case W::notes:
        case W::tags:
            // Notes and tags both hold their text in a QPlainTextEdit, so they share one path.
            static_cast<QPlainTextEdit *>(widget)->setPlainText(field_text(set, def.field, format));
            break;
        case W::documents:
            // Documents go through the document field, which shows the list.
            m_documents->show_documents(field_list(set, def.field));
            break;
        }
    }
    // Runs once every widget holds the set's values: the template drop-down now decides which
    // groups are locked, and the reminder date decides the status line.
    lock_template_fields();
    refresh_reminder_status();
}

// The reverse of fill, through the same table. Text fields are stored with the format of the last
// fill, and the set gets every field, changed or not.
void EditorForm::read(own_set &set) const
{
    for (const form_field &def : table()) {
        const QWidget *widget = at(def.field).widget;
        switch (def.widget) {
        case W::line:
            store_field_text(set, def.field, static_cast<const QLineEdit *>(widget)->text(),
                             m_format);
            break;
        case W::spin:
            // The spin box value is already within its range, so it is stored as is.
            store_field_code(set, def.field, static_cast<const QSpinBox *>(widget)->value());
            break;
        case W::choice:
            // An empty selection (-1) is stored as 0.
            store_field_code(set, def.field,
                             std::max(0, static_cast<const QComboBox *>(widget)->currentIndex()));
            break;
        case W::check:
            // A check box stores 1 or 0.
            store_field_code(set, def.field,
                             static_cast<const QCheckBox *>(widget)->isChecked() ? 1 : 0);
            break;
        case W::notes:
        case W::tags:
            store_field_text(set, def.field,
                             static_cast<const QPlainTextEdit *>(widget)->toPlainText(), m_format);
            break;
        case W::documents:
            // Stores the document list as the document field now holds it, after any adds and
            // removes.
            store_field_list(set, def.field, m_documents->documents());
            break;
        }
    }
}

} // namespace tandora
