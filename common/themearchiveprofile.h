#pragma once

#include "themearchive.h"

#include <QList>
#include <QPair>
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
    QString incompleteText;     // a set without its folders (empty: errorText)
    QString notInstalledText;   // back-up or swap failed, the live set kept (empty: errorText)
    QString exportWaitText;     // "READ VZK...WAIT PLEASE"
    QString exportCopyText;     // "READ VZK...WAIT PLEASE ... COPY TEMP "
    QString exportCompressText; // "READ VZK...WAIT PLEASE... COMPRESS FILE "
    QString exportOkText;       // "READ VZK OK "
    QString exportNoFolderText; // "NO VZK FOLDER"
    QString exportNoCopyText;   // "NO COPY TEMP"
    QString exportNoCompressText; // "NO COMPRESS FILE"
    QString exportErrorText;    // "READ VZK ERROR "
    QString exportNoKeyText;    // no key mounted (empty: exportErrorText)
    // The live folders looked at before packing, in this order, each with the text of its
    // own failure (empty: packedFolders, each failing with exportNoCopyText).
    QList<QPair<QString, QString>> exportFolderChecks;
    // Launcher-log lines (empty: not logged).
    QString logExtract;         // "Estaggo VZK " + archive path
    QString logInstalled;       // "INSTALLO VZK"
    QString logError;           // "Errore VZK "

    QString commentLine() const { return code + tag; }

    // The VZK archive of the JQV7104 panels: "ZBQ8147" + "HD", "Thema.vzk".
    // The QMZ archive of the JQV7102 panels: "Config", "immagini", "Standby", "Thema.qmz".
    static ThemeArchiveProfile qmz7102();
    // The QMZ archive of the JQV7105 panels: "Config", "Image", "Schedule" and "Carte"
    // (not required), "Thema.qmz", comment "JQV7105".
    static ThemeArchiveProfile qmz7105();
    // The flat RELM archive of the JQV7114 panels: config.ini, color.csv, menu.csv.
    static ThemeArchiveProfile relm();
    // The QMZ archive of the front end's settings form: "ZBQ8147", "Thema.qmz", Config, Image
    // and Schedule; the live theme is installed while the front end runs.
    static ThemeArchiveProfile settingsQmz();
    // The QMZ archive of the JQV7108 panels: also "ImageAl" and "ImageLatte" (milk pictures),
    // and "Custom" packed; code "JQV7108" without tag.
    static ThemeArchiveProfile qmz7108();

    static ThemeArchiveProfile vzk(const QString &code = QStringLiteral("ZBQ8147"),
                                   const QString &tag = QStringLiteral("HD"));
};
