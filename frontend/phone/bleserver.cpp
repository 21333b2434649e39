/*
 * Runs the phone link as a Bluetooth Low Energy peripheral. Opening it makes the adapter
 * discoverable, fills the advertising and service data, builds the controller and starts
 * advertising. Writes from the phone go through receiveWrite to the base transport's frame
 * assembly, and replies are framed and written to the notify characteristic. Connection changes of
 * the controller set the client state and emit the matching signals, and a disconnect starts
 * advertising again.
 */
#include "bleserver.h"

#include "btnamecheck.h"
#include "commandrunner.h"
#include "phonelinkframe.h"
#include "phonelog.h"

#include <QLowEnergyAdvertisingParameters>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyDescriptorData>
#include <QLowEnergyService>

const QBluetoothUuid bleServer::kServiceUuid(QStringLiteral("{49535343-fe7d-4ae5-8fa9-9fafd205e455}"));
const QBluetoothUuid bleServer::kNotifyUuid(QStringLiteral("{49535343-1E4D-4BD9-BA61-23C647249616}"));
const QBluetoothUuid bleServer::kWriteUuid(QStringLiteral("{49535343-8841-43F4-A8D4-ECBE34729BB3}"));

namespace {
CommandResult hciconfig(const QString &what)
{
    // Needs sudo rights for hciconfig and acts on the adapter hci0.
    return CommandRunner::instance()->run(QStringLiteral("sudo"),
                                          {QStringLiteral("hciconfig"), QStringLiteral("hci0"), what});
}
}

bleServer::bleServer(QObject *parent) : PhoneTransport(parent) {}

bleServer::~bleServer() = default;

void bleServer::fillServiceData(const QString &name)
{
    localName = name;
    advData = QLowEnergyAdvertisingData();
    advData.setDiscoverability(QLowEnergyAdvertisingData::DiscoverabilityGeneral);
    advData.setIncludePowerLevel(true);
    // The name is the one the system announces; it is empty when the machine information gives
    // none.
    advData.setLocalName(localName);
    advData.setServices({QBluetoothUuid(QBluetoothUuid::SerialPort)});

    notifyCharData = QLowEnergyCharacteristicData();
    notifyCharData.setUuid(kNotifyUuid);
    notifyCharData.setValue(QByteArray(2, 0));
    notifyCharData.setProperties(QLowEnergyCharacteristic::Notify);
    // The phone writes to this descriptor to switch notifications on; two zero bytes mean they
    // start switched off.
    notifyCharData.addDescriptor(QLowEnergyDescriptorData(
        QBluetoothUuid::ClientCharacteristicConfiguration, QByteArray(2, 0)));

    writeCharData = QLowEnergyCharacteristicData();
    writeCharData.setUuid(kWriteUuid);
    writeCharData.setValue(QByteArray(2, 0));
    writeCharData.setProperties(QLowEnergyCharacteristic::Write);

    // The service takes copies of both characteristics, so they must be complete before they are
    // added here.
    gattServiceData = QLowEnergyServiceData();
    gattServiceData.setType(QLowEnergyServiceData::ServiceTypePrimary);
    gattServiceData.setUuid(kServiceUuid);
    gattServiceData.addCharacteristic(notifyCharData);
    gattServiceData.addCharacteristic(writeCharData);
}

bool bleServer::openBLE()
{
    const CommandResult scan = hciconfig(QStringLiteral("piscan"));
    // This command alone decides whether the set-up goes on; the result of the advertising command
    // below is not looked at.
    if (!scan.started || !scan.finished || scan.exitCode != 0)
        return false;
    hciconfig(QStringLiteral("leadv"));
    fillServiceData(BtNameCheck::machineInfoName());

    // Each set-up builds a new peripheral; the earlier ones stay children of this object.
    peripheral = QLowEnergyController::createPeripheral(this);
    // The service data must be filled by now, since the GATT service is built from it. A null
    // result leaves serialProvider with nothing to write to.
    gattService = peripheral->addService(gattServiceData, peripheral);
    if (gattService)
        connect(gattService, &QLowEnergyService::characteristicChanged, this, &bleServer::charateristic);
    // Connected before advertising starts, so that no state change from the start on is missed.
    connect(peripheral, &QLowEnergyController::disconnected, this, &bleServer::peripheralDisconnected);
    connect(peripheral, &QLowEnergyController::stateChanged, this, &bleServer::stateService2);
    initBtLE();
    return true;
}

bool bleServer::initBtLE()
{
    if (!peripheral) {
        qCDebug(lcPhone) << "BLE: no peripheral to advertise";
        return false;
    }
    // The same data serves as advertising data and as scan response.
    peripheral->startAdvertising(QLowEnergyAdvertisingParameters(), advData, advData);
    return peripheral->state() != QLowEnergyController::UnconnectedState;
}

bool bleServer::setUp()
{
    // A full set-up that builds a new peripheral, whereas start just advertises again with the one
    // that exists.
    return openBLE();
}

bool bleServer::start()
{
    return initBtLE();
}

// The Low Energy peripheral stays up for the program's life: deleting its controller after a failed
// advertising start crashes Qt 5.15 without an adapter, so nothing stops or deletes it.
void bleServer::stop() {}

void bleServer::charateristic(const QLowEnergyCharacteristic &characteristic, const QByteArray &value)
{
    receiveWrite(characteristic.uuid(), value);
}

void bleServer::receiveWrite(const QBluetoothUuid &characteristic, const QByteArray &value)
{
    // The notify characteristic carries the panel's own frames, so a change reported for it must
    // not be read as phone input.
    if (characteristic != kWriteUuid)
        return;
    // A value may hold just part of a frame. The second argument, a client name elsewhere in the
    // link, stays empty on Low Energy.
    receivePiece(value, QString());
}

void bleServer::serialProvider(const QString &payloadHex)
{
    // No silence wait on Low Energy: the connection state of the peripheral tells when a
    // phone is gone.
    const QByteArray frame = PhoneLinkFrame::frame(payloadHex);
    // An empty frame marks a payload that could not be converted; the log shows at most its first
    // 64 characters.
    if (frame.isEmpty()) {
        qCWarning(lcPhone) << "reply is not hex text:" << payloadHex.left(64);
        return;
    }
    if (!gattService)
        return;
    const QLowEnergyCharacteristic notify = gattService->characteristic(kNotifyUuid);
    if (notify.isValid())
        gattService->writeCharacteristic(notify, frame);
}

void bleServer::sendPayload(const QString &payloadHex)
{
    serialProvider(payloadHex);
}

void bleServer::stateService2(QLowEnergyController::ControllerState state)
{
    // Other states need nothing here, because the end of a connection has its own signal.
    if (state == QLowEnergyController::ConnectedState)
        clientConnected2();
}

void bleServer::clientConnected2()
{
    hciconfig(QStringLiteral("piscanoff"));
    // Set before the signal, so a receiver already finds the client active.
    setClientActive(true);
    emit clientConnected(QString());
}

void bleServer::peripheralDisconnected()
{
    // The reply timer and the client state are cleared before the signal goes out, so a receiver
    // sees the link as closed.
    stopReplyTimer();
    setClientActive(false);
    hciconfig(QStringLiteral("piscan"));
    hciconfig(QStringLiteral("leadv"));
    emit clientDisconnected(QString());
    // Advertising ends when a phone connects, so it must be started again or the next phone would
    // not find the panel.
    initBtLE();
}
