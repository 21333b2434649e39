// The key scans on key trees laid out under the test's own "/media/pc" and "/media/": what
// each machine type lists, which package wins, the driver and BIOS finds, and the key folder
// watched for real while keys come and go.
#include "keyscan.h"
#include "locations.h"
#include "programcopies.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The PC mount is "/media/pc" without a closing slash, the ARM one "/media/" with it. Callers
// append their own slash, so an ARM path can carry a double one, which relative() and driver()
// even out through QDir::absolutePath().
QString mountFor(int machineType)
{
    return Locations::path(KeyScan::isPcType(machineType) ? QStringLiteral("/media/pc")
                                                          : QStringLiteral("/media/"));
}

// Lays out entries below the key folder: a trailing "*" makes the file executable, a
// trailing "/" makes a folder.
void layOut(const QString &mount, const QStringList &entries)
{
    QDir().mkpath(mount);
    for (QString entry : entries) {
        // A folder entry is finished here: mkpath also creates missing parents, so "D/sub/BIOS/"
        // yields three nested folders and no file.
        if (entry.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(mount + QLatin1Char('/') + entry);
            continue;
        }
        // The star has to come off before the path is built, or it would become part of the file
        // name.
        const bool exec = entry.endsWith(QLatin1Char('*'));
        if (exec)
            entry.chop(1);
        const QString path = mount + QLatin1Char('/') + entry;
        // No parent folder is made here for an entry such as "KEY/x", so this relies on the write
        // to create it. The content is a single "x", so scans fed from this helper can tell
        // programs apart by name, place and permission, not by content.
        TestFiles::write(path, "x");
        if (exec)
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
}

// Paths relative to the mount folder, for readable rows.
QStringList relative(const QString &mount, const QStringList &paths)
{
    QStringList out;
    // Ends in exactly one slash whichever mount form came in. A path outside the mount is passed
    // through unshortened, so it shows up in a failed comparison, and an empty path stays empty.
    const QString base = QDir(mount).absolutePath() + QLatin1Char('/');
    for (const QString &p : paths)
        out << (p.startsWith(base) ? p.mid(base.size()) : p);
    return out;
}

} // namespace

