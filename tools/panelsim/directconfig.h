#pragma once

#include <QList>
#include <QString>

// A Config.ini that makes the direct-selection page 59 the home page: the key map of line 24
// gives families 1-6 the drinks 1-36 and the nine-key extras 37-40, and the fifteen direct keys
// drinks 1-12, one "OFF" key and one "HOME" key (the way to the family menus). Used by the
// panel simulator's --direct and by the direct-selection tests.
class DirectConfig
{
public:
    struct Options
    {
        bool confFlagSel = false;        // line 27: family keys and the snack keypad on page 59
        bool confFlagAcc = false;        // line 33: accessible families open the list page 72
        bool accessibleDefault = false;  // line 9
        bool confFlagHome = false;       // line 7
        QList<int> familyKinds = {0, 0, 0, 0, 0, 0};   // line 30, switched on by line 29
        int machineOptions = 0;          // line 32
        // The fifteen direct keys (drink numbers, 255 "OFF", 254 "HOME").
        QList<int> directKeys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 255, 254, 255};
    };
    static QString text(const Options &options);
    // Writes the file where the front end reads it (under the locations root); false on error.
    static bool install(const Options &options, QString *error = nullptr);
};
