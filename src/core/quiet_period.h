// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tandora {

// Waits for a burst of notices to end before anything is done about them: a file
// synchronisation tool that writes a file a hundred times a second must not have the program
// read it a hundred times. Due once the notices have stopped for the quiet time, or once the
// first of them waits the longest time (a burst that never ends). Times in milliseconds of any
// steady clock, given by the caller so that tests can run it on a clock of their own.
class QuietPeriod final
{
public:
    explicit QuietPeriod(qint64 quiet_ms = 500, qint64 longest_ms = 5000)
        : m_quiet(quiet_ms)
        , m_longest(longest_ms)
    {
    }

    // Something happened at now.
    void notice(qint64 now);
    bool pending() const { return m_first >= 0; }
    // How long until due: 0 when due now, -1 when nothing is pending.
    qint64 wait(qint64 now) const;
    // True once when due, and the notices are then forgotten.
    bool take_due(qint64 now);

private:
    qint64 m_quiet;
    qint64 m_longest;
    qint64 m_first = -1;
    qint64 m_last = -1;
};

} // namespace tandora
