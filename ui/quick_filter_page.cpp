// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quick_filter_page.h"

#include "artwork.h"
#include "editing/pick_lists.h"
#include "main_list.h"
#include "pick_combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace tandora {

// Every widget is wired the same way: its signal copies that one widget's state, by index, into
// the matching slot of the list's quick filter record, then asks for a refresh.
QuickFilterPage::QuickFilterPage(const QuickFilterControls &controls, MainList &list,
                                 QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_list(list)
{
    for (int i = 0; i < QuickFilter::field_count; ++i) {
        connect(controls.fields[size_t(i)], &QLineEdit::textChanged, this, [this, i] {
            mirror_field(i);
            changed();
        });
    }
    for (int i = 0; i < QuickFilter::choice_count; ++i) {
        // A choice and its negation box share one handler, so toggling the box rewrites the whole
        // pick from both widgets; only choices with a non-null negation box get the second
        // connection.
        const auto mirror = [this, i] {
            mirror_choice(i);
            changed();
        };
        connect(controls.choices[size_t(i)], &QComboBox::currentIndexChanged, this, mirror);
        if (QCheckBox *negation = controls.negations[size_t(i)])
            connect(negation, &QCheckBox::toggled, this, mirror);
    }
    for (int i = 0; i < QuickFilter::box_count; ++i) {
        connect(controls.boxes[size_t(i)], &QCheckBox::toggled, this, [this, i] {
            mirror_box(i);
            changed();
        });
    }
    connect(controls.reset, &QToolButton::clicked, this, &QuickFilterPage::reset);
}

void QuickFilterPage::mirror_field(int field)
{
    m_list.quick_filter().fields[size_t(field)] = m_controls.fields[size_t(field)]->text();
}

void QuickFilterPage::mirror_choice(int choice)
{
    const QComboBox *combo = m_controls.choices[size_t(choice)];
    const QCheckBox *negation = m_controls.negations[size_t(choice)];
    QuickFilter::pick &pick = m_list.quick_filter().choices[size_t(choice)];
    const int entry = combo->currentIndex();
    // An empty combo reports index -1, which is stored as entry 0, the same as the first entry;
    // only an index above 0 carries text, so index 3 stores entry 3 with that item's text.
    pick.entry = std::max(entry, 0);
    pick.text = entry > 0 ? combo->itemText(entry) : QString();
    // Without a negation box the pick is never negated.
    pick.negated = negation && negation->isChecked();
}

void QuickFilterPage::mirror_box(int box)
{
    m_list.quick_filter().boxes[size_t(box)] = m_controls.boxes[size_t(box)]->isChecked();
}

void QuickFilterPage::changed()
{
    // While reset() clears the widgets, each of their signals lands here; skipping the refresh
    // then keeps it to one.
    if (!m_resetting)
        m_list.refresh_list();
}

void QuickFilterPage::fill_coded(const PickLists &lists)
{
    for (const quick_choice_def &def : quick_choice_table()) {
        // Collected choices are filled by refill_collected() instead.
        if (def.collected)
            continue;
        QComboBox *combo = m_controls.choices[def.choice];
        fill_pick_combo(combo, lists.row(def.pick_row), combo->itemText(0));
        // Entry n stands for template code n.
        if (def.choice == QuickFilter::template_code) {
            // Icons start at code 1, so entry 0 keeps none.
            for (int code = 1; code < combo->count(); ++code)
                combo->setItemIcon(code, artwork::template_icon(code));
        }
        // The record is brought in line with the combo's index as it stands after filling.
        mirror_choice(def.choice);
    }
}

bool QuickFilterPage::refill_collected(const PickLists &lists)
{
    QuickFilter &filter = m_list.quick_filter();
    bool chosen = false;
    for (const quick_choice_def &def : quick_choice_table()) {
        if (!def.collected)
            continue;
        // Read from the record before it is cleared, so a choice made earlier is seen even though
        // the combo is refilled.
        chosen = chosen || filter.choices[def.choice].entry != 0;
        QComboBox *combo = m_controls.choices[def.choice];
        fill_pick_combo(combo, lists.row(def.pick_row), combo->itemText(0));
    }
    // No refresh here: the caller refreshes when true comes back.
    filter.clear_collected();
    return chosen;
}

void QuickFilterPage::reset()
{
    // The widgets mirror themselves as they are cleared; the list follows once at the end.
    m_resetting = true;
    for (QLineEdit *field : m_controls.fields)
        field->clear();
    for (QComboBox *choice : m_controls.choices)
        choice->setCurrentIndex(0);
    for (QCheckBox *negation : m_controls.negations) {
        if (negation)
            negation->setChecked(false);
    }
    for (QCheckBox *box : m_controls.boxes)
        box->setChecked(false);
    m_resetting = false;
    // Runs even when every widget was already empty.
    m_list.refresh_list();
}

} // namespace tandora
