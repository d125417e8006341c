// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

namespace tandora {

class Texts;

// Shortcut codes: a key code plus modifier bits. The codes are kept as they always were (the
// settings and the tables store them); only the names and the keys behind them are this
// desktop's.
namespace key {
inline constexpr int meta = 0x20000;    // the Meta (Super) key
inline constexpr int control = 0x80000; // the Control key, the desktop's command key
inline constexpr int shift = 0x10000;
inline constexpr int alt = 0x40000;
inline constexpr int modifiers = meta | control | shift | alt;
inline constexpr int f1 = 378, f2 = 376, f3 = 355, f4 = 374, f5 = 352, f6 = 353, f7 = 354, f8 = 356,
                     f9 = 357, f10 = 365, f11 = 359, f12 = 367;
inline constexpr int period = 46, comma = 144, plus = 141, minus = 143, enter = 13, escape = 27,
                     space = 32, tab = 9, home = 1, end = 4, left = 28, up = 30, right = 29,
                     down = 31, page_up = 11, page_down = 12, backspace = 8, hash = 35, less = 60,
                     del = 127;
// Letters: 97 is "A" .. 122 "Z"; digits: 48 "0" .. 57 "9".
constexpr int letter(char c)
{
    return 97 + (c - 'A');
}
constexpr int digit(int d)
{
    return 48 + d;
}
// Control and a letter, the usual form of a shortcut.
constexpr int ctrl(char c)
{
    return control | letter(c);
}
} // namespace key

// A shortcut as the desktop names it in the program's language: "Ctrl+S", "Ctrl+Alt+1",
// "Shift+Return" (German "Strg+S", "Umschalt+Return"), the modifiers in the desktop's order
// (Meta, Ctrl, Alt, Shift), then the key; a key code without a name adds nothing. The words come
// from the texts; an older language file without them gets the English ones.
QString shortcut_name(int code, const Texts &texts);
// The key that triggers the shortcut here; empty for 0 or a code without a key.
QKeySequence key_sequence(int code);
// A menu entry's text: the text, and for a shortcut a tab and the shortcut's name.
QString entry_text(const QString &text, int shortcut, const Texts &texts);

// The letter of a plain Alt shortcut (Alt+N gives 'N'), or a null character for any other code.
QChar alt_letter(int code);

// Menu texts as a menu shows them: a literal "&" doubled, and a mnemonic marked with "&".
// One menu's texts get one mnemonic each, unique in the menu, as long as letters last: the
// letters of word beginnings first, then any letter or digit of the text. The letters of avoid
// (upper-case letters the program binds with Alt) are never taken by the menu bar's titles
// (Alt and the letter would mean two things there); inside a menu an entry takes one only when
// no other is left, as an open menu has the keys to itself. own[i] is the Alt letter of entry
// i's own shortcut (or a null character): that entry prefers it, and may always take it.
enum class Avoid { always, where_possible };
QStringList with_mnemonics(const QStringList &texts, const QString &avoid,
                           const QList<QChar> &own = {}, Avoid how = Avoid::always);
// One text with this mnemonic letter marked (at a word beginning where there is one), "&"
// doubled; without the letter only escaped.
QString with_mnemonic(const QString &text, QChar letter);
// The mnemonic letter of a menu text (upper-case), or a null character.
QChar mnemonic_of(const QString &menu_text);

} // namespace tandora
