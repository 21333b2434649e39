// The launcher's start-up: what the constructor does for each machine type, its log and its
// version file.
#include "clock.h"
#include "launcherfixture.h"
#include "launcherlog.h"
#include "machineprofile.h"
#include "serialzelvo.h"
#include "ui_usbform.h"
#include "usbform.h"

#include <QGraphicsView>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace LauncherFixture;

// Builds a USBForm for most tests and checks what its constructor leaves behind: recorded
// commands, neighbour calls, pauses, widgets and files. Whatever the constructor reads, such as
// the machine type, the ini file or canned command output, has to be in place before make_unique,
// so each test prepares first and constructs second. The form lives in a member, so cleanup()
// destroys it even when a check has ended the test early. A few tests need no form and call
// MachineProfile, readMachineType or LauncherLog directly.
class TestLauncherStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<USBForm> form;

    // Flattens the recorder's calls to text in the order they were made, so a test can check both
    // that a command ran and where it stood among the others.
    QStringList commandLines() const
    {
        QStringList out;
        for (const RecordedCommand &c : TestEnvironment::current().runner().calls())
            out << c.line();
        return out;
    }

private slots:
    // QtTest calls this before every test function and before every data row, so one row's machine
    // type does not carry over to the next.
    void init()
    {
        freshStart();
    }
    void cleanup()
    {
        // The form goes first, while a time fixed by the test still holds; the clock is released
        // after it.
        form.reset();
        Clock::reset();
    }

    // Each row is one machine type with all it should cause. An empty screenCommand stands for a
    // type that does not turn the desktop, and an empty setUp for one that runs no set-up step.
    void constructorByMachineType_data()
    {
        QTest::addColumn<int>("type"); // -1: no rotazione.txt
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("screenCommand");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("keyMount");
        QTest::addColumn<int>("protocol"); // 0: no serial link
        QTest::addColumn<QStringList>("setUp");

        const QStringList pcSetUp{"upDateLocal", "upDateTouch", "updateSFTP", "updateLogin",
                                  "updateGrub", "updateSwap", "updateApport"};
        const QString sudoCmd = "sudo /home/pc/ZELVO/JQVMORVANE";
        // Expects the same as row 0 in every column, which pins type 0 as the fallback for a
        // missing file.
        QTest::newRow("no file: type 0") << -1 << QRect(0, 0, 1080, 1920) << 0 << "xrandr -o left"
                                         << sudoCmd << "/media/pc" << 1 << pcSetUp;
        QTest::newRow("0") << 0 << QRect(0, 0, 1080, 1920) << 0 << "xrandr -o left" << sudoCmd
                           << "/media/pc" << 1 << pcSetUp;
        QTest::newRow("1") << 1 << QRect(0, 0, 1080, 1920) << 0 << "xrandr -o right" << sudoCmd
                           << "/media/pc" << 1 << pcSetUp;
        // The only row with a turned view: the scene is rotated by 270 degrees in the view itself,
        // with no xrandr command. Its set-up steps are also a different list from that of the PC
        // types.
        QTest::newRow("3") << 3 << QRect(0, 0, 1024, 768) << 270 << QString()
                           << "/home/pc/ZELVO/JQVMORVANE -platform eglfs" << "/media/" << 3
                           << QStringList{"checkZip", "updateS99"};
        QTest::newRow("5") << 5 << QRect(0, 0, 1080, 1920) << 0 << "xrandr -o left" << sudoCmd
                           << "/media/pc" << 1 << pcSetUp;
        QTest::newRow("8") << 8 << QRect(0, 0, 1080, 1920) << 0 << "xrandr -o right" << sudoCmd
                           << "/media/pc" << 1 << pcSetUp;
        // Neither a screen command, a serial link nor a set-up step: this row shows that those
        // parts of the constructor are skipped, not run with defaults.
        QTest::newRow("9") << 9 << QRect(0, 0, 800, 480) << 0 << QString()
                           << "/home/pc/ZELVO/JQVMORVANE" << "/media/" << 0 << QStringList{};
        // Unknown types look like type 0 on screen but are neither PC nor ARM types.
        QTest::newRow("unknown 12") << 12 << QRect(0, 0, 1080, 1920) << 0 << "xrandr -o left"
                                    << sudoCmd << "/media/pc" << 0 << QStringList{};
    }
    // Constructs one form per row and checks it from the outside in: the global state, the
    // widgets, the recorded commands, then the neighbour calls.
    void constructorByMachineType()
    {
        QFETCH(int, type);
        QFETCH(QRect, geometry);
        QFETCH(int, rotation);
        QFETCH(QString, screenCommand);
        QFETCH(QString, commandLine);
        QFETCH(QString, keyMount);
        QFETCH(int, protocol);
        QFETCH(QStringList, setUp);
        if (type >= 0)
            QVERIFY(setMachineType(type));
        form = std::make_unique<USBForm>();

        // An unknown type is kept as read: row 12 expects 12 here, though its screen and command
        // match type 0.
        QCOMPARE(rotazione.load(), type < 0 ? 0 : type);
        QCOMPARE(form->graphicsView->geometry(), geometry);
        // A rotation of 0 gives the identity transform, so those rows check that the view was left
        // unturned.
        QCOMPARE(form->graphicsView->transform(), QTransform().rotate(rotation));
        QCOMPARE(command, commandLine);
        QCOMPARE(form->keyMount, keyMount);
        // The link pointer may be null, and that case is mapped to 0 to fit the protocol column.
        QCOMPARE(form->serialLink ? form->serialLink->getTpProt() : 0, protocol);

        const QStringList lines = commandLines();
        // Running instances have to be ended before anything else is done, so the position counts
        // here and not just the presence.
        QCOMPARE(lines.first(), QStringLiteral("killall JQVMORVANE"));
        QVERIFY(lines.contains("sudo sh -c sync; echo 3 > /proc/sys/vm/drop_caches"));
        QVERIFY(lines.contains("lsb_release -r"));
        // Both sides are booleans, so one line serves both cases. With an empty screenCommand it
        // checks that no empty command line was recorded.
        QCOMPARE(lines.contains(screenCommand), !screenCommand.isEmpty());
        // Only protocol 1 goes with a network restart; types 3, 9 and 12 must not issue it.
        QCOMPARE(lines.contains("sudo service network-manager restart"), protocol == 1);
        const bool remounts = type == 3;
        QCOMPARE(lines.contains("umount /media/"), remounts);
        QCOMPARE(lines.contains("/etc/udev/mount.sh"), remounts);
        // The key has to be unmounted before the mount script runs. indexOf finds the first
        // occurrence of each, and both are known to be present from the two checks above.
        if (remounts)
            QVERIFY(lines.indexOf("umount /media/") < lines.indexOf("/etc/udev/mount.sh"));

        // System set-up steps in their order, before the key looks.
        const QStringList calls = NeighbourCalls::list();
        // Keeps the set-up steps and drops other neighbour calls such as detectKey. The match is
        // case-sensitive, and the step names use both spellings, hence the two prefixes.
        QStringList seen;
        for (const QString &c : calls) {
            if (c == "checkZip" || c == "updateS99" || c == "upDateTouchARM" || c.startsWith("upDate")
                || c.startsWith("update"))
                seen << c;
        }
        // List equality covers order and number too, so a step run twice or out of turn fails the
        // row.
        QCOMPARE(seen, setUp);
        // Twenty key looks at boot, each followed by its pause; then the start timer.
        QCOMPARE(pauses().count(500), 20);
        // The timer is armed but the start has not happened yet, which is why frontEndStarted is
        // still expected to be false below.
        QVERIFY(form->timerStartVista->isActive());
        QCOMPARE(form->timerStartVista->interval(), 5000);
        QCOMPARE(calls.contains("detectKey"), type == 3);
        QCOMPARE(form->exchangeWatcher != nullptr, type == 3);
        QVERIFY(form->ledPending);
        QVERIFY(!form->frontEndStarted);
        QVERIFY(!form->ui->pushButton->isVisible());
        QCOMPARE(form->ui->label_3->text(), QStringLiteral("JQV7103 vers. 0.1.3.1 - XQJ\n"));
    }

    // Checks the command as a program with separate arguments. Types 2 and 4 add the eglfs
    // platform, 6 and 10 run the bare path, and the unknown type -3 gets the sudo form of type 0.
    void commandLinesAreArgumentLists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("arguments");
        const QString path = "/home/pc/ZELVO/JQVMORVANE";
        QTest::newRow("0") << 0 << QStringList{"sudo", path};
        QTest::newRow("2") << 2 << QStringList{path, "-platform", "eglfs"};
        QTest::newRow("4") << 4 << QStringList{path, "-platform", "eglfs"};
        QTest::newRow("6") << 6 << QStringList{path};
        QTest::newRow("10") << 10 << QStringList{path};
        QTest::newRow("-3") << -3 << QStringList{"sudo", path};
    }
    void commandLinesAreArgumentLists()
    {
        QFETCH(int, type);
        QFETCH(QStringList, arguments);
        QCOMPARE(MachineProfile::forType(type).commandArguments("/home/pc/ZELVO/JQVMORVANE"), arguments);
    }

    // Only the first line counts ("7\n2\n" gives 7), blanks and a carriage return around the
    // number are dropped, and whatever is not a number gives 0.
    void machineTypeFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("type");
        QTest::newRow("number") << QByteArray("7\n2\n") << 7;
        QTest::newRow("blanks") << QByteArray(" 5 \r\n") << 5;
        QTest::newRow("text") << QByteArray("seven\n") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        // A hundred thousand digits cannot fit an int, so the reader has to fall back to 0 and not
        // return a cut-off value.
        QTest::newRow("huge line") << QByteArray(100000, '1') << 0;
    }
    void machineTypeFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, type);
        QVERIFY(writeFile("/home/pc/ZELVO/rotazione.txt", content));
        QCOMPARE(readMachineType(Locations::path("/home/pc/ZELVO/rotazione.txt")), type);
    }

    void oldDesktopWaitsThreeSeconds()
    {
        // The canned release has to be set before the form is made, because the constructor asks
        // for it. The wait is then the first recorded pause, ahead of the 500 ms ones of the key
        // looks.
        TestEnvironment::current().runner().setOutput("lsb_release -r", "Release:\t18.04\n");
        form = std::make_unique<USBForm>();
        QCOMPARE(pauses().first(), 3000);
    }

    void backlightOnSmallPanels()
    {
        QVERIFY(setMachineType(9));
        // Starts from 3, so that the 7 read back can only come from the constructor's write.
        QVERIFY(writeFile("/sys/class/backlight/backlight/brightness", "3"));
        form = std::make_unique<USBForm>();
        QCOMPARE(readFile("/sys/class/backlight/backlight/brightness"), QByteArray("7"));
        // isVisibleTo asks whether the list would show if the form did, so the answer does not
        // depend on the form being on screen.
        QCOMPARE(form->ui->listWidget->isVisibleTo(form.get()), false);
    }

    void versionFileExactBytes()
    {
        // The old text has 26 bytes and the new one 16, so a write that did not truncate would
        // leave a tail behind and fail the exact comparison.
        QVERIFY(writeFile("/home/pc/ZELVO/versXQJ.txt", "old content that is longer"));
        form = std::make_unique<USBForm>();
        QCOMPARE(readFile("/home/pc/ZELVO/versXQJ.txt"), QByteArray("JQV7103:\t0.1.3.1"));
    }

    void signalFileDeletedAtStart()
    {
        // A signal left over from an earlier run must not be acted on by the new one, so the file
        // has to be gone once the constructor returns.
        QVERIFY(writeFile("/home/pc/ZELVO/signal.txt", "22"));
        form = std::make_unique<USBForm>();
        QVERIFY(!QFile::exists(Locations::path("/home/pc/ZELVO/signal.txt")));
    }

    void archivePasswordIsASetting()
    {
        form = std::make_unique<USBForm>();
        QVERIFY(form->archivePassword.startsWith("JQV7103"));
        // Without a setting the suffix is 16 characters long, after the 7 of the prefix.
        QCOMPARE(form->archivePassword.size(), 7 + 16);
        QCOMPARE(form->archivePassword2, form->archivePassword + "_2");
        // The suffix is read during construction, so a second form is needed to see the ini file.
        // The first is destroyed beforehand, since make_unique would otherwise build the new one
        // while the old still lives.
        form.reset();
        QVERIFY(writeFile("/home/pc/ZELVO/LaunchGuardian.ini", "[archive]\nsuffix=abc\n"));
        form = std::make_unique<USBForm>();
        QCOMPARE(form->archivePassword, QStringLiteral("JQV7103abc"));
        // The password is never written to the log.
        form->writeLog("x");
        QVERIFY(!readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains("abc"));
    }

    void writeLogLine()
    {
        // Fixed before the form is made, so both lines carry the same stamp. The 89 milliseconds
        // check the padding to three digits: 089.
        Clock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)));
        form = std::make_unique<USBForm>();
        // The system set-up of the start logs its steps: the lines below start without a
        // LOG folder, which the first of them creates.
        QVERIFY(QDir(Locations::logDir()).removeRecursively());
        QVERIFY(!QFileInfo::exists(Locations::logDir()));
        form->writeLog("Avvio JQVMORVANE");
        form->writeLog("Chiuso JQVMORVANE");
        // The newline stands between entries and not after the last one; the line-count test below
        // relies on the same format.
        QCOMPARE(readFile("/home/pc/ZELVO/LOG/JQV7103.csv"),
                 QByteArray("04/03/2026 - 05:06:07.089;Avvio JQVMORVANE\n"
                            "04/03/2026 - 05:06:07.089;Chiuso JQVMORVANE"));
    }

    void writeLogHoldsAtThousandLines_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QByteArray>("firstLine");
        QTest::newRow("998 grows") << 998 << 999 << QByteArray("line 1");
        QTest::newRow("999 grows to 1000") << 999 << 1000 << QByteArray("line 1");
        QTest::newRow("1000 stays, oldest gone") << 1000 << 1000 << QByteArray("line 2");
        QTest::newRow("1500 cut to 1000") << 1500 << 1000 << QByteArray("line 502");
    }
    void writeLogHoldsAtThousandLines()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QByteArray, firstLine);
        QByteArrayList lines;
        for (int i = 1; i <= before; ++i)
            lines << "line " + QByteArray::number(i);
        // Joined without a final newline, as the log itself is kept, so the appended entry starts
        // a line of its own.
        QVERIFY(writeFile("/home/pc/ZELVO/LOG/JQV7103.csv", lines.join('\n')));
        // Calls the log directly, because a form would add its own start-up lines and upset the
        // counts.
        QVERIFY(LauncherLog::append(LauncherLog::path(), "new", Clock::now()));
        const QByteArrayList now = readFile("/home/pc/ZELVO/LOG/JQV7103.csv").split('\n');
        // With no final newline the split yields exactly one element per line; a trailing one
        // would add an empty element.
        QCOMPARE(now.size(), after);
        QCOMPARE(now.first(), firstLine);
        QVERIFY(now.last().endsWith(";new"));
    }

    void resizeOfTheDesktop_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("screenCommand");
        QTest::addColumn<bool>("viewReset");
        QTest::newRow("5") << 5 << "xrandr -s 1920x1080 -o left" << false;
        QTest::newRow("8") << 8 << "xrandr -s 1920x1080 -o right" << true;
        QTest::newRow("2") << 2 << QString() << false;
    }
    void resizeOfTheDesktop()
    {
        QFETCH(int, type);
        QFETCH(QString, screenCommand);
        QFETCH(bool, viewReset);
        QVERIFY(setMachineType(type));
        form = std::make_unique<USBForm>();
        // A geometry that differs from 1080 by 1920, so that a reset by rotateScreen shows.
        form->graphicsView->setGeometry(0, 0, 500, 500);
        // Drops the commands of the constructor; what is recorded from here on comes from
        // rotateScreen alone.
        TestEnvironment::current().runner().clear();
        form->rotateScreen(0);
        // Compares the whole list, so type 2 must issue nothing and the others exactly one
        // command.
        QCOMPARE(commandLines(), screenCommand.isEmpty() ? QStringList() : QStringList{screenCommand});
        QCOMPARE(form->graphicsView->geometry() == QRect(0, 0, 1080, 1920), viewReset);
        QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv").endsWith(";Correzzione Rotazione 0"));
    }

    void formLayout()
    {
        form = std::make_unique<USBForm>();
        QCOMPARE(form->size(), QSize(768, 768));
        QCOMPARE(form->ui->label_3->geometry(), QRect(40, 15, 391, 151));
        QCOMPARE(form->ui->pushButton_5->text(), QStringLiteral("BIOS"));
        QCOMPARE(form->ui->pushButton_2->font().bold(), false);
        QVERIFY(form->ui->label_3->alignment() & Qt::AlignTop);
        // grab() renders the view into a pixmap; the check covers only that the picture could be
        // saved, not what it shows.
        QVERIFY(form->graphicsView->grab().save(TestEnvironment::artifactPath("launcher-start.png")));
    }
};

VM_TEST_MAIN(TestLauncherStart)
#include "tst_launcherstart.moc"
