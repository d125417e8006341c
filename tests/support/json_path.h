// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>
#include <QString>

namespace tandora::test {

// A field of a set as the file writes it, by its path ("purc.person"), as text: whole numbers,
// texts, lists joined with ",".
QString json_field_text(const QJsonValue &set, const QString &path);

} // namespace tandora::test
