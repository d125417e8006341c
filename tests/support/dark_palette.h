// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

namespace tandora::test {

// A dark appearance as a desktop's dark theme gives it (the window colour is dark).
inline QPalette dark_palette()
{
    QPalette night;
    night.setColor(QPalette::Window, QColor(45, 45, 48));
    night.setColor(QPalette::WindowText, QColor(225, 225, 225));
    night.setColor(QPalette::Base, QColor(30, 30, 32));
    night.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    night.setColor(QPalette::Text, QColor(225, 225, 225));
    night.setColor(QPalette::Button, QColor(55, 55, 60));
    night.setColor(QPalette::ButtonText, QColor(225, 225, 225));
    night.setColor(QPalette::Highlight, QColor(60, 110, 180));
    night.setColor(QPalette::HighlightedText, Qt::white);
    night.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    night.setColor(QPalette::ToolTipText, QColor(225, 225, 225));
    night.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    return night;
}

} // namespace tandora::test
