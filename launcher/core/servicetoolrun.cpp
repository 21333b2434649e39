/*
 * Copies a tool from a key into the home folder and runs it with sudo, reporting each step through
 * the callbacks in Window. The callbacks go through the call() overloads, which skip an empty one,
 * so a caller may leave some unset. runDriver() ignores how the tool ended and enables the window
 * again on both ways out. runBios() stops at the first step that fails and enables the window only
 * then.
 */
#include "servicetoolrun.h"

#include "commandrunner.h"
#include "installcopy.h"
#include "locations.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

void call(const std::function<void(bool)> &f, bool v)
{
    if (f)
        f(v);
}
void call(const std::function<void(const QString &)> &f, const QString &v)
{
    if (f)
        f(v);
}
void call(const std::function<void(int)> &f, int v)
{
    if (f)
        f(v);
}
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

// The tool's output as it arrives: one paragraph per piece, then a moment to draw it.
std::function<void(const QByteArray &)> streamTo(const ServiceToolRun::Window &window)
{
    // The window is held by reference, not copied, so this function must not be kept beyond the
    // runDriver() or runBios() call that made it.
    return [&window](const QByteArray &piece) {
        call(window.append, QString::fromLocal8Bit(piece) + QLatin1Char('\n'));
        call(window.pause, 50);
    };
}

bool makeProgram(const QString &path)
{
    // isFile() and chmod() both follow a symbolic link, so without the link test the mode of a
    // file outside the copied folder could be changed.
    return QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()
           && ::chmod(QFile::encodeName(path).constData(), InstallCopy::kProgramMode) == 0;
}

} // namespace

QString ServiceToolRun::driverInstalledPath()
{
    return Locations::home() + QStringLiteral("/XDriver");
}

QString ServiceToolRun::biosInstalledPath()
{
    return Locations::home() + QStringLiteral("/BIOS");
}

void ServiceToolRun::runDriver(const QString &driverPath, const Window &window)
{
    call(window.setEnabled, false);
    call(window.showOutput);
    call(window.setText, QStringLiteral("Start Copy\n"));
    call(window.pause, 500);

    QString error;
    if (!InstallCopy::copyFile(driverPath, driverInstalledPath(), InstallCopy::kProgramMode, &error)) {
        call(window.setText, QStringLiteral("Error Copy"));
        call(window.setEnabled, true);
        return;
    }
    call(window.append, QStringLiteral("Run UpDate\n"));
    call(window.pause, 500);
    // The installer's exit code is its own business; a tool that does not start just ends
    // the output at once.
    CommandRunner::instance()->runStreaming(QStringLiteral("sudo"), {driverInstalledPath()},
                                            streamTo(window));
    call(window.append, QStringLiteral("FINISH"));
    call(window.pause, 100);
    call(window.setEnabled, true);
}

bool ServiceToolRun::runBios(const QString &biosPath, const Window &window)
{
    call(window.setEnabled, false);
    call(window.status, QStringLiteral("START UPDATE BIOS"));
    call(window.showOutput);
    call(window.setText, QStringLiteral("START UPDATE BIOS"));
    call(window.pause, 500);

    // Returns false so that each failing step can end with "return fail()". The error stays in the
    // status for 500 ms before the window can be used again.
    const auto fail = [&window] {
        call(window.status, QStringLiteral("ERROR UPDATE BIOS"));
        call(window.pause, 500);
        call(window.setEnabled, true);
        return false;
    };
    // The key's folder replaces any earlier copy whole, so the key's script is what runs.
    QString error;
    if (!InstallCopy::replaceFolder(biosPath, biosInstalledPath(), &error))
        return fail();
    // Both files are checked before the script starts, so a folder without the flashing program
    // ends here and not halfway through the script.
    if (!makeProgram(biosInstalledPath() + QStringLiteral("/afulnx_64"))
        || !makeProgram(biosInstalledPath() + QStringLiteral("/bios.sh")))
        return fail();

    const CommandResult result = CommandRunner::instance()->runStreaming(
        QStringLiteral("sudo"), {biosInstalledPath() + QStringLiteral("/bios.sh")}, streamTo(window));
    if (!result.started || !result.finished || result.exitCode != 0)
        return fail();
    call(window.status, QStringLiteral("UPDATE BIOS OK..."));
    call(window.pause, 500);
    return true;
}
