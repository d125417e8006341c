// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tandora::test {

// What a run of tandora-cli gave.
struct CliRun
{
    int code = -1;
    QString out;
    QString err;
};

// Runs tandora-cli with the arguments and waits for it to end.
CliRun cli(const QStringList &args);

} // namespace tandora::test
