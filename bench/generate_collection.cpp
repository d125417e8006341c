// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes a synthetic collection file like the benchmarks use, for scripts that need large
// realistic files (scripts/kill-save-loop):
//   generate_collection SETS OUT [--compact] [--backups N] [--seed N]
#include "collection_generator.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace tandora;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    qint64 format = 0;
    qint64 backups = -1;
    qint64 seed = 1;
    bool ok = true;
    // Each option and its value are removed from args once read, so i advances only past other
    // words and afterwards args holds only the positional ones, e.g. "500 --seed 7 out.json"
    // leaves ["500", "out.json"].
    for (qsizetype i = 0; ok && i < args.size();) {
        if (args[i] == QStringLiteral("--compact")) {
            format = 1;
            args.removeAt(i);
            continue;
        }
        qint64 *value = args[i] == QStringLiteral("--backups") ? &backups
                        : args[i] == QStringLiteral("--seed")  ? &seed
                                                               : nullptr;
        if (!value) {
            ++i;
            continue;
        }
        // An option given as the last word has no value, so ok turns false and ends the loop.
        ok = i + 1 < args.size();
        if (ok)
            *value = args[i + 1].toLongLong(&ok);
        // Negative numbers are refused, so the -1 start of backups can only mean the option was
        // absent.
        ok = ok && *value >= 0;
        args.remove(i, 2);
    }
    // The count is read only when exactly SETS and OUT remain; anything else gives -1 and the
    // usage text.
    const qint64 sets = args.size() == 2 ? args[0].toLongLong(&ok) : -1;
    if (!ok || sets < 0 || args.size() != 2) {
        std::fprintf(stderr,
                     "usage: generate_collection SETS OUT [--compact] [--backups N] [--seed N]\n");
        return 1;
    }
    collection c = bench::generate_collection(size_t(sets), quint32(seed));
    // Without --backups the generated collection keeps its own backup_steps.
    if (backups >= 0)
        c.backup_steps = backups;
    QString error;
    const qint64 size = bench::write_collection(args[1], c, format, &error);
    if (size < 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    std::printf("written: %s\nsets: %lld\nbytes: %lld\n", qPrintable(args[1]),
                static_cast<long long>(sets), static_cast<long long>(size));
    return 0;
}
