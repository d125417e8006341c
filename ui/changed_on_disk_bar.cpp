// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "changed_on_disk_bar.h"

#include "core/texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tandora {

// The label and both buttons are children of the frame, so they are deleted with it; the button
// captions are looked up in texts once, here.
ChangedOnDiskBar::ChangedOnDiskBar(const Texts &texts, QWidget *parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_reload(new QPushButton(texts.text(u"gui_reload"), this))
    , m_keep(new QPushButton(texts.text(u"gui_keep_mine"), this))
{
    setObjectName(QStringLiteral("changed_on_disk_bar"));
    setFrameShape(QFrame::StyledPanel);
    // The palette's colour for tool tips stands out from the list in light and dark appearance.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_text->setForegroundRole(QPalette::ToolTipText);
    m_text->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_reload);
    layout->addWidget(m_keep);
    connect(m_reload, &QPushButton::clicked, this, &ChangedOnDiskBar::reload_clicked);
    connect(m_keep, &QPushButton::clicked, this, &ChangedOnDiskBar::keep_clicked);
    // The bar starts hidden and takes no room in the layout until show_text is given a non-empty
    // text.
    hide();
}

void ChangedOnDiskBar::show_text(const QString &text, bool offer_reload)
{
    m_text->setText(text);
    m_reload->setVisible(offer_reload);
    // An empty text hides the whole bar, buttons included: show_text("", true) hides it even
    // though Reload is offered.
    setVisible(!text.isEmpty());
}

QString ChangedOnDiskBar::text() const
{
    // isVisible is false while any ancestor is hidden too, so this is empty whenever the bar is
    // not actually on screen.
    return isVisible() ? m_text->text() : QString();
}

} // namespace tandora
