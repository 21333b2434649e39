#pragma once

#include "keyjobreport.h"

#include <QString>
#include <QStringList>

// The launcher's side of the remote-management settings "Remote.cfg": which remote form to
// create and the optional time zone (`parserCFG`), and the install of a configuration file
// from a service key (`on_listWidget_3_itemClicked`). The file is read by line position; a
// line's value is what follows its ";". The settings hold the server's credentials: the
// installed copy is readable by root alone and its content is never logged.
class RemoteConfig
{
public:
    static QString path();         // "/home/pc/ZELVO/Remote.cfg"
    static QString workFolder();   // "/home/pc/ZELVO/RemoteFTP"

    struct Parsed
    {
        int remoteMode = 1;    // 0 none, 1 FTP, 2 SFTP
        QString timeZone;      // line 8, when read
    };
    // Reads cfgPath; a missing or unreadable file keeps currentMode.
    static Parsed parse(const QString &cfgPath, int currentMode);

    // A time zone name that may reach timedatectl: letters, digits and "_+/-", not
    // starting with "-".
    static bool isValidTimeZone(const QString &zone);

    // parserCFG: the mode from "Remote.cfg"; with applyTimeZone a valid zone is set on the
    // system ("New TimeZone " is logged), an invalid one is ignored and logged.
    static int parserCFG(bool applyTimeZone, int currentMode, const KeyJobReport &report);

    // Installs every listed file whose name equals the tapped text, in list order, and
    // returns the mode read from the result. A failed copy shows an error and keeps the
    // old settings and the remote forms' working folder.
    static int installTapped(const QString &itemText, const QStringList &cfgPaths, int currentMode,
                             const KeyJobReport &report);
};
