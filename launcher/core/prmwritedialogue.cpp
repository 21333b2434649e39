#include "prmwritedialogue.h"

#include "serialframes.h"

#include <QRegularExpression>

namespace {
constexpr int kTrailerBytes = 4;
constexpr int kStatusByte = 3;
constexpr int kCapacityByte = 28;
constexpr int kCapacityOverhead = 8;

bool isFrame(const QString &report)
{
    static const QRegularExpression hex(QStringLiteral("^([0-9A-F]{2})+$"));
    return hex.match(report).hasMatch();
}

int byteAt(const QString &frame, int index)
{
    return frame.mid(index * 2, 2).toInt(nullptr, 16);
}

} // namespace

QByteArray PrmWriteDialogue::dataOf(const QByteArray &file)
{
    QByteArray data;
    for (int i = 0; i < file.size() - kTrailerBytes; i += 2)
        data.append(file.at(i));
    return data;
}

QString PrmWriteDialogue::packetRequest(const QString &cmd, const QString &sub, int n,
                                        const QByteArray &data)
{
    return cmd + sub + SerialFrames::le16Hex(quint32(n)) + QString::fromLatin1(data.toHex().toUpper());
}

void PrmWriteDialogue::start(const QByteArray &data)
{
    m_active = true;
    m_data = data;
    m_probes = 1;
    m_sent = 0;
    m_packets = 0;
    m_packetSize = 0;
}

PrmWriteDialogue::Step PrmWriteDialogue::fail()
{
    m_active = false;
    return {Action::Failed, {}};
}

PrmWriteDialogue::Step PrmWriteDialogue::onReport(const QString &rawReport, int &linkStep)
{
    if (!m_active)
        return {};
    const QString report = rawReport.toUpper();
    if (report == QLatin1String("ERR") || report == QLatin1String("NEW")) {
        if (linkStep == kDataStep)
            return fail(); // the launcher never resends data: a silent board fails the write
        if (linkStep == kProbeStep && report == QLatin1String("NEW") && m_probes < kProbeAttempts) {
            ++m_probes;
            return {Action::Send, cmd08};
        }
        // An unanswered probe would otherwise hold the board's port for good.
        return fail();
    }
    if (!isFrame(report))
        return {};

    if (linkStep == kProbeStep) {
        linkStep = kDataStep;
        m_sent = 0;
        return {Action::Send, packetRequest(cmd20, sub02, 0)};
    }
    if (linkStep != kDataStep)
        return {};

    // A board that refuses a packet has not stored it: the write is not complete.
    if (report.size() < (kStatusByte + 1) * 2 || byteAt(report, kStatusByte) != 0)
        return fail();
    if (m_sent == 0) {
        // A reply too short to hold the capacity, or a capacity with no room for data,
        // gives no packet size.
        if (report.size() < (kCapacityByte + 2) * 2)
            return fail();
        m_packetSize = byteAt(report, kCapacityByte) + (byteAt(report, kCapacityByte + 1) << 8)
                       - kCapacityOverhead;
        if (m_packetSize <= 0)
            return fail();
        m_packets = (m_data.size() + m_packetSize - 1) / m_packetSize;
    }
    if (m_sent < m_packets)
        return nextPacket();
    m_active = false;
    return {Action::Finished, {}};
}

PrmWriteDialogue::Step PrmWriteDialogue::nextPacket()
{
    ++m_sent;
    const QByteArray chunk = m_data.mid((m_sent - 1) * m_packetSize, m_packetSize);
    return {Action::Send, packetRequest(cmd20, sub02, m_sent, chunk)};
}
