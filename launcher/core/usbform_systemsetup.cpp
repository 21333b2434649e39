// System set-up of the PC types (boot and login scripts, watchdog, sudo rule, boot loader,
// swap, crash reporter) and of the ARM types. Not built yet: each step notes its call.
#include "usbform.h"

#include "neighbourcalls.h"

void USBForm::upDateLocal()
{
    NeighbourCalls::note(QStringLiteral("upDateLocal"));
}

void USBForm::upDateTouch()
{
    NeighbourCalls::note(QStringLiteral("upDateTouch"));
}

void USBForm::updateSFTP()
{
    NeighbourCalls::note(QStringLiteral("updateSFTP"));
}

void USBForm::updateLogin()
{
    NeighbourCalls::note(QStringLiteral("updateLogin"));
}

void USBForm::updateGrub()
{
    NeighbourCalls::note(QStringLiteral("updateGrub"));
}

void USBForm::updateSwap()
{
    NeighbourCalls::note(QStringLiteral("updateSwap"));
}

void USBForm::updateApport()
{
    NeighbourCalls::note(QStringLiteral("updateApport"));
}

void USBForm::checkZip()
{
    NeighbourCalls::note(QStringLiteral("checkZip"));
}

void USBForm::updateS99()
{
    NeighbourCalls::note(QStringLiteral("updateS99"));
}

void USBForm::upDateTouchARM()
{
    NeighbourCalls::note(QStringLiteral("upDateTouchARM"));
}
