/*
 * Checks the layers that stand between the programs and the machine: paths mapped under a root,
 * commands handed to a replaceable runner, a clock that can be fixed, and file writes that replace
 * or append. The root, the fixed time and the fake runner are shared by the whole process, so a
 * test that changes one sets it up first or puts it back afterwards. Paths are built through
 * Locations, which keeps the files inside the test root.
 */
#include "atomicfile.h"
#include "clock.h"
#include "commandrunner.h"
#include "locations.h"
#include "sandboxcommandrunner.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

class TestCommonSeams : public QObject
{
    Q_OBJECT
private slots:
    void locationsMapUnderRoot_data()
    {
        QTest::addColumn<QString>("machinePath");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("zelvo") << "/home/pc/ZELVO" << "/home/pc/ZELVO";
        QTest::newRow("etc") << "/etc/machine-info" << "/etc/machine-info";
        // An empty suffix tells the test to expect the path back unchanged: a relative path has no
        // place under the root.
        QTest::newRow("relative unchanged") << "ZELVO/applicazione.txt" << "";
    }
    void locationsMapUnderRoot()
    {
        QFETCH(QString, machinePath);
        QFETCH(QString, suffix);
        const QString mapped = Locations::path(machinePath);
        if (suffix.isEmpty())
            QCOMPARE(mapped, machinePath);
        else
            QCOMPARE(mapped, TestEnvironment::current().root() + suffix);
    }

    void productionRootLeavesPathsAlone()
    {
        const QString saved = Locations::root();
        // With "/" as root, a path has to come back exactly as given, without a doubled slash. The
        // saved root is put back because later tests create files under it.
        Locations::setRoot(QStringLiteral("/"));
        QCOMPARE(Locations::path("/home/pc/usbreset"), QStringLiteral("/home/pc/usbreset"));
        Locations::setRoot(saved);
    }

    void fakeRunnerRecordsAndAnswers()
    {
        auto &fake = TestEnvironment::current().runner();
        // The fake is shared, so earlier calls are dropped before the exact list of lines is
        // compared.
        fake.clear();
        fake.setOutput("lsusb", "Bus 001 Device 004: ID 0403:6001 FTDI\n");
        // Prepared answers are found by the program and its arguments joined with single spaces;
        // the last value is the exit code to return.
        fake.setOutput("sudo killall JQVMORVANE", "", 1);
        CommandRunner *r = CommandRunner::instance();
        QCOMPARE(r->runUntilOutput("lsusb", {}).output,
                 QByteArray("Bus 001 Device 004: ID 0403:6001 FTDI\n"));
        QCOMPARE(r->run("sudo", {"killall", "JQVMORVANE"}).exitCode, 1);
        // No answer was prepared for this command: the fake still reports success and records the
        // call.
        QVERIFY(r->startDetached("/home/pc/usbreset", {"/dev/bus/usb/001/004"}));
        QCOMPARE(fake.lines(), QStringList({"lsusb", "sudo killall JQVMORVANE",
                                            "/home/pc/usbreset /dev/bus/usb/001/004"}));
    }

