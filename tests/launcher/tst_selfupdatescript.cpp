// The self-update scripts, run for real by the system shell in a sandbox: the programs they
// call are stand-ins found on a PATH that holds nothing else (no reboot or killall of the
// machine can be reached), the machine paths point into the sandbox. A script stopped at any
// of its steps leaves the old or the new launcher whole, and the next start runs it again
// until the launcher and the boot script of the package are in place.
#include "installrecovery.h"
#include "locations.h"
#include "packagemove.h"
#include "selfupdatescript.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>

namespace {

QString zelvo(const QString &name)
{
    return Locations::zelvo() + QLatin1Char('/') + name;
}

quint32 modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xffffffff;
}

bool writeTool(const QString &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir + QLatin1Char('/') + name;
    TestFiles::write(path, "#!/bin/sh\n" + body);
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

class TestSelfUpdateScript : public QObject
{
    Q_OBJECT

    QString m_bin;
    QString m_calls;

    // Stand-ins: killall, sleep, sync and reboot only note their call; sudo runs its
    // command; cp, chmod, mv and rm are the real ones, except the killAt-th call of them,
    // which kills the shell that runs the script, as a power cut would, before it acts.
    bool makeTools(int killAt)
    {
        m_bin = TestEnvironment::current().root() + "/bin";
        m_calls = TestEnvironment::current().root() + "/calls.log";
        const QByteArray count = QFile::encodeName(TestEnvironment::current().root() + "/changes");
        QFile::remove(m_calls);
        QFile::remove(QFile::decodeName(count));
        const QByteArray note = "echo \"${0##*/} $*\" >> '" + QFile::encodeName(m_calls) + "'\n";
        bool ok = true;
        for (const char *tool : {"killall", "sleep", "sync", "reboot"})
            ok = ok && writeTool(m_bin, tool, note);
        ok = ok && writeTool(m_bin, "sudo", note + "exec \"$@\"\n");
        for (const char *tool : {"cp", "chmod", "mv", "rm"}) {
            const QByteArray body = "n=$(/bin/cat '" + count + "' 2>/dev/null || echo 0)\nn=$((n + 1))\necho $n > '"
                                    + count + "'\nif [ $n -eq " + QByteArray::number(killAt)
                                    + " ]; then kill -9 $PPID; exit 1; fi\nexec /bin/" + tool + " \"$@\"\n";
            ok = ok && writeTool(m_bin, tool, body);
        }
        return ok;
    }

    int runScript(bool pc)
    {
        QString text = QString::fromUtf8(SelfUpdateScript::embedded(pc));
        text.replace(QStringLiteral("/home/pc"), Locations::home());
        text.replace(QStringLiteral("/etc/rcS.d/"), Locations::path(QStringLiteral("/etc/rcS.d/")));
        const QString script = TestEnvironment::current().root() + "/script.sh";
        TestFiles::write(script, text.toUtf8());
        QProcess shell;
        QProcessEnvironment env;
        env.insert("PATH", m_bin);
        shell.setProcessEnvironment(env);
        shell.start("/bin/sh", {script});
        if (!shell.waitForFinished(30000))
            return -1;
        return shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -2;
    }

private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().runner().reset();
        QDir().mkpath(Locations::path("/etc/rcS.d"));
        TestFiles::write(zelvo("LaunchGuardian"), "old launcher");
        QFile::setPermissions(zelvo("LaunchGuardian"), QFileDevice::Permissions(0x7755));
    }

    // Every program a script calls is found through PATH, so the stand-ins are what runs.
    void scriptsCallProgramsByName_data()
    {
        QTest::addColumn<bool>("pc");
        QTest::newRow("updateGuardian") << true;
        QTest::newRow("updateGuardian_arm") << false;
    }
    void scriptsCallProgramsByName()
    {
        QFETCH(bool, pc);
        const QString text = QString::fromUtf8(SelfUpdateScript::embedded(pc));
        QVERIFY(!text.isEmpty());
        static const QRegularExpression command(QStringLiteral("(^|\\n|&&)\\s*(sudo\\s+)?/"));
        QVERIFY(!command.match(text).hasMatch());
    }

    // A package moved in whole, its self-update owed: the script stopped before each of its
    // changes, the next start, the script started again by it. Afterwards the launcher and
    // the boot script of the package are in place, whole, and nothing is left staged.
    void killedScriptIsRunAgain_data()
    {
        QTest::addColumn<bool>("pc");
        QTest::newRow("updateGuardian") << true;
        QTest::newRow("updateGuardian_arm") << false;
    }
    void killedScriptIsRunAgain()
    {
        QFETCH(bool, pc);
        int restarts = 0;
        for (int k = 1;; ++k) {
            init();
            planOwedSelfUpdate(pc, "self-update " + QByteArray(pc ? "pc" : "arm"));
            QVERIFY(makeTools(k));
            const int rc = runScript(pc);
            const bool finished = rc == 0;
            // Old or new, never a part of one.
            const QByteArray launcher = TestFiles::read(zelvo("LaunchGuardian"));
            QVERIFY2(launcher == "old launcher" || launcher == "new launcher", qPrintable(QString::number(k)));

            InstallRecovery::repair();
            const bool owed = QFileInfo::exists(PackageMove::markerPath());
            const QString script = SelfUpdateScript::installedPath(pc);
            const QStringList expected{pc ? "sudo " + script : script};
            QCOMPARE(TestEnvironment::current().runner().lines(), owed ? expected : QStringList());
            QVERIFY2(owed || finished, qPrintable(QStringLiteral("step %1: the self-update was lost").arg(k)));
            if (owed) {
                ++restarts;
                QVERIFY(makeTools(0));
                QCOMPARE(runScript(pc), 0);
            }
            checkUpdated(pc);
            if (finished)
                break;
        }
        QVERIFY(restarts > 2);
    }

    // The start after a kill right after the package's commit finishes the move and starts
    // the self-update it owes; run, the script completes the package.
    void ownedSelfUpdateAfterTheCommit_data()
    {
        QTest::addColumn<bool>("pc");
        QTest::newRow("updateGuardian") << true;
        QTest::newRow("updateGuardian_arm") << false;
    }
    void ownedSelfUpdateAfterTheCommit()
    {
        QFETCH(bool, pc);
        const QString staging = PackageMove::stagingPath();
        TestFiles::write(staging + "/JQVMORVANE", "new front end");
        TestFiles::write(staging + "/LaunchGuardian_Temp", "new launcher");
        if (!pc)
            TestFiles::write(staging + "/S99StartUpZelvo.sh", "#version;SD 2\nnew boot");
        TestFiles::write(PackageMove::markerPath(), "move\nself-update " + QByteArray(pc ? "pc" : "arm") + "\n");
        const QStringList log = InstallRecovery::repair();
        QVERIFY2(log.contains("RECOVERY self-update started: " + SelfUpdateScript::name(pc)), qPrintable(log.join('|')));
        QCOMPARE(TestFiles::read(zelvo("JQVMORVANE")), QByteArray("new front end"));
        QVERIFY(!QFileInfo::exists(staging));
        QCOMPARE(TestEnvironment::current().runner().calls().size(), 1);
        QCOMPARE(TestEnvironment::current().runner().calls().first().kind, RecordedCommand::Detached);
        QVERIFY(makeTools(0));
        QCOMPARE(runScript(pc), 0);
        checkUpdated(pc);
    }

    // A script that can never complete does not restart the panel for ever.
    void selfUpdateIsGivenUp()
    {
        planOwedSelfUpdate(false, "self-update arm\ntries 3");
        const QStringList log = InstallRecovery::repair();
        QVERIFY(TestEnvironment::current().runner().calls().isEmpty());
        QVERIFY(!QFileInfo::exists(PackageMove::markerPath()));
        QCOMPARE(log, QStringList{"RECOVERY self-update given up after 3 tries"});
    }

private:
    // What an update package leaves once moved in: the new launcher build and boot script
    // staged, the marker owing the self-update.
    void planOwedSelfUpdate(bool pc, const QByteArray &marker)
    {
        TestFiles::write(zelvo("LaunchGuardian_Temp"), "new launcher");
        if (!pc) {
            TestFiles::write(zelvo("S99StartUpZelvo.sh"), "#version;SD 2\nnew boot");
            TestFiles::write(Locations::path("/etc/rcS.d/S99StartUpZelvo.sh"), "#version;SD 1\nold boot");
        }
        TestFiles::write(PackageMove::markerPath(), marker + "\n");
    }

    void checkUpdated(bool pc)
    {
        QCOMPARE(TestFiles::read(zelvo("LaunchGuardian")), QByteArray("new launcher"));
        QCOMPARE(modeOf(zelvo("LaunchGuardian")) & 0777, 0755u);
        QVERIFY(!QFileInfo::exists(zelvo("LaunchGuardian_Temp")));
        QVERIFY(!QFileInfo::exists(PackageMove::markerPath()));
        if (!pc) {
            const QString boot = Locations::path("/etc/rcS.d/S99StartUpZelvo.sh");
            QCOMPARE(TestFiles::read(boot), QByteArray("#version;SD 2\nnew boot"));
            QCOMPARE(modeOf(boot) & 0777, 0755u);
            QVERIFY(!QFileInfo::exists(zelvo("S99StartUpZelvo.sh")));
            QCOMPARE(QDir(QFileInfo(boot).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{"S99StartUpZelvo.sh"});
        }
        const QStringList hidden = QDir(Locations::zelvo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                       .filter(QRegularExpression("^\\."));
        QCOMPARE(hidden, QStringList());
    }
};

VM_TEST_MAIN(TestSelfUpdateScript)
#include "tst_selfupdatescript.moc"
