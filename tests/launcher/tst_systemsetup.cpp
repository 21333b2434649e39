// System set-up of the PC and ARM panels against the recording command runner on a
// temporary root: which files and markers each start leaves, which commands it runs, and
// that a failed copy into the system is tried again at the next start.
#include "armsystemsetup.h"
#include "locations.h"
#include "pcsystemsetup.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "zipwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

// Maps a path of the panel into the temporary root. The expected command lines are built with it
// too, because the recorded commands carry the mapped paths.
QString at(const QString &machinePath)
{
    return Locations::path(machinePath);
}

// True when every expected line occurs in lines, in this order (others may come between).
bool inOrder(const QStringList &lines, const QStringList &expected, QString *missing)
{
    // The search resumes just past the last match, so a line expected twice must occur twice. With
    // lines a, b, a the expected pair a, a matches at 0 and 2, while b, a, b fails: after 1 and 2
    // nothing is left to search.
    int from = 0;
    for (const QString &want : expected) {
        const int i = lines.indexOf(want, from);
        if (i < 0) {
            *missing = want;
            return false;
        }
        from = i + 1;
    }
    return true;
}

// Counts only commands that were started detached. The same line run and waited for is not
// counted, so this tells the two ways of starting a reboot apart.
int countDetached(const FakeCommandRunner &runner, const QString &line)
{
    int n = 0;
    for (const RecordedCommand &c : runner.calls())
        if (c.kind == RecordedCommand::Detached && c.line() == line)
            ++n;
    return n;
}

// Qt reports the rights of the owner and those of the current user as separate bits. The tests
// compare for equality, so both sets have to be named, although 0755 has only one digit for them.
QFile::Permissions mode755()
{
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
           | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup
           | QFile::ReadOther | QFile::ExeOther;
}

} // namespace

// Each test stands for one or more starts of the launcher. The helpers build a new set-up object
// at each call, so calling one twice in a test plays the next start on the files that the first
// one left. QtTest runs the private slots in the order of their declaration and takes the rows of
// a test from the slot of the same name with _data added.
class TestSystemSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void freshPcInstallsEverything();
    void secondStartOnlyRefreshesBootCleanup();
    void failedBootScriptCopyRepeats();
    void grubRunsAgainWhenItsStagingCopyIsGone();
    void failedSwapCopyLeavesNoMarker();
    void existingDesktopEntryIsKept();
    void failedFallbackCopyLeavesNoMarker();
    void sftpPlaceholderInstallsNothing();
    void sftpPackagesEachOneArgument();
    void damagedSftpArchiveIsTriedAgain();

    void bootScriptWithVersionLineIsKept_data();
    void bootScriptWithVersionLineIsKept();
    void missingBootScriptIsInstalled_data();
    void missingBootScriptIsInstalled();
    void failedBootScriptMoveIsReported();
    void armFallbackReinstalledWithoutMarker();
    void armWatchdogChmodFailureLeavesNoMarker();
    void zipToolPlaceholderInstallsNothing();

    void embeddedFilesAsInstalled();

private:
    // The default empty archive stands for a build that was given no SFTP packages.
    PcSystemSetup pcSetup(QByteArray sftpZip = {});
    // False makes the embedded launcher empty, as in a build that was given none.
    ArmSystemSetup armSetup(bool withLauncher = true);

    FakeCommandRunner &runner() { return TestEnvironment::current().runner(); }
    QStringList m_log;
};

void TestSystemSetup::init()
{
    TestEnvironment::current().freshRoot();
    runner().reset(); // no canned answer of an earlier test
    m_log.clear();
    // The PC set-up stages its files in this folder, so it is there before a test starts.
    QDir().mkpath(at(QStringLiteral("/home/pc/ZELVO")));
}

