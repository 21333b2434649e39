// The water module's pages of the settings form against the simulated board on a
// pseudo-terminal, the board holding a real parameter memory: the reads that opening the menu
// starts, the sliders and value labels, saves from pages A and B, the factory reset, a refused
// read, the counters page with a reset, and the wash logs merged into their files.
#include "boardsim.h"
#include "configpaths.h"
#include "frontendglobals.h"
#include "locations.h"
#include "programmingmenu.h"
#include "serialzelvo.h"
#include "settingform.h"
#include "settingformui.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "watermodule.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {
constexpr int kWait = 15000;

struct WaterRig
{
    SimMachine machine;
    ProgrammingMenu menu{machine};
    WaterModule water{machine};
    BoardSim board;
    SerialZelvo link;
    bool started = false;
    QPointer<SettingForm> form;

    WaterRig()
    {
        machine.install(board.machine());
        menu.install(board.machine());
        water.install(board.machine());
        menu.enter();
        link.setTpProt(3);
        link.setReplyTimeout(3000);
        started = board.start() && link.openSerialeAt(board.portPath(), 3);
        sZelvo = &link;
    }
    ~WaterRig()
    {
        delete form;
        sZelvo = nullptr;
    }
    // A form in the menu, polling; false when the board never answers.
    bool open()
    {
        form = new SettingForm;
        form->setTimerIntervals(50, 50);
        return QTest::qWaitFor([this] { return machine.requestLog().count("0A04") >= 2; }, kWait);
    }
    // Presses a button of the form and waits until the transfer it starts has ended.
    bool press(int button)
    {
        form->ui->button(button)->click();
        return QTest::qWaitFor([this] { return form->isEnabled() && form->dlg.step <= 4; }, kWait);
    }
    int count(const QString &request) const { return water.requestLog().count(request) + machine.requestLog().count(request); }
    QString shot(const QString &name)
    {
        const QString path = TestEnvironment::artifactPath(name);
        return form->grab().save(path) ? path : QString();
    }
};
} // namespace

