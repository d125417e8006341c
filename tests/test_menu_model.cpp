// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/list_menu.h"
#include "app/menu_model.h"
#include "core/commands.h"
#include "core/texts.h"
#include "properties/currency_table.h"
#include "properties/formatting.h"

#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace tandora;

namespace {

constexpr int ctrl = key::control;
// All four modifier bits. Names list them as Meta, Ctrl, Alt, Shift, as the "modifier order" row
// shows.
constexpr int all_modifiers = key::meta | key::control | key::shift | key::alt;

// The ids of a menu in order: "-" for a separator, a submenu in brackets.
QString layout(const std::vector<menu_node> &nodes)
{
    QStringList parts;
    for (const menu_node &node : nodes) {
        switch (node.kind) {
        case menu_node::Kind::entry:
            parts.append(QString::number(node.id));
            break;
        case menu_node::Kind::separator:
            parts.append(QStringLiteral("-"));
            break;
        case menu_node::Kind::submenu:
            parts.append(u'[' + layout(node.children) + u']');
            break;
        }
    }
    return parts.join(u' ');
}

// An entry with the text of its nearest enclosing menu. node points into the menu vector it came
// from, which must outlive it.
struct placed_entry
{
    const menu_node *node;
    QString parent; // title of the menu or submenu holding the entry
};

// Walks depth first in menu order. Separators are skipped, and an entry inside a submenu gets the
// submenu's text as parent, not the menu title.
void collect(const std::vector<menu_node> &nodes, const QString &parent,
             std::vector<placed_entry> &out)
{
    for (const menu_node &node : nodes) {
        if (node.kind == menu_node::Kind::entry)
            out.push_back({&node, parent});
        else if (node.kind == menu_node::Kind::submenu)
            collect(node.children, node.text, out);
    }
}

std::vector<placed_entry> entries_of(const std::vector<menu_title> &menus)
{
    std::vector<placed_entry> out;
    for (const menu_title &menu : menus)
        collect(menu.items, menu.title, out);
    return out;
}

// Entries at the top level of a bare node list get an empty parent.
std::vector<placed_entry> entries_of(const std::vector<menu_node> &nodes)
{
    std::vector<placed_entry> out;
    collect(nodes, QString(), out);
    return out;
}

// The ids are sorted, so comparisons do not depend on where entries sit in the menus.
QList<int> ids_where(const std::vector<placed_entry> &entries, bool (*pick)(const menu_node &))
{
    QList<int> ids;
    for (const placed_entry &entry : entries) {
        if (pick(*entry.node))
            ids.append(entry.node->id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<int> id_range(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

// The defined rows of the table, in row order; currency entry ids are built from these row
// numbers.
QList<int> valid_currency_rows(const CurrencyTable &table)
{
    QList<int> rows;
    for (int row = 0; row < currency_row_count; ++row) {
        if (table.row(row).valid)
            rows.append(row);
    }
    return rows;
}

QString ids_text(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts.append(QString::number(id));
    return parts.join(u' ');
}

const Texts &british()
{
    return british_english_texts();
}

// Loaded once from the resource and then kept. If the file cannot be opened the Texts stay empty,
// which initTestCase detects by checking for key_ctrl.
const Texts &german()
{
    static const Texts texts = [] {
        Texts t;
        QFile file(QStringLiteral(":/lang/de.txt"));
        if (file.open(QIODevice::ReadOnly))
            t.load(file.readAll());
        return t;
    }();
    return texts;
}

// English names are the reference the desktop comparison and the fallbacks use.
QString name(int code)
{
    return shortcut_name(code, british());
}

// Each of a menu's entries and submenus with its mnemonic, and the nodes they belong to.
QStringList labels(const std::vector<menu_node> &nodes, const QString &taken)
{
    // Separators are skipped, and each entry's own Alt letter is passed at the same index as its
    // text. With Avoid::where_possible, taken letters are used only where nothing else remains.
    QStringList texts;
    QList<QChar> own;
    for (const menu_node &node : nodes) {
        if (node.kind != menu_node::Kind::separator) {
            texts.append(node.text);
            own.append(alt_letter(node.shortcut));
        }
    }
    return with_mnemonics(texts, taken, own, Avoid::where_possible);
}

} // namespace

class TestMenuModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void shortcutName_data();
    void shortcutName();
    void namesAsTheDesktopWritesThem();
    void namesInTheProgramsLanguage_data();
    void namesInTheProgramsLanguage();
    void everyNamedKeyHasOneKey();
    void keySequence_data();
    void keySequence();
    void entryText_data();
    void entryText();

    void mnemonics_data();
    void mnemonics();
    void mnemonicOfAChangedText();
    void everyMenuHasItsMnemonics_data();
    void everyMenuHasItsMnemonics();

    void menuTitles();
    void menuLayout_data();
    void menuLayout();
    void menuEntries_data();
    void menuEntries();
    void eachIdOnce();
    void disabledCheckableAndRadio();
    void formatSubmenus();
    void currencySubmenuFollowsTheTable();
    void textsComeFromTheGivenLanguage();

    void downloadOptions();
    void shortcutsWithoutMenu();
    void noShortcutTwiceInAWindow();
    void escapeNeverLeavesTheMainWindow();
    void openByTwoKeys();
    void registryFind();

private:
    // Built in initTestCase. m_entries points into m_menus, so m_menus must not be replaced
    // afterwards.
    std::vector<menu_title> m_menus;
    std::vector<placed_entry> m_entries;
    CurrencyTable m_currencies;
};

// Runs before the data functions, so menuLayout_data can read m_currencies.
void TestMenuModel::initTestCase()
{
    m_currencies = CurrencyTable::built_in();
    QVERIFY(!valid_currency_rows(m_currencies).isEmpty());
    m_menus = main_menu_bar(british(), m_currencies);
    m_entries = entries_of(m_menus);
    // Checks that the German file loaded; without it the German rows would meet missing texts.
    QVERIFY(german().contains(QStringLiteral("key_ctrl")));
}

void TestMenuModel::shortcutName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    // The codes as they always were: 0x80000 is the Control key.
    QTest::newRow("Ctrl+S") << 0x80073 << "Ctrl+S";
    QTest::newRow("Ctrl+Alt+1") << 0xc0031 << "Ctrl+Alt+1";
    QTest::newRow("Shift+Return") << 0x1000d << "Shift+Return";
    QTest::newRow("modifier order")
        << (all_modifiers | key::letter('A')) << "Meta+Ctrl+Alt+Shift+A";
    // A key without a name still writes its modifiers with a trailing plus, but a bare unnamed key
    // gives an empty name.
    QTest::newRow("unnamed key keeps modifiers") << (all_modifiers | 999) << "Meta+Ctrl+Alt+Shift+";
    QTest::newRow("Ctrl with unnamed key") << (ctrl | 123) << "Ctrl+";
    QTest::newRow("nothing") << 0 << "";
    QTest::newRow("bare unnamed key") << 400 << "";

    // The F keys' codes are not consecutive, so each is listed, in order from F1 to F12.
    const int f_keys[] = {378, 376, 355, 374, 352, 353, 354, 356, 357, 365, 359, 367};
    for (int n = 0; n < 12; ++n) {
        const QString name = u'F' + QString::number(n + 1);
        QTest::addRow("%s", qPrintable(name)) << f_keys[n] << name;
    }

    // Digits and letters at both ends, and the ASCII codes the letters are not.
    QTest::newRow("0") << 48 << "0";
    QTest::newRow("9") << 57 << "9";
    QTest::newRow("A") << 97 << "A";
    QTest::newRow("Z") << 122 << "Z";
    QTest::newRow("below digits") << 47 << "";
    // 65 and 123 fall outside 97 to 122 and get no name.
    QTest::newRow("ASCII A") << 65 << "";
    QTest::newRow("past letters") << 123 << "";

    // Twenty named keys. With ten digits, 26 letters and twelve F keys they make the 68 codes that
    // the later counts expect.
    const std::pair<int, const char *> named[] = {
        {46, "."},        {144, ","},    {141, "+"},   {143, "-"},   {27, "Esc"},
        {32, "Space"},    {9, "Tab"},    {1, "Home"},  {4, "End"},   {28, "Left"},
        {30, "Up"},       {29, "Right"}, {31, "Down"}, {11, "PgUp"}, {12, "PgDown"},
        {8, "Backspace"}, {35, "#"},     {60, "<"},    {127, "Del"}, {13, "Return"},
    };
    for (const auto &[code, name] : named)
        QTest::addRow("code %d", code) << code << QString::fromUtf8(name);
}

void TestMenuModel::shortcutName()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(shortcut_name(code, british()), name);
}

// In English every name is the one the desktop's own menus write for the same key.
void TestMenuModel::namesAsTheDesktopWritesThem()
{
    // Eight modifier combinations, each tried on every code that has a key.
    const int modifier_sets[] = {0,
                                 ctrl,
                                 key::alt,
                                 key::shift,
                                 ctrl | key::shift,
                                 ctrl | key::alt,
                                 key::alt | key::shift,
                                 all_modifiers};
    int compared = 0;
    // Codes below 0x10000 carry no modifier bits, since 0x10000 alone is Shift, as 0x1000d being
    // Shift+Return shows.
    for (int code = 1; code < 0x10000; ++code) {
        if (key_sequence(code).isEmpty())
            continue;
        for (const int modifiers : modifier_sets) {
            const QString native =
                key_sequence(code | modifiers).toString(QKeySequence::NativeText);
            QCOMPARE(name(code | modifiers), native);
            ++compared;
        }
    }
    // The 68 named codes times 8 combinations make 544 comparisons; a code gaining or losing a key
    // changes this count.
    QCOMPARE(compared, (10 + 26 + 12 + 20) * 8);
}

void TestMenuModel::namesInTheProgramsLanguage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    // German rows take the modifier names and the Del and Home names from the resource, while
    // Return keeps the English name.
    QTest::newRow("Ctrl+S") << (ctrl | key::letter('S')) << "Strg+S";
    QTest::newRow("Ctrl+Shift+Z") << (ctrl | key::shift | key::letter('Z')) << "Strg+Umschalt+Z";
    QTest::newRow("Del") << key::del << "Entf";
    QTest::newRow("Home") << key::home << "Pos1";
    QTest::newRow("Shift+Return") << (key::shift | key::enter) << "Umschalt+Return";
    QTest::newRow("Alt+Shift+F8") << (key::alt | key::shift | key::f8) << "Alt+Umschalt+F8";
}

