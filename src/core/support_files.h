// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tandora {

struct Folders;

// Built-in defaults of the user-editable support files (Qt resources).
inline constexpr char currency_default_resource[] = ":/defaults/1.21_currency.txt";
inline constexpr char links_default_resource[] = ":/defaults/1.21_links.txt";
inline constexpr char endpoints_default_resource[] = ":/defaults/1.21_urls.txt";

// The most a support file (language, currency, links, endpoints, settings) may hold: the
// built-in ones have a few kilobytes, and a larger file is refused like an unreadable one.
inline constexpr qint64 max_support_file_size = qint64(16) << 20;

// The content of a support file, or nothing with the reason in *error when it is missing,
// not a regular file or larger than max_support_file_size.
std::optional<QByteArray> read_support_file(const QString &path, QString *error = nullptr);

// The bytes of a built-in default file; empty when there is no such resource. Readers use it
// when the support folder could not be written.
QByteArray default_file_bytes(const QString &resource);

// Writes the built-in default to path when the file is missing or empty. A file with content
// is the user's and is never touched. True when the default was written.
bool write_default_file(const QString &path, const QString &resource);

// The currency, links and endpoints files.
void write_default_support_files(const Folders &folders);

} // namespace tandora
