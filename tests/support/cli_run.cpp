// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.h"

#include "test_folders.h"

#include <QProcess>
#include <QTemporaryDir>

namespace tandora::test {

CliRun cli(const QStringList &args)
{
    // The tool looks for its support folder under HOME: a test that did not isolate its home
    // gets one for the whole test program, so no run reaches the real one.
    if (!qEnvironmentVariableIsSet(isolated_home_variable)) {
        static QTemporaryDir home;
        isolate_home(home.path());
    }
    QProcess p;
    p.start(QStringLiteral(TANDORA_CLI), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace tandora::test