// Only the SFTP archive is replaced. The other files are the ones embedded in the launcher, so the
// tests see their real contents. The archive is captured by value, because the lambda is used
// after this function has returned.
PcSystemSetup TestSystemSetup::pcSetup(QByteArray sftpZip)
{
    PcSystemSetup::Services services;
    services.writeLog = [this](const QString &text) { m_log << text; };
    services.embedded = [sftpZip](const QString &name) {
        if (name == QLatin1String("SFTPd.zip"))
            return sftpZip;
        return SetupFiles::readEmbedded(name);
    };
    return PcSystemSetup(services);
}

ArmSystemSetup TestSystemSetup::armSetup(bool withLauncher)
{
    ArmSystemSetup::Services services;
    services.writeLog = [this](const QString &text) { m_log << text; };
    services.embedded = [withLauncher](const QString &name) {
        // The literal is split after \x7f because E is a hex digit and would otherwise be taken
        // into the escape.
        if (name == QLatin1String("LaunchGuardian_ARM"))
            return withLauncher ? QByteArray("\x7f" "ELF arm launcher") : QByteArray();
        if (name == QLatin1String("zip"))
            return QByteArray();
        return SetupFiles::readEmbedded(name);
    };
    return ArmSystemSetup(services);
}

// Runs the whole PC set-up on an empty root and checks its three traces: the files it leaves, the
// commands in their order and the log.
void TestSystemSetup::freshPcInstallsEverything()
{
    pcSetup().runAll();

    const QString zelvo = at(QStringLiteral("/home/pc/ZELVO"));
    const QString def = zelvo + QStringLiteral("/Default");
    // The markers of the same name in the two folders are separate files with their own contents:
    // up_2.txt holds 2 in Default and 1 in the folder above.
    QCOMPARE(TestFiles::read(def + QStringLiteral("/up_1.txt")), QByteArray("1"));
    QCOMPARE(TestFiles::read(def + QStringLiteral("/up_2.txt")), QByteArray("2"));
    QCOMPARE(TestFiles::read(zelvo + QStringLiteral("/up_1.txt")), QByteArray("1"));
    QCOMPARE(TestFiles::read(zelvo + QStringLiteral("/up_2.txt")), QByteArray("1"));
    QCOMPARE(TestFiles::read(def + QStringLiteral("/def.txt")), QByteArray("JQV7103_0093_DEFAULT\n"));
    // These staged copies must stay after they have been copied into the system, because later
    // starts look at them. Without the grub one, for example, the grub step runs again.
    for (const QString &f : {QStringLiteral("/sysctl.conf"), QStringLiteral("/apport"),
                             QStringLiteral("/grub"), QStringLiteral("/zelvo-login.sh")})
        QVERIFY2(QFileInfo::exists(zelvo + f), qPrintable(f));
    for (const QString &script : {def + QStringLiteral("/upSudoers.sh"), def + QStringLiteral("/zelvo.sh"),
                                  at(QStringLiteral("/home/pc/zelvo.sh"))})
        QCOMPARE(QFileInfo(script).permissions(), mode755());
    QVERIFY(QFileInfo::exists(at(QStringLiteral("/home/pc/sudo.desktop"))));
    QVERIFY(QFileInfo::exists(def + QStringLiteral("/sudo.desktop")));

    QString missing;
    // Only the order is fixed here, and other commands may come between. A file has to be in place
    // before its owner and mode are set, and the grub file before update-grub reads it.
    const QStringList expected{
        QStringLiteral("sudo mv %1/rc.local %2").arg(zelvo, at(QStringLiteral("/etc/rc.local"))),
        QStringLiteral("sudo chmod 555 %1").arg(at(QStringLiteral("/etc/rc.local"))),
        QStringLiteral("sudo chown root:root %1").arg(def),
        QStringLiteral("sudo chmod 0755 %1").arg(def),
        QStringLiteral("sudo cp %1/LaunchGuardian %2/JQV7103").arg(zelvo, def),
        QStringLiteral("sudo chown root:root %1/JQV7103").arg(def),
        QStringLiteral("sudo chmod 0755 %1/JQV7103").arg(def),
        QStringLiteral("sudo %1/upSudoers.sh").arg(def),
        QStringLiteral("sudo cp %1 %2").arg(at(QStringLiteral("/home/pc/sudo.desktop")),
                                           at(QStringLiteral("/home/pc/.config/autostart/sudo.desktop"))),
        QStringLiteral("sudo chmod 0755 %1").arg(at(QStringLiteral("/home/pc/zelvo.sh"))),
        QStringLiteral("sudo cp %1/zelvo-login.sh %2").arg(zelvo, at(QStringLiteral("/etc/init.d"))),
        QStringLiteral("sudo ln -sv %1 %2").arg(at(QStringLiteral("/etc/init.d/zelvo-login.sh")),
                                               at(QStringLiteral("/etc/rc2.d/S06zelvo-login.sh"))),
        QStringLiteral("sudo cp %1/grub %2").arg(zelvo, at(QStringLiteral("/etc/default/grub"))),
        QStringLiteral("sudo update-grub"),
        QStringLiteral("sudo cp %1/sysctl.conf %2").arg(zelvo, at(QStringLiteral("/etc/sysctl.conf"))),
        QStringLiteral("sudo cp %1/apport %2").arg(zelvo, at(QStringLiteral("/etc/default/apport"))),
    };
    QVERIFY2(inOrder(runner().lines(), expected, &missing), qPrintable(missing));
    // One of the two belongs to the grub step, which asks for a single reboot when it runs again
    // by itself.
    QCOMPARE(countDetached(runner(), QStringLiteral("sudo reboot")), 2);
    // No command may open a file to writing by everyone.
    for (const QString &line : runner().lines())
        QVERIFY2(!line.contains(QLatin1String("777")), qPrintable(line));
    QVERIFY(m_log.contains(QStringLiteral("END Service Login")));
    QVERIFY(m_log.contains(QStringLiteral("Update file grub OK")));
    QVERIFY(m_log.contains(QStringLiteral("Update file swap OK")));
    QVERIFY(m_log.contains(QStringLiteral("Update file apport OK")));
}

