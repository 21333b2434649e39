/*
 * Plays the board's parameter, user-settings and audit memory through one handler registered for
 * several requests, which all end in answer(). That logs the request, lets the silence predicate
 * suppress it, then branches on the command bytes and builds the reply payload, placing fields by
 * frame position with putAt(). Written packets are kept by number, so they read back in packet
 * order however they arrived. The handler holds a pointer to this object, which must therefore
 * live as long as the machine may be asked.
 */
#include "boardparameters.h"

#include "boardmachine.h"

namespace {
QByteArray fromHex(const char *text)
{
    return QByteArray::fromHex(text);
}

int packetOf(const QByteArray &request)
{
    // Low byte first: 20 01 02 01 is packet 0x0102 = 258. A request too short to hold a number
    // gives -1.
    return request.size() < 4 ? -1 : quint8(request.at(2)) | quint8(request.at(3)) << 8;
}

// A payload whose byte at frame position `framePos` (payload index framePos - 2) is v.
void putAt(QByteArray &payload, int framePos, int v)
{
    const int i = framePos - 2;
    // Fills the gap with zeros: position 7 in a one-byte payload is index 5, so five bytes are
    // added before the last is set.
    if (payload.size() <= i)
        payload.append(QByteArray(i + 1 - payload.size(), '\0'));
    payload[i] = char(v & 0xFF);
}

void put(QList<QByteArray> &packets, int n, const QByteArray &data)
{
    // Packet n lives at index n - 1, so n starts at 1. Packets skipped so far stay empty and add
    // nothing to joined().
    while (packets.size() < n)
        packets.append(QByteArray());
    packets[n - 1] = data;
}
} // namespace

BoardParameters::BoardParameters(BoardMachine &machine)
{
    const auto handler = [this](const BoardRequest &r) {
        bool silent = false;
        const QByteArray a = answer(r.payload, &silent);
        return silent ? BoardAnswer::silent() : BoardAnswer::frame(a);
    };
    machine.setHandler(BoardProtocol::GPP, fromHex("08"), handler);
    machine.setHandler(BoardProtocol::GPP, fromHex("07"), handler);
    // Prefixes, because a packet number and data follow these commands; 07 and 08 must match
    // whole.
    for (const char *prefix : {"2001", "2002", "3002", "1002", "1003"})
        machine.setPrefixHandler(BoardProtocol::GPP, fromHex(prefix), handler);
}

void BoardParameters::setIdentity(quint16 word, int second, int a, int b)
{
    m_word = word;
    m_second = second;
    m_a = a;
    m_b = b;
}

QByteArray BoardParameters::joined(const QList<QByteArray> &packets)
{
    QByteArray out;
    for (const QByteArray &p : packets)
        out += p;
    return out;
}

QByteArray BoardParameters::writtenParameters() const
{
    return joined(m_prmWritten);
}

QByteArray BoardParameters::writtenUserSettings() const
{
    return joined(m_umsWritten);
}

QByteArray BoardParameters::answer(const QByteArray &request, bool *silent)
{
    // Logged before the silence check, so requests() also shows those left unanswered.
    m_requests.append(request);
    if (m_silence && m_silence(request)) {
        *silent = true;
        return {};
    }
    QByteArray p = request.left(2);
    const quint8 cmd = quint8(request.at(0));
    if (cmd == 0x08) {
        p = request.left(1);
        putAt(p, 3, 0);
        // With the default identity the word is 0x107B, and the payload becomes 08 00 00 00 00 7B
        // 10 01 00 05 03.
        putAt(p, 7, m_word & 0xFF);
        putAt(p, 8, m_word >> 8);
        putAt(p, 9, m_second);
        putAt(p, 11, m_a);
        putAt(p, 12, m_b);
        return p;
    }
    if (cmd == 0x07) {
        p = request.left(1);
        p.append(char(m_slaveStatus));
        for (const Slave &s : m_slaves) {
            QByteArray e(8, '\0');
            e[0] = char(s.word & 0xFF);
            e[1] = char(s.word >> 8);
            e[2] = char(s.second);
            e[3] = char(s.a);
            e[4] = char(s.b);
            p += e;
        }
        return p;
    }
    const int n = packetOf(request);
    const QByteArray data = request.mid(4);
    const quint8 sub = quint8(request.at(1));
    if (cmd == 0x20 && sub == 0x01) {
        const int per = qMax(1, m_readPacket);
        // Rounds up: 130 bytes in packets of 64 give 3, the third holding 2 bytes. Empty memory
        // gives 0.
        const int last = (m_prm.size() + per - 1) / per;
        if (n == 0) {
            p += m_headerData;
            putAt(p, 31, m_headerData.isEmpty() ? 0xFF : 0x00);
            putAt(p, 34, last & 0xFF);
            putAt(p, 35, last >> 8);
            // A header that carries data keeps it: the layout after byte 35 is the data's.
            return p;
        }
        p += m_prm.mid((n - 1) * per, per);
        return p;
    }
    if (cmd == 0x20 && sub == 0x02) {
        const int status = n == m_refusePacket ? m_refuseStatus : 0;
        // Position 3 is payload index 1, so the status overwrites the echoed second command byte:
        // status 5 answers 20 05. A refused data packet is not stored.
        putAt(p, 3, status);
        if (n == 0) {
            putAt(p, 28, m_capacity & 0xFF);
            putAt(p, 29, m_capacity >> 8);
        } else if (status == 0) {
            put(m_prmWritten, n, data);
        }
        return p;
    }
    if (cmd == 0x30 && sub == 0x02) {
        putAt(p, 3, 0);
        if (n == 0)
            putAt(p, 28, m_umsPacketSize);
        else
            put(m_umsWritten, n, data);
        return p;
    }
    if (cmd == 0x10 && sub == 0x02) {
        if (n == 0)
            return p;
        const int per = qMax(1, m_auditPacket);
        // An empty audit still counts as one packet, so packet 1 can be marked as the last.
        const int count = qMax(1, (m_audit.size() + per - 1) / per);
        putAt(p, 3, n == m_auditRefused ? 0xFF : 0x00);
        // 100 bytes in packets of 40 are numbered 1, 2 and 0xFFFF; a request past the end also
        // gets 0xFFFF, without text.
        const int number = n >= count ? 0xFFFF : n;
        putAt(p, 4, number & 0xFF);
        putAt(p, 5, number >> 8);
        p += m_audit.mid((n - 1) * per, per);
        return p;
    }
    if (cmd == 0x10 && sub == 0x03) {
        putAt(p, 3, m_resetStatus);
        // Only an accepted reset counts, and the audit text itself stays as set.
        if (m_resetStatus == 0)
            ++m_resets;
        return p;
    }
    *silent = true;
    return {};
}
