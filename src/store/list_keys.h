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
    quint8 parts = 0; // the parts made so far, as bits (see text_part in the quick filter)
    QString set_key;
    QString name;
    QString theme_path; // theme group, theme and subtheme, the non-empty ones joined by " / "
    QStringList tags;   // catalogue tags of the set data
    QStringList mytags; // the user's own tags
};

// What the set list keeps of a set between refreshes, so that a refresh does not compute
// again what no change touched: the sort key of one property and the filter texts. The sort
// key lies in the set itself, read in one pass over the sets; the filter texts, needed only
// while a text field of the quick filter is in use, lie apart.
//
// A copy of a set starts without any keys: the copy may be edited before it is stored back,
// and a key kept from before would then sort or filter it by old values. Moving a set keeps
// them.
class kept_list_keys final
{
public:
    // The list's generation the keys belong to; the list starts a new one when the formats,
    // the language or the cached data change, which makes every kept key stale at once.
    quint64 generation = 0;
    qint64 sort_id = -1; // the property the sort key is of; -1: none kept
    bool sort_empty = false;
    QString sort_text;      // folded, for the text kinds
    double sort_number = 0; // for every other kind

    kept_list_keys() = default;
    kept_list_keys(const kept_list_keys &) noexcept {}
    kept_list_keys &operator=(const kept_list_keys &) noexcept
    {
        forget();
        return *this;
    }
    kept_list_keys(kept_list_keys &&) noexcept = default;
    kept_list_keys &operator=(kept_list_keys &&) noexcept = default;

    // The filter texts, nullptr until some are made.
    const filter_texts *texts() const { return m_texts.get(); }
    // The filter texts to make parts of, empty at first.
    filter_texts &texts_to_fill()
    {
        if (!m_texts)
            m_texts = std::make_unique<filter_texts>();
        return *m_texts;
    }

    // A change of the set makes its keys stale.
    void forget() { *this = kept_list_keys(); }

private:
    std::unique_ptr<filter_texts> m_texts;
};

} // namespace tandora
