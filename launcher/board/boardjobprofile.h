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

    static BoardJobProfile jqv7104()
    {
        return {QStringLiteral("UpdateJQV7104"), true, false};
    }
    static BoardJobProfile jqv7113()
    {
        return {QStringLiteral("UpdateJQV7113"), false, true};
    }
};
