// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/barcodes.h"
#include "services/set_search.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace tandora {

class Program;

// What the user typed or scanned into the add bar.
struct add_input
{
    enum class Kind {
        empty,
        number,      // one token starting with a digit: a set number, with or without its variant
        barcode,     // 12 or 13 digits whose check digit fits (EAN-13 form in text)
        bad_barcode, // 12 or 13 digits whose check digit does not fit: a misread
        words,       // anything else: words of a name
    };
    Kind kind = Kind::empty;
    QString text; // trimmed; the EAN-13 form of a barcode
};
// A 12- or 13-digit number that the data knows as a set number (there are a few, books mostly)
// is a number whatever its check digit says; known tells.
add_input classify_add_input(QStringView text, const std::function<bool(QStringView)> &known);

// What adding one set came to.
struct AddOutcome
{
    bool added = false;
    size_t position = 0; // where the new set is in the collection
    QString key;
    QString message;      // "Added 10294-1 Titanic — you now have 2", or why nothing was added
    bool warning = false; // the message tells of a problem
    bool unknown = false; // no catalogue knows the set yet
};

// Adds sets fast, by set number, barcode or words of their name, as the add bar and `tandora-cli
// add` do: each as a new set with the new-set defaults and the template chosen, linked to its
// data, and each one step of the collection's history.
class SetAdder final
{
public:
    explicit SetAdder(Program &program);

    // The sets the text may mean, best first (see SetSearch::search).
    std::vector<set_proposal> propose(QStringView text);
    // Makes the search index now, while the user has not typed yet.
    void prepare();

    // Adds the set chosen among the proposals, else the one the text means: a barcode's set (an
    // unknown barcode asks the user for the set number once when ask is set, and remembers the
    // pair), the set of a number (also one no catalogue knows yet, with a note), or the best
    // match of the words. A misread barcode, an unknown one not asked for and words without a
    // match add nothing and say why.
    AddOutcome add(QStringView text, const std::optional<QString> &chosen, qint64 template_code,
                   bool ask);
    // Adds the set of this key ("10294-1"; "10294" is 10294-1).
    AddOutcome add_key(const QString &key, qint64 template_code);

    // The set key of a barcode (EAN-13 form): the downloaded data's, the one the user told, or
    // a catalogue set numbered like the code (books are).
    std::optional<QString> barcode_key(const QString &ean13);

private:
    AddOutcome refused(QStringView key, const QString &what) const;

    Program &m_program;
    SetSearch m_search;
    BarcodeIndex m_barcodes;
    RememberedBarcodes m_remembered;
};

// A set number as typed split into number and variant: "10294-2" is 10294 variant 2, "10294"
// variant 1; none when it is no set number (empty, blanks inside, too long, variant beyond 999).
struct typed_number
{
    QString number;
    qint64 version = 1;
};
std::optional<typed_number> parse_set_number(QStringView text);

} // namespace tandora
