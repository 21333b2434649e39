// The launcher window with service keys: the key menu a boot key leaves on screen, the
// driver and BIOS buttons by machine type, a driver's output in the text box, the automatic
// package of machine type 9, keys mounted and pulled under the test's own "/media/pc" (a real
// folder watcher), and CLOSE.
#include "archivepassword.h"
#include "clock.h"
#include "launcherfixture.h"
#include "servicetoolrun.h"
#include "testfiles.h"
#include "ui_usbform.h"
#include "usbform.h"
#include "zipwriter.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace LauncherFixture;

namespace {

// Returns the row texts from top to bottom, so one QCOMPARE checks both content and order; an
// empty list widget gives an empty QStringList.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Takes a path as the machine sees it: writeFile gets it unchanged, while QFile needs the mapped
// path from Locations::path. The execute bits are OR-ed onto the present permissions, so the read
// and write bits survive.
void makeExecutable(const QString &machinePath, const QByteArray &content = "program")
{
    writeFile(machinePath, content);
    const QString path = Locations::path(machinePath);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Copies the running test binary, which puts a genuine native program on the key instead of text
// with an execute bit. QFile::copy creates no folders and does not overwrite, so the folder is
// made first and the target must not exist yet.
void copyElf(const QString &machinePath)
{
    const QString path = Locations::path(machinePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::copy(QCoreApplication::applicationFilePath(), path);
}

// Picks the detached commands out of the runner's record in call order. Commands of another kind
// are left out, so a comparison with this list says nothing about them.
QStringList detached()
{
    QStringList out;
    for (const RecordedCommand &c : TestEnvironment::current().runner().calls())
        if (c.kind == RecordedCommand::Detached)
            out << c.line();
    return out;
}

} // namespace

class TestLauncherKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<USBForm> form;

private slots:
    void init()
    {
        freshStart();
    }
    // QtTest also calls this after a failed check, so a window with its timers and folder watcher
    // does not live on into the next test or data row.
    void cleanup()
    {
        form.reset();
        Clock::reset();
    }

    // The key must be complete on disk before the window is built, because the checks read what
    // the constructor found, with no event loop in between. XDriver and the BIOS folder appear in
    // none of the three lists; they show up as buttons 4 and 5.
    void bootKeyMenu()
    {
        QVERIFY(setMachineType(0));
        makeExecutable("/media/pc/KEY A/JQV7104_X");
        makeExecutable("/media/pc/KEY A/LaunchGuardian");
        writeFile("/media/pc/KEY A/jqvupdate.zip", "package");
        writeFile("/media/pc/KEY A/Remote.cfg", "Server;x\n");
        copyElf("/media/pc/KEY A/XDriver");
        writeFile("/media/pc/KEY A/BIOS/bios.sh", "script");
        form = std::make_unique<USBForm>();

        QCOMPARE(items(form->ui->listWidget), QStringList({"JQV7104_X", "jqvupdate.zip"}));
        QCOMPARE(items(form->ui->listWidget_2), QStringList({"LaunchGuardian"}));
        QCOMPARE(items(form->ui->listWidget_3), QStringList({"Remote.cfg"}));
        // isHidden reads the widget's own flag, so these checks hold even if the window is not on
        // screen; isVisible would be false for a child of an unshown window.
        QVERIFY(!form->ui->listWidget->isHidden());
        QVERIFY(!form->ui->listWidget_2->isHidden());
        QVERIFY(!form->ui->listWidget_3->isHidden());
        QVERIFY(!form->ui->pushButton->isHidden());
        QVERIFY(!form->ui->pushButton_4->isHidden());
        QVERIFY(!form->ui->pushButton_5->isHidden());
        QVERIFY(form->ui->pushButton_2->isHidden());
        QVERIFY(!form->timerStartVista->isActive());
        QVERIFY(onFtp);
        QCOMPARE(signalFile(), QByteArray("11"));
        // The boot key's material was found at the first look.
        QCOMPARE(pauses().count(500), 0);

        // Sample lines for the picture alone; they are added after the last check, so no
        // comparison sees them.
        form->ui->label_3->setText(form->ui->label_3->text() + "\nUPDATE JQV7104_X\nUPDATE OK JQV7104_X");
        form->grab().save(TestEnvironment::artifactPath("launcher-key-menu.png"));
    }

    void toolButtonsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("offered");
        QTest::newRow("pc") << 1 << true;
        QTest::newRow("type 2") << 2 << false;
        QTest::newRow("type 9") << 9 << false;
    }
    // The key holds the same driver and BIOS script in all rows, so the machine type alone decides
    // whether the buttons are offered.
    void toolButtonsByType()
    {
        QFETCH(int, type);
        QFETCH(bool, offered);
        QVERIFY(setMachineType(type));
        // Type 1 gets its key one level deeper: /media/pc/KEY/XDriver, against /media/KEY/XDriver
        // for types 2 and 9.
        const QString mount = type == 1 ? "/media/pc" : "/media";
        copyElf(mount + "/KEY/XDriver");
        writeFile(mount + "/KEY/BIOS/bios.sh", "script");
        form = std::make_unique<USBForm>();
        QCOMPARE(!form->ui->pushButton_4->isHidden(), offered);
        QCOMPARE(!form->ui->pushButton_5->isHidden(), offered);
        // With no button to offer, this key gives no reason to hold the menu, so the start timer
        // must be running; with the buttons offered it must not.
        QCOMPARE(form->timerStartVista->isActive(), !offered);
    }

