// Theme-archive steps of the launcher's window (the exchange bridge's install): the shared
// operations over the launcher's theme folders. Each call is also noted.
#include "usbform.h"

#include "neighbourcalls.h"
#include "themearchive.h"

bool USBForm::checkQMZ()
{
    NeighbourCalls::note(QStringLiteral("checkQMZ"));
    return ThemeArchive::checkQMZ(ThemeFolders::standard());
}

void USBForm::backUpQMZ()
{
    NeighbourCalls::note(QStringLiteral("backUpQMZ"));
    ThemeArchive::backUpQMZ(ThemeFolders::standard());
}

void USBForm::copyFileQMZ()
{
    NeighbourCalls::note(QStringLiteral("copyFileQMZ"));
    // The launcher's own install carries every file, empty ones included.
    ThemeArchive::copyFileQMZ(ThemeFolders::standard(), ThemeArchive::EmptyFiles::Copy);
}

void USBForm::upDateInfoQMZ()
{
    NeighbourCalls::note(QStringLiteral("upDateInfoQMZ"));
    ThemeArchive::upDateInfoQMZ(ThemeArchive::identityFile());
}
