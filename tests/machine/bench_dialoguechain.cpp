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
        // The timeline on the board's side of the line: when each request came in, and when
        // the last byte of the answer before it went out. What lies between an answer's last
        // byte and the next request is the panel's own time; an answer's first to last byte is
        // the line's.
        QElapsedTimer clock;
        QList<qint64> requestAt;
        QList<qint64> answerDoneAt;
        connect(&board, &BoardSim::requestReceived, this,
                [&](const BoardRequest &) { requestAt << clock.nsecsElapsed(); });
        connect(&board, &BoardSim::bytesWritten, this, [&](const QByteArray &) {
            if (answerDoneAt.size() < requestAt.size())
                answerDoneAt << clock.nsecsElapsed();
            else if (!answerDoneAt.isEmpty())
                answerDoneAt.last() = clock.nsecsElapsed();
        });
        QBENCHMARK_ONCE {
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
        // Only the chain: up to the answer to request 11.
        const int exchanges = qMin(int(machine.startupChain().size()), int(qMin(requestAt.size(), answerDoneAt.size())));
        if (exchanges == 0)
            return;
        const double ms = 1e-6;
        double panelMs = 0, boardMs = 0, slowestPanel = 0;
        int slowestAt = 0;
        for (int i = 0; i < exchanges; ++i) {
            const double gap = (i == 0 ? requestAt.at(0) : requestAt.at(i) - answerDoneAt.at(i - 1)) * ms;
            if (i > 0) {
                panelMs += gap;
                if (gap > slowestPanel) {
                    slowestPanel = gap;
                    slowestAt = i;
                }
            }
            boardMs += (answerDoneAt.at(i) - requestAt.at(i)) * ms;
        }
        qInfo("%s: %d exchanges: %.1f ms to the first probe (port list, port rest, open), %.1f ms the board took "
              "from each request to the last byte of its answer, %.1f ms the panel took from an answer to the "
              "next request (slowest %.1f ms, before request %d of the chain)",
              paced ? "paced" : "unpaced", exchanges, requestAt.at(0) * ms, boardMs, panelMs, slowestPanel, slowestAt + 1);
    }
};

VM_TEST_MAIN(BenchDialogueChain)
#include "bench_dialoguechain.moc"
