/*
 * Writes one numbered event file per job and keeps the next number in a counter file. loadNumber
 * brings the stored number into memory; writeEVA names the event file after it, fills it through
 * eventFile and then stores the number that follows. loadNumber has to run before the first
 * writeEVA, or numbering starts at 000000 and the stored counter is overwritten.
 */
#include "evadtswriter.h"

#include "clock.h"
#include "locations.h"
#include "ownedfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {
// At most 18 digits: the counter stays a plain 64-bit number.
const QRegularExpression kCounterText(QStringLiteral("^[0-9]{1,18}$"));
constexpr int kCounterWidth = 6;
} // namespace

EvaDtsWriter::EvaDtsWriter(Services services) : m_services(std::move(services)) {}

QString EvaDtsWriter::eventsFolder()
{
    return Locations::path(QStringLiteral("/var/dorv/gateway/eva-dts/events"));
}

QString EvaDtsWriter::counterFile()
{
    return Locations::path(QStringLiteral("/home/pc/numberF.txt"));
}

void EvaDtsWriter::log(const QString &text) const
{
    if (m_services.writeLog)
        m_services.writeLog(text);
}

// A file that cannot be opened leaves 000000 without a log line; an invalid first line is logged.
// A valid line is taken as it stands, so 42 names the file 42.evadts and the next one is 000043.
void EvaDtsWriter::loadNumber()
{
    m_evaNumber = QStringLiteral("000000");
    QFile file(counterFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    const QString line = in.readLine();
    // The counter names the next event file: only digits may reach that name.
    if (kCounterText.match(line).hasMatch())
        m_evaNumber = line;
    else
        log(QStringLiteral("numberF.txt non valido: contatore EVA-DTS da 000000"));
}

QString EvaDtsWriter::getCRC16(const QString &text)
{
    quint16 crc = 0;
    for (const QChar ch : text) {
        // A character beyond one byte counts as byte 0.
        quint8 byte = ch.unicode() > 0xFF ? 0 : quint8(ch.unicode());
        // Bits go in lowest first, which is why the register shifts right and the polynomial
        // appears in its reversed form 0xA001. The text A gives 30C0.
        for (int bit = 0; bit < 8; ++bit) {
            if ((crc ^ byte) & 1)
                crc = quint16((crc >> 1) ^ 0xA001);
            else
                crc = quint16(crc >> 1);
            byte >>= 1;
        }
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QByteArray EvaDtsWriter::eventFile(const QString &code, bool ok, const QDateTime &when)
{
    const QString event = code.toUpper();
    // One reading of the clock for both fields, so an event written at midnight never
    // carries the old date with the new time.
    const QString date = when.toString(QStringLiteral("yyMMdd"));
    const QString time = when.toString(QStringLiteral("HHmmss"));
    // The checksum covers exactly this body, line ends included, so it is built apart from the
    // lines around it. A failed job with code eiv_1 ends it with EA2*EIV_1****1; a successful one
    // has 0 in the last field.
    const QString body = QStringLiteral("ST*001*0001\r\n") + QStringLiteral("EA1*") + event
                         + QLatin1Char('*') + date + QLatin1Char('*') + time
                         + QStringLiteral("\r\n") + QStringLiteral("EA2*") + event
                         + QStringLiteral("****") + (ok ? QLatin1Char('0') : QLatin1Char('1'))
                         + QStringLiteral("\r\n");
    const QString file = QStringLiteral("DXS*XKF1234567*VA*V0/6*1\r\n") + body
                         + QStringLiteral("GE85*") + getCRC16(body) + QStringLiteral("\r\n")
                         + QStringLiteral("SE*5*0001\r\n") + QStringLiteral("DXE*1*1");
    return file.toLatin1();
}

void EvaDtsWriter::writeEVA(const QString &code, bool ok)
{
    const QString path = eventsFolder() + QLatin1Char('/') + m_evaNumber + QStringLiteral(".evadts");
    if (!OwnedFile::write(path, eventFile(code, ok, Clock::now())))
        log(QStringLiteral("Errore scrittura evento EVA-DTS ") + m_evaNumber);

    // The width pads but does not cut: 000009 is followed by 000010, and 999999 by 1000000.
    m_evaNumber = QString::number(m_evaNumber.toLongLong() + 1)
                      .rightJustified(kCounterWidth, QLatin1Char('0'));
    OwnedFile::write(counterFile(), m_evaNumber.toLatin1());
}
