// Both remote forms offscreen on a sandbox root: construction and timers, the settings panel
// (Remote.cfg read, EDIT/SAVE, panel commands), the session logs, the exit and the
// payment-service panel.
#include "clock.h"
#include "ftpform2_0.h"
#include "launcherfixture.h"
#include "paymentsettings.h"
#include "sftpform.h"
#include "testfiles.h"

#include <QGraphicsView>
#include <QScrollArea>
#include <QtTest>
#include <memory>

using namespace LauncherFixture;

namespace {
// The server value has three parts on purpose: "srv.example" becomes the host, "upload" the
// sub-path, and "/x" is shown in the panel but lost at the next save. The protocol and the port
// differ from the FTP form's defaults, so a value taken from the file can be told from a built-in
// one.
const QByteArray kCfg = "Server;srv.example/upload/x\nUser;tech\nPassword;s3cr3tpw\nPath;orders\nMachine;M1\n"
                        "UpdateTime;10\nProtocol;sftp\nPortNumber;2222\nZone;Europe/Rome\n";

// Gives a text of its own when the area holds no label, so a test that expects an empty log cannot
// pass just because the label was never made.
QString scrollText(QScrollArea *area)
{
    auto *label = qobject_cast<QLabel *>(area->widget());
    return label ? label->text() : QStringLiteral("<no label>");
}
}

// QtTest runs init() before and cleanup() after each data row, and pairs a test with its rows
// through the "_data" suffix. The form lives in the fixture, so a row that fails halfway still has
// it destroyed.
class TestRemoteForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<RemoteForm> form;

    // The constructor already reads the machine type and the desktop release, so files, command
    // outputs and a fixed clock have to be set up before this call. The pointer returned is
    // borrowed: it is valid until cleanup() or the next make().
    RemoteForm *make(bool sftp)
    {
        if (sftp)
            form = std::make_unique<sFtpForm>(nullptr);
        else
            form = std::make_unique<FtpForm2_0>(nullptr);
        return form.get();
    }
    // Gives the real path inside the sandbox, which QFile, QFileInfo and QDir need; writeFile()
    // and readFile() take the machine's own "/home/pc/ZELVO/..." path instead.
    QString zelvo(const QString &name) const { return Locations::zelvo() + "/" + name; }
    // The commands recorded since the runner was last cleared. Tests that compare the whole list
    // clear it after make(), because construction runs commands too, such as lsb_release.
    QStringList runLines() const { return TestEnvironment::current().runner().lines(); }
    // A failed QVERIFY in here marks the test as failed but returns only from this helper; the
    // calling test goes on.
    void shoot(const QString &name)
    {
        form->ui->label_3->setText("Thu 17 Dec 2026, 10.00.00\nUTC"); // a stable picture
        const QPixmap shot = form->grab();
        QVERIFY(shot.save(TestEnvironment::artifactPath(name)));
    }

