// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/support_files.h"

#include "core/file_read.h"
#include "core/folders.h"
#include "core/text_file.h"

namespace tandora {

namespace {

struct DefaultFile
{
    // A pointer to a Folders member, read through folders.*file.path, so one loop pairs each
    // folder path with its built-in resource.
    QString Folders::*path;
    const char *resource;
};

const DefaultFile default_files[] = {
    {&Folders::currency_file, currency_default_resource},
    {&Folders::links_file, links_default_resource},
    {&Folders::endpoints_file, endpoints_default_resource},
};

} // namespace

std::optional<QByteArray> read_support_file(const QString &path, QString *error)
{
    return read_regular_file(path, max_support_file_size, error);
}

QByteArray default_file_bytes(const QString &resource)
{
    // A resource that cannot be read gives an empty array, which write_default_file treats as
    // nothing to write.
    return read_support_file(resource).value_or(QByteArray());
}

bool write_default_file(const QString &path, const QString &resource)
{
    // file_size gives -1 for a missing or non-regular path and 0 for an empty file; both go on to
    // be written, and only a file with content stops it.
    if (file_size(path) > 0)
        return false;
    const QByteArray bytes = default_file_bytes(resource);
    if (bytes.isEmpty())
        return false;
    // Written durably, with the ordinary mode rather than a private one.
    return atomic_write(path, bytes, {.durable = true, .private_file = false});
}

void write_default_support_files(const Folders &folders)
{
    for (const DefaultFile &file : default_files)
        write_default_file(folders.*file.path, QString::fromLatin1(file.resource));
}

} // namespace tandora
