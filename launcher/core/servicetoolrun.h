#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The two tools for the panel computer that a service key can carry: the driver installer
// "XDriver" and the BIOS flashing script "BIOS/bios.sh". Each is copied to "/home/pc" as a
// program (mode 0755) and run with sudo while its output scrolls through the window's text
// box. The window stays disabled while a tool runs.
class ServiceToolRun
{
public:
    // What the run does to the window.
    struct Window
    {
        std::function<void(bool)> setEnabled;
        std::function<void()> showOutput;                // `textEdit` visible and raised
        std::function<void(const QString &)> setText;    // `textEdit`'s whole text
        std::function<void(const QString &)> append;     // a new paragraph, scrolled to the end
        std::function<void(const QString &)> status;     // `label`
        std::function<void(int)> pause;                  // let events run, in milliseconds
    };

    static void runDriver(const QString &driverPath, const Window &window);
    // True when the BIOS script ended with exit code 0 (the window then stays disabled).
    static bool runBios(const QString &biosPath, const Window &window);

    static QString driverInstalledPath(); // "/home/pc/XDriver"
    static QString biosInstalledPath();   // "/home/pc/BIOS"
};
