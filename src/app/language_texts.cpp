// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_texts.h"

#include "app/language_files.h"
#include "core/texts.h"

#include <QFile>

namespace tandora {

bool load_language_texts(const QString &path, Texts &texts, QString *error)
{
    Texts own;
    if (!own.load_file(path, error))
        return false;
    Texts best;
    qsizetype best_shared = -1;
    for (const BuiltInLanguage &language : built_in_languages()) {
        QFile file(language.resource.toString());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Texts built_in;
        built_in.load(file.readAll());
        qsizetype shared = 0;
        for (auto it = own.entries().cbegin(); it != own.entries().cend(); ++it) {
            if (built_in.contains(it.key()) && built_in.text(it.key()) == it->str)
                ++shared;
        }
        if (shared > best_shared) {
            best_shared = shared;
            best = std::move(built_in);
        }
    }
    // The file's own texts win; they are read again so that its references see them all.
    best.load_file(path);
    texts = std::move(best);
    return true;
}

} // namespace tandora
