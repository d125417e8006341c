// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/json_writer.h"

#include "store/json_output.h"

#include <cstring>
#include <deque>
#include <vector>

namespace tandora {

using namespace json_output;

namespace {

// What goes before each member of a record at one depth, separators and indentation included,
// and what closes it: composed once per composition instead of piece by piece per record.
struct RecordText
{
    // Matched by address in text_of, so each table object gets its own entry.
    const RecordTable *table = nullptr;
    // The depth of the record itself. Indentation depends on it, so one table nested at two depths
    // gets two entries.
    int depth = 0;
    std::string pieces;                   // all of them, padded
    // before[0] has no comma and every later entry begins with one. In the indented layout a
    // newline at depth + 1 follows, then the table's name text for that field.
    std::vector<std::string_view> before; // [i]: before the value of field i
    // A newline at the record's depth (indented only) and '}', followed in pieces by the padding
    // that lets put_padded copy whole blocks.
    std::string_view close;
};

// Writes one record tree as JSON into an Output. With a sink, record lists flush the buffer as it
// grows, so a long list is never held in full.
class Writer
{
public:
    Writer(std::string &store, JsonLayout layout, const JsonSink *sink)
        : m_out(store, sink)
        , m_indented(layout == JsonLayout::Indented)
        , m_sink(sink)
    {
    }

    bool failed() const { return m_out.failed(); }

    // Writes '{' itself, then each field after its precomposed prefix, and then the composed
    // close.
    void record(const RecordTable &table, const void *rec)
    {
        if (table.fields.empty()) {
            m_out.put("{}");
            return;
        }
        const RecordText &text = text_of(table);
        m_out.put('{');
        // Fields sit one level deeper than the record. text_of has already run at the record's own
        // depth, so the lookup and the close agree.
        ++m_depth;
        for (size_t i = 0; i < table.fields.size(); ++i)
            field(table.fields[i], text.before[i], rec);
        --m_depth;
        m_out.put_padded(text.close);
    }

    // With a sink, the rest of the text is flushed before Output finishes; without one, it all
    // stays in the store.
    void finish()
    {
        if (m_sink)
            m_out.flush();
        m_out.finish();
    }

private:
    // Flush threshold for record lists: 1 MiB, half of what write_json reserves.
    static constexpr size_t flush_size = 1 << 20;

    // Linear search over the compositions made so far. New entries go to the back of a deque, so
    // earlier references and views stay valid while a nested record composes its own.
    const RecordText &text_of(const RecordTable &table)
    {
        for (const RecordText &text : m_texts) {
            if (text.table == &table && text.depth == m_depth)
                return text;
        }
        RecordText &text = m_texts.emplace_back();
        text.table = &table;
        text.depth = m_depth;
        const std::vector<std::string> &names =
            m_indented ? table.indented_names : table.compact_names;
        // ends[i] is the offset where field i's prefix ends; the last entry ends the close.
        // Example, compact, names A and B: pieces "A,B}" plus padding, ends {1, 3, 4}, before
        // {"A", ",B"}, close "}".
        std::vector<size_t> ends;
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0)
                text.pieces += ',';
            if (m_indented)
                text.pieces += newline(m_depth + 1);
            text.pieces += names[i];
            ends.push_back(text.pieces.size());
        }
        if (m_indented)
            text.pieces += newline(m_depth);
        text.pieces += '}';
        ends.push_back(text.pieces.size());
        // Padding inside pieces, after the last slice, so block copies of the close never read
        // past the string; the views themselves exclude it.
        text.pieces.append(Output::padding, ' ');
        const std::string_view all = text.pieces;
        size_t start = 0;
        for (const size_t end : ends) {
            text.before.push_back(all.substr(start, end - start));
            start = end;
        }
        // The last slice is the close. Taking it out of before leaves before.size() equal to the
        // field count.
        text.close = text.before.back();
        text.before.pop_back();
        return text;
    }

    void open(char bracket)
    {
        m_out.put(bracket);
        ++m_depth;
    }

    // Depth drops before the newline, so the closing bracket lines up with the line that opened
    // it.
    void close(char bracket)
    {
        --m_depth;
        if (m_indented)
            m_out.put_padded(newline(m_depth));
        m_out.put(bracket);
    }

    // What goes before an element of an array or a member of a map: padded.
    std::string_view element(bool first) const
    {
        // Called after open, so m_depth is already the element's depth; only the first element
        // goes without a comma.
        if (m_indented)
            return first ? newline(m_depth) : comma_newline(m_depth);
        return first ? nothing() : comma();
    }

