/*
 * Lists the entries of a key's mount folder and picks out programs, packages, configurations and a
 * few special files, mostly by name and the executable bit. Each scan reads the folder afresh
 * through level(), steps one folder down where its rules allow, and returns its findings by value,
 * so the scans share no state and can run in any order. scanUpdate() and scanLauncher() look for
 * "arm" names directly in the mount and for names without it inside key folders. Where a search
 * holds a single path, a later match in listing order replaces an earlier one.
 */
#include "keyscan.h"

#include "frontendinstall.h"
#include "programfile.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>

namespace {

const QString kLauncherName = QStringLiteral("LaunchGuardian");
const QString kLauncherCode = QStringLiteral("JQV7103");

bool isFrontEndName(const QString &lowered, bool arm)
{
    // The name must already be in lower case. The last comparison works both ways: "jqv7105_arm"
    // passes only with arm true, "jqv7105" only with arm false. A package name also starts with
    // "jqv" and can pass here, which is why scanUpdate() may treat an executable package as a
    // program.
    return lowered.startsWith(QLatin1String("jqv")) && !lowered.contains(QLatin1String("jqv7103"))
           && lowered.contains(QLatin1String("arm")) == arm;
}

// An update package is a zip whatever the case of its extension; the install tells it from a
// program by the same rule.
bool isPackageName(const QString &lowered, bool arm)
{
    return lowered.startsWith(QLatin1String("jqvupdate")) && lowered.contains(QLatin1String("arm")) == arm
           && FrontEndInstall::isPackageName(lowered);
}

// Launcher builds are compared exactly: "JQV7103_x" is one, "jqv7103_x" is not.
bool isLauncherName(const QString &name, bool arm)
{
    // The plain launcher name passes whatever arm says; only names holding the code are split by
    // "ARM", in capitals.
    return name == kLauncherName
           || (name.contains(kLauncherCode) && name.contains(QLatin1String("ARM")) == arm);
}

// A program entry must be a file the launcher may run (a folder is "executable" too).
bool isRunnableFile(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable();
}

} // namespace

void KeyScan::Listing::add(const QFileInfo &file)
{
    // Both lists grow together, so the same index gives an entry's path and its shown name.
    paths << file.absoluteFilePath();
    names << file.fileName();
}

bool KeyScan::isPcType(int machineType)
{
    return machineType == 0 || machineType == 1 || machineType == 5 || machineType == 8;
}

// The platform's default listing: files and folders, no hidden or special entries, in name
// order with case ignored.
QFileInfoList KeyScan::level(const QString &folder)
{
    // A folder that does not exist gives an empty list, so the scans find nothing and keyChange()
    // reports a removal.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
}

QFileInfoList KeyScan::levelFiles(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

KeyScan::UpdateScan KeyScan::scanUpdate(const QString &keyMount, int machineType)
{
    UpdateScan scan;
    const bool pc = isPcType(machineType);
    for (const QFileInfo &entry : level(keyMount)) {
        // Off the PC types folders take this branch as well: they are never entered, and
        // keyFolderSeen stays false.
        if (!entry.isDir() || !pc) {
            const QString n = entry.fileName().toLower();
            if (isFrontEndName(n, true) && isRunnableFile(entry)) {
                // The package gets here only after passing the front-end test, so its name must
                // contain "arm" and the file must be executable. Programs gathered before it stay
                // in the result.
                if (machineType == 9 && n.startsWith(QLatin1String("jqvupdate_jqv7121"))) {
                    // Installed at once; what follows on the key is not looked at.
                    scan.autoPackage = entry.absoluteFilePath();
                    scan.packagePath = scan.autoPackage;
                    scan.found = true;
                    return scan;
                }
                scan.programs.add(entry);
                scan.found = true;
            } else if (isPackageName(n, true)) {
                // Only the path is kept, so found can be true while programs is still empty. A
                // later package overwrites it.
                scan.packagePath = entry.absoluteFilePath();
                scan.found = true;
            }
            continue;
        }
        scan.keyFolderSeen = true;
        for (const QFileInfo &file : levelFiles(entry.absoluteFilePath())) {
            const QString n = file.fileName().toLower();
            // levelFiles() returns no folders, so the executable bit is enough here, without
            // isRunnableFile().
            if (isFrontEndName(n, false) && file.isExecutable()) {
                scan.programs.add(file);
                scan.found = true;
            } else if (isPackageName(n, false)) {
                // Unlike a package lying directly in the mount, one in a key folder is also listed
                // among the programs.
                scan.programs.add(file);
                scan.packagePath = file.absoluteFilePath();
                scan.found = true;
            }
        }
    }
    return scan;
}

KeyScan::LauncherScan KeyScan::scanLauncher(const QString &keyMount, int machineType)
{
    LauncherScan scan;
    const bool pc = isPcType(machineType);
    for (const QFileInfo &entry : level(keyMount)) {
        // The same split as in scanUpdate(): entries handled at this level need the "ARM" form,
        // files inside a key folder the form without it.
        if (!entry.isDir() || !pc) {
            if (isLauncherName(entry.fileName(), true) && isRunnableFile(entry))
                scan.launchers.add(entry);
            continue;
        }
        scan.keyFolderSeen = true;
        for (const QFileInfo &file : levelFiles(entry.absoluteFilePath())) {
            if (isLauncherName(file.fileName(), false) && file.isExecutable())
                scan.launchers.add(file);
        }
    }
    return scan;
}

KeyScan::CfgScan KeyScan::scanCfg(const QString &keyMount)
{
    CfgScan scan;
    const QLatin1String suffix(".cfg");
    for (const QFileInfo &entry : level(keyMount)) {
        // No machine type is asked for, so key folders are entered on every type. The suffix is
        // compared with its case: "a.cfg" is taken, "a.CFG" is not.
        if (entry.isDir()) {
            scan.keyFolderSeen = true;
            for (const QFileInfo &file : levelFiles(entry.absoluteFilePath())) {
                if (file.fileName().endsWith(suffix))
                    scan.configs.add(file);
            }
        } else if (entry.fileName().endsWith(suffix)) {
            scan.configs.add(entry);
        }
    }
    return scan;
}

bool KeyScan::isNativeProgram(const QString &path)
{
    // Checked whole first: a copy cut short still has the type of a program by its first bytes.
    if (!ProgramFile::refusal(path).isEmpty())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchDefault);
    // inherits() follows parent types, so a shell script, which descends from both, passes the
    // first test and is turned away by the second.
    return type.inherits(QStringLiteral("application/x-executable"))
           && !type.inherits(QStringLiteral("text/plain"));
}

