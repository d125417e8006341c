// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/edit_history.h"

#include "store/json_writer.h"

#include <QHash>

#include <algorithm>
#include <atomic>

namespace tandora {

namespace {

std::atomic<quint64> last_serial{0};

// What a set holds beyond its fixed size, roughly: the texts and lists it owns. Texts shared
// with the collection's copy count all the same; the limit is a rough one.
qint64 approximate_bytes(const own_set &s)
{
    qint64 bytes = qint64(sizeof(own_set));
    for (const QString *text :
         {&s.number, &s.location, &s.addition, &s.mygroup, &s.notes, &s.purc.platform,
          &s.purc.person, &s.purc.number, &s.sell.platform, &s.sell.person, &s.sell.number})
        bytes += text->size() * 2;
    for (const QStringList *list : {&s.mytags, &s.documents}) {
        for (const QString &entry : *list)
            bytes += 24 + entry.size() * 2;
    }
    return bytes;
}

void *field_of(own_set &s, const set_field &f)
{
    void *p = f.outer(&s);
    return f.inner ? f.inner(p) : p;
}

field_value read_field(own_set &s, const set_field &f)
{
    void *p = field_of(s, f);
    switch (f.kind) {
    case FieldKind::Integer:
        return *static_cast<qint64 *>(p);
    case FieldKind::Double:
        return *static_cast<double *>(p);
    case FieldKind::String:
        return *static_cast<QString *>(p);
    default:
        return *static_cast<QStringList *>(p);
    }
}

void swap_field(own_set &s, const set_field &f, field_value &v)
{
    void *p = field_of(s, f);
    switch (f.kind) {
    case FieldKind::Integer:
        std::swap(*static_cast<qint64 *>(p), std::get<qint64>(v));
        break;
    case FieldKind::Double:
        std::swap(*static_cast<double *>(p), std::get<double>(v));
        break;
    case FieldKind::String:
        std::swap(*static_cast<QString *>(p), std::get<QString>(v));
        break;
    default:
        std::swap(*static_cast<QStringList *>(p), std::get<QStringList>(v));
        break;
    }
}

qint64 value_bytes(const field_value &v)
{
    qint64 bytes = qint64(sizeof(field_value));
    if (const QString *text = std::get_if<QString>(&v))
        bytes += text->size() * 2;
    else if (const QStringList *list = std::get_if<QStringList>(&v)) {
        for (const QString &entry : *list)
            bytes += 24 + entry.size() * 2;
    }
    return bytes;
}

bool plain_kind(FieldKind kind)
{
    return kind == FieldKind::Integer || kind == FieldKind::Double || kind == FieldKind::String ||
           kind == FieldKind::StringList;
}

// Where the sets of these serials stand now; a serial not found maps to nothing.
QHash<quint64, size_t> positions_of(const collection &c, const QHash<quint64, size_t> &wanted)
{
    QHash<quint64, size_t> found;
    found.reserve(wanted.size());
    for (size_t i = 0; i < c.sets.size() && found.size() < wanted.size(); ++i) {
        if (wanted.contains(c.sets[i].serial))
            found.insert(c.sets[i].serial, i);
    }
    return found;
}

// Takes the sets at these positions out, keeping the order of the others, in one pass.
std::vector<own_set> take_out(collection &c, const std::vector<size_t> &positions)
{
    std::vector<char> doomed(c.sets.size(), 0);
    for (size_t p : positions)
        doomed[p] = 1;
    std::vector<own_set> taken;
    taken.reserve(positions.size());
    size_t kept = 0;
    for (size_t i = 0; i < c.sets.size(); ++i) {
        if (doomed[i]) {
            taken.push_back(std::move(c.sets[i]));
            continue;
        }
        if (kept != i)
            c.sets[kept] = std::move(c.sets[i]);
        ++kept;
    }
    c.sets.erase(c.sets.begin() + qsizetype(kept), c.sets.end());
    return taken;
}

// A set and the place it is to stand at.
struct placed
{
    size_t position;
    own_set *set;
};

// The collection with each placed set at its place and the others, in their order, in the
// places left: one pass, whatever the number of sets. A place past the end puts the set last.
void place(collection &c, std::vector<placed> fixed)
{
    if (fixed.empty())
        return;
    std::sort(fixed.begin(), fixed.end(),
              [](const placed &a, const placed &b) { return a.position < b.position; });
    std::vector<own_set> out;
    out.reserve(c.sets.size() + fixed.size());
    size_t next_fixed = 0;
    size_t next_free = 0;
    while (next_fixed < fixed.size() || next_free < c.sets.size()) {
        const bool fixed_here =
            next_fixed < fixed.size() &&
            (fixed[next_fixed].position <= out.size() || next_free >= c.sets.size());
        if (fixed_here)
            out.push_back(std::move(*fixed[next_fixed++].set));
        else
            out.push_back(std::move(c.sets[next_free++]));
    }
    c.sets = std::move(out);
}

// Takes the sets of these serials out of the collection (the others keep their order) and
// gives them back by serial.
QHash<quint64, own_set> take_serials(collection &c, const QHash<quint64, size_t> &at)
{
    std::vector<size_t> positions;
    positions.reserve(size_t(at.size()));
    for (auto it = at.cbegin(); it != at.cend(); ++it)
        positions.push_back(it.value());
    QHash<quint64, own_set> taken;
    taken.reserve(at.size());
    for (own_set &s : take_out(c, positions)) {
        const quint64 serial = s.serial;
        taken.insert(serial, std::move(s));
    }
    return taken;
}

} // namespace

std::optional<set_field> set_field_named(QStringView name)
{
    const qsizetype dot = name.indexOf(u'.');
    const QByteArray outer_name = name.left(dot < 0 ? name.size() : dot).toLatin1();
    const RecordTable &sets = table_of<own_set>();
    const FieldDesc *outer =
        sets.find(std::string_view(outer_name.constData(), size_t(outer_name.size())), 0);
    if (!outer || outer->scratch)
        return std::nullopt;
    if (dot < 0)
        return plain_kind(outer->kind)
                   ? std::optional<set_field>(set_field{outer->kind, outer->ref, nullptr})
                   : std::nullopt;
    if (outer->kind != FieldKind::Record || !outer->sub)
        return std::nullopt;
    const QByteArray inner_name = name.mid(dot + 1).toLatin1();
    const FieldDesc *inner =
        outer->sub().find(std::string_view(inner_name.constData(), size_t(inner_name.size())), 0);
    if (!inner || !plain_kind(inner->kind))
        return std::nullopt;
    return set_field{inner->kind, outer->ref, inner->ref};
}

quint64 next_set_serial()
{
    return ++last_serial;
}

void assign_serials(collection &c)
{
    for (own_set &s : c.sets)
        s.serial = next_set_serial();
}

collection_content collection_content::of(const collection &c)
{
    return {c.vip_stock,    c.fmt_date,    c.fmt_decimal,   c.fmt_thousand,
            c.fmt_currency, c.data_folder, c.UVP_overwrite, c.extra_figs,
            c.gear_sets,    c.filters,     c.user_links};
}

void collection_content::put_into(collection &c) const
{
    c.vip_stock = vip_stock;
    c.fmt_date = fmt_date;
    c.fmt_decimal = fmt_decimal;
    c.fmt_thousand = fmt_thousand;
    c.fmt_currency = fmt_currency;
    c.data_folder = data_folder;
    c.UVP_overwrite = UVP_overwrite;
    c.extra_figs = extra_figs;
    c.gear_sets = gear_sets;
    c.filters = filters;
    c.user_links = user_links;
}

// ---- Applying a step -----------------------------------------------------------------------

// The sets a step means, where they stand now; false when one is missing.
std::vector<std::pair<quint64, size_t>> EditStep::changed_places() const
{
    std::vector<std::pair<quint64, size_t>> places;
    places.reserve(m_changed.size() + m_parts.size());
    for (const changed_set &ch : m_changed)
        places.emplace_back(ch.serial, ch.position);
    for (const changed_part &part : m_parts)
        places.emplace_back(part.serial, part.position);
    return places;
}

bool EditStep::find(const collection &c, bool done, QHash<quint64, size_t> &at) const
{
    QHash<quint64, size_t> wanted;
    for (const auto &[serial, position] : changed_places())
        wanted.insert(serial, 0);
    // A done step's added sets are in the collection; an undone step's removed ones are.
    if (done) {
        for (quint64 serial : m_added_serials)
            wanted.insert(serial, 0);
    } else {
        for (const removed_set &r : m_removed)
            wanted.insert(r.serial, 0);
    }
    at = positions_of(c, wanted);
    return at.size() == wanted.size();
}

void EditStep::swap_changed(collection &c, const QHash<quint64, size_t> &at)
{
    for (changed_set &ch : m_changed) {
        own_set &live = c.sets[at.value(ch.serial)];
        std::swap(live, ch.other);
        live.list_keys.forget();
        ch.other.list_keys.forget();
    }
    const size_t fields = m_part_fields.size();
    for (const changed_part &part : m_parts) {
        own_set &live = c.sets[at.value(part.serial)];
        for (size_t k = 0; k < fields; ++k)
            swap_field(live, m_part_fields[k], m_part_values[part.first + k]);
        live.list_keys.forget();
    }
}

void EditStep::swap_content(collection &c, undo_result &result)
{
    if (!m_content)
        return;
    collection_content now = collection_content::of(c);
    result.data_folder_changed = now.data_folder != m_content->data_folder;
    m_content->put_into(c);
    m_content = std::move(now);
    result.content_changed = true;
}

bool EditStep::undo(collection &c, undo_result &result)
{
    // Every set the step means is looked up before anything changes: all or nothing.
    QHash<quint64, size_t> at;
    if (!find(c, true, at))
        return false;
    swap_changed(c, at);
    const std::vector<std::pair<quint64, size_t>> places = changed_places();
    const bool moved = std::any_of(places.begin(), places.end(), [&](const auto &place) {
        return at.value(place.first) != place.second;
    });
    if (moved || !m_added_serials.empty() || !m_removed.empty()) {
        // The added sets go. The changed and the removed sets go back to the places they had:
        // the sets around them kept their order since (the list's sort is stable), so this is
        // the order from before the action.
        QHash<quint64, own_set> taken = take_serials(c, at);
        for (quint64 serial : m_added_serials)
            m_added.push_back(taken.take(serial));
        std::vector<placed> fixed;
        for (const auto &[serial, position] : places)
            fixed.push_back({position, &taken[serial]});
        for (removed_set &r : m_removed)
            fixed.push_back({r.position, &r.set});
        place(c, std::move(fixed));
        for (removed_set &r : m_removed)
            r.set = own_set();
    }
    swap_content(c, result);
    for (const auto &[serial, position] : places)
        result.sets.push_back(serial);
    for (const removed_set &r : m_removed)
        result.sets.push_back(r.serial);
    return true;
}

bool EditStep::redo(collection &c, undo_result &result)
{
    QHash<quint64, size_t> at;
    if (!find(c, false, at))
        return false;
    swap_changed(c, at);
    if (!m_removed.empty()) {
        // Only the removed sets leave; the list's sort puts the others where the action did.
        QHash<quint64, size_t> removed_at;
        for (const removed_set &r : m_removed)
            removed_at.insert(r.serial, at.value(r.serial));
        QHash<quint64, own_set> taken = take_serials(c, removed_at);
        for (removed_set &r : m_removed)
            r.set = taken.take(r.serial);
    }
    for (own_set &s : m_added)
        c.sets.push_back(std::move(s));
    m_added.clear();
    swap_content(c, result);
    for (const auto &[serial, position] : changed_places())
        result.sets.push_back(serial);
    for (quint64 serial : m_added_serials)
        result.sets.push_back(serial);
    return true;
}

// ---- Recording a step ----------------------------------------------------------------------

StepRecorder::StepRecorder(collection &c, QString name)
    : m_c(c)
{
    m_step.name = std::move(name);
}

template<typename Keep> void StepRecorder::keep_new(std::span<const size_t> positions, Keep &&keep)
{
    m_kept.resize(m_c.sets.size(), 0);
    for (size_t position : positions) {
        if (position >= m_c.sets.size() || m_kept[position])
            continue;
        m_kept[position] = 1;
        own_set &s = m_c.sets[position];
        if (s.serial == 0)
            s.serial = next_set_serial();
        keep(s, position);
    }
}

void StepRecorder::before_change(std::span<const size_t> positions)
{
    m_before.reserve(m_before.size() + positions.size());
    keep_new(positions, [&](own_set &s, size_t position) {
        m_before.push_back({s.serial, position, s});
    });
}

void StepRecorder::before_change(std::span<const size_t> positions, const QStringList &fields)
{
    std::vector<set_field> kept;
    for (const QString &name : fields) {
        const std::optional<set_field> f = set_field_named(name);
        if (!f) {
            before_change(positions);
            return;
        }
        kept.push_back(*f);
    }
    // One set of fields for the whole step: sets asked for with others are kept whole.
    const auto same = [](const set_field &a, const set_field &b) {
        return a.outer == b.outer && a.inner == b.inner && a.kind == b.kind;
    };
    if (kept.empty() || (!m_step.m_part_fields.empty() &&
                         !std::equal(kept.begin(), kept.end(), m_step.m_part_fields.begin(),
                                     m_step.m_part_fields.end(), same))) {
        before_change(positions);
        return;
    }
    m_step.m_part_fields = std::move(kept);
    m_step.m_parts.reserve(m_step.m_parts.size() + positions.size());
    m_step.m_part_values.reserve(m_step.m_part_values.size() +
                                 positions.size() * m_step.m_part_fields.size());
    keep_new(positions, [&](own_set &s, size_t position) {
        m_step.m_parts.push_back({s.serial, position, m_step.m_part_values.size()});
        for (const set_field &f : m_step.m_part_fields)
            m_step.m_part_values.push_back(read_field(s, f));
    });
}

void StepRecorder::before_change(size_t position)
{
    before_change(std::span<const size_t>(&position, 1));
}

void StepRecorder::before_content_change()
{
    if (!m_step.m_content)
        m_step.m_content = collection_content::of(m_c);
}

void StepRecorder::before_append()
{
    if (!m_appended_from)
        m_appended_from = m_c.sets.size();
}

void StepRecorder::before_remove(std::span<const size_t> positions)
{
    std::vector<size_t> sorted(positions.begin(), positions.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (size_t position : sorted) {
        if (position >= m_c.sets.size())
            continue;
        own_set &s = m_c.sets[position];
        if (s.serial == 0)
            s.serial = next_set_serial();
        m_step.m_removed.push_back({position, s.serial, s});
    }
}

std::optional<EditStep> StepRecorder::finish(std::optional<std::span<const size_t>> changed)
{
    // The sets kept before a change that in the end did not change are no part of the step.
    std::vector<char> did_change;
    if (changed) {
        did_change.resize(m_c.sets.size(), 0);
        for (size_t p : *changed) {
            if (p < did_change.size())
                did_change[p] = 1;
        }
    }
    for (EditStep::changed_set &kept : m_before) {
        if (kept.position >= m_c.sets.size())
            continue;
        own_set &live = m_c.sets[kept.position];
        const bool differs = changed ? did_change[kept.position] != 0
                                     : to_json(live, JsonLayout::Compact) !=
                                           to_json(kept.other, JsonLayout::Compact);
        if (!differs)
            continue;
        m_step.m_bytes += approximate_bytes(kept.other);
        m_step.m_changed.push_back(std::move(kept));
    }
    m_before.clear();
    // The same for the sets of which only fields are kept: a set counts as changed when a kept
    // field differs (or, when given, its position is among the changed ones).
    if (!m_step.m_parts.empty()) {
        const size_t fields = m_step.m_part_fields.size();
        std::vector<EditStep::changed_part> parts;
        std::vector<field_value> values;
        parts.reserve(m_step.m_parts.size());
        values.reserve(m_step.m_part_values.size());
        for (const EditStep::changed_part &part : m_step.m_parts) {
            if (part.position >= m_c.sets.size())
                continue;
            own_set &live = m_c.sets[part.position];
            bool differs = false;
            if (changed) {
                differs = did_change[part.position] != 0;
            } else {
                for (size_t k = 0; k < fields && !differs; ++k)
                    differs = read_field(live, m_step.m_part_fields[k]) !=
                              m_step.m_part_values[part.first + k];
            }
            if (!differs)
                continue;
            parts.push_back({part.serial, part.position, values.size()});
            m_step.m_bytes += qint64(sizeof(EditStep::changed_part));
            for (size_t k = 0; k < fields; ++k) {
                m_step.m_bytes += value_bytes(m_step.m_part_values[part.first + k]);
                values.push_back(std::move(m_step.m_part_values[part.first + k]));
            }
        }
        m_step.m_parts = std::move(parts);
        m_step.m_part_values = std::move(values);
    }
    // What was taken out is no longer in the collection: only the kept states tell.
    for (const EditStep::removed_set &r : m_step.m_removed)
        m_step.m_bytes += approximate_bytes(r.set);
    // Added sets are new sets, whatever they were copied from.
    if (m_appended_from) {
        for (size_t i = *m_appended_from; i < m_c.sets.size(); ++i) {
            own_set &s = m_c.sets[i];
            s.serial = next_set_serial();
            m_step.m_added_serials.push_back(s.serial);
            m_step.m_bytes += approximate_bytes(s);
        }
    }
    if (m_step.m_content && *m_step.m_content == collection_content::of(m_c))
        m_step.m_content.reset();
    if (m_step.m_changed.empty() && m_step.m_parts.empty() && m_step.m_removed.empty() &&
        m_step.m_added_serials.empty() && !m_step.m_content)
        return std::nullopt;
    return std::move(m_step);
}

// ---- The history ---------------------------------------------------------------------------

EditHistory::EditHistory(size_t max_steps, qint64 max_bytes)
    : m_max_steps(std::max<size_t>(1, max_steps))
    , m_max_bytes(max_bytes)
{
}

void EditHistory::push(EditStep step)
{
    while (m_steps.size() > m_done) {
        m_bytes -= m_steps.back().bytes();
        m_steps.pop_back();
    }
    // The state the file holds was among the steps undone: no way leads back to it now.
    if (m_clean && *m_clean > m_done)
        m_clean.reset();
    m_bytes += step.bytes();
    m_steps.push_back(std::move(step));
    ++m_done;
    trim();
}

void EditHistory::trim()
{
    // The newest step stays, however large.
    while (m_steps.size() > 1 && (m_steps.size() > m_max_steps || m_bytes > m_max_bytes)) {
        m_bytes -= m_steps.front().bytes();
        m_steps.pop_front();
        if (m_done > 0)
            --m_done;
        if (m_clean && *m_clean == 0)
            m_clean.reset();
        else if (m_clean)
            --*m_clean;
    }
}

QString EditHistory::undo_name() const
{
    return can_undo() ? m_steps[m_done - 1].name : QString();
}

QString EditHistory::redo_name() const
{
    return can_redo() ? m_steps[m_done].name : QString();
}

undo_result EditHistory::undo(collection &c)
{
    undo_result result;
    if (!can_undo())
        return result;
    if (!m_steps[m_done - 1].undo(c, result)) {
        // The collection is no longer what the steps describe: none of them can be trusted.
        clear();
        m_clean.reset();
        return undo_result();
    }
    --m_done;
    result.done = true;
    return result;
}

undo_result EditHistory::redo(collection &c)
{
    undo_result result;
    if (!can_redo())
        return result;
    if (!m_steps[m_done].redo(c, result)) {
        clear();
        m_clean.reset();
        return undo_result();
    }
    ++m_done;
    result.done = true;
    return result;
}

void EditHistory::clear()
{
    m_steps.clear();
    m_done = 0;
    m_bytes = 0;
    m_clean = 0;
}

} // namespace tandora
