#pragma once

#include "setupfiles.h"

#include <QString>
#include <functional>

// System set-up of the PC panels (machine types 0, 1, 5 and 8): the boot-time clean-up, the
// watchdog with its autostart entry and the fallback copy of the launcher, the boot script,
// the boot-loader, swap and crash-reporter settings and the SFTP client packages. The
// launcher runs the seven steps at every start, in the order of runAll(); each step that
// has a marker does its work only while the marker is missing, and writes the marker only
// once its copy into the system has succeeded, so a failed step is tried again at the next
// start.
class PcSystemSetup
{
public:
    struct Services
    {
        std::function<void(const QString &)> writeLog;
        SetupFiles::EmbeddedReader embedded = SetupFiles::readEmbedded;
    };

    explicit PcSystemSetup(Services services);

    void runAll();

    void upDateLocal();
    void upDateTouch();
    void updateSFTP();
    void updateLogin();
    void updateGrub();
    void updateSwap();
    void updateApport();

private:
    bool installFallbackCopy();
    bool installSudoRule();
    void installWatchdog();
    void installAutostart();
    bool installSftpPackages(const QString &packagesFolder);
    CommandResult sudo(const QStringList &arguments);
    void log(const QString &text) const;

    Services m_services;
};