// The whole list is compared, so a single repeated step would fail the test. The boot clean-up is
// the only one that runs at each start; the others are held back by the files of the first.
void TestSystemSetup::secondStartOnlyRefreshesBootCleanup()
{
    pcSetup().runAll();
    runner().clear();
    m_log.clear();

    pcSetup().runAll();

    const QString zelvo = at(QStringLiteral("/home/pc/ZELVO"));
    QCOMPARE(runner().lines(),
             QStringList({QStringLiteral("sudo mv %1/rc.local %2").arg(zelvo, at(QStringLiteral("/etc/rc.local"))),
                          QStringLiteral("sudo chmod 555 %1").arg(at(QStringLiteral("/etc/rc.local")))}));
}

void TestSystemSetup::failedBootScriptCopyRepeats()
{
    // The canned answer is found by the full command line, so this text must match what the set-up
    // runs, character for character.
    const QString copy = QStringLiteral("sudo cp %1 %2")
                             .arg(at(QStringLiteral("/home/pc/ZELVO/zelvo-login.sh")),
                                  at(QStringLiteral("/etc/init.d")));
    runner().setOutput(copy, {}, 1);
    pcSetup().updateLogin();
    QCOMPARE(m_log, QStringList({QStringLiteral("Start update Login Service"),
                                 QStringLiteral("Errore copia Login Serice")}));
    // Neither the marker nor the staged script may stay after the failure, or the next start could
    // take the step as done. The link is not made either, as it would point at a script that was
    // not copied.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/up_1.txt"))));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/zelvo-login.sh"))));
    QVERIFY(!runner().lines().join('\n').contains(QLatin1String("ln -sv")));

    runner().clear();
    // Answers the same command with exit code 0 now, so this start can finish the step and write
    // its marker.
    runner().setOutput(copy, {}, 0);
    pcSetup().updateLogin();
    QVERIFY(runner().lines().contains(copy));
    QCOMPARE(TestFiles::read(at(QStringLiteral("/home/pc/ZELVO/up_1.txt"))), QByteArray("1"));
}

