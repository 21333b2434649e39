/*
 * Runs the phone link over classic Bluetooth with an RFCOMM listener and a service record that
 * tells phones its channel. Starting listens first, then registers the record and makes the
 * adapter visible; stopping undoes the registration, closes the clients and deletes the listener.
 * New sockets are handed to the base transport, which also takes the framed replies for writing.
 * The listener pointer is null whenever the server is stopped, and the methods check it for that.
 */
#include "btserver.h"

#include "commandrunner.h"
#include "phonelinkframe.h"
#include "phonelog.h"

#include <QBluetoothServer>
#include <QBluetoothSocket>

const QBluetoothUuid BtServer::kServiceUuid(QStringLiteral("{e8e10f95-1a70-4b27-9ccf-02010264e9c8}"));

namespace {
void hciconfig(const QString &what)
{
    CommandRunner::instance()->run(QStringLiteral("sudo"),
                                   {QStringLiteral("hciconfig"), QStringLiteral("hci0"), what});
}
}

BtServer::BtServer(QObject *parent) : PhoneTransport(parent) {}

BtServer::~BtServer()
{
    // Withdraws the record and closes the clients while the members they rely on still exist.
    stopServer();
}

QBluetoothServiceInfo BtServer::serviceRecordFor(quint8 channel)
{
    QBluetoothServiceInfo record;
    QBluetoothServiceInfo::Sequence classIds;
    classIds << QVariant::fromValue(kServiceUuid);
    // The standard serial port class stands beside the own one, so that phones looking for a plain
    // serial service find it too.
    classIds << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::SerialPort));
    record.setAttribute(QBluetoothServiceInfo::ServiceClassIds, classIds);
    record.setServiceUuid(kServiceUuid);

    QBluetoothServiceInfo::Sequence protocols;
    QBluetoothServiceInfo::Sequence l2cap;
    l2cap << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::L2cap));
    protocols.append(QVariant::fromValue(l2cap));
    QBluetoothServiceInfo::Sequence rfcomm;
    // The channel must be a quint8, as the record stores its type along with the number. A phone
    // reads it here to know where to connect.
    rfcomm << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::Rfcomm)) << QVariant::fromValue(channel);
    protocols.append(QVariant::fromValue(rfcomm));
    record.setAttribute(QBluetoothServiceInfo::ProtocolDescriptorList, protocols);

    QBluetoothServiceInfo::Sequence browse;
    browse << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::PublicBrowseGroup));
    // Listed in the public browse group, the service also shows up for phones that browse without
    // knowing its UUID.
    record.setAttribute(QBluetoothServiceInfo::BrowseGroupList, browse);
    record.setAttribute(QBluetoothServiceInfo::BluetoothProfileDescriptorList, classIds);

    record.setServiceName(tr("Bt Server"));
    record.setServiceDescription(tr("Bluetooth server"));
    record.setServiceProvider(QString());
    return record;
}

bool BtServer::startServer(const QBluetoothAddress &adapter)
{
    // A second start keeps the existing listener, and with it the connection to newClient, which
    // must be made once or each phone would be handled twice.
    if (listener) {
        qCWarning(lcPhone) << "rfcomm esistente";
    } else {
        listener = new QBluetoothServer(QBluetoothServiceInfo::RfcommProtocol, this);
        connect(listener, &QBluetoothServer::newConnection, this, &BtServer::newClient);
    }
    // A listener already at work is not bound again, so a call with another adapter does not move
    // it.
    if (!listener->isListening() && !listener->listen(adapter)) {
        qCWarning(lcPhone).noquote() << "Cannot bind server to" << adapter.toString();
        // Deletes the listener that failed, so the next start begins with a new one.
        stopServer();
        return false;
    }
    if (!serviceRecord.isRegistered()) {
        // The channel is known only once the listener is bound, so the record cannot be built
        // earlier.
        serviceRecord = serviceRecordFor(quint8(listener->serverPort()));
        serviceRecord.registerService(adapter);
    }
    hciconfig(QStringLiteral("piscan"));
    hciconfig(QStringLiteral("leadv"));
    return true;
}

void BtServer::stopServer()
{
    // The record goes first, so that phones are no longer pointed to a channel about to close.
    if (serviceRecord.isRegistered())
        serviceRecord.unregisterService();
    closeClients();
    delete listener;
    // Must be reset, since startServer and isListening test the pointer after a stop.
    listener = nullptr;
}

bool BtServer::isListening() const
{
    return listener && listener->isListening();
}

bool BtServer::serviceRegistered() const
{
    return serviceRecord.isRegistered();
}

bool BtServer::start()
{
    // A null address names no particular adapter and leaves the choice to the system.
    return startServer(QBluetoothAddress());
}

void BtServer::stop()
{
    stopServer();
}

void BtServer::newClient()
{
    if (!listener)
        return;
    QBluetoothSocket *socket = listener->nextPendingConnection();
    if (!socket)
        return;
    // Read while the socket is connected and copied into the handler, so the same name serves for
    // adding and removing the client.
    const QString name = socket->peerName();
    // Connected before the client is added, so a disconnect during the adding is not lost. With
    // this object as context, the handler goes away when the server does.
    connect(socket, &QBluetoothSocket::disconnected, this, [this, socket, name] {
        removeClient(socket, name);
    });
    addClient(socket, name);
}

void BtServer::clientArrived()
{
    hciconfig(QStringLiteral("piscanoff"));
    hciconfig(QStringLiteral("noleadv"));
}

void BtServer::clientLeft()
{
    // Makes the adapter discoverable and connectable again, with the same two commands as at the
    // start.
    hciconfig(QStringLiteral("piscan"));
    hciconfig(QStringLiteral("leadv"));
}

void BtServer::sendMessage(const QString &payloadHex)
{
    const QByteArray frame = PhoneLinkFrame::frame(payloadHex);
    // Nothing is written for a payload that gives no frame, so clients do not get an empty
    // message.
    if (frame.isEmpty()) {
        qCWarning(lcPhone) << "reply is not hex text:" << payloadHex.left(64);
        return;
    }
    writeToClients(frame);
}

void BtServer::sendPayload(const QString &payloadHex)
{
    sendMessage(payloadHex);
}
