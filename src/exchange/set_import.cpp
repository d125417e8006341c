// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/set_import.h"

#include "core/clock.h"
#include "core/ini_file.h"
#include "core/leading_number.h"
#include "core/texts.h"
#include "editing/set_editor.h"
#include "editing/templates.h"
#include "exchange/csv_reader.h"
#include "exchange/formats.h"
#include "exchange/own_csv_text.h"
#include "properties/dates.h"
#include "properties/formatting.h"
#include "store/flat_fields.h"

#include <algorithm>
#include <optional>

namespace tandora {

namespace {

constexpr qint64 max_quantity = 999;
// A value quoted in a problem text is cut here: the message box must stay readable.
constexpr qsizetype quoted_value_length = 40;

// The problems of one import in file order: the short lines the reader left out are merged in
// before the first row that follows them.
class Problems final
{
public:
    Problems(const CsvTable &table, const Texts &texts, ImportResult &result)
        : m_table(table)
        , m_texts(texts)
        , m_result(result)
    {
    }

    // Adds the short lines before line (all of them without one).
    void short_lines_before(std::optional<qint64> line)
    {
        const std::vector<qint64> &lines = m_table.short_lines;
        for (; m_next_short < lines.size() && (!line || lines[m_next_short] < *line);
             ++m_next_short)
            add(lines[m_next_short], u"txt_import_short");
    }

    void add(qint64 line, QStringView key, const QString &value = QString())
    {
        if (m_result.problems.size() >= max_listed_problems) {
            ++m_result.unlisted_problems;
            return;
        }
        QString reason = m_texts.text(key);
        if (reason.contains(u'@'))
            reason.replace(u'@', value.left(quoted_value_length));
        m_result.problems.append(
            m_texts.text(u"txt_import_line").replace(u'@', QString::number(line)) + u' ' + reason);
    }

private:
    const CsvTable &m_table;
    const Texts &m_texts;
    ImportResult &m_result;
    size_t m_next_short = 0;
};

// "10030-1": the number before the first "-", the whole number after it as the variant (0
// without "-").
void split_set_key(QStringView text, QString *number, qint64 *version)
{
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0) {
        *number = text.trimmed().toString();
        *version = 0;
        return;
    }
    *number = text.left(dash).trimmed().toString();
    *version = std::clamp<qint64>(leading_integer(text.mid(dash + 1)), 0, max_set_version);
}

// A header name without letter case and blanks: "Qty owned" and "QtyOwned" are one column.
QString loose_name(QStringView name)
{
    QString loose;
    for (const QChar c : name) {
        if (!c.isSpace())
            loose.append(c.toCaseFolded());
    }
    return loose;
}

// The last column whose header is exactly the key; failing that, the last one whose header
// differs from it only in letter case and blanks (Brickset's own exports name the quantity
// "QtyOwned" where the endpoints file says "Qty owned"); -1 when there is none.
int column_of(const CsvTable &table, const QString &key)
{
    if (key.isEmpty())
        return -1;
    if (const qsizetype exact = table.headers.lastIndexOf(key); exact >= 0)
        return int(exact);
    const QString loose = loose_name(key);
    for (qsizetype i = table.headers.size() - 1; i >= 0; --i) {
        if (loose_name(table.headers[i]) == loose)
            return int(i);
    }
    return -1;
}

// Everything an import of one file shares. The sets go straight to the end of the
// collection: a second list of them would double the memory an import needs.
struct ImportRun
{
    const CsvTable &table;
    const exchange_format &def;
    collection &c;
    const Texts &texts;
    Problems &problems;
    const own_set fresh; // the new-set defaults, copied for every set
    const size_t first;  // the position of the first new set
    qint64 list_entries = 0;
    bool full = false;

    qint64 added() const { return qint64(c.sets.size() - first); }