    // The member's name with what goes before it (padded), and its value.
    void field(const FieldDesc &f, std::string_view before, const void *rec)
    {
        // The tables only hand out pointers into records; writing never changes them.
        void *p = f.ref ? f.ref(const_cast<void *>(rec)) : nullptr;
        // Scratch fields are written as empty or zero without reading the record.
        switch (f.kind) {
        case FieldKind::Integer: {
            // One reservation covers the prefix, the padding copy_blocks may write past it, and
            // the widest integer. put_integer returns the end of what it wrote, and advance
            // commits that.
            char *out = Output::copy_blocks(
                m_out.room(before.size() + Output::padding + integer_room), before);
            m_out.advance(put_integer(out, f.scratch ? 0 : *static_cast<const qint64 *>(p)));
            break;
        }
        case FieldKind::Double: {
            char *out = Output::copy_blocks(
                m_out.room(before.size() + Output::padding + double_room), before);
            m_out.advance(put_double(out, f.scratch ? 0.0 : *static_cast<const double *>(p)));
            break;
        }
        // Link fields always write the number 0, whatever the record holds.
        case FieldKind::Link: {
            char *out =
                Output::copy_blocks(m_out.room(before.size() + Output::padding + 1), before);
            *out = '0';
            m_out.advance(out + 1);
            break;
        }
        case FieldKind::String:
            put_string(m_out, before, f.scratch ? QStringView() : *static_cast<const QString *>(p));
            break;
        case FieldKind::StringList:
            m_out.put_padded(before);
            if (f.scratch)
                m_out.put("[]");
            else
                string_list(*static_cast<const QStringList *>(p));
            break;
        case FieldKind::DoubleMap:
            m_out.put_padded(before);
            double_map(*static_cast<const QMap<QString, double> *>(p));
            break;
        case FieldKind::Record:
            m_out.put_padded(before);
            record(f.sub(), p);
            break;
        case FieldKind::RecordList:
            m_out.put_padded(before);
            record_list(f, p);
            break;
        // The sub-record becomes the only element of an array, one level deeper.
        case FieldKind::FirstOf:
            m_out.put_padded(before);
            open('[');
            m_out.put_padded(element(true));
            record(f.sub(), p);
            close(']');
            break;
        }
    }

    void string_list(const QStringList &list)
    {
        if (list.isEmpty()) {
            m_out.put("[]");
            return;
        }
        open('[');
        for (qsizetype i = 0; i < list.size(); ++i)
            put_string(m_out, element(i == 0), list[i]);
        close(']');
    }

    void double_map(const QMap<QString, double> &map)
    {
        if (map.isEmpty()) {
            m_out.put("{}");
            return;
        }
        // In the indented layout, keys are padded to the longest key's UTF-8 length so that the
        // colons line up.
        qsizetype width = 0;
        if (m_indented) {
            for (auto it = map.keyBegin(); it != map.keyEnd(); ++it)
                width = std::max(width, it->toUtf8().size());
        }
        open('{');
        bool first = true;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            m_out.put_padded(element(first));
            first = false;
            const size_t start = m_out.size();
            put_string(m_out, nothing(), it.key());
            if (m_indented) {
                // Align on the UTF-8 length of the key as written, quotes and escapes included.
                const size_t written = m_out.size() - start;
                // Example: keys "ab" and "abcd" give width 4 and target 6. "ab" writes 4 bytes
                // with its quotes and gets 2 spaces before ": ". A key whose escapes reach or pass
                // the target gets none.
                const size_t target = size_t(width) + 2;
                if (written < target)
                    m_out.put(std::string(target - written, ' '));
                m_out.put(": ");
            } else {
                m_out.put(':');
            }
            // put_double returns the end pointer of the number written into the reserved room.
            m_out.advance(put_double(m_out.room(double_room), it.value()));
        }
        close('}');
    }

    void record_list(const FieldDesc &f, void *list)
    {
        const size_t n = f.list->size(list);
        if (n == 0) {
            m_out.put("[]");
            return;
        }
        open('[');
        // The loop stops once output fails, but the array is still closed.
        for (size_t i = 0; i < n && !failed(); ++i) {
            m_out.put_padded(element(i == 0));
            record(f.sub(), f.list->at(list, i));
            // Flushes only between records, so each flush ends on a whole element.
            if (m_sink && m_out.size() >= flush_size)
                m_out.flush();
        }
        close(']');
    }

    Output m_out;
    bool m_indented;
    const JsonSink *m_sink;
    int m_depth = 0;
    // A deque, because each RecordText holds views into its own pieces and must not move when
    // entries are added.
    std::deque<RecordText> m_texts; // stays in place while records nest
};

} // namespace