// The names follow the program's language, not the system's; a language file written before
// the key names were in it gets the English ones rather than "?key_ctrl".
void TestMenuModel::namesInTheProgramsLanguage()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    QCOMPARE(shortcut_name(code, german()), shown);
    // A Texts holding only MID_Save has no key names, so every name falls back to English.
    Texts older;
    older.set(QStringLiteral("MID_Save"), QStringLiteral("Sichern"));
    QCOMPARE(shortcut_name(code, older), name(code));
}

// Names and keys come from one table: a code has a name exactly when it has a key, and no two
// codes share a name or a key.
void TestMenuModel::everyNamedKeyHasOneKey()
{
    QHash<QString, int> names;
    QHash<QKeySequence, int> keys;
    // Both hashes must stay free of repeats, so two codes that share a name or a key are reported
    // with that name.
    for (int code = 1; code < 0x10000; ++code) {
        const QString shown = name(code);
        const QKeySequence sequence = key_sequence(code);
        QCOMPARE(sequence.isEmpty(), shown.isEmpty());
        if (shown.isEmpty())
            continue;
        QVERIFY2(!names.contains(shown), qPrintable(shown));
        QVERIFY2(!keys.contains(sequence), qPrintable(shown));
        names.insert(shown, code);
        keys.insert(sequence, code);
        // Modifiers never change which key it is.
        QCOMPARE(key_sequence(code | all_modifiers)[0].key(), sequence[0].key());
        QVERIFY(!shortcut_name(code, german()).isEmpty());
    }
    QCOMPARE(names.size(), 10 + 26 + 12 + 20);
}