private slots:
    void init()
    {
        freshStart();
    }
    // Also runs when a check has left the test early, which is why the form and the fixed clock
    // are put back here and not at the end of each test.
    void cleanup()
    {
        form.reset();
        Clock::reset();
    }

    // The first session is due after 60 s on the SFTP form and 70 s on the FTP form. The port is
    // the one each form starts with before any settings are read.
    void builtHiddenWithItsTimers_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<int>("timers");
        QTest::addColumn<int>("firstSession");
        QTest::addColumn<int>("port");
        QTest::newRow("SFTP") << true << 6 << 60000 << 22;
        QTest::newRow("FTP") << false << 7 << 70000 << 21;
    }
    void builtHiddenWithItsTimers()
    {
        QFETCH(bool, sftp);
        QFETCH(int, timers);
        QFETCH(int, firstSession);
        QFETCH(int, port);
        setMachineType(5);
        TestEnvironment::current().runner().setOutput("lsb_release -r", "Release:\t18.04\n");
        RemoteForm *f = make(sftp);
        // Only timers parented directly to the form are counted, not those inside its child
        // widgets. A new timer owned by either form changes its number in the data table.
        QCOMPARE(f->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly).size(), timers);
        QVERIFY(f->timerStartConn->isActive());
        QCOMPARE(f->timerStartConn->interval(), firstSession);
        // Since this timer repeats, startConn() has to stop it itself;
        // firstSessionReadsTheSettings() checks that it does.
        QVERIFY(!f->timerStartConn->isSingleShot());
        for (QTimer *t : {f->timerConnect, f->timerUpdate2FTP, f->timerCloseConnTimer, f->timerNewConn, f->timerEndTimer})
            QVERIFY(!t->isActive());
        QCOMPARE(f->settings.portNumber, port);
        QCOMPARE(f->machineType, 5);
        QCOMPARE(f->ubuntu1804, 1);
        QVERIFY(!f->isVisible());
        QVERIFY(!f->view->isVisible());
        QCOMPARE(f->ui->pushButton_12->text(), QStringLiteral("EDIT"));
        QCOMPARE(f->ui->label->styleSheet(), QStringLiteral("QLabel{background:gray}"));
        // isHidden() looks at the widget's own flag. The form is not shown at this point, so
        // isVisible() would be false for its child widgets whatever their state and would prove
        // nothing.
        QVERIFY(f->ui->scrollArea->isHidden());
        QVERIFY(f->ui->listWidget_3->isHidden());
        QVERIFY(QFileInfo(zelvo("LOG")).isDir());
        QCOMPARE(f->ui->label_5->text(), QStringLiteral("FTP"));
        QVERIFY(f->alarmUpload);
        // False on the FTP row too: the answer follows remoteBusy, not the kind of transport, as
        // launcherFlags() shows.
        QVERIFY(!f->isFTP());
    }

    // The release counts only when it follows a colon: "Release:\t18.04" gives 1, while a bare
    // "18.04" gives 0, the same as another release or no output.
    void desktopRelease_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("ubuntu1804");
        QTest::newRow("18.04") << QByteArray("Release:\t18.04\n") << 1;
        QTest::newRow("16.04") << QByteArray("Release:\t16.04\n") << 0;
        QTest::newRow("no colon") << QByteArray("18.04") << 0;
        QTest::newRow("nothing") << QByteArray() << 0;
    }
    void desktopRelease()
    {
        QFETCH(QByteArray, output);
        QFETCH(int, ubuntu1804);
        TestEnvironment::current().runner().setOutput("lsb_release -r", output);
        QCOMPARE(make(false)->ubuntu1804, ubuntu1804);
    }

    // An update time of 10 minutes gives 10 * 60000 = 600000 ms between sessions. Without
    // Remote.cfg neither form starts the periodic connection, but the SFTP form still starts its
    // order executor and the FTP form does not.
    void firstSessionReadsTheSettings_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<bool>("connectRuns");
        QTest::addColumn<int>("connectInterval");
        QTest::addColumn<bool>("executorRuns");
        QTest::newRow("SFTP, 10 minutes") << true << kCfg << true << 600000 << true;
        QTest::newRow("FTP, 10 minutes") << false << kCfg << true << 600000 << true;
        QTest::newRow("SFTP, no file") << true << QByteArray() << false << 0 << true;
        QTest::newRow("FTP, no file") << false << QByteArray() << false << 0 << false;
        // A period of 0 turns off only the periodic connection; the executor still runs because a
        // settings file exists. The short labels matter as well: the machine name M1 is found
        // under "M" just as it is under "Machine".
        QTest::newRow("FTP, period 0") << false << QByteArray("Server;h\nU;u\nP;p\nD;d\nM;M1\nT;0\n") << false << 0
                                       << true;
    }
    void firstSessionReadsTheSettings()
    {
        QFETCH(bool, sftp);
        QFETCH(QByteArray, cfg);
        QFETCH(bool, connectRuns);
        QFETCH(int, connectInterval);
        QFETCH(bool, executorRuns);
        if (!cfg.isEmpty())
            QVERIFY(writeFile("/home/pc/ZELVO/Remote.cfg", cfg));
        RemoteForm *f = make(sftp);
        f->setErogazione(true); // keeps the session from starting: only the timers are looked at
        f->remoteBusy = true;
        f->startConn();
        // The first-session timer has done its work after one call; from here on timerConnect sets
        // the pace, if the settings gave a period.
        QVERIFY(!f->timerStartConn->isActive());
        QCOMPARE(f->timerConnect->isActive(), connectRuns);
        if (connectRuns)
            QCOMPARE(f->timerConnect->interval(), connectInterval);
        QCOMPARE(f->timerUpdate2FTP->isActive(), executorRuns);
        if (executorRuns)
            QCOMPARE(f->timerUpdate2FTP->interval(), 70000);
        // The log's path is fixed at the first reading, with or without a machine name.
        QCOMPARE(f->sessionLogFile, zelvo(cfg.isEmpty() ? "LOG/.csv" : "LOG/M1.csv"));
        // The log that is written and the log that is sent start out as the same file; without a
        // machine name that is "LOG/.csv".
        QCOMPARE(f->sessionLogSendFile, f->sessionLogFile);
    }

    // The address is shown as typed but stored in parts: "srv.example/upload/x" gives the host
    // "srv.example" and the sub-path "upload". The password must appear only as asterisks.
    void panelShowsTheSettings()
    {
        QVERIFY(writeFile("/home/pc/ZELVO/Remote.cfg", kCfg));
        RemoteForm *f = make(true);
        // The settings are read and shown even while a job is marked as running.
        f->remoteBusy = true;
        f->startConn();
        QCOMPARE(f->ui->label_11->text(), QStringLiteral("srv.example/upload/x"));
        QCOMPARE(f->settings.serverHost, QStringLiteral("srv.example"));
        QCOMPARE(f->settings.serverSubPath, QStringLiteral("upload"));
        QCOMPARE(f->ui->label_12->text(), QStringLiteral("tech"));
        QCOMPARE(f->ui->label_13->text(), QStringLiteral("********"));
        QCOMPARE(f->ui->label_14->text(), QStringLiteral("orders"));
        QCOMPARE(f->ui->textEdit_3->toPlainText(), QStringLiteral("M1"));
        QCOMPARE(f->ui->label_21->text(), QStringLiteral("sftp"));
        QCOMPARE(f->ui->label_23->text(), QStringLiteral("2222"));
        QVERIFY(!f->ui->pushButton_4->isEnabled());
        f->ShowMe();
        QVERIFY(f->isVisible());
        shoot("remote-form-settings.png");
    }

    // The machine name becomes part of file names such as LOG/M1.csv, so "../x" would lead out of
    // the folder. The second reading must keep M1 and note the refusal, and the note lands in
    // M1.csv because the first reading had already set the name.
    void invalidMachineNameKeepsThePreviousOne()
    {
        QVERIFY(writeFile("/home/pc/ZELVO/Remote.cfg", kCfg));
        RemoteForm *f = make(false);
        f->remoteBusy = true;
        f->parserCFG();
        QVERIFY(writeFile("/home/pc/ZELVO/Remote.cfg", "Server;h\nU;u\nP;p\nD;d\nMachine;../x\n"));
        f->parserCFG();
        QCOMPARE(f->settings.machineName, QStringLiteral("M1"));
        QVERIFY(readFile("/home/pc/ZELVO/LOG/M1.csv").contains(";Machine name refused"));
    }

    // An empty gate lets SAVE go through. The two others name the condition that gets in its way,
    // and for them the file must stay as it was.
    void editThenSave_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<QString>("gate");
        QTest::addColumn<bool>("saved");
        QTest::newRow("SFTP saves") << true << QString() << true;
        QTest::newRow("FTP saves") << false << QString() << true;
        QTest::newRow("dispensing") << true << "erogazione" << false;
        QTest::newRow("update form open") << false << "usbOpen" << false;
    }
    void editThenSave()
    {
        QFETCH(bool, sftp);
        QFETCH(QString, gate);
        QFETCH(bool, saved);
        QVERIFY(writeFile("/home/pc/ZELVO/Remote.cfg", kCfg));
        QVERIFY(writeFile("/home/pc/ZELVO/data.txt", "01/01/2026 10:00:00"));
        RemoteForm *f = make(sftp);
        f->settings.password = "old"; // the file's values win at EDIT
        QTest::mouseClick(f->ui->pushButton_12, Qt::LeftButton);
        QVERIFY(f->editMode);
        QCOMPARE(f->ui->pushButton_12->text(), QStringLiteral("SAVE"));
        QVERIFY(runLines().contains("onboard"));
        f->ui->textEdit_3->setFocus();
        f->ui->textEdit_3->moveCursor(QTextCursor::End);
        // The cursor was moved to the end first, so the "x" lands behind "M1". The "#" and the
        // Return key after it must be swallowed, which leaves "M1x" on a single line.
        QTest::keyClicks(f->ui->textEdit_3, "x#");
        QTest::keyClick(f->ui->textEdit_3, Qt::Key_Return);
        QCOMPARE(f->ui->textEdit_3->toPlainText(), QStringLiteral("M1x"));
        f->ShowMe();
        if (sftp && gate.isEmpty())
            shoot("remote-form-edit.png");
        // Drops the "onboard" started by EDIT, so the checks below see only what SAVE runs.
        TestEnvironment::current().runner().clear();
        if (gate == "erogazione")
            f->setErogazione(true);
        if (gate == "usbOpen") {
            // An update form opened while editing: the button stays as it is.
            usbOpen = true;
            QTest::mouseClick(f->ui->pushButton_12, Qt::LeftButton);
            QVERIFY(f->editMode);
            usbOpen = false;
            f->remoteBusy = false;
            usbOpen = true;
            // Calling the slot directly leaves out the mouse handling: a click could also be lost
            // because the button is disabled, while this shows that the slot itself turns the
            // request down.
            f->on_pushButton_12_clicked();
            // Covers both attempts, the click and the direct call, since the runner was cleared
            // before them: neither closed the keyboard nor restarted the machine.
            QVERIFY(runLines().isEmpty());
            usbOpen = false;
            f->setErogazione(true); // the save itself refuses
        }
        // This click ends edit mode and closes the on-screen keyboard whether or not the save is
        // accepted; only the file, the message and the reboot differ.
        QTest::mouseClick(f->ui->pushButton_12, Qt::LeftButton);
        QVERIFY(!f->editMode);
        QCOMPARE(f->ui->pushButton_12->text(), QStringLiteral("EDIT"));
        QVERIFY(runLines().contains("killall onboard"));
        if (saved) {
            const QByteArray word = sftp ? "sftp" : "FTP";
            // The file is rebuilt from the settings, not patched. The address keeps host and first
            // folder only, the Protocol word is the form's own (the FTP form turns "sftp" into
            // "FTP"), the Zone line is gone and there is no newline at the end.
            QCOMPARE(readFile("/home/pc/ZELVO/Remote.cfg"),
                     "Server;srv.example/upload\nUser;tech\nPassword;s3cr3tpw\nPath;orders\nMachine;M1x\n"
                     "UpdateTime;10\nProtocol;" + word + "\nPortNumber;2222");
            QVERIFY(!QFile::exists(zelvo("data.txt")));
            QCOMPARE(f->ui->label_2->text(), QStringLiteral("RESTART ... WAIT"));
            QVERIFY(runLines().contains("sudo reboot"));
        } else {
            // A refused save leaves the file the same to the byte, keeps data.txt and does not
            // restart the machine.
            QCOMPARE(readFile("/home/pc/ZELVO/Remote.cfg"), kCfg);
            QVERIFY(QFile::exists(zelvo("data.txt")));
            QCOMPARE(f->ui->label_2->text(), QStringLiteral("MAINTENANCE WORK ... WAIT"));
            QVERIFY(!runLines().contains("sudo reboot"));
        }
    }

    // The lists are compared in order, and the order is not the same everywhere: the SFTP form on
    // Unity starts the keyboard before the settings panel, the other network rows after it. The
    // time zone panel starts no keyboard, and the FTP form on GNOME closes it with sudo.
    void panelCommands_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<int>("ubuntu1804");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("opening");
        QTest::addColumn<QStringList>("closing");
        QTest::newRow("SFTP network, GNOME") << true << 1 << "6"
            << QStringList{"env XDG_CURRENT_DESKTOP=GNOME gnome-control-center wifi", "onboard"}
            << QStringList{"killall onboard", "sudo killall gnome-control-center"};
        QTest::newRow("SFTP network, Unity") << true << 0 << "6"
            << QStringList{"onboard", "unity-control-center network"}
            << QStringList{"killall onboard", "sudo killall unity-control-center"};
        QTest::newRow("FTP network, Unity") << false << 0 << "6"
            << QStringList{"unity-control-center network", "onboard"}
            << QStringList{"killall onboard", "sudo killall unity-control-center"};
        QTest::newRow("FTP network, GNOME") << false << 1 << "6"
            << QStringList{"env XDG_CURRENT_DESKTOP=GNOME gnome-control-center wifi", "onboard"}
            << QStringList{"sudo killall onboard", "sudo killall gnome-control-center"};
        QTest::newRow("time zone, GNOME") << true << 1 << "7"
            << QStringList{"env XDG_CURRENT_DESKTOP=GNOME gnome-control-center datetime"}
            << QStringList{"sudo killall gnome-control-center"};
        QTest::newRow("time zone, Unity") << false << 0 << "7" << QStringList{"unity-control-center datetime"}
                                          << QStringList{"sudo killall unity-control-center"};
    }
    void panelCommands()
    {
        QFETCH(bool, sftp);
        QFETCH(int, ubuntu1804);
        QFETCH(QString, button);
        QFETCH(QStringList, opening);
        QFETCH(QStringList, closing);
        RemoteForm *f = make(sftp);
        // Overrides what construction found out, which works because the desktop's commands are
        // chosen at the click.
        f->ubuntu1804 = ubuntu1804;
        QPushButton *b = button == "6" ? f->ui->pushButton_6 : f->ui->pushButton_7;
        TestEnvironment::current().runner().clear();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(runLines(), opening);
        QVERIFY(f->panelOpen);
        // Set by hand to see what closing does to it: the network button ends edit mode, the time
        // zone button leaves it alone.
        f->editMode = true;
        TestEnvironment::current().runner().clear();
        // The same button closes what it opened; panelOpen decides which of the two a click does.
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(runLines(), closing);
        QVERIFY(!f->panelOpen);
        QCOMPARE(f->editMode, button != "6");
    }

    void resetNetworkAndKeyboard()
    {
        RemoteForm *f = make(true);
        // Pretends that a panel is open, so the last check can show that the flag was cleared.
        f->panelOpen = true;
        TestEnvironment::current().runner().clear();
        QTest::mouseClick(f->ui->pushButton_8, Qt::LeftButton);
        QTest::mouseClick(f->ui->pushButton_11, Qt::LeftButton);
        QCOMPARE(runLines(), (QStringList{"sudo service network-manager restart", "onboard"}));
        QVERIFY(!f->panelOpen);
    }

    void exitWrites52_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::addColumn<int>("ubuntu1804");
        QTest::addColumn<QString>("killCommand");
        QTest::newRow("SFTP") << true << 1 << "killall onboard";
        QTest::newRow("FTP, GNOME") << false << 1 << "sudo killall onboard";
        QTest::newRow("FTP, Unity") << false << 0 << "killall onboard";
    }
    // Leaving the form hides it and its view, ends edit mode without saving and leaves "52" in the
    // signal file. The kill command must be the only one run.
    void exitWrites52()
    {
        QFETCH(bool, sftp);
        QFETCH(int, ubuntu1804);
        QFETCH(QString, killCommand);
        RemoteForm *f = make(sftp);
        f->ubuntu1804 = ubuntu1804;
        f->ShowMe();
        f->editMode = true;
        f->remoteBusy = true;
        TestEnvironment::current().runner().clear();
        QTest::mouseClick(f->ui->exit, Qt::LeftButton);
        QCOMPARE(signalFile(), QByteArray("52"));
        QCOMPARE(runLines(), QStringList{killCommand});
        QVERIFY(!f->isVisible());
        QVERIFY(!f->view->isVisible());
        QVERIFY(!f->editMode);
        QVERIFY(f->remoteBusy); // a running job goes on
    }

    void launcherFlags()
    {
        RemoteForm *f = make(false);
        f->setErogazione(true);
        // Set twice and cleared once: the flag has to be false afterwards, so it must not count
        // its calls.
        f->setErogazione(true);
        f->setErogazione(false);
        QVERIFY(!f->erogazione);
        f->setOnAlarm(false);
        QVERIFY(!f->alarmUpload);
        f->remoteBusy = true;
        QVERIFY(f->isFTP());
    }

    void sessionLog_data()
    {
        QTest::addColumn<bool>("sftp");
        QTest::newRow("SFTP reads the file at every line") << true;
        QTest::newRow("FTP holds the lines in memory") << false;
    }
    // Follows one log through four writers: an old line, a line written before startConn(), one
    // that echoes the password and one after another program has changed the file. The two forms
    // differ only in whether that foreign line survives.
    void sessionLog()
    {
        QFETCH(bool, sftp);
        // Single-digit hour, minute and second show that the time stamp is padded: 9, 8, 7 must
        // come out as "09:08:07".
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7)));
        QVERIFY(writeFile("/home/pc/ZELVO/Remote.cfg", kCfg));
        // There is no newline after the old line, so the form has to add one before its own first
        // line.
        QVERIFY(writeFile("/home/pc/ZELVO/LOG/M1.csv", "01/01/2026 00:00:00;old"));
        RemoteForm *f = make(sftp);
        f->remoteBusy = true;
        // Before the first reading of the settings (a TEST CONN in the first minute).
        f->pendingLogText = "x";
        // Written before startConn() has been called, yet the line must end up in M1.csv behind
        // the old one, and the write must empty pendingLogText.
        f->writeLogFtp("early line");
        QVERIFY(f->pendingLogText.isEmpty());
        f->startConn();
        f->writeLogFtp("login with s3cr3tpw echoed");
        // Someone else changes the file: the SFTP form sees it, the FTP form writes from memory.
        const QByteArray before = readFile("/home/pc/ZELVO/LOG/M1.csv");
        // The SFTP form reads the file again and keeps "foreign". The FTP form writes back the
        // lines it holds, so the foreign line is overwritten.
        QVERIFY(writeFile("/home/pc/ZELVO/LOG/M1.csv", before + "\nforeign"));
        f->writeLogFtp("last");
        const QByteArray log = readFile("/home/pc/ZELVO/LOG/M1.csv");
        QByteArray expected = "01/01/2026 00:00:00;old\n17/12/2026 09:08:07;early line\n"
                              "17/12/2026 09:08:07;login with *** echoed\n";
        if (sftp)
            expected += "foreign\n";
        expected += "17/12/2026 09:08:07;last";
        QCOMPARE(log, expected);
        QVERIFY(!log.contains("s3cr3tpw"));
        // The FTP form writes nothing to a debug log.
        f->writeLogDebug("port search");
        // The debug log exists for the SFTP form only, and its stamp has another shape:
        // "17/12/2026 - 09:08:07: " instead of "17/12/2026 09:08:07;".
        QCOMPARE(QFile::exists(zelvo("LOG/JQV7103Debug.txt")), sftp);
        if (sftp)
            QCOMPARE(readFile("/home/pc/ZELVO/LOG/JQV7103Debug.txt"), QByteArray("17/12/2026 - 09:08:07: port search"));

        // SHOW LOG: newest first.
        QTest::mouseClick(f->ui->pushButton_5, Qt::LeftButton);
        QVERIFY(!f->ui->scrollArea->isHidden());
        QVERIFY(scrollText(f->ui->scrollArea).startsWith("17/12/2026 09:08:07;last\n"));
        QVERIFY(scrollText(f->ui->scrollArea).endsWith("01/01/2026 00:00:00;old\n"));
        if (sftp) {
            f->ShowMe();
            shoot("remote-form-log.png");
        }
    }

    // With no log the area must still hold a label, an empty one; scrollText() would report a
    // missing label as "<no label>".
    void showLogWithoutALog()
    {
        RemoteForm *f = make(false);
        QTest::mouseClick(f->ui->pushButton_5, Qt::LeftButton);
        QCOMPARE(scrollText(f->ui->scrollArea), QString());
    }

    // Takes an order file through its life: merged and sorted by parserIni(), one order carried
    // out and rescheduled by refreshEseguito(), then both ways of resetting. The clock stands at
    // 12/03/2025 09:30, which the new date below depends on.
    void executedOrdersFile()
    {
        Clock::setFixed(QDateTime(QDate(2025, 3, 12), QTime(9, 30)));
        RemoteForm *f = make(true);
        f->settings.machineName = "M1";
        QVERIFY(writeFile("/home/pc/ZELVO/RemoteFTP/M1.ini",
                          "[UPLOAD]\r\naudit/alm.txt=01/03/2025 10:00\r\n[DOWNLOAD]\r\n"
                          "a.vzk=10/03/2025 08:00(1D)\r\n[DELETE]\r\nold.mp4=01/01/2025 10:00\r\n"));
        // An order left from before that the new order file does not name; it must be gone after
        // parserIni().
        QVERIFY(writeFile("/home/pc/ZELVO/RemoteFTP/ESEGUITO/iniEseguito.ini", "[DELETE]stale=01/01/2020 10:00\n"));
        f->parserIni();
        // Sorted by date, not by section: 01/01, 01/03, 10/03. Each UPLOAD is followed by a SAVE
        // and each DOWNLOAD by a COPY with the same name and date; a DELETE has no partner.
        const QByteArray sorted = "[DELETE]old.mp4=01/01/2025 10:00\n[UPLOAD]audit/alm.txt=01/03/2025 10:00\n"
                                  "[SAVE]audit/alm.txt=01/03/2025 10:00\n[DOWNLOAD]a.vzk=10/03/2025 08:00(1D)\n"
                                  "[COPY]a.vzk=10/03/2025 08:00(1D)\n";
        QCOMPARE(readFile("/home/pc/ZELVO/RemoteFTP/ESEGUITO/iniEseguito.ini"), sorted);
        f->checkAlarm();
        QCOMPARE(f->alarmTarget, QStringLiteral("audit/alm.txt"));

        // The executor had read the file and the DOWNLOAD is in hand; it went through.
        f->orderLines = QString::fromLatin1(sorted).split('\n', Qt::SkipEmptyParts);
        // Counted from 0: DELETE is 0, UPLOAD 1, SAVE 2, so 3 is the DOWNLOAD.
        f->orderIndex = 3;
        f->orderAttempts = 1;
        // The repeating order is not dropped but moves to the end with a new date. From 10/03/2025
        // 08:00 it goes to 13/03/2025 08:00, the day after the fixed clock's date, keeping its
        // hour and its "(1D)". The quote mark before the new date is part of the expected text.
        // Its COPY stays where it was, with the old date.
        f->refreshEseguito();
        QCOMPARE(f->orderAttempts, 0);
        QCOMPARE(readFile("/home/pc/ZELVO/RemoteFTP/ESEGUITO/iniEseguito.ini"),
                 QByteArray("[DELETE]old.mp4=01/01/2025 10:00\n[UPLOAD]audit/alm.txt=01/03/2025 10:00\n"
                            "[SAVE]audit/alm.txt=01/03/2025 10:00\n[COPY]a.vzk=10/03/2025 08:00(1D)\n"
                            "[DOWNLOAD]a.vzk=\"13/03/2025 08:00(1D)\n"));

        // RESET TIME: each path one argument, whatever the name holds.
        f->settings.machineName = "M 1";
        TestEnvironment::current().runner().clear();
        QTest::mouseClick(f->ui->pushButton_14, Qt::LeftButton);
        // calls() keeps the arguments apart, which lines() cannot show: if "M 1.ini" were split at
        // the space, the joined text would look the same.
        const QList<RecordedCommand> calls = TestEnvironment::current().runner().calls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].arguments, QStringList{zelvo("data.txt")});
        QCOMPARE(calls[1].arguments, QStringList{zelvo("RemoteFTP/M 1.ini")});

        f->settings.machineName = "M1";
        // A file inside makes sure that the folder is removed with its contents, not only when it
        // is empty.
        QVERIFY(writeFile("/home/pc/ZELVO/RemoteFTP/Download/x.bin", "x"));
        f->resetDownLoad();
        QVERIFY(!QFile::exists(zelvo("RemoteFTP/Download")));
        QVERIFY(!QFile::exists(zelvo("RemoteFTP/M1.ini")));
    }

    void paymentPanel_data()
    {
        QTest::addColumn<QByteArray>("line21");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on") << QByteArray("True") << true;
        QTest::newRow("off") << QByteArray("false") << false;
    }
    void paymentPanel()
    {
        QFETCH(QByteArray, line21);
        QFETCH(bool, shown);
        QByteArray config;
        // The index starts at 0, so the switch for the payment panel is the 22nd line of
        // Config.ini. The "on" row writes "True" with a capital letter.
        for (int i = 0; i < 25; ++i)
            config += (i == 21 ? line21 : QByteArray("0")) + "\n";
        QVERIFY(writeFile("/home/pc/ZELVO/QMZ/Config/Config.ini", config));
        QVERIFY(writeFile("/home/pc/ZELVO/QMZ/Config/webpay.ini", "TUID7\nKEY8\nhttps://pay.example/\n"));
        RemoteForm *f = make(false);
        // The list type is spelled out because the widgets have different classes, and the
        // compiler could not work out one common pointer type by itself.
        for (QWidget *w : std::initializer_list<QWidget *>{f->ui->label_17, f->ui->label_19, f->ui->textEdit_2,
                                                            f->ui->scrollArea_2, f->ui->pushButton_9,
                                                            f->ui->pushButton_10, f->ui->pushButton_11})
            QCOMPARE(!w->isHidden(), shown);
        QVERIFY(f->ui->label_18->isHidden());
        // This field stays hidden even when the panel is on, but it is still filled with the first
        // line of webpay.ini.
        QVERIFY(f->ui->textEdit->isHidden());
        if (!shown)
            return;
        QCOMPARE(f->ui->textEdit->toPlainText(), QStringLiteral("TUID7"));
        QCOMPARE(f->ui->textEdit_2->toPlainText(), QStringLiteral("KEY8"));
        f->ui->textEdit_2->setPlainText("KEY9");
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7)));
        TestEnvironment::current().runner().clear();
        QTest::mouseClick(f->ui->pushButton_10, Qt::LeftButton);
        // Only the second line was edited; the first and third must come back unchanged, and the
        // newline at the end of the file is not written again.
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ/Config/webpay.ini"), QByteArray("TUID7\nKEY9\nhttps://pay.example/"));
        QCOMPARE(runLines(), QStringList{"sudo killall JQVMORVANE"});
        QCOMPARE(readFile("/home/pc/ZELVO/LOG/alipay.csv"), QByteArray("17/12/2026 - 09:08:07;Save "));
        QCOMPARE(f->ui->textEdit_2->toPlainText(), QStringLiteral("KEY9"));
        QTest::mouseClick(f->ui->pushButton_9, Qt::LeftButton);
        // The view adds a newline after each line, so the text differs from the file, which ends
        // without one.
        QCOMPARE(scrollText(f->ui->scrollArea_2), QStringLiteral("17/12/2026 - 09:08:07;Save \n"));
        f->ShowMe();
        shoot("remote-form-payment.png");
    }
};

// The .moc file has to be included here because the Q_OBJECT class is defined in this source file
// and not in a header.
VM_TEST_MAIN(TestRemoteForm)
#include "tst_remoteform.moc"
