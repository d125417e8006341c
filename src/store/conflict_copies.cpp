// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/conflict_copies.h"

#include "core/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

namespace tandora {

namespace {

// The name without ".json" (when it has that ending) and the ending.
std::pair<QString, QString> split_name(const QString &name)
{
    // The length test keeps a name that is only ".json" whole: "a.json" gives "a" and ".json",
    // while ".json" gives ".json" and no ending.
    const QString json = QStringLiteral(".json");
    if (name.endsWith(json) && name.size() > json.size())
        return {name.chopped(json.size()), json};
    return {name, QString()};
}

} // namespace

QString conflict_copy_path(const QString &path, const QString &word, qint64 now)
{
    const QFileInfo info(path);
    const auto [base, ending] = split_name(info.fileName());
    // UTC to the minute, with hyphens in place of colons: now 0 gives "1970-01-01 00-00", so the
    // first candidate is "NAME (WORD 1970-01-01 00-00).json".
    const QString when = QDateTime::fromSecsSinceEpoch(now, QTimeZone::utc())
                             .toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    const QString start =
        info.absolutePath() + u'/' + base + QStringLiteral(" (") + word + u' ' + when;
    QString candidate = start + u')' + ending;
    // QFileInfo::exists follows links and reports false for a dangling one, so isSymLink is tested
    // too; a taken name moves on to "... 00-00 2)", then 3, and so on until a free name is found.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = start + u' ' + QString::number(n) + u')' + ending;
    return candidate;
}

std::vector<SyncCopy> find_sync_copies(const QString &path)
{
    const QFileInfo info(path);
    const auto [base, ending] = split_name(info.fileName());
    std::vector<SyncCopy> copies;
    const QDir folder = info.absoluteDir();
    for (const QFileInfo &entry :
         folder.entryInfoList({base + QStringLiteral("*")}, QDir::Files | QDir::Hidden)) {
        const QString name = entry.fileName();
        // Links and the collection file itself are never offered as copies.
        if (entry.isSymLink() || name == info.fileName())
            continue;
        const QString rest = name.mid(base.size());
        // Syncthing and its kind: "NAME.sync-conflict-DATE-TIME-DEVICE.json".
        const bool sync_conflict = rest.startsWith(QStringLiteral(".sync-conflict-"));
        // Dropbox, Nextcloud and their kind: "NAME (WHO's conflicted copy DATE).json" and
        // "NAME (conflicted copy DATE).json".
        const bool conflicted =
            rest.startsWith(QStringLiteral(" (")) &&
            rest.contains(QStringLiteral("conflicted copy"), Qt::CaseInsensitive) &&
            rest.endsWith(u')' + ending);
        // Only these two patterns count; the sync-conflict test looks at the start of the rest
        // alone, not at its ending.
        if (!sync_conflict && !conflicted)
            continue;
        copies.push_back({entry.absoluteFilePath(),
                          wall_clock_from_epoch(entry.lastModified().toSecsSinceEpoch())});
    }
    // Newest first; std::sort is not stable, so copies with the same modification time come in no
    // set order.
    std::sort(copies.begin(), copies.end(),
              [](const SyncCopy &a, const SyncCopy &b) { return a.modified > b.modified; });
    return copies;
}

} // namespace tandora
