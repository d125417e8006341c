// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/list_actions.h"

#include "core/texts.h"
#include "editing/documents.h"
#include "properties/catalogue.h"
#include "properties/formatting.h"
#include "properties/property_values.h"
#include "services/set_data_cache.h"
#include "store/cache_records.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace tandora {

// Builds the list context menu's actions other than the bulk edit: the delete question, deletion
// of the selected sets, the selection entries and the retail-price override. delete_sets compacts
// the set vector in one pass and then attaches every remaining set to the cache again when one is
// given. The "filter same" entries come from one table, same_defs. same_value_entries takes the
// titles from it and filter_same takes the conditions, so an entry's index means the same row in
// both. Each condition carries a function that reads its compared texts from the set, and each
// text becomes one condition of the filter.
QString delete_question(const collection &c, std::span<const size_t> positions, const Texts &texts)
{
    QString text = texts.text(u"ask_del_set") + u'\r';
    for (size_t position : positions) {
        if (position >= c.sets.size())
            continue;
        const own_set &set = c.sets[position];
        text += u'\r' + set_key(set) + QStringLiteral(": ") + set_data(set).name;
    }
    return text;
}

std::optional<size_t> delete_sets(collection &c, std::span<const size_t> positions,
                                  const SetDataCache *cache)
{
    // One flag per set: a position given twice is marked and counted once, and count and last then
    // describe distinct deleted sets only.
    std::vector<char> doomed(c.sets.size(), 0);
    size_t count = 0;
    size_t last = 0;
    for (size_t position : positions) {
        if (position >= c.sets.size() || doomed[position])
            continue;
        doomed[position] = 1;
        ++count;
        last = std::max(last, position);
    }
    if (count == 0)
        return std::nullopt;
    // One pass that moves each kept set once: deleting one by one from 50,000 sets would move
    // the rest of the list for every set deleted.
    size_t kept = 0;
    for (size_t i = 0; i < c.sets.size(); ++i) {
        if (doomed[i])
            continue;
        if (kept != i)
            c.sets[kept] = std::move(c.sets[i]);
        ++kept;
    }
    // Only moved-from sets remain past kept, so dropping the tail keeps exactly the surviving sets
    // in their old order.
    c.sets.erase(c.sets.begin() + qsizetype(kept), c.sets.end());
    if (cache) {
        // Every remaining set is attached again, not only the ones that moved.
        for (own_set &set : c.sets)
            cache->attach_cache(set);
    }
    if (c.sets.empty())
        return std::nullopt;
    // The set after the last deleted one has moved up past every deleted set.
    return std::min(last + 1 - count, c.sets.size() - 1);
}

SetSelection::SetSelection(qint64 mode, qint64 now, QString home, std::optional<QSet<QString>> keys)
    : m_mode(mode)
    , m_now(now)
    , m_home(std::move(home))
    , m_keys(std::move(keys))
{
}

bool SetSelection::selects(const own_set &set) const
{
    // The key set narrows every mode, select_mode::all included.
    if (m_keys && !m_keys->contains(set_key(set)))
        return false;
    const database_bs &record = set_data_record(set);
    // Catalogue data counts as present only with a nonzero setID and notBrickset 0.
    const bool has_data = record.set().setID != 0 && record.set().notBrickset == 0;
    switch (m_mode) {
    case select_mode::all:
        return true;
    case select_mode::without_data:
        return record.set().setID == 0 && record.set().notBrickset == 0;
    case select_mode::data_week_old:
    case select_mode::data_3_days_old:
    case select_mode::data_day_old:
        // The age modes are negative day counts. For -7 a set is selected when now minus filedate
        // exceeds 7 * 86400 = 604800.
        return has_data && m_now - record.filedate > -m_mode * 86400;
    case select_mode::missing_documents:
        // Only existence is checked, so an empty file counts as present here, unlike in
        // document_exists.
        return std::any_of(set.documents.begin(), set.documents.end(), [&](const QString &d) {
            return !QFileInfo::exists(expand_path(d, m_home));
        });
    default:
        return false;
    }
}

