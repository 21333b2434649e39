// The exchange-folder bridge of machine type 3 and its EVA-DTS event files. Not built yet:
// each step notes its call.
#include "usbform.h"

#include "neighbourcalls.h"

void USBForm::detectKey()
{
    NeighbourCalls::note(QStringLiteral("detectKey"));
}

void USBForm::runFile()
{
    NeighbourCalls::note(QStringLiteral("runFile"));
}

void USBForm::exchangeDir(QString folder)
{
    NeighbourCalls::note(QStringLiteral("exchangeDir(") + folder + QLatin1Char(')'));
}

void USBForm::exchangeFile(QString path)
{
    NeighbourCalls::note(QStringLiteral("exchangeFile"));
}

void USBForm::saveLogExchange(QString text)
{
    NeighbourCalls::note(QStringLiteral("saveLogExchange"));
}

void USBForm::writeEVA(QString code, bool ok)
{
    NeighbourCalls::note(QStringLiteral("writeEVA"));
}

QString USBForm::getCRC16(QString text)
{
    NeighbourCalls::note(QStringLiteral("getCRC16"));
    return QString();
}

void USBForm::exchangeReply(QString report)
{
    NeighbourCalls::note(QStringLiteral("exchangeReply"));
}
