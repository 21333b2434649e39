/*
 * Describes a pretend USB serial adapter: the caller chooses its location and name, and the other
 * fields are those of an FTDI FT232R.
 */
#include "fakeserialportprovider.h"

SerialPortDescription FakeSerialPortProvider::usbPort(const QString &systemLocation,
                                                      const QString &portName)
{
    SerialPortDescription d;
    d.portName = portName;
    d.systemLocation = systemLocation;
    d.description = QStringLiteral("FT232R USB UART");
    d.manufacturer = QStringLiteral("FTDI");
    d.vendorId = 0x0403;
    d.productId = 0x6001;
    d.hasVendorId = true;
    d.hasProductId = true;
    return d;
}
