#pragma once

#include <QString>

// What differs between the forms that run board jobs. The engine has no "if form == ...":
// it asks its profile.
struct BoardJobProfile
{
    // How a job gets the serial port from the front end.
    enum class HandOver {
        StopFrontEnd, // "killall JQVMORVANE"; the search starts at once (update forms)
        SignalCodes   // the form asks (40 in the signal file); the search starts at the answer 50
    };

    QString formName;
    // ".srec" firmware for the master board is known to this form (read page by page).
    bool srecFirmware = false;
    // The error path of the board dialogue writes one diagnostic line per step to the
    // program's debug output.
    bool diagnosticLines = false;

    HandOver handOver = HandOver::StopFrontEnd;
    // Failed probes before a search gives up.
    int portAttempts = 5;
    // A PRM or UMS write cut by an unanswered request is started once more.
    bool restartWrites = true;
    // The step that waits for the audit-reset answer.
    int auditResetStep = 70;
    // A reply at a step that expects none starts the probe again (else it is ignored).
    bool strayReplyProbes = false;
    // Error reports of the link stop the port time-out too (else only replies do).
    bool errorStopsPortTimer = false;
    // The search and the error reports write their lines to the log ("NO USB PORT FOUND ",
    // "SERIAL ERROR", "Error Open Serial": the remote session log).
    bool sessionLines = false;
    // A read job writes its result at the path its starter gave (else: to the key).
    bool resultAtPath = false;
    // The downloaded file of a write job is deleted when the write ends.
    bool consumeWriteFile = false;
    // A firmware job programs the board that answered the probe, whatever its identity
    // (else another identity goes through the master board).
    bool firmwareDirect = false;
    // After a programmed board a fresh search shows its new identity.
    bool reprobeAfterFirmware = true;
    // Log texts that differ between the forms ("" writes no line).
    QString auditResetError = QStringLiteral("Errore Reset Audit pacchetto ");
    QString auditReadOk = QStringLiteral("SCARICO FILE AUDIT OK");
    QString auditReadRefused = QStringLiteral("SCARICO FILE AUDIT Error");
    QString prmWriteOk = QStringLiteral("SCARICO FILE PRM OK");
    QString prmWriteRefused;
    QString umsWriteOk = QStringLiteral("SCARICO FILE UMS OK");

    // ---- the half-duplex link of the JQV7108 panels ------------------------------------------
    // Every port the system lists is searched (not only the USB adapters), from the first one
    // at every job.
    bool allPorts = false;
    // The line echoes what is written and runs with one stop bit.
    bool echoOneStopBit = false;
    // The board's user-settings packet size (reply byte 28) counts this many bytes that carry
    // no data.
    int umsSizeReserve = 0;
    // The probe is asked once per port: an answer without identity ends the job ("Board Code
    // Error"), a "NEW" leaves the search to the port timer, and a failure after the repeats
    // ends the job ("Read Board Error").
    bool probeOnce = false;
    // The endings that end well hand the port back a second time (a second code 41).
    bool handBackTwice = false;
    // A user-settings write that ends well keeps its last progress text.
    bool umsEndKeepsProgress = false;
    // Status text of the parameter read's start.
    QString prmReadText = QStringLiteral("Reading Board ... ");

    static BoardJobProfile jqv7104()
    {
        BoardJobProfile p;
        p.formName = QStringLiteral("UpdateJQV7104");
        p.srecFirmware = true;
        return p;
    }
    static BoardJobProfile jqv7113()
    {
        BoardJobProfile p;
        p.formName = QStringLiteral("UpdateJQV7113");
        p.diagnosticLines = true;
        return p;
    }
    static BoardJobProfile jqv7108()
    {
        BoardJobProfile p;
        p.formName = QStringLiteral("UpdateJQV7108");
        p.allPorts = true;
        p.echoOneStopBit = true;
        p.umsSizeReserve = 2;
        p.probeOnce = true;
        p.handBackTwice = true;
        p.umsEndKeepsProgress = true;
        p.prmReadText = QStringLiteral("Reading Board...");
        return p;
    }
    // The remote forms: the port is handed over through the signal file, texts go to the
    // session log, failures count against the server's order.
    static BoardJobProfile remote(const QString &formName)
    {
        BoardJobProfile p{formName, false, false};
        p.handOver = HandOver::SignalCodes;
        p.portAttempts = 3;
        p.restartWrites = false;
        p.auditResetStep = 50;
        p.strayReplyProbes = true;
        p.errorStopsPortTimer = true;
        p.sessionLines = true;
        p.resultAtPath = true;
        p.consumeWriteFile = true;
        p.firmwareDirect = true;
        p.reprobeAfterFirmware = false;
        p.auditResetError = QStringLiteral("Errore reset Audit pacchetto ");
        p.auditReadOk = QStringLiteral("READ FILE AUDIT OK");
        p.auditReadRefused = QStringLiteral("READ FILE AUDIT ERR");
        p.prmWriteOk = QStringLiteral("WRITE FILE PRM OK");
        p.prmWriteRefused = QStringLiteral("WRITE FILE PRM ERROR");
        p.umsWriteOk = QStringLiteral("WRITE FILE UMS OK");
        return p;
    }
};
