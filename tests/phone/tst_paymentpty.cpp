// Whole QR and payment-system sales: the main window against the simulated control board on a
// pseudo-terminal and the payment service of tools/paysim on 127.0.0.1. What is checked is
// what reaches the board's line: the held selection goes out only when paid or chosen, with
// the payment indicator the board acts on.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "locations.h"
#include "mainwindow.h"
#include "paysimprocess.h"
#include "serialzelvo.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QtTest>
#include <memory>

namespace {
constexpr int kWait = 15000;

struct Rig
{
    Rig()
    {
        machine.install(board.machine());
        started = board.start();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
        window->timerSetAlipyOk->stop();
        // The board answers on the panel's thread and cannot while the pages are built; no
        // resend then, or its second answer would be read as the answer to the next request.
        sZelvo->setReplyTimeout(kWait);
    }
    // The selection requests (21) that reached the line, in order.
    QStringList selections() const
    {
        QStringList out;
        for (const BoardRequest &r : board.requests()) {
            const QString hex = QString::fromLatin1(r.payload.toHex().toUpper());
            if (hex.startsWith(QLatin1String("0B01")))
                out << hex;
        }
        return out;
    }
    // The customer has chosen drink key n: the selection waits in the queue.
    void choose(int drink)
    {
        window->sale.selectedDrink = drink;
        window->sale.selectedButton = drink;
        window->link.pendingCommand = 21;
        window->link.commandPending = true;
    }

    SimMachine machine;
    BoardSim board;
    bool started = false;
    std::unique_ptr<MainWindow> window;
};

// Characters 20-21 of request 21: the payment indicator.
QString paymentField(const QString &request)
{
    return request.mid(20, 2);
}
} // namespace

class TestPaymentPty : public QObject
{
    Q_OBJECT

    PaySimProcess sim;

private slots:
    void initTestCase()
    {
        FakeMediaPlayer::install();
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
        QVERIFY(sim.clear());
    }

    // Choice, order, QR code, two unpaid answers, paid: only then does request 21 reach the
    // board, with "01"; the choice popup held it back until then.
    void qrSaleReachesTheBoardWhenPaid()
    {
        Rig rig;
        QVERIFY(rig.started);
        MainWindow &w = *rig.window;
        w.config.qrPayEnabled = true;
        w.pay.payTimings.queryPauseMs = 100;
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.pages.pagesBuilt, kWait);
        w.config.serverUrl = sim.baseUrl();
        w.config.payRetryBaseUrl = sim.baseUrl();
        w.setAlipyOk();
        QTRY_VERIFY_WITH_TIMEOUT(w.pay.payTypeAli == 1 && w.pay.payTypeWechat == 2, kWait);
        QVERIFY(!w.pay.payServerOk);

        const QJsonObject unpaid = PaySimProcess::answer(
            QJsonObject{{"success", true}, {"data", QJsonObject{{"PaidSuccess", false}}}});
        QVERIFY(sim.queue("query", {unpaid, unpaid}));
        rig.choose(3);
        QTRY_COMPARE_WITH_TIMEOUT(w.pay.qrPopupKind, 1, kWait);
        QCOMPARE(w.pay.payState, 1);
        QVERIFY(!w.link.commandPending);
        w.useButton57(1); // WeChat Pay
        QTRY_COMPARE_WITH_TIMEOUT(w.pay.qrPopupKind, 3, kWait);
        QVERIFY(rig.selections().isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(!rig.selections().isEmpty(), kWait);
        QCOMPARE(sim.requests("query").size(), 3);
        const QString request = rig.selections().first();
        QCOMPARE(request.mid(4, 2), QStringLiteral("03"));
        QCOMPARE(paymentField(request), QStringLiteral("01"));
        QCOMPARE(rig.selections().size(), 1);
        QCOMPARE(w.pay.payState, 0);
        const auto order = sim.requests("order");
        QCOMPARE(order.size(), 1);
        QVERIFY(order.first().value("body").toString().contains(QLatin1String("\"paymentType\":2")));
    }

