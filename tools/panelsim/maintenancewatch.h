#pragma once

#include <QString>

class MainWindow;
class SimMachine;
class QTextStream;

// A headless run whose board script takes the machine into its maintenance menu ("mode 1";
// see board-maintenance.txt): waits up to the given time for the script to play and the
// maintenance form to show its first page, then writes a PNG of the form. False when the form
// did not come up.
class MaintenanceWatch
{
public:
    static bool shoot(MainWindow &window, const SimMachine &machine, const QString &file, int waitMs,
                      QTextStream &out);
};
