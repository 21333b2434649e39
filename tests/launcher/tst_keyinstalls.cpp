// The installs from a service key on the test's own programs folder: front-end programs,
// launcher builds and update packages made by the test with libzip (passwords, comments,
// damaged and hostile archives). No script is ever run: the runner only records.
#include "frontendinstall.h"
#include "keyscan.h"
#include "launcherselfupdate.h"
#include "locations.h"
#include "programcopies.h"
#include "selfupdatescript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "updatepackage.h"
#include "zipwriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(UpdatePackage::Outcome)

namespace {

const QByteArray kPassword = "JQV7103test-suffix-16ch";
const QByteArray kPassword2 = kPassword + "_2";

// What a job reported, in order, one list per channel.
struct Recorded
{
    QStringList log, status, notes;
    KeyJobReport report()
    {
        KeyJobReport r;
        r.log = [this](const QString &t) { log << t; };
        r.status = [this](const QString &t) { status << t; };
        r.note = [this](const QString &t) { notes << t; };
        r.pause = [](int) {};
        return r;
    }
};

QString zelvo(const QString &name = QString())
{
    return name.isEmpty() ? Locations::zelvo() : Locations::zelvo() + QLatin1Char('/') + name;
}

quint32 modeOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0xffffffff;
    return st.st_mode & 07777;
}

// Every path below a folder with its content and mode, so "nothing changed" is one comparison.
QStringList snapshot(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel = QDir(folder).relativeFilePath(info.filePath());
        if (info.isDir())
            out << rel + QLatin1Char('/');
        else
            out << rel + QLatin1Char('=') + QString::fromLatin1(TestFiles::read(info.filePath()).toHex())
                       + QLatin1Char(' ') + QString::number(modeOf(info.filePath()), 8);
    }
    out.sort();
    return out;
}

QStringList detachedLines()
{
    QStringList out;
    for (const RecordedCommand &c : TestEnvironment::current().runner().calls())
        if (c.kind == RecordedCommand::Detached)
            out << c.line();
    return out;
}

void installedPrograms()
{
    TestFiles::write(zelvo("JQVMORVANE"), "old front end");
    TestFiles::write(zelvo("LaunchGuardian"), "old launcher");
    TestFiles::write(zelvo("QMZ/Config/Config.ini"), "old config");
}

// A package as the maker builds it: the programs, a boot script and a file in a folder.
QString makePackage(const QString &machinePath, const QByteArray &comment, const QByteArray &password,
                    ZipWriter::Encryption method = ZipWriter::Encryption::ZipCrypto)
{
    const QString path = Locations::path(machinePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ZipWriter w(path);
    w.setPassword(password, method);
    if (!comment.isNull())
        w.setComment(comment);
    w.addFile("JQVMORVANE", "new front end", 0644);
    w.addFile("LaunchGuardian_Temp", "new launcher", 0755);
    w.addFile("S99StartUpZelvo.sh", "boot script", 0755);
    w.addFile("QMZ/Config/Config.ini", "new config");
    return w.commit() ? path : QString();
}

} // namespace

class TestKeyInstalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_frontEnd = ProgramCopies::frontEnd();
        QVERIFY2(!m_frontEnd.isEmpty(), FRONTEND_BINARY);
    }

    void init()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().runner().clear();
        QDir().mkpath(Locations::home());
    }

    // Front-end program installs -------------------------------------------------------

    void sameNameTwiceInstallsBothInOrder()
    {
        installedPrograms();
        const QString a = Locations::path("/media/pc/A/JQV7104_X");
        const QString b = Locations::path("/media/pc/B/JQV7104_X");
        TestFiles::write(a, "#!/bin/sh\n# from key A\n");
        TestFiles::write(b, "#!/bin/sh\n# from key B\n");
        TestFiles::write(Locations::path("/media/pc/B/JQV7104_Y"), "other");
        Recorded rec;
        QStringList packages;
        FrontEndInstall::installTapped("JQV7104_X", {a, b, Locations::path("/media/pc/B/JQV7104_Y")},
                                       rec.report(), [&](const QString &p) { packages << p; });
        QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")), QByteArray("#!/bin/sh\n# from key B\n"));
        QCOMPARE(modeOf(zelvo("JQVMORVANE")), 0755u);
        QCOMPARE(rec.log, QStringList({"UPDATE JQV7104_X", "UPDATE JQV7104_X OK", "UPDATE JQV7104_X",
                                       "UPDATE JQV7104_X OK"}));
        QCOMPARE(rec.status.first(), QStringLiteral("UPDATE..."));
        QCOMPARE(rec.status.last(), QStringLiteral("UPDATE OK"));
        QCOMPARE(rec.notes.mid(0, 2), QStringList({"\nUPDATE JQV7104_X", "\nUPDATE OK JQV7104_X"}));
        QVERIFY(packages.isEmpty());
        // Nothing but the program changed in the programs folder.
        QCOMPARE(QDir(zelvo()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"JQVMORVANE", "LaunchGuardian", "QMZ"}));
    }

    void zipGoesToThePackageInstall_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("package");
        QTest::newRow(".zip") << "jqvupdate.zip" << true;
        QTest::newRow("upper-case ZIP") << "JQVUPDATE.ZIP" << true;
        QTest::newRow("mixed-case Zip") << "jqvupdate_2.Zip" << true;
        QTest::newRow("script") << "JQV7104_run" << false;
    }
    void zipGoesToThePackageInstall()
    {
        QFETCH(QString, name);
        QFETCH(bool, package);
        installedPrograms();
        const QString path = Locations::path("/media/pc/KEY/") + name;
        TestFiles::write(path, "#!/bin/sh\nprogram bytes\n");
        Recorded rec;
        QStringList started;
        FrontEndInstall::installTapped(name, {path}, rec.report(), [&](const QString &p) { started << p; });
        QCOMPARE(started, package ? QStringList{path} : QStringList{});
        QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")),
                 package ? QByteArray("old front end") : QByteArray("#!/bin/sh\nprogram bytes\n"));
    }

    void failedCopyKeepsTheOldProgram()
    {
        installedPrograms();
        const QString gone = Locations::path("/media/pc/KEY/JQV7104_X"); // the key was pulled
        Recorded rec;
        FrontEndInstall::installTapped("JQV7104_X", {gone}, rec.report(), {});
        QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")), QByteArray("old front end"));
        QCOMPARE(rec.status.last(), QStringLiteral("UPDATE ERROR"));
        QCOMPARE(rec.notes.last(), QStringLiteral("\nUPDATE ERROR JQV7104_X: not a regular file"));
        QCOMPARE(rec.log.last(), QStringLiteral("UPDATE JQV7104_X REFUSED: not a regular file"));
        QCOMPARE(QDir(zelvo()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"JQVMORVANE", "LaunchGuardian", "QMZ"}));
    }

    // The built front end from the key menu: whole it is installed; cut short or zeroed after
    // its header it is refused with its reason and the installed program stays byte for byte.
    void damagedFrontEnd_data()
    {
        ProgramCopies::addRows(m_frontEnd);
    }
    void damagedFrontEnd()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        installedPrograms();
        const QStringList before = snapshot(zelvo());
        const QString src = Locations::path("/media/pc/KEY/JQV7104_X");
        TestFiles::write(src, ProgramCopies::damaged(m_frontEnd, kind));
        Recorded rec;
        FrontEndInstall::installTapped("JQV7104_X", {src}, rec.report(), {});
        if (reason.isEmpty()) {
            QVERIFY(TestFiles::read(zelvo("JQVMORVANE")) == m_frontEnd);
            QCOMPARE(rec.status.last(), QStringLiteral("UPDATE OK"));
            return;
        }
        QCOMPARE(snapshot(zelvo()), before);
        QCOMPARE(rec.status.last(), QStringLiteral("UPDATE ERROR"));
        QCOMPARE(rec.log.last(), "UPDATE JQV7104_X REFUSED: " + reason);
        QCOMPARE(rec.notes.last(), "\nUPDATE ERROR JQV7104_X: " + reason);
        QVERIFY(TestEnvironment::current().runner().calls().isEmpty());
    }

    // A link planted where the program goes is replaced, not written through.
    void linkAtTheProgramIsReplaced()
    {
        TestFiles::write(Locations::path("/etc/victim"), "system file");
        QDir().mkpath(zelvo());
        QVERIFY(QFile::link(Locations::path("/etc/victim"), zelvo("JQVMORVANE")));
        const QString src = Locations::path("/media/pc/KEY/JQV7104_X");
        TestFiles::write(src, "#!/bin/sh\n");
        Recorded rec;
        QVERIFY(FrontEndInstall::install(src, rec.report()));
        QVERIFY(!QFileInfo(zelvo("JQVMORVANE")).isSymLink());
        QCOMPARE(TestFiles::read(Locations::path("/etc/victim")), QByteArray("system file"));
    }

    // Launcher self-update ---------------------------------------------------------------

    void selfUpdate_data()
    {
        QTest::addColumn<bool>("pc");
        QTest::addColumn<QString>("started");
        QTest::newRow("pc") << true << "sudo %1/updateGuardian";
        QTest::newRow("arm") << false << "%1/updateGuardian_arm";
    }
    void selfUpdate()
    {
        QFETCH(bool, pc);
        QFETCH(QString, started);
        installedPrograms();
        TestFiles::write(zelvo("LaunchGuardian_Temp"), "stale build");
        const QString build = Locations::path("/media/pc/KEY/LaunchGuardian");
        const QByteArray program = TestFiles::read(QCoreApplication::applicationFilePath());
        TestFiles::write(build, program);
        Recorded rec;
        QVERIFY(LauncherSelfUpdate::run("LaunchGuardian", {build}, pc, rec.report()));
        QVERIFY(TestFiles::read(zelvo("LaunchGuardian_Temp")) == program);
        QCOMPARE(modeOf(zelvo("LaunchGuardian_Temp")), 0755u);
        const QString script = SelfUpdateScript::installedPath(pc);
        QCOMPARE(TestFiles::read(script), SelfUpdateScript::embedded(pc));
        QCOMPARE(modeOf(script), 0755u);
        QCOMPARE(detachedLines(), QStringList{started.arg(Locations::home())});
        QCOMPARE(rec.status, QStringList({"UPDATE...", "UPDATE LaunchGuardian"}));
        QCOMPARE(rec.log, QStringList({"UPDATE LaunchGuardian"}));
    }

    // The launcher replaces itself with the build: one cut short or zeroed after its header is
    // refused with its reason, nothing is staged and no script starts.
    void selfUpdateRefusesADamagedBuild_data()
    {
        ProgramCopies::addRows(m_frontEnd, false);
        QTest::newRow("text") << "text" << "neither an ELF program nor a script";
    }
    void selfUpdateRefusesADamagedBuild()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        installedPrograms();
        TestFiles::write(zelvo("LaunchGuardian_Temp"), "stale build");
        const QString build = Locations::path("/media/pc/KEY/LaunchGuardian");
        TestFiles::write(build, kind == "text" ? QByteArray("new build") : ProgramCopies::damaged(m_frontEnd, kind));
        Recorded rec;
        QVERIFY(!LauncherSelfUpdate::run("LaunchGuardian", {build}, true, rec.report()));
        QCOMPARE(rec.log.last(), "UPDATE LaunchGuardian REFUSED: " + reason);
        QCOMPARE(rec.status.last(), QStringLiteral("UPDATE ERROR"));
        QVERIFY(detachedLines().isEmpty());
        QVERIFY(!QFileInfo::exists(zelvo("LaunchGuardian_Temp")));
        QCOMPARE(TestFiles::read(zelvo("LaunchGuardian")), QByteArray("old launcher"));
    }

    void selfUpdateCopyFailureStartsNoScript()
    {
        installedPrograms();
        TestFiles::write(zelvo("LaunchGuardian_Temp"), "stale build");
        Recorded rec;
        QVERIFY(!LauncherSelfUpdate::run("LaunchGuardian", {Locations::path("/media/pc/KEY/LaunchGuardian")},
                                         true, rec.report()));
        QCOMPARE(rec.status.last(), QStringLiteral("UPDATE ERROR"));
        // The key was pulled: the build is no file to check.
        QCOMPARE(rec.log.last(), QStringLiteral("UPDATE LaunchGuardian REFUSED: not a regular file"));
        QVERIFY(detachedLines().isEmpty());
        // The stale build is gone, so no later script can install it.
        QVERIFY(!QFileInfo::exists(zelvo("LaunchGuardian_Temp")));
    }

    void embeddedScripts_data()
    {
        QTest::addColumn<bool>("pc");
        QTest::addColumn<QStringList>("lines");
        // The staged build is renamed over the launcher (never copied in place), every step
        // reaches the disk before the next, and the package's marker goes only once nothing
        // is left staged: a start after a kill runs the script again.
        QTest::newRow("updateGuardian") << true << QStringList{
            "#!/bin/sh", "killall zelvo.sh", "sudo killall LaunchGuardian", "sleep 1",
            "if [ -f /home/pc/ZELVO/LaunchGuardian_Temp ]; then sudo chmod 755 /home/pc/ZELVO/LaunchGuardian_Temp"
            " && sudo sync && sudo mv /home/pc/ZELVO/LaunchGuardian_Temp /home/pc/ZELVO/LaunchGuardian && sudo sync; fi",
            "if [ ! -e /home/pc/ZELVO/LaunchGuardian_Temp ]; then sudo rm -f /home/pc/ZELVO/.UpdatePackage.move"
            " && sudo sync; fi",
            "sleep 3", "sudo reboot", ""};
        // The boot script is copied to a temporary name beside its place, synced and renamed.
        QTest::newRow("updateGuardian_arm") << false << QStringList{
            "#!/bin/sh", "killall LaunchGuardian", "sleep 1",
            "if [ -f /home/pc/ZELVO/LaunchGuardian_Temp ]; then chmod 755 /home/pc/ZELVO/LaunchGuardian_Temp"
            " && sync && mv /home/pc/ZELVO/LaunchGuardian_Temp /home/pc/ZELVO/LaunchGuardian && sync; fi",
            "if [ -s /home/pc/ZELVO/S99StartUpZelvo.sh ]; then cp /home/pc/ZELVO/S99StartUpZelvo.sh"
            " /etc/rcS.d/.S99StartUpZelvo.sh.new && chmod 755 /etc/rcS.d/.S99StartUpZelvo.sh.new && sync"
            " && mv /etc/rcS.d/.S99StartUpZelvo.sh.new /etc/rcS.d/S99StartUpZelvo.sh && sync"
            " && rm /home/pc/ZELVO/S99StartUpZelvo.sh && sync; fi",
            "if [ ! -e /home/pc/ZELVO/LaunchGuardian_Temp ] && [ ! -s /home/pc/ZELVO/S99StartUpZelvo.sh ]; then"
            " rm -f /home/pc/ZELVO/.UpdatePackage.move && sync; fi",
            "sleep 3", "reboot", ""};
    }
    void embeddedScripts()
    {
        QFETCH(bool, pc);
        QFETCH(QStringList, lines);
        QCOMPARE(QString::fromUtf8(SelfUpdateScript::embedded(pc)).split('\n'), lines);
    }

    // Update packages --------------------------------------------------------------------

    void package_data()
    {
        QTest::addColumn<int>("machineType");
        QTest::addColumn<QByteArray>("comment"); // null: no comment
        QTest::addColumn<QByteArray>("madeWith");
        QTest::addColumn<UpdatePackage::Outcome>("outcome");
        QTest::addColumn<QString>("script"); // detached command, %1 = home

        using O = UpdatePackage::Outcome;
        const QString pcScript = "sudo %1/updateGuardian";
        const QString armScript = "%1/updateGuardian_arm";
        QTest::newRow("7104 on type 0") << 0 << QByteArray("JQV7104") << kPassword << O::ScriptStarted << pcScript;
        QTest::newRow("7104 on type 1") << 1 << QByteArray("JQV7104\r\nbuilt by zip") << kPassword << O::ScriptStarted << pcScript;
        QTest::newRow("7101 on type 0") << 0 << QByteArray("JQV7101") << kPassword << O::ScriptStarted << pcScript;
        QTest::newRow("7104 on type 2") << 2 << QByteArray("JQV7104") << kPassword << O::Refused << "";
        QTest::newRow("7102 on type 2") << 2 << QByteArray("JQV7102") << kPassword << O::ScriptStarted << armScript;
        QTest::newRow("7113 on type 8") << 8 << QByteArray("JQV7113") << kPassword << O::ScriptStarted << pcScript;
        QTest::newRow("7113 on type 0") << 0 << QByteArray("JQV7113") << kPassword << O::Refused << "";
        QTest::newRow("7123 on type 10") << 10 << QByteArray("JQV7123") << kPassword << O::ScriptStarted << armScript;
        QTest::newRow("none on type 4") << 4 << QByteArray() << kPassword << O::ScriptStarted << armScript;
        QTest::newRow("none on type 3") << 3 << QByteArray() << kPassword2 << O::ScriptStarted << armScript;
        QTest::newRow("7105 on type 3") << 3 << QByteArray("JQV7105") << kPassword2 << O::ScriptStarted << armScript;
        QTest::newRow("first password on type 3") << 3 << QByteArray() << kPassword << O::Failed << "";
        QTest::newRow("ends in cr") << 0 << QByteArray("JQV7104\r") << kPassword << O::Refused << "";
        QTest::newRow("code on type 9") << 9 << QByteArray("JQV7121") << kPassword << O::Refused << "";
        QTest::newRow("none on type 9") << 9 << QByteArray() << kPassword << O::WaitForRestart << "";
        QTest::newRow("type 11") << 11 << QByteArray("JQV7104") << kPassword << O::Refused << "";
        QTest::newRow("type -1") << -1 << QByteArray("JQV7101") << kPassword << O::ScriptStarted << armScript;
        QTest::newRow("wrong password") << 0 << QByteArray() << QByteArray("not the one") << O::Failed << "";
    }
    void package()
    {
        QFETCH(int, machineType);
        QFETCH(QByteArray, comment);
        QFETCH(QByteArray, madeWith);
        QFETCH(UpdatePackage::Outcome, outcome);
        QFETCH(QString, script);
        installedPrograms();
        // A key whose label has a blank, as the desktop mounts it.
        const QString path = makePackage("/media/pc/MY KEY/jqvupdate 1.zip", comment, madeWith);
        QVERIFY(!path.isEmpty());
        const QStringList before = snapshot(zelvo());

        Recorded rec;
        QCOMPARE(UpdatePackage::install(path, machineType, kPassword, kPassword2, rec.report()), outcome);
        QCOMPARE(rec.status.first(), "UPDATE ALL " + path);
        QCOMPARE(rec.log.first(), "Estraggo file " + path);
        QCOMPARE(detachedLines(), script.isEmpty() ? QStringList{} : QStringList{script.arg(Locations::home())});
        for (const QString &line : rec.log + rec.status)
            QVERIFY2(!line.contains(QString::fromLatin1(kPassword.left(12))), qPrintable(line));

        switch (outcome) {
        case UpdatePackage::Outcome::Refused:
            QCOMPARE(rec.status.last(), QStringLiteral("UPDATE ALL ERROR FILE"));
            QCOMPARE(snapshot(zelvo()), before);
            break;
        case UpdatePackage::Outcome::Failed:
            QCOMPARE(rec.status.last(), QStringLiteral("UPDATE ALL ERROR"));
            QCOMPARE(snapshot(zelvo()), before);
            break;
        case UpdatePackage::Outcome::ScriptStarted:
        case UpdatePackage::Outcome::WaitForRestart:
            QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")), QByteArray("new front end"));
            QCOMPARE(modeOf(zelvo("JQVMORVANE")), 0755u);
            QCOMPARE(TestFiles::read(zelvo("LaunchGuardian_Temp")), QByteArray("new launcher"));
            QCOMPARE(TestFiles::read(zelvo("QMZ/Config/Config.ini")), QByteArray("new config"));
            QCOMPARE(TestFiles::read(zelvo("LaunchGuardian")), QByteArray("old launcher"));
            QVERIFY(!QFileInfo::exists(UpdatePackage::stagingPath()));
            QCOMPARE(rec.log.mid(1), QStringList({"Aggiornato JQVMORVANE", UpdatePackage::installedLogLine(machineType)}));
            QCOMPARE(rec.log.last().endsWith(machineType == 3 ? "0.0.0.1" : "0.0.0.0"), true);
            if (outcome == UpdatePackage::Outcome::WaitForRestart)
                QCOMPARE(rec.status.last(), QStringLiteral("EXTRACT USB TO RESTART"));
            else
                QCOMPARE(modeOf(SelfUpdateScript::installedPath(KeyScan::isPcType(machineType))), 0755u);
            break;
        }
    }

    void aesPackageInstalls()
    {
        installedPrograms();
        const QString path = makePackage("/media/pc/KEY/jqvupdate.zip", "JQV7104", kPassword,
                                         ZipWriter::Encryption::Aes256);
        Recorded rec;
        QCOMPARE(UpdatePackage::install(path, 0, kPassword, kPassword2, rec.report()),
                 UpdatePackage::Outcome::ScriptStarted);
    }

    void damagedPackageChangesNothing_data()
    {
        QTest::addColumn<int>("keep"); // bytes kept from the start
        QTest::newRow("truncated to half") << 50;
        QTest::newRow("end cut off") << -30;
        QTest::newRow("empty") << 0;
    }
    void damagedPackageChangesNothing()
    {
        QFETCH(int, keep);
        installedPrograms();
        const QString path = makePackage("/media/pc/KEY/jqvupdate.zip", QByteArray(), kPassword);
        QByteArray bytes = TestFiles::read(path);
        bytes = keep >= 0 ? bytes.left(bytes.size() * keep / 100) : bytes.left(bytes.size() + keep);
        TestFiles::write(path, bytes);
        const QStringList before = snapshot(zelvo());
        Recorded rec;
        QCOMPARE(UpdatePackage::install(path, 0, kPassword, kPassword2, rec.report()),
                 UpdatePackage::Outcome::Failed);
        QCOMPARE(rec.status.last(), QStringLiteral("UPDATE ALL ERROR"));
        QCOMPARE(snapshot(zelvo()), before);
        QVERIFY(detachedLines().isEmpty());
    }

    void hostilePackageWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("link");
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("absolute") << QString("/abs") << false;
        QTest::newRow("sibling prefix") << "../ZELVO_evil/x" << false;
        QTest::newRow("deep parent") << "QMZ/../../../etc/passwd" << false;
        QTest::newRow("symlink entry") << "QMZ" << true;
    }
    void hostilePackageWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, link);
        installedPrograms();
        const QString path = Locations::path("/media/pc/KEY/jqvupdate.zip");
        QDir().mkpath(QFileInfo(path).absolutePath());
        ZipWriter w(path);
        w.setPassword(kPassword);
        w.addFile("JQVMORVANE", "new front end");
        if (link) {
            w.addSymlink(name, Locations::path("/etc"));
            w.addFile(name + "/passwd", "owned");
        } else {
            w.addFile(name, "escaped");
        }
        QVERIFY(w.commit());
        const QStringList before = snapshot(TestEnvironment::current().root());
        Recorded rec;
        QCOMPARE(UpdatePackage::install(path, 0, kPassword, kPassword2, rec.report()),
                 UpdatePackage::Outcome::Failed);
        QCOMPARE(rec.status.last(), QStringLiteral("UPDATE ALL ERROR"));
        QCOMPARE(snapshot(TestEnvironment::current().root()), before);
        QVERIFY(detachedLines().isEmpty());
    }

    // A link planted in the programs folder is not followed by the move into place.
    void linkedFolderInProgramsRefused()
    {
        installedPrograms();
        QVERIFY(QDir(zelvo("QMZ")).removeRecursively());
        QDir().mkpath(Locations::path("/etc/elsewhere"));
        QVERIFY(QFile::link(Locations::path("/etc/elsewhere"), zelvo("QMZ")));
        const QString path = makePackage("/media/pc/KEY/jqvupdate.zip", QByteArray(), kPassword);
        const QStringList before = snapshot(TestEnvironment::current().root());
        Recorded rec;
        QCOMPARE(UpdatePackage::install(path, 0, kPassword, kPassword2, rec.report()),
                 UpdatePackage::Outcome::Failed);
        QCOMPARE(snapshot(TestEnvironment::current().root()), before);
    }

private:
    QByteArray m_frontEnd; // the built front end
};

VM_TEST_MAIN(TestKeyInstalls)
#include "tst_keyinstalls.moc"