// The staged copy doubles as the record that the step was done. With it deleted, the next start
// treats grub as not yet set up and runs the step again, and the other steps add no second reboot.
void TestSystemSetup::grubRunsAgainWhenItsStagingCopyIsGone()
{
    pcSetup().runAll();
    QFile::remove(at(QStringLiteral("/home/pc/ZELVO/grub")));
    runner().clear();

    pcSetup().runAll();

    QVERIFY(runner().lines().contains(QStringLiteral("sudo update-grub")));
    QCOMPARE(countDetached(runner(), QStringLiteral("sudo reboot")), 1);
}

void TestSystemSetup::failedSwapCopyLeavesNoMarker()
{
    const QString copy = QStringLiteral("sudo cp %1 %2")
                             .arg(at(QStringLiteral("/home/pc/ZELVO/sysctl.conf")),
                                  at(QStringLiteral("/etc/sysctl.conf")));
    runner().setOutput(copy, {}, 1);
    pcSetup().updateSwap();
    QCOMPARE(m_log, QStringList{QStringLiteral("Errore update Swap")});
    // The staged file is removed when its copy into the system fails, because its presence would
    // tell the next start that the swap setting is in place. The reboot is left out too, as there
    // is nothing new to load.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/sysctl.conf"))));
    QCOMPARE(countDetached(runner(), QStringLiteral("sudo reboot")), 0);

    runner().clear();
    pcSetup().updateSwap();
    QVERIFY(runner().lines().contains(copy));
}

// An entry that is already there keeps its contents, but it is still copied to the autostart
// folder. The step skips the writing and not the installing.
void TestSystemSetup::existingDesktopEntryIsKept()
{
    TestFiles::write(at(QStringLiteral("/home/pc/sudo.desktop")), "mine");
    pcSetup().upDateTouch();
    QCOMPARE(TestFiles::read(at(QStringLiteral("/home/pc/sudo.desktop"))), QByteArray("mine"));
    QVERIFY(runner().lines().contains(
        QStringLiteral("sudo cp %1 %2").arg(at(QStringLiteral("/home/pc/sudo.desktop")),
                                           at(QStringLiteral("/home/pc/.config/autostart/sudo.desktop")))));
}

void TestSystemSetup::failedFallbackCopyLeavesNoMarker()
{
    const QString def = at(QStringLiteral("/home/pc/ZELVO/Default"));
    runner().setOutput(QStringLiteral("sudo cp %1 %2/JQV7103")
                           .arg(at(QStringLiteral("/home/pc/ZELVO/LaunchGuardian")), def),
                       {}, 1);
    pcSetup().upDateTouch();
    QVERIFY(m_log.contains(QStringLiteral("Errore copia Default")));
    // Only up_1.txt depends on the copy of the launcher. up_2.txt is written all the same, so the
    // two cannot be used in place of each other.
    QVERIFY(!QFileInfo::exists(def + QStringLiteral("/up_1.txt")));
    QVERIFY(QFileInfo::exists(def + QStringLiteral("/up_2.txt")));
}

// An empty archive is logged by name and then left alone. No SFTP folder may appear, since an
// existing one makes later starts skip the installation.
void TestSystemSetup::sftpPlaceholderInstallsNothing()
{
    pcSetup().updateSFTP();
    QVERIFY(runner().lines().isEmpty());
    QCOMPARE(m_log.size(), 1);
    QVERIFY(m_log.first().contains(QLatin1String("SFTPd.zip")));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/SFTP"))));
}

namespace {
// Builds an archive with three packages and one other file. The contents are numbered out of step
// with the names, so a check of one file's contents shows that it was unpacked under its own name.
// Returns an empty array when the archive can't be written.
QByteArray sftpArchive()
{
    const QString path = TestEnvironment::current().root() + QStringLiteral("/sftp.zip");
    ZipWriter zip(path);
    zip.addFile(QStringLiteral("SFTP/libssh-dev_0.6.3-4.3_amd64.deb"), "deb 2");
    zip.addFile(QStringLiteral("SFTP/libssl-dev_1.0.2g-1ubuntu4_amd64.deb"), "deb 3");
    zip.addFile(QStringLiteral("SFTP/libssl-doc_1.0.2g-1ubuntu4_all.deb"), "deb 1");
    zip.addFile(QStringLiteral("SFTP/readme.txt"), "not a package");
    return zip.commit() ? TestFiles::read(path) : QByteArray();
}
} // namespace

