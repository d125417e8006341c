// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/json_reader.h"

#include "core/file_read.h"
#include "store/json_repair.h"

#include <simdjson.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <sys/mman.h>

namespace tandora {

using namespace simdjson;

namespace {

// The text with simdjson's padding after it. Large buffers ask for huge pages: touching a big
// collection file's memory page by page for the first time costs more than reading it.
class TextBuffer
{
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer &) = delete;
    TextBuffer &operator=(const TextBuffer &) = delete;
    ~TextBuffer() { release(); }

    char *data() { return m_data; }
    const char *data() const { return m_data; }

    // Room for size bytes and the padding; the content is not kept.
    bool reserve(size_t size)
    {
        const size_t needed = size + SIMDJSON_PADDING;
        if (needed <= m_capacity && needed * 4 >= m_capacity)
            return true;
        release();
        if (needed < huge_page) {
            m_data = new (std::nothrow) char[needed];
            m_capacity = m_data ? needed : 0;
            return m_data != nullptr;
        }
        const size_t rounded = (needed + huge_page - 1) / huge_page * huge_page;
        void *p =
            ::mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return false;
        ::madvise(p, rounded, MADV_HUGEPAGE);
        m_data = static_cast<char *>(p);
        m_capacity = rounded;
        m_mapped = true;
        return true;
    }

private:
    static constexpr size_t huge_page = size_t(2) << 20;

    void release()
    {
        if (m_mapped)
            ::munmap(m_data, m_capacity);
        else
            delete[] m_data;
        m_data = nullptr;
        m_capacity = 0;
        m_mapped = false;
    }

    char *m_data = nullptr;
    size_t m_capacity = 0;
    bool m_mapped = false;
};

constexpr qint64 max_text_size = JsonDocument::max_text_size;
static_assert(max_text_size + SIMDJSON_PADDING == std::numeric_limits<uint32_t>::max());

QString out_of_memory()
{
    return QString::fromLocal8Bit(std::strerror(ENOMEM));
}

QString too_large()
{
    return QStringLiteral("larger than %1 bytes").arg(max_text_size);
}

} // namespace

struct JsonDocument::Impl
{
    dom::parser parser;
    TextBuffer text;
    dom::element root;
    size_t length = 0;
    bool valid = false;
    QString error;
    QString error_reason;
    QString error_place;
    bool ends_too_early = false;
    Failure failure = Failure::none;
    QString failure_member;
    FileIdentity identity;
    Repairs repairs;
    qint64 record_limit = std::numeric_limits<qint64>::max();
    qint64 list_cap = std::numeric_limits<qint64>::max();
    qsizetype text_cap = std::numeric_limits<qsizetype>::max();

    bool fail(Failure kind, const QString &why)
    {
        failure = kind;
        error = why;
        error_reason = why;
        error_place.clear();
        ends_too_early = false;
        valid = false;
        return false;
    }

    // Parses the text in the buffer. A text the parser refuses for bytes that are not UTF-8 or
    // for numbers beyond its range is mended and parsed again; only then does the failure path
    // cost anything.
    bool parse(size_t text_length)
    {
        length = text_length;
        // An editor's byte-order mark is no part of the JSON text.
        start = length >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
        repairs = {};
        error.clear();
        error_reason.clear();
        error_place.clear();
        ends_too_early = false;
        failure = Failure::none;
        try {
            valid = parse_mended();
        } catch (const std::bad_alloc &) {
            return fail(Failure::out_of_memory, out_of_memory());
        }
        if (!valid && failure == Failure::none)
            failure = Failure::not_json;
        return valid;
    }

private:
    size_t start = 0; // where the JSON text begins in the buffer

    std::string_view current() const
    {
        return std::string_view(text.data() + start, length - start);
    }

    error_code parse_current()
    {
        const std::string_view t = current();
        return parser.parse(t.data(), t.size(), false).get(root);
    }

    // Puts the mended text into the buffer, with the padding the parser needs.
    bool replace_text(const std::string &mended)
    {
        if (mended.size() > size_t(max_text_size))
            return fail(Failure::too_large, too_large());
        if (!text.reserve(mended.size()))
            return fail(Failure::out_of_memory, out_of_memory());
        std::memcpy(text.data(), mended.data(), mended.size());
        std::memset(text.data() + mended.size(), 0, SIMDJSON_PADDING);
        length = mended.size();
        start = 0;
        return true;
    }

