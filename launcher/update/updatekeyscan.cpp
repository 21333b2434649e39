/*
 * Looks through the key and sorts what it finds into an offer: themes, programs, packages,
 * firmware, PRM and UMS files, videos and Bluetooth names. scan finds the key's root from the
 * profile, scanKeyRoot judges the files lying directly in it, and scanVideos then reads the
 * "Video" folder of the root left in the offer. Names decide the kind; only programs are also
 * checked as files, and those turned down are kept with their reason. Nothing on the key is
 * changed.
 */
#include "updatekeyscan.h"

#include "frontendinstall.h"
#include "keyscan.h"
#include "locations.h"
#include "updateformprofile.h"

#include <QDir>
#include <QRegExp>

namespace {

// Sorted by name without regard to case, so the offer has a steady order. Links are left out so
// that an entry cannot lead the scan off the key; hidden entries are not listed either, and a
// missing folder gives an empty list.
QFileInfoList listing(const QString &folder)
{
    QFileInfoList out;
    const QFileInfoList all =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : all) {
        if (!entry.isSymLink())
            out << entry;
    }
    return out;
}

// Appends to the offer, so several keys add up. The tests for theme, firmware, PRM and UMS are
// independent of each other, and one file may enter more than one list; only package and program
// exclude each other.
void scanKeyRoot(const UpdateFormProfile &profile, const QString &root, bool readBt, UpdateKeyOffer &offer)
{
    for (const QFileInfo &entry : listing(root)) {
        const QString name = entry.fileName();
        const QString path = entry.absoluteFilePath();
        if (entry.isDir()) {
            // The folder name must be exactly "bt" in lower case. Only names of files directly
            // inside are taken; every other folder in the root is skipped, "Video" being read
            // separately.
            if (readBt && name == QLatin1String("bt")) {
                for (const QFileInfo &inner : listing(path)) {
                    if (inner.isFile())
                        offer.btNames << inner.fileName();
                }
            }
            continue;
        }
        if (!entry.isFile())
            continue;
        const QString lower = name.toLower();
        if (UpdateKeyScan::isThemeArchive(profile, name))
            offer.themeFiles << path;
        // Decided before the program test, so a package whose name also fits a program is not
        // refused for failing the program check. Where the profile offers no packages, such a name
        // is judged as a program.
        const bool packaged = profile.offersPackages && UpdateKeyScan::isPackage(profile, name);
        if (!packaged && UpdateKeyScan::hasProgramName(profile, name)) {
            const QString why = UpdateKeyScan::programRefusal(profile, entry);
            if (why.isEmpty())
                offer.softwareFiles << path;
            else
                offer.refusedPrograms << name + QStringLiteral(": ") + why;
        } else if (packaged) {
            offer.softwareFiles << path;
        }
        if (UpdateKeyScan::isFirmware(profile, name))
            offer.firmwareFiles << path;
        if (lower.endsWith(QLatin1String(".prm")))
            offer.prmFiles << path;
        if (lower.endsWith(QLatin1String(".ums")))
            offer.umsFiles << path;
    }
}

// Needs offer.keyRoot to be set. The flag for the folder tells an empty "Video" folder from a
// missing one, and the mark file is only noted here.
void scanVideos(const UpdateFormProfile &profile, UpdateKeyOffer &offer)
{
    const QFileInfo video(offer.keyRoot + QStringLiteral("/Video"));
    if (!video.isDir() || video.isSymLink())
        return;
    offer.videoFolderFound = true;
    for (const QFileInfo &entry : listing(video.absoluteFilePath())) {
        if (entry.isFile() && UpdateKeyScan::isVideo(profile, entry.fileName()))
            offer.videoFiles << entry.absoluteFilePath();
    }
    offer.deleteVideosMark = QFileInfo(video.absoluteFilePath() + QStringLiteral("/deleteVideos.txt")).isFile();
}

} // namespace

QString UpdateKeyScan::nameBtPath()
{
    return Locations::zelvo() + QStringLiteral("/nameBt.txt");
}

