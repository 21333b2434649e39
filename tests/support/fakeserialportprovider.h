#pragma once

#include "serialportprovider.h"

// A port list set by hand (tests, panel simulator).
class FakeSerialPortProvider : public SerialPortProvider
{
public:
    QList<SerialPortDescription> availablePorts() const override { return m_ports; }
    void setPorts(const QList<SerialPortDescription> &ports) { m_ports = ports; }

    // A USB serial adapter description at the given location ("ttyUSB0"-like name).
    static SerialPortDescription usbPort(const QString &systemLocation,
                                         const QString &portName = QStringLiteral("ttyUSB0"))
    {
        return SerialPortDescription::usbAdapter(systemLocation, portName);
    }

private:
    QList<SerialPortDescription> m_ports;
};