    bool parse_mended()
    {
        error_code code = parse_current();
        if (code == UTF8_ERROR) {
            std::string mended;
            repairs.bad_utf8_bytes = repair_utf8(current(), mended);
            if (!replace_text(mended))
                return false;
            code = parse_current();
        }
        if (code == NUMBER_ERROR) {
            std::string mended;
            const JsonScan scan = scan_json(current(), &mended);
            if (scan.error_offset < 0 && scan.out_of_range > 0) {
                repairs.clamped_numbers = scan.out_of_range;
                if (!replace_text(mended))
                    return false;
                code = parse_current();
            }
        }
        if (code == SUCCESS)
            return true;
        // The parser's own memory is taken for the whole text at once: its lack is no fault of
        // the text.
        if (code == MEMALLOC)
            return fail(Failure::out_of_memory, out_of_memory());
        if (code == CAPACITY)
            return fail(Failure::too_large, too_large());
        error_reason = QString::fromUtf8(error_message(code));
        error = error_reason;
        // The parser does not say where; the grammar check finds the first fault.
        const std::string_view t = current();
        const JsonScan scan = scan_json(t);
        if (scan.error_offset >= 0) {
            error_place = QString::fromStdString(text_position(t, scan.error_offset));
            ends_too_early = size_t(scan.error_offset) >= t.size();
            error += QStringLiteral(" (at %1)").arg(error_place);
        }
        return false;
    }
};

