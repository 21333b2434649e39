#pragma once

#include <QString>

// What a downloaded file is, by its name: the first rule that matches decides. A name
// beginning with "*" is a pattern passed on from a [COPY] target.
//   signature      exact name ends with ".sig": consumed with the file it signs
//   theme archive  lower-case name ends with ".vzk"
//   program        lower-case name begins with the front end's code ("jqv7104"; "jqv7113" on
//                  the FTP form of machine types 5 and 8) and holds no "."
//   package        lower-case name begins with "jqvupdate" and does not hold "jqv7103"
//   video          exact name ends with ".mp4", ".wmv", ".mpeg" or ".avi"
//   settings       exact name ends with ".cfg"
//   board file     lower-case name ends with ".ums", ".prm" or ".mhx"
//   unhandled      anything else
// Programs, packages and firmware (".mhx") are code the machine runs as root: they are
// installed only with a good detached signature (CodeSignature).
class DownloadKind
{
public:
    enum Kind { Theme, Program, Package, Video, Settings, BoardFile, Signature, Unhandled };

    static Kind of(const QString &name, const QString &programPrefix = QStringLiteral("jqv7104"));
    static bool isCode(const QString &name, const QString &programPrefix = QStringLiteral("jqv7104"));
    // The name of the detached signature that comes with a file.
    static QString signatureOf(const QString &path) { return path + QStringLiteral(".sig"); }
};
