#pragma once

#include <QString>
#include <QStringList>

// The members that every update form has, under their documented names. The form engine
// reads and writes them; each form keeps one.
struct UpdateFormState
{
    // 0 nothing, 1 theme archives, 2 programs and packages, 3 firmware, 4 PRM, 5 UMS,
    // 6 Bluetooth names
    int listMode = 0;
    QStringList themeFiles, softwareFiles, firmwareFiles, prmFiles, umsFiles, videoFiles;
    QStringList btNames;
    int themeCount = 0;
    int softwareCount = 0;
    int videoCount = 0;
    bool themeChosen = false, softwareChosen = false, firmwareChosen = false, prmChosen = false,
         umsChosen = false;
    QString selectedPath;
    QString selectedName;
    bool listReady = false;
    bool btChosen = false;
    QString keyRoot;
    QString versionText;
    bool clockWriting = false;
    bool clockReading = false;
    bool deleteVideosMark = false;
    int videoIndex = 0;
    // Files named like a program that the last key scan refused ("name: why"), shown and logged
    // once per key, not at every scan.
    QStringList refusedPrograms;
};
