// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/add_sets.h"

#include "app/program.h"
#include "app/session.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "editing/set_editor.h"
#include "editing/templates.h"
#include "properties/property_values.h"
#include "store/edit_history.h"

#include <algorithm>

namespace tandora {

namespace {

// Only the ASCII digits 0 to 9 count; digits of other scripts do not.
bool is_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The longest set number a collection sensibly holds; longer text is no number.
constexpr qsizetype max_number_length = 64;

} // namespace

std::optional<typed_number> parse_set_number(QStringView text)
{
    // Blanks around the text are dropped, but any blank or non-printing character inside rejects
    // it.
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > max_number_length ||
        std::any_of(t.begin(), t.end(), [](QChar c) { return c.isSpace() || !c.isPrint(); }))
        return std::nullopt;
    typed_number typed;
    typed.number = t.toString();
    // Only the last dash splits off a variant, and only when the dash is not first, something
    // follows it, and all of that is ASCII digits. "a-b-3" gives number "a-b" with variant 3.
    // "10294-abc", "-5" and "10294-" keep the whole text as the number, with variant 1.
    const qsizetype dash = t.lastIndexOf(u'-');
    if (dash > 0 && dash + 1 < t.size()) {
        const QStringView variant = t.sliced(dash + 1);
        if (std::all_of(variant.begin(), variant.end(), is_digit)) {
            // Four or more variant digits reject the whole text, so "10294-1234" gives none.
            // "10294-007" gives variant 7.
            if (variant.size() > 3)
                return std::nullopt;
            typed.number = t.first(dash).toString();
            typed.version = variant.toLongLong();
        }
    }
    return typed;
}

// The barcode check comes first. A number with a wrong check digit counts as a set number only
// when known finds it. Otherwise it is a misread barcode. After that, text starting with a digit
// and holding no space is a number, and all else is words.
add_input classify_add_input(QStringView text, const std::function<bool(QStringView)> &known)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return {};
    switch (check_barcode(t)) {
    case BarcodeCheck::valid:
        return {add_input::Kind::barcode, ean13_of(t)};
    case BarcodeCheck::wrong_check_digit:
        // A few catalogue sets are numbered with long digit strings that are no barcode.
        if (known(t))
            return {add_input::Kind::number, t.toString()};
        return {add_input::Kind::bad_barcode, t.toString()};
    case BarcodeCheck::not_barcode:
        break;
    }
    if (is_digit(t.front()) && !t.contains(u' '))
        return {add_input::Kind::number, t.toString()};
    return {add_input::Kind::words, t.toString()};
}

// Without a support folder, the remembered barcodes get an empty path.
SetAdder::SetAdder(Program &program)
    : m_program(program)
    , m_remembered(program.folders().support.isEmpty()
                       ? QString()
                       : program.folders().support + RememberedBarcodes::file_name)
{
}

std::vector<set_proposal> SetAdder::propose(QStringView text)
{
    // A barcode names no set by its digits: its set is found when it is added.
    if (check_barcode(text.trimmed()) != BarcodeCheck::not_barcode)
        return {};
    return m_search.search(m_program.cache(), text);
}

void SetAdder::prepare()
{
    m_search.prepare(m_program.cache());
}

// Looked up in turn: the downloaded barcode index, then the pairs the user told, then a catalogue
// set numbered like the code.
std::optional<QString> SetAdder::barcode_key(const QString &ean13)
{
    if (std::optional<QString> key = m_barcodes.find(m_program.cache(), ean13))
        return key;
    if (std::optional<QString> key = m_remembered.find(ean13))
        return key;
    // Books and other things sold beside the sets go by their barcode in the catalogue.
    for (const QString &digits : {ean13, ean13.startsWith(u'0') ? ean13.sliced(1) : QString()}) {
        if (digits.isEmpty())
            continue;
        if (const std::optional<set_proposal> found =
                m_search.find_number(m_program.cache(), digits + QStringLiteral("-1")))
            return found->key;
    }
    return std::nullopt;
}

AddOutcome SetAdder::refused(QStringView key, const QString &what) const
{
    AddOutcome outcome;
    outcome.warning = true;
    // Every '@' in the translated text is replaced by what. The outcome's added stays false.
    outcome.message = m_program.texts().text(key).replace(u'@', what);
    return outcome;
}

