/*
 * Supplies the ready-made settings with which a theme archive is installed or exported, one
 * factory for each archive kind. A factory fills a default-constructed profile, or one taken from
 * another factory, and returns it by value, so no state is shared and a caller may alter its copy.
 * ThemeInstall::install reads the folders, the empty-file rule and the install text;
 * ThemeInstall::exportTo reads the archive name, the packing list, the flags and the export texts.
 * A field that a factory leaves alone keeps its header default: emptyFileFails and writesComment
 * true, flat false, texts and lists empty.
 */
#include "themearchiveprofile.h"

// With the default arguments the comment line becomes "ZBQ8147HD". Another code or tag changes
// that line only; folders, texts and archive name stay the same for every caller.
ThemeArchiveProfile ThemeArchiveProfile::vzk(const QString &code, const QString &tag)
{
    ThemeArchiveProfile p;
    p.folders = ThemeFolders::standard();
    p.code = code;
    p.tag = tag;
    p.exportName = QStringLiteral("Thema.vzk");
    // The order in which the archive holds them.
    p.packedFolders = QStringList{QStringLiteral("Image"), QStringLiteral("Config"), QStringLiteral("Schedule")};
    // A single zero-byte file, say Config/menu.csv, makes install() answer Incomplete before the
    // back-up or the live set is touched.
    p.emptyFileFails = true;
    p.openText = QStringLiteral("OPEN FILE");
    p.installText = QStringLiteral("INSTALL VZK");
    p.okText = QStringLiteral("VZK UPDATE OK");
    // incompleteText and notInstalledText stay empty here, so this text also stands for an
    // incomplete set and for a failed swap.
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

// Starts from settingsQmz() and overrides only what differs, so a change to the texts, the archive
// name or the empty-file rule there reaches these panels too.
ThemeArchiveProfile ThemeArchiveProfile::qmz7102()
{
    // The settings form's QMZ archive and texts, with the JQV7102 panels' folders and code.
    ThemeArchiveProfile p = settingsQmz();
    // Only the list of required folders is replaced; the extraction, back-up and live paths remain
    // those of standard().
    p.folders.required = QStringList{QStringLiteral("Config"), QStringLiteral("immagini"), QStringLiteral("Standby")};
    p.code = QStringLiteral("JQV7102");
    // Gives the comment line "JQV7102PR", whereas settingsQmz() leaves the tag empty and yields
    // "ZBQ8147".
    p.tag = QStringLiteral("PR");
    // Holds the same three names as the required list. The two must change together: a folder
    // required but not packed would make an exported archive fail the completeness check when it
    // is installed.
    p.packedFolders = QStringList{QStringLiteral("immagini"), QStringLiteral("Config"), QStringLiteral("Standby")};
    p.identityThemeCode = QStringLiteral("JQV7102");
    return p;
}

// Sets no tag, so the comment line is the bare code. Unlike the other factories it gives separate
// texts for an incomplete set, for a failed swap and for each missing folder.
ThemeArchiveProfile ThemeArchiveProfile::qmz7105()
{
    ThemeArchiveProfile p;
    // "Carte" travels with the set but the check does not ask for it.
    p.folders = ThemeFolders::standard();
    p.code = QStringLiteral("JQV7105");
    p.exportName = QStringLiteral("Thema.qmz");
    p.packedFolders = QStringList{QStringLiteral("Image"), QStringLiteral("Config"), QStringLiteral("Schedule"),
                                  QStringLiteral("Carte")};
    p.emptyFileFails = false; // every file is installed, empty ones included
    p.identityThemeCode = QStringLiteral("JQV7105");
    p.openText = QStringLiteral("OPEN FILE");
    p.installText = QStringLiteral("INSTALL QMZ");
    p.okText = QStringLiteral("QMZ UPDATE OK");
    p.errorText = QStringLiteral("QMZ ERROR EXTRAXTION");
    p.incompleteText = QStringLiteral("QMZ ERROR ");
    // The set could not be put in place: the live theme stays, and the form says so.
    p.notInstalledText = QStringLiteral("QMZ INSTALL ERROR");
    p.exportWaitText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportCopyText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportCompressText = QStringLiteral("SAVE QMZ...WAIT PLEASE");
    p.exportOkText = QStringLiteral("READ QMZ OK");
    p.exportNoFolderText = QStringLiteral("COPY CONFIG FOLDER ERROR");
    p.exportNoCopyText = QStringLiteral("COPY CONFIG FOLDER ERROR");
    // Checked in this order, not in packing order: with both Config and Image missing, the Config
    // text is shown. "Carte" is listed too, so an export stops without it although an install
    // accepts a set that lacks it.
    p.exportFolderChecks = {{QStringLiteral("Config"), QStringLiteral("COPY CONFIG FOLDER ERROR")},
                            {QStringLiteral("Image"), QStringLiteral("COPY IMAGE FOLDER ERROR")},
                            {QStringLiteral("Schedule"), QStringLiteral("COPY SCHEDULE FOLDER ERROR")},
                            {QStringLiteral("Carte"), QStringLiteral("COPY CARTE FOLDER ERROR")}};
    p.exportNoCompressText = QStringLiteral("ZIP FOLDER ERROR ");
    p.exportErrorText = QStringLiteral("COPY TO USB ERROR");
    p.exportNoKeyText = QStringLiteral("USB ERROR ");
    return p;
}

// The set is a handful of files without sub-folders. packedFolders stays empty, so the folder
// loops of exportTo() do nothing and its flat branch does the packing.
ThemeArchiveProfile ThemeArchiveProfile::relm()
{
    ThemeArchiveProfile p;
    p.folders = ThemeFolders::standard();
    // standard() fills in the folder names of the other sets; they are cleared because a flat set
    // has none of them, and the file list below is tested instead.
    p.folders.required.clear();
    p.folders.requiredFiles = QStringList{QStringLiteral("config.ini"), QStringLiteral("color.csv"),
                                          QStringLiteral("menu.csv")};
    p.code = QStringLiteral("JQV7114");
    p.exportName = QStringLiteral("Thema.RELM");
    // Makes the export pack every regular, non-hidden file of the live root, not just the three
    // required ones.
    p.flat = true;
    p.writesComment = false;
    // Further files may be empty and are still installed; the three required ones must hold data
    // all the same, since the completeness check asks for that.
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

// Also the base of qmz7102(), so an edit here changes that profile as well unless it overrides the
// field. The code equals the default of vzk(), but without a tag the comment lines differ:
// "ZBQ8147" against "ZBQ8147HD".
ThemeArchiveProfile ThemeArchiveProfile::settingsQmz()
{
    ThemeArchiveProfile p;
    p.folders = ThemeFolders::standard();
    p.code = QStringLiteral("ZBQ8147");
    p.exportName = QStringLiteral("Thema.qmz");
    p.packedFolders = QStringList{QStringLiteral("Image"), QStringLiteral("Config"), QStringLiteral("Schedule")};
    // The form installs every file of the set, empty ones included.
    p.emptyFileFails = false;
    p.openText = QStringLiteral("OPEN FILE");
    p.installText = QStringLiteral("INSTALL QMZ");
    p.okText = QStringLiteral("QMZ UPDATE OK");
    p.errorText = QStringLiteral("QMZ ERROR EXTRAXTION");
    p.exportWaitText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportCopyText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportCompressText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportOkText = QStringLiteral("READ QMZ OK");
    // The form has no failure texts of its own for the export: these say what failed.
    p.exportNoFolderText = QStringLiteral("NO QMZ FOLDER");
    p.exportNoCopyText = QStringLiteral("NO COPY TEMP");
    p.exportNoCompressText = QStringLiteral("NO COMPRESS FILE");
    p.exportErrorText = QStringLiteral("READ QMZ ERROR ");
    return p;
}

// The strict one among the QMZ profiles: it refuses a set with an empty file, where the others
// install such files.
ThemeArchiveProfile ThemeArchiveProfile::qmz7108()
{
    ThemeArchiveProfile p;
    p.folders = ThemeFolders::withMilkImages();
    p.code = QStringLiteral("JQV7108");
    p.exportName = QStringLiteral("Thema.qmz");
    // With no exportFolderChecks given, exportTo() demands each of these six in the live set,
    // "Custom" included, and reports a missing one with exportNoCopyText.
    p.packedFolders = QStringList{QStringLiteral("Image"),  QStringLiteral("Config"),  QStringLiteral("Schedule"),
                                  QStringLiteral("Custom"), QStringLiteral("ImageAl"), QStringLiteral("ImageLatte")};
    p.emptyFileFails = true;
    p.openText = QStringLiteral("OPEN FILE");
    p.installText = QStringLiteral("INSTALL QMZ");
    p.okText = QStringLiteral("QMZ UPDATE OK");
    p.errorText = QStringLiteral("QMZ ERROR FOLDER");
    p.exportWaitText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportCopyText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportCompressText = QStringLiteral("READ QMZ...WAIT PLEASE");
    p.exportOkText = QStringLiteral("READ QMZ OK");
    p.exportNoFolderText = QStringLiteral("NO QMZ FOLDER ");
    p.exportNoCopyText = QStringLiteral("NO COPY ");
    p.exportNoCompressText = QStringLiteral("NO COMPRESS FILE ");
    p.exportErrorText = QStringLiteral("READ QMZ ERROR ");
    return p;
}