    // A development "--root" run: every kind of call is written to the log after the time it was
    // asked for and the program's name, answers as a success with no output, and nothing is
    // started.
    void sandboxRunnerLogsAndRunsNothing()
    {
        // The log is compared from its first line to its last, so no entry of an earlier test may
        // be in it.
        TestEnvironment::current().freshRoot();
        const QDateTime asked(QDate(2026, 12, 18), QTime(10, 22, 36, 412));
        Clock::setFixed(asked);
        const QString log = Locations::path("/commands.log");
        // A file that touch would create if the runner really started it; its absence at the end
        // is the proof that nothing ran.
        const QString witness = Locations::path("/ran");
        SandboxCommandRunner runner(log);
        QCoreApplication::setApplicationName("JQVMORVANE");
        const CommandResult ran = runner.run("touch", {witness});
        QVERIFY(ran.started && ran.finished);
        QCOMPARE(ran.exitCode, 0);
        QVERIFY(ran.output.isEmpty());
        QCOMPARE(runner.runUntilOutput("lsusb", {}).exitCode, 0);
        QVERIFY(runner.startDetached("touch", {witness}));
        QCOMPARE(runner.startAndClose("vlc", {"--fullscreen"}).exitCode, 0);
        QByteArray streamed;
        QVERIFY(runner.runStreaming("sh", {"-c", "echo out"}, [&](const QByteArray &b) { streamed += b; }).started);
        QVERIFY(streamed.isEmpty());
        QVERIFY(!QFileInfo::exists(witness));

        // The last call comes one second later on the fixed clock, which shows that the time is
        // read at each call and not once when the runner is made.
        Clock::advance(1000);
        QVERIFY(runner.run("killall", {"JQVMORVANE"}).started);
        Clock::reset();

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), "2026-12-18T10:22:36.412 JQVMORVANE: touch " + witness);
        QStringList commands;
        QList<QDateTime> times;
        for (const QString &line : lines) {
            // Reading a line takes off the time only; the program's name and its colon stay part
            // of the command.
            const SandboxCommandRunner::Entry entry = SandboxCommandRunner::readLine(line);
            commands << entry.command;
            times << entry.when;
        }
        // Arguments are joined with plain spaces and no quotes, so "echo out", a single argument
        // of sh, can no longer be told from two.
        QCOMPARE(commands, QStringList({"JQVMORVANE: touch " + witness, "JQVMORVANE: lsusb",
                                        "JQVMORVANE: touch " + witness, "JQVMORVANE: vlc --fullscreen",
                                        "JQVMORVANE: sh -c echo out", "JQVMORVANE: killall JQVMORVANE"}));
        QCOMPARE(times, QList<QDateTime>({asked, asked, asked, asked, asked, asked.addMSecs(1000)}));
    }

    // A line without a time (or with a broken one) is read whole as the command.
    void sandboxLogLineWithoutTime_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("no time") << "LaunchGuardian: killall JQVMORVANE";
        // The text has the shape of a time, but there is no month 13, so it is not split off and
        // stays in the command.
        QTest::newRow("time of no day") << "2026-13-18T10:22:36.412 LaunchGuardian: killall JQVMORVANE";
        // A valid time with nothing after it is not split either: the whole line is the command
        // and the entry has no time.
        QTest::newRow("time alone") << "2026-12-18T10:22:36.412";
    }
    void sandboxLogLineWithoutTime()
    {
        QFETCH(QString, line);
        const SandboxCommandRunner::Entry entry = SandboxCommandRunner::readLine(line);
        QVERIFY(!entry.when.isValid());
        QCOMPARE(entry.command, line);
    }

    void fixedClockAdvances()
    {
        const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
        Clock::setFixed(t);
        // A fixed clock stands still, so the time can be compared exactly; only advance moves it,
        // here by 1.5 seconds.
        QCOMPARE(Clock::now(), t);
        Clock::advance(1500);
        QCOMPARE(Clock::now(), t.addMSecs(1500));
        Clock::reset();
        // Back on real time the two readings are taken one after the other, so a few seconds of
        // difference are allowed.
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void atomicWriteReplacesWhole()
    {
        const QString p = Locations::path("/home/pc/ZELVO/sub/file.txt");
        // The first text is 19 bytes and the second 6, so a write that left the old tail in place
        // would show in the comparison.
        QVERIFY(AtomicFile::writeCreatingDir(p, "first version, long"));
        QVERIFY(AtomicFile::write(p, "second"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("second"));
        // Plain write does not create missing folders; it fails, and creating them is left to
        // writeCreatingDir.
        QVERIFY(!AtomicFile::write(Locations::path("/no/such/folder/x"), "x"));
    }

    // Appends go only to a regular file (or create one): a link, a folder or a pipe at the
    // path is refused and left as it is.
    void appendRefusesAnythingButAFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("link") << 0;
        QTest::newRow("folder") << 1;
        QTest::newRow("pipe") << 2;
    }
    void appendRefusesAnythingButAFile()
    {
        QFETCH(int, kind);
        const QString dir = Locations::path("/home/pc/ZELVO/LOG");
        QVERIFY(QDir().mkpath(dir));
        const QString path = dir + "/log.csv";
        // The rows share this path, so what the previous one left has to go, or making the link,
        // folder or pipe would fail. Remove takes a link or a pipe, and a link goes without its
        // target; it cannot take a folder, which the next line does.
        QFile::remove(path);
        QDir(path).removeRecursively();
        const QString victim = Locations::path("/victim");
        {
            // The inner block closes the file, so "keep" is on disk before append is tried.
            QFile v(victim);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("keep");
        }
        if (kind == 0)
            QVERIFY(QFile::link(victim, path));
        else if (kind == 1)
            QVERIFY(QDir().mkpath(path));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        // Opening a pipe for writing normally blocks until someone reads from it, so in the pipe
        // row append also has to return without waiting for a reader.
        QVERIFY(!AtomicFile::append(path, "line\n"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::ReadOnly));
        // Matters for the link row: following the link would have added the line to this file.
        QCOMPARE(v.readAll(), QByteArray("keep"));
    }

    void appendAddsToTheEnd()
    {
        const QString path = Locations::path("/log.csv");
        QVERIFY(AtomicFile::append(path, "a\n"));
        QVERIFY(AtomicFile::append(path, "b\n"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("a\nb\n"));
        // The first append created the file, so its permissions come from AtomicFile; the flags
        // are compared as an exact set, and one too many fails as well as one too few.
        QCOMPARE(QFileInfo(path).permissions(), AtomicFile::kDataPermissions);
    }
};

VM_TEST_MAIN(TestCommonSeams)
#include "tst_commonseams.moc"