void TestMenuModel::keySequence_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("portable");

    QTest::newRow("Ctrl+S is Control") << 0x80073 << "Ctrl+S";
    // key::meta becomes Meta, apart from the Control bit 0x80000.
    QTest::newRow("the other bit is Meta") << (key::meta | key::letter('A')) << "Meta+A";
    QTest::newRow("Ctrl+Alt+1") << 0xc0031 << "Ctrl+Alt+1";
    QTest::newRow("F1") << key::f1 << "F1";
    QTest::newRow("Ctrl+F4") << (ctrl | key::f4) << "Ctrl+F4";
    QTest::newRow("F12") << key::f12 << "F12";
    QTest::newRow("Shift+Return") << 0x1000d << "Shift+Return";
    QTest::newRow("Escape") << key::escape << "Esc";
    QTest::newRow("Delete") << key::del << "Del";
    QTest::newRow("Ctrl+.") << (ctrl | key::period) << "Ctrl+.";
    QTest::newRow("Home") << key::home << "Home";
    QTest::newRow("Page down") << key::page_down << "PgDown";
    QTest::newRow("#") << key::hash << "#";
    QTest::newRow("all modifiers") << (all_modifiers | key::letter('Z')) << "Meta+Ctrl+Alt+Shift+Z";
    // Zero, an unknown code and an unknown code with modifiers all give an empty sequence, unlike
    // shortcut_name, which keeps "Ctrl+".
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("unknown key") << 999 << "";
    QTest::newRow("modifiers on unknown key") << (ctrl | key::shift | 999) << "";
}

void TestMenuModel::keySequence()
{
    QFETCH(int, code);
    QFETCH(QString, portable);
    // The expectation is parsed as PortableText, so it does not depend on the platform's key
    // names.
    QCOMPARE(key_sequence(code), QKeySequence::fromString(portable, QKeySequence::PortableText));
}

void TestMenuModel::entryText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<QString>("expected");

    // The text comes from the English texts by its "#" key, and the shortcut's name follows a tab.
    QTest::newRow("Save") << british().text(u"#MID_Save") << 0x80073 << "Save\tCtrl+S";
    QTest::newRow("no shortcut") << "Save" << 0 << "Save";
    // An unnamed key still adds its modifier part after the tab.
    QTest::newRow("unnamed key") << "Save" << (ctrl | 999) << "Save\tCtrl+";
    QTest::newRow("Shift+Return") << "Store" << 0x1000d << "Store\tShift+Return";
}

void TestMenuModel::entryText()
{
    QFETCH(QString, text);
    QFETCH(int, shortcut);
    QFETCH(QString, expected);
    QCOMPARE(entry_text(text, shortcut, british()), expected);
}

void TestMenuModel::mnemonics_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("avoid");
    QTest::addColumn<QString>("own"); // an entry's own Alt letter, "." for none
    // strict picks Avoid::always; otherwise Avoid::where_possible.
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("first letters") << QStringList{"File", "View"} << ""
                                   << "" << true << QStringList{"&File", "&View"};
    // Avoided letters compare without case. With F and O taken, File gets i and Format gets r.
    QTest::newRow("an avoided letter is passed over")
        << QStringList{"File", "Format"} << "FO"
        << "" << true << QStringList{"F&ile", "Fo&rmat"};
    // Save takes S, so "Save as" prefers the start of its second word to its other letters.
    QTest::newRow("word beginnings before other letters")
        << QStringList{"Save", "Save as"} << ""
        << "" << true << QStringList{"&Save", "Save &as"};
    // An entry's own Alt letter is used even when it is avoided. Delete, with no letter of its
    // own, passes over D and takes e.
    QTest::newRow("an entry's own Alt letter")
        << QStringList{"New set", "Duplicate set", "Delete"} << "ND"
        << "ND." << true << QStringList{"&New set", "&Duplicate set", "D&elete"};
    // Greedy, the second entry would find its one letter gone.
    QTest::newRow("a letter for every entry that can have one")
        << QStringList{"ab", "a"} << ""
        << "" << true << QStringList{"a&b", "&a"};
    // Letters compare without case, so "A" has nothing left after "a".
    QTest::newRow("no letter left") << QStringList{"a", "A"} << ""
                                    << "" << true << QStringList{"&a", "A"};
    // Strictly, every letter of Undo is avoided, so it stays unmarked.
    QTest::newRow("avoided letters: never in the menu bar")
        << QStringList{"Undo", "Redo"} << "UNDO"
        << "" << true << QStringList{"Undo", "&Redo"};
    QTest::newRow("avoided letters: in a menu when no other is left")
        << QStringList{"Undo", "Redo"} << "UNDO"
        << "" << false << QStringList{"&Undo", "&Redo"};
    // A literal ampersand is doubled. In "R&B", R is already taken, so B is marked, giving "R&&"
    // followed by "&B".
    QTest::newRow("a literal ampersand") << QStringList{"Rock & Roll", "R&B"} << ""
                                         << "" << true << QStringList{"&Rock && Roll", "R&&&B"};
    // Accented letters and punctuation are never marked: Ü is skipped and b is avoided, so Über
    // gets e. A digit can be marked.
    QTest::newRow("letters and digits only, no accents")
        << QStringList{"Über", "24.12.2019", "- x -"} << "B"
        << "" << true << QStringList{"Üb&er", "&24.12.2019", "- &x -"};
    QTest::newRow("nothing to mark") << QStringList{"---", ""} << ""
                                     << "" << true << QStringList{"---", ""};
    // In capitals "ß" is two letters: the letters after it stay where they are.
    QTest::newRow("letters after a sharp s") << QStringList{"Größe"} << "GRS"
                                             << "" << true << QStringList{"Größ&e"};
}

