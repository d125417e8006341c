// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/pick_lists.h"

#include "core/folding.h"
#include "core/texts.h"
#include "properties/property_values.h"
#include "store/cache_records.h"

#include <QHashFunctions>

#include <algorithm>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tandora {

namespace {

using K = pick_row::Kind;
using I = pick_row::Images;

// The values of the fixed rows are language texts; the numbered rows count their pictures.
enum class Values : quint8 {
    none,
    keys,
    template_keys,
    check_mark,
    marker_numbers,
    colour_numbers
};

struct row_def
{
    const char16_t *title_key;
    qint64 kind;
    bool collected;
    qint64 empty_value;
    I images;
    Values values;
    std::span<const char16_t *const> keys = {};
};

constexpr const char16_t *template_keys[] = {u"templ_1", u"templ_2", u"templ_3", u"templ_4",
                                             u"templ_5"};
constexpr const char16_t *condition_keys[] = {u"condi_1", u"condi_2", u"condi_3", u"condi_4",
                                              u"condi_5"};
constexpr const char16_t *state_keys[] = {u"state_01_sealed",
                                          u"state_02_opened",
                                          u"state_03_under_construction",
                                          u"state_04_assembled",
                                          u"state_05_loose_parts_set",
                                          u"state_06_loose_parts_mix",
                                          u"state_07_loose_parts_sale",
                                          u"state_08_packed_up",
                                          u"state_09_lend_out",
                                          u"state_10_sold",
                                          u"state_11_given_away",
                                          u"state_12_lost"};
constexpr const char16_t *completeness_keys[] = {u"compl_1", u"compl_2", u"compl_3", u"compl_4"};
constexpr const char16_t *presence_keys[] = {u"present_1", u"present_2", u"present_3", u"present_4",
                                             u"present_5"};

// clang-format off
constexpr row_def row_table[pick::row_count] = {
    {u"VAL_Template", K::choice, false, 0, I::none, Values::template_keys, template_keys},
    {u"VAL_P_Date", K::date, false, -1, I::none, Values::none},
    {u"VAL_P_Platform", K::free_text, true, 0, I::none, Values::none},
    {u"VAL_P_Person", K::free_text, true, 0, I::none, Values::none},
    {u"VAL_S_Person", K::free_text, true, 0, I::none, Values::none},
    {u"VAL_P_Condition", K::choice, false, 0, I::none, Values::keys, condition_keys},
    {u"VAL_Location", K::free_text, true, 0, I::none, Values::none},
    {u"VAL_Addition", K::free_text, true, 0, I::none, Values::none},
    {u"VAL_Mygroup", K::free_text, true, 0, I::none, Values::none},
    {u"VAL_State", K::choice, false, 0, I::none, Values::keys, state_keys},
    {u"VAL_Completeness", K::choice, false, 0, I::none, Values::keys, completeness_keys},
    {u"VAL_Packaging", K::choice, false, 0, I::none, Values::keys, presence_keys},
    {u"VAL_Instructions", K::choice, false, 0, I::none, Values::keys, presence_keys},
    {u"VAL_To_Sell", K::choice, false, 0, I::none, Values::check_mark},
    {u"VAL_Reminder", K::date, false, -1, I::none, Values::none},
    {u"VAL_Documents", K::file_path, false, 0, I::none, Values::none},
    {u"VAL_P_Number", K::free_text, false, 0, I::none, Values::none},
    {u"tags_add", K::free_text, true, 0, I::none, Values::none},
    {u"tags_del", K::free_text, true, 0, I::none, Values::none},
    {u"with_icons", K::choice, false, 0, I::marker_icons, Values::marker_numbers},
    {u"with_color", K::colour, false, -1, I::row_colours, Values::colour_numbers},
    {u"VAL_Availability", K::catalogue_text, true, 0, I::none, Values::none},
    {u"VAL_Packtyp", K::catalogue_text, true, 0, I::none, Values::none},
    {u"VAL_FigTags", K::catalogue_text, true, 0, I::none, Values::none},
};
// clang-format on

QStringList numbers_up_to(int n)
{
    QStringList out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i)
        out.append(QString::number(i));
    return out;
}

QStringList fixed_values(const Texts &texts, const row_def &def)
{
    QStringList out;
    switch (def.values) {
    case Values::none:
        break;
    case Values::keys:
        for (const char16_t *key : def.keys)
            out.append(texts.text(key));
        break;
    case Values::template_keys: {
        const QString prefix = texts.text(u"VAL_Template") + QStringLiteral(": ");
        for (const char16_t *key : def.keys)
            out.append(prefix + texts.text(key));
        break;
    }
    case Values::check_mark:
        out.append(QStringLiteral("✓"));
        break;
    case Values::marker_numbers:
        // Icon 0 means no marker and is offered by the remove entry.
        out = numbers_up_to(marker_icon_count - 1);
        break;
    case Values::colour_numbers:
        out = numbers_up_to(row_colour_count - 1);
        break;
    }
    return out;
}

