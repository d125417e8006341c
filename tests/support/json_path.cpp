// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_path.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace tandora::test {

QString json_field_text(const QJsonValue &set, const QString &path)
{
    QJsonValue v = set;
    // Each dot-separated part is a key; a missing key or a value that is not an object gives
    // undefined, which ends as empty text.
    for (const QString &part : path.split(u'.'))
        v = v.toObject().value(part);
    if (v.isArray()) {
        QStringList items;
        for (const QJsonValue &item : v.toArray())
            items.append(item.toString());
        return items.join(u',');
    }
    // JSON numbers are cut toward zero: 12.9 gives "12".
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    return v.toString();
}

} // namespace tandora::test
