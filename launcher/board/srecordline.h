#pragma once

#include <QByteArray>
#include <QString>

// One line of a Motorola S-record file, decoded: "S", the type digit, then hex pairs holding
// the byte count, the address, the data and the checksum (the ones' complement of the low
// byte of the sum of count, address and data).
struct SRecordLine
{
    enum class Status {
        Empty,     // nothing on the line
        NotRecord, // does not begin with "S"
        BadHex,    // a character that is no hex digit, or an odd number of digits
        BadCount,  // the byte count does not match the line's length
        BadSum,    // the checksum does not match
        Ok
    };
    Status status = Status::Empty;
    int type = -1;       // the digit after "S" (-1 when not a digit)
    int count = 0;       // byte count field
    QByteArray bytes;    // address, data and checksum (count bytes), when the hex decoded
    quint32 address = 0; // for S1/S2/S3 (S0 as S1)
    QByteArray data;     // the data bytes after the address, without the checksum

    // Address bytes of a record type: 2 for S0, S1, S5, S9; 3 for S2, S6, S8; 4 for S3, S7.
    static int addressBytes(int type);
    static SRecordLine parse(const QString &line);
    // The checksum rule on count, address and data.
    static quint8 checksum(const QByteArray &countAddressData);
};