AddOutcome SetAdder::add(QStringView text, const std::optional<QString> &chosen,
                         qint64 template_code, bool ask)
{
    // A set picked from the proposals skips classifying the text.
    if (chosen)
        return add_key(*chosen, template_code);
    const SetDataCache &cache = m_program.cache();
    const add_input input = classify_add_input(
        text, [&](QStringView t) { return m_search.find_number(cache, t).has_value(); });
    switch (input.kind) {
    case add_input::Kind::empty:
        return {};
    case add_input::Kind::bad_barcode:
        return refused(u"add_bad_barcode", input.text);
    case add_input::Kind::number: {
        const std::optional<set_proposal> found = m_search.find_number(cache, input.text);
        // An unfound number is still added under the typed text, so sets that no catalogue has yet
        // can be added.
        return add_key(found ? found->key : input.text, template_code);
    }
    case add_input::Kind::words: {
        const std::vector<set_proposal> found = m_search.search(cache, input.text);
        if (found.empty())
            return refused(u"add_not_found", input.text);
        // The first proposal is taken, the search giving the best first.
        return add_key(found.front().key, template_code);
    }
    case add_input::Kind::barcode:
        break;
    }
    if (const std::optional<QString> key = barcode_key(input.text))
        return add_key(*key, template_code);
    if (!ask)
        return refused(u"add_unknown_barcode", input.text);
    // Asked once: the answer is remembered, so the next box with this code adds at once.
    const Texts &texts = m_program.texts();
    const std::optional<QString> answer = m_program.prompt().ask_text(
        texts.text(u"add_ask_barcode_title"),
        texts.text(u"add_ask_barcode").replace(u'@', input.text), QString());
    // A cancelled or blank answer adds nothing and gives no message.
    if (!answer || answer->trimmed().isEmpty())
        return {};
    // The answer is checked before it is remembered, so a bad number is never stored against the
    // barcode.
    if (!parse_set_number(*answer))
        return refused(u"add_bad_number", answer->trimmed());
    const std::optional<set_proposal> found = m_search.find_number(cache, *answer);
    const QString key = found ? found->key : answer->trimmed();
    QString why;
    // The set is added even when the pair cannot be remembered. The reason is then added to the
    // message as a warning.
    const bool remembered = m_remembered.remember(input.text, key, &why);
    AddOutcome outcome = add_key(key, template_code);
    if (!remembered) {
        outcome.warning = true;
        outcome.message += u'\n' + texts.text(u"add_not_remembered") + u' ' + why;
    }
    return outcome;
}

AddOutcome SetAdder::add_key(const QString &key, qint64 template_code)
{
    const std::optional<typed_number> typed = parse_set_number(key);
    if (!typed)
        return refused(u"add_bad_number", key.trimmed());
    const Texts &texts = m_program.texts();
    collection &c = m_program.current();
    own_set set = new_set(m_program.clock());
    set.number = typed->number;
    set.version = typed->version;
    // A template is applied unless it is free configuration, so that case keeps just the new-set
    // defaults.
    if (template_code != template_code::free_configuration)
        apply_template(set, template_code, texts);
    // The recorder is told before the append and finished after the set is linked to its cached
    // data, so that one step covers both.
    StepRecorder step(c, QString());
    step.before_append();
    c.sets.push_back(std::move(set));
    // The set was moved into the collection, so the added set is reached through the collection
    // from here on.
    own_set &added = c.sets.back();
    m_program.cache().attach_cache(added);
    std::optional<EditStep> done = step.finish();
    if (done)
        done->name = step_name(texts, c, u"step_new_set", set_key(added));
    m_program.session().record(std::move(done));

    AddOutcome outcome;
    outcome.added = true;
    outcome.position = c.sets.size() - 1;
    outcome.key = set_key(added);
    const QString name = clean(set_data(added).name);
    outcome.unknown = name.isEmpty();
    // New sets appear before any catalogue has them: added all the same, with a word.
    const QString what =
        outcome.key +
        (outcome.unknown ? QStringLiteral(" (") + texts.text(u"add_unknown") + u')' : u' ' + name);
    // For free configuration and sealed sets, the message tells the number of copies now owned.
    // For any other template, it names the template through the text "templ_<code>", for example
    // "templ_3".
    const bool owned = added.template_ == template_code::free_configuration ||
                       added.template_ == template_code::sealed;
    outcome.message =
        owned ? texts.text(u"add_done")
                    .replace(u'#', QString::number(
                                       copies_owned(c, added.number, added.version, std::nullopt)))
                    .replace(u'@', what)
              : texts.text(u"add_done_as")
                    .replace(u'#', texts.text(QStringLiteral("templ_%1").arg(added.template_)))
                    .replace(u'@', what);
    return outcome;
}

} // namespace tandora