void TestMenuModel::mnemonics()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, avoid);
    QFETCH(QString, own);
    QFETCH(bool, strict);
    QFETCH(QStringList, shown);
    QList<QChar> own_letters;
    // A "." in own becomes a null QChar, an entry without its own letter.
    for (const QChar c : own)
        own_letters.append(c == u'.' ? QChar() : c);
    QCOMPARE(
        with_mnemonics(texts, avoid, own_letters, strict ? Avoid::always : Avoid::where_possible),
        shown);
    // For each label, the mark mnemonic_of reads must agree with Qt's reading, and with_mnemonic
    // must rebuild the same label from the plain text and that letter.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar letter = mnemonic_of(shown[i]);
        // Qt reads the mark the same way.
        QCOMPARE(QKeySequence::mnemonic(shown[i]).isEmpty(), letter.isNull());
        if (!letter.isNull())
            QCOMPARE(with_mnemonic(texts[i], letter), shown[i]);
    }
}

// Undo and Redo name the step they undo; the letter stays.
void TestMenuModel::mnemonicOfAChangedText()
{
    // with_mnemonic marks the first occurrence of the letter in either case, as "Redo" with D
    // shows. A null letter only doubles ampersands, and a letter not in the text leaves it
    // unmarked.
    QCOMPARE(with_mnemonic(QStringLiteral("Undo Delete 3 sets"), u'U'), "&Undo Delete 3 sets");
    QCOMPARE(with_mnemonic(QStringLiteral("Redo"), u'D'), "Re&do");
    QCOMPARE(with_mnemonic(QStringLiteral("A & B"), QChar()), "A && B");
    QCOMPARE(with_mnemonic(QStringLiteral("Save"), u'X'), "Save");
    // "&&" is a literal ampersand, so in "R&&&B" the third ampersand marks B, while "R&&B" has no
    // mark.
    QCOMPARE(mnemonic_of(QStringLiteral("R&&&B")), u'B');
    QCOMPARE(mnemonic_of(QStringLiteral("R&&B")), QChar());
}