namespace {

QString to_qstring(std::string_view s)
{
    return s.empty() ? QString() : QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool read_integer(dom::element e, qint64 *out)
{
    switch (e.type()) {
    case dom::element_type::INT64:
        *out = int64_t(e);
        return true;
    case dom::element_type::BOOL:
        *out = bool(e) ? 1 : 0;
        return true;
    case dom::element_type::UINT64: // beyond the signed range
        *out = std::numeric_limits<qint64>::max();
        return true;
    case dom::element_type::DOUBLE: {
        // A whole number written with a fraction or exponent; one beyond 64 bits is clamped.
        const double d = double(e);
        if (d < -9.2233720368547758e18)
            *out = std::numeric_limits<qint64>::min();
        else if (d >= 9.2233720368547758e18)
            *out = std::numeric_limits<qint64>::max();
        else
            *out = qint64(d);
        return true;
    }
    default:
        return false;
    }
}

bool read_double(dom::element e, double *out)
{
    switch (e.type()) {
    case dom::element_type::INT64:
        *out = double(int64_t(e));
        return true;
    case dom::element_type::UINT64:
        *out = double(uint64_t(e));
        return true;
    case dom::element_type::DOUBLE:
        *out = double(e);
        return true;
    default:
        return false;
    }
}

// What one fill may still create; once it is spent the fill stops, naming the member whose
// list took the last of it. Lists of strings and strings longer than their caps keep their
// beginning.
struct FillBudget
{
    qint64 entries;
    qint64 list_cap = std::numeric_limits<qint64>::max();
    qsizetype text_cap = std::numeric_limits<qsizetype>::max();
    bool exceeded = false;
    std::string_view member;
    qint64 cut_lists = 0;
    qint64 cut_texts = 0;

    // A string of the document, cut to the text cap: the bytes are cut first so that a huge
    // string is never converted whole (a character takes at most four bytes).
    QString text(std::string_view s)
    {
        if (text_cap == std::numeric_limits<qsizetype>::max() || qsizetype(s.size()) <= text_cap)
            return to_qstring(s);
        QString t = to_qstring(
            s.substr(0, size_t(std::min<qint64>(qint64(s.size()), qint64(text_cap) * 4))));
        if (t.size() <= text_cap)
            return t;
        ++cut_texts;
        t.truncate(text_cap);
        if (t.back().isHighSurrogate())
            t.chop(1);
        return t;
    }

    // Room for count more entries in the list of a member.
    bool take(size_t count, std::string_view of)
    {
        if (exceeded || qint64(count) > entries) {
            if (!exceeded)
                member = of;
            exceeded = true;
            return false;
        }
        entries -= qint64(count);
        return true;
    }
};

void fill_record(dom::object obj, const RecordTable &table, void *record, FillBudget &budget);

void fill_field(const FieldDesc &f, dom::element e, void *record, FillBudget &budget)
{
    if (f.kind == FieldKind::Link)
        return;
    void *p = f.ref(record);
    switch (f.kind) {
    case FieldKind::Integer: {
        qint64 v = 0;
        read_integer(e, &v);
        *static_cast<qint64 *>(p) = v;
        break;
    }
    case FieldKind::Double: {
        double v = 0;
        read_double(e, &v);
        *static_cast<double *>(p) = v;
        break;
    }
    case FieldKind::String: {
        std::string_view s;
        *static_cast<QString *>(p) = e.get(s) == SUCCESS ? budget.text(s) : QString();
        break;
    }
    case FieldKind::StringList: {
        auto &list = *static_cast<QStringList *>(p);
        list.clear();
        dom::array arr;
        // Counted before anything is allocated: "" and a comma are three bytes, a string in a
        // list dozens. Only the entries kept count: a list past its cap keeps its beginning.
        if (e.get(arr) != SUCCESS)
            break;
        const qint64 taken = std::min<qint64>(qint64(arr.size()), budget.list_cap);
        if (!budget.take(size_t(taken), f.name))
            break;
        if (taken < qint64(arr.size()))
            ++budget.cut_lists;
        list.reserve(qsizetype(taken));
        for (dom::element item : arr) {
            std::string_view s;
            if (list.size() >= taken)
                break;
            if (item.get(s) == SUCCESS)
                list.append(budget.text(s));
        }
        break;
    }
    case FieldKind::DoubleMap: {
        auto &map = *static_cast<QMap<QString, double> *>(p);
        map.clear();
        dom::object obj;
        if (e.get(obj) != SUCCESS || !budget.take(obj.size(), f.name))
            break;
        for (dom::key_value_pair kv : obj) {
            double v = 0;
            if (read_double(kv.value, &v))
                map.insert(to_qstring(kv.key), v);
        }
        break;
    }
    case FieldKind::Record: {
        const RecordTable &sub = f.sub();
        sub.reset(p);
        dom::object obj;
        if (e.get(obj) == SUCCESS)
            fill_record(obj, sub, p, budget);
        break;
    }
    case FieldKind::RecordList: {
        const RecordTable &sub = f.sub();
        f.list->clear(p);
        dom::array arr;
        // Counted before anything is allocated: "{}," is three bytes, a record hundreds.
        if (e.get(arr) != SUCCESS || !budget.take(arr.size(), f.name))
            break;
        f.list->reserve(p, arr.size());
        for (dom::element item : arr) {
            dom::object obj;
            if (item.get(obj) == SUCCESS)
                fill_record(obj, sub, f.list->append(p), budget);
            if (budget.exceeded)
                break;
        }
        break;
    }
    case FieldKind::FirstOf: {
        const RecordTable &sub = f.sub();
        sub.reset(p);
        dom::array arr;
        dom::object obj;
        if (e.get(arr) == SUCCESS && arr.size() > 0 && arr.at(0).get(obj) == SUCCESS)
            fill_record(obj, sub, p, budget);
        break;
    }
    case FieldKind::Link:
        break;
    }
}

void fill_record(dom::object obj, const RecordTable &table, void *record, FillBudget &budget)
{
    size_t hint = 0;
    for (dom::key_value_pair kv : obj) {
        const FieldDesc *f = table.find(kv.key, hint);
        if (!f)
            continue;
        hint = table.index_of(f) + 1;
        fill_field(*f, kv.value, record, budget);
        if (budget.exceeded)
            return;
    }
}

} // namespace

JsonDocument::JsonDocument()
    : d(std::make_unique<Impl>())
{
}

JsonDocument::~JsonDocument() = default;

bool JsonDocument::load_file(const QString &path, qint64 max_size)
{
    d->valid = false;
    d->length = 0;
    d->repairs = {};
    d->failure_member.clear();
    RegularFile file;
    max_size = std::min(max_size, max_text_size);
    if (!file.open(path, max_size)) {
        // What stands at the name tells a file too large from one that cannot be read.
        d->identity = identity_of(path);
        const bool large =
            d->identity.kind == FileIdentity::Kind::regular && d->identity.size > max_size;
        return d->fail(large ? Failure::too_large : Failure::unreadable, file.error());
    }
    d->identity = file.identity();
    if (file.size() == 0) {
        d->identity.hash = content_hash({});
        return d->fail(Failure::not_json, QString::fromUtf8(error_message(EMPTY)));
    }
    if (!d->text.reserve(size_t(file.size())))
        return d->fail(Failure::out_of_memory, out_of_memory());
    const qint64 n = file.read_all(d->text.data());
    if (n < 0)
        return d->fail(Failure::unreadable, file.error());
    // The bytes as read, before any mending: what a later check of the file compares with.
    d->identity.hash = content_hash(QByteArrayView(d->text.data(), qsizetype(n)));
    std::memset(d->text.data() + n, 0, SIMDJSON_PADDING);
    return d->parse(size_t(n));
}

const FileIdentity &JsonDocument::file_identity() const
{
    return d->identity;
}

JsonDocument::Failure JsonDocument::failure() const
{
    return d->failure;
}

QString JsonDocument::failure_member() const
{
    return d->failure_member;
}

bool JsonDocument::parse(QByteArrayView text)
{
    d->valid = false;
    d->length = 0;
    d->repairs = {};
    d->identity = {};
    d->failure_member.clear();
    if (text.size() > max_text_size)
        return d->fail(Failure::too_large, too_large());
    if (!d->text.reserve(size_t(text.size())))
        return d->fail(Failure::out_of_memory, out_of_memory());
    if (!text.isEmpty())
        std::memcpy(d->text.data(), text.data(), size_t(text.size()));
    std::memset(d->text.data() + text.size(), 0, SIMDJSON_PADDING);
    return d->parse(size_t(text.size()));
}

QString JsonDocument::error() const
{
    return d->error;
}

QString JsonDocument::error_reason() const
{
    return d->error_reason;
}

QString JsonDocument::error_place() const
{
    return d->error_place;
}

bool JsonDocument::ends_too_early() const
{
    return d->ends_too_early;
}

JsonDocument::Repairs JsonDocument::repairs() const
{
    return d->repairs;
}

qsizetype JsonDocument::size() const
{
    return qsizetype(d->length);
}

bool JsonDocument::is_object() const
{
    return d->valid && d->root.is_object();
}

QString JsonDocument::string_member(std::string_view name) const
{
    dom::object obj;
    if (!d->valid || d->root.get(obj) != SUCCESS)
        return {};
    std::string_view s;
    if (obj.at_key(name).get(s) != SUCCESS)
        return {};
    return to_qstring(s);
}

qint64 JsonDocument::array_size(std::string_view name) const
{
    dom::object obj;
    dom::array arr;
    if (!d->valid || d->root.get(obj) != SUCCESS || obj.at_key(name).get(arr) != SUCCESS)
        return -1;
    return qint64(arr.size());
}

void JsonDocument::set_record_limit(qint64 limit)
{
    d->record_limit = limit;
}

void JsonDocument::set_text_caps(qint64 list_entries, qsizetype characters)
{
    d->list_cap = std::max<qint64>(list_entries, 0);
    d->text_cap = std::max<qsizetype>(characters, 0);
}

bool JsonDocument::fill(const RecordTable &table, void *record) const
{
    table.reset(record);
    dom::object obj;
    if (!d->valid || d->root.get(obj) != SUCCESS)
        return true;
    FillBudget budget{.entries = d->record_limit,
                      .list_cap = d->list_cap,
                      .text_cap = d->text_cap,
                      .exceeded = false,
                      .member = {},
                      .cut_lists = 0,
                      .cut_texts = 0};
    try {
        fill_record(obj, table, record, budget);
        d->repairs.shortened_lists += budget.cut_lists;
        d->repairs.shortened_texts += budget.cut_texts;
    } catch (const std::bad_alloc &) {
        table.reset(record);
        d->failure = Failure::out_of_memory;
        d->error = d->error_reason = out_of_memory();
        return false;
    }
    if (budget.exceeded) {
        // Whatever was read is let go at once: the point of the limit is the memory.
        table.reset(record);
        d->failure = Failure::too_many_entries;
        d->failure_member = to_qstring(budget.member);
        d->error = d->error_reason = QStringLiteral("too many entries in ") + d->failure_member;
        return false;
    }
    return true;
}

} // namespace tandora
