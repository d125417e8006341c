// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/field_table.h"
#include "store/records.h"

#include <QHash>
#include <QString>

#include <deque>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace tandora {

// Gives every set of the collection a serial of its own. Serials say which set a history step
// means wherever the list's sort has moved it since; they live in memory only.
void assign_serials(collection &c);
// A serial no set had before.
quint64 next_set_serial();

// The parts of a collection besides its sets that an action can change and an undo puts back:
// the formats, the currency, the data folder, the VIP offset, the retail price overrides, the
// additional figures, the gear sets, the saved filters and the web links. The layout and view
// options (columns, sort, view and download options, storage format, backups) are no content.
struct collection_content
{
    double vip_stock = 0;
    QString fmt_date;
    qint64 fmt_decimal = 0;
    qint64 fmt_thousand = 0;
    qint64 fmt_currency = 0;
    QString data_folder;
    QMap<QString, double> UVP_overwrite;
    QStringList extra_figs;
    QStringList gear_sets;
    std::vector<filter> filters;
    QStringList user_links;

    static collection_content of(const collection &c);
    void put_into(collection &c) const;
    friend bool operator==(const collection_content &, const collection_content &) = default;
};

// What an undo or a redo changed, for whoever shows the collection.
struct undo_result
{
    bool done = false;
    // The sets the step changed or brought back, by serial; none for sets it took away.
    std::vector<quint64> sets;
    // The content besides the sets changed: formats, data folder, overrides, saved filters.
    bool content_changed = false;
    bool data_folder_changed = false;
};

// A field of a set, by its name in the collection file ("location", "purc.date"): what a step
// keeps of a set when an action says which fields it changes.
struct set_field
{
    FieldKind kind;
    void *(*outer)(void *set);
    void *(*inner)(void *record); // the member of a nested record, or nullptr
};
// The field of this name; none for a name the set has no plain field of.
std::optional<set_field> set_field_named(QStringView name);
using field_value = std::variant<qint64, double, QString, QStringList>;

// One user action, however many sets it touched: the sets it changed in place (their other
// state, whole or the fields the action changes, and where they stood before), the sets it took
// away (with their places) and the sets it added at the end, and the content besides the sets. A
// step holds only what the action changed: applying it swaps the stored states with the
// collection's.
class EditStep final
{
public:
    QString name;

    // The approximate memory the step holds, for the history's limit.
    qint64 bytes() const { return m_bytes; }

    // Puts the collection back to before the step (undo) or after it (redo). False, changing
    // nothing, when a set the step means is not in the collection.
    bool undo(collection &c, undo_result &result);
    bool redo(collection &c, undo_result &result);

private:
    friend class StepRecorder;

    struct changed_set
    {
        quint64 serial;
        size_t position; // before the action
        own_set other;   // the state not in the collection now
    };
    struct removed_set
    {
        size_t position; // before the action
        quint64 serial;
        own_set set; // while the step is done; the collection holds it while undone
    };
    // A set of which only some fields are kept: field_count values from first on.
    struct changed_part
    {
        quint64 serial;
        size_t position; // before the action
        size_t first;
    };
    std::vector<changed_set> m_changed;
    std::vector<changed_part> m_parts;
    std::vector<set_field> m_part_fields;        // the fields kept of each part
    std::vector<field_value> m_part_values;      // their other values, part by part
    std::vector<removed_set> m_removed;          // by position, ascending
    std::vector<own_set> m_added;                // held while the step is undone
    std::vector<quint64> m_added_serials;        // the added sets, in order
    std::optional<collection_content> m_content; // the other content
    qint64 m_bytes = 0;

    bool find(const collection &c, bool done, QHash<quint64, size_t> &at) const;
    // Every set changed in place, whole or in part: serial and place before the action.
    std::vector<std::pair<quint64, size_t>> changed_places() const;
    void swap_changed(collection &c, const QHash<quint64, size_t> &at);
    void swap_content(collection &c, undo_result &result);
};

// Collects one action while it is made: the states before the change are kept as the action
// says what it is about to change; finish() makes the step of what really changed.
class StepRecorder final
{
public:
    StepRecorder(collection &c, QString name);

    // Before the sets at these positions change in place.
    void before_change(std::span<const size_t> positions);
    void before_change(size_t position);
    // The same when only these fields can change (names as in the file): only they are kept,
    // which makes a step over tens of thousands of sets small. An unknown name keeps the whole
    // sets.
    void before_change(std::span<const size_t> positions, const QStringList &fields);
    // Before the content besides the sets changes.
    void before_content_change();
    // Sets appended to the end from here on are added by the action.
    void before_append();
    // Before the sets at these positions are taken out (the order of the others staying).
    void before_remove(std::span<const size_t> positions);

    // The step, leaving out the sets that did not change (only, when given, those at the
    // positions changed); none when nothing changed at all.
    std::optional<EditStep> finish(std::optional<std::span<const size_t>> changed = std::nullopt);

private:
    // Calls keep(set, position) for each set at these positions that the step keeps nothing
    // of yet, giving it a serial first.
    template<typename Keep> void keep_new(std::span<const size_t> positions, Keep &&keep);

    collection &m_c;
    EditStep m_step;
    std::vector<EditStep::changed_set> m_before; // the kept states, as asked for
    std::vector<char> m_kept;                    // by position: a state is kept
    std::optional<size_t> m_appended_from;
};

// The steps that can be undone and redone, oldest first, capped by count and by memory (the
// oldest go first). It knows the step at which the collection was last saved or loaded, so
// the modified mark follows undo and redo.
class EditHistory final
{
public:
    static constexpr size_t default_max_steps = 200;
    static constexpr qint64 default_max_bytes = qint64(512) << 20;

    explicit EditHistory(size_t max_steps = default_max_steps,
                         qint64 max_bytes = default_max_bytes);

    // A new action: the steps that could be redone are gone.
    void push(EditStep step);
    bool can_undo() const { return m_done > 0; }
    bool can_redo() const { return m_done < m_steps.size(); }
    QString undo_name() const;
    QString redo_name() const;
    undo_result undo(collection &c);
    undo_result redo(collection &c);

    void clear();
    // The collection as it is now is the one in the file.
    void mark_clean() { m_clean = m_done; }
    bool at_clean() const { return m_clean && *m_clean == m_done; }

    size_t size() const { return m_steps.size(); }
    qint64 bytes() const { return m_bytes; }

private:
    void trim();

    std::deque<EditStep> m_steps;
    size_t m_done = 0; // the steps before this are done, the others undone
    // The number of done steps at which the collection equals its file; none when no sequence
    // of undo and redo leads back there.
    std::optional<size_t> m_clean = 0;
    size_t m_max_steps;
    qint64 m_max_bytes;
    qint64 m_bytes = 0;
};

} // namespace tandora