// Every title of the menu bar gets a letter of its own, none that Alt already means in the main
// window. So does every entry of the menus, the list's context menu and the download options,
// unique in its menu; those letters only where nothing else is left. The long lists (the
// currencies, the same-value filters) and the date formats, made of digits, run out of letters.
void TestMenuModel::everyMenuHasItsMnemonics_data()
{
    QTest::addColumn<bool>("in_german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

void TestMenuModel::everyMenuHasItsMnemonics()
{
    QFETCH(bool, in_german);
    const Texts &texts = in_german ? german() : british();
    const std::vector<menu_title> menus = main_menu_bar(texts, m_currencies);
    const std::vector<menu_node> list_menu = list_context_menu(texts);
    // The letters Alt already means in the main window, taken from the menus and the list's
    // context menu.
    const QString taken = alt_letters_of(menus, list_menu);
    QCOMPARE(taken, QStringLiteral("SNDUOBEFC"));
    // These menus may run out of letters; they are matched by their title or submenu text.
    const QStringList too_long = {texts.text(u"MID_fmt_currency"), texts.text(u"MID_fmt_date"),
                                  texts.text(u"menu_filter_same")};
    QStringList failures;
    // Collects every failure instead of stopping at the first. An unmarked label fails only
    // outside too_long, and a letter used twice in one menu fails.
    const auto check = [&](const QString &where, const QStringList &shown) {
        QSet<QChar> seen;
        for (const QString &label : shown) {
            const QChar letter = mnemonic_of(label);
            if (letter.isNull() && too_long.contains(where))
                continue;
            if (letter.isNull() || seen.contains(letter))
                failures.append(where + QStringLiteral(": ") + label);
            seen.insert(letter);
        }
    };
    QStringList titles;
    for (const menu_title &menu : menus)
        titles.append(menu.title);
    // Titles must never use a taken letter, which the loop below checks apart from uniqueness.
    const QStringList shown_titles = with_mnemonics(titles, taken);
    check(QStringLiteral("menu bar"), shown_titles);
    for (const QString &title : shown_titles)
        QVERIFY2(!taken.contains(mnemonic_of(title)), qPrintable(title));
    // A generic lambda cannot name itself, so it receives itself as self in order to recurse; each
    // submenu is checked under its own text.
    const auto walk = [&](auto &&self, const QString &where,
                          const std::vector<menu_node> &nodes) -> void {
        check(where, labels(nodes, taken));
        for (const menu_node &node : nodes) {
            // Empty submenus, such as a currency list without rows, are skipped.
            if (node.kind == menu_node::Kind::submenu && !node.children.empty())
                self(self, node.text, node.children);
        }
    };
    for (const menu_title &menu : menus)
        walk(walk, menu.title, menu.items);
    walk(walk, QStringLiteral("context menu"), list_menu);
    walk(walk, QStringLiteral("download options"), download_options_menu(texts));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

void TestMenuModel::menuTitles()
{
    // The expected English titles, in menu-bar order.
    const char *keys[] = {"#name_liby", "#name_edit", "#name_format", "#name_view",
                          "#name_sbar", "#name_stat", "#name_window", "#name_help"};
    QStringList expected;
    for (const char *key : keys)
        expected.append(british().text(QString::fromLatin1(key)));
    QStringList titles;
    for (const menu_title &menu : m_menus)
        titles.append(menu.title);
    QCOMPARE(titles, expected);
    QCOMPARE(titles.last(), QStringLiteral("Help"));
}

void TestMenuModel::menuLayout_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("ids");

    // Numbers are entry ids, "-" is a separator and brackets hold a submenu. The import and export
    // submenus list 10 and 11 before 8, following their shortcut digits 1, 2 and 3.
    QTest::newRow("File")
        << 0
        << "0 1 2 3 - [4 5 6] 7 - [10 11 8 - 9] [13 14 12 - 15 16] - [19 17 18] - "
           "[29 30 31 - 5501] 28 32 - 33";
    // The currency ids depend on the table, so they are built from its defined rows.
    QList<int> currency_ids;
    for (int row : valid_currency_rows(m_currencies))
        currency_ids.append(cmd::currency + row);
    QTest::newRow("Edit") << 1 << "21 22 - 5410 5500";
    QTest::newRow("Format") << 2
                            << u'[' + ids_text(currency_ids) +
                                   QStringLiteral("] [127 - 128 129 130 - 131 132 133] [134 135] "
                                                  "[136 137 138 139 140] - 20");
    QTest::newRow("View") << 3 << "90 91 92 93 - 37 39";
    QTest::newRow("Statusbar") << 4 << "94 95 - 96";
    QTest::newRow("Statistic") << 5 << "79 80 81 82 - 83 84 85 86 - 5400 5401 - 87";
    QTest::newRow("Window") << 6 << "56 57 - 44 45 - [47 48 49 50 51 52 53 54 55] - 46";
    QTest::newRow("Help") << 7 << "26 27 - 88 23";
}

void TestMenuModel::menuLayout()
{
    QFETCH(int, menu);
    QFETCH(QString, ids);
    QCOMPARE(m_menus.size(), size_t(8));
    QCOMPARE(layout(m_menus[size_t(menu)].items), ids);
}

void TestMenuModel::menuEntries_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<QString>("parent");

    // A row gives an entry's text key or fixed text, its shortcut and the key of its parent's
    // text.
    struct row
    {
        int id;
        const char *text; // "#key" or a fixed text
        int shortcut;
        const char *parent;
        bool dialog = false; // the text ends in "…"
    };
    const int ctrl_alt = ctrl | key::alt;
    // Import and export entries share text keys but differ in id and shortcut: Ctrl+Alt with a
    // digit imports and Ctrl with a digit exports. The width entries 47, 51 and 55 carry fixed
    // digit texts.
    const row rows[] = {
        {0, "#MID_Init", ctrl | key::letter('N'), "#name_liby"},
        {1, "#MID_Load", ctrl | key::letter('O'), "#name_liby", true},
        {2, "#MID_Save", ctrl | key::letter('S'), "#name_liby"},
        {3, "#MID_SaveAs", key::alt | key::letter('S'), "#name_liby", true},
        {4, "#MID_JSON_0", 0, "#MID_JSON"},
        {5, "#MID_JSON_1", 0, "#MID_JSON"},
        {6, "#MID_JSON_2", 0, "#MID_JSON"},
        {7, "#MID_Backup", 0, "#name_liby", true},
        {10, "#Transfer_BS_CSV", ctrl_alt | key::digit(1), "#MID_Import", true},
        {11, "#Transfer_RB_CSV", ctrl_alt | key::digit(2), "#MID_Import", true},
        {8, "#Transfer_LW_CSV", ctrl_alt | key::digit(3), "#MID_Import", true},
        {9, "#Transfer_BS_ACM", 0, "#MID_Import", true},
        {13, "#Transfer_BS_CSV", ctrl | key::digit(1), "#MID_Export", true},
        {14, "#Transfer_RB_CSV", ctrl | key::digit(2), "#MID_Export", true},
        {12, "#Transfer_LW_CSV", ctrl | key::digit(3), "#MID_Export", true},
        {15, "#Transfer_VT_CSV", 0, "#MID_Export", true},
        {16, "#Transfer_PY_DAT", 0, "#MID_Export", true},
        {19, "#Transfer_PR_PRN", 0, "#MID_Print", true},
        {17, "#Transfer_PR_PNG", 0, "#MID_Print", true},
        {18, "#Transfer_PR_PDF", 0, "#MID_Print", true},
        {29, "#MID_DataShow", 0, "#MID_Data"},
        {30, "#MID_DataDefine", 0, "#MID_Data", true},
        {31, "#MID_DataReset", 0, "#MID_Data"},
        {5501, "#MID_CatalogueImport", 0, "#MID_Data", true},
        {5500, "#MID_AddSets", ctrl | key::letter('K'), "#name_edit", true},
        {28, "#MID_OffsetVIP", 0, "#name_liby", true},
        {32, "#MID_CopyHtml", 0, "#name_liby"},
        {33, "#MID_Quit", ctrl | key::letter('Q'), "#name_liby"},
        {21, "#MID_Undo", ctrl | key::letter('Z'), "#name_edit"},
        {22, "#MID_Redo", ctrl | key::shift | key::letter('Z'), "#name_edit"},
        {5410, "#MID_Find", ctrl | key::letter('F'), "#name_edit"},
        {20, "#MID_SwapLang", 0, "#name_format"},
        {90, "#MID_V_ShowZero", 0, "#name_view"},
        {91, "#MID_V_ShowStat", 0, "#name_view"},
        {92, "#MID_V_HideIcon", 0, "#name_view"},
        {93, "#MID_V_ProfitAl", 0, "#name_view"},
        {37, "#MID_Colset", ctrl | key::period, "#name_view", true},
        {39, "#MID_Coldef", 0, "#name_view"},
        {94, "#MID_V_SBarWish", 0, "#name_sbar"},
        {95, "#MID_V_SBarDead", 0, "#name_sbar"},
        {96, "#MID_V_SeleMode", ctrl | key::letter('M'), "#name_sbar"},
        {79, "#MID_Stat_P_Year", 0, "#name_stat"},
        {80, "#MID_Stat_P_Mond", 0, "#name_stat"},
        {81, "#MID_Stat_P_Rele", 0, "#name_stat"},
        {82, "#MID_Stat_P_Shop", 0, "#name_stat"},
        {83, "#MID_Stat_S_Year", 0, "#name_stat"},
        {84, "#MID_Stat_S_Mond", 0, "#name_stat"},
        {85, "#MID_Stat_S_Rele", 0, "#name_stat"},
        {86, "#MID_Stat_S_Shop", 0, "#name_stat"},
        {5400, "#MID_Stat_Time", 0, "#name_stat"},
        {5401, "#MID_Stat_Theme", 0, "#name_stat"},
        {87, "#MID_Stat_Memory", 0, "#name_stat"},
        {56, "#MID_PopFiglist", ctrl | key::shift | key::letter('M'), "#name_window"},
        {57, "#MID_SwithPanel", ctrl | key::shift | key::letter('I'), "#name_window"},
        {44, "#MID_HidePanel1", 0, "#name_window"},
        {45, "#MID_HidePanel2", 0, "#name_window"},
        {47, "1", 0, "#menu_info_width"},
        {51, "5", 0, "#menu_info_width"},
        {55, "9", 0, "#menu_info_width"},
        {46, "#MID_ResetPanel", 0, "#name_window"},
        {26, "#MID_Manual", key::f1, "#name_help"},
        {27, "#MID_Brickset", 0, "#name_help"},
        {88, "#MID_Supporter", 0, "#name_help"},
        {23, "#MID_InfoProg", ctrl | key::letter('I'), "#name_help"},
    };
    // Texts starting with "#" are looked up in the English texts, and rows marked dialog gain a
    // trailing ellipsis.
    for (const row &r : rows) {
        const QString text = QString::fromUtf8(r.text);
        QString shown = text.startsWith(u'#') ? british().text(text) : text;
        if (r.dialog)
            shown += u'\u2026';
        QTest::addRow("%d %s", r.id, r.text)
            << r.id << shown << r.shortcut << british().text(QString::fromLatin1(r.parent));
    }
}

void TestMenuModel::menuEntries()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(int, shortcut);
    QFETCH(QString, parent);
    // Looked up by id among the entries collected once; eachIdOnce checks that each id belongs to
    // one entry.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [id](const placed_entry &e) { return e.node->id == id; });
    QVERIFY(it != m_entries.end());
    QCOMPARE(it->node->text, text);
    QCOMPARE(it->node->shortcut, shortcut);
    // parent is the text of the nearest menu, so an entry inside a submenu names the submenu, not
    // the menu title.
    QCOMPARE(it->parent, parent);
}

