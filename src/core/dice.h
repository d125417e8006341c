// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <initializer_list>
#include <span>

namespace tandora {

// Random numbers for made-up data: the demo collection and the benchmarks' collections and
// cache files. The same seed gives the same numbers on every platform and library (the
// standard distributions promise no such thing), so generated files depend on the seed only.
// SplitMix64, with plain arithmetic for the ranges.
class Dice final
{
public:
    explicit Dice(quint64 seed)
        : m_state(seed)
    {
    }

    // 32 random bits.
    quint32 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return quint32((z ^ (z >> 31)) >> 32);
    }

    // 0 <= result < n; 0 when n is 0.
    quint32 below(quint32 n) { return quint32((quint64(next()) * n) >> 32); }
    // from <= result <= to, for to >= from and a span below 2^32.
    qint64 between(qint64 from, qint64 to) { return from + qint64(below(quint32(to - from + 1))); }
    bool percent(quint32 p) { return below(100) < p; }
    bool permille(quint32 p) { return below(1000) < p; }

    // An index drawn with the given relative weights.
    size_t weighted(std::span<const quint32> weights)
    {
        quint32 total = 0;
        for (quint32 w : weights)
            total += w;
        quint32 r = below(total);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return i;
            r -= weights[i];
        }
        return weights.size() - 1;
    }
    size_t weighted(std::initializer_list<quint32> weights)
    {
        return weighted(std::span<const quint32>(weights.begin(), weights.size()));
    }

    template<typename T, size_t N> const T &pick(const T (&items)[N])
    {
        return items[below(quint32(N))];
    }
    // A fresh string from a pool of UTF-8 texts: every field owns its text, as after a load.
    template<size_t N> QString pick_text(const char *const (&pool)[N])
    {
        return QString::fromUtf8(pick(pool));
    }

private:
    quint64 m_state;
};

} // namespace tandora
