// The water module's pages without a board: the counters' bars and texts, the clamp that
// loading the sliders applies, the step keys at their limits and the two banks of page B.
#include "frontendglobals.h"
#include "settingform.h"
#include "settingformui.h"
#include "testenvironment.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

class TestWaterPages : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        sZelvo = nullptr;
    }

    void counterBars_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("1 of 3") << 1 << 1 << 3 << "1/3" << 66 << true;
        QTest::newRow("3 of 3") << 1 << 3 << 3 << "3/3" << 0 << true;
        QTest::newRow("4 of 3") << 1 << 4 << 3 << "4/3" << 0 << true;
        QTest::newRow("limit 0") << 2 << 5 << 0 << "5/0" << 0 << false;
        QTest::newRow("counter 4 in hours") << 4 << 7199 << 2 << "1/2" << 50 << true;
        QTest::newRow("counter 5 in hours") << 5 << 7200 << 4 << "2/4" << 50 << true;
        QTest::newRow("counter 6 in units") << 6 << 7199 << 10000 << "7199/10000" << 28 << true;
    }
    void counterBars()
    {
        QFETCH(int, counter);
        QFETCH(int, value);
        QFETCH(int, limit);
        SettingForm form;
        for (int i = 1; i <= 9; ++i) {
            form.dlg.counterWords << (i == counter ? limit : 10);
            form.dlg.counterLongs << (i == counter ? value : 1);
        }
        form.setDecontatori();
        QTEST(form.ui->labelAt(66 + counter)->text(), "text");
        QTEST(form.ui->bar(1 + counter)->value(), "bar");
        QTEST(form.ui->button(69 + counter)->isEnabled(), "enabled");
        QTEST(form.ui->bar(1 + counter)->isEnabled(), "enabled");
    }

    void shortCountersAnswerLeavesTheRest()
    {
        SettingForm form;
        form.setDecontatori(); // nothing received: nothing changes
        QCOMPARE(form.ui->bar(10)->value(), 22);
        form.dlg.counterWords = {10, 10, 10, 10, 10};
        form.dlg.counterLongs = {1, 2, 3, 4, 5};
        form.setDecontatori();
        QCOMPARE(form.ui->labelAt(71)->text(), QStringLiteral("0/10"));
        QCOMPARE(form.ui->labelAt(72)->text(), QString());
        QCOMPARE(form.ui->bar(7)->value(), 24);
    }

    void loadingClampsTheModel_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("loaded");
        QTest::newRow("inside") << 0 << 10 << 4 << 4;
        QTest::newRow("above") << 0 << 10 << 40 << 10;
        QTest::newRow("below") << 5 << 10 << 1 << 5;
        QTest::newRow("min above max") << 10 << 5 << 0 << 5;
    }
    void loadingClampsTheModel()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        SettingForm form;
        form.dlg.params.reset();
        form.dlg.params.paramMin[3] = min;
        form.dlg.params.paramMax[3] = max;
        form.dlg.params.paramValue[3] = value;
        form.setParametri();
        QTEST(form.dlg.params.paramValue[3], "loaded");
        QTEST(form.ui->slider(3)->value(), "loaded");
        QCOMPARE(form.ui->labelAt(37)->text(), QString::number(form.dlg.params.paramValue[3]));
    }

    void stepKeysStopAtTheLimits()
    {
        SettingForm form;
        form.dlg.params.reset();
        form.dlg.params.paramValue[0] = 1;
        form.dlg.params.paramMin[16] = -2;
        form.dlg.params.paramMax[16] = 2500;
        form.dlg.params.paramValue[16] = 2500;
        form.ui->pushButton_14->click();
        QCOMPARE(form.ui->labelAt(50)->text(), QStringLiteral("25.00"));
        form.ui->button(54)->click(); // plus at the maximum
        QCOMPARE(form.dlg.params.paramValue[16], 2500);
        QVERIFY(!form.ui->button(69)->isVisibleTo(&form));
        form.ui->button(53)->click(); // minus
        QCOMPARE(form.dlg.params.paramValue[16], 2499);
        QCOMPARE(form.ui->labelAt(50)->text(), QStringLiteral("24.99"));
        QVERIFY(form.ui->button(69)->isVisibleTo(&form));
    }

    void pageBBanks()
    {
        SettingForm form;
        form.dlg.params.reset();
        for (int i = 0; i < 63; ++i)
            form.dlg.params.paramValue[i] = i;
        form.ui->pushButton_99->click();
        QCOMPARE(form.parBank, 2);
        QCOMPARE(form.ui->slider(22)->value(), 33);
        QCOMPARE(form.ui->slider(23)->value(), 53);
        QCOMPARE(form.ui->labelAt(120)->text(), QStringLiteral("62"));
        form.ui->button(100)->click(); // row 0 down: parameter 33
        QCOMPARE(form.dlg.params.paramValue[33], 32);
        QCOMPARE(form.dlg.params.paramValue[23], 23);
        QCOMPARE(form.ui->labelAt(101)->text(), QStringLiteral("32"));
        QVERIFY(form.ui->button(142)->isVisibleTo(&form));
    }

    void timersKeepTheirProductIntervals()
    {
        SettingForm form;
        QCOMPARE(form.timerReadPar->interval(), 1000);
        QCOMPARE(form.timerReadDec->interval(), 3000);
    }
};

VM_TEST_MAIN(TestWaterPages)
#include "tst_waterpages.moc"
