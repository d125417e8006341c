// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.h"

#include <QProcess>

namespace tandora::test {

CliRun cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(TANDORA_CLI), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace tandora::test
