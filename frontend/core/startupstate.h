#pragma once

#include <QString>

// Start-up: the text shown until the pages exist, the machine type, the text font.
struct StartupState
{
    QString startLog;                // start-up text shown in label_2 until the pages exist
    bool initDone = false;
    int machineType = 0;             // from rotazione.txt; read by checkUSB
    QString fontFamily;              // first family of the embedded text font

    void reset(); // start values
};
