// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_keys.h"

#include "core/texts.h"

#include <QHash>
#include <QKeyCombination>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <vector>

namespace tandora {

namespace {

// ---- Shortcut codes -------------------------------------------------------------------------

struct key_row
{
    int code;
    char16_t name[16]; // "#key" names a language text, anything else is the name itself
    Qt::Key qt_key;
};

constexpr key_row named_keys[] = {
    {key::f1, u"F1", Qt::Key_F1},
    {key::f2, u"F2", Qt::Key_F2},
    {key::f3, u"F3", Qt::Key_F3},
    {key::f4, u"F4", Qt::Key_F4},
    {key::f5, u"F5", Qt::Key_F5},
    {key::f6, u"F6", Qt::Key_F6},
    {key::f7, u"F7", Qt::Key_F7},
    {key::f8, u"F8", Qt::Key_F8},
    {key::f9, u"F9", Qt::Key_F9},
    {key::f10, u"F10", Qt::Key_F10},
    {key::f11, u"F11", Qt::Key_F11},
    {key::f12, u"F12", Qt::Key_F12},
    {key::period, u".", Qt::Key_Period},
    {key::comma, u",", Qt::Key_Comma},
    {key::plus, u"+", Qt::Key_Plus},
    {key::minus, u"-", Qt::Key_Minus},
    {key::enter, u"#key_return", Qt::Key_Return},
    {key::escape, u"#key_esc", Qt::Key_Escape},
    {key::space, u"#key_space", Qt::Key_Space},
    {key::tab, u"#key_tab", Qt::Key_Tab},
    {key::home, u"#key_home", Qt::Key_Home},
    {key::end, u"#key_end", Qt::Key_End},
    {key::left, u"#key_left", Qt::Key_Left},
    {key::up, u"#key_up", Qt::Key_Up},
    {key::right, u"#key_right", Qt::Key_Right},
    {key::down, u"#key_down", Qt::Key_Down},
    {key::page_up, u"#key_pgup", Qt::Key_PageUp},
    {key::page_down, u"#key_pgdown", Qt::Key_PageDown},
    {key::backspace, u"#key_backspace", Qt::Key_Backspace},
    {key::hash, u"#", Qt::Key_NumberSign},
    {key::less, u"<", Qt::Key_Less},
    {key::del, u"#key_del", Qt::Key_Delete},
};

// The named keys followed by the digits and the letters, which run in step with Qt's codes.
constexpr auto make_key_table()
{
    constexpr size_t named = std::size(named_keys);
    std::array<key_row, named + 10 + 26> rows{};
    size_t n = 0;
    for (const key_row &row : named_keys)
        rows[n++] = row;
    for (int d = 0; d < 10; ++d)
        rows[n++] = {key::digit(d), {char16_t(u'0' + d)}, Qt::Key(Qt::Key_0 + d)};
    for (int l = 0; l < 26; ++l)
        rows[n++] = {key::letter(char('A' + l)), {char16_t(u'A' + l)}, Qt::Key(Qt::Key_A + l)};
    return rows;
}

constexpr auto key_table = make_key_table();

const key_row *find_key(int code)
{
    const int key_code = code & ~key::modifiers;
    const auto it = std::find_if(key_table.begin(), key_table.end(),
                                 [key_code](const key_row &row) { return row.code == key_code; });
    return it == key_table.end() ? nullptr : &*it;
}

struct modifier_row
{
    int bit;
    QStringView name;
    Qt::KeyboardModifier qt_modifier;
};

// In the order the desktop writes them.
constexpr modifier_row modifier_rows[] = {
    {key::meta, u"key_meta", Qt::MetaModifier},
    {key::control, u"key_ctrl", Qt::ControlModifier},
    {key::alt, u"key_alt", Qt::AltModifier},
    {key::shift, u"key_shift", Qt::ShiftModifier},
};

// A key's word in the language; a language file from before the words were there has none.
QString key_word(const Texts &texts, QStringView key)
{
    return texts.contains(key) ? texts.text(key) : british_english_texts().text(key);
}

// ---- Mnemonics ------------------------------------------------------------------------------

bool mnemonic_character(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

bool word_start(const QString &text, qsizetype at)
{
    return at == 0 || !text.at(at - 1).isLetterOrNumber();
}

// The letters an entry may take, best first: its own Alt letter, the word beginnings, the rest.
QList<QChar> candidates(const QString &text, QChar own)
{
    QList<QChar> found;
    const auto add = [&found](QChar c) {
        if (!found.contains(c))
            found.append(c);
    };
    // Letter by letter: a whole text in capitals may be longer ("ß" becomes "SS").
    if (!own.isNull() && text.contains(own, Qt::CaseInsensitive))
        add(own);
    for (const bool starts : {true, false}) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (mnemonic_character(text.at(i)) && (!starts || word_start(text, i)))
                add(text.at(i).toUpper());
        }
    }
    return found;
}

} // namespace