// put_double returns the end of the written characters, and the range from text to that end is
// appended.
void append_json_double(std::string &out, double value)
{
    char text[double_room];
    out.append(text, put_double(text, value));
}

void append_json_string(std::string &out, QStringView text)
{
    Output output(out, nullptr);
    put_string(output, nothing(), text);
    output.finish();
}

namespace {

// Values that differ may still be written alike: numbers that agree in their 16 digits, texts
// whose UTF-8 form is the same. Only values that differ pay for composing their text.
bool same_double(double a, double b)
{
    // Equal bits mean equal text, so NaNs with the same bits match without formatting. Any other
    // pair is compared by its written form.
    if (std::memcmp(&a, &b, sizeof a) == 0)
        return true;
    std::string x, y;
    append_json_double(x, a);
    append_json_double(y, b);
    return x == y;
}

bool same_string(const QString &a, const QString &b)
{
    // Equal strings take the fast path; otherwise both are escaped and encoded as the writer
    // writes them, and the results are compared.
    if (a == b)
        return true;
    std::string x, y;
    append_json_string(x, a);
    append_json_string(y, b);
    return x == y;
}

bool same_list(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!same_string(a[i], b[i]))
            return false;
    }
    return true;
}

bool same_map(const QMap<QString, double> &a, const QMap<QString, double> &b)
{
    if (a.size() != b.size())
        return false;
    // Both maps iterate in key order and have the same size, so y walks in step with x.
    for (auto x = a.cbegin(), y = b.cbegin(); x != a.cend(); ++x, ++y) {
        if (!same_string(x.key(), y.key()) || !same_double(x.value(), y.value()))
            return false;
    }
    return true;
}

} // namespace

// True when writing a and b with this table gives the same text, checked per field kind as in
// Writer::field and stopping at the first difference.
bool same_json(const RecordTable &table, const void *a, const void *b)
{
    for (const FieldDesc &f : table.fields) {
        // Written as "", 0, [] and 0 whatever they hold.
        if (f.scratch || f.kind == FieldKind::Link)
            continue;
        const void *x = f.ref(const_cast<void *>(a));
        const void *y = f.ref(const_cast<void *>(b));
        bool same = true;
        switch (f.kind) {
        case FieldKind::Integer:
            same = *static_cast<const qint64 *>(x) == *static_cast<const qint64 *>(y);
            break;
        case FieldKind::Double:
            same = same_double(*static_cast<const double *>(x), *static_cast<const double *>(y));
            break;
        case FieldKind::String:
            same = same_string(*static_cast<const QString *>(x), *static_cast<const QString *>(y));
            break;
        case FieldKind::StringList:
            same = same_list(*static_cast<const QStringList *>(x),
                             *static_cast<const QStringList *>(y));
            break;
        case FieldKind::DoubleMap:
            same = same_map(*static_cast<const QMap<QString, double> *>(x),
                            *static_cast<const QMap<QString, double> *>(y));
            break;
        case FieldKind::Record:
        case FieldKind::FirstOf:
            same = same_json(f.sub(), x, y);
            break;
        case FieldKind::RecordList: {
            void *lx = const_cast<void *>(x);
            void *ly = const_cast<void *>(y);
            const size_t n = f.list->size(lx);
            // Lists of different lengths differ; otherwise elements are compared pairwise until
            // one differs.
            same = n == f.list->size(ly);
            for (size_t i = 0; same && i < n; ++i)
                same = same_json(f.sub(), f.list->at(lx, i), f.list->at(ly, i));
            break;
        }
        case FieldKind::Link:
            break;
        }
        if (!same)
            return false;
    }
    return true;
}

// Streams through the sink. The 2 MiB reserve leaves room for the record that crosses the 1 MiB
// flush threshold.
bool write_json(const JsonSink &sink, const RecordTable &table, const void *record,
                JsonLayout layout)
{
    std::string buffer;
    buffer.reserve(2 * (1 << 20));
    Writer writer(buffer, layout, &sink);
    writer.record(table, record);
    writer.finish();
    // The result is Output's failure state; text flushed before a failure may already have reached
    // the sink.
    return !writer.failed();
}

// Without a sink nothing is flushed: the whole text ends up in out, and no failure is reported.
void write_json(std::string &out, const RecordTable &table, const void *record, JsonLayout layout)
{
    Writer writer(out, layout, nullptr);
    writer.record(table, record);
    writer.finish();
}

} // namespace tandora
