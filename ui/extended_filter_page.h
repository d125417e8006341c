// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filter_panel.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QStandardItemModel;

namespace tandora {

class Catalogue;
class MainList;
class Session;
class SavedFilters;
class Shell;
class UserPrompt;
struct condi;
struct filter;

// The widgets of one condition row.
struct ConditionRowControls
{
    QWidget *line = nullptr;
    QToolButton *add = nullptr;    // a new condition after this one
    QToolButton *remove = nullptr; // this condition away
    QComboBox *property = nullptr; // the property id as item data; entry 0 no property
    QComboBox *opera = nullptr;    // entry n is operator n
    QLineEdit *input = nullptr;
};

// The extended filter page at work: the condition rows show the list's current filter, value
// changes are mirrored into it and refresh the list, structural changes rebuild the rows; the
// saved filters of the collection with their commands.
class ExtendedFilterPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExtendedFilterPage)

public:
    struct Parts
    {
        const ExtendedFilterControls &controls;
        MainList &list;
        Session &session;
        Shell &shell;
        const Catalogue &catalogue;
        const Texts &texts;
        UserPrompt &prompt;
    };

    explicit ExtendedFilterPage(Parts parts, QObject *parent = nullptr);

    // The rows, boxes and their visibility from the current filter.
    void show_filter_rows();
    // The saved filter list from the collection, the given entry selected (the first when
    // none), the buttons enabled for it.
    void show_saved_filters(std::optional<size_t> selected);

    // The rows made so far; those beyond the current filter's conditions are hidden.
    const std::vector<ConditionRowControls> &rows() const { return m_rows; }

private:
    filter &current();
    void add_row();
    void set_tab_order();
    void insert_condition(size_t position);
    void remove_condition(size_t position);
    void change_condition(size_t row, const std::function<void(condi &)> &change);
    void mirror_options();
    void reset();
    void refresh();

    std::optional<size_t> selected_saved() const;
    void update_saved_buttons();
    void load_saved();
    void run_saved(bool (SavedFilters::*command)());

    Parts m_parts;
    QStandardItemModel *m_properties;
    QStandardItemModel *m_operators;
    std::vector<ConditionRowControls> m_rows;
};

} // namespace tandora
