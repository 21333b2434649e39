/*
 * Moves a staged update package into the programs folder in steps that a later start can take up
 * again, with a small marker file as the only record of progress. The order is setModes, commit,
 * finish: commit writes the marker with the move and the owed self-update, and finish moves the
 * files and then strikes the move from the marker. recover reads the marker at start, repeats
 * finish if the move is still recorded, and counts and starts the self-update that is owed.
 */
#include "packagemove.h"

#include "atomicfile.h"
#include "filesteps.h"
#include "installcopy.h"
#include "locations.h"
#include "selfupdatescript.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The package's programs: the front end, the launcher build the self-update script installs,
// and the boot script of the ARM panels.
const QStringList kPrograms{QStringLiteral("JQVMORVANE"), QStringLiteral("LaunchGuardian_Temp"),
                            QStringLiteral("S99StartUpZelvo.sh")};

// These texts are the marker's file format: read compares whole trimmed lines with them, so a
// changed text would leave a marker already on disk not understood. kTries ends in a blank, so
// that the number follows directly.
const QByteArray kMoveLine = QByteArrayLiteral("move");
const QByteArray kSelfUpdatePc = QByteArrayLiteral("self-update pc");
const QByteArray kSelfUpdateArm = QByteArrayLiteral("self-update arm");
const QByteArray kTries = QByteArrayLiteral("tries ");

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// What the marker says: its lines, in any order.
struct Marker
{
    bool present = false;
    bool move = false;
    PackageMove::SelfUpdate owed = PackageMove::SelfUpdate::None;
    int tries = 0;

    static Marker read()
    {
        Marker m;
        const QString path = PackageMove::markerPath();
        const QFileInfo info(path);
        // exists follows links and is false for one that points nowhere, so the link test is
        // needed to notice that something has the marker's name.
        if (!info.exists() && !info.isSymLink())
            return m;
        m.present = true;
        QFile in(path);
        if (info.isSymLink() || !info.isFile() || !in.open(QIODevice::ReadOnly)) {
            // Not a marker of ours: what it stands for is the move.
            m.move = true;
            return m;
        }
        for (const QByteArray &raw : in.read(4096).split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line == kMoveLine)
                m.move = true;
            else if (line == kSelfUpdatePc)
                m.owed = PackageMove::SelfUpdate::Pc;
            else if (line == kSelfUpdateArm)
                m.owed = PackageMove::SelfUpdate::Arm;
            else if (line.startsWith(kTries))
                m.tries = line.mid(kTries.size()).toInt();
        }
        return m;
    }

    QByteArray text() const
    {
        // After commit with a PC self-update this gives "move" and "self-update pc"; after finish
        // and a first start by recover it gives "self-update pc" and "tries 1".
        QByteArray t;
        if (move)
            t += kMoveLine + '\n';
        if (owed != PackageMove::SelfUpdate::None)
            t += (owed == PackageMove::SelfUpdate::Pc ? kSelfUpdatePc : kSelfUpdateArm) + '\n';
        if (tries > 0)
            t += kTries + QByteArray::number(tries) + '\n';
        return t;
    }

    bool write() const
    {
        FileSteps::changed();
        return AtomicFile::write(PackageMove::markerPath(), text());
    }
};

void removeMarker()
{
    FileSteps::changed();
    QFile::remove(PackageMove::markerPath());
    FileSteps::syncFolderOf(PackageMove::markerPath());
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
        // A package need not hold all of these programs. lstat also leaves out links, so no mode
        // is set through one.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (!FileSteps::setMode(path, InstallCopy::kProgramMode))
            return setError(error, QStringLiteral("cannot make %1 executable").arg(name));
    }
    return true;
}

bool PackageMove::commit(SelfUpdate owed, QString *error)
{
    // A fresh Marker has tries at 0, so each new package gets its full number of self-update
    // starts.
    Marker m;
    m.move = true;
    m.owed = owed;
    if (!m.write())
        return setError(error, QStringLiteral("cannot write ") + markerPath());
    return true;
}

bool PackageMove::finish(QString *error)
{
    // A missing staging folder counts as moved, which lets finish run again after it was
    // interrupted. The marker must change only after the move: a cut in between leaves the move
    // line, and the next start moves whatever remains.
    if (InstallCopy::existsNoFollow(stagingPath()) && !InstallCopy::moveInto(stagingPath(), Locations::zelvo(), error))
        return false;
    // Read again rather than built new, so that the owed self-update and its count of tries
    // survive the rewrite.
    Marker m = Marker::read();
    m.move = false;
    if (m.owed == SelfUpdate::None) {
        removeMarker();
        if (InstallCopy::existsNoFollow(markerPath()))
            return setError(error, QStringLiteral("cannot remove ") + markerPath());
    } else if (!m.write()) {
        return setError(error, QStringLiteral("cannot write ") + markerPath());
    }
    FileSteps::changed();
    // The staging folder goes last. If power fails before this, the marker no longer records a
    // move, and recover drops the folder as a leftover.
    InstallCopy::removeTree(stagingPath());
    FileSteps::syncFolderOf(stagingPath());
    return true;
}

PackageMove::SelfUpdate PackageMove::owedSelfUpdate()
{
    return Marker::read().owed;
}

QStringList PackageMove::recover()
{
    QStringList lines;
    Marker m = Marker::read();
    if (m.move) {
        QString error;
        // A failed move ends the recovery before any self-update, so the script is not started
        // while files of the package are still outside the programs folder. The marker stays for
        // the next start.
        if (!finish(&error))
            return {QStringLiteral("RECOVERY update package not finished: ") + error};
        lines << QStringLiteral("RECOVERY finished the update package");
        // finish has changed the marker on disk. The old copy still has move set, and writing it
        // below would record the move again.
        m = Marker::read();
    } else if (InstallCopy::existsNoFollow(stagingPath())) {
        // Never committed, or moved in whole already: nothing of it is still to be moved.
        FileSteps::changed();
        InstallCopy::removeTree(stagingPath());
        FileSteps::syncFolderOf(stagingPath());
        lines << QStringLiteral("RECOVERY removed ") + stagingPath();
    }
    if (m.owed == SelfUpdate::None)
        return lines;
    // The new front end is in place; the launcher of the same package follows through the
    // self-update script, which ends in a restart of the panel.
    if (m.tries >= kSelfUpdateTries) {
        removeMarker();
        return lines << QStringLiteral("RECOVERY self-update given up after %1 tries").arg(m.tries);
    }
    ++m.tries;
    const bool pc = m.owed == SelfUpdate::Pc;
    QString error;
    // The raised count must be on disk before the script starts, because the script ends in a
    // restart; without it each start would find the same number and the limit would never be
    // reached.
    if (!m.write() || !SelfUpdateScript::install(pc, &error))
        return lines << QStringLiteral("RECOVERY self-update not started: ") + error;
    SelfUpdateScript::start(pc);
    return lines << QStringLiteral("RECOVERY self-update started: ") + SelfUpdateScript::name(pc);
}
