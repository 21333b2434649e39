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

ThemeArchiveProfile ThemeArchiveProfile::qmz7102()
{
    ThemeArchiveProfile p;
    p.folders = ThemeFolders::standard();
    p.folders.required = QStringList{QStringLiteral("Config"), QStringLiteral("immagini"), QStringLiteral("Standby")};
    p.code = QStringLiteral("JQV7102");
    p.tag = QStringLiteral("PR");
    p.exportName = QStringLiteral("Thema.qmz");
    p.packedFolders = QStringList{QStringLiteral("immagini"), QStringLiteral("Config"), QStringLiteral("Standby")};
    p.emptyFileFails = false;
    p.identityThemeCode = QStringLiteral("JQV7102");
    p.openText = QStringLiteral("OPEN FILE");
    p.installText = QStringLiteral("INSTALL QMZ");
    p.okText = QStringLiteral("QMZ UPDATE OK");
    p.errorText = QStringLiteral("QMZ ERROR EXTRAXTION");
    p.exportWaitText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportCopyText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportCompressText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportOkText = QStringLiteral("READ QMZ OK");
    // The written export has no failure texts of its own: these say what failed.
    p.exportNoFolderText = QStringLiteral("NO QMZ FOLDER");
    p.exportNoCopyText = QStringLiteral("NO COPY TEMP");
    p.exportNoCompressText = QStringLiteral("NO COMPRESS FILE");
    p.exportErrorText = QStringLiteral("READ QMZ ERROR ");
    return p;
}

ThemeArchiveProfile ThemeArchiveProfile::relm()
{
    ThemeArchiveProfile p;
    p.folders = ThemeFolders::standard();
    p.folders.required.clear();
    p.folders.requiredFiles = QStringList{QStringLiteral("config.ini"), QStringLiteral("color.csv"),
                                          QStringLiteral("menu.csv")};
    p.code = QStringLiteral("JQV7114");
    p.exportName = QStringLiteral("Thema.RELM");
    p.flat = true;
    p.writesComment = false;
    p.emptyFileFails = false;
    p.openText = QStringLiteral("OPEN FILE");
    p.installText = QStringLiteral("INSTALL RELM");
    p.okText = QStringLiteral("RELM UPDATE OK");
    p.errorText = QStringLiteral("RELM ERROR FOLDER");
    p.exportWaitText = QStringLiteral("READ RELM...WAIT PLEASE");
    p.exportCopyText = QStringLiteral("READ RELM...WAIT PLEASE");
    p.exportCompressText = QStringLiteral("READ RELM...WAIT PLEASE");
    p.exportOkText = QStringLiteral("SAVE RELM OK");
    p.exportNoFolderText = QStringLiteral("NO RELM FOLDER");
    p.exportNoCopyText = QStringLiteral("NO FILE ");
    p.exportNoCompressText = QStringLiteral("NO COMPRESS FILE ");
    p.exportErrorText = QStringLiteral("SAVE RELM ERROR ");
    return p;
}