void TestSystemSetup::sftpPackagesEachOneArgument()
{
    const QByteArray archive = sftpArchive();
    QVERIFY(!archive.isEmpty());
    pcSetup(archive).updateSFTP();
    const QString folder = at(QStringLiteral("/home/pc/ZELVO/SFTP"));
    // All packages go to a single dpkg call, which lets it settle the dependencies between them.
    // Each path is an argument of its own and the readme is left out.
    QCOMPARE(runner().calls().size(), 1);
    const RecordedCommand dpkg = runner().calls().first();
    QCOMPARE(dpkg.program, QStringLiteral("sudo"));
    QCOMPARE(dpkg.arguments,
             QStringList({"dpkg", "-i", folder + "/libssh-dev_0.6.3-4.3_amd64.deb",
                          folder + "/libssl-dev_1.0.2g-1ubuntu4_amd64.deb",
                          folder + "/libssl-doc_1.0.2g-1ubuntu4_all.deb"}));
    QCOMPARE(TestFiles::read(folder + QStringLiteral("/libssl-doc_1.0.2g-1ubuntu4_all.deb")), QByteArray("deb 1"));
    // Nothing of the unpacking is left beside the programs.
    QCOMPARE(QDir(at(QStringLiteral("/home/pc/ZELVO"))).entryList({QStringLiteral(".SFTP*")},
                                                                   QDir::AllEntries | QDir::Hidden),
             QStringList());

    runner().clear();
    // The folder left by the first start is enough to skip the step, even though the same archive
    // is offered again.
    pcSetup(archive).updateSFTP();
    QVERIFY(runner().calls().isEmpty());
}

void TestSystemSetup::damagedSftpArchiveIsTriedAgain()
{
    const QByteArray archive = sftpArchive();
    // A zip file keeps its directory of entries at the end, so the first half alone can't be
    // opened as an archive. The folder must not be left behind, or the complete archive offered
    // next would be skipped.
    pcSetup(archive.left(archive.size() / 2)).updateSFTP();
    QVERIFY(runner().calls().isEmpty());
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/SFTP"))));

    pcSetup(archive).updateSFTP();
    QCOMPARE(runner().calls().size(), 1);
    QVERIFY(QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/SFTP"))));
}

// The tag at the start is all that counts. The version is not compared, and "#version" alone,
// without a semicolon or a line break, is enough.
void TestSystemSetup::bootScriptWithVersionLineIsKept_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("ours") << QByteArray("#version;SD 0.0.0.0\necho old\n");
    QTest::newRow("any version") << QByteArray("#version;SD 9.9\n");
    QTest::newRow("bare tag") << QByteArray("#version");
}

void TestSystemSetup::bootScriptWithVersionLineIsKept()
{
    QFETCH(QByteArray, script);
    TestFiles::write(at(QStringLiteral("/etc/rcS.d/S99StartUpZelvo.sh")), script);
    // Success without a command or a log line means that nothing was done. This holds while no
    // newer script is staged; a staged one replaces even a script with a version line.
    QVERIFY(armSetup().updateS99());
    QVERIFY(runner().lines().isEmpty());
    QVERIFY(m_log.isEmpty());
    QCOMPARE(TestFiles::read(at(QStringLiteral("/etc/rcS.d/S99StartUpZelvo.sh"))), script);
}

