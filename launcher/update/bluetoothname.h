#pragma once

#include <QString>

// The panel's Bluetooth name from a name file on a technician's key: "MORVANE_" and the
// file's name, cut before its first "." (not a leading one) and to 20 characters. Only
// printable characters that the system's key=value file takes unquoted stay, so a name file
// can never add a line or a second setting to "/etc/machine-info".
class BluetoothName
{
public:
    static constexpr int kMaxLength = 20;

    static QString hostName(const QString &fileName);
    // "PRETTY_HOSTNAME=" + host name, without line end, by the owned-file writer.
    static bool write(const QString &hostName);
    static QString machineInfoPath(); // "/etc/machine-info" under the locations root
};
