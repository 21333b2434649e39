#pragma once

#include "serialportdescription.h"

#include <QList>

// Lists the serial ports the system has, in the order the system lists them. Production:
// QSerialPortInfo::availablePorts(); tests and the panel simulator install a port list set by
// hand (tests/support) that lists the board simulator's pseudo-terminal.
class SerialPortProvider
{
public:
    virtual ~SerialPortProvider();
    virtual QList<SerialPortDescription> availablePorts() const = 0;

    static SerialPortProvider *instance();
    // Not owned; nullptr goes back to the system provider.
    static void setInstance(SerialPortProvider *provider);
};

class SystemSerialPortProvider : public SerialPortProvider
{
public:
    QList<SerialPortDescription> availablePorts() const override;
};