void TestSystemSetup::missingBootScriptIsInstalled_data()
{
    QTest::addColumn<QByteArray>("installed"); // empty: none
    QTest::addColumn<QByteArray>("staged");    // left by an update package; empty: none
    QTest::addColumn<QByteArray>("expected");  // the first 20 bytes of the boot script afterwards
    QTest::newRow("missing") << QByteArray() << QByteArray() << QByteArray("#version;SD 0.0.0.0\n");
    // This array is empty but not null, so the test writes a file of zero bytes. The row above has
    // a null array and writes no file.
    QTest::newRow("empty") << QByteArray("\0", 0) << QByteArray() << QByteArray("#version;SD 0.0.0.0\n");
    QTest::newRow("stale, a newer one staged") << QByteArray("#version;SD 0.0.0.0\nold")
                                                << QByteArray("#version;SD 2.0.0.0\nnew")
                                                << QByteArray("#version;SD 2.0.0.0\nnew");
    QTest::newRow("missing, a newer one staged") << QByteArray() << QByteArray("#version;SD 2.0.0.0\nnew")
                                                  << QByteArray("#version;SD 2.0.0.0\nnew");
}

// Written by temporary file and rename in its own folder: no move from another file system
// that a power cut could leave empty.
void TestSystemSetup::missingBootScriptIsInstalled()
{
    QFETCH(QByteArray, installed);
    QFETCH(QByteArray, staged);
    QFETCH(QByteArray, expected);
    const QString boot = at(QStringLiteral("/etc/rcS.d/S99StartUpZelvo.sh"));
    QDir().mkpath(QFileInfo(boot).absolutePath());
    // Tests for null and not for empty, which keeps the missing script and the empty one apart.
    if (!installed.isNull())
        TestFiles::write(boot, installed);
    if (!staged.isEmpty())
        TestFiles::write(at(QStringLiteral("/home/pc/ZELVO/S99StartUpZelvo.sh")), staged);
    QVERIFY(armSetup().updateS99());
    QVERIFY(runner().lines().isEmpty());
    QCOMPARE(m_log, QStringList{QStringLiteral("UPDATE S99Service file OK")});
    QCOMPARE(TestFiles::read(boot).left(20), expected.left(20));
    QCOMPARE(QFileInfo(boot).permissions() & QFileDevice::ExeOwner, QFileDevice::ExeOwner);
    // The staged script is used up by the installation. If it stayed, the next start would find it
    // and install it again.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/S99StartUpZelvo.sh"))));
    // Hidden entries are listed as well, so a temporary file left beside the script would show up
    // here.
    QCOMPARE(QDir(QFileInfo(boot).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("S99StartUpZelvo.sh")});
}

void TestSystemSetup::failedBootScriptMoveIsReported()
{
    // A file where the boot scripts' folder should be: nothing can be written there.
    TestFiles::write(at(QStringLiteral("/etc/rcS.d")), "not a folder");
    // The failure has to reach the caller as well as the log, and no staged script may be left
    // behind by the attempt.
    QVERIFY(!armSetup().updateS99());
    QCOMPARE(m_log, QStringList{QStringLiteral("UPDATE S99Service file ERROR")});
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/S99StartUpZelvo.sh"))));
}

// Plays three starts: a first installation, one that finds its marker and does nothing, and one
// without the marker. The last must replace the launcher even though a file of that name exists,
// because the marker alone decides.
void TestSystemSetup::armFallbackReinstalledWithoutMarker()
{
    const QString def = at(QStringLiteral("/home/pc/Default"));
    armSetup().upDateTouchARM();
    QCOMPARE(TestFiles::read(def + QStringLiteral("/up_1.txt")), QByteArray("1"));
    QCOMPARE(TestFiles::read(def + QStringLiteral("/LaunchGuardian")), QByteArray("\x7f" "ELF arm launcher"));
    QCOMPARE(QFileInfo(at(QStringLiteral("/home/pc/zelvo.sh"))).permissions(), mode755());

    runner().clear();
    armSetup().upDateTouchARM();
    QVERIFY(runner().lines().isEmpty());

    QFile::remove(def + QStringLiteral("/up_1.txt"));
    TestFiles::write(def + QStringLiteral("/LaunchGuardian"), "stale");
    armSetup().upDateTouchARM();
    // On the ARM panel the commands run without sudo, and the fallback folder lies directly under
    // the home folder.
    QCOMPARE(runner().lines(),
             QStringList({QStringLiteral("chmod 0755 %1/LaunchGuardian").arg(def),
                          QStringLiteral("chmod 0755 %1").arg(at(QStringLiteral("/home/pc/zelvo.sh")))}));
    QCOMPARE(TestFiles::read(def + QStringLiteral("/LaunchGuardian")), QByteArray("\x7f" "ELF arm launcher"));
    QVERIFY(QFileInfo::exists(def + QStringLiteral("/up_1.txt")));
}

