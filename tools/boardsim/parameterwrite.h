#pragma once

#include <QByteArray>
#include <QList>

class BoardMachine;

// The board's side of a parameter-file write (GPP requests 20 02 n-low n-high data...):
// packet 0 opens the write and is answered with the packet capacity, every later packet
// carries file bytes and is acknowledged with a status byte. Every request is recorded; a test
// can make the board refuse a packet or fall silent at it, or answer the opening too short.
//
// Answer payloads (the frame adds two length bytes in front, so payload byte k is frame
// byte k + 2):
//   packet 0: 20, status, 00, 00, 22 filler bytes, capacity low, capacity high (28 bytes)
//   packet n: 20, status, n low, n high
// Status 00 accepts, anything else refuses.
class ParameterWrite
{
public:
    struct Packet
    {
        int number = 0;
        QByteArray data;
    };

    // Answers the write requests on the board's line from now on; the model must outlive it.
    void install(BoardMachine &board);
    QByteArray answerFor(const QByteArray &request);

    // Packet capacity announced by the opening answer: the panel sends capacity - 8 bytes
    // a packet.
    void setCapacity(int capacity) { m_capacity = capacity; }
    // The packet with this number gets a refusing status / no answer at all (-1: none).
    void refuseAt(int packet) { m_refuseAt = packet; }
    void silentAt(int packet) { m_silentAt = packet; }
    // The opening answer stops before the capacity field.
    void setShortOpening(bool on) { m_shortOpening = on; }

    QList<Packet> packets() const { return m_packets; }
    // The file bytes of every accepted packet, in order.
    QByteArray stored() const { return m_stored; }
    void clear();

private:
    int m_capacity = 128;
    int m_refuseAt = -1;
    int m_silentAt = -1;
    bool m_shortOpening = false;
    QList<Packet> m_packets;
    QByteArray m_stored;
};