// Each command has one menu entry; the import and export entries share texts, not ids. The
// entries that ask for a file, a folder or a value end in "…", no other does.
void TestMenuModel::eachIdOnce()
{
    QSet<int> seen;
    QList<int> asking;
    for (const placed_entry &entry : m_entries) {
        QVERIFY2(!seen.contains(entry.node->id), qPrintable(QString::number(entry.node->id)));
        seen.insert(entry.node->id);
        QVERIFY(!entry.node->text.isEmpty());
        // A text starting with "?" is what a missing key yields, as textsComeFromTheGivenLanguage
        // shows for "?MID_Load".
        QVERIFY2(!entry.node->text.startsWith(u'?'), qPrintable(entry.node->text));
        if (entry.node->text.endsWith(u'\u2026'))
            asking.append(entry.node->id);
    }
    std::sort(asking.begin(), asking.end());
    // Exactly these entries end in the ellipsis, the rows marked dialog in menuEntries_data.
    QCOMPARE(asking, (QList<int>{1,
                                 3,
                                 7,
                                 8,
                                 9,
                                 10,
                                 11,
                                 12,
                                 13,
                                 14,
                                 15,
                                 16,
                                 17,
                                 18,
                                 19,
                                 28,
                                 30,
                                 37,
                                 cmd::add_sets,
                                 cmd::catalogue_import}));
    // Every entry of every menu and submenu title is a known text as well.
    for (const menu_title &menu : m_menus) {
        QVERIFY2(!menu.title.startsWith(u'?'), qPrintable(menu.title));
        // Only the submenus placed directly in a menu are checked here.
        for (const menu_node &node : menu.items) {
            if (node.kind == menu_node::Kind::submenu)
                QVERIFY2(!node.text.startsWith(u'?'), qPrintable(node.text));
        }
    }
    // No entry is left for the pages that had nothing to open (website, donations).
    QVERIFY(!seen.contains(24) && !seen.contains(25));
}

void TestMenuModel::disabledCheckableAndRadio()
{
    // Undo and Redo wait for a first step.
    QCOMPARE(ids_where(m_entries, [](const menu_node &n) { return n.disabled; }),
             (QList<int>{6, cmd::undo, cmd::redo}));

    // 4 to 6 are the JSON submenu entries, and 127 to 140 are the date, decimal and thousands
    // entries. Each currency entry is a radio entry too.
    QList<int> radio = {4, 5, 6};
    radio += id_range(127, 140);
    for (int row : valid_currency_rows(m_currencies))
        radio.append(cmd::currency + row);
    std::sort(radio.begin(), radio.end());
    QCOMPARE(ids_where(m_entries, [](const menu_node &n) { return n.radio; }), radio);

    // The View and Statusbar entries 90 to 96 can be checked without being radio entries.
    QList<int> checkable = radio + id_range(90, 96);
    std::sort(checkable.begin(), checkable.end());
    QCOMPARE(ids_where(m_entries, [](const menu_node &n) { return n.checkable; }), checkable);
}

