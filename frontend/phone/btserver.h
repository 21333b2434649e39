#pragma once

#include "phonetransport.h"

#include <QBluetoothAddress>
#include <QBluetoothServiceInfo>

class QBluetoothServer;
class QBluetoothSocket;

// The classic transport of the phone link: an RFCOMM server announced by a serial-port
// service record. Any number of phones may connect; every reply goes to all of them. While
// a phone is connected the adapter stops being discoverable and advertising.
class BtServer : public PhoneTransport
{
    Q_OBJECT
public:
    explicit BtServer(QObject *parent = nullptr);
    ~BtServer() override;

    // The service's own identifier, announced next to the serial-port class.
    static const QBluetoothUuid kServiceUuid;

    // Listens on the adapter (the null address: the default one) on a channel the stack
    // picks and registers the service record. False when the listener cannot bind.
    bool startServer(const QBluetoothAddress &adapter = QBluetoothAddress());
    void stopServer();
    bool isListening() const;
    bool serviceRegistered() const;

    // The service record announced for the given RFCOMM channel.
    static QBluetoothServiceInfo serviceRecordFor(quint8 channel);

    bool start() override;
    void stop() override;

public slots:
    void sendMessage(const QString &payloadHex);
    void sendPayload(const QString &payloadHex) override;

protected:
    void clientArrived() override;
    void clientLeft() override;

private slots:
    void newClient();

private:
    QBluetoothServer *listener = nullptr;
    QBluetoothServiceInfo serviceRecord;
};
