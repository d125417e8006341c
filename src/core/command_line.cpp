// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"

namespace tandora {

// Index 0 is the program name and is skipped. Options act until "--"; after it every argument is a
// name. Only the first name is kept, and later ones are ignored. An option after a name still
// acts: {"tandora", "a.json", "--help"} gives help, not a run of a.json.
CommandLine parse_command_line(const QStringList &arguments)
{
    CommandLine line;
    bool named = false;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (!options) {
            if (!named)
                line.collection_file = argument;
            named = true;
            continue;
        }
        if (argument == QLatin1String("--help"))
            return {CommandLine::Action::help, {}, {}};
        if (argument == QLatin1String("--version"))
            return {CommandLine::Action::version, {}, {}};
        if (argument.startsWith(QLatin1String("--")))
            return {CommandLine::Action::refuse, {}, argument};
        // A single-dash argument other than "-psn_..." is taken as the file name, so "-x" names a
        // file called "-x".
        if (!named && !argument.startsWith(QLatin1String("-psn_"))) {
            line.collection_file = argument;
            named = true;
        }
    }
    return line;
}

QString usage_text()
{
    return QStringLiteral(
        "Usage: tandora [COLLECTION.json]\n"
        "Opens the collection file, or legosets.json in the documents folder when none is "
        "named.\n"
        "\n"
        "Options:\n"
        "  --help     show this help and exit\n"
        "  --version  show the program's version and exit\n");
}

QString refusal_text(const QString &argument)
{
    // The caller adds the line break.
    return QStringLiteral("tandora: unknown option ") + argument +
           QStringLiteral(" (see tandora --help)");
}

} // namespace tandora
