// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the body of a Brickset API answer: to the key check, to a set request (of one
// set and of a list), and to the key-usage request, read as the client reads them.
#include "services/brickset_client.h"
#include "services/set_list_answer.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tandora;
    const QByteArrayView body(reinterpret_cast<const char *>(data), qsizetype(size));

    const key_check_result key = read_key_check(body);
    // An answer that says neither yes nor no always says what was wrong with it.
    if (key.result == key_check_result::outcome::unreachable && key.message.isEmpty())
        std::abort();

    using outcome = set_fetch_result::outcome;
    const set_fetch_result set = read_set_answer(body);
    switch (set.result) {
    case outcome::service_error:
    case outcome::no_answer:
        if (!set.stop_set_requests || !set.image_url.isEmpty())
            std::abort();
        if (set.result == outcome::no_answer && set.message.isEmpty())
            std::abort();
        break;
    case outcome::unknown_set:
        if (set.stop_set_requests || !set.image_url.isEmpty())
            std::abort();
        break;
    case outcome::stored:
        if (set.stop_set_requests)
            std::abort();
        break;
    default:
        std::abort(); // refusals and failed writes happen before and after reading
    }
    // The status the key check and the set request read is the same.
    if ((key.result == key_check_result::outcome::rejected) !=
        (set.result == outcome::service_error))
        std::abort();

    // A list answer: its status agrees with the one-set reading, and every set taken out of it
    // is a complete answer of that one set, with a key that may name a file.
    const set_list_answer list = read_set_list_answer(body);
    if ((list.result == set_list_answer::outcome::service_error) !=
        (set.result == outcome::service_error))
        std::abort();
    if (list.result != set_list_answer::outcome::success && !list.sets.empty())
        std::abort();
    if (qint64(list.sets.size() + list.unusable.size()) > list.sets_in_answer)
        std::abort();
    for (const listed_set &one : list.sets) {
        if (!is_safe_key(one.key) || read_set_answer(one.answer).result != outcome::stored)
            std::abort();
    }

    static const QString masks[] = {QStringLiteral("%dd.%mm.%yyyy"),
                                    QStringLiteral("%mm/%dd/%yy %hh:%ii")};
    const QStringList lines = read_key_usage(body, masks[size % 2]);
    static const QStringList weekdays = {
        QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
        QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa")};
    if (lines.size() > 10000)
        std::abort(); // the client's record limit for these answers
    for (const QString &line : lines) {
        if (!weekdays.contains(line.left(2)) || line.size() < 3 || line[2] != u' ' ||
            !line.contains(QLatin1StringView(" = ")))
            std::abort();
    }
    return 0;
}