class TestWaterPty : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
        isSetMan = false;
        QByteArray ini;
        for (int i = 0; i < 26; ++i)
            ini += i == 25 ? "true;true;true;true\n" : "x\n";
        TestFiles::write(Locations::path(ConfigPaths::basePath() + "/QMZ/Config/Config.ini"), ini);
    }

    void menuReadsEverythingThenPagesSave()
    {
        WaterRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.open());
        rig.form->ui->pushButton_12->click();
        QVERIFY(!rig.form->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->isEnabled(), kWait);
        QCOMPARE(rig.water.reads(), 64);
        QCOMPARE(rig.water.requestLog().last(), QStringLiteral("0B0C00000000"));
        QCOMPARE(rig.count("0B0C00000000"), 1);
        QCOMPARE(rig.count("0B0D"), 1);
        QVERIFY(rig.form->ui->widget_2->isVisibleTo(rig.form));
        QVERIFY(!rig.shot("settingform-water-menu.png").isEmpty());

        // Page A, complete view: the board's values in the sliders and labels.
        rig.form->ui->pushButton_14->click();
        const SettingForm &f = *rig.form;
        QCOMPARE(f.ui->slider(5)->value(), 5);
        QCOMPARE(f.ui->slider(5)->maximum(), 105);
        QCOMPARE(f.ui->labelAt(39)->text(), QStringLiteral("5"));
        QCOMPARE(f.ui->slider(16)->value(), -10);
        QCOMPARE(f.ui->labelAt(50)->text(), QStringLiteral("-0.10"));
        QCOMPARE(f.ui->labelAt(51)->text(), QStringLiteral("-0.20"));
        QCOMPARE(f.ui->labelAt(54)->text(), QStringLiteral("0.20"));
        QCOMPARE(f.ui->slider(16)->minimum(), -500);
        QVERIFY(f.ui->slider(16)->isVisibleTo(rig.form));
        QVERIFY(!f.ui->button(69)->isVisibleTo(rig.form));
        QVERIFY(!rig.shot("settingform-water-page-a.png").isEmpty());

        // Edits, then a save: the board's table equals the model.
        rig.form->ui->button(32)->click();      // parameter 5 up
        rig.form->ui->button(53)->click();      // parameter 16 down
        rig.form->ui->slider(10)->setValue(77); // by hand
        QCOMPARE(rig.form->dlg.params.paramValue[5], 6);
        QCOMPARE(rig.form->ui->labelAt(50)->text(), QStringLiteral("-0.11"));
        QVERIFY(rig.form->ui->button(69)->isVisibleTo(rig.form));
        rig.water.clearLog();
        QVERIFY(rig.press(69));
        QCOMPARE(rig.water.writes(), 63);
        QCOMPARE(rig.water.reads(), 64);
        QCOMPARE(rig.water.requestLog().first(), QStringLiteral("200477000000") + "01000000");
        for (int i = 0; i < 63; ++i)
            QCOMPARE(rig.water.params.at(i).value, rig.form->dlg.params.paramValue[i]);
        QCOMPARE(rig.water.params.at(5).value, 6);
        QCOMPARE(rig.water.params.at(16).value, -11);
        QCOMPARE(rig.water.params.at(10).value, 77);

        // Page B, bank 1: parameter 23 in row 0; a save writes 40 from 23.
        rig.form->ui->button(66)->click(); // back: the menu reads everything again
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->isEnabled(), kWait);
        rig.form->ui->pushButton_98->click();
        QCOMPARE(rig.form->ui->labelAt(101)->text(), QStringLiteral("23"));
        QCOMPARE(rig.form->ui->labelAt(102)->text(), QStringLiteral("43"));
        QCOMPARE(rig.form->ui->slider(22)->maximum(), 123);
        QVERIFY(!rig.form->ui->button(142)->isVisibleTo(rig.form));
        QVERIFY(!rig.shot("settingform-water-page-b.png").isEmpty());
        rig.form->ui->button(101)->click(); // row 0 up: parameter 23
        QCOMPARE(rig.form->ui->labelAt(101)->text(), QStringLiteral("24"));
        rig.water.clearLog();
        QVERIFY(rig.press(142));
        QCOMPARE(rig.water.writes(), 40);
        QCOMPARE(rig.water.requestLog().first().left(12), QStringLiteral("20048E000000"));
        QCOMPARE(rig.water.params.at(23).value, 24);
        QCOMPARE(rig.water.reads(), 64);
    }

    void factoryResetThenReadAgain()
    {
        WaterRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.open());
        QVERIFY(rig.press(12));
        rig.water.params[5].value = 50; // the board's table changed behind the form
        rig.form->ui->pushButton_13->click();
        rig.form->ui->button(19)->click();
        QVERIFY(rig.form->ui->button(22)->isVisibleTo(rig.form));
        rig.water.clearLog();
        rig.form->setTimerIntervals(600000, 50); // the pause after the reset: its slot is called below
        rig.form->ui->button(22)->click();
        QVERIFY(!rig.form->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->timerReadPar->isActive(), kWait);
        QCOMPARE(rig.water.requestLog(), QStringList{"0B0B00"});
        rig.form->readPar();
        QVERIFY(!rig.form->timerReadPar->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->isEnabled(), kWait);
        QCOMPARE(rig.water.reads(), 64);
        QCOMPARE(rig.form->dlg.params.paramValue[5], 5); // the factory value
    }

    void refusedReadIsNotWritten()
    {
        WaterRig rig;
        QVERIFY(rig.started);
        QString error;
        QVERIFY2(rig.machine.loadScript(QStringLiteral("water refuse 7\nwater param 8 0 10 99"), &error), qPrintable(error));
        QVERIFY(rig.open());
        QVERIFY(rig.press(12));
        QVERIFY(!rig.form->dlg.params.paramRead[7]);
        QCOMPARE(rig.form->dlg.params.paramValue[8], 10); // clamped in the model
        rig.form->ui->pushButton_14->click();
        rig.water.clearLog();
        QVERIFY(rig.press(69));
        QCOMPARE(rig.water.writes(), 62);
        for (const QString &request : rig.water.requestLog())
            QVERIFY2(!request.startsWith(QLatin1String("20047E000000")), qPrintable(request)); // parameter 7
        QCOMPARE(rig.water.params.at(7).value, 7);  // kept by the board
        QCOMPARE(rig.water.params.at(8).value, 10); // the clamp is written only by the save
        QCOMPARE(rig.form->ui->label->text(), QStringLiteral("NON SALVATI: 7"));
        QVERIFY(rig.form->ui->label->isVisibleTo(rig.form));
    }

    void countersResetAndLogs()
    {
        WaterRig rig;
        QVERIFY(rig.started);
        // Each record of the script is the board's newest.
        QString error;
        QVERIFY2(rig.machine.loadScript(QStringLiteral("water counter 4 2 7199\n"
                                                       "wash 01/02/24 08:15\nwash 02/02/24 09:30\nwash 03/02/24 10:00\n"
                                                       "sanitise 05/01/24 12:00"),
                                        &error),
                 qPrintable(error));
        TestFiles::write(Locations::path("/home/pc/ZELVO/LOG/Lavaggi.csv"), "01/02/24 08:15\n");
        QVERIFY(rig.open());
        QVERIFY(rig.press(12));
        QCOMPARE(TestFiles::read(Locations::path("/home/pc/ZELVO/LOG/Lavaggi.csv")),
                 QByteArray("01/02/24 08:15\n02/02/24 09:30\n03/02/24 10:00\n"));
        QCOMPARE(TestFiles::read(Locations::path("/home/pc/ZELVO/LOG/Sanificazione.csv")), QByteArray("05/01/24 12:00\n"));

        rig.form->ui->pushButton_15->click();
        QCOMPARE(rig.form->ui->labelAt(79)->text(), QStringLiteral("03/02/24 10:00\n\n02/02/24 09:30\n\n01/02/24 08:15\n\n"));
        QCOMPARE(rig.form->ui->labelAt(70)->text(), QStringLiteral("1/2")); // counter 4, in hours
        QCOMPARE(rig.form->ui->bar(5)->value(), 50);
        QCOMPARE(rig.form->ui->labelAt(69)->text(), QStringLiteral("30/300"));
        QVERIFY(!rig.shot("settingform-water-counters.png").isEmpty());

        // Reset counter 3: reset key, confirm; then a counters read follows.
        rig.form->ui->button(72)->click();
        QVERIFY(rig.form->ui->button(91)->isVisibleTo(rig.form));
        QVERIFY(!rig.form->ui->button(72)->isVisibleTo(rig.form));
        rig.water.clearLog();
        rig.form->ui->button(91)->click();
        QVERIFY(!rig.form->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->isEnabled(), kWait);
        QCOMPARE(rig.water.requestLog(), (QStringList{"0B0C04000000", "0B0C00000000"}));
        QCOMPARE(rig.form->ui->labelAt(69)->text(), QStringLiteral("0/300"));
        QCOMPARE(rig.form->ui->bar(4)->value(), 100);
        // A second read of the same records adds nothing.
        QCOMPARE(TestFiles::read(Locations::path("/home/pc/ZELVO/LOG/Lavaggi.csv")),
                 QByteArray("01/02/24 08:15\n02/02/24 09:30\n03/02/24 10:00\n"));
    }
};

VM_TEST_MAIN(TestWaterPty)
#include "tst_waterpty.moc"
