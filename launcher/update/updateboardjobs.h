#pragma once

#include <QString>

// Where the board jobs plug into an update form: the firmware, PRM and UMS rows' Update
// buttons and the board buttons of the right-hand column hand their press to this interface.
// A form without board jobs leaves it unset and the presses do nothing. The jobs report back
// through the form engine (message label, key scan at their end, `versionText`).
class UpdateBoardJobs
{
public:
    virtual ~UpdateBoardJobs();

    virtual void programFirmware(const QString &path) = 0; // firmware row
    virtual void writeParameters(const QString &path) = 0; // PRM row
    virtual void writeUserSettings(const QString &path) = 0; // UMS row
    virtual void exportParameters() = 0;  // "EXPORT\nPRM"
    virtual void exportAudit() = 0;       // "EXPORT\nEVA-DTS"
    virtual void resetAudit() = 0;        // "RESET\nEVA-DTS"
    virtual void resendWrite() = 0;       // "WRITE": resend the current write packet
    virtual void closeSerial() = 0;       // the form closes: give the port back
};
