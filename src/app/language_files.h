// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <span>

namespace tandora {

// One of the languages built into the program as a Qt resource.
struct BuiltInLanguage
{
    QStringView name;       // entry of the language dialog
    QStringView short_name; // name on the command line
    QStringView resource;   // the language file
};

// The built-in languages in the order of the language dialog; the dialog's index is the
// index into this list.
std::span<const BuiltInLanguage> built_in_languages();

// Index of the language with this short name ("de", "en-gb", "en-us"; letter case does not
// matter), -1 when none has it.
int language_index(QStringView short_name);

// The entry the language dialog preselects for the desktop's language, named as a locale
// ("de_DE", "en_US", "fr_FR.UTF-8"): Deutsch for any German, American English for the United
// States, British English for everything else.
int desktop_language_index(QStringView locale_name);
// The locale the desktop's texts are in, as the environment names it: LC_ALL, else LC_MESSAGES,
// else LANG (the first that is set), e.g. "de_DE.UTF-8"; empty when none is.
QString desktop_locale_name();

// Writes the built-in file of language index to path, byte for byte. False for an index
// outside the list or when the file cannot be written.
bool write_language_file(int index, const QString &path);

class Texts;
class UserPrompt;

// The locale of the language texts ("lang_locale", e.g. "de_DE"), for what Qt words on its own:
// the months and weekdays of calendars. A language file without it follows the desktop.
QLocale texts_locale(const Texts &texts);

// Asks whether to reset the language; on yes deletes the language file, so that the language
// is chosen again at the next start, and says so. The texts in use stay until then. True when
// the file was deleted.
bool reset_language(const QString &language_file, const Texts &texts, UserPrompt &prompt);

} // namespace tandora
