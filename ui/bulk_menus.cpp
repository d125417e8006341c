// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bulk_menus.h"

#include "app/list_menu.h"
#include "app/menu_model.h"
#include "artwork.h"
#include "editing/pick_lists.h"

#include <QAction>
#include <QMenu>

namespace tandora {

namespace {

// The picture of value j of a row; the submenu's title shows value 1's.
QIcon value_icon(const pick_row &row, qint64 j)
{
    switch (row.images) {
    case pick_row::Images::marker_icons:
        return artwork::marker_icon(j);
    case pick_row::Images::row_colours:
        return artwork::row_colour_swatch(int(j));
    case pick_row::Images::none:
        break;
    }
    return QIcon();
}

// An "&" in a value is text, not a mnemonic.
QString entry_label(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void fill_bulk_menu(QMenu *menu, const PickLists &lists, const Texts &texts, int first, int last,
                    const BulkChooser &choose)
{
    for (int r = first; r <= last && r < bulk_row_count; ++r) {
        const pick_row &row = lists.row(r);
        QMenu *sub = menu->addMenu(value_icon(row, 1), entry_label(row.title));
        for (const bulk_menu_entry &e : bulk_menu_entries(lists, texts, r)) {
            QAction *action = nullptr;
            QString value_text;
            switch (e.choice.entry) {
            case bulk_choice::Entry::input:
                // The input entry asks for the value: its text ends in "…".
                action = sub->addAction(
                    entry_label(entry_text(e.text + u'\u2026', bulk_input_shortcut(r), texts)));
                break;
            case bulk_choice::Entry::remove:
                action = sub->addAction(entry_label(e.text));
                if (row.count > 0)
                    sub->addSeparator();
                break;
            case bulk_choice::Entry::value:
                value_text = e.text;
                action = sub->addAction(value_icon(row, e.choice.value), entry_label(e.text));
                break;
            }
            // The entry's number as the menu counts them, for a look at the menu; the choice is
            // bound below.
            action->setData(e.id);
            const bulk_choice choice = e.choice;
            QObject::connect(action, &QAction::triggered, menu,
                             [choose, choice, value_text] { choose(choice, value_text); });
        }
    }
}

std::vector<qint64> swatch_colours()
{
    std::vector<qint64> colours;
    for (int i = 0; i < artwork::row_colour_count(); ++i)
        colours.push_back(artwork::row_colour(i));
    return colours;
}

} // namespace tandora
