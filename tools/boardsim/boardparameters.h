#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

class BoardMachine;

// The board's parameter memory and audit, in the simulator, on GPP frames:
//   08            identity probe: payload 08, status, 3 spare, identity word (low first),
//                 second letter, spare, field A, field B (frame bytes 7-8, 9, 11, 12);
//   07            slave list: 07, status, then 8 bytes per slave (word, second letter, A, B);
//   20 01 n       read parameter packet n: packet 0 is a header (byte 31 0xFF: no data;
//                 bytes 34-35 the last packet's number), packets 1.. carry the data;
//   20 02 n data  write parameter packet n: status in byte 3; packet 0 tells the packet
//                 capacity (bytes 28-29, 8 of which are no data);
//   30 02 n data  write user-settings packet n: packet 0 tells the packet size (byte 28);
//   10 02 n       read audit packet n: packet 0 opens; packets 1.. carry status, the board's
//                 packet number (0xFFFF on the last) and the audit text;
//   10 03 00 00   reset the audit: status in byte 3.
// Byte positions count from the frame's first byte (the length field). Faults: silence on
// chosen requests, refused statuses, an identity with firmware number 0.
class BoardParameters
{
public:
    struct Slave
    {
        quint16 word = 0;
        int second = 0, a = 0, b = 0;
    };

    // Registers the requests on the machine (replacing its identity answer).
    explicit BoardParameters(BoardMachine &machine);

    // ---- the board's content ------------------------------------------------------------
    void setIdentity(quint16 word, int second, int a, int b);
    void setSlaves(const QList<Slave> &slaves) { m_slaves = slaves; }
    void setSlaveStatus(int status) { m_slaveStatus = status; }
    void setParameters(const QByteArray &data) { m_prm = data; }
    void setReadPacketSize(int bytes) { m_readPacket = bytes; }
    // Packet 0 of a read carries data too (its byte 31 is then not 0xFF).
    void setHeaderCarriesData(const QByteArray &data) { m_headerData = data; }
    void setCapacity(int capacity) { m_capacity = capacity; }
    void setUmsPacketSize(int size) { m_umsPacketSize = size; }
    void setAudit(const QByteArray &text) { m_audit = text; }
    void setAuditPacketSize(int bytes) { m_auditPacket = bytes; }

    // ---- faults -------------------------------------------------------------------------
    // Requests (payloads) for which the predicate holds get no answer.
    void setSilence(std::function<bool(const QByteArray &request)> when) { m_silence = std::move(when); }
    void setWriteStatusAt(int packet, int status) { m_refusePacket = packet; m_refuseStatus = status; }
    void setAuditRefusedAt(int packet) { m_auditRefused = packet; }
    void setResetStatus(int status) { m_resetStatus = status; }

    // ---- what happened ------------------------------------------------------------------
    // Data of the write packets 1.., in packet order (a packet sent again replaces itself).
    QByteArray writtenParameters() const;
    QByteArray writtenUserSettings() const;
    int auditResets() const { return m_resets; }
    QList<QByteArray> requests() const { return m_requests; }

private:
    QByteArray answer(const QByteArray &request, bool *silent);
    static QByteArray joined(const QList<QByteArray> &packets);

    QList<Slave> m_slaves;
    int m_slaveStatus = 0;
    quint16 m_word = 0x1000 | 123;
    int m_second = 1, m_a = 5, m_b = 3;
    QByteArray m_prm;
    int m_readPacket = 64;
    QByteArray m_headerData;
    int m_capacity = 72;
    int m_umsPacketSize = 48;
    QByteArray m_audit;
    int m_auditPacket = 40;
    std::function<bool(const QByteArray &)> m_silence;
    int m_refusePacket = -1;
    int m_refuseStatus = 0;
    int m_auditRefused = -1;
    int m_resetStatus = 0;

    QList<QByteArray> m_prmWritten;
    QList<QByteArray> m_umsWritten;
    int m_resets = 0;
    QList<QByteArray> m_requests;
};
