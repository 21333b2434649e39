// The exchange bridge inside the launcher's window on machine type 3: the window's link on
// the pseudo-terminal board, its signal file and its relayed codes, with a stand-in front end
// that answers 40 with 50.
#include "boardsim.h"
#include "evadtswriter.h"
#include "exchangebridge.h"
#include "launcherfixture.h"
#include "parameterwrite.h"
#include "serialzelvo.h"
#include "testfiles.h"
#include "ui_usbform.h"
#include "usbform.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace LauncherFixture;

namespace {
constexpr int kWait = 10000;

QString exchange(const QString &name)
{
    return ExchangeBridge::exchangeFolder() + QLatin1Char('/') + name;
}

void drop(const QString &name, const QByteArray &data)
{
    const QString scratch = TestEnvironment::current().root() + QStringLiteral("/drop.tmp");
    TestFiles::write(scratch, data);
    QVERIFY(QFile::rename(scratch, exchange(name)));
}
} // namespace

class TestExchangeWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<BoardSim> board;
    ParameterWrite prm;
    std::unique_ptr<USBForm> form;
    QTimer frontEnd;

    // The front end's side of the mailbox: it releases the port on 40 and answers 50, which
    // the launcher's watcher relays as "openSerial".
    void frontEndPoll()
    {
        if (signalFile() != "40")
            return;
        writeFile(QStringLiteral("/home/pc/ZELVO/signal.txt"), "50");
        form->checkSignal(QStringLiteral("openSerial"));
    }

private slots:
    void init()
    {
        freshStart();
        board = std::make_unique<BoardSim>();
        board->setProtocol(BoardProtocol::GPP);
        board->setEcho(true);
        prm.clear();
        prm.install(board->machine());
        QVERIFY(board->start());
        TestEnvironment::current().ports().setPorts(
            {FakeSerialPortProvider::usbPort(board->portPath(), QStringLiteral("ttymxc1"))});
        QDir().mkpath(ExchangeBridge::exchangeFolder());
        QDir().mkpath(EvaDtsWriter::eventsFolder());
        TestFiles::write(ExchangeBridge::logFile(), {});
        QVERIFY(writeFile(QStringLiteral("/home/pc/numberF.txt"), "000041"));
        QVERIFY(setMachineType(3));
        form = std::make_unique<USBForm>();
        QVERIFY(form->exchangeBridge);
        form->timerRunFile->setInterval(100);
        connect(&frontEnd, &QTimer::timeout, this, &TestExchangeWindow::frontEndPoll, Qt::UniqueConnection);
        frontEnd.start(5);
    }
    void cleanup()
    {
        frontEnd.stop();
        form.reset();
        board.reset();
    }

    void startOnTypeThree()
    {
        QVERIFY(QFileInfo::exists(ExchangeBridge::keyFile()));
        QCOMPARE(form->exchangeBridge->eva().evaNumber(), QStringLiteral("000041"));
        QVERIFY(form->exchangeWatcher->directories().contains(ExchangeBridge::exchangeFolder()));
        QVERIFY(form->dispensing);
    }

    void parameterFileThroughTheWindow()
    {
        drop(QStringLiteral("B.prm"), QByteArray("\x05\xEE\x06\xEE\x07\xEE\x11\x22\x33\x44", 10));
        // Code 23: the front end reports the end of a dispensing.
        QVERIFY(writeFile(QStringLiteral("/home/pc/ZELVO/signal.txt"), "23"));
        form->checkSignal(QStringLiteral("offEroga"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exchange(QStringLiteral("B.old"))), kWait);
        QCOMPARE(prm.stored(), QByteArray("\x05\x06\x07", 3));
        QCOMPARE(signalFile(), QByteArray("41"));
        QVERIFY(!form->serialLink->isPortOpen());
        QVERIFY(!form->exchangeBusy);
        QVERIFY(QFileInfo::exists(EvaDtsWriter::eventsFolder() + QStringLiteral("/000041.evadts")));
        QCOMPARE(readFile(QStringLiteral("/home/pc/numberF.txt")), QByteArray("000042"));
        QVERIFY(TestFiles::read(ExchangeBridge::logFile()).endsWith(";CHANGE NAME B.prm to B.old"));
    }

    // The end of a dispensing rescans the exchange folder of this machine: a file the
    // watcher took in hand during the dispensing runs then.
    void rescanAfterDispensingFindsTheFile()
    {
        drop(QStringLiteral("B.prm"), QByteArray("\x05\xEE\x06\xEE\x07\xEE\x11\x22\x33\x44", 10));
        QTRY_COMPARE_WITH_TIMEOUT(form->exchangeBridge->currentExchangeFile(), QStringLiteral("B.prm"), kWait);
        QVERIFY(!upJqvKey);
        form->checkSignal(QStringLiteral("offEroga"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exchange(QStringLiteral("B.old"))), kWait);
    }

    void noPortAnswersWithFailure()
    {
        TestEnvironment::current().ports().setPorts({});
        drop(QStringLiteral("B.prm"), QByteArray(10, '\x01'));
        form->checkSignal(QStringLiteral("offEroga"));
        QTRY_COMPARE_WITH_TIMEOUT(signalFile(), QByteArray("41"), kWait);
        QVERIFY(TestFiles::read(ExchangeBridge::logFile()).endsWith(";WRITE PRM ERROR"));
        QVERIFY(QFileInfo::exists(exchange(QStringLiteral("B.prm"))));
    }
};

VM_TEST_MAIN(TestExchangeWindow)
#include "tst_exchangewindow.moc"