void TestMenuModel::formatSubmenus()
{
    // Format's first four items are the currency, date, decimal and thousands submenus, in that
    // order.
    const std::vector<menu_node> &format = m_menus.at(2).items;
    const auto texts_of = [](const menu_node &submenu) {
        QStringList texts;
        for (const menu_node &node : submenu.children) {
            if (node.kind == menu_node::Kind::entry)
                texts.append(node.text);
        }
        return texts;
    };
    QCOMPARE(format.at(1).text, british().text(u"#MID_fmt_date"));
    QCOMPARE(texts_of(format.at(1)), date_menu_texts());
    QCOMPARE(format.at(2).text, british().text(u"#MID_fmt_decimal"));
    QCOMPARE(texts_of(format.at(2)), decimal_menu_texts());
    QCOMPARE(format.at(3).text, british().text(u"#MID_fmt_thousand"));
    QCOMPARE(texts_of(format.at(3)), thousands_menu_texts());
    QCOMPARE(format.at(0).text, british().text(u"#MID_fmt_currency"));
    QStringList currency_texts;
    for (const currency_menu_item &item : currency_menu_items(m_currencies, british()))
        currency_texts.append(item.text);
    QCOMPARE(texts_of(format.at(0)), currency_texts);
}

// A currency file with gaps: the entries skip the undefined rows and keep the row in the id.
void TestMenuModel::currencySubmenuFollowsTheTable()
{
    // Rows follow the id values, not the order in the file. EUR (0), CHF (3) and XYZ (50) give
    // 141, 144 and 191, the currency id base plus the row.
    const CurrencyTable table = CurrencyTable::parse("[CHF]\nid = 3\nsymbol1 = Fr.\n"
                                                     "[EUR]\nid = 0\nsymbol1 = EUR\n"
                                                     "[XYZ]\nid = 50\nsymbol1 = X\n");
    const std::vector<menu_title> menus = main_menu_bar(british(), table);
    const std::vector<menu_node> &currencies = menus.at(2).items.at(0).children;
    QCOMPARE(layout(currencies), "141 144 191");
    // The highest row still gives an id no greater than cmd::currency_last.
    QVERIFY(currencies.back().id <= cmd::currency_last);
    // An entry's text starts with the code and the first symbol in parentheses.
    QVERIFY(currencies.at(1).text.startsWith(QStringLiteral("CHF (Fr.)")));

    const std::vector<menu_title> empty = main_menu_bar(british(), CurrencyTable{});
    QVERIFY(empty.at(1).items.at(0).children.empty());
}

// Language texts come from the texts given; the widths are fixed.
void TestMenuModel::textsComeFromTheGivenLanguage()
{
    Texts texts;
    // Only MID_Save is given, so the other entries show "?" and their key, and dialog entries
    // still gain the ellipsis.
    texts.set(QStringLiteral("MID_Save"), QStringLiteral("Sichern"));
    const std::vector<menu_title> menus = main_menu_bar(texts, m_currencies);
    const std::vector<placed_entry> entries = entries_of(menus);
    QHash<int, QString> by_id;
    for (const placed_entry &entry : entries)
        by_id.insert(entry.node->id, entry.node->text);
    QCOMPARE(by_id.value(cmd::save), "Sichern");
    QCOMPARE(by_id.value(cmd::load), "?MID_Load\u2026");
    // The width entries keep their digit texts whatever the language.
    QCOMPARE(by_id.value(cmd::info_width_1 + 2), "3");
    QCOMPARE(by_id.value(cmd::date_mask), date_menu_texts().at(0));
}

void TestMenuModel::downloadOptions()
{
    const std::vector<menu_node> popup = download_options_menu(british());
    QCOMPARE(layout(popup), "77 97 99 - 78 98 102 101 - 100");

    const std::vector<placed_entry> entries = entries_of(popup);
    // 77 and 78 are disabled, the checkable entries are 97 to 102, and no entry has a shortcut.
    QCOMPARE(ids_where(entries, [](const menu_node &n) { return n.disabled; }),
             (QList<int>{77, 78}));
    QCOMPARE(ids_where(entries, [](const menu_node &n) { return n.checkable; }), id_range(97, 102));

    const char *keys[] = {"#MID_D_Sets",     "#MID_D_LoadSets", "#MID_D_LoadPics",
                          "#MID_D_Figs",     "#MID_D_LoadFigs", "#MID_D_LoadSpec",
                          "#MID_D_LoadExcl", "#MID_D_ShowInfo"};
    QStringList expected;
    for (const char *key : keys)
        expected.append(british().text(QString::fromLatin1(key)));
    QStringList texts;
    for (const placed_entry &entry : entries) {
        texts.append(entry.node->text);
        QCOMPARE(entry.node->shortcut, 0);
    }
    QCOMPARE(texts, expected);
}

void TestMenuModel::shortcutsWithoutMenu()
{
    QStringList bindings;
    // Each binding is written as "window id name", and the order of the list is compared too.
    for (const key_binding &binding : tandora::shortcuts_without_menu())
        bindings.append(QStringLiteral("%1 %2 %3")
                            .arg(int(binding.window))
                            .arg(binding.id)
                            .arg(name(binding.shortcut)));
    // Window 2 has two keys for command 41: Escape and Ctrl+Shift+M.
    const QStringList expected = {
        "4 1 Ctrl+L",   "4 76 Ctrl+Alt+E", "4 22 Ctrl+Y",       "4 43 F5",  "4 58 Ctrl+F4",
        "4 89 Ctrl+F8", "0 35 Esc",        "0 36 Shift+Return", "0 26 F1",  "1 38 Esc",
        "1 26 F1",      "3 40 Esc",        "3 26 F1",           "2 41 Esc", "2 41 Ctrl+Shift+M",
        "2 26 F1",      "2 42 F5",         "5 26 F1",
    };
    QCOMPARE(bindings, expected);
}

