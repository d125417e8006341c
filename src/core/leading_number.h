// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

namespace tandora {

// Whether a sign before the digits counts: in a year range "2010-2015" the "-" separates.
enum class LeadingSign { read, ignored };

// The whole number at the start of a typed or stored text: leading blanks skipped, then a sign
// (when read), then the digits up to the first other character; 0 without digits. A run of
// digits too long for the type stays at the largest number instead of overflowing.
qint64 leading_integer(QStringView text, LeadingSign sign = LeadingSign::read);

} // namespace tandora
