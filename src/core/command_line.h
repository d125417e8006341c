// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tandora {

// What the program's command line asks for.
struct CommandLine
{
    enum class Action { run, help, version, refuse };

    Action action = Action::run;
    // run: the collection file named on the command line; empty for the default one.
    QString collection_file;
    // refuse: the argument that was refused.
    QString refused;
};

// Reads the arguments, the program name first. "--help" and "--version" ask for their text
// instead of a run; any other argument starting with "--" is refused, so that a mistyped option
// never opens or creates a collection of that name (such a file opens as "./--name", or after
// "--", which ends the options). Options
// act in the order given: the first one decides. The first other argument names the collection
// file, skipping the process serial number ("-psn_...") some launchers add.
CommandLine parse_command_line(const QStringList &arguments);

// The text "--help" prints: the usage line and a line per option.
QString usage_text();

// The one line a refused argument gets on the error output, without the line break.
QString refusal_text(const QString &argument);

} // namespace tandora