    // With QR payment off, the payment-system popup holds the selection; its keys release it
    // with "00" (cash) or "02" (the alternative system).
    void paymentSystemKeysReleaseTheSelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("field");
        QTest::newRow("cash") << 1 << "00";
        QTest::newRow("contactless") << 2 << "02";
    }
    void paymentSystemKeysReleaseTheSelection()
    {
        QFETCH(int, key);
        QFETCH(QString, field);
        Rig rig;
        QVERIFY(rig.started);
        MainWindow &w = *rig.window;
        w.config.payPopupEnabled = true;
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.pages.pagesBuilt, kWait);
        rig.choose(2);
        QTRY_COMPARE_WITH_TIMEOUT(w.pay.payPopupKind, 1, kWait);
        QCOMPARE(w.pay.payPopupState, 1);
        QVERIFY(!w.ui->page_58->isHidden());
        QVERIFY(rig.selections().isEmpty());
        w.useButton58(key);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.selections().isEmpty(), kWait);
        QCOMPARE(paymentField(rig.selections().first()), field);
        QCOMPARE(rig.selections().first().mid(4, 2), QStringLiteral("02"));
    }

    // The payment-system popup holds the selection and the board finds the credit short:
    // the credit watch starts. Credit one unit short changes nothing; credit that covers the
    // price sends the held selection with no key pressed (payment field "00").
    void creditInsertedReleasesTheSelection()
    {
        Rig rig;
        QVERIFY(rig.started);
        MainWindow &w = *rig.window;
        w.config.payPopupEnabled = true;
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.pages.pagesBuilt, kWait);
        rig.choose(2);
        QTRY_COMPARE_WITH_TIMEOUT(w.pay.payPopupKind, 1, kWait);
        QCOMPARE(w.pay.payPopupState, 1);
        QVERIFY(w.pay.payPrice > 0);
        QVERIFY(!w.pay.creditCheck);
        QVERIFY(!rig.machine.selectDrink(2));   // no credit: the board refuses
        QTRY_VERIFY_WITH_TIMEOUT(w.pay.creditCheck, kWait);
        QVERIFY(w.timerClosePopupPayTimer->isActive());
        QCOMPARE(w.timerClosePopupPayTimer->interval(), 60000);

        const int priceUnits = qRound(w.pay.payPrice * 100);
        rig.machine.creditUnits = priceUnits - 1;
        QTRY_COMPARE_WITH_TIMEOUT(qRound(w.board.credit * 100), priceUnits - 1, kWait);
        QVERIFY(w.pay.creditCheck);
        QVERIFY(!w.link.commandPending);
        QVERIFY(rig.selections().isEmpty());

        rig.machine.creditUnits = priceUnits;
        QTRY_VERIFY_WITH_TIMEOUT(!rig.selections().isEmpty(), kWait);
        QCOMPARE(rig.selections().first().mid(4, 2), QStringLiteral("02"));
        QCOMPARE(paymentField(rig.selections().first()), QStringLiteral("00"));
        QVERIFY(!w.pay.creditCheck);
        QVERIFY(!w.timerClosePopupPayTimer->isActive());
        QCOMPARE(rig.selections().size(), 1);
    }

    // Both on: a selection paid by QR goes to the board with "01" and never opens the
    // payment-system popup (the customer is not asked to pay twice).
    void qrPaidSelectionSkipsPaymentSystemPopup()
    {
        Rig rig;
        QVERIFY(rig.started);
        MainWindow &w = *rig.window;
        w.config.qrPayEnabled = true;
        w.config.payPopupEnabled = true;
        w.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(w.pages.pagesBuilt, kWait);
        w.config.serverUrl = sim.baseUrl();
        // Only Alipay offered: the order is created at once.
        QVERIFY(sim.queue("types", {PaySimProcess::answer(QJsonObject{{"data", QJsonArray{
            QJsonObject{{"PaymentCode", "Alipay"}, {"PayType", 6}}}}})}));
        w.checkConnAli();
        QTRY_COMPARE_WITH_TIMEOUT(w.pay.payTypeAli, 6, kWait);
        rig.choose(4);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.selections().isEmpty(), kWait);
        QCOMPARE(paymentField(rig.selections().first()), QStringLiteral("01"));
        QCOMPARE(w.pay.payPopupState, 0);
        QCOMPARE(w.pay.payPopupKind, 0);
        QVERIFY(sim.requests("order").first().value("body").toString().contains(QLatin1String("\"paymentType\":6")));
    }
};

VM_TEST_MAIN(TestPaymentPty)
#include "tst_paymentpty.moc"
