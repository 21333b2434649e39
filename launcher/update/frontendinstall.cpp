/*
 * Turns a tapped list entry into an installed program. installTapped() looks up the paths with
 * that name and gives packages to the callback and programs to install(), which checks, copies and
 * reports each step. No state is kept between calls.
 */
#include "frontendinstall.h"

#include "installcopy.h"
#include "keyscan.h"
#include "locations.h"
#include "programfile.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kFrontEnd = QStringLiteral("JQVMORVANE");
} // namespace

bool FrontEndInstall::isPackageName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

// An empty refusal means the file is accepted; reason is then emptied too, and may be null.
bool FrontEndInstall::checkProgram(const QString &path, QString *reason)
{
    const QString why = ProgramFile::refusal(path);
    if (reason)
        *reason = why;
    return why.isEmpty();
}

QString FrontEndInstall::installedPath()
{
    return Locations::zelvo() + QLatin1Char('/') + kFrontEnd;
}

void FrontEndInstall::installTapped(const QString &itemText, const QStringList &programPaths,
                                    const KeyJobReport &report,
                                    const std::function<void(const QString &)> &startPackage)
{
    report.show(QStringLiteral("UPDATE..."));
    report.wait(500);
    // Programs of the same name are installed in turn over one target, so the last one that
    // succeeds stays. A failure does not stop the loop.
    for (const QString &path : KeyScan::pathsNamed(programPaths, itemText)) {
        if (isPackageName(itemText)) {
            if (startPackage)
                startPackage(path);
            continue;
        }
        install(path, report);
    }
}

bool FrontEndInstall::install(const QString &source, const KeyJobReport &report)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole text.
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    report.writeLog(QStringLiteral("UPDATE ") + name);
    report.show(QStringLiteral("UPDATE ") + name);
    report.append(QStringLiteral("\nUPDATE ") + name);
    report.wait(500);

    QString error;
    if (!checkProgram(source, &error)) {
        report.writeLog(QStringLiteral("UPDATE ") + name + QStringLiteral(" REFUSED: ") + error);
        report.show(QStringLiteral("UPDATE ERROR"));
        report.append(QStringLiteral("\nUPDATE ERROR ") + name + QStringLiteral(": ") + error);
        return false;
    }
    // The target name is fixed whatever the source is called, and the mode is passed explicitly.
    if (!InstallCopy::copyFile(source, installedPath(), InstallCopy::kProgramMode, &error)) {
        report.writeLog(QStringLiteral("UPDATE ") + name + QStringLiteral(" ERROR: ") + error);
        report.show(QStringLiteral("UPDATE ERROR"));
        report.append(QStringLiteral("\nUPDATE ERROR copia file") + name);
        return false;
    }
    report.writeLog(QStringLiteral("UPDATE ") + name + QStringLiteral(" OK"));
    report.show(QStringLiteral("UPDATE OK"));
    report.append(QStringLiteral("\nUPDATE OK ") + name);
    report.wait(500);
    return true;
}
