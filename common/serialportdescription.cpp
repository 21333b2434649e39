/*
 * Fills port descriptions either from what Qt reports about a real port or from fixed values for a
 * simulated adapter, so code that chooses a port can treat both alike.
 */
#include "serialportdescription.h"

#include <QSerialPortInfo>

SerialPortDescription SerialPortDescription::fromInfo(const QSerialPortInfo &info)
{
    SerialPortDescription d;
    d.portName = info.portName();
    d.systemLocation = info.systemLocation();
    d.description = info.description();
    d.manufacturer = info.manufacturer();
    d.serialNumber = info.serialNumber();
    // Qt gives 0 for an identifier the port does not have, so these flags tell a missing one from
    // a real value.
    d.hasVendorId = info.hasVendorIdentifier();
    d.hasProductId = info.hasProductIdentifier();
    d.vendorId = info.vendorIdentifier();
    d.productId = info.productIdentifier();
    return d;
}

SerialPortDescription SerialPortDescription::usbAdapter(const QString &systemLocation, const QString &portName)
{
    SerialPortDescription d;
    d.portName = portName;
    d.systemLocation = systemLocation;
    d.description = QStringLiteral("FT232R USB UART");
    d.manufacturer = QStringLiteral("FTDI");
    d.vendorId = 0x0403;
    d.productId = 0x6001;
    // The flags default to false and must be set along with the identifiers. The serial number
    // stays empty.
    d.hasVendorId = true;
    d.hasProductId = true;
    return d;
}

// Compares all nine fields; a field added to the struct must be added here too, or descriptions
// that differ in it would count as equal.
bool SerialPortDescription::operator==(const SerialPortDescription &o) const
{
    return portName == o.portName && systemLocation == o.systemLocation
        && description == o.description && manufacturer == o.manufacturer
        && serialNumber == o.serialNumber && vendorId == o.vendorId && productId == o.productId
        && hasVendorId == o.hasVendorId && hasProductId == o.hasProductId;
}
