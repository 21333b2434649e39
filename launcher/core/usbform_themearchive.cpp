// Theme-archive steps of the launcher. Not built yet: each step notes its call.
#include "usbform.h"

#include "neighbourcalls.h"

bool USBForm::checkQMZ()
{
    NeighbourCalls::note(QStringLiteral("checkQMZ"));
    return false;
}

void USBForm::backUpQMZ()
{
    NeighbourCalls::note(QStringLiteral("backUpQMZ"));
}

void USBForm::copyFileQMZ()
{
    NeighbourCalls::note(QStringLiteral("copyFileQMZ"));
}

void USBForm::upDateInfoQMZ()
{
    NeighbourCalls::note(QStringLiteral("upDateInfoQMZ"));
}
