/*
 * Gives the whole process one source of serial ports: the installed provider, or the system one,
 * created when first needed.
 */
#include "serialportprovider.h"

#include <QSerialPortInfo>

namespace {
SerialPortProvider *&current()
{
    static SerialPortProvider *p = nullptr;
    return p;
}
}

SerialPortProvider::~SerialPortProvider() = default;

SerialPortProvider *SerialPortProvider::instance()
{
    if (!current()) {
        // Kept apart from current(), so after setInstance(nullptr) callers get this same object
        // again.
        static SystemSerialPortProvider system;
        return &system;
    }
    return current();
}

void SerialPortProvider::setInstance(SerialPortProvider *provider)
{
    current() = provider;
}

QList<SerialPortDescription> SystemSerialPortProvider::availablePorts() const
{
    QList<SerialPortDescription> out;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        out.append(SerialPortDescription::fromInfo(info));
    return out;
}
