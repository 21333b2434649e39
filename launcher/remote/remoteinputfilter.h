#pragma once

#include <QString>

// The input filter of the remote form's text fields (Machine, TUID, MACHINE KEY): only the
// last character typed is looked at; a character outside the panel's set (letters, digits,
// blank, "-", "_") is removed from the whole text. Enter adds a line break as the last
// character, which the filter removes, so the fields stay on one line.
struct RemoteInputFilter
{
    struct Result
    {
        bool unchanged = true; // the text equals the last accepted one: nothing to do
        bool rewrite = false;  // the field must be set to text
        QString text;          // the new last accepted text
    };
    static Result apply(const QString &fieldText, const QString &lastAccepted);
};
