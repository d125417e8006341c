// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

namespace tandora {

// A file handed to the desktop: always as one file URL, never through a command line, so that
// quotes, "$(…)" or ";" in a file name stay part of the name. Both do nothing for an empty
// path.

// Opens the file with the application the desktop associates with it.
void open_path(const QString &path);
// Shows the file selected in the file manager (the FileManager1 service on the session bus);
// without that service the folder that holds the file is opened instead.
void reveal_path(const QString &path);

} // namespace tandora