QString KeyScan::contentType(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchDefault).name();
}

QString KeyScan::findDriver(const QString &keyMount, int machineType)
{
    if (!isPcType(machineType))
        return QString();
    QString found;
    for (const QFileInfo &entry : level(keyMount)) {
        if (!entry.isDir())
            continue;
        for (const QFileInfo &file : levelFiles(entry.absoluteFilePath())) {
            // The name is compared first, so the costly content check runs only for a file called
            // "XDriver".
            if (file.fileName() != QLatin1String("XDriver") || !isNativeProgram(file.absoluteFilePath()))
                continue;
            QFile f(file.absoluteFilePath());
            // Opening the file only proves that it can be read; the handle closes when f goes out
            // of scope.
            if (f.open(QIODevice::ReadOnly))
                found = file.absoluteFilePath();
        }
    }
    return found;
}

QString KeyScan::findBios(const QString &keyMount)
{
    QString found;
    for (const QFileInfo &entry : level(keyMount)) {
        if (!entry.isDir())
            continue;
        for (const QFileInfo &inner : level(entry.absoluteFilePath())) {
            if (inner.fileName() == QLatin1String("BIOS")) {
                found = entry.absoluteFilePath() + QLatin1String("/BIOS");
                // Leaves the inner loop only. With "BIOS" in both folders "a" and "b", the search
                // goes on and returns the one in "b".
                break;
            }
        }
    }
    return found;
}

QString KeyScan::findScreenFile(const QString &keyMount)
{
    QString found;
    for (const QFileInfo &entry : level(keyMount)) {
        if (!entry.isDir())
            continue;
        for (const QFileInfo &file : levelFiles(entry.absoluteFilePath())) {
            QFile f(file.absoluteFilePath());
            // The order of the two tests matters: a file with another name is never opened.
            if (file.fileName() == QLatin1String("rotazione.txt") && f.open(QIODevice::ReadOnly))
                found = file.absoluteFilePath();
        }
    }
    return found;
}

KeyScan::KeyChange KeyScan::keyChange(const QString &keyMount)
{
    KeyChange change;
    const QFileInfoList entries = level(keyMount);
    // Hidden entries are not listed, so a mount holding nothing else counts as empty too.
    if (entries.isEmpty()) {
        change.kind = KeyChange::Removed;
        return change;
    }
    for (const QFileInfo &entry : entries) {
        // The first folder in name order is reported, with no comparison to an earlier state. If
        // only plain files are present, the loop ends and kind stays Nothing.
        if (entry.isDir()) {
            change.kind = KeyChange::Inserted;
            change.keyPath = entry.absoluteFilePath() + QLatin1Char('/');
            return change;
        }
    }
    return change;
}

QStringList KeyScan::pathsNamed(const QStringList &paths, const QString &name)
{
    QStringList out;
    for (const QString &path : paths) {
        // Without a slash lastIndexOf() gives -1, so mid(0) compares the whole text. Files of the
        // same name in two key folders are both returned, because the name alone cannot tell them
        // apart.
        if (path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) == name)
            out << path;
    }
    return out;
}
