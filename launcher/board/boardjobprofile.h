#pragma once

#include <QString>

// What differs between the forms that run board jobs. The engine has no "if form == ...":
// it asks its profile.
struct BoardJobProfile
{
    QString formName;
    // ".srec" firmware for the master board is known to this form (read page by page).
    bool srecFirmware = false;
    // The error path of the board dialogue writes one diagnostic line per step to the
    // program's debug output.
    bool diagnosticLines = false;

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
};
