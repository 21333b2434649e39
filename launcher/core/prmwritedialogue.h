#pragma once

#include <QByteArray>
#include <QString>

// The exchange bridge's parameter write to the control board, reply by reply: the identity
// probe, the opening request that tells the packet size, then the file's data bytes in
// numbered packets. It only decides; the bridge sends, logs and hands the port back.
//
// Requests (hex text, framed by the link): the probe "08"; the opening "20 02 00 00";
// packet n "20 02" + n as 16 bits low byte first + the packet's data. A reply's status byte
// (frame byte 3) is 00 when the board accepted the request; the opening's reply carries the
// packet capacity in frame bytes 28-29, low byte first, eight of which are not data.
class PrmWriteDialogue
{
public:
    enum class Action {
        Ignore,   // nothing to do
        Send,     // send `request` with send mode 0
        Finished, // every packet was accepted
        Failed    // the write cannot go on
    };
    struct Step
    {
        Action action = Action::Ignore;
        QString request;
    };

    // The probe is sent again after an unanswered one, this many times in all.
    static constexpr int kProbeAttempts = 3;
    // Link steps shared with the launcher's link: 1 probe sent, 3 data phase.
    static constexpr int kProbeStep = 1;
    static constexpr int kDataStep = 3;

    // The data bytes of a parameter file: the bytes at even offsets before its last four.
    static QByteArray dataOf(const QByteArray &file);
    // A packet request of the board's transfers (parameters, user settings, audit): the two
    // codes, the packet number n as 16 bits low byte first, the data (writes only) as hex.
    static QString packetRequest(const QString &cmd, const QString &sub, int n,
                                 const QByteArray &data = QByteArray());

    // A new write of these data bytes; the probe is being sent by the link's opening.
    void start(const QByteArray &data);
    bool isActive() const { return m_active; }
    void stop() { m_active = false; }

    // One report of the link: a reply frame as hex text (length bytes to checksum) or one of
    // the link's words. linkStep is the launcher link's step and may be moved on.
    Step onReport(const QString &report, int &linkStep);

    int packetSize() const { return m_packetSize; }
    int packets() const { return m_packets; }
    int sent() const { return m_sent; }

    // Command codes of the board's table (the launcher's link loads the same values).
    QString cmd08 = QStringLiteral("08");
    QString cmd20 = QStringLiteral("20");
    QString sub02 = QStringLiteral("02");

private:
    Step fail();
    Step nextPacket();

    bool m_active = false;
    QByteArray m_data;
    int m_probes = 0;
    int m_sent = 0;
    int m_packets = 0;
    int m_packetSize = 0;
};
