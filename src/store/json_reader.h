// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_identity.h"
#include "store/field_table.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <string_view>

namespace tandora {

// A parsed JSON document that fills records through their field tables: members are matched
// to fields by exact name, members a record does not have are ignored, and a field whose
// member is missing or of another JSON type keeps its empty or zero value. Keep one document
// around to read many files: the parser's buffers are reused.
//
// Damaged text is taken where the data is still there: a byte-order mark is skipped, bytes
// that are not UTF-8 become U+FFFD, and numbers too large for the parser are read as the
// nearest value a field can hold (see repairs()). What cannot be read says why (error()).
class JsonDocument final
{
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument &) = delete;
    JsonDocument &operator=(const JsonDocument &) = delete;

    // simdjson's DOM parser addresses at most 4 GiB with its padding; larger files are not
    // collections and are refused unread.
    static constexpr qint64 max_text_size = qint64(0xFFFFFFFF) - 64;

    // Reads and parses a whole regular file of at most max_size bytes. False when it cannot be
    // read, is larger or is not JSON.
    bool load_file(const QString &path, qint64 max_size = max_text_size);
    // The file last loaded as it was read: device, inode, size, time and the hash of its bytes.
    const FileIdentity &file_identity() const;
    // Parses UTF-8 text. False when it is not JSON.
    bool parse(QByteArrayView text);
    // Why the last load, parse or fill failed: the system's reason, the parser's with the
    // place of the fault, or the limit that was reached. Empty after a success.
    QString error() const;
    // For a text that is not JSON: the parser's own words about the fault, without its place;
    // the place of the first fault ("line 3, byte 17"), empty when the grammar check finds
    // none; and whether the text breaks off there, at its end (a file cut short).
    QString error_reason() const;
    QString error_place() const;
    bool ends_too_early() const;
    // The kind of the last failure, for a reader that words its own message.
    enum class Failure { none, unreadable, too_large, not_json, too_many_entries, out_of_memory };
    Failure failure() const;
    // The member whose list went beyond the limit (too_many_entries), e.g. "gear_sets".
    QString failure_member() const;

    // What the last load or parse mended, and what the fills since cut short.
    struct Repairs
    {
        qint64 bad_utf8_bytes = 0;  // bytes that were not UTF-8, each now U+FFFD
        qint64 clamped_numbers = 0; // numbers beyond the parser's range, read as the limit
        qint64 shortened_lists = 0; // lists of strings filled with their first entries only
        qint64 shortened_texts = 0; // strings filled with their first characters only
    };
    Repairs repairs() const;

    bool is_object() const;
    // A string member of the top-level object; empty when missing or not a string.
    QString string_member(std::string_view name) const;
    // The number of elements of an array member of the top-level object; -1 when there is no
    // such array. Costs nothing like reading them.
    qint64 array_size(std::string_view name) const;

    // The most entries one fill creates in lists: records (sets, filters, minifigures, ...),
    // strings (tags, documents, set numbers) and map entries together, so that a short text of
    // empty objects or one-letter strings cannot take gigabytes. Unlimited unless set.
    void set_record_limit(qint64 limit);
    // The most entries a filled list of strings keeps and the most characters a filled string
    // keeps; fills count what they cut in repairs(). Unlimited unless set.
    void set_text_caps(qint64 list_entries, qsizetype characters);
    // Resets the record and fills it from the top-level object (nothing when not an object).
    // False, with the record left empty, when the lists hold more entries than the limit or
    // the memory runs out.
    bool fill(const RecordTable &table, void *record) const;
    template<typename R> bool fill(R &record) const { return fill(table_of<R>(), &record); }

    // Size in bytes of the last text read.
    qsizetype size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tandora
