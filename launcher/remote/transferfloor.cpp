/*
 * Judges a transfer's speed over a sliding window, from samples stored where the byte count
 * changed; keeps() calls start() itself if no one did.
 */
#include "transferfloor.h"

TransferFloor::TransferFloor(qint64 floorBytesPerS, qint64 windowMs)
    : m_floor(qMax<qint64>(0, floorBytesPerS))
    , m_windowMs(qMax<qint64>(1, windowMs))
{
}

void TransferFloor::start(qint64 atMs)
{
    m_startMs = atMs;
    m_samples.clear();
    m_samples.push_back({atMs, 0});
}

// At 8192 bytes/s and 60000 ms: 480000 + 11520 = 491520.
qint64 TransferFloor::windowBytes() const
{
    // Both factors are small enough in practice; the division first keeps any setting in range.
    return m_floor / 1000 * m_windowMs + m_floor % 1000 * m_windowMs / 1000;
}

bool TransferFloor::keeps(qint64 atMs, qint64 delivered)
{
    if (m_samples.empty())
        start(atMs);
    if (delivered != m_samples.back().bytes)
        m_samples.push_back({atMs, delivered});
    const qint64 windowStart = atMs - m_windowMs;
    // At 90000 with a 60000 ms window, changes at 10000 and 25000 leave 25000 in front.
    while (m_samples.size() > 1 && m_samples[1].atMs <= windowStart)
        m_samples.pop_front();
    if (atMs - m_startMs < m_windowMs)
        return true;
    return delivered - m_samples.front().bytes >= windowBytes();
}
