// The exchange-folder bridge of machine type 3 and its EVA-DTS event files: the window's
// members hand over to ExchangeBridge, which works on the window's flags and link. Each call
// is also noted.
#include "usbform.h"

#include "archivepassword.h"
#include "exchangebridge.h"
#include "launcherglobals.h"
#include "neighbourcalls.h"
#include "signalfile.h"

#include <QTimer>

void USBForm::setUpExchange()
{
    detectKey();
    ExchangeBridge::Host host;
    host.writeSignal = [](int code) { SignalFile::write(code); };
    host.setHold = [](bool on) { upJqvKey = on; };
    host.sendCmd = [this](const QString &hex, int mode) { sendCmd(hex, mode); };
    host.closeSerial = [this]() { closeSerial(); };
    // The bridge's archives are made with the code of the ARM panels' theme form.
    host.themePassword = []() { return (QStringLiteral("JQV7105") + ArchivePassword::suffix()).toUtf8(); };
    host.writeLog = [this](const QString &text) { writeLog(text); };
    host.timerRunFile = timerRunFile;
    exchangeBridge = new ExchangeBridge(host, dispensing, exchangeBusy, this);
    exchangeBridge->start();
    exchangeWatcher = exchangeBridge->watcher();
}

void USBForm::detectKey()
{
    NeighbourCalls::note(QStringLiteral("detectKey"));
    ExchangeBridge::detectKey();
}

void USBForm::runFile()
{
    if (exchangeBridge)
        exchangeBridge->runFile();
}

void USBForm::exchangeDir(QString folder)
{
    NeighbourCalls::note(QStringLiteral("exchangeDir(") + folder + QLatin1Char(')'));
    if (exchangeBridge)
        exchangeBridge->exchangeDir(folder);
}

void USBForm::exchangeFile(QString path)
{
    if (exchangeBridge)
        exchangeBridge->exchangeFile(path);
}

void USBForm::saveLogExchange(QString text)
{
    if (exchangeBridge)
        exchangeBridge->saveLogExchange(text);
}

void USBForm::writeEVA(QString code, bool ok)
{
    if (exchangeBridge)
        exchangeBridge->eva().writeEVA(code, ok);
}

QString USBForm::getCRC16(QString text)
{
    return EvaDtsWriter::getCRC16(text);
}

void USBForm::exchangeReply(QString report)
{
    if (exchangeBridge)
        exchangeBridge->exchangeReply(report, linkStep);
}
