// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_startup.h"

#include "app/language_files.h"
#include "app/language_texts.h"
#include "app_shell.h"
#include "core/command_line.h"
#include "core/folders.h"
#include "core/support_files.h"
#include "core/user_prompt.h"
#include "properties/catalogue.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <clocale>

namespace tandora {

// Returns null only when the language choice is cancelled; otherwise the returned shell has
// already been started with the command line's collection.
std::unique_ptr<AppShell> start_program(const QStringList &arguments, UserPrompt &prompt,
                                        const Clock &clock)
{
    // Numbers are read and written the same whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    const QString argument = parse_command_line(arguments).collection_file;

    Program::Setup start;
    start.folders = resolve_folders();
    write_default_support_files(start.folders);

    // The language is asked for only when the language file is missing, as on a first run. The
    // built-in languages are offered, with the desktop's language preselected.
    if (!QFileInfo::exists(start.folders.language_file)) {
        QStringList names;
        for (const BuiltInLanguage &language : built_in_languages())
            names.append(language.name.toString());
        const int chosen =
            prompt.choose_language(names, desktop_language_index(desktop_locale_name()));
        // A negative choice means the prompt was cancelled, so the program stops before anything
        // else is built.
        if (chosen < 0)
            return nullptr;
        write_language_file(chosen, start.folders.language_file);
    }
    // A language file that cannot be read leaves every text as "?" and its key.
    load_language_texts(start.folders.language_file, start.texts);
    start.currencies = CurrencyTable::load(start.folders.currency_file);
    // Incomplete catalogue ids only bring up a warning; start-up goes on.
    if (!catalogue_ids_complete())
        prompt.message(QStringLiteral("ERROR"), UserPrompt::Icon::Warning);

    const QScreen *screen = QGuiApplication::primaryScreen();
    // read_settings gets the primary screen's size, or 1280 by 800 when there is no primary
    // screen.
    Settings settings =
        read_settings(start.folders.settings_file, screen ? screen->size() : QSize(1280, 800));

    // The setup is moved into the Program, so start is not used after this line.
    auto shell = std::make_unique<AppShell>(
        std::make_unique<Program>(std::move(start), clock, prompt), std::move(settings));
    shell->start(argument);
    return shell;
}

} // namespace tandora
