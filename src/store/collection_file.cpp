// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/collection_file.h"

#include "core/clock.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "store/json_reader.h"
#include "store/json_writer.h"
#include "store/migration.h"
#include "store/record_tables.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace tandora {

LoadResult read_collection_file(const QString &path, collection &into, const Texts &texts,
                                UserPrompt &prompt, JsonDocument *kept_document)
{
    LoadResult result;
    if (QFileInfo(path).suffix() != QStringLiteral("json")) {
        prompt.message(path + QStringLiteral("\n\n") + texts.text(u"warn_extenson"),
                       UserPrompt::Icon::Warning);
    }

    std::optional<JsonDocument> own_document;
    JsonDocument &document = kept_document ? *kept_document : own_document.emplace();
    if (document.load_file(path))
        result.version = document.string_member("version");

    collection loaded;
    if (result.version == current_format_version) {
        document.fill(loaded);
    } else if (is_old_format_version(result.version)) {
        migrate_collection(document, result.version, loaded, texts, result.report);
        result.migrated = true;
    } else {
        prompt.message(texts.text(u"txt_unknown_db") + QStringLiteral(": ") + result.version,
                       UserPrompt::Icon::Warning);
        return result;
    }

    into = std::move(loaded);
    result.ok = true;
    return result;
}

namespace {

JsonLayout storage_layout(const collection &c)
{
    return c.json_format == 0 ? JsonLayout::Indented : JsonLayout::Compact;
}

// The file's text in its storage format, handed to the sink piece by piece.
bool compose_collection(const collection &c, const JsonSink &sink)
{
    const JsonLayout layout = storage_layout(c);
    return write_json(sink, table_of<collection>(), &c, layout) &&
           (layout != JsonLayout::Indented || sink("\n"));
}

} // namespace

std::string collection_json(const collection &c)
{
    std::string out;
    const JsonLayout layout = storage_layout(c);
    write_json(out, table_of<collection>(), &c, layout);
    if (layout == JsonLayout::Indented)
        out += '\n';
    return out;
}

QString backup_path(const QString &path, int generation)
{
    return path + QStringLiteral(".backup") + QString::number(generation);
}

QStringList backup_paths(const QString &path, qint64 backup_steps)
{
    QStringList paths;
    for (int g = 1; g <= std::min(backup_steps, max_backup_steps); ++g)
        paths.append(backup_path(path, g));
    return paths;
}

bool write_collection_file(const QString &path, collection &c, const Clock &clock, QString *error)
{
    const qint64 last_saved = c.last_saved;
    const QString version = c.version;
    c.last_saved = clock.now();
    c.version = current_format_version;
    PendingFile file;
    // The backups sit beside the file a link leads to.
    const bool saved = file.begin(path, {.durable = true, .document = true}) &&
                       compose_collection(c,
                                          [&file](std::string_view piece) {
                                              return file.append(QByteArrayView(
                                                  piece.data(), qsizetype(piece.size())));
                                          }) &&
                       file.finish() && file.commit(backup_paths(file.target(), c.backup_steps));
    if (!saved) {
        c.last_saved = last_saved;
        c.version = version;
        if (error)
            *error = file.error();
    }
    return saved;
}

QString with_json_extension(const QString &path)
{
    return path.endsWith(QStringLiteral(".json"), Qt::CaseSensitive)
               ? path
               : path + QStringLiteral(".json");
}

} // namespace tandora
