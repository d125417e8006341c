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
#include <new>
#include <optional>

namespace tandora {

namespace {

QString count_line(const Texts &texts, QStringView key, qint64 count)
{
    return u'\n' + texts.text(key) + QStringLiteral(": ") + QString::number(count);
}

} // namespace

LoadResult read_collection_file(const QString &path, collection &into, const Texts &texts,
                                JsonDocument *kept_document)
{
    LoadResult result;
    std::optional<JsonDocument> own_document;
    JsonDocument &document = kept_document ? *kept_document : own_document.emplace();
    // A file of a version this program does not know, which may well be a collection of a
    // newer one.
    const auto refuse = [&](const QString &reason) {
        QString text = texts.text(u"txt_unknown_db") + QStringLiteral(": ") + result.version;
        if (!reason.isEmpty())
            text += u'\n' + reason;
        result.failure = text;
        return result;
    };
    // A file that is no collection at all: "Not a Tandora collection: line 3, byte 17: ...".
    const auto not_collection = [&](const QStringList &why) {
        result.failure =
            (QStringList{texts.text(u"txt_not_collection")} + why).join(QStringLiteral(": "));
        return result;
    };
    // A refusal for a limit or for memory says so: the file may well be of a known version.
    const auto refuse_reading = [&]() -> LoadResult {
        switch (document.failure()) {
        case JsonDocument::Failure::too_large:
            result.failure = texts.text(u"txt_file_too_large") + QStringLiteral(": ") +
                             QString::number(result.identity.size) + QStringLiteral(" > ") +
                             QString::number(max_collection_file_size);
            return result;
        case JsonDocument::Failure::too_many_entries:
            result.failure = texts.text(u"txt_too_many_entries") + u' ' +
                             document.failure_member() + QStringLiteral(" (> ") +
                             QString::number(max_collection_entries) + u')';
            return result;
        case JsonDocument::Failure::out_of_memory:
            result.failure = texts.text(u"txt_out_of_memory") + QStringLiteral(": ") + path;
            return result;
        case JsonDocument::Failure::unreadable:
            result.failure =
                texts.text(u"txt_cannot_read") + QStringLiteral(": ") + document.error_reason();
            return result;
        case JsonDocument::Failure::not_json:
            if (result.identity.size == 0)
                return not_collection({texts.text(u"txt_file_empty")});
            if (document.ends_too_early())
                return not_collection({document.error_place(), texts.text(u"txt_cut_short")});
            if (!document.error_place().isEmpty())
                return not_collection({document.error_place(), document.error_reason()});
            return not_collection({document.error_reason()});
        default:
            return refuse(document.error());
        }
    };
    const bool read = document.load_file(path, max_collection_file_size);
    result.identity = document.file_identity();
    if (!read)
        return refuse_reading();
    result.version = document.string_member("version");
    const bool current = result.version == current_format_version;
    // JSON that names no version (or is no object) was never written by this program.
    if (result.version.isEmpty())
        return not_collection({texts.text(u"txt_no_version")});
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
    document.set_record_limit(max_collection_entries);

    collection loaded;
    try {
        if (current) {
            if (!document.fill(loaded))
                return refuse_reading();
        } else {
            QString report;
            migrate_collection(document, result.version, loaded, texts, report);
            if (!document.error().isEmpty())
                return refuse_reading();
            result.report += report;
            result.migrated = true;
        }
    } catch (const std::bad_alloc &) {
        loaded = collection();
        result.failure = texts.text(u"txt_out_of_memory") + QStringLiteral(": ") + path;
        return result;
    }

    const JsonDocument::Repairs repairs = document.repairs();
    if (repairs.bad_utf8_bytes > 0)
        result.report += count_line(texts, u"txt_bad_utf8", repairs.bad_utf8_bytes);
    if (repairs.clamped_numbers > 0)
        result.report += count_line(texts, u"txt_clamped_numbers", repairs.clamped_numbers);

    into = std::move(loaded);
    result.ok = true;
    // Said only of a file that loads: a refused file has its one message.
    if (QFileInfo(path).suffix() != QStringLiteral("json"))
        result.warning = path + QStringLiteral("\n\n") + texts.text(u"warn_extenson");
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

namespace {

// The generations an overwrite keeps: those of the collection, or where it keeps none, one
// more than the backups found (at most nine), so that no earlier version is pushed out.
QStringList overwrite_generations(const QString &target, qint64 backup_steps)
{
    if (backup_steps > 0)
        return backup_paths(target, backup_steps);
    qint64 found = 0;
    while (found < max_backup_steps && file_size(backup_path(target, int(found) + 1)) >= 0)
        ++found;
    return backup_paths(target, std::min(found + 1, max_backup_steps));
}

} // namespace

SaveOutcome save_collection_file(const QString &path, collection &c, const Clock &clock,
                                 const SaveCheck &check)
{
    const qint64 last_saved = c.last_saved;
    const QString version = c.version;
    c.last_saved = clock.now();
    c.version = current_format_version;
    SaveOutcome outcome;
    PendingFile file;
    ContentHash hash;
    // The backups sit beside the file a link leads to.
    bool saved =
        file.begin(path, {.durable = true, .document = true}) &&
        compose_collection(c,
                           [&](std::string_view piece) {
                               const QByteArrayView bytes(piece.data(), qsizetype(piece.size()));
                               hash.add(bytes);
                               return file.append(bytes);
                           }) &&
        file.finish();
    // Still under the folder lock: the file checked is the file the rename replaces.
    // A folder or another kind of file in the way refuses the save before the check: the
    // check tells what happened all the same.
    if (!saved && check.expected &&
        compare_with_disk(file.target().isEmpty() ? path : file.target(), *check.expected,
                          &outcome.identity) == DiskChange::replaced) {
        outcome.change = DiskChange::replaced;
    }
    if (saved && check.expected) {
        outcome.change = compare_with_disk(file.target(), *check.expected, &outcome.identity);
        if (outcome.change == DiskChange::deleted && check.missing_ok)
            outcome.change = DiskChange::unchanged;
    }
    if (saved && outcome.change == DiskChange::unchanged) {
        const QStringList generations = check.keep_replaced
                                            ? overwrite_generations(file.target(), c.backup_steps)
                                            : backup_paths(file.target(), c.backup_steps);
        saved = file.commit(generations);
    }
    if (saved && outcome.change == DiskChange::unchanged) {
        outcome.ok = true;
        outcome.identity = file.identity();
        outcome.identity.hash = hash.value();
        return outcome;
    }
    c.last_saved = last_saved;
    c.version = version;
    if (outcome.change == DiskChange::unchanged)
        outcome.error = file.error();
    return outcome;
}

bool write_collection_file(const QString &path, collection &c, const Clock &clock, QString *error)
{
    const SaveOutcome outcome = save_collection_file(path, c, clock, {});
    if (!outcome.ok && error)
        *error = outcome.error;
    return outcome.ok;
}

QString with_json_extension(const QString &path)
{
    return path.endsWith(QStringLiteral(".json"), Qt::CaseSensitive)
               ? path
               : path + QStringLiteral(".json");
}

} // namespace tandora
