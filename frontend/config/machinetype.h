#pragma once

#include <QString>

// The machine type in rotazione.txt (0 to 10). Serves MainWindow::getRotazione.
class MachineType
{
public:
    // The first line as a decimal integer; 0 when the file does not open or is not a number.
    static int read(const QString &machinePath = QStringLiteral("/home/pc/ZELVO/rotazione.txt"));
};
