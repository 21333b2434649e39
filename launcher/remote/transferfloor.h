#pragma once

#include <QtGlobal>

#include <deque>

// The slowest a transfer may go: over any stretch of `windowMs` since it began, it delivers at
// least `floorBytesPerS` on average. A transfer younger than one window is not judged yet.
// Fed with the bytes delivered so far, at moments of the caller's choosing.
class TransferFloor
{
public:
    TransferFloor(qint64 floorBytesPerS, qint64 windowMs);
    void start(qint64 atMs);
    // Notes the bytes delivered by atMs; false once the last window delivered less than the floor.
    bool keeps(qint64 atMs, qint64 delivered);
    // The bytes a window must bring.
    qint64 windowBytes() const;

private:
    struct Sample
    {
        qint64 atMs;
        qint64 bytes;
    };
    qint64 m_floor;
    qint64 m_windowMs;
    qint64 m_startMs = 0;
    // Where the delivered count changed; the first is the last change at or before the window's start.
    std::deque<Sample> m_samples;
};
