// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/quiet_period.h"

#include <algorithm>

namespace tandora {

void QuietPeriod::notice(qint64 now)
{
    if (m_first < 0)
        m_first = now;
    m_last = now;
}

qint64 QuietPeriod::wait(qint64 now) const
{
    if (m_first < 0)
        return -1;
    // With notices at 0 and 400, quiet 500 and longest 5000, due is 900. Notices every 100 ms from
    // 0 keep pushing the quiet end back, so the longest bound makes it due at 5000.
    const qint64 due = std::min(m_last + m_quiet, m_first + m_longest);
    return std::max<qint64>(due - now, 0);
}

bool QuietPeriod::take_due(qint64 now)
{
    if (wait(now) != 0)
        return false;
    m_first = -1;
    m_last = -1;
    return true;
}

} // namespace tandora
