// The water module's pages without a board: the counters' bars and texts, values loaded as
// the board reported them (outside their range, a range the board cannot hold, a failed
// read), the step keys at their limits and the two banks of page B.
#include "frontendglobals.h"
#include "settingform.h"
#include "settingformui.h"
#include "testenvironment.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {
// Every parameter as read from the board.
void readAll(SettingForm &form)
{
    // The reset comes first so that the read flags set below are the last word. A parameter not
    // marked as read would show "--" and refuse its keys, as the "read failed" row further down
    // expects.
    form.dlg.params.reset();
    for (bool &read : form.dlg.params.paramRead)
        read = true;
}
} // namespace

// Each test builds its own SettingForm, fills form.dlg directly in place of a board answer,
// presses keys through form.ui and compares the widgets with the model. Widgets are found by
// number: on page A parameter n has label 34 + n, slider n, minus key 21 + 2n and plus key 22 +
// 2n, so parameter 3 uses label 37 and keys 27 and 28.
class TestWaterPages : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        // The pseudo-terminal tests point this global at their link; here it is null, so the pages
        // have to work with no link at all.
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
        // The bar shows what is left before the limit, as a whole percentage rounded down: (3 - 1)
        // * 100 / 3 gives 66.
        QTest::newRow("1 of 3") << 1 << 1 << 3 << "1/3" << 66 << true;
        QTest::newRow("3 of 3") << 1 << 3 << 3 << "3/3" << 0 << true;
        // A counter past its limit keeps its true text while the bar stops at 0 instead of going
        // negative.
        QTest::newRow("4 of 3") << 1 << 4 << 3 << "4/3" << 0 << true;
        // A limit of 0 leaves nothing to divide by, so the bar is 0 and both the bar and the reset
        // key are disabled.
        QTest::newRow("limit 0") << 2 << 5 << 0 << "5/0" << 0 << false;
        // Counters 4 and 5 arrive in seconds but their limits are in hours. 7199 / 3600 is cut to
        // 1, so 1 of 2 hours leaves 50; one second more would count as 2.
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
        // The other counters get the harmless pair 1 of 10, so the lists are full length and only
        // the tested counter carries the row's numbers.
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
        // Five entries instead of nine: counters 1 to 5 are updated, and counter 5 turns its 5
        // seconds into 0 hours. Counter 6, with label 72 and bar 7, must keep what it had before.
        form.dlg.counterWords = {10, 10, 10, 10, 10};
        form.dlg.counterLongs = {1, 2, 3, 4, 5};
        form.setDecontatori();
        QCOMPARE(form.ui->labelAt(71)->text(), QStringLiteral("0/10"));
        QCOMPARE(form.ui->labelAt(72)->text(), QString());
        QCOMPARE(form.ui->bar(7)->value(), 24);
    }

    void loadingKeepsTheBoardsValues_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("slider");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("saved");
        QTest::newRow("inside") << true << 0 << 10 << 4 << "4" << 4 << true << true;
        // An out-of-range value is shown in full while the slider, which cannot leave its range,
        // rests at the nearest end: label 150, slider 100. It can be edited but is not saved as it
        // stands.
        QTest::newRow("above") << true << 0 << 100 << 150 << "150" << 100 << true << false;
        QTest::newRow("below") << true << 5 << 10 << 1 << "1" << 5 << true << false;
        QTest::newRow("min above max") << true << 10 << 5 << 0 << "0" << 5 << false << false;
        QTest::newRow("read failed") << false << 0 << 150 << 0 << "--" << 0 << false << false;
    }
    void loadingKeepsTheBoardsValues()
    {
        QFETCH(bool, read);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        SettingForm form;
        readAll(form);
        WaterParams &p = form.dlg.params;
        p.paramRead[3] = read;
        p.paramMin[3] = min;
        p.paramMax[3] = max;
        p.paramValue[3] = value;
        p.paramValue[0] = 1; // the module on: page A shows its rows
        form.ui->pushButton_14->click();
        // Opening the page sets the slider's range, and QSlider clamps its value to it. If that
        // clamped value were written back to the model, 150 would already be 100 here.
        QCOMPARE(p.paramValue[3], value);
        QTEST(form.ui->labelAt(37)->text(), "label");
        QTEST(form.ui->slider(3)->value(), "slider");
        QTEST(form.ui->slider(3)->isEnabled(), "editable");
        QTEST(form.ui->button(27)->isEnabled(), "editable"); // minus
        QTEST(form.ui->button(28)->isEnabled(), "editable"); // plus
        QTEST(p.writable(3), "saved");
        // A press on a row that cannot be edited changes nothing.
        form.ui->button(28)->click();
        form.ui->button(27)->click();
        if (!p.editable(3))
            QCOMPARE(p.paramValue[3], value);
    }

    // A step from a value the board reported outside its range goes to the range's edge, and
    // the technician's value is then saved.
    void stepFromOutsideTheRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("stepped");
        QTest::newRow("minus from above") << 150 << 27 << 100;
        // A step that leads further away from the range is ignored: plus leaves 150 alone and
        // minus leaves -5 alone.
        QTest::newRow("plus from above") << 150 << 28 << 150;
        QTest::newRow("plus from below") << -5 << 28 << 0;
        QTest::newRow("minus from below") << -5 << 27 << -5;
    }
    void stepFromOutsideTheRange()
    {
        QFETCH(int, value);
        QFETCH(int, button);
        SettingForm form;
        readAll(form);
        WaterParams &p = form.dlg.params;
        p.paramMax[3] = 100;
        p.paramValue[3] = value;
        p.paramValue[0] = 1;
        form.ui->pushButton_14->click();
        form.ui->button(button)->click();
        QTEST(p.paramValue[3], "stepped");
        // Both starting values lie outside the range, so the parameter becomes writable exactly
        // when the press has moved it.
        QCOMPARE(p.writable(3), p.paramValue[3] != value);
        QCOMPARE(form.ui->labelAt(37)->text(), QString::number(p.paramValue[3]));
    }

    void stepKeysStopAtTheLimits()
    {
        SettingForm form;
        readAll(form);
        form.dlg.params.paramValue[0] = 1;
        form.dlg.params.paramMin[16] = -2;
        form.dlg.params.paramMax[16] = 2500;
        form.dlg.params.paramValue[16] = 2500;
        form.ui->pushButton_14->click();
        // Parameter 16 is held in hundredths, so 2500 reads as 25.00 and one step is 0.01.
        QCOMPARE(form.ui->labelAt(50)->text(), QStringLiteral("25.00"));
        form.ui->button(54)->click(); // plus at the maximum
        QCOMPARE(form.dlg.params.paramValue[16], 2500);
        // A press that changes nothing must not bring up the save key. The form is never shown, so
        // isVisible() would be false throughout; isVisibleTo() tells whether the key would appear
        // with the form.
        QVERIFY(!form.ui->button(69)->isVisibleTo(&form));
        form.ui->button(53)->click(); // minus
        QCOMPARE(form.dlg.params.paramValue[16], 2499);
        QCOMPARE(form.ui->labelAt(50)->text(), QStringLiteral("24.99"));
        QVERIFY(form.ui->button(69)->isVisibleTo(&form));
    }

    void pageBBanks()
    {
        SettingForm form;
        readAll(form);
        for (int &max : form.dlg.params.paramMax)
            max = 100;
        // Each value equals its own index, so the number a control shows names the parameter it is
        // bound to.
        for (int i = 0; i < 63; ++i)
            form.dlg.params.paramValue[i] = i;
        form.ui->pushButton_99->click();
        QCOMPARE(form.parBank, 2);
        // Even rows count up from 33 and odd rows from 53 in bank 2, ten above bank 1. Row 19 is
        // therefore 53 + 9 = 62, on label 120.
        QCOMPARE(form.ui->slider(22)->value(), 33);
        QCOMPARE(form.ui->slider(23)->value(), 53);
        QCOMPARE(form.ui->labelAt(120)->text(), QStringLiteral("62"));
        form.ui->button(100)->click(); // row 0 down: parameter 33
        QCOMPARE(form.dlg.params.paramValue[33], 32);
        // Parameter 23 has the same row in bank 1; it must stay untouched, or the key ignored the
        // bank.
        QCOMPARE(form.dlg.params.paramValue[23], 23);
        QCOMPARE(form.ui->labelAt(101)->text(), QStringLiteral("32"));
        QVERIFY(form.ui->button(142)->isVisibleTo(&form));
    }

    void timersKeepTheirProductIntervals()
    {
        SettingForm form;
        // Other tests shorten these through setTimerIntervals(), so the defaults are checked on an
        // untouched form.
        QCOMPARE(form.timerReadPar->interval(), 1000);
        QCOMPARE(form.timerReadDec->interval(), 3000);
    }
};

VM_TEST_MAIN(TestWaterPages)
#include "tst_waterpages.moc"