void TestSystemSetup::armWatchdogChmodFailureLeavesNoMarker()
{
    // The chmod of the watchdog script is one of the last commands of the step. Its failure must
    // still hold back the marker, so that the next start does the whole step again.
    runner().setOutput(QStringLiteral("chmod 0755 %1").arg(at(QStringLiteral("/home/pc/zelvo.sh"))), {}, 1);
    armSetup().upDateTouchARM();
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/Default/up_1.txt"))));

    runner().clear();
    m_log.clear();
    // Without an embedded launcher the step ends with one log line that names it, and again no
    // marker is written.
    armSetup(false).upDateTouchARM();
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/Default/up_1.txt"))));
    QCOMPARE(m_log.size(), 1);
    QVERIFY(m_log.first().contains(QLatin1String("LaunchGuardian_ARM")));
}

void TestSystemSetup::zipToolPlaceholderInstallsNothing()
{
    armSetup().checkZip();
    QVERIFY(runner().lines().isEmpty());
    QCOMPARE(m_log.size(), 1);
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/zip"))));

    // Once the system has its own zip, the missing embedded tool no longer matters and nothing is
    // logged.
    TestFiles::write(at(QStringLiteral("/usr/bin/zip")), "zip");
    m_log.clear();
    armSetup().checkZip();
    QVERIFY(m_log.isEmpty());
}

// The lines other programs and the boot rely on, in the files as the launcher carries them.
void TestSystemSetup::embeddedFilesAsInstalled()
{
    const QByteArray watchdog = SetupFiles::readEmbedded(QStringLiteral("zelvo.sh"));
    QVERIFY(watchdog.startsWith("#!/bin/bash\n#versione 2\n"));
    QVERIFY(watchdog.contains("sleep 20"));
    QVERIFY(SetupFiles::readEmbedded(QStringLiteral("S99StartUpZelvo.sh")).startsWith("#version;SD 0.0.0.0\n"));
    QVERIFY(SetupFiles::readEmbedded(QStringLiteral("sudo.desktop")).contains("Exec=/home/pc/zelvo.sh &\n"));
    // The line breaks on both sides pin a whole line, so a setting that is commented out or has
    // more text after it would not match.
    QVERIFY(SetupFiles::readEmbedded(QStringLiteral("sysctl.conf")).contains("\nvm.swappiness = 5\n"));
    QVERIFY(SetupFiles::readEmbedded(QStringLiteral("apport")).contains("\nenabled=0\n"));
    const QByteArray sudoers = SetupFiles::readEmbedded(QStringLiteral("upSudoers.sh"));
    QVERIFY(sudoers.contains("visudo -c"));
    // This is the path to which the PC set-up copies the launcher and where it makes root the
    // owner. If one of the two paths changes, the other has to follow.
    QVERIFY(sudoers.contains("NOPASSWD: /home/pc/ZELVO/Default/JQV7103"));
    // Build inputs not given to this build are empty placeholders.
    QVERIFY(QFile::exists(QStringLiteral(":/SFTPd.zip")));
    // Checks only that the resource exists under this name. Its contents may be empty, which the
    // set-up handles as nothing to install.
    QVERIFY(QFile::exists(QStringLiteral(":/LaunchGuardian_ARM")));
}

VM_TEST_MAIN(TestSystemSetup)
#include "tst_systemsetup.moc"
