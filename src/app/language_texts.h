// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tandora {

class Texts;

// Reads a language file as the program uses it: the file's texts over those of the built-in
// language it was made from (the one whose texts it shares most), so that a text a newer
// program added, which a file written by an older one lacks, shows in the user's language
// instead of as "?" and its key. False, with the reason in *error and texts unchanged, when the
// file cannot be read.
bool load_language_texts(const QString &path, Texts &texts, QString *error = nullptr);

} // namespace tandora
