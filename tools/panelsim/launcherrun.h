#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class BoardLoader;
class QTextStream;
class RemoteRun;
class SimMachine;

// The launcher's run of the panel simulator: the real LaunchGuardian in the sandbox, with the
// simulated board on the sandbox's only serial port. The launcher tests the board's LED
// (T frames), starts the real front end, which talks GPP to the same board and reaches its
// home page; then the front end is killed and the launcher is seen to start it again. The
// idle CPU use of both programs is measured on the way. With a key folder, the key is then
// put in: the launcher opens the update form of the JQV7104 panels, and its screen is drawn.
struct LauncherRun
{
    QString root;            // the sandbox folder (exists)
    QString shots;           // where the PNGs go
    QString launcherProgram; // the built LaunchGuardian
    QString frontEndProgram; // the built JQVMORVANE
    bool headless = true;
    int seconds = 60;        // how long to wait for the home page at most
    QString keyFolder;       // a technician's key: put under media/pc once the panel runs
    QString formCode = QStringLiteral("JQV7104"); // the application code the identity file names
    QString touchText;       // a technician's script for the update form, played once it is up
    int stayFor = 0;         // seconds both programs keep running after the last step
    RemoteRun *remote = nullptr; // a remote run: its server and orders in place of the launcher's own show
    bool sandboxKept = false;    // the sandbox outlives the run (--root): its logs are worth naming
    bool printCommands = false;  // print the commands the programs would have run (commands.log)

    int exec(QTextStream &out);

private:
    bool openUpdateForm(QTextStream &out, SimMachine &machine, BoardLoader &loader);
    int superviseDemo(QTextStream &out, qint64 launcherPid, qint64 frontEnd, SimMachine &machine,
                      const std::function<void(const QString &)> &shoot);
    QStringList m_keyCopies;  // what the key put into the sandbox's /media
};
