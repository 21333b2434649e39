// Benchmark: the panel's own work between the customer's press on a confirm key ("Conferma" of
// the dispensing-area popup, page 39) and request 21, at 1080 x 1920. The request goes out in
// place of the next status poll, so the time is the press's handling plus the handling of the
// status answer that sends it; the wait for that answer and the wire time are the board's and
// are left out. Reports the median and the worst of 50 presses; asserts nothing about time.
#include "fakemediaplayer.h"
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
constexpr int kConfirm = 848;   // page 39 "Conferma"
}

class BenchSaleRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FakeMediaPlayer::install();
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
        QString error;
        QVERIFY2(LiveTheme::install(&error), qPrintable(error));
    }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    void confirmToRequest21()
    {
        HomePanel panel;
        QVERIFY(panel.start());
        panel.steps(6);
        MainWindow &w = *panel.w;
        w.config.popupTime = 7000;
        QList<double> ms;
        for (int i = 0; i < 50; ++i) {
            // A drink on its way, and the board asking to confirm the suggested cup.
            w.sale.selectedButton = 1;
            w.sale.selectedDrink = 1;
            w.sale.sugarLevel = 4;
            w.sale.dispensing = true;
            w.drawPage(30);
            w.ui->page_30->show();
            w.openPopup(1);
            w.resetTocco();
            w.link.commandPending = false;

            QElapsedTimer t;
            t.start();
            QTest::mouseClick(w.pageItem(kConfirm)->itemButton, Qt::LeftButton);
            const qint64 pressNs = t.nsecsElapsed();
            QVERIFY(w.link.commandPending);
            // The next status answer: its handling ends with request 21 written.
            w.sendStatusPoll();
            const int before = panel.sent.size();
            t.restart();
            QVERIFY(panel.step());
            const qint64 answerNs = t.nsecsElapsed();
            QVERIFY(panel.sent.size() > before);
            QVERIFY(panel.sent.last().startsWith(QStringLiteral("0B0101")));
            ms << (pressNs + answerNs) / 1e6;

            // Back to rest: the board's answer to the selection, the sale cleared.
            panel.step();
            panel.m.execute(QStringLiteral("credit 2.50"));
            w.openPopup(0);
            w.sale.dispensing = false;
            w.backHome();
            for (int n = 0; n < 20 && panel.m.phase() != SimMachine::Phase::Idle; ++n) {
                w.link.commandPending = false;
                w.sendStatusPoll();
                panel.step();
            }
            w.timerWaitFinish->stop();
        }
        std::sort(ms.begin(), ms.end());
        qInfo("confirm press to request 21, own work at 1080 x 1920: median %.2f ms, worst %.2f ms (50 presses)",
              ms.at(ms.size() / 2), ms.last());
    }
};

VM_TEST_MAIN(BenchSaleRequest)
#include "bench_salerequest.moc"
