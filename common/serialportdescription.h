#pragma once

#include <QString>

class QSerialPortInfo;

// What the programs look at when they choose a serial port. A pseudo-terminal of the board
// simulator is described by hand, with its path as system location.
struct SerialPortDescription
{
    QString portName;       // "ttyUSB0"
    QString systemLocation; // "/dev/ttyUSB0", or a pseudo-terminal path
    QString description;
    QString manufacturer;
    QString serialNumber;
    quint16 vendorId = 0;
    quint16 productId = 0;
    bool hasVendorId = false;
    bool hasProductId = false;

    static SerialPortDescription fromInfo(const QSerialPortInfo &info);
    // The board's USB serial adapter (an FTDI FT232R, as the system lists it) at the given
    // location: how a development sandbox and the simulators describe a board simulator's
    // pseudo-terminal.
    static SerialPortDescription usbAdapter(const QString &systemLocation,
                                            const QString &portName = QStringLiteral("ttyUSB0"));
    bool operator==(const SerialPortDescription &other) const;
};
