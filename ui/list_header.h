// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>

namespace tandora {

// The column titles of the main list. A title too long for its column is cut at the end with
// "…" whatever its alignment, and the sort column's mark ("▲" ascending, "▼" descending) stays
// after it in sight; the full title is the section's tooltip (the model's ToolTipRole).
class ListHeader final : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListHeader)

public:
    explicit ListHeader(QWidget *parent = nullptr);

    // The text a section shows at its width now, with the sort mark.
    QString shown_title(int logical_index) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logical_index) const override;
};

// The width a section of a header needs for this title with a sort mark after it, in the
// header's style and font.
int header_title_width(const QHeaderView *header, int section, const QString &title);

} // namespace tandora
