// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli demo: a made-up collection with its downloaded data, to try the program with.
#include "cli_support.h"

#include "core/folders.h"
#include "samples/demo_files.h"

#include <QDir>

namespace tandora::cli {

int demo(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("demo wants one DIR"));
    int count = default_demo_sets;
    if (!o.sets.isEmpty()) {
        bool ok = false;
        count = o.sets.toInt(&ok);
        if (!ok || count < 1 || count > max_demo_sets)
            return fail(err,
                        QStringLiteral("--sets wants a number from 1 to %1").arg(max_demo_sets));
    }
    // Dated from today unless --now fixes the day: reminders are then due as the demo says.
    const qint64 now = o.now ? *o.now : SystemClock().now();
    Folders folders;
    folders.home = QDir::homePath() + u'/';
    DemoFiles files;
    QString error;
    if (!write_demo(o.positional[0], count, now, folders, &files, &error))
        return fail(err, error);
    line(out, "written", files.collection_file);
    line(out, "sets", files.sets);
    line(out, "data folder", files.data_folder);
    line(out, "set data", files.set_files);
    line(out, "minifigure lists", files.figure_lists);
    line(out, "previews", files.previews);
    line(out, "minifigure pictures", files.figure_pictures);
    return 0;
}

} // namespace tandora::cli
