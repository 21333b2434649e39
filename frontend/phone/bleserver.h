#pragma once

#include "phonetransport.h"

#include <QBluetoothUuid>
#include <QLowEnergyAdvertisingData>
#include <QLowEnergyCharacteristicData>
#include <QLowEnergyController>
#include <QLowEnergyServiceData>

class QLowEnergyCharacteristic;
class QLowEnergyService;

// The Low Energy transport of the phone link: a GATT peripheral with one transparent-serial
// service. The phone writes frames to the write characteristic and receives the panel's
// frames as notifications of the notify characteristic.
//
// Made once and kept until the program ends: Qt 5.15 crashes when a peripheral controller
// whose advertising failed (no adapter) is deleted, so no controller is ever deleted here.
class bleServer : public PhoneTransport
{
    Q_OBJECT
public:
    explicit bleServer(QObject *parent = nullptr);
    ~bleServer() override;

    static const QBluetoothUuid kServiceUuid;
    static const QBluetoothUuid kNotifyUuid;  // panel to phone
    static const QBluetoothUuid kWriteUuid;   // phone to panel

    // Makes the adapter discoverable and advertising, builds the peripheral and its service
    // and starts advertising. False (nothing built) when the adapter cannot be made
    // discoverable.
    bool openBLE();
    // (Re)starts advertising; false without a peripheral or when it stays unconnected.
    bool initBtLE();

    bool setUp() override;
    bool start() override;
    // Low Energy is never stopped: a lost adapter leads to a new openBLE.
    void stop() override;

    // A value the phone wrote to one of the characteristics: writes to the write
    // characteristic are pieces of frames; any other is ignored.
    void receiveWrite(const QBluetoothUuid &characteristic, const QByteArray &value);

    QString advertisedName() const { return localName; }
    const QLowEnergyServiceData &serviceData() const { return gattServiceData; }
    const QLowEnergyAdvertisingData &advertisingData() const { return advData; }

    // The advertising data and GATT service for the given local name.
    void fillServiceData(const QString &name);

public slots:
    void serialProvider(const QString &payloadHex);
    void sendPayload(const QString &payloadHex) override;

private slots:
    void charateristic(const QLowEnergyCharacteristic &characteristic, const QByteArray &value);
    void stateService2(QLowEnergyController::ControllerState state);
    void clientConnected2();
    void peripheralDisconnected();

private:
    QLowEnergyAdvertisingData advData;
    QLowEnergyCharacteristicData notifyCharData;
    QLowEnergyCharacteristicData writeCharData;
    QLowEnergyServiceData gattServiceData;
    QLowEnergyController *peripheral = nullptr;
    QLowEnergyService *gattService = nullptr;
    QString localName;
};
