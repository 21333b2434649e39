// The whole panel against the board on a pseudo-terminal: the board's maintenance menu opens
// the maintenance form from the main window's status poll, and the main window takes the
// dialogue back when the form lets go.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "locations.h"
#include "mainwindow.h"
#include "manutenzioneform.h"
#include "manutenzioneformui.h"
#include "serialzelvo.h"
#include "simmachine.h"
#include "testenvironment.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

namespace {
constexpr int kWait = 20000;
}

class TestMaintenancePanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
    }

    void boardMenuOpensAndClosesTheForm()
    {
        SimMachine machine;
        BoardSim board;
        machine.install(board.machine());
        QVERIFY(board.start());
        QVERIFY(machine.execute(QStringLiteral("functions 1-41,120")));
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        MainWindow window;
        window.timerCheckSerialPort->stop();
        // The board answers on this thread: no resend while the pages are being built.
        sZelvo->setReplyTimeout(kWait);
        window.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(window.pages.pagesBuilt && window.startup.initDone, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(machine.requestLog().count(QStringLiteral("0A04")) >= 2, kWait);

        // The board enters its maintenance menu.
        machine.mode = 1;
        QTRY_VERIFY_WITH_TIMEOUT(window.manutenzioneForm, kWait);
        QPointer<ManutenzioneForm> form = window.manutenzioneForm;
        QVERIFY(isSetMan);
        QTRY_VERIFY_WITH_TIMEOUT(form->ui->functions[40]->isVisibleTo(form), kWait);
        QVERIFY(form->isVisible());
        QVERIFY(!form->ui->functions[41]->isVisibleTo(form));
        form->ui->functions[15]->click();
        QTRY_VERIFY_WITH_TIMEOUT(machine.maintenance.received.contains(15), kWait);

        // It leaves the menu: the form closes, is deleted, and the window polls again.
        machine.mode = 0;
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), kWait);
        QVERIFY(!window.manutenzioneForm);
        QVERIFY(!isSetMan);
        const int polls = machine.requestLog().count(QStringLiteral("0A04"));
        QTRY_VERIFY_WITH_TIMEOUT(machine.requestLog().count(QStringLiteral("0A04")) > polls + 1, kWait);

        // Again, and this time the board asks for the screen: the form only hides.
        machine.mode = 1;
        QTRY_VERIFY_WITH_TIMEOUT(window.manutenzioneForm, kWait);
        form = window.manutenzioneForm;
        QTRY_VERIFY_WITH_TIMEOUT(form->ui->functions[1]->isVisibleTo(form), kWait);
        QVERIFY(machine.execute(QStringLiteral("flags 0x0800")));
        QTRY_VERIFY_WITH_TIMEOUT(form->released(), kWait);
        QVERIFY(!form->isVisible());
        QVERIFY(!isSetMan);
        QCOMPARE(window.manutenzioneForm, form.data());
    }
};

VM_TEST_MAIN(TestMaintenancePanel)
#include "tst_maintenancepanel.moc"
