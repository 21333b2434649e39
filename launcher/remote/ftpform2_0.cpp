#include "ftpform2_0.h"

#include "neighbourcalls.h"

FtpForm2_0::FtpForm2_0(QWidget *parent)
    : QWidget(parent)
{
    NeighbourCalls::note(QStringLiteral("FtpForm2_0"));
}

FtpForm2_0::~FtpForm2_0() = default;

bool FtpForm2_0::isFTP()
{
    NeighbourCalls::note(QStringLiteral("FtpForm2_0::isFTP"));
    return false;
}

void FtpForm2_0::setErogazione(bool on)
{
    NeighbourCalls::note(QStringLiteral("FtpForm2_0::setErogazione(") + QLatin1String(on ? "true" : "false") + QLatin1Char(')'));
}

void FtpForm2_0::setOnAlarm(bool on)
{
    NeighbourCalls::note(QStringLiteral("FtpForm2_0::setOnAlarm(") + QLatin1String(on ? "true" : "false") + QLatin1Char(')'));
}

void FtpForm2_0::ShowMe()
{
    NeighbourCalls::note(QStringLiteral("FtpForm2_0::ShowMe"));
}

void FtpForm2_0::openSeriale()
{
    NeighbourCalls::note(QStringLiteral("FtpForm2_0::openSeriale"));
}
