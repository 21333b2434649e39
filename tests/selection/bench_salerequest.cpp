// Benchmark: the panel's own work between the customer's confirming press ("with sugar" on the
// sugar question page 11) and request 21, at 1080 x 1920. The request goes out in
// place of the next status poll, so the time is the press's handling plus the handling of the
// status answer that sends it; the wait for that answer and the wire time are the board's and
// are left out. Reports the median and the worst of 50 presses; asserts nothing about time.
#include "homepanel.h"
#include "itemform.h"
#include "livetheme.h"
#include "locations.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

namespace {
constexpr int kFamily1 = 54;
constexpr int kDrink1 = 82;
constexpr int kWithSugar = 304;   // page 11 "CON ZUCCHERO", the option step's confirming key
}

class BenchSaleRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(WindowTestSandbox::setUp());
        QString error;
        QVERIFY2(LiveTheme::install(&error), qPrintable(error));
    }
    void cleanupTestCase() { WindowTestSandbox::tearDown(); }

    void confirmToRequest21()
    {
        HomePanel panel;
        panel.m.setOptionFlags(1, 0x01);   // drink 1: the sugar question, nothing else
        panel.m.setToppingFlags(1, 0);
        QVERIFY(panel.start());
        panel.steps(6);
        MainWindow &w = *panel.w;
        QList<double> ms;
        for (int i = 0; i < 50; ++i) {
            panel.m.setCredit(2.5);
            w.backHome();
            panel.press(kFamily1);
            panel.press(kDrink1);
            // Request 37 goes out with the next status answer; its answer opens page 11.
            for (int n = 0; n < 8 && w.pages.currentPage != 11; ++n) {
                if (panel.sent.size() == panel.answered)
                    w.sendStatusPoll();
                panel.step();
            }
            QCOMPARE(w.pages.currentPage, 11);
            if (panel.sent.size() == panel.answered)
                w.sendStatusPoll();   // the poll in flight when the customer presses

            w.resetTocco();
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(w.pageItem(kWithSugar)->itemButton, Qt::LeftButton);
            const qint64 pressNs = t.nsecsElapsed();
            QVERIFY(w.link.commandPending);
            // The status answer to that poll: its handling ends with request 21 written.
            const int before = panel.sent.size();
            t.restart();
            QVERIFY(panel.step());
            const qint64 answerNs = t.nsecsElapsed();
            QVERIFY(panel.sent.size() > before);
            QCOMPARE(panel.sent.last(), QStringLiteral("0B0101040000000000000000000000"));
            ms << (pressNs + answerNs) / 1e6;

            // The sale runs to its end before the next customer.
            for (int n = 0; n < 30 && (panel.m.phase() != SimMachine::Phase::Idle || n < 2); ++n) {
                w.link.commandPending = false;
                w.sendStatusPoll();
                panel.step();
            }
            w.board.statusByte10 = 0;
            w.waitFinish();
        }
        std::sort(ms.begin(), ms.end());
        qInfo("confirm press to request 21, own work at 1080 x 1920: median %.2f ms, worst %.2f ms (50 presses)",
              ms.at(ms.size() / 2), ms.last());
    }
};

VM_TEST_MAIN(BenchSaleRequest)
#include "bench_salerequest.moc"
