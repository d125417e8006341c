// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A getSets answer of many sets taken apart into answers of one set each, the form a ".set" file
// has always had, so that every reader of the cache stays as it is. The sets are copied byte for
// byte as the service sent them; only the frame around each is new.
namespace tandora {

class JsonDocument;

// One set of a list answer.
struct listed_set
{
    QString key;            // number, "-" and numberVariant as the answer names the set
    QByteArray answer;      // {"status":"success","matches":1,"sets":[<the set as received>]}
    QString image_url;      // imageURL of the set, empty when it has none
    bool oversized = false; // more tags or longer texts than the cache reads of a set
};

struct set_list_answer
{
    enum class outcome {
        success,       // status "success": the sets below, maybe none
        service_error, // status "error": message is the service's
        no_answer,     // not JSON or another status: message says what was wrong
    };
    outcome result = outcome::no_answer;
    QString message;
    qint64 matches = 0;            // the answer's count of all the sets it found, on every page
    qint64 sets_in_answer = 0;     // the elements of its "sets" on this page
    std::vector<listed_set> sets;  // in answer order, the ones with a usable set key
    std::vector<QString> unusable; // set keys (or numbers) that may not name a file, cut short
};

// Reads a getSets answer of any number of sets. Linear in the body; a hostile body gives
// no_answer or fewer sets, never a crash.
set_list_answer read_set_list_answer(QByteArrayView body);

// Why an answer of the service is of no use, for the job's messages: not JSON, or a status
// other than "success" or "error".
QString unusable_answer(const JsonDocument &document, const QString &status);

} // namespace tandora
