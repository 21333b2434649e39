#pragma once

#include "setupfiles.h"

#include <QString>
#include <functional>

// System set-up of the ARM panels: on machine type 3 the zip tool and the boot script that
// calibrates the touch screen and starts the launcher; on machine types 6, 7 and 10 the
// launcher's ARM build as the fallback copy and the watchdog that starts it. The steps check
// the installed state at every start and repair what is missing. Commands run without sudo:
// the launcher runs as root on these boards.
class ArmSystemSetup
{
public:
    struct Services
    {
        std::function<void(const QString &)> writeLog;
        SetupFiles::EmbeddedReader embedded = SetupFiles::readEmbedded;
    };

    explicit ArmSystemSetup(Services services);

    void checkZip();
    // Installs the boot script when it is missing, empty or without its version line (from
    // the embedded copy), or when an update package left a newer one staged in the programs
    // folder (that one, which then goes). False when the boot script could not be written;
    // the launcher then shows the error on its window.
    bool updateS99();
    void upDateTouchARM();

    static QString s99ErrorText() { return QStringLiteral("\n ERROR UPDATE S99Service"); }

private:
    bool installFallbackCopy();
    void log(const QString &text) const;

    Services m_services;
};
