#pragma once

#include <QString>

// The file of recorded SSH host keys that the SFTP form checks servers against. Its path is the
// launcher setting "remote/knownHosts" (in "LaunchGuardian.ini"); by default it lies beside
// Remote.cfg, outside the RemoteFTP folder that a configuration install from a key replaces.
class KnownHosts
{
public:
    static QString path();
    // Adds the lines of a technician's known_hosts file (one carried beside the configuration
    // on a service key) that the recorded file does not hold yet. Comments, blank lines and
    // lines that are not printable text are skipped. False when nothing could be read or the
    // file could not be written.
    static bool merge(const QString &sourcePath);
};
