// How long the start-up chain takes with the simulated board sending at the line rate: from
// the first probe to the pages, against the time the chain's bytes need on the wire.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "locations.h"
#include "mainwindow.h"
#include "simmachine.h"
#include "testenvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class BenchDialogueChain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    void chainAtLineRate_data()
    {
        QTest::addColumn<bool>("paced");
        QTest::newRow("paced at 19200 baud") << true;
        QTest::newRow("unpaced") << false;
    }
    void chainAtLineRate()
    {
        QFETCH(bool, paced);
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
        SimMachine machine;
        BoardSim board;
        machine.install(board.machine());
        board.setPacing(paced);
        QVERIFY(board.start());
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        MainWindow window;
        window.timerCheckSerialPort->stop();
        qint64 chainMs = -1, pagesMs = -1;
        QBENCHMARK_ONCE {
            QElapsedTimer clock;
            clock.start();
            window.checkSerialPort();
            QTRY_VERIFY_WITH_TIMEOUT(window.timerCloseInit->isActive() || window.pages.pagesBuilt, 20000);
            chainMs = clock.elapsed();
            QTRY_VERIFY_WITH_TIMEOUT(window.startup.initDone, 20000);
            pagesMs = clock.elapsed();
        }
        qInfo("%s: chain %lld ms, pages up %lld ms after the first probe (the page building waits 500 ms); "
              "the chain's %d bytes need %.1f ms on the wire at 19200 baud, 8N2",
              paced ? "paced" : "unpaced", chainMs, pagesMs, machine.chainWireBytes(), machine.chainWireMilliseconds());
    }
};

VM_TEST_MAIN(BenchDialogueChain)
#include "bench_dialoguechain.moc"