// Case counts here, unlike in the firmware and video tests: an ending ".abc" does not accept
// "x.ABC".
bool UpdateKeyScan::isThemeArchive(const UpdateFormProfile &profile, const QString &name)
{
    for (const QString &ending : profile.themeEndings) {
        if (name.endsWith(ending, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool UpdateKeyScan::hasProgramName(const UpdateFormProfile &profile, const QString &name)
{
    // programStart takes precedence over programPrefix. With it, programContains and the "JQV7103"
    // exclusion are compared in exact case; the second way compares everything in lower case, so
    // programPrefix itself must be lower case. With both empty no name fits.
    if (!profile.programStart.isEmpty()) {
        const Qt::CaseSensitivity cs = profile.programStartAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return name.startsWith(profile.programStart, cs) && !name.contains(QLatin1String("JQV7103"))
               && (profile.programContains.isEmpty() || name.contains(profile.programContains));
    }
    const QString lower = name.toLower();
    return !profile.programPrefix.isEmpty() && lower.startsWith(profile.programPrefix)
           && !lower.contains(QLatin1String("jqv7103"))
           && (profile.programContains.isEmpty() || lower.contains(profile.programContains.toLower()));
}

// An empty result means the program is accepted; otherwise the text is the reason.
QString UpdateKeyScan::programRefusal(const UpdateFormProfile &profile, const QFileInfo &file)
{
    // Here the execute permission alone decides and the content is not read.
    if (!profile.programStart.isEmpty() && profile.programByModeBit)
        return file.isFile() && file.isExecutable() ? QString() : QStringLiteral("not marked executable");
    // Checked whole first: a cut copy still looks like a program by its first bytes.
    QString why;
    if (!FrontEndInstall::checkProgram(file.absoluteFilePath(), &why))
        return why;
    if (KeyScan::isNativeProgram(file.absoluteFilePath()))
        return QString();
    // It could run (a script, a library): the panel's programs are executables of its own.
    return QStringLiteral("not an executable program: ") + KeyScan::contentType(file.absoluteFilePath());
}

bool UpdateKeyScan::isProgram(const UpdateFormProfile &profile, const QFileInfo &file)
{
    // The name is tested first, so the content of files with other names is never examined.
    return hasProgramName(profile, file.fileName()) && programRefusal(profile, file).isEmpty();
}

// Packages are zips in any case of the extension: the install tells them from programs by the
// same rule, so nothing listed as a package is ever copied over the front end.
bool UpdateKeyScan::isPackage(const QString &name)
{
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("jqvupdate")) && !lower.contains(QLatin1String("jqv7103"))
           && !lower.contains(QLatin1String("arm")) && FrontEndInstall::isPackageName(name);
}

bool UpdateKeyScan::isPackage(const UpdateFormProfile &profile, const QString &name)
{
    // The two rules differ only in "arm", found anywhere in the name: "jqvupdate_arm.zip" is
    // offered only to a profile with packagesForArm, "jqvupdate_1.zip" only to one without.
    if (!profile.packagesForArm)
        return isPackage(name);
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("jqvupdate")) && !lower.contains(QLatin1String("jqv7103"))
           && lower.contains(QLatin1String("arm")) && FrontEndInstall::isPackageName(name);
}

bool UpdateKeyScan::isFirmware(const UpdateFormProfile &profile, const QString &name)
{
    const QString lower = name.toLower();
    for (const QString &ending : profile.firmwareEndings) {
        // The name is in lower case by now, so the profile's endings must be too.
        if (lower.endsWith(ending))
            return true;
    }
    return false;
}

bool UpdateKeyScan::isVideo(const UpdateFormProfile &profile, const QString &name)
{
    for (const QString &pattern : profile.videoPatterns) {
        // The pattern has to cover the whole name, in any case: "*.mp4" accepts "Clip.MP4" but not
        // "clip.mp4.txt".
        if (QRegExp(pattern, Qt::CaseInsensitive, QRegExp::Wildcard).exactMatch(name))
            return true;
    }
    return false;
}

UpdateKeyOffer UpdateKeyScan::scan(const UpdateFormProfile &profile)
{
    UpdateKeyOffer offer;
    const QString mount = Locations::path(profile.keyMount);
    const QFileInfo mountInfo(mount);
    if (!mountInfo.isDir())
        return offer;
    offer.mountFolderFound = true;
    // Once the name file exists, the "bt" folder is no longer read.
    const bool readBt = profile.readsBluetoothFolder && !QFileInfo::exists(nameBtPath());
    if (profile.keyIsMount) {
        // The key's own root: its files, its "Video" folder.
        offer.keyRoot = mountInfo.absoluteFilePath();
        scanKeyRoot(profile, offer.keyRoot, readBt, offer);
        scanVideos(profile, offer);
        return offer;
    }
    // Each folder under the mount counts as a key. With "A" and "B" the files of both are offered,
    // but keyRoot ends as "B", so videos come from "B" alone.
    for (const QFileInfo &key : listing(mount)) {
        if (!key.isDir())
            continue;
        offer.keyRoot = key.absoluteFilePath();
        scanKeyRoot(profile, offer.keyRoot, readBt, offer);
    }
    // Without a key the root is empty, and the path would become "/Video" on the machine's own
    // disk.
    if (!offer.keyRoot.isEmpty())
        scanVideos(profile, offer);
    return offer;
}
