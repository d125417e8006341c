// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/set_list_answer.h"

#include "services/endpoints.h"
#include "services/set_data_cache.h"
#include "store/cache_records.h"
#include "store/json_reader.h"

#include <algorithm>

namespace tandora {

namespace {

// A page holds at most this many sets: the service pages by at most 500.
constexpr qsizetype max_sets_read = max_sets_per_list;

// Where each element of the top-level "sets" array lies in the text. The JSON parser has
// checked the text already, but the walk does not count on it: every step is bounded by the
// text's end, a malformed text just ends the walk, and nesting is counted, not recursed into.
class SetSpans
{
public:
    explicit SetSpans(QByteArrayView text)
        : m_text(text)
    {
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    struct span
    {
        qsizetype begin;
        qsizetype end;
    };

    // The objects of "sets" (at most max_sets_read) and the count of all its elements.
    void find(std::vector<span> &objects, qint64 &elements)
    {
        skip_blanks();
        if (!take('{'))
            return;
        bool seen = false;
        for (;;) {
            skip_blanks();
            if (at() == '}' || at() != '"')
                return;
            const qsizetype key_start = m_pos;
            if (!skip_string())
                return;
            const QByteArrayView key = m_text.sliced(key_start, m_pos - key_start);
            skip_blanks();
            if (!take(':'))
                return;
            skip_blanks();
            // The first "sets" counts, as for the parser's reading of the answer.
            if (key == "\"sets\"" && !seen && at() == '[') {
                seen = true;
                if (!elements_of_array(objects, elements))
                    return;
            } else if (!skip_value()) {
                return;
            }
            skip_blanks();
            if (!take(','))
                return;
        }
    }

private:
    char at() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    bool take(char c)
    {
        if (at() != c)
            return false;
        ++m_pos;
        return true;
    }
    void skip_blanks()
    {
        while (m_pos < m_text.size() &&
               (at() == ' ' || at() == '\t' || at() == '\r' || at() == '\n'))
            ++m_pos;
    }
    bool skip_string()
    {
        ++m_pos; // the opening quote
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\\') {
                m_pos += 2;
            } else {
                ++m_pos;
                if (c == '"')
                    return true;
            }
        }
        return false;
    }
    bool skip_value()
    {
        const char first = at();
        if (first == '"')
            return skip_string();
        if (first == '{' || first == '[') {
            qint64 depth = 0;
            while (m_pos < m_text.size()) {
                const char c = m_text[m_pos];
                if (c == '"') {
                    if (!skip_string())
                        return false;
                    continue;
                }
                ++m_pos;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return true;
            }
            return false;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !QByteArrayView(",}] \t\r\n").contains(at()))
            ++m_pos;
        return m_pos > start;
    }
    bool elements_of_array(std::vector<span> &objects, qint64 &elements)
    {
        ++m_pos; // "["
        skip_blanks();
        if (take(']'))
            return true;
        for (;;) {
            skip_blanks();
            const qsizetype begin = m_pos;
            const bool object = at() == '{';
            if (!skip_value())
                return false;
            ++elements;
            if (object && qsizetype(objects.size()) < max_sets_read)
                objects.push_back({begin, m_pos});
            skip_blanks();
            if (take(']'))
                return true;
            if (!take(','))
                return false;
        }
    }

    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

// A complete getSets answer holding the one set given as JSON text.
QByteArray one_set_answer(QByteArrayView set_object)
{
    static constexpr QByteArrayView head = R"({"status":"success","matches":1,"sets":[)";
    static constexpr QByteArrayView tail = "]}";
    QByteArray answer;
    answer.reserve(head.size() + set_object.size() + tail.size());
    answer.append(head).append(set_object).append(tail);
    return answer;
}

} // namespace

QString unusable_answer(const JsonDocument &document, const QString &status)
{
    if (!document.error().isEmpty())
        return QStringLiteral("answer is not JSON: ") + document.error();
    return QStringLiteral("answer with status \"%1\"").arg(status.left(64));
}

set_list_answer read_set_list_answer(QByteArrayView body)
{
    set_list_answer out;
    JsonDocument document;
    api3 answer;
    if (document.parse(body))
        document.fill(answer);
    if (answer.status == u"error") {
        out.result = set_list_answer::outcome::service_error;
        out.message = answer.message;
        return out;
    }
    if (answer.status != u"success") {
        out.message = unusable_answer(document, answer.status);
        return out;
    }
    out.result = set_list_answer::outcome::success;
    out.matches = answer.matches;

    std::vector<SetSpans::span> spans;
    SetSpans(body).find(spans, out.sets_in_answer);
    out.sets.reserve(spans.size());
    // Read as the cache reads it, which tells also whether it holds more than a set has.
    JsonDocument one_set;
    bound_as_cached(one_set);
    for (const SetSpans::span &s : spans) {
        listed_set set;
        set.answer = one_set_answer(body.sliced(s.begin, s.end - s.begin));
        api3 one;
        if (one_set.parse(set.answer))
            one_set.fill(one);
        set.key = one.sets.number + u'-' + QString::number(one.sets.numberVariant);
        if (one.sets.number.isEmpty() || !is_safe_key(set.key)) {
            out.unusable.push_back(set.key.left(max_safe_key_length));
            continue;
        }
        set.image_url = one.sets.image.imageURL;
        set.oversized = exceeded_set_bounds(one_set);
        out.sets.push_back(std::move(set));
    }
    return out;
}

} // namespace tandora
