#include "sftpform.h"

#include "neighbourcalls.h"

sFtpForm::sFtpForm(QWidget *parent)
    : QWidget(parent)
{
    NeighbourCalls::note(QStringLiteral("sFtpForm"));
}

sFtpForm::~sFtpForm() = default;

bool sFtpForm::isFTP()
{
    NeighbourCalls::note(QStringLiteral("sFtpForm::isFTP"));
    return false;
}

void sFtpForm::setErogazione(bool on)
{
    NeighbourCalls::note(QStringLiteral("sFtpForm::setErogazione(") + QLatin1String(on ? "true" : "false") + QLatin1Char(')'));
}

void sFtpForm::setOnAlarm(bool on)
{
    NeighbourCalls::note(QStringLiteral("sFtpForm::setOnAlarm(") + QLatin1String(on ? "true" : "false") + QLatin1Char(')'));
}

void sFtpForm::ShowMe()
{
    NeighbourCalls::note(QStringLiteral("sFtpForm::ShowMe"));
}

void sFtpForm::openSeriale()
{
    NeighbourCalls::note(QStringLiteral("sFtpForm::openSeriale"));
}
