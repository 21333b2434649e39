/*
 * Builds the profile value for one kind of theme archive: which folders are packed, the export's
 * file name and the texts shown and logged while it is installed or exported. The caller gives
 * just the code and the tag. Texts such as incompleteText, notInstalledText and exportNoKeyText
 * are not set here; where they are empty, UpdateFormEngine shows errorText or exportErrorText
 * instead.
 */
#include "themearchiveprofile.h"

ThemeArchiveProfile ThemeArchiveProfile::vzk(const QString &code, const QString &tag)
{
    ThemeArchiveProfile p;
    p.folders = ThemeFolders::standard();
    p.code = code;
    p.tag = tag;
    p.exportName = QStringLiteral("Thema.vzk");
    // The order in which the archive holds them.
    p.packedFolders = QStringList{QStringLiteral("Image"), QStringLiteral("Config"), QStringLiteral("Schedule")};
    p.emptyFileFails = true;
    p.openText = QStringLiteral("OPEN FILE");
    p.installText = QStringLiteral("INSTALL VZK");
    p.okText = QStringLiteral("VZK UPDATE OK");
    p.errorText = QStringLiteral("VZK ERROR EXTRACTION");
    p.exportWaitText = QStringLiteral("READ VZK...WAIT PLEASE");
    p.exportCopyText = QStringLiteral("READ VZK...WAIT PLEASE ... COPY TEMP ");
    p.exportCompressText = QStringLiteral("READ VZK...WAIT PLEASE... COMPRESS FILE ");
    p.exportOkText = QStringLiteral("READ VZK OK ");
    p.exportNoFolderText = QStringLiteral("NO VZK FOLDER");
    p.exportNoCopyText = QStringLiteral("NO COPY TEMP");
    p.exportNoCompressText = QStringLiteral("NO COMPRESS FILE");
    p.exportErrorText = QStringLiteral("READ VZK ERROR ");
    p.logExtract = QStringLiteral("Estaggo VZK ");
    p.logInstalled = QStringLiteral("INSTALLO VZK");
    p.logError = QStringLiteral("Errore VZK ");
    return p;
}