    void driverOutputReachesTheTextBox()
    {
        QVERIFY(setMachineType(0));
        copyElf("/media/pc/KEY/XDriver");
        form = std::make_unique<USBForm>();
        // The canned output is keyed by the whole command line, and the driver runs from its
        // installed path, not from the key. A change to either part of the command would leave the
        // text box without this line.
        TestEnvironment::current().runner().setOutput("sudo " + ServiceToolRun::driverInstalledPath(),
                                                      "driver step one\n");
        form->on_pushButton_4_clicked();
        // Read straight after the slot returns, without waiting: by then the run must be over,
        // FINISH must be the last text and the window must be enabled again.
        const QString text = form->ui->textEdit->toPlainText();
        QVERIFY2(text.contains("Run UpDate") && text.contains("driver step one") && text.endsWith("FINISH"),
                 qPrintable(text));
        QVERIFY(!form->ui->textEdit->isHidden());
        QVERIFY(form->isEnabled());
        form->grab().save(TestEnvironment::artifactPath("launcher-driver-output.png"));
    }

    void automaticPackageOnType9()
    {
        QVERIFY(setMachineType(9));
        // The package opens only if its password is the fixed prefix followed by the suffix stored
        // here, so this value and the one given to setPassword must change together.
        QSettings settings(ArchivePassword::settingsPath(), QSettings::IniFormat);
        settings.setValue("archive/suffix", "test-suffix-0001");
        settings.sync();
        writeFile("/home/pc/ZELVO/JQVMORVANE", "old");
        const QString package = Locations::path("/media/JQVUPDATE_JQV7121_ARM.zip");
        QDir().mkpath(QFileInfo(package).absolutePath());
        {
            // The inner scope destroys the writer before the package's permissions are changed and
            // the window reads it.
            ZipWriter w(package);
            w.setPassword("JQV7103test-suffix-0001");
            w.addFile("JQVMORVANE", "new front end");
            QVERIFY(w.commit());
        }
        QFile::setPermissions(package, QFile::permissions(package) | QFileDevice::ExeOwner);
        makeExecutable("/media/jqvz_arm");
        form = std::make_unique<USBForm>();
        // The installation runs inside the constructor, so the flag, the label and the replaced
        // front end are checked at once. The file held "old" before, which proves that the package
        // was really unpacked.
        QVERIFY(form->autoPackageStarted);
        QCOMPARE(form->ui->label_2->text(), QStringLiteral("EXTRACT USB TO RESTART"));
        QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("new front end"));
        QCOMPARE(form->ui->listWidget->count(), 0);
        QVERIFY(form->ui->listWidget->isHidden());
        for (const QString &line : detached())
            QVERIFY2(!line.contains("updateGuardian"), qPrintable(line));
        // The window now waits for the key to be pulled, so the front end must not start by timer.
        QVERIFY(!form->timerStartVista->isActive());
    }

    // After the start a key mounted by the desktop opens the update form of the front end's
    // code; pulling it closes the form and unmounts the key.
    void keyComesAndGoes_data()
    {
        QTest::addColumn<int>("machineType");
        QTest::addColumn<QString>("code");
        QTest::newRow("JQV7104 panel") << 0 << "JQV7104";
        QTest::newRow("JQV7113 panel") << 5 << "JQV7113";
    }
    void keyComesAndGoes()
    {
        QFETCH(int, machineType);
        QFETCH(QString, code);
        const QString formName = "Update" + code;
        QVERIFY(setMachineType(machineType));
        writeFile("/home/pc/ZELVO/applicazione.txt", code.toUtf8() + ";1.0\n");
        // The folder must exist before the window is built, since a folder watcher cannot watch a
        // path that is not there.
        QDir().mkpath(Locations::path("/media/pc"));
        form = std::make_unique<USBForm>();
        // Puts the window in its state after a start without running a program, so the new key is
        // treated as one mounted later and not as a boot key.
        form->frontEndStarted = true;
        pidP = 0;
        // Drops the calls made during construction, so the form name found below can come only
        // from the mount.
        NeighbourCalls::clear();

        QVERIFY(QDir().mkdir(Locations::path("/media/pc/USB KEY")));
        QTRY_VERIFY(NeighbourCalls::called(formName));
        QCOMPARE(fKey.get(), Locations::path("/media/pc/USB KEY/"));
        QCOMPARE(signalFile(), QByteArray("13")); // 11, then the form's 13
        QVERIFY(usbOpen);
        QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains("INVIO SIGNAL 11"));

        // Empties the command record, so the list compared at the end holds just what pulling the
        // key caused.
        TestEnvironment::current().runner().clear();
        QVERIFY(QDir().rmdir(Locations::path("/media/pc/USB KEY")));
        QTRY_COMPARE(signalFile(), QByteArray("12"));
        QVERIFY(NeighbourCalls::called(formName + "::closeMe"));
        QVERIFY(!usbOpen);
        // The form's close stops the on-screen keyboard; the launcher unmounts the key.
        QCOMPARE(detached(), QStringList({"killall onboard", "umount " + Locations::path("/media/pc/USB KEY/")}));
    }

    void pulledBootKeyStartsTheFrontEnd()
    {
        QVERIFY(setMachineType(0));
        makeExecutable("/media/pc/KEY/JQV7104_X");
        form = std::make_unique<USBForm>();
        QVERIFY(!form->frontEndStarted);
        // Set by hand so that the pull has something to clear. The file goes first because rmdir
        // removes only empty folders.
        pressKey = true;
        QVERIFY(QFile::remove(Locations::path("/media/pc/KEY/JQV7104_X")));
        QVERIFY(QDir().rmdir(Locations::path("/media/pc/KEY")));
        QTRY_VERIFY(form->frontEndStarted);
        QCOMPARE(signalFile(), QByteArray("12"));
        QVERIFY(!pressKey);
    }

    void closeUnmountsAndStarts()
    {
        QVERIFY(setMachineType(0));
        makeExecutable("/media/pc/KEY/JQV7104_X");
        form = std::make_unique<USBForm>();
        TestEnvironment::current().runner().clear();
        form->on_pushButton_clicked();
        // The record was emptied before the click, so entry 0 is the first command CLOSE runs.
        // value(0) gives an empty string if nothing ran, which fails the comparison instead of
        // stopping the program.
        QCOMPARE(TestEnvironment::current().runner().lines().value(0), QStringLiteral("umount /media/"));
        QVERIFY(form->frontEndStarted);
        QVERIFY(pressKey);
        QVERIFY(form->ui->pushButton->isHidden());
    }
};

VM_TEST_MAIN(TestLauncherKeys)
#include "tst_launcherkeys.moc"
