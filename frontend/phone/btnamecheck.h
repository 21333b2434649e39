#pragma once

#include <QString>

// The machine's Bluetooth name as the control board reports it ("MORVANE_" and the
// machine's own code). When it differs from the name the system announces (first line of
// "/etc/machine-info"), the name is stored in the system's machine information, the name
// file "nameBt.txt" and the identity file, and the panel restarts to take it.
class BtNameCheck
{
public:
    // The name reaches a system file: it keeps printable characters only and this length.
    static constexpr int kMaxNameLength = 32;
    static const QString kNamePrefix;  // "MORVANE_"

    struct Result
    {
        bool changed = false;           // a new name: the files were written (as far as they could be)
        QString btName;                 // "BT NAME: " and the machine's code (when changed)
        bool identityWritten = false;
        bool nameFileWritten = false;
        bool machineInfoWritten = false;
        bool rebooted = false;          // "sudo reboot" was run
    };

    // Printable ASCII only (no CR, LF or other control characters), at most kMaxNameLength.
    static QString cleanName(const QString &name);
    // The text after "PRETTY_HOSTNAME=" in the first line of "/etc/machine-info"; empty when
    // the file or the key is missing.
    static QString machineInfoName();
    // "BT NAME: " and the part of name between the first "MORVANE_" and the next one.
    static QString btNameOf(const QString &name);

    // The name check. firmware is the board firmware text of the identity file (master line
    // and slave lines joined by line ends); identityPath where the identity file lives.
    // The panel restarts only when "/etc/machine-info" took the new name: otherwise it would
    // find the old name again after the restart and restart at every report of the board.
    static Result check(const QString &name, const QString &firmware, const QString &identityPath);
};
