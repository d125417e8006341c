// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace tandora {

// Texts are compared without regard to letter case by folding both sides once and comparing
// the folded texts exactly: the sort keys and the filter texts are folded by this one
// function, so that what sorts as equal also filters as equal.
QString fold_case(QStringView text);

// The folded text with its length known beforehand: appended to a buffer of folded texts.
void append_folded(QString &buffer, QStringView text);

} // namespace tandora
