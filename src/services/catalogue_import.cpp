// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/catalogue_import.h"

#include "core/file_read.h"
#include "core/text_file.h"
#include "core/texts.h"
#include "properties/catalogue.h"
#include "properties/formatting.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <utility>

namespace tandora {

namespace {

// ---- gzip ----------------------------------------------------------------------------------

bool is_gzip(const QByteArray &bytes)
{
    // 0x1f 0x8b starts every gzip member; any other file is taken to be plain CSV already.
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b;
}

class Inflater
{
public:
    // Window bits 15 + 16 make zlib expect a gzip header and trailer rather than a zlib stream;
    // m_ok records the init so the destructor only ends a stream that was set up.
    Inflater() { m_ok = inflateInit2(&m_z, 15 + 16) == Z_OK; }
    // Not copyable: the z_stream's internal state must be released exactly once by inflateEnd.
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;
    ~Inflater()
    {
        if (m_ok)
            inflateEnd(&m_z);
    }
    z_stream &stream() { return m_z; }
    bool ok() const { return m_ok; }

private:
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream m_z{};
    bool m_ok = false;
};

// ---- CSV -----------------------------------------------------------------------------------

// The lines of a CSV file, split into values: a value in double quotes may hold commas and
// doubled quotes (one quote each). A line ends a record: a quote left open at its end makes the
// line unreadable rather than swallowing the lines after it.
class CsvLines
{
public:
    // Holds only a view: the bytes must outlive the reader.
    explicit CsvLines(QByteArrayView bytes)
        : m_bytes(bytes)
    {
        // A byte-order mark is no part of the first header name.
        if (m_bytes.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
    }

    // The next line that is not empty: false at the end. *readable is false for a line too long,
    // with too many values or an open quote.
    bool next(std::vector<QByteArray> &values, bool *readable)
    {
        // Blank and whitespace-only lines are skipped but still counted, so line() stays the
        // file's own line number in problem reports.
        while (m_at < m_bytes.size()) {
            qsizetype end = m_at;
            while (end < m_bytes.size() && m_bytes[end] != '\n' && m_bytes[end] != '\r')
                ++end;
            const QByteArrayView line = m_bytes.sliced(m_at, end - m_at);
            ++m_line;
            // "\r\n" is one line end.
            m_at =
                end + (end + 1 < m_bytes.size() && m_bytes[end] == '\r' && m_bytes[end + 1] == '\n'
                           ? 2
                           : 1);
            if (line.trimmed().isEmpty())
                continue;
            *readable = line.size() <= max_catalogue_line && split(line, values);
            return true;
        }
        return false;
    }
    qint64 line() const { return m_line; }

private:
    static bool split(QByteArrayView line, std::vector<QByteArray> &values)
    {
        values.clear();
        QByteArray value;
        bool quoted = false;
        // A quote opens anywhere in a value: a"b,c"d is the single value ab,cd.
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                if (c != '"') {
                    value.append(c);
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    value.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                // Refuses the comma that would start one value more than max_catalogue_values
                // allows: with a limit of 3, a,b,c passes and a,b,c,d does not.
                if (qsizetype(values.size()) + 1 >= max_catalogue_values)
                    return false;
                values.push_back(std::exchange(value, QByteArray()));
            } else {
                value.append(c);
            }
        }
        // The last value is always pushed, so "a," gives two values, the second empty.
        values.push_back(value);
        return !quoted;
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    qint64 m_line = 0;
};

QString text_of(const QByteArray &value)
{
    // Trimmed, then cut to max_text_length UTF-16 units.
    return QString::fromUtf8(value).trimmed().left(OfflineCatalogue::max_text_length);
}

// A whole number of the file; empty counts as 0.
std::optional<qint64> number_of(const QByteArray &value)
{
    const QByteArray t = value.trimmed();
    // An empty value counts as 0, so callers that need a value present must check for empty
    // themselves.
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Base 10; "12a" or a number out of range fails and gives no value.
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// The column of each wanted name in the header, compared trimmed and without regard to case;
// the first wanted name missing when one is.
template<size_t N>
std::optional<QString> find_columns(const std::vector<QByteArray> &header,
                                    const std::array<const char *, N> &names,
                                    std::array<size_t, N> &columns)
{
    // The header order does not matter; when a name appears twice, the first column with it is
    // used.
    for (size_t n = 0; n < N; ++n) {
        const auto found = std::find_if(header.begin(), header.end(), [&](const QByteArray &h) {
            return h.trimmed().compare(names[n], Qt::CaseInsensitive) == 0;
        });
        if (found == header.end())
            return QString::fromLatin1(names[n]);
        columns[n] = size_t(found - header.begin());
    }
    return std::nullopt;
}

struct theme_row
{
    QString name;
    std::optional<qint64> parent;
};

// The set key of a set number with its variant ("10294-1", also "113-2-DUMMY-1"), as the
// collection writes it: none when the variant is no whole number of 0 to max_set_version.
std::optional<QString> key_of(const QString &set_num)
{
    const qsizetype dash = set_num.lastIndexOf(u'-');
    // Refuses an empty prefix, an empty variant, and any number longer than 64 characters.
    if (dash <= 0 || dash + 1 >= set_num.size() || set_num.size() > 64)
        return std::nullopt;
    const QStringView variant = QStringView(set_num).sliced(dash + 1);
    // The variant must be one to three digits, so "215-2B" is refused. toInt drops leading zeros:
    // "10294-01" becomes "10294-1".
    if (variant.size() > 3 || !std::all_of(variant.begin(), variant.end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    for (const QChar c : QStringView(set_num).first(dash)) {
        // A prefix with spaces or control characters is refused.
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return set_num.first(dash) + u'-' + QString::number(variant.toInt());
}

class Report
{
public:
    // Keeps references: result and texts must outlive the Report.
    Report(CatalogueImport &result, const Texts &texts)
        : m_result(result)
        , m_texts(texts)
    {
    }
    // A line left out, and why (the key of its reason).
    void skip(const QString &file, qint64 line, QStringView reason)
    {
        // Every skip is counted, but only the first max_listed_catalogue_problems are listed;
        // catalogue_import_message adds the number of the rest.
        ++m_result.skipped;
        if (m_result.problems.size() < max_listed_catalogue_problems)
            m_result.problems.append(
                file + QStringLiteral(", ") +
                m_texts.text(u"txt_import_line").replace(u'@', QString::number(line)) + u' ' +
                m_texts.text(reason));
    }

private:
    CatalogueImport &m_result;
    const Texts &m_texts;
};

// The theme's top theme and the names below it down to the theme itself (" - " between them).
// A parent that is missing or leads round in a circle ends the way up.
std::pair<QString, QString> theme_path(const QHash<qint64, theme_row> &themes, qint64 id)
{
    QStringList names;
    QSet<qint64> seen;
    std::optional<qint64> at = id;
    // seen stops a parent chain that loops; after 8 names the walk ends, and the highest of those
    // 8 is returned as the top.
    while (at && !seen.contains(*at) && names.size() < 8) {
        const auto row = themes.constFind(*at);
        // An unknown id ends the walk, so a set whose theme is missing gets an empty pair.
        if (row == themes.cend())
            break;
        seen.insert(*at);
        names.prepend(row->name);
        at = row->parent;
    }
    if (names.isEmpty())
        return {};
    // Themes 1 "Technic" above 2 "Supercar" above 3 "X" give, for id 3, top "Technic" and
    // "Supercar - X"; a theme without a parent gives its name and an empty second part.
    const QString top = names.takeFirst();
    return {top, names.join(QStringLiteral(" - "))};
}

} // namespace

std::optional<QByteArray> unpack_catalogue_file(const QByteArray &bytes, const Texts &texts,
                                                QString *error)
{
    if (!is_gzip(bytes))
        return bytes;
    Inflater inflater;
    if (!inflater.ok()) {
        *error = texts.text(u"cat_damaged_archive");
        return std::nullopt;
    }
    z_stream &z = inflater.stream();
    // zlib's input pointer is non-const, but inflate only reads through it.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    QByteArray out;
    // Output grows in 1 MiB rounds.
    constexpr qsizetype step = qsizetype(1) << 20;
    for (;;) {
        // Checked before each round, so an archive that unpacks too far stops within one round
        // past max_catalogue_unpacked.
        if (out.size() >= max_catalogue_unpacked) {
            *error = texts.text(u"cat_too_large");
            return std::nullopt;
        }
        const qsizetype had = out.size();
        out.resize(had + step);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + had);
        z.avail_out = uInt(step);
        const int r = inflate(&z, Z_NO_FLUSH);
        // Cuts the buffer back to what inflate actually wrote.
        out.resize(had + step - qsizetype(z.avail_out));
        if (r == Z_STREAM_END) {
            // A file may hold several gzip members one after the other.
            if (z.avail_in == 0)
                return out;
            // Resetting keeps the input position, so the next member is unpacked and appended to
            // the same output.
            if (inflateReset(&z) != Z_OK)
                break;
            continue;
        }
        // Any zlib error, or input used up while output room is left (a cut-off file), counts as
        // damage; a full output buffer just loops for more.
        if (r != Z_OK || (z.avail_in == 0 && z.avail_out != 0))
            break;
    }
    *error = texts.text(u"cat_damaged_archive");
    return std::nullopt;
}

CatalogueImport read_catalogue(QByteArrayView sets_csv, QByteArrayView themes_csv,
                               const QString &sets_name, const QString &themes_name,
                               const Texts &texts, std::vector<catalogue_set> *sets)
{
    CatalogueImport result;
    Report report(result, texts);
    std::vector<QByteArray> values;
    bool readable = true;
    // Sets the missing-column error and gives back result, so each early return below is one line.
    const auto no_column = [&](const QString &file, const QString &column) {
        result.error =
            file + QStringLiteral(": ") + texts.text(u"txt_import_no_column").replace(u'@', column);
        return result;
    };

    QHash<qint64, theme_row> themes;
    {
        // Themes are read first, because every set row needs its theme path.
        CsvLines lines(themes_csv);
        std::array<size_t, 3> col{};
        // A themes file with no lines reports "id" as the missing column.
        if (!lines.next(values, &readable))
            return no_column(themes_name, QStringLiteral("id"));
        if (const auto missing = find_columns<3>(values, {"id", "name", "parent_id"}, col))
            return no_column(themes_name, *missing);
        // Rows with fewer values than the rightmost wanted column are skipped.
        const size_t needed = *std::max_element(col.begin(), col.end()) + 1;
        while (lines.next(values, &readable)) {
            if (!readable || values.size() < needed) {
                report.skip(themes_name, lines.line(), u"cat_line_values");
                continue;
            }
            const std::optional<qint64> id = number_of(values[col[0]]);
            const std::optional<qint64> parent = number_of(values[col[2]]);
            // number_of reads empty as 0, so an empty id is caught here; an empty parent_id means
            // no parent.
            if (!id || !parent || values[col[0]].trimmed().isEmpty()) {
                report.skip(themes_name, lines.line(), u"cat_line_number");
                continue;
            }
            // When an id appears twice, the first row is kept and the later one skipped.
            if (themes.contains(*id)) {
                report.skip(themes_name, lines.line(), u"cat_line_twice");
                continue;
            }
            themes.insert(*id, {text_of(values[col[1]]),
                                values[col[2]].trimmed().isEmpty() ? std::nullopt : parent});
            // Reading stops after the count passes max_sets; the rest of the themes file is
            // neither read nor reported.
            if (themes.size() > OfflineCatalogue::max_sets)
                break;
        }
    }
    result.themes = themes.size();

    CsvLines lines(sets_csv);
    std::array<size_t, 5> col{};
    // A sets file with no lines reports "set_num" as the missing column.
    if (!lines.next(values, &readable))
        return no_column(sets_name, QStringLiteral("set_num"));
    if (const auto missing =
            find_columns<5>(values, {"set_num", "name", "year", "theme_id", "num_parts"}, col))
        return no_column(sets_name, *missing);
    const size_t needed = *std::max_element(col.begin(), col.end()) + 1;
    QSet<QString> keys;
    // The paths of the themes used, worked out once each.
    QHash<qint64, std::pair<QString, QString>> paths;
    while (lines.next(values, &readable)) {
        if (!readable || values.size() < needed) {
            report.skip(sets_name, lines.line(), u"cat_line_values");
            continue;
        }
        const std::optional<qint64> year = number_of(values[col[2]]);
        const std::optional<qint64> theme = number_of(values[col[3]]);
        const std::optional<qint64> pieces = number_of(values[col[4]]);
        // An empty year, theme or part count reads as 0; only text that is not a number skips the
        // row.
        if (!year || !theme || !pieces) {
            report.skip(sets_name, lines.line(), u"cat_line_number");
            continue;
        }
        const std::optional<QString> key = key_of(text_of(values[col[0]]));
        if (!key) {
            // Minifigure packs and parts packs of the catalogue ("215-2B") name no set.
            ++result.ignored;
            continue;
        }
        // Duplicates are compared after key_of, so "10294-01" and "10294-1" are the same set.
        if (keys.contains(*key)) {
            report.skip(sets_name, lines.line(), u"cat_line_twice");
            continue;
        }
        // Too many sets fails the whole import instead of keeping a cut-off list.
        if (qint64(keys.size()) >= OfflineCatalogue::max_sets) {
            result.error = sets_name + QStringLiteral(": ") + texts.text(u"cat_too_large");
            return result;
        }
        keys.insert(*key);
        // Each theme's path is worked out once and reused for every later set of that theme.
        auto path = paths.constFind(*theme);
        if (path == paths.cend())
            path = paths.insert(*theme, theme_path(themes, *theme));
        sets->push_back({.key = *key,
                         .name = text_of(values[col[1]]),
                         .year = *year,
                         .theme = path->first,
                         .subtheme = path->second,
                         .pieces = *pieces});
    }
    result.sets = qint64(sets->size());
    // A file whose rows were all skipped or ignored is an error, not an empty catalogue.
    if (sets->empty())
        result.error = sets_name + QStringLiteral(": ") + texts.text(u"cat_no_sets");
    return result;
}

CatalogueImport import_catalogue(const QString &sets_path, const QString &themes_path,
                                 const QString &target, qint64 now, const Texts &texts)
{
    CatalogueImport failed;
    std::array<QByteArray, 2> files;
    // Index 0 is the sets file and 1 the themes file, both for paths and for files.
    const std::array<const QString *, 2> paths = {&sets_path, &themes_path};
    for (size_t i = 0; i < files.size(); ++i) {
        QString why;
        // The read is capped at max_catalogue_download; a gzip file is then unpacked under its own
        // limit.
        const std::optional<QByteArray> bytes =
            read_regular_file(*paths[i], max_catalogue_download, &why);
        std::optional<QByteArray> unpacked;
        if (bytes)
            unpacked = unpack_catalogue_file(*bytes, texts, &why);
        // why holds the reason from whichever step failed, the read or the unpacking.
        if (!unpacked) {
            failed.error = *paths[i] + QStringLiteral(": ") + why;
            return failed;
        }
        files[i] = std::move(*unpacked);
    }
    std::vector<catalogue_set> sets;
    // Messages name the files only, not their full paths.
    CatalogueImport result = read_catalogue(files[0], files[1], QFileInfo(sets_path).fileName(),
                                            QFileInfo(themes_path).fileName(), texts, &sets);
    if (!result.error.isEmpty())
        return result;
    // Read in one go by the program at every start: written whole or not at all.
    QString why;
    if (!atomic_write(target, catalogue_file_bytes(std::move(sets), now), {}, &why)) {
        result.error = why;
        return result;
    }
    // ok is set only after the catalogue file has been written.
    result.ok = true;
    return result;
}

QString catalogue_import_message(const CatalogueImport &result, const Texts &texts,
                                 const NumberFormat &format)
{
    if (!result.ok)
        return texts.text(u"cat_not_imported") + u'\n' + result.error;
    // '@' takes the number of sets and '#' the number of themes, both grouped.
    QString text =
        texts.text(u"cat_imported")
            .replace(u'@', format_number(format, double(result.sets), 0, {}, format_grouped))
            .replace(u'#', format_number(format, double(result.themes), 0, {}, format_grouped));
    if (result.ignored > 0)
        text += u'\n' + texts.text(u"cat_ignored").replace(u'@', QString::number(result.ignored));
    if (result.skipped > 0)
        text += u'\n' + texts.text(u"cat_skipped").replace(u'@', QString::number(result.skipped));
    for (const QString &problem : result.problems)
        text += u'\n' + problem;
    // Skips counted but not listed: 250 skipped with 100 listed adds a line for 150 more.
    const qint64 unlisted = result.skipped - result.problems.size();
    if (!result.problems.isEmpty() && unlisted > 0)
        text += u'\n' + texts.text(u"txt_import_more").replace(u'@', QString::number(unlisted));
    return text;
}

} // namespace tandora
