// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filter_panel.h"

#include <QObject>

namespace tandora {

class MainList;
class PickLists;

// The quick filter page at work: every change of a widget is mirrored into the list's quick
// filter record and the list is refreshed at once, keeping the current set.
class QuickFilterPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickFilterPage)

public:
    QuickFilterPage(const QuickFilterControls &controls, MainList &list, QObject *parent = nullptr);

    // The drop-downs of coded values (condition, state, completeness, template), once.
    void fill_coded(const PickLists &lists);
    // The drop-downs of collected values again from their rows, each on its first entry. True
    // when one of them had a value chosen: the filter changed and the list needs a refresh.
    bool refill_collected(const PickLists &lists);
    // Empties the form and refreshes the list once.
    void reset();

private:
    void mirror_field(int field);
    void mirror_choice(int choice);
    void mirror_box(int box);
    void changed();

    const QuickFilterControls &m_controls;
    MainList &m_list;
    bool m_resetting = false;
};

} // namespace tandora
