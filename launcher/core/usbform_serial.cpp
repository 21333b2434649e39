// The launcher's own serial link: the LED test at start on the PC types, and on machine
// type 3 the port for the board jobs of the exchange folder, handed back with code 41.
#include "usbform.h"

#include "exchangebridge.h"
#include "launcherglobals.h"
#include "launcherwait.h"
#include "serialportprovider.h"
#include "serialzelvo.h"
#include "signalfile.h"

#include <QTimer>

namespace {
constexpr int kBaudIndex19200 = 3;
constexpr int kSearchAttempts = 3;
constexpr int kPauseBeforeOpenMs = 2000;
constexpr int kPauseBeforeHandBackMs = 1000;
const char kLedTest[] = "1F000000";
}

void USBForm::initSerial()
{
    portList.clear();
    const int type = rotazione;
    const QList<SerialPortDescription> ports = SerialPortProvider::instance()->availablePorts();
    if (isPcType(type)) {
        for (const SerialPortDescription &port : ports) {
            if (port.portName.contains(QLatin1String("USB")))
                portList.append(port);
        }
        checkSerialPort();
    } else if (type == 3) {
        portList = ports;
        openSerialArm();
    }
}

void USBForm::checkSerialPort()
{
    if (portIndex >= portList.size())
        portIndex = 0;
    if (!portList.isEmpty()) {
        serialLink->close();
        LauncherWait::pause(kPauseBeforeOpenMs);
        if (serialLink->openSeriale(portList.at(portIndex), kBaudIndex19200)) {
            linkStep = 1;
            sendCmd(QLatin1String(kLedTest), 1);
        }
    }
    timerNewConn->start(searchIntervalMs);
}

void USBForm::newConn()
{
    ++connAttempts;
    timerNewConn->stop();
    if (connAttempts < kSearchAttempts) {
        ++portIndex;
        checkSerialPort();
        return;
    }
    connAttempts = 0;
    serialLink->close();
}

void USBForm::openSerialArm()
{
    bool opened = false;
    for (const SerialPortDescription &port : qAsConst(portList)) {
        if (serialLink->openSeriale(port, kBaudIndex19200)) {
            opened = true;
            break;
        }
    }
    if (!opened) {
        // The parameter job that asked for the port would otherwise hold the board's port.
        if (exchangeBridge)
            exchangeBridge->linkUnavailable();
        return;
    }
    connect(serialLink, &SerialZelvo::sendData, this, &USBForm::responceSerial, Qt::UniqueConnection);
    connect(timerNewConn, &QTimer::timeout, this, &USBForm::newConn, Qt::UniqueConnection);
    linkStep = 1;
    sendCmd(serialLink->cmd08, 0);
}

void USBForm::openSeriale()
{
    if (!serialLink || serialLink->isPortOpen())
        return;
    initSerial();
}

void USBForm::sendCmd(QString hex, int sendMode)
{
    if (serialLink)
        serialLink->sendPkt(hex, sendMode);
}

void USBForm::closeSerial()
{
    if (serialLink) {
        disconnect(serialLink, &SerialZelvo::sendData, this, &USBForm::responceSerial);
        serialLink->close();
    }
    if (timerNewConn)
        disconnect(timerNewConn, &QTimer::timeout, this, &USBForm::newConn);
    LauncherWait::pause(kPauseBeforeHandBackMs);
    // The port is the front end's again.
    SignalFile::write(41);
}

void USBForm::responceSerial(QString report)
{
    // Any report ends the search: the launcher does not resend after "NEW".
    timerNewConn->stop();
    if (report.toUpper().startsWith(QLatin1String("LEDOK"))) {
        ledPending = false;
        return;
    }
    if (rotazione == 3)
        exchangeReply(report);
}
