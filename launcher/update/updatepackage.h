#pragma once

#include "keyjobreport.h"

#include <QByteArray>
#include <QString>

// The update package from a service key: one password-protected zip with files for the
// programs folder "/home/pc/ZELVO" (the front end "JQVMORVANE", the launcher build
// "LaunchGuardian_Temp", on the ARM types a boot script). The first line of its comment
// names the application code it was made for; an empty comment fits every panel.
//
// Every file entry of a package must be encrypted with the package password: a package with
// a plain entry is refused. The package is extracted in process into a fresh staging folder
// beside the programs folder (refused before extraction when it does not fit the free
// space), its programs get their mode there, and it is moved in only when every entry came
// out whole, so a wrong password, a damaged archive, an unsafe entry or a full disk leave the
// programs as they were. The move itself survives a power cut (PackageMove). Only then is
// the self-update script started (on machine type 9 the panel waits for the key to be
// pulled).
class UpdatePackage
{
public:
    enum class Outcome {
        Refused,        // comment not for this panel: "UPDATE ALL ERROR FILE"
        Failed,         // nothing installed: "UPDATE ALL ERROR"
        ScriptStarted,  // installed; the self-update script restarts the panel
        WaitForRestart, // machine type 9: installed, "EXTRACT USB TO RESTART"
    };

    // Whether a package whose comment starts with firstLine fits the machine type.
    static bool acceptsComment(int machineType, const QString &firstLine);
    // Machine type 3 opens its packages with the second password.
    static bool usesSecondPassword(int machineType) { return machineType == 3; }
    // The log line written after a good extraction.
    static QString installedLogLine(int machineType);

    // password and password2 are `archivePassword` and `archivePassword2`; neither is ever
    // logged or shown.
    static Outcome install(const QString &packagePath, int machineType, const QByteArray &password,
                           const QByteArray &password2, const KeyJobReport &report);

    static QString stagingPath(); // "/home/pc/ZELVO/.UpdatePackage"
    // Text from a package (its comment) as it may stand in a log line: printable, one line,
    // at most 64 characters.
    static QString logSafe(const QString &text);
};