// The scan functions are called directly, with no launcher running. Rows give their tree in the
// notation of layOut(), and results are compared relative to the mount, so expectations do not
// depend on where the temporary root lies.
class TestKeyScan : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every data row too. Without a new root, files from one row would be
    // found by the next, and "empty mount" or missingMountFindsNothing() would fail.
    void init() { TestEnvironment::current().freshRoot(); }

    void update_data()
    {
        QTest::addColumn<int>("machineType");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("found");

        QTest::newRow("pc key program") << 0 << QStringList{"KEY/JQV7104_X*"} << QStringList{"KEY/JQV7104_X"} << "" << true;
        QTest::newRow("arm top without arm") << 2 << QStringList{"JQV7104_X*"} << QStringList{} << "" << false;
        // This row and the next use the same executable name: on a PC it is listed directly in the
        // mount but not inside a key folder.
        QTest::newRow("pc arm program in mount") << 1 << QStringList{"jqv7104_arm*"} << QStringList{"jqv7104_arm"} << "" << true;
        QTest::newRow("pc arm program in key folder") << 0 << QStringList{"KEY/jqv7104_arm*"} << QStringList{} << "" << false;
        QTest::newRow("not executable") << 0 << QStringList{"KEY/JQV7104_X"} << QStringList{} << "" << false;
        // These three are executable, so it is the name that rules them out: 7103 in either case,
        // and a name that contains JQV7104 without starting with it.
        QTest::newRow("jqv7103 never a front end") << 0 << QStringList{"KEY/JQV7103_x*", "KEY/jqv7103_y*", "KEY/xJQV7104*"}
                                                   << QStringList{} << "" << false;
        QTest::newRow("hidden left out") << 0 << QStringList{"KEY/.JQV7104*"} << QStringList{} << "" << false;
        QTest::newRow("deeper left out") << 0 << QStringList{"KEY/sub/JQV7104*"} << QStringList{} << "" << false;
        // Laid out in reverse, so the expected order comes from the scan. Packages are listed on a
        // PC without the executable bit, and the last one in order becomes packagePath.
        QTest::newRow("two packages last wins") << 0 << QStringList{"keyb/JQVUPDATE_2.zip", "KeyA/jqvupdate_1.zip"}
                                                << QStringList{"KeyA/jqvupdate_1.zip", "keyb/JQVUPDATE_2.zip"}
                                                << "keyb/JQVUPDATE_2.zip" << true;
        // With the executable bit the same kind of file is still listed, but packagePath stays
        // empty; found is true all the same.
        QTest::newRow("executable package listed as program") << 0 << QStringList{"KEY/jqvupdate.zip*"}
                                                              << QStringList{"KEY/jqvupdate.zip"} << "" << true;
        // The reverse of the PC rows: the ARM package sets packagePath and found without appearing
        // in the list.
        QTest::newRow("arm package without entry") << 2 << QStringList{"jqvupdate_arm.zip"} << QStringList{}
                                                   << "jqvupdate_arm.zip" << true;
        QTest::newRow("arm programs in name order") << 7 << QStringList{"jqvB_arm*", "JQVa_arm*"}
                                                    << QStringList{"JQVa_arm", "jqvB_arm"} << "" << true;
        // Folders normally carry executable bits as well, so a permission test alone would take
        // this one for a program.
        QTest::newRow("arm folder is no program") << 6 << QStringList{"jqv_arm_dir/"} << QStringList{} << "" << false;
        QTest::newRow("empty mount") << 0 << QStringList{} << QStringList{} << "" << false;
    }
    void update()
    {
        QFETCH(int, machineType);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, listed);
        QFETCH(QString, package);
        QFETCH(bool, found);
        const QString mount = mountFor(machineType);
        layOut(mount, entries);
        const KeyScan::UpdateScan scan = KeyScan::scanUpdate(mount, machineType);
        QCOMPARE(relative(mount, scan.programs.paths), listed);
        QStringList names;
        // Keeps the part after the last slash, "KeyA/jqvupdate_1.zip" giving "jqvupdate_1.zip".
        // Names and paths must therefore run in the same order.
        for (const QString &l : listed)
            names << l.section(QLatin1Char('/'), -1);
        QCOMPARE(scan.programs.names, names);
        // An empty packagePath passes through relative() as an empty string and so matches the
        // rows that expect no package.
        QCOMPARE(relative(mount, {scan.packagePath}).value(0), package);
        QCOMPARE(scan.found, found);
        QVERIFY(scan.autoPackage.isEmpty());
    }

    void missingMountFindsNothing()
    {
        // Nothing is laid out first, so the folder itself is absent, unlike the "empty mount" row
        // where it exists without entries.
        const KeyScan::UpdateScan scan = KeyScan::scanUpdate(Locations::path("/media/pc"), 0);
        QVERIFY(!scan.found);
        QVERIFY(!KeyScan::scanLauncher(Locations::path("/media/pc"), 0).found());
    }

    // Machine type 9 installs its automatic package during the scan and looks no further.
    void automaticPackageEndsTheScan()
    {
        const QString mount = mountFor(9);
        layOut(mount, {"JQVUPDATE_JQV7121_ARM.zip*", "jqvz_arm*", "aaa_jqv_arm*"});
        const KeyScan::UpdateScan scan = KeyScan::scanUpdate(mount, 9);
        QCOMPARE(relative(mount, {scan.autoPackage}), QStringList{"JQVUPDATE_JQV7121_ARM.zip"});
        // Both fields carry the automatic package, while the programs beside it are not collected.
        QCOMPARE(scan.packagePath, scan.autoPackage);
        QVERIFY(scan.programs.isEmpty());
        QVERIFY(scan.found);
        // Elsewhere the same name is an ordinary entry.
        const KeyScan::UpdateScan other = KeyScan::scanUpdate(mount, 7);
        QVERIFY(other.autoPackage.isEmpty());
        // The package is executable, so it counts as a program here. "aaa_jqv_arm" is left out
        // although it contains both words, because the name has to begin with jqv.
        QCOMPARE(other.programs.names, QStringList({"JQVUPDATE_JQV7121_ARM.zip", "jqvz_arm"}));
    }

    void launcher_data()
    {
        QTest::addColumn<int>("machineType");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("arm LaunchGuardian") << 6 << QStringList{"LaunchGuardian*"} << QStringList{"LaunchGuardian"};
        QTest::newRow("arm needs ARM") << 6 << QStringList{"JQV7103_x*", "JQV7103_ARM*"} << QStringList{"JQV7103_ARM"};
        // One file of three survives: the lower-case name fails the exact match, and the ARM build
        // does not count inside a PC key folder.
        QTest::newRow("pc key folder exact case") << 0 << QStringList{"KEY/JQV7103_x*", "KEY/jqv7103_y*", "KEY/JQV7103_ARM*"}
                                                  << QStringList{"KEY/JQV7103_x"};
        QTest::newRow("pc LaunchGuardian in key") << 8 << QStringList{"KEY/LaunchGuardian*", "KEY/launchguardian*"}
                                                  << QStringList{"KEY/LaunchGuardian"};
        QTest::newRow("not executable") << 0 << QStringList{"KEY/LaunchGuardian"} << QStringList{};
        QTest::newRow("pc top-level arm build") << 0 << QStringList{"LaunchGuardian*"} << QStringList{"LaunchGuardian"};
    }
    void launcher()
    {
        QFETCH(int, machineType);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, listed);
        const QString mount = mountFor(machineType);
        layOut(mount, entries);
        const KeyScan::LauncherScan scan = KeyScan::scanLauncher(mount, machineType);
        QCOMPARE(relative(mount, scan.launchers.paths), listed);
    }

    void configs()
    {
        const QString mount = mountFor(0);
        // "x.CFG" fails on its upper-case ending and "a/deep/y.cfg" lies one level too deep.
        // Sorting ignores case, since a plain byte order would put "B" before "a".
        layOut(mount, {"B/Remote.cfg", "a/Remote.cfg", "a/x.CFG", "top.cfg", "a/deep/y.cfg"});
        const KeyScan::CfgScan scan = KeyScan::scanCfg(mount);
        QCOMPARE(relative(mount, scan.configs.paths), QStringList({"a/Remote.cfg", "B/Remote.cfg", "top.cfg"}));
        QVERIFY(scan.keyFolderSeen);
        QCOMPARE(KeyScan::pathsNamed(scan.configs.paths, "Remote.cfg").size(), 2);
    }

    void driver_data()
    {
        QTest::addColumn<int>("machineType");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("offered");
        QTest::newRow("elf on pc") << 0 << "elf" << true;
        QTest::newRow("elf on type 8") << 8 << "elf" << true;
        QTest::newRow("shell script") << 0 << "script" << false;
        QTest::newRow("text") << 1 << "text" << false;
        QTest::newRow("elf on arm") << 2 << "elf" << false;
        QTest::newRow("elf on type 9") << 9 << "elf" << false;
        // The installer runs as root: a copy cut short or zeroed after its header is no program.
        QTest::newRow("elf, first 4 KiB") << 0 << "first 4 KiB" << false;
        // The kind text is also handed to ProgramCopies::damaged(), and driver() branches on its
        // first word, so rewording it here means changing those places too.
        QTest::newRow("elf, zeros after the header") << 0 << "zeros after the header" << false;
    }
    void driver()
    {
        QFETCH(int, machineType);
        QFETCH(QString, kind);
        QFETCH(bool, offered);
        const QString mount = mountFor(machineType);
        const QString path = mount + "/KEY/XDriver";
        // QFile::copy does not create missing folders, so the key folder must exist before the
        // test's own binary is copied in as a genuine ELF program.
        QDir().mkpath(mount + "/KEY");
        if (kind == "elf")
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), path));
        else if (kind.startsWith("first") || kind.startsWith("zeros"))
            TestFiles::write(path, ProgramCopies::damaged(TestFiles::read(QCoreApplication::applicationFilePath()), kind));
        else if (kind == "script")
            TestFiles::write(path, "#!/bin/sh\necho installing\n");
        else
            TestFiles::write(path, "echo installing\n");
        QCOMPARE(KeyScan::findDriver(mount, machineType), offered ? QDir(path).absolutePath() : QString());
    }

    void bios()
    {
        const QString mount = mountFor(0);
        // A and C both qualify and the later one wins. The lower-case "bios" does not match, and
        // the BIOS folder under D is a level too deep.
        layOut(mount, {"A/BIOS/bios.sh", "b/x", "C/BIOS/bios.sh", "C/bios/other", "D/sub/BIOS/"});
        QCOMPARE(relative(mount, {KeyScan::findBios(mount)}), QStringList{"C/BIOS"});
        // The tree above also lies inside "/media/", but seen from there "pc" is the key folder
        // and the BIOS folders sit one level too deep.
        QCOMPARE(KeyScan::findBios(mountFor(3)), QString());
    }

    void screenFile()
    {
        const QString mount = mountFor(0);
        // The file in the mount itself is passed over, and of the two key folders the last one
        // wins.
        layOut(mount, {"A/rotazione.txt", "B/rotazione.txt", "rotazione.txt"});
        QCOMPARE(relative(mount, {KeyScan::findScreenFile(mount)}), QStringList{"B/rotazione.txt"});
    }

    void keyChange_data()
    {
        QTest::addColumn<QStringList>("entries");
        // Held as int so that the enum needs no metatype registration for QFETCH.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << QStringList{} << int(KeyScan::KeyChange::Removed) << "";
        QTest::newRow("hidden only") << QStringList{".trash/"} << int(KeyScan::KeyChange::Removed) << "";
        QTest::newRow("files only") << QStringList{"note.txt"} << int(KeyScan::KeyChange::Nothing) << "";
        // With several keys the first in order is reported, unlike packages and BIOS folders,
        // where the last wins. The path keeps its closing slash.
        QTest::newRow("two keys") << QStringList{"zeta/", "Alpha/", "beta/"} << int(KeyScan::KeyChange::Inserted) << "Alpha/";
    }
    void keyChange()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, kind);
        QFETCH(QString, key);
        const QString mount = mountFor(0);
        layOut(mount, entries);
        const KeyScan::KeyChange change = KeyScan::keyChange(mount);
        QCOMPARE(int(change.kind), kind);
        QCOMPARE(relative(mount, {change.keyPath}).value(0), key);
    }

    // The desktop mounting and unmounting a key, seen through a real watcher on the folder.
    void watchedKeyComesAndGoes()
    {
        const QString mount = mountFor(0);
        // The folder must exist before the watcher is built, because QFileSystemWatcher cannot
        // watch a path that is not there.
        QDir().mkpath(mount);
        QFileSystemWatcher watcher({mount});
        QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);

        QVERIFY(QDir().mkdir(mount + "/USB DISK"));
        // The notification arrives through the event loop, which wait() runs, so a change made
        // just before this call is not missed. It returns false after five seconds without a
        // signal.
        QVERIFY(changed.wait(5000));
        KeyScan::KeyChange change = KeyScan::keyChange(changed.last().at(0).toString());
        QCOMPARE(change.kind, KeyScan::KeyChange::Inserted);
        QCOMPARE(change.keyPath, QDir(mount).absolutePath() + "/USB DISK/");

        // Drops the insertion signals, so last() below can only refer to the removal.
        changed.clear();
        QVERIFY(QDir().rmdir(mount + "/USB DISK"));
        QVERIFY(changed.wait(5000));
        // The signal names just the watched folder; whether a key came or went is read from what
        // the folder holds now, which is nothing.
        change = KeyScan::keyChange(changed.last().at(0).toString());
        QCOMPARE(change.kind, KeyScan::KeyChange::Removed);
    }
};

VM_TEST_MAIN(TestKeyScan)
#include "tst_keyscan.moc"
