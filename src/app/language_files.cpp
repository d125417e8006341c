// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_files.h"

#include "core/support_files.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "core/user_prompt.h"

#include <QByteArray>
#include <QFile>

namespace tandora {

namespace {

// The order here is the language dialog's order, and its index is the dialog's index.
constexpr BuiltInLanguage languages[] = {
    {u"Deutsch", u"de", u":/lang/de.txt"},
    {u"English GB", u"en-gb", u":/lang/en-gb.txt"},
    {u"English US", u"en-us", u":/lang/en-us.txt"},
};

} // namespace

std::span<const BuiltInLanguage> built_in_languages()
{
    return languages;
}

int language_index(QStringView short_name)
{
    for (std::size_t i = 0; i < std::size(languages); ++i) {
        if (languages[i].short_name.compare(short_name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int desktop_language_index(QStringView locale_name)
{
    // The language is the part before '_'. Without '_', the whole name counts, so a bare "de" is
    // German too.
    const QStringView language = locale_name.left(locale_name.indexOf(u'_'));
    if (language.compare(u"de", Qt::CaseInsensitive) == 0)
        return language_index(u"de");
    // "en_US", also with an encoding or modifier after it ("en_US.UTF-8").
    const QStringView country = locale_name.mid(3, 2);
    if (language.compare(u"en", Qt::CaseInsensitive) == 0 &&
        country.compare(u"US", Qt::CaseInsensitive) == 0 &&
        (locale_name.size() == 5 || !locale_name.at(5).isLetterOrNumber()))
        return language_index(u"en-us");
    return language_index(u"en-gb");
}

QString desktop_locale_name()
{
    // A variable that is set but empty is skipped like one that is unset.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QLocale texts_locale(const Texts &texts)
{
    const QString name = texts.text(u"lang_locale");
    // Both a missing key and an empty value fall back to the system locale.
    if (!texts.contains(u"lang_locale") || name.isEmpty())
        return QLocale::system();
    return QLocale(name);
}

bool write_language_file(int index, const QString &path)
{
    if (index < 0 || std::size_t(index) >= std::size(languages))
        return false;
    const QByteArray bytes = default_file_bytes(languages[index].resource.toString());
    // No bytes means the built-in file could not be read, so nothing is written.
    if (bytes.isEmpty())
        return false;
    // Written whole or not at all: a half-written language file would be kept and used.
    return atomic_write(path, bytes, {.durable = true, .private_file = false});
}

bool reset_language(const QString &language_file, const Texts &texts, UserPrompt &prompt)
{
    if (!prompt.ask_yes_no(texts.text(u"MID_SwapLang") + u'?', UserPrompt::Icon::Information))
        return false;
    // A file that was already gone counts as removed.
    const bool removed = QFile::remove(language_file) || !QFile::exists(language_file);
    // The restart notice is shown even when removing the file failed.
    prompt.message(texts.text(u"txt_restart"), UserPrompt::Icon::Information);
    return removed;
}

} // namespace tandora
