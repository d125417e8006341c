// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tandora::test {

// Path of a file of the shared real-service samples.
QString fixture_path(const QString &name);
bool fixtures_present();

// Splits the real getSets answer of the samples (50 sets) into one answer per set, written
// as "<number>-<variant>.set" into folder, the way a download stores them. Returns the set
// keys in the order of the answer.
QStringList write_fixture_set_files(const QString &folder);

// Writes one set of our own making as a stored getSets answer, named by its number and
// numberVariant ("<number>-<variant>.set") in folder, and returns that set key.
QString write_set_file(const QString &folder, const QJsonObject &set);

} // namespace tandora::test
