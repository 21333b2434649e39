#include "frontendinstall.h"

#include "installcopy.h"
#include "keyscan.h"
#include "locations.h"

namespace {
const QString kFrontEnd = QStringLiteral("JQVMORVANE");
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
    for (const QString &path : KeyScan::pathsNamed(programPaths, itemText)) {
        // Case-sensitive: "X.ZIP" is installed as a program.
        if (itemText.endsWith(QLatin1String(".zip"))) {
            if (startPackage)
                startPackage(path);
            continue;
        }
        install(path, report);
    }
}

bool FrontEndInstall::install(const QString &source, const KeyJobReport &report)
{
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    report.writeLog(QStringLiteral("UPDATE ") + name);
    report.show(QStringLiteral("UPDATE ") + name);
    report.append(QStringLiteral("\nUPDATE ") + name);
    report.wait(500);

    QString error;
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
