/*
 * Decodes one S-record line and stops at the first rule it breaks: leading S, length, digits,
 * count, then sum. Fields filled before the stop keep their values, so a caller can still read the
 * type, and after a wrong sum the bytes; address and data are set only for Ok.
 */
#include "srecordline.h"

namespace {
int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

int SRecordLine::addressBytes(int type)
{
    switch (type) {
    case 2: case 6: case 8:
        return 3;
    case 3: case 7:
        return 4;
    default:
        return 2;
    }
}

quint8 SRecordLine::checksum(const QByteArray &countAddressData)
{
    quint32 sum = 0;
    for (char c : countAddressData)
        sum += quint8(c);
    return quint8(~sum & 0xFF);
}

SRecordLine SRecordLine::parse(const QString &line)
{
    SRecordLine r;
    if (line.isEmpty())
        return r;
    if (line.at(0) != QLatin1Char('S')) {
        r.status = Status::NotRecord;
        return r;
    }
    // The shortest line let through is S, the type and one hex pair, so raw has a first byte
    // below. The type is still -1 on this return.
    if (line.size() < 4 || (line.size() - 2) % 2 != 0) {
        r.status = Status::BadHex;
        return r;
    }
    const int digit = hexValue(line.at(1));
    r.type = digit >= 0 && digit <= 9 ? digit : -1;
    QByteArray raw;
    raw.reserve((line.size() - 2) / 2);
    for (int i = 2; i + 1 < line.size(); i += 2) {
        const int hi = hexValue(line.at(i));
        const int lo = hexValue(line.at(i + 1));
        if (hi < 0 || lo < 0 || r.type < 0) {
            r.status = Status::BadHex;
            return r;
        }
        raw.append(char(hi << 4 | lo));
    }
    r.count = quint8(raw.at(0));
    if (r.count != raw.size() - 1) {
        r.status = Status::BadCount;
        return r;
    }
    r.bytes = raw.mid(1);
    const int a = addressBytes(r.type);
    // The count must cover at least the address and the checksum, or the data length below would
    // be negative.
    if (r.count < a + 1) {
        r.status = Status::BadCount;
        return r;
    }
    // In S1050000414277 the count 5 covers two address bytes, the data 41 42 and the sum: 05 + 41
    // + 42 is 0x88, whose complement is 0x77.
    if (checksum(raw.left(raw.size() - 1)) != quint8(raw.back())) {
        r.status = Status::BadSum;
        return r;
    }
    for (int i = 0; i < a; ++i)
        r.address = r.address << 8 | quint8(r.bytes.at(i));
    r.data = r.bytes.mid(a, r.count - a - 1);
    r.status = Status::Ok;
    return r;
}