namespace {

// The texts a condition compares with; most give one, the tag lists one per tag.
using values_of = QStringList (*)(const own_set &, const NumberFormat &);

// One condition of a filter_same entry: the property id, the operator code and the function that
// yields the texts compared. Each yielded text becomes its own condition.
struct condition_def
{
    qint64 valID;
    qint64 opera;
    values_of values;
};

// The titles, whether a separator precedes the entry, and the conditions it adds. Their position
// in same_defs is the entry index.
struct same_def
{
    std::vector<const char16_t *> keys;
    bool separator_before;
    std::vector<condition_def> conditions;
};

// Operator codes of the filter conditions. Texts use text_equal, numbers and dates number_equal,
// and the tag lists list_contains.
constexpr qint64 text_equal = 3;
constexpr qint64 number_equal = 9;
constexpr qint64 list_contains = 17;

using S = const own_set &;
using F = const NumberFormat &;

QStringList key_of(S s, F)
{
    return {set_key(s)};
}
// The member-pointer parameters give one extractor per field without a function for each. For
// example, trade_text<purc, &trading::platform> reads s.purc.platform.
template<auto Member> QStringList text_of(S s, F)
{
    return {s.*Member};
}
template<auto Member> QStringList whole_of(S s, F)
{
    return {QString::number(s.*Member)};
}
// Dates are compared as text, formatted with the given number format.
template<auto Member> QStringList date_of(S s, F f)
{
    return {date_text(f, s.*Member)};
}
template<auto Trade, auto Member> QStringList trade_text(S s, F)
{
    return {(s.*Trade).*Member};
}
template<auto Trade, auto Member> QStringList trade_whole(S s, F)
{
    return {QString::number((s.*Trade).*Member)};
}
template<auto Trade> QStringList trade_date(S s, F f)
{
    return {date_text(f, (s.*Trade).date)};
}
template<auto Member> QStringList data_text(S s, F)
{
    return {set_data(s).*Member};
}
QStringList data_year(S s, F)
{
    return {QString::number(set_data(s).year)};
}
QStringList data_minimum_age(S s, F)
{
    return {QString::number(set_data(s).ageRange.min)};
}
QStringList data_tags(S s, F)
{
    // The cached record's normalized tags, one condition per tag.
    return set_data_record(s).tags_norm;
}
QStringList own_tags(S s, F)
{
    return s.mytags;
}

constexpr auto purc = &own_set::purc;
constexpr auto sell = &own_set::sell;

const std::vector<same_def> &same_defs()
{
    // The order here is the order of the menu entries. The location-plus-addition entry yields two
    // conditions and the group entry three.
    static const std::vector<same_def> defs = {
        {{u"VAL_Setnum"}, false, {{prop::set_key, text_equal, key_of}}},
        {{u"VAL_Name"}, false, {{prop::name, text_equal, data_text<&api3_sets::name>}}},
        {{u"VAL_Year"}, false, {{prop::year, number_equal, data_year}}},
        {{u"VAL_P_Date"}, true, {{prop::purchase_date, number_equal, trade_date<purc>}}},
        {{u"VAL_P_Platform"},
         false,
         {{prop::purchase_platform, text_equal, trade_text<purc, &trading::platform>}}},
        {{u"VAL_P_Person"},
         false,
         {{prop::purchase_person, text_equal, trade_text<purc, &trading::person>}}},
        {{u"VAL_P_Number"},
         false,
         {{prop::purchase_number, text_equal, trade_text<purc, &trading::number>}}},
        {{u"VAL_P_Condition"},
         false,
         {{prop::purchase_condition, number_equal, trade_whole<purc, &trading::condition>}}},
        {{u"VAL_S_Date"}, true, {{prop::sale_date, number_equal, trade_date<sell>}}},
        {{u"VAL_S_Platform"},
         false,
         {{prop::sale_platform, text_equal, trade_text<sell, &trading::platform>}}},
        {{u"VAL_S_Person"},
         false,
         {{prop::sale_person, text_equal, trade_text<sell, &trading::person>}}},
        {{u"VAL_S_Number"},
         false,
         {{prop::sale_number, text_equal, trade_text<sell, &trading::number>}}},
        {{u"VAL_S_Condition"},
         false,
         {{prop::sale_condition, number_equal, trade_whole<sell, &trading::condition>}}},
        {{u"VAL_Location", u"VAL_Addition"},
         true,
         {{prop::location, text_equal, text_of<&own_set::location>},
          {prop::addition, text_equal, text_of<&own_set::addition>}}},
        {{u"VAL_Location"}, false, {{prop::location, text_equal, text_of<&own_set::location>}}},
        {{u"VAL_State"}, false, {{prop::state, number_equal, whole_of<&own_set::state>}}},
        {{u"VAL_Packtyp"},
         false,
         {{prop::packaging_type, text_equal, data_text<&api3_sets::packagingType>}}},
        {{u"VAL_Mygroup"}, false, {{prop::mygroup, text_equal, text_of<&own_set::mygroup>}}},
        {{u"VAX_Group"},
         false,
         {{prop::theme_group, text_equal, data_text<&api3_sets::themeGroup>},
          {prop::theme, text_equal, data_text<&api3_sets::theme>},
          {prop::subtheme, text_equal, data_text<&api3_sets::subtheme>}}},
        {{u"VAL_Tags"}, false, {{prop::tags, list_contains, data_tags}}},
        {{u"VAL_Mytags"}, false, {{prop::mytags, list_contains, own_tags}}},
        {{u"VAL_Availability"},
         false,
         {{prop::availability, text_equal, data_text<&api3_sets::availability>}}},
        {{u"VAL_Minage"}, false, {{prop::minimum_age, number_equal, data_minimum_age}}},
        {{u"VAL_Last_Edit"},
         false,
         {{prop::last_edit, number_equal, date_of<&own_set::last_edit>}}},
    };
    return defs;
}

} // namespace

