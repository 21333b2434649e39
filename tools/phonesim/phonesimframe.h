#pragma once

#include <QByteArray>
#include <QList>

// The phone's side of the link frame, written apart from the panel's codec so that a fault
// shared by both ends cannot hide: length (2 bytes, low first), payload, 16-bit sum of
// everything before it (low first).
class PhoneSimFrame
{
public:
    static QByteArray encode(const QByteArray &payload);

    // Collects received bytes and returns the payloads of the frames completed by them.
    // Frames with a wrong sum are skipped.
    QList<QByteArray> feed(const QByteArray &bytes);

    int badFrames() const { return m_bad; }

private:
    QByteArray m_pending;
    int m_bad = 0;
};