// The distinct non-empty texts of one collected row. Many sets share a value, so the texts
// are gathered in a hash first and only the distinct ones are sorted. The hash keeps pointers
// to the texts of the collection and its cached data, which stay put while the lists are
// collected; the results share the texts' data.
class Distinct final
{
public:
    void add(const QString &text)
    {
        if (!text.isEmpty())
            m_seen.insert(&text);
    }
    void add(const QStringList &list)
    {
        for (const QString &text : list)
            add(text);
    }

    // Sorted without regard to letter case; texts equal when folded keep a fixed order among
    // themselves, by their exact code units (upper case first).
    QStringList sorted() const
    {
        std::vector<std::pair<QString, const QString *>> keyed;
        keyed.reserve(m_seen.size());
        for (const QString *text : m_seen)
            keyed.emplace_back(fold_case(*text), text);
        std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first < b.first : *a.second < *b.second;
        });
        QStringList out;
        out.reserve(qsizetype(keyed.size()));
        for (const auto &entry : keyed)
            out.append(*entry.second);
        return out;
    }

private:
    struct Hash
    {
        // Qt's hash without a seed, as the set data cache uses it: the seeded one costs several
        // times as much per text, and collecting hashes every text of every set. Not noexcept
        // on purpose, so that each node keeps its hash and lookups compare hashes first.
        size_t operator()(const QString *text) const { return qHash(*text); }
    };
    struct Equal
    {
        bool operator()(const QString *a, const QString *b) const { return *a == *b; }
    };
    std::unordered_set<const QString *, Hash, Equal> m_seen;
};

} // namespace

PickLists::PickLists(const Texts &texts)
    : m_texts(texts)
{
    for (int index = 0; index < pick::row_count; ++index) {
        const row_def &def = row_table[index];
        fill_row(index, def.collected ? QStringList() : fixed_values(texts, def));
    }
}

void PickLists::fill_row(int index, const QStringList &values)
{
    const row_def &def = row_table[index];
    make_pick_row(index, def.kind, m_texts.text(def.title_key), values.size(), def.empty_value,
                  def.images);
    std::copy(values.begin(), values.end(), m_rows[size_t(index)].texts.begin() + 1);
}

void PickLists::make_pick_row(int index, qint64 kind, const QString &title, qint64 count,
                              qint64 empty_value, pick_row::Images images)
{
    if (index < 0 || index >= pick::row_count)
        return;
    pick_row &row = m_rows[size_t(index)];
    // The menu entries stay: the context menu assigned them once and refers to them.
    row.title = title;
    row.kind = kind;
    row.count = std::max<qint64>(count, 0);
    row.empty_value = empty_value;
    row.images = images;
    row.texts = QStringList(qsizetype(row.count + 1));
}

void PickLists::collect_pick_lists(const collection &c)
{
    Distinct tags;
    Distinct platforms, sellers, buyers, locations, additions, groups;
    Distinct availabilities, packaging_types, figure_tags;
    // Sets of one key share their cached record, and sets without data the empty one: the
    // record the set before used as well adds nothing new.
    const database_bs *previous = nullptr;
    for (const own_set &set : c.sets) {
        tags.add(set.mytags);
        platforms.add(set.purc.platform);
        platforms.add(set.sell.platform);
        sellers.add(set.purc.person);
        buyers.add(set.sell.person);
        locations.add(set.location);
        additions.add(set.addition);
        groups.add(set.mygroup);
        const database_bs &record = set_data_record(set);
        if (&record == previous)
            continue;
        previous = &record;
        availabilities.add(record.set().availability);
        packaging_types.add(record.set().packagingType);
        figure_tags.add(record.tags_figs);
    }

    m_tags = tags.sorted();
    fill_row(pick::platform, platforms.sorted());
    fill_row(pick::purchase_person, sellers.sorted());
    fill_row(pick::sale_person, buyers.sorted());
    fill_row(pick::location, locations.sorted());
    fill_row(pick::addition, additions.sorted());
    fill_row(pick::mygroup, groups.sorted());
    fill_row(pick::availability, availabilities.sorted());
    fill_row(pick::packaging_type, packaging_types.sorted());
    fill_row(pick::figure_tags, figure_tags.sorted());
    fill_row(pick::tags_add, m_tags);
    fill_row(pick::tags_remove, m_tags);
}

} // namespace tandora
