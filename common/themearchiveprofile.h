#pragma once

#include "themearchive.h"

#include <QString>
#include <QStringList>

// What differs between the users of the theme-archive install and export (the update forms,
// the remote installer, the front end's settings form): folders, archive code and tag,
// archive name, the folders packed, the size test and the status texts. The archive password
// is the code, the tag and the one shared suffix setting; the comment line is code and tag.
struct ThemeArchiveProfile
{
    ThemeFolders folders;       // extraction, back-up and live folders; required sub-folders
    QString code;               // "ZBQ8147"
    QString tag;                // "HD" (may be empty)
    QString exportName;         // "Thema.vzk"
    QStringList packedFolders;  // in packing order: {"Image", "Config", "Schedule"}
    bool emptyFileFails = true; // an empty file anywhere in the set fails the install
    bool flat = false;          // the archive holds the set's root files under their own names
    bool writesComment = true;  // the export writes the comment line
    QString identityThemeCode;  // written as the identity file's third field after an install

    // Status texts, as the form shows them.
    QString openText;           // "OPEN FILE"
    QString installText;        // "INSTALL VZK"
    QString okText;             // "VZK UPDATE OK"
    QString errorText;          // "VZK ERROR EXTRACTION"
    QString exportWaitText;     // "READ VZK...WAIT PLEASE"
    QString exportCopyText;     // "READ VZK...WAIT PLEASE ... COPY TEMP "
    QString exportCompressText; // "READ VZK...WAIT PLEASE... COMPRESS FILE "
    QString exportOkText;       // "READ VZK OK "
    QString exportNoFolderText; // "NO VZK FOLDER"
    QString exportNoCopyText;   // "NO COPY TEMP"
    QString exportNoCompressText; // "NO COMPRESS FILE"
    QString exportErrorText;    // "READ VZK ERROR "
    // Launcher-log lines (empty: not logged).
    QString logExtract;         // "Estaggo VZK " + archive path
    QString logInstalled;       // "INSTALLO VZK"
    QString logError;           // "Errore VZK "

    QString commentLine() const { return code + tag; }

    // The VZK archive of the JQV7104 panels: "ZBQ8147" + "HD", "Thema.vzk".
    // The QMZ archive of the JQV7102 panels: "Config", "immagini", "Standby", "Thema.qmz".
    static ThemeArchiveProfile qmz7102();
    // The flat RELM archive of the JQV7114 panels: config.ini, color.csv, menu.csv.
    static ThemeArchiveProfile relm();

    static ThemeArchiveProfile vzk(const QString &code = QStringLiteral("ZBQ8147"),
                                   const QString &tag = QStringLiteral("HD"));
};