// All the main window's keys (the menu bar's, the context menu's, the links', the bulk edit's
// and those without a menu entry) and those of each other window: a key serves only one command
// per window, and each maps to a real key.
void TestMenuModel::noShortcutTwiceInAWindow()
{
    QHash<QPair<int, int>, int> owner; // (window, shortcut) -> id
    // Reports a shortcut that has no key, and one that its window already gave to another command.
    const auto claim = [&owner](WindowId window, int shortcut, int id) {
        QVERIFY2(!key_sequence(shortcut).isEmpty(), qPrintable(name(shortcut)));
        const QPair<int, int> slot{int(window), shortcut};
        QVERIFY2(!owner.contains(slot), qPrintable(name(shortcut)));
        owner.insert(slot, id);
    };
    for (const placed_entry &entry : m_entries) {
        if (entry.node->shortcut != 0)
            claim(WindowId::main, entry.node->shortcut, entry.node->id);
    }
    for (const placed_entry &entry : entries_of(list_context_menu(british()))) {
        if (entry.node->shortcut != 0)
            claim(WindowId::main, entry.node->shortcut, entry.node->id);
    }
    // Shift+Alt with A to Z belong to cmd::set_link plus the letter's index.
    for (int n = 0; n < 26; ++n)
        claim(WindowId::main, key::shift | key::alt | key::letter(char('A' + n)),
              cmd::set_link + n);
    // Each of the bulk edit's twenty inputs claims a key, with no command id.
    for (int row = 1; row < 21; ++row)
        claim(WindowId::main, bulk_input_shortcut(row), -1);
    for (const key_binding &binding : tandora::shortcuts_without_menu())
        claim(binding.window, binding.shortcut, binding.id);
    // The standard keys of the desktop mean what they mean elsewhere.
    const std::pair<int, int> standard[] = {
        {ctrl | key::letter('O'), cmd::load},
        {ctrl | key::letter('F'), cmd::find_in_list},
        {key::f1, cmd::manual},
        {key::del, cmd::set_delete},
        {key::f2, cmd::set_edit},
        {ctrl | key::letter('Z'), cmd::undo},
        {ctrl | key::shift | key::letter('Z'), cmd::redo},
        {ctrl | key::letter('Y'), cmd::redo},
        {ctrl | key::letter('Q'), cmd::quit},
        {ctrl | key::letter('S'), cmd::save},
        {ctrl | key::letter('N'), cmd::new_collection},
    };
    // A key nobody claimed reads as -1, so a missing standard key is reported too.
    for (const auto &[shortcut, id] : standard)
        QCOMPARE(owner.value({int(WindowId::main), shortcut}, -1), id);
}

// Escape closes the windows beside the main window and never ends the program.
void TestMenuModel::escapeNeverLeavesTheMainWindow()
{
    QList<int> windows;
    for (const key_binding &binding : tandora::shortcuts_without_menu()) {
        if (binding.shortcut == key::escape)
            windows.append(int(binding.window));
        QVERIFY(binding.id != cmd::quit);
    }
    // Escape is bound only in the editor, columns, text and figures windows, in that order, and no
    // binding leads to quit.
    QCOMPARE(windows, (QList<int>{int(WindowId::editor), int(WindowId::columns),
                                  int(WindowId::text), int(WindowId::figures)}));
    // No menu entry of the main window uses Escape.
    for (const placed_entry &entry : m_entries)
        QVERIFY(entry.node->shortcut != key::escape);
}

// Open is one command with two keys: Ctrl+O from its menu entry, Ctrl+L as it always was.
void TestMenuModel::openByTwoKeys()
{
    // The registry keeps records in the order added, so the menu bar's record for load comes
    // before the one without a menu.
    MenuRegistry registry;
    for (const placed_entry &entry : m_entries)
        registry.add({WindowId::main, MenuId::menu_bar, entry.node->id, entry.node->text,
                      entry.node->shortcut});
    for (const key_binding &binding : tandora::shortcuts_without_menu())
        registry.add({binding.window, MenuId::none, binding.id, QString(), binding.shortcut});

    const std::vector<registry_record> load = registry.find(cmd::load);
    QCOMPARE(load.size(), size_t(2));
    QCOMPARE(load[0].menu, MenuId::menu_bar);
    QCOMPARE(name(load[0].shortcut), "Ctrl+O");
    QCOMPARE(load[1].menu, MenuId::none);
    QCOMPARE(load[1].window, WindowId::main);
    QCOMPARE(name(load[1].shortcut), "Ctrl+L");
    QCOMPARE(key_sequence(load[0].shortcut), QKeySequence(QKeySequence::fromString("Ctrl+O")));
    // Quit is found once: its menu entry.
    QCOMPARE(registry.find(cmd::quit).size(), size_t(1));
}

void TestMenuModel::registryFind()
{
    MenuRegistry registry;
    registry.add({WindowId::figures, MenuId::none, 41, QString(), key::escape});
    registry.add({WindowId::main, MenuId::menu_bar, 56, QStringLiteral("Figures"), key::f1});
    registry.add({WindowId::figures, MenuId::none, 41, QString(), key::f1});

    // find returns every record with the id, across windows, in the order added; the record for 56
    // is left out.
    const std::vector<registry_record> found = registry.find(41);
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[0].shortcut, key::escape);
    QCOMPARE(found[1].shortcut, key::f1);
    QCOMPARE(registry.find(56).size(), size_t(1));
    QVERIFY(registry.find(57).empty());
    // records() holds all three, including both records for id 41.
    QCOMPARE(registry.records().size(), size_t(3));
}

QTEST_GUILESS_MAIN(TestMenuModel)
#include "test_menu_model.moc"
