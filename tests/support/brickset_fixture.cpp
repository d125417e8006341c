// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "brickset_fixture.h"

#include "test_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tandora::test {

// Joins name onto the folder the build puts in TANDORA_FIXTURES. It does not check that the file
// exists.
QString fixture_path(const QString &name)
{
    return QStringLiteral(TANDORA_FIXTURES) + u'/' + name;
}

// Looks only for the getSets sample, the one file that write_fixture_set_files and add_fixture_set
// read.
bool fixtures_present()
{
    return QFileInfo::exists(
        fixture_path(QStringLiteral("brickset_getSets_avido_608matches.json")));
}

QStringList write_fixture_set_files(const QString &folder)
{
    // A missing or non-object file gives an empty object, so nothing is written and the returned
    // list is empty.
    const QJsonObject answer =
        QJsonDocument::fromJson(
            read_file(fixture_path(QStringLiteral("brickset_getSets_avido_608matches.json"))))
            .object();
    QDir().mkpath(folder);
    QStringList keys;
    for (const QJsonValue &set : answer.value(QStringLiteral("sets")).toArray()) {
        const QJsonObject s = set.toObject();
        // Number, dash, numberVariant: number 6000 with variant 1 gives 6000-1. A missing
        // numberVariant reads as 0.
        const QString key = s.value(QStringLiteral("number")).toString() + u'-' +
                            QString::number(s.value(QStringLiteral("numberVariant")).toInt());
        QJsonObject one;
        one.insert(QStringLiteral("status"), QStringLiteral("success"));
        one.insert(QStringLiteral("matches"), 1);
        one.insert(QStringLiteral("sets"), QJsonArray{s});
        write_file(folder + u'/' + key + QStringLiteral(".set"),
                   QJsonDocument(one).toJson(QJsonDocument::Indented));
        // Two sets with the same key write one file but appear twice in keys.
        keys.append(key);
    }
    return keys;
}

QString write_set_file(const QString &folder, const QJsonObject &set)
{
    const QString key = set.value(QStringLiteral("number")).toString() + u'-' +
                        QString::number(set.value(QStringLiteral("numberVariant")).toInt());
    QJsonObject one;
    one.insert(QStringLiteral("status"), QStringLiteral("success"));
    one.insert(QStringLiteral("matches"), 1);
    one.insert(QStringLiteral("sets"), QJsonArray{set});
    // The folder is made first, so a missing folder is no error.
    QDir().mkpath(folder);
    write_file(folder + u'/' + key + QStringLiteral(".set"), QJsonDocument(one).toJson());
    return key;
}

} // namespace tandora::test
