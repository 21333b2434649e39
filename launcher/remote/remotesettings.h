#pragma once

#include <QByteArray>
#include <QString>

// The remote-management settings of "Remote.cfg" as the remote forms hold them. The file is
// read by line position (the key before ";" is never compared); its format stays the one the
// launcher and the service keys use.
struct RemoteSettings
{
    QString serverLine;     // line 1 as written: host, optionally "/" and a folder
    QString serverHost;     // line 1 up to its first "/"
    QString serverSubPath;  // between the first and the second "/" of line 1
    QString userName;
    QString password;
    QString remotePath;
    QString machineName;
    int updateInterval = 0; // line 6 minutes, in milliseconds
    QString protocol;       // line 7 as written (shown only)
    int portNumber = 22;

    // What the last read found, for the panel.
    struct Seen
    {
        bool read = false;          // the file was there and opened
        bool server = false, user = false, password = false, path = false, machine = false;
        bool interval = false, protocol = false, port = false;
        bool machineRefused = false; // a Machine value outside the panel's character set
        QString refusedMachine;
    };

    // Reads the file at path into the members, line by line; a member whose line is absent
    // keeps its value. defaultPort is the transport's port (22 SFTP, 21 FTP).
    Seen read(const QString &path, int defaultPort);

    // The eight lines a save writes; machineText is the Machine field, protocolWord "sftp"
    // or "FTP". The last line has no line end.
    QByteArray compose(const QString &machineText, const QString &protocolWord) const;

    // Writes the file (0600, temporary file and rename: it holds the password).
    bool save(const QString &path, const QString &machineText, const QString &protocolWord) const;

    // The Machine setting becomes part of local file names: letters, digits, blank, "-", "_".
    static bool isValidMachineName(const QString &name);
    // The panel's character set, one character at a time.
    static bool isAllowedCharacter(QChar c);
};
