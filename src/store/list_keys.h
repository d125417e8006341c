// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace tandora {

// The texts of a set the quick filter compares, case folded: the set key, the name, the theme
// path of the set data and both tag lists.
struct filter_texts
{
    QString set_key;
    QString name;
    QString theme_path; // theme group, theme and subtheme, the non-empty ones joined by " / "
    QStringList tags;   // catalogue tags of the set data
    QStringList mytags; // the user's own tags
};

// What the set list keeps of a set between refreshes, so that a refresh does not compute
// again what no change touched: the filter texts and the sort key of one property.
struct list_keys
{
    // The list's generation the keys belong to; the list starts a new one when the formats,
    // the language or the cached data change, which makes every kept key stale at once.
    quint64 generation = 0;
    bool has_texts = false;
    filter_texts texts;
    qint64 sort_id = -1; // the property the sort key is of; -1: none kept
    bool sort_empty = false;
    QString sort_text;      // folded, for the text kinds
    double sort_number = 0; // for every other kind
};

// A set's kept keys. A copy of a set starts without any: the copy may be edited before it is
// stored back, and a key kept from before would then sort or filter it by old values. Moving
// a set keeps them.
class kept_list_keys final
{
public:
    kept_list_keys() = default;
    kept_list_keys(const kept_list_keys &) noexcept {}
    kept_list_keys &operator=(const kept_list_keys &) noexcept
    {
        m_keys.reset();
        return *this;
    }
    kept_list_keys(kept_list_keys &&) noexcept = default;
    kept_list_keys &operator=(kept_list_keys &&) noexcept = default;

    list_keys *get() const { return m_keys.get(); }
    // The keys, made empty when there are none yet.
    list_keys &make()
    {
        if (!m_keys)
            m_keys = std::make_unique<list_keys>();
        return *m_keys;
    }
    // A change of the set makes its keys stale.
    void forget() { m_keys.reset(); }

private:
    std::unique_ptr<list_keys> m_keys;
};

} // namespace tandora
