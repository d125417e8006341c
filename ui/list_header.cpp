// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_header.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

namespace tandora {

ListHeader::ListHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
}

QString ListHeader::shown_title(int logical_index) const
{
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logical_index);
    return option.text;
}

// The style draws the text as given and clips it, on both sides for a centred title; so the
// text is made to fit here. The mark is drawn as text, not as the style's arrow, which would
// take a fixed share of a narrow column and points the other way in some styles.
void ListHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logical_index) const
{
    QHeaderView::initStyleOptionForIndex(option, logical_index);
    option->sortIndicator = QStyleOptionHeader::None;
    QString mark;
    if (isSortIndicatorShown() && sortIndicatorSection() == logical_index)
        mark =
            sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("▲") : QStringLiteral("▼");

    QStyleOptionHeader measure = *option;
    measure.rect = QRect(0, 0, sectionSize(logical_index), std::max(height(), 1));
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &measure, this);
    int room = label.width();
    if (!option->icon.isNull())
        room -= style()->pixelMetric(QStyle::PM_SmallIconSize, option, this) +
                style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
    const QFontMetrics &metrics = option->fontMetrics;
    room -= metrics.horizontalAdvance(mark);
    option->text = metrics.elidedText(option->text, Qt::ElideRight, std::max(room, 0)) + mark;
}

int header_title_width(const QHeaderView *header, int section, const QString &title)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = title + QStringLiteral("▲");
    option.sortIndicator = QStyleOptionHeader::None;
    return header->style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
        .width();
}

} // namespace tandora
