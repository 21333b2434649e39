#include "packagemove.h"

#include "atomicfile.h"
#include "filesteps.h"
#include "installcopy.h"
#include "locations.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The package's programs: the front end, the launcher build the self-update script installs,
// and the boot script of the ARM panels.
const QStringList kPrograms{QStringLiteral("JQVMORVANE"), QStringLiteral("LaunchGuardian_Temp"),
                            QStringLiteral("S99StartUpZelvo.sh")};

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString PackageMove::stagingPath()
{
    return Locations::zelvo() + QStringLiteral("/.UpdatePackage");
}

QString PackageMove::markerPath()
{
    return Locations::zelvo() + QStringLiteral("/.UpdatePackage.move");
}

bool PackageMove::setModes(QString *error)
{
    for (const QString &name : kPrograms) {
        const QString path = stagingPath() + QLatin1Char('/') + name;
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::chmod(QFile::encodeName(path).constData(), InstallCopy::kProgramMode) != 0)
            return setError(error, QStringLiteral("cannot make %1 executable").arg(name));
    }
    return true;
}

bool PackageMove::commit(QString *error)
{
    FileSteps::changed();
    if (!AtomicFile::write(markerPath(), QByteArrayLiteral("move\n")))
        return setError(error, QStringLiteral("cannot write ") + markerPath());
    return true;
}

bool PackageMove::finish(QString *error)
{
    if (InstallCopy::existsNoFollow(stagingPath()) && !InstallCopy::moveInto(stagingPath(), Locations::zelvo(), error))
        return false;
    FileSteps::changed();
    if (!QFile::remove(markerPath()) && InstallCopy::existsNoFollow(markerPath()))
        return setError(error, QStringLiteral("cannot remove ") + markerPath());
    FileSteps::syncFolderOf(markerPath());
    FileSteps::changed();
    InstallCopy::removeTree(stagingPath());
    FileSteps::syncFolderOf(stagingPath());
    return true;
}

QStringList PackageMove::recover()
{
    if (InstallCopy::existsNoFollow(markerPath())) {
        QString error;
        if (!finish(&error))
            return {QStringLiteral("RECOVERY update package not finished: ") + error};
        return {QStringLiteral("RECOVERY finished the update package")};
    }
    if (!InstallCopy::existsNoFollow(stagingPath()))
        return {};
    FileSteps::changed();
    InstallCopy::removeTree(stagingPath());
    FileSteps::syncFolderOf(stagingPath());
    return {QStringLiteral("RECOVERY removed ") + stagingPath()};
}
