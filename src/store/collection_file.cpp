// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/collection_file.h"

#include "core/clock.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "store/json_reader.h"
#include "store/json_writer.h"
#include "store/migration.h"
#include "store/record_tables.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

namespace tandora {

namespace {

// The records the lists of one collection may hold besides its sets (filters, columns, their
// conditions): far more than anyone keeps, few enough to stay within memory.
constexpr qint64 max_other_records = 1000000;

QString count_line(const Texts &texts, QStringView key, qint64 count)
{
    return u'\n' + texts.text(key) + QStringLiteral(": ") + QString::number(count);
}

} // namespace

LoadResult read_collection_file(const QString &path, collection &into, const Texts &texts,
                                JsonDocument *kept_document)
{
    LoadResult result;
    if (QFileInfo(path).suffix() != QStringLiteral("json"))
        result.warning = path + QStringLiteral("\n\n") + texts.text(u"warn_extenson");

    std::optional<JsonDocument> own_document;
    JsonDocument &document = kept_document ? *kept_document : own_document.emplace();
    const auto refuse = [&](const QString &reason) {
        QString text = texts.text(u"txt_unknown_db") + QStringLiteral(": ") + result.version;
        if (!reason.isEmpty())
            text += u'\n' + reason;
        result.failure = text;
        return result;
    };
    if (!document.load_file(path))
        return refuse(document.error());
    result.version = document.string_member("version");
    const bool current = result.version == current_format_version;
    if (!current && !is_old_format_version(result.version))
        return refuse(QString());

    // Counted before a single set is made: an empty set takes hundreds of bytes in memory
    // and three in the file.
    const qint64 sets = document.array_size("sets");
    if (sets > max_collection_sets) {
        result.failure = texts.text(u"txt_too_many_sets") + QStringLiteral(": ") +
                         QString::number(sets) + QStringLiteral(" > ") +
                         QString::number(max_collection_sets);
        return result;
    }
    document.set_record_limit(max_collection_sets + max_other_records);

    collection loaded;
    try {
        if (current) {
            if (!document.fill(loaded))
                return refuse(document.error());
        } else {
            QString report;
            migrate_collection(document, result.version, loaded, texts, report);
            if (!document.error().isEmpty())
                return refuse(document.error());
            result.report += report;
            result.migrated = true;
        }
    } catch (const std::bad_alloc &) {
        loaded = collection();
        return refuse(QString::fromLocal8Bit(std::strerror(ENOMEM)));
    }

    const JsonDocument::Repairs repairs = document.repairs();
    if (repairs.bad_utf8_bytes > 0)
        result.report += count_line(texts, u"txt_bad_utf8", repairs.bad_utf8_bytes);
    if (repairs.clamped_numbers > 0)
        result.report += count_line(texts, u"txt_clamped_numbers", repairs.clamped_numbers);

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
