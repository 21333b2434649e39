// The self-update scripts, run for real by the system shell in a sandbox: the programs they
// call are stand-ins found on a PATH that holds nothing else (no reboot or killall of the
// machine can be reached), the machine paths point into the sandbox. A script stopped in the
// middle of its copy leaves the old launcher whole.
#include "installrecovery.h"
#include "locations.h"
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
    // command; cp, chmod and mv are the real ones, unless cp is told to be stopped half-way.
    bool makeTools(bool killDuringCopy)
    {
        m_bin = TestEnvironment::current().root() + "/bin";
        m_calls = TestEnvironment::current().root() + "/calls.log";
        const QByteArray note = "echo \"${0##*/} $*\" >> '" + QFile::encodeName(m_calls) + "'\n";
        bool ok = true;
        for (const char *tool : {"killall", "sleep", "sync", "reboot"})
            ok = ok && writeTool(m_bin, tool, note);
        ok = ok && writeTool(m_bin, "sudo", note + "exec \"$@\"\n");
        ok = ok && writeTool(m_bin, "chmod", "exec /bin/chmod \"$@\"\n");
        ok = ok && writeTool(m_bin, "mv", "exec /bin/mv \"$@\"\n");
        // Stopped half-way: the first bytes reach the target, then the shell that runs the
        // script is killed, as by a power cut.
        const QByteArray cp = killDuringCopy ? QByteArray("/usr/bin/head -c 3 \"$1\" > \"$2\"\nkill -9 $PPID\nexit 1\n")
                                             : QByteArray("exec /bin/cp \"$@\"\n");
        return ok && writeTool(m_bin, "cp", cp);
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

    void install_data()
    {
        QTest::addColumn<bool>("pc");
        QTest::addColumn<bool>("staged");        // a build waits in LaunchGuardian_Temp
        QTest::addColumn<bool>("killDuringCopy");
        QTest::addColumn<QByteArray>("launcher"); // LaunchGuardian afterwards
        QTest::newRow("pc: new build") << true << true << false << QByteArray("new launcher");
        QTest::newRow("arm: new build") << false << true << false << QByteArray("new launcher");
        QTest::newRow("pc: no build staged") << true << false << false << QByteArray("old launcher");
        QTest::newRow("arm: no build staged") << false << false << false << QByteArray("old launcher");
        QTest::newRow("pc: stopped during the copy") << true << true << true << QByteArray("old launcher");
        QTest::newRow("arm: stopped during the copy") << false << true << true << QByteArray("old launcher");
    }
    void install()
    {
        QFETCH(bool, pc);
        QFETCH(bool, staged);
        QFETCH(bool, killDuringCopy);
        QFETCH(QByteArray, launcher);
        if (staged)
            TestFiles::write(zelvo("LaunchGuardian_Temp"), "new launcher");
        if (!pc)
            TestFiles::write(zelvo("S99StartUpZelvo.sh"), "boot");
        QVERIFY(makeTools(killDuringCopy));
        const int rc = runScript(pc);
        QVERIFY(killDuringCopy ? rc != 0 : rc == 0);
        // The next start clears what the copy left.
        InstallRecovery::repair();
        QCOMPARE(TestFiles::read(zelvo("LaunchGuardian")), launcher);
        QCOMPARE(modeOf(zelvo("LaunchGuardian")) & 0111, 0111u);
        QVERIFY(!QFileInfo::exists(zelvo("LaunchGuardian.new")));
        const QByteArray calls = TestFiles::read(m_calls);
        QCOMPARE(calls.contains("reboot"), !killDuringCopy);
        if (!pc && !killDuringCopy)
            QCOMPARE(TestFiles::read(Locations::path("/etc/rcS.d/S99StartUpZelvo.sh")), QByteArray("boot"));
    }
};

VM_TEST_MAIN(TestSelfUpdateScript)
#include "tst_selfupdatescript.moc"