    // Room for count more sets and entries more list entries; false (and the problem told
    // once) when the import is full.
    bool room_for(qint64 count, qint64 line, qint64 entries = 0)
    {
        if (!full && added() + count <= max_imported_sets &&
            list_entries + entries <= max_imported_list_entries) {
            list_entries += entries;
            return true;
        }
        if (!full) {
            full = true;
            problems.add(line, u"txt_import_ends");
        }
        return false;
    }
};

// ---- Set lists (Rebrickable, Brickset): a set key and a quantity per row ----------------

void import_set_list(ImportRun &run, const ZeroQuantityQuestion &zero_quantity)
{
    const int number_column = column_of(run.table, run.def.keys.value(0));
    const int quantity_column = column_of(run.table, run.def.keys.value(1));
    // Older lists hold the variant in a column of its own and the number without it.
    const int variant_column = column_of(run.table, run.def.variant_key);
    if (number_column < 0) {
        // Not a set list of this kind: one word about it instead of one per line (an empty or
        // unreadable file has said why already).
        if (!run.table.headers.isEmpty())
            run.problems.add(1, u"txt_import_no_column", run.def.keys.value(0));
        return;
    }
    // A column that is missing altogether leaves its value as the row before had it.
    QString number;
    qint64 version = 0;
    qint64 quantity = 0;
    std::optional<bool> import_zero;
    for (size_t r = 0; r < run.table.rows.size(); ++r) {
        const QStringList &row = run.table.rows[r];
        const qint64 line = run.table.row_lines[r];
        run.problems.short_lines_before(line);
        split_set_key(QStringView(row[number_column]).trimmed(), &number, &version);
        if (variant_column >= 0 && !row[number_column].contains(u'-'))
            version = std::clamp<qint64>(leading_integer(row[variant_column]), 0, max_set_version);
        if (quantity_column >= 0)
            quantity = leading_integer(row[quantity_column]);
        if (number.isEmpty()) {
            run.problems.add(line, u"txt_import_no_number");
            continue;
        }
        qint64 count = std::max<qint64>(quantity, 0);
        if (count > max_quantity) {
            run.problems.add(line, u"txt_import_quantity", QString::number(count));
            count = max_quantity;
        }
        if (count == 0) {
            if (!import_zero)
                import_zero = zero_quantity && zero_quantity();
            if (!*import_zero)
                continue;
            count = 1;
        }
        if (!run.room_for(count, line))
            break;
        own_set s = run.fresh;
        s.number = number;
        s.version = version;
        run.c.sets.insert(run.c.sets.end(), size_t(count), s);
    }
}

// ---- Brickset's collection export: one set per row, its meaning by column position ------

struct acm_row
{
    own_set set;
    bool parts = false;
    bool minifigs = false;
    QString unread_date;
    const QString *date_mask = nullptr;
};

struct coded_text
{
    QLatin1StringView text;
    qint64 code;
};

constexpr coded_text acquired_conditions[] = {
    {QLatin1StringView("As new"), 2},           {QLatin1StringView("MISB"), 1},
    {QLatin1StringView("Unknown"), 0},          {QLatin1StringView("Used, complete"), 4},
    {QLatin1StringView("Used, incomplete"), 5},
};
constexpr coded_text states_now[] = {
    {QLatin1StringView("Assembled"), 4}, {QLatin1StringView("Bagged up"), 8},
    {QLatin1StringView("Boxed"), 2},     {QLatin1StringView("MISB"), 1},
    {QLatin1StringView("Modified"), 0},  {QLatin1StringView("Parted out"), 6},
    {QLatin1StringView("Unknown"), 0},
};

// A text of the table sets its code; other texts leave the field as it is.
template<size_t N> void set_code(qint64 &field, QStringView value, const coded_text (&table)[N])
{
    for (const coded_text &t : table) {
        if (value == t.text) {
            field = t.code;
            return;
        }
    }
}

bool yes(QStringView value)
{
    return value == u"Yes";
}

// Point as decimal mark; anything that is no number reads as 0.
double decimal(QStringView value)
{
    return parse_ini_real(value);
}

using acm_effect = void (*)(acm_row &, QStringView value);

// The effect of a column by its position in the format's key list; nullptr: ignored.
constexpr acm_effect acm_effects[] = {
    nullptr, // CollectionID
    [](acm_row &r, QStringView v) { split_set_key(v, &r.set.number, &r.set.version); },
    nullptr, // SetName
    nullptr, // Theme
    nullptr, // Subtheme
    nullptr, // Year
    // Brickset writes ISO dates; older files may follow the collection's own mask.
    [](acm_row &r, QStringView v) {
        qint64 date = parse_date_with_mask(v, u"%yyyy-%mm-%dd");
        if (date < 0)
            date = parse_date_with_mask(v, *r.date_mask);
        if (date < 0 && !v.isEmpty())
            r.unread_date = v.toString();
        r.set.purc.date = date < 0 ? no_date : date;
    },
    [](acm_row &r, QStringView v) { r.set.purc.platform = v.toString(); },
    [](acm_row &r, QStringView v) { r.set.purc.price = decimal(v); },
    [](acm_row &r, QStringView v) { r.set.purc.shipc = decimal(v); },
    [](acm_row &r, QStringView v) { r.set.sales_value = decimal(v); },
    [](acm_row &r, QStringView v) { set_code(r.set.purc.condition, v, acquired_conditions); },
    [](acm_row &r, QStringView v) { set_code(r.set.state, v, states_now); },
    [](acm_row &r, QStringView v) { r.set.location = v.toString(); },
    [](acm_row &r, QStringView v) { r.parts = yes(v); },
    [](acm_row &r, QStringView v) { r.minifigs = yes(v); },
    [](acm_row &r, QStringView v) { r.set.instructions = yes(v) ? 1 : 0; },
    [](acm_row &r, QStringView v) { r.set.packaging = yes(v) ? 1 : 0; },
    [](acm_row &r, QStringView v) { r.set.to_sell = yes(v) ? 1 : 0; },
    [](acm_row &r, QStringView v) { r.set.notes = v.toString(); },
    // MinifigsInSet, Pieces, the four retail prices and Deleted are not read.
};

void import_collection_export(ImportRun &run)
{
    struct column_effect
    {
        int column;
        acm_effect effect;
    };
    std::vector<column_effect> effects;
    for (qsizetype i = 0; i < run.table.headers.size(); ++i) {
        const qsizetype position = run.def.keys.indexOf(run.table.headers[i]);
        if (position >= 0 && size_t(position) < std::size(acm_effects) && acm_effects[position])
            effects.push_back({int(i), acm_effects[position]});
    }
    for (size_t r = 0; r < run.table.rows.size(); ++r) {
        const QStringList &row = run.table.rows[r];
        const qint64 line = run.table.row_lines[r];
        run.problems.short_lines_before(line);
        acm_row a;
        a.set = run.fresh;
        a.date_mask = &run.c.fmt_date;
        for (const column_effect &e : effects)
            e.effect(a, QStringView(row[e.column]).trimmed());
        if (a.set.number.isEmpty()) {
            run.problems.add(line, u"txt_import_no_number");
            continue;
        }
        if (!a.unread_date.isEmpty())
            run.problems.add(line, u"txt_import_date", a.unread_date);
        if (a.parts && a.minifigs)
            a.set.completeness = 1;
        else if (a.parts)
            a.set.completeness = 3;
        else if (a.minifigs)
            a.set.completeness = 4;
        if (a.set.state == state_code::sealed)
            apply_template(a.set, template_code::sealed, run.texts);
        if (!run.room_for(1, line))
            break;
        run.c.sets.push_back(std::move(a.set));
    }
}

// ---- The program's own CSV: every column named by a flat field name ---------------------

void import_own_csv(ImportRun &run)
{
    struct column_field
    {
        int column;
        const flat_field *field;
    };
    std::vector<column_field> fields;
    for (qsizetype i = 0; i < run.table.headers.size(); ++i) {
        if (const flat_field *f = find_own_set_flat_field(run.table.headers[i]))
            fields.push_back({int(i), f});
    }
    const QString &mask = run.c.fmt_date;
    for (size_t r = 0; r < run.table.rows.size(); ++r) {
        const QStringList &row = run.table.rows[r];
        const qint64 line = run.table.row_lines[r];
        run.problems.short_lines_before(line);
        // A list value may hold an entry every two characters: they are counted before any
        // is made.
        qint64 entries = 0;
        for (const column_field &cf : fields) {
            if (cf.field->kind == FlatKind::List)
                entries += row[cf.column].count(u'|') + 1;
        }
        if (!run.room_for(1, line, entries))
            break;
        own_set s = run.fresh;
        QString unread_date;
        for (const column_field &cf : fields) {
            const QString &v = row[cf.column];
            switch (cf.field->kind) {
            case FlatKind::Text:
                // Most texts hold no escape: the value is shared, not copied.
                flat_value<QString>(s, *cf.field) = v.contains(u'\\') ? decode_csv_text(v) : v;
                break;
            case FlatKind::Integer:
                flat_value<qint64>(s, *cf.field) = leading_integer(v);
                break;
            case FlatKind::Number:
                flat_value<double>(s, *cf.field) = parse_amount(v);
                break;
            case FlatKind::Date: {
                const QStringView t = QStringView(v).trimmed();
                const qint64 date = t.isEmpty() ? no_date : parse_date_with_mask(t, mask);
                if (date < 0 && !t.isEmpty())
                    unread_date = t.toString();
                flat_value<qint64>(s, *cf.field) = date < 0 ? no_date : date;
                break;
            }
            case FlatKind::Colour:
                flat_value<qint64>(s, *cf.field) = parse_colour(v.trimmed());
                break;
            case FlatKind::List:
                flat_value<QStringList>(s, *cf.field) = decode_csv_list(v);
                break;
            }
        }
        s.number = s.number.trimmed();
        if (s.number.isEmpty()) {
            run.problems.add(line, u"txt_import_no_number");
            continue;
        }
        if (!unread_date.isEmpty())
            run.problems.add(line, u"txt_import_date", unread_date);
        run.c.sets.push_back(std::move(s));
    }
}

} // namespace

