// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "empty_collection_panel.h"

#include "core/commands.h"
#include "core/texts.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tandora {

// The panel is a child of area but not in its layout. It floats over the area, and m_area is kept
// to follow its size.
EmptyCollectionPanel::EmptyCollectionPanel(const Texts &texts, QWidget *area)
    : QWidget(area)
    , m_area(area)
    , m_heading(new QLabel(texts.text(u"txt_empty_list"), this))
    , m_add(new QPushButton(texts.text(u"txt_empty_add"), this))
    , m_import(new QPushButton(texts.text(u"txt_empty_import"), this))
    , m_open(new QPushButton(texts.text(u"txt_empty_open"), this))
{
    setObjectName(QStringLiteral("empty_collection"));
    m_heading->setAlignment(Qt::AlignCenter);
    // Plain text keeps a heading that looks like markup from being shown as rich text.
    m_heading->setTextFormat(Qt::PlainText);
    // A chosen list font counts pixels, the desktop's points.
    QFont larger = m_heading->font();
    // pixelSize() is -1 for a font set in points. A pixel size of 12 becomes qRound(15.6) = 16; a
    // point size of 10 becomes 13.
    if (larger.pixelSize() > 0)
        larger.setPixelSize(qRound(larger.pixelSize() * 1.3));
    else
        larger.setPointSizeF(larger.pointSizeF() * 1.3);
    m_heading->setFont(larger);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_import);
    buttons->addWidget(m_open);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    // Half a line of the larger font parts the heading from the buttons.
    layout->addSpacing(m_heading->fontMetrics().height() / 2);
    layout->addLayout(buttons);
    // Adding a set is what most want first.
    m_add->setDefault(true);

    // The import button has no click handler here; what it does comes from the menu offer_menu_of
    // gives it.
    connect(m_add, &QPushButton::clicked, this, [this] { Q_EMIT command_chosen(cmd::set_new); });
    connect(m_open, &QPushButton::clicked, this, [this] { Q_EMIT command_chosen(cmd::load); });
    // The area's resize and show events re-place the panel, so it stays centred as the window
    // changes.
    area->installEventFilter(this);
    place();
}

void EmptyCollectionPanel::offer_menu_of(const QAction *import_entry)
{
    if (!import_entry)
        return;
    // associatedObjects lists every object the action was added to. Each menu among them is set on
    // the button, so if there are several, the last one wins.
    for (QObject *holder : import_entry->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(holder))
            m_import->setMenu(menu);
    }
}

bool EmptyCollectionPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    // Returning the base result lets the event go on to the area, so the filter only watches.
    return QWidget::eventFilter(watched, event);
}

void EmptyCollectionPanel::place()
{
    // The panel is the size of its hint, capped at the area. It is centred across, and its top is
    // a third of the spare height down: an area of 800×600 and a hint of 400×150 put it at (200,
    // 150).
    const QSize size = sizeHint().boundedTo(m_area->size());
    setGeometry(
        QRect(QPoint((m_area->width() - size.width()) / 2, (m_area->height() - size.height()) / 3),
              size));
}

} // namespace tandora