std::span<const same_value_entry> same_value_entries()
{
    // Built once from same_defs in the same order, so the indices match filter_same.
    static const std::vector<same_value_entry> entries = [] {
        std::vector<same_value_entry> out;
        for (const same_def &def : same_defs()) {
            same_value_entry e;
            for (const char16_t *key : def.keys)
                e.title_keys.append(QString::fromUtf16(key));
            e.separator_before = def.separator_before;
            out.push_back(std::move(e));
        }
        return out;
    }();
    return entries;
}

QString same_value_text(const Texts &texts, const same_value_entry &entry)
{
    QStringList parts;
    for (const QString &key : entry.title_keys)
        parts.append(texts.text(key));
    return parts.join(QStringLiteral(" + "));
}

filter filter_same(size_t entry, const own_set &set, const NumberFormat &format)
{
    filter f;
    // An index past the table gives a filter with no conditions.
    if (entry >= same_defs().size())
        return f;
    for (const condition_def &def : same_defs()[entry].conditions) {
        for (const QString &value : def.values(set, format))
            f.condis.push_back({def.valID, def.opera, value});
    }
    return f;
}

QString retail_override_text(const collection &c, const own_set &set, const NumberFormat &format)
{
    const auto it = c.UVP_overwrite.constFind(set_key(set));
    if (it == c.UVP_overwrite.constEnd())
        return QStringLiteral("0");
    return format_number(format, *it, 2, u"", 0);
}

bool set_retail_override(collection &c, const own_set &set, const QString &answer)
{
    const QString text = answer.trimmed();
    // A blank answer, spaces included, leaves the overrides untouched.
    if (text.isEmpty())
        return false;
    const QString key = set_key(set);
    const double price = parse_amount(text);
    if (price > 0) {
        const auto it = c.UVP_overwrite.constFind(key);
        // Storing the same price again reports no change, so the collection is not marked changed
        // for nothing.
        if (it != c.UVP_overwrite.constEnd() && *it == price)
            return false;
        c.UVP_overwrite.insert(key, price);
        return true;
    }
    // Any price not above 0 removes the key. The result is true only when an override was actually
    // there.
    return c.UVP_overwrite.remove(key) > 0;
}

} // namespace tandora