ImportResult import_sets(const CsvTable &table, int format, const exchange_format &def,
                         collection &c, const Texts &texts, const Clock &clock,
                         const ZeroQuantityQuestion &zero_quantity)
{
    ImportResult result;
    Problems problems(table, texts, result);
    ImportRun run{table, def, c, texts, problems, new_set(clock), c.sets.size()};
    switch (format) {
    case format_index::rebrickable:
    case format_index::brickset:
        import_set_list(run, zero_quantity);
        break;
    case format_index::brickset_collection:
        import_collection_export(run);
        break;
    case format_index::own_csv:
        import_own_csv(run);
        break;
    default:
        break;
    }
    if (!run.full) {
        problems.short_lines_before(std::nullopt);
        if (table.first_unread_line > 0)
            problems.add(table.first_unread_line, u"txt_import_ends");
    }
    result.added = run.added();
    return result;
}

QString import_message(const ImportResult &result, const Texts &texts)
{
    QString text = QString::number(result.added) + u' ' + texts.text(u"txt_sets_imported");
    const qsizetype listed = result.problems.size();
    for (qsizetype i = 0; i < std::min(listed, shown_problems); ++i)
        text += u'\n' + result.problems[i];
    const qint64 more =
        qint64(std::max<qsizetype>(listed - shown_problems, 0)) + result.unlisted_problems;
    if (more > 0)
        text += u'\n' + texts.text(u"txt_import_more").replace(u'@', QString::number(more));
    return text;
}

} // namespace tandora
