// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <random>
#include <span>

// What the synthetic collection and the synthetic set data draw from.
namespace tandora::bench {

// std::mt19937 is specified bit for bit and the mappings below use plain arithmetic, so the
// sequence is the same with every standard library (the std distributions are not).
class Rng
{
public:
    explicit Rng(quint32 seed)
        : m_engine(seed)
    {
    }

    // 0 <= result < n
    quint32 below(quint32 n) { return quint32((quint64(m_engine()) * n) >> 32); }
    // lo <= result <= hi
    qint64 between(qint64 lo, qint64 hi) { return lo + qint64(below(quint32(hi - lo + 1))); }
    bool percent(quint32 p) { return below(1000) < p * 10; }
    bool permille(quint32 p) { return below(1000) < p; }

    // An index drawn with the given relative weights.
    size_t weighted(std::initializer_list<quint32> weights)
    {
        quint32 total = 0;
        for (quint32 w : weights)
            total += w;
        quint32 r = below(total);
        size_t i = 0;
        for (quint32 w : weights) {
            if (r < w)
                return i;
            r -= w;
            ++i;
        }
        return weights.size() - 1;
    }

    // A fresh string from the pool: every field owns its text as it does after a load.
    QString pick(std::span<const char *const> pool)
    {
        return QString::fromUtf8(pool[below(quint32(pool.size()))]);
    }

private:
    std::mt19937 m_engine;
};

// Typical retail price points, of the sets bought and of the downloaded set data alike.
inline constexpr double price_points[] = {4.99,   9.99,   12.99,  14.99,  19.99,  24.99,  29.99,
                                          34.99,  39.99,  49.99,  59.99,  69.99,  79.99,  89.99,
                                          99.99,  119.99, 129.99, 149.99, 169.99, 199.99, 229.99,
                                          249.99, 299.99, 349.99, 449.99, 679.99, 849.99};
} // namespace tandora::bench
