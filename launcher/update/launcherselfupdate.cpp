/*
 * Stages a launcher build chosen from the key and hands over to the self-update script. run
 * installs the script before it touches any build, then tries the paths that match the tapped
 * text. A refused or uncopied candidate is logged and shown, and the loop goes on to the next; the
 * first one staged ends the loop with the result of the script's start.
 */
#include "launcherselfupdate.h"

#include "installcopy.h"
#include "keyscan.h"
#include "locations.h"
#include "programfile.h"
#include "selfupdatescript.h"

QString LauncherSelfUpdate::stagedPath()
{
    return Locations::zelvo() + QStringLiteral("/LaunchGuardian_Temp");
}

bool LauncherSelfUpdate::run(const QString &itemText, const QStringList &launcherPaths, bool pcType,
                             const KeyJobReport &report)
{
    report.show(QStringLiteral("UPDATE..."));
    report.wait(500);
    QString error;
    if (!SelfUpdateScript::install(pcType, &error)) {
        report.writeLog(QStringLiteral("UPDATE ERROR: ") + error);
        report.show(QStringLiteral("UPDATE ERROR"));
        return false;
    }
    for (const QString &path : KeyScan::pathsNamed(launcherPaths, itemText)) {
        report.show(QStringLiteral("UPDATE ") + itemText);
        report.writeLog(QStringLiteral("UPDATE ") + itemText);
        report.wait(500);
        // Whatever an earlier attempt staged must never be what the script installs.
        error = ProgramFile::refusal(path);
        if (!error.isEmpty()) {
            InstallCopy::removeTree(stagedPath());
            report.writeLog(QStringLiteral("UPDATE ") + itemText + QStringLiteral(" REFUSED: ") + error);
            report.show(QStringLiteral("UPDATE ERROR"));
            continue;
        }
        // The copy runs only once the old staged build is gone. When either step fails the staged
        // path is cleared again, so no partial copy waits there for the script.
        if (!InstallCopy::removeTree(stagedPath())
            || !InstallCopy::copyFile(path, stagedPath(), InstallCopy::kProgramMode, &error)) {
            InstallCopy::removeTree(stagedPath());
            report.writeLog(QStringLiteral("UPDATE ") + itemText + QStringLiteral(" ERROR: ") + error);
            report.show(QStringLiteral("UPDATE ERROR"));
            continue;
        }
        // The script ends this launcher; the first build staged is the one installed.
        return SelfUpdateScript::start(pcType);
    }
    // Reached when no path matched the text or no match could be staged.
    return false;
}