QString shortcut_name(int code, const Texts &texts)
{
    QString name;
    for (const modifier_row &modifier : modifier_rows) {
        if (code & modifier.bit)
            name += key_word(texts, modifier.name) + u'+';
    }
    if (const key_row *row = find_key(code)) {
        const QStringView key_name(row->name);
        name += key_name.size() > 1 && key_name.startsWith(u'#') ? key_word(texts, key_name.mid(1))
                                                                 : key_name.toString();
    }
    return name;
}

QKeySequence key_sequence(int code)
{
    const key_row *row = find_key(code);
    if (code == 0 || !row)
        return {};
    Qt::KeyboardModifiers modifiers;
    for (const modifier_row &modifier : modifier_rows) {
        if (code & modifier.bit)
            modifiers |= modifier.qt_modifier;
    }
    return QKeySequence(QKeyCombination(modifiers, row->qt_key));
}

QString entry_text(const QString &text, int shortcut, const Texts &texts)
{
    if (shortcut == 0)
        return text;
    return text + u'\t' + shortcut_name(shortcut, texts);
}

QChar alt_letter(int code)
{
    if ((code & key::modifiers) != key::alt)
        return {};
    const int k = code & ~key::modifiers;
    if (k >= key::letter('A') && k <= key::letter('Z'))
        return QChar(u'A' + (k - key::letter('A')));
    if (k >= key::digit(0) && k <= key::digit(9))
        return QChar(u'0' + (k - key::digit(0)));
    return {};
}

QStringList with_mnemonics(const QStringList &texts, const QString &avoid, const QList<QChar> &own,
                           Avoid how)
{
    const qsizetype count = texts.size();
    std::vector<QList<QChar>> choices(static_cast<size_t>(count));
    std::vector<QList<QChar>> fallbacks(static_cast<size_t>(count));
    for (qsizetype e = 0; e < count; ++e) {
        const QChar own_letter = e < own.size() ? own.at(e) : QChar();
        for (const QChar c : candidates(texts.at(e), own_letter)) {
            if (!avoid.contains(c) || c == own_letter)
                choices[size_t(e)].append(c);
            else
                fallbacks[size_t(e)].append(c);
        }
    }
    // A matching of entries to letters, grown one entry at a time: a free letter when the entry
    // has one, else along an augmenting path, so that a long menu leaves no entry without a
    // letter that another order would have given it.
    QHash<QChar, qsizetype> holder;
    std::vector<QChar> chosen(static_cast<size_t>(count));
    const auto take = [&](qsizetype e, QChar c) {
        holder.insert(c, e);
        chosen[size_t(e)] = c;
    };
    const std::function<bool(qsizetype, QSet<QChar> &)> place = [&](qsizetype e,
                                                                    QSet<QChar> &seen) {
        for (const QChar c : choices[size_t(e)]) {
            if (!holder.contains(c)) {
                take(e, c);
                return true;
            }
        }
        for (const QChar c : choices[size_t(e)]) {
            if (seen.contains(c))
                continue;
            seen.insert(c);
            if (place(holder.value(c), seen)) {
                take(e, c);
                return true;
            }
        }
        return false;
    };
    for (qsizetype e = 0; e < count; ++e) {
        QSet<QChar> seen;
        place(e, seen);
    }
    // Inside an open menu the keys go to the menu, not to the window: an entry that found no
    // other letter may take one the window binds with Alt.
    if (how == Avoid::where_possible) {
        for (qsizetype e = 0; e < count; ++e) {
            for (const QChar c : fallbacks[size_t(e)]) {
                if (chosen[size_t(e)].isNull() && !holder.contains(c))
                    take(e, c);
            }
        }
    }
    QStringList shown;
    for (qsizetype e = 0; e < count; ++e)
        shown.append(with_mnemonic(texts.at(e), chosen[size_t(e)]));
    return shown;
}

QString with_mnemonic(const QString &text, QChar letter)
{
    qsizetype at = -1;
    if (!letter.isNull()) {
        for (const bool starts : {true, false}) {
            for (qsizetype i = 0; i < text.size() && at < 0; ++i) {
                if (mnemonic_character(text.at(i)) && text.at(i).toUpper() == letter &&
                    (!starts || word_start(text, i)))
                    at = i;
            }
        }
    }
    QString shown;
    shown.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == at)
            shown += u'&';
        shown += text.at(i);
        if (text.at(i) == u'&')
            shown += u'&';
    }
    return shown;
}

QChar mnemonic_of(const QString &menu_text)
{
    for (qsizetype i = 0; i + 1 < menu_text.size(); ++i) {
        if (menu_text.at(i) != u'&')
            continue;
        if (menu_text.at(i + 1) != u'&')
            return menu_text.at(i + 1).toUpper();
        ++i; // a literal "&"
    }
    return {};
}

} // namespace tandora
