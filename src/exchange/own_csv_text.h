// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tandora {

// Texts in the own CSV: line breaks become "\n", a double quote "\a34", a ";" "\a59", a
// backslash "\a92", and inside list entries a "|" "\a124", so that every text comes back
// exactly. Decoding runs left to right in one pass, so files written before backslashes and
// list separators were escaped read as they always did.
QString encode_csv_text(QStringView text);
QString decode_csv_text(QStringView text);
// List entries joined by "|" (each encoded), and read back: split at "|", each piece decoded
// and trimmed, empty pieces dropped.
QString encode_csv_list(const QStringList &list);
QStringList decode_csv_list(QStringView text);

} // namespace tandora
