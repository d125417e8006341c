// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_model.h"

#include "core/commands.h"
#include "core/texts.h"
#include "properties/currency_table.h"
#include "properties/formatting.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <iterator>

namespace tandora {

namespace {

// ---- Menu tables ----------------------------------------------------------------------------

struct generated_item
{
    // The id the generator chose for this item.
    int id;
    // Final text: build passes it to make_entry as it is, without looking it up in the language.
    QString text;
};

// A list of entries made at build time from the current texts and currencies.
using generator = std::vector<generated_item> (*)(int first_id, const Texts &texts,
                                                  const CurrencyTable &currencies);

// Ignores the texts and currencies and numbers list()'s strings from first_id. For example,
// info_width_texts gives "1" to "9" with ids cmd::info_width_1 to cmd::info_width_1 + 8.
template<QStringList (*list)()>
std::vector<generated_item> numbered(int first_id, const Texts &, const CurrencyTable &)
{
    std::vector<generated_item> items;
    int id = first_id;
    for (const QString &text : list())
        items.push_back({id++, text});
    return items;
}

// Each id comes from the item's row rather than a running counter. Any gaps in the rows therefore
// carry into the ids.
std::vector<generated_item> currency_items(int first_id, const Texts &texts,
                                           const CurrencyTable &currencies)
{
    std::vector<generated_item> items;
    for (const currency_menu_item &item : currency_menu_items(currencies, texts))
        items.push_back({first_id + item.row, item.text});
    return items;
}

// Plain digits 1 to 9, the same in every language.
QStringList info_width_texts()
{
    QStringList texts;
    for (int n = 1; n <= 9; ++n)
        texts.append(QString::number(n));
    return texts;
}

// open and close bracket a submenu, and generated expands into several entries when the menu is
// built.
enum class row_kind : unsigned char { open, entry, separator, close, generated };

// radio: one of a choice (ticked, the others of the choice not); dialog: the entry asks for
// more before it acts, and its text ends in "…".
enum row_flag : unsigned { disabled = 1, checkable = 2, radio = 2 | 4, dialog = 8 };

// A row of a flat table in which open/close pairs express nesting. The constexpr helpers below
// fill it by position, so they depend on the field order kind, id, text, shortcut, flags,
// generate, separators_after.
struct menu_row
{
    row_kind kind;
    int id = -1;
    // "#key" is a language text, anything else is shown as it is.
    QStringView text = {};
    int shortcut = 0;
    unsigned flags = 0;
    generator generate = nullptr;
    // The date menu passes 0b1001, which puts separators after items 0 and 3. build ignores bits
    // at n >= 32 and after the last item.
    unsigned separators_after = 0; // generated lists: bit n puts a separator after item n
};

// build does not copy this row's id of -1 into the submenu node.
constexpr menu_row menu(QStringView title)
{
    return {row_kind::open, -1, title};
}
// Each close must follow an earlier open, otherwise build's assertions fail.
constexpr menu_row end_menu()
{
    return {row_kind::close};
}
constexpr menu_row separator()
{
    return {row_kind::separator};
}
// flags combines row_flag bits, for example radio | disabled.
constexpr menu_row entry(int id, QStringView text, int shortcut = 0, unsigned flags = 0)
{
    return {row_kind::entry, id, text, shortcut, flags};
}
// first_id is stored in id and handed to the generator as the first id of the list.
constexpr menu_row generated(int first_id, generator generate, unsigned flags,
                             unsigned separators_after = 0)
{
    return {row_kind::generated, first_id, {}, 0, flags, generate, separators_after};
}

// key::digit(1) is 49, so ctrl_digit(1) is Ctrl+1. The import rows add Alt for Ctrl+Alt+1, while
// the export rows keep plain Ctrl+1.
constexpr int ctrl_digit(int d)
{
    return key::control | key::digit(d);
}

// clang-format off
constexpr menu_row menu_bar_rows[] = {
    menu(u"#name_liby"),
        entry(cmd::new_collection, u"#MID_Init", key::ctrl('N')),
        entry(cmd::load, u"#MID_Load", key::ctrl('O'), dialog),
        entry(cmd::save, u"#MID_Save", key::ctrl('S')),
        entry(cmd::save_as, u"#MID_SaveAs", key::alt | key::letter('S'), dialog),
        separator(),
        menu(u"#MID_JSON"),
            entry(cmd::json_indented, u"#MID_JSON_0", 0, radio),
            entry(cmd::json_compact, u"#MID_JSON_1", 0, radio),
            entry(cmd::json_reserved, u"#MID_JSON_2", 0, radio | disabled),
        end_menu(),
        entry(cmd::backup_steps, u"#MID_Backup", 0, dialog),
        separator(),
        menu(u"#MID_Import"),
            entry(cmd::import_bs, u"#Transfer_BS_CSV", ctrl_digit(1) | key::alt, dialog),
            entry(cmd::import_rb, u"#Transfer_RB_CSV", ctrl_digit(2) | key::alt, dialog),
            entry(cmd::import_lw, u"#Transfer_LW_CSV", ctrl_digit(3) | key::alt, dialog),
            separator(),
            entry(cmd::import_bs_acm, u"#Transfer_BS_ACM", 0, dialog),
        end_menu(),
        menu(u"#MID_Export"),
            entry(cmd::export_bs, u"#Transfer_BS_CSV", ctrl_digit(1), dialog),
            entry(cmd::export_rb, u"#Transfer_RB_CSV", ctrl_digit(2), dialog),
            entry(cmd::export_lw, u"#Transfer_LW_CSV", ctrl_digit(3), dialog),
            separator(),
            entry(cmd::export_vt, u"#Transfer_VT_CSV", 0, dialog),
            entry(cmd::export_py, u"#Transfer_PY_DAT", 0, dialog),
        end_menu(),
        separator(),
        menu(u"#MID_Print"),
            entry(cmd::print_printer, u"#Transfer_PR_PRN", 0, dialog),
            entry(cmd::print_png, u"#Transfer_PR_PNG", 0, dialog),
            entry(cmd::print_pdf, u"#Transfer_PR_PDF", 0, dialog),
        end_menu(),
        separator(),
        menu(u"#MID_Data"),
            entry(cmd::data_show, u"#MID_DataShow"),
            entry(cmd::data_define, u"#MID_DataDefine", 0, dialog),
            entry(cmd::data_reset, u"#MID_DataReset"),
            separator(),
            entry(cmd::catalogue_import, u"#MID_CatalogueImport", 0, dialog),
        end_menu(),
        entry(cmd::offset_vip, u"#MID_OffsetVIP", 0, dialog),
        entry(cmd::show_log, u"#MID_CopyHtml"),
        separator(),
        entry(cmd::quit, u"#MID_Quit", key::ctrl('Q')),
    end_menu(),

    menu(u"#name_edit"),
        entry(cmd::undo, u"#MID_Undo", key::ctrl('Z'), disabled),
        entry(cmd::redo, u"#MID_Redo", key::ctrl('Z') | key::shift, disabled),
        separator(),
        entry(cmd::find_in_list, u"#MID_Find", key::ctrl('F')),
        entry(cmd::add_sets, u"#MID_AddSets", key::ctrl('K'), dialog),
    end_menu(),

    menu(u"#name_format"),
        menu(u"#MID_fmt_currency"),
            generated(cmd::currency, currency_items, radio),
        end_menu(),
        menu(u"#MID_fmt_date"),
            generated(cmd::date_mask, numbered<date_menu_texts>, radio, 0b1001),
        end_menu(),
        menu(u"#MID_fmt_decimal"),
            generated(cmd::decimal_separator, numbered<decimal_menu_texts>, radio),
        end_menu(),
        menu(u"#MID_fmt_thousand"),
            generated(cmd::thousands_separator, numbered<thousands_menu_texts>, radio),
        end_menu(),
        separator(),
        entry(cmd::swap_language, u"#MID_SwapLang"),
    end_menu(),

    menu(u"#name_view"),
        entry(cmd::view_option + 0, u"#MID_V_ShowZero", 0, checkable),
        entry(cmd::view_option + 1, u"#MID_V_ShowStat", 0, checkable),
        entry(cmd::view_option + 2, u"#MID_V_HideIcon", 0, checkable),
        entry(cmd::view_option + 3, u"#MID_V_ProfitAl", 0, checkable),
        separator(),
        entry(cmd::column_window, u"#MID_Colset", key::control | key::period, dialog),
        entry(cmd::reset_columns, u"#MID_Coldef"),
    end_menu(),

    menu(u"#name_sbar"),
        entry(cmd::view_option + 4, u"#MID_V_SBarWish", 0, checkable),
        entry(cmd::view_option + 5, u"#MID_V_SBarDead", 0, checkable),
        separator(),
        entry(cmd::view_option + 6, u"#MID_V_SeleMode", key::ctrl('M'), checkable),
    end_menu(),

    menu(u"#name_stat"),
        entry(cmd::stat_purchase_year, u"#MID_Stat_P_Year"),
        entry(cmd::stat_purchase_month, u"#MID_Stat_P_Mond"),
        entry(cmd::stat_purchase_release, u"#MID_Stat_P_Rele"),
        entry(cmd::stat_purchase_shop, u"#MID_Stat_P_Shop"),
        separator(),
        entry(cmd::stat_sale_year, u"#MID_Stat_S_Year"),
        entry(cmd::stat_sale_month, u"#MID_Stat_S_Mond"),
        entry(cmd::stat_sale_release, u"#MID_Stat_S_Rele"),
        entry(cmd::stat_sale_shop, u"#MID_Stat_S_Shop"),
        separator(),
        entry(cmd::stat_over_time, u"#MID_Stat_Time"),
        entry(cmd::stat_theme, u"#MID_Stat_Theme"),
        separator(),
        entry(cmd::stat_memory, u"#MID_Stat_Memory"),
    end_menu(),

    menu(u"#name_window"),
        entry(cmd::figure_window, u"#MID_PopFiglist", key::ctrl('M') | key::shift),
        entry(cmd::switch_info_page, u"#MID_SwithPanel", key::ctrl('I') | key::shift),
        separator(),
        entry(cmd::hide_info_panel, u"#MID_HidePanel1"),
        entry(cmd::hide_filter_panel, u"#MID_HidePanel2"),
        separator(),
        menu(u"#menu_info_width"),
            generated(cmd::info_width_1, numbered<info_width_texts>, 0),
        end_menu(),
        separator(),
        entry(cmd::reset_panels, u"#MID_ResetPanel"),
    end_menu(),

    // The program's pages that open something: its guide and the service's documentation.
    menu(u"#name_help"),
        entry(cmd::manual, u"#MID_Manual", key::f1),
        entry(cmd::brickset_docs, u"#MID_Brickset"),
        separator(),
        entry(cmd::supporters, u"#MID_Supporter"),
        entry(cmd::about, u"#MID_InfoProg", key::ctrl('I')),
    end_menu(),
};

// There are no open rows, so build returns a flat list. The two title rows are disabled entries
// that serve as headings. The option offsets run 0, 2, 1, 5, 4, 3, so the id, not the position,
// says which option an entry sets.
constexpr menu_row download_options_rows[] = {
    entry(cmd::download_sets_title, u"#MID_D_Sets", 0, disabled),
    entry(cmd::download_option + 0, u"#MID_D_LoadSets", 0, checkable),
    entry(cmd::download_option + 2, u"#MID_D_LoadPics", 0, checkable),
    separator(),
    entry(cmd::download_figures_title, u"#MID_D_Figs", 0, disabled),
    entry(cmd::download_option + 1, u"#MID_D_LoadFigs", 0, checkable),
    entry(cmd::download_option + 5, u"#MID_D_LoadSpec", 0, checkable),
    entry(cmd::download_option + 4, u"#MID_D_LoadExcl", 0, checkable),
    separator(),
    entry(cmd::download_option + 3, u"#MID_D_ShowInfo", 0, checkable),
};

// Escape never leaves the main window: it closes the windows beside it, and in the filter
// panel's fields it clears them (the panel itself does that). F1 opens the guide from every
// window.
using W = WindowId;
// Keys with no menu entry of their own. One command may appear more than once: figure_window_close
// has both Escape and Ctrl+Shift+M. cmd::load gets Ctrl+L here besides the menu's Ctrl+O.
constexpr key_binding key_only_bindings[] = {
    {W::main, cmd::load, key::ctrl('L')},
    {W::main, cmd::group_export, key::control | key::alt | key::letter('E')},
    {W::main, cmd::redo, key::ctrl('Y')},
    {W::main, cmd::reload_cache, key::f5},
    {W::main, cmd::extra_figures, key::control | key::f4},
    {W::main, cmd::key_usage, key::control | key::f8},
    {W::editor, cmd::editor_close, key::escape},
    {W::editor, cmd::editor_store_new, key::shift | key::enter},
    {W::editor, cmd::manual, key::f1},
    {W::columns, cmd::column_window_close, key::escape},
    {W::columns, cmd::manual, key::f1},
    {W::text, cmd::text_window_close, key::escape},
    {W::text, cmd::manual, key::f1},
    {W::figures, cmd::figure_window_close, key::escape},
    {W::figures, cmd::figure_window_close, key::ctrl('M') | key::shift},
    {W::figures, cmd::manual, key::f1},
    {W::figures, cmd::figure_picture_again, key::f5},
    {W::statistics, cmd::manual, key::f1},
};
// clang-format on

QString row_text(const Texts &texts, QStringView text)
{
    // The whole view, "#" included, goes to texts.text; any text without the leading "#" is shown
    // unchanged.
    return text.startsWith(u'#') ? texts.text(text) : text.toString();
}

// radio is 2 | 4, so a radio row also sets checkable, and node.radio needs both bits. Plain
// checkable (2) gives radio false, while radio | disabled (7) makes all three true. The ellipsis
// is appended after the language text.
menu_node make_entry(int id, QString text, int shortcut, unsigned flags)
{
    menu_node node;
    node.id = id;
    node.text = std::move(text);
    node.shortcut = shortcut;
    node.disabled = flags & disabled;
    node.checkable = flags & checkable;
    node.radio = (flags & radio) == radio;
    if (flags & dialog)
        node.text += u'\u2026';
    return node;
}

menu_node separator_node()
{
    menu_node node;
    node.kind = menu_node::Kind::separator;
    return node;
}

// Walks the rows once; an open row nests everything up to its close row.
std::vector<menu_node> build(std::span<const menu_row> rows, const Texts &texts,
                             const CurrencyTable &currencies)
{
    // The result's top level holds one node per open row at depth zero, and entries are placed
    // only inside the innermost open submenu.
    std::vector<menu_node> top;
    // Only the innermost open level grows, so the outer levels' pointers stay valid.
    std::vector<std::vector<menu_node> *> levels{&top};
    for (const menu_row &row : rows) {
        std::vector<menu_node> &level = *levels.back();
        switch (row.kind) {
        // The submenu node gets only kind and text; its id stays menu_node's default.
        case row_kind::open: {
            menu_node submenu;
            submenu.kind = menu_node::Kind::submenu;
            submenu.text = row_text(texts, row.text);
            level.push_back(std::move(submenu));
            // The new submenu's children take every following row until its close row pops them.
            levels.push_back(&level.back().children);
            break;
        }
        case row_kind::close:
            // A close without a matching open would pop the top level itself.
            Q_ASSERT(levels.size() > 1);
            levels.pop_back();
            break;
        case row_kind::separator:
            level.push_back(separator_node());
            break;
        case row_kind::entry:
            level.push_back(make_entry(row.id, row_text(texts, row.text), row.shortcut, row.flags));
            break;
        case row_kind::generated: {
            // The generator runs on every build, so the generated entries follow the texts and
            // currencies passed in this time.
            const std::vector<generated_item> items = row.generate(row.id, texts, currencies);
            for (size_t n = 0; n < items.size(); ++n) {
                level.push_back(make_entry(items[n].id, items[n].text, 0, row.flags));
                // n < 32 keeps the shift inside the 32-bit unsigned mask. n + 1 < items.size()
                // keeps a separator from trailing the list.
                if (n < 32 && ((row.separators_after >> n) & 1u) && n + 1 < items.size())
                    level.push_back(separator_node());
            }
            break;
        }
        }
    }
    // Every open row must have been closed.
    Q_ASSERT(levels.size() == 1);
    return top;
}

} // namespace

// Each top-level node becomes one title with its children as items. This relies on menu_bar_rows
// holding only submenus at its top level; a top-level entry would become a title with no items.
std::vector<menu_title> main_menu_bar(const Texts &texts, const CurrencyTable &currencies)
{
    std::vector<menu_title> menus;
    for (menu_node &top : build(menu_bar_rows, texts, currencies))
        menus.push_back({std::move(top.text), std::move(top.children)});
    return menus;
}

std::vector<menu_node> download_options_menu(const Texts &texts)
{
    // The popup has no generated lists, so no currencies are needed.
    return build(download_options_rows, texts, CurrencyTable{});
}

// A view of the static table, valid for the whole run.
std::span<const key_binding> shortcuts_without_menu()
{
    return key_only_bindings;
}

namespace {

// Recurses through submenus and adds each distinct letter once. Separators and shortcut-less
// entries have code 0, for which alt_letter gives a null character.
void add_alt_letters(const std::vector<menu_node> &nodes, QString &letters)
{
    for (const menu_node &node : nodes) {
        if (const QChar letter = alt_letter(node.shortcut);
            !letter.isNull() && !letters.contains(letter))
            letters += letter;
        add_alt_letters(node.children, letters);
    }
}

} // namespace

// Only plain Alt shortcuts count, since alt_letter rejects Ctrl+Alt+1 or Ctrl+Alt+E. Letters keep
// the order in which they are found: the menu bar, then the list menu, then the main window's
// key-only bindings. With these tables that gives "S" from Save As, then "NDUOBEFC" from the list
// menu.
QString alt_letters_of(const std::vector<menu_title> &menu_bar,
                       const std::vector<menu_node> &list_menu)
{
    QString letters;
    for (const menu_title &title : menu_bar)
        add_alt_letters(title.items, letters);
    add_alt_letters(list_menu, letters);
    // Bindings of the other windows are left out; only WindowId::main contributes.
    for (const key_binding &binding : key_only_bindings) {
        const QChar letter = alt_letter(binding.shortcut);
        if (binding.window == WindowId::main && !letter.isNull() && !letters.contains(letter))
            letters += letter;
    }
    return letters;
}

// Every record with this id, in stored order, returned as copies, or an empty vector when none
// match.
std::vector<registry_record> MenuRegistry::find(int id) const
{
    std::vector<registry_record> found;
    std::copy_if(m_records.begin(), m_records.end(), std::back_inserter(found),
                 [id](const registry_record &record) { return record.id == id; });
    return found;
}

} // namespace tandora
