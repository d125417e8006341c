// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_file.h"

#include "core/ini_file.h"
#include "core/text_file.h"

#include <QLatin1String>

namespace tandora {

namespace {

// Kind picks which member pointer of a SettingRow is set, and with it which IniFile reader and
// which IniWriter adder handle the row; each switch over it in this file covers all three values.
enum class Kind { Integer, Real, Text };

// A window centred on the screen defaults to (screen extent - window extent) / 2.
enum class Centre { None, Width, Height };

// One key of the file. Exactly one member pointer is set, matching kind. The default is
// number (for a centred window: the window's extent) or words for a text.
struct SettingRow
{
    // The ini group; rows of one group must stay adjacent, since settings_text starts a new group
    // line whenever a row's group differs from the previous row's.
    const char *group;
    const char *key;
    Kind kind;
    // The member pointers let one table drive default_settings, read_settings and settings_text
    // alike, so a key is added in one place.
    int Settings::*integer = nullptr;
    double Settings::*real = nullptr;
    QString Settings::*text = nullptr;
    Centre centre = Centre::None;
    // Integer fallbacks are kept as double and cut back by int() in integer_default; for a centred
    // row this is the window's extent, not the position itself.
    double number = 0;
    const char *words = nullptr;
};

// A plain integer key: centre stays None, so integer_default returns the fallback unchanged.
constexpr SettingRow integer_row(const char *group, const char *key, int Settings::*member,
                                 int fallback)
{
    return {.group = group,
            .key = key,
            .kind = Kind::Integer,
            .integer = member,
            .number = double(fallback)};
}

// Always in the "windows" group; the position is worked out from the screen when defaults are
// made, e.g. edit_posx with extent 640 on a 1920-wide screen gives (1920 - 640) / 2 = 640.
constexpr SettingRow centred_row(const char *key, int Settings::*member, Centre centre, int extent)
{
    return {.group = "windows",
            .key = key,
            .kind = Kind::Integer,
            .integer = member,
            .centre = centre,
            .number = double(extent)};
}

constexpr SettingRow real_row(const char *group, const char *key, double Settings::*member,
                              double fallback)
{
    return {.group = group, .key = key, .kind = Kind::Real, .real = member, .number = fallback};
}

constexpr SettingRow text_row(const char *group, const char *key, QString Settings::*member,
                              const char *fallback)
{
    return {.group = group, .key = key, .kind = Kind::Text, .text = member, .words = fallback};
}

using S = Settings;

// The file in its written order; groups are contiguous.
constexpr SettingRow setting_rows[] = {
    integer_row("windows", "main_posx", &S::main_posx, 0),
    integer_row("windows", "main_posy", &S::main_posy, 0),
    integer_row("windows", "main_width", &S::main_width, 1280),
    integer_row("windows", "main_height", &S::main_height, 800),
    integer_row("windows", "main_state", &S::main_state, window_maximised),
    centred_row("edit_posx", &S::edit_posx, Centre::Width, 640),
    centred_row("edit_posy", &S::edit_posy, Centre::Height, 704),
    centred_row("figs_posx", &S::figs_posx, Centre::Width, 976),
    centred_row("figs_posy", &S::figs_posy, Centre::Height, 520),
    centred_row("cols_posx", &S::cols_posx, Centre::Width, 392),
    centred_row("cols_posy", &S::cols_posy, Centre::Height, 472),
    centred_row("text_posx", &S::text_posx, Centre::Width, 608),
    centred_row("text_posy", &S::text_posy, Centre::Height, 552),
    integer_row("panels", "infobox_width", &S::infobox_width, default_info_width),
    integer_row("panels", "filter_height", &S::filter_height, default_filter_height),
    integer_row("panels", "filter_select", &S::filter_select, 0),
    text_row("font_mac", "name", &S::font_mac_name, "Helvetica"),
    real_row("font_mac", "size", &S::font_mac_size, 13),
    text_row("font_win", "name", &S::font_win_name, "Arial"),
    real_row("font_win", "size", &S::font_win_size, 10),
    integer_row("various", "minifig_sort", &S::minifig_sort, 0),
    integer_row("memory", "setprev_mb", &S::setprev_mb, 50),
    integer_row("memory", "figprev_mb", &S::figprev_mb, 100),
    integer_row("memory", "figlist_mb", &S::figlist_mb, 100),
};

// Restored together when the main window was stored minimised.
constexpr int Settings::*main_geometry[] = {&S::main_posx, &S::main_posy, &S::main_width,
                                            &S::main_height, &S::main_state};

// Turns a row's stored number into the integer default; only centred rows depend on the screen,
// e.g. edit_posy with extent 704 on a 1080-high screen gives (1080 - 704) / 2 = 188.
int integer_default(const SettingRow &row, QSize screen)
{
    switch (row.centre) {
    case Centre::Width:
        // Integer division; a screen narrower than the window gives a negative position, e.g. (600
        // - 976) / 2 = -188 for figs_posx.
        return (screen.width() - int(row.number)) / 2;
    case Centre::Height:
        return (screen.height() - int(row.number)) / 2;
    case Centre::None:
        break;
    }
    return int(row.number);
}

} // namespace

// Both the name and the size must equal the built-in values; changing either one in the file
// leaves the desktop's font.
bool uses_desktop_font(const Settings &settings)
{
    // Any screen size serves here: the screen only moves the centred positions, never the font
    // fields compared below.
    const Settings defaults = default_settings(QSize());
    return settings.font_mac_name == defaults.font_mac_name &&
           settings.font_mac_size == defaults.font_mac_size;
}

QString list_font_family(const Settings &settings)
{
    // An empty family means the desktop's font, matching uses_desktop_font.
    return uses_desktop_font(settings) ? QString() : settings.font_mac_name;
}

// Every member of Settings has a row in setting_rows, so each one is set here and none keeps its
// Settings{} value.
Settings default_settings(QSize screen)
{
    Settings settings;
    for (const SettingRow &row : setting_rows) {
        switch (row.kind) {
        case Kind::Integer:
            settings.*row.integer = integer_default(row, screen);
            break;
        case Kind::Real:
            settings.*row.real = row.number;
            break;
        case Kind::Text:
            settings.*row.text = QString::fromLatin1(row.words);
            break;
        }
    }
    return settings;
}

Settings read_settings(const QString &path, QSize screen)
{
    // The defaults are needed twice: as the fallback of each key and to put back the main window's
    // geometry below.
    const Settings defaults = default_settings(screen);
    const IniFile ini = IniFile::load(path);
    // Each row is then overwritten by the file's value or, when the file lacks it, the same
    // default.
    Settings settings = defaults;
    for (const SettingRow &row : setting_rows) {
        const QLatin1String group(row.group);
        const QLatin1String key(row.key);
        switch (row.kind) {
        case Kind::Integer:
            settings.*row.integer = ini.integer(group, key, defaults.*row.integer);
            break;
        case Kind::Real:
            settings.*row.real = ini.real(group, key, defaults.*row.real);
            break;
        case Kind::Text:
            settings.*row.text = ini.text(group, key, defaults.*row.text);
            break;
        }
    }
    // All five main-window values go back to their defaults together, main_state included, so a
    // minimised window returns maximised at 0,0 with 1280 by 800.
    if (settings.main_state == window_minimised) {
        for (int Settings::*member : main_geometry)
            settings.*member = defaults.*member;
    }
    return settings;
}

// Rows are written in table order; a group is opened on its first row and at every change of group
// name.
QByteArray settings_text(const Settings &settings)
{
    IniWriter writer;
    // Starts null so the first row always opens a group; names are compared by text with qstrcmp,
    // not by pointer.
    const char *group = nullptr;
    for (const SettingRow &row : setting_rows) {
        if (!group || qstrcmp(group, row.group) != 0) {
            group = row.group;
            // Each group gets this separator comment, then its group line; the table gives six
            // groups, windows through memory.
            writer.add_comment(QLatin1String("==================="));
            writer.add_group(QLatin1String(group));
        }
        const QLatin1String key(row.key);
        switch (row.kind) {
        case Kind::Integer:
            writer.add_integer(key, settings.*row.integer);
            break;
        case Kind::Real:
            writer.add_real(key, settings.*row.real);
            break;
        case Kind::Text:
            writer.add_text(key, settings.*row.text);
            break;
        }
    }
    return writer.bytes();
}

bool write_settings(const QString &path, const Settings &settings)
{
    // The bytes go through atomic_write with durable set and private_file cleared; its result is
    // returned as is.
    return atomic_write(path, settings_text(settings), {.durable = true, .private_file = false});
}

} // namespace tandora
