// The water module's pages of the settings form against the simulated board on a
// pseudo-terminal, the board holding a real parameter memory: the reads that opening the menu
// starts, the sliders and value labels, saves from pages A and B, the factory reset, values the
// board reported outside their range or could not report, the counters page with a reset, the
// wash logs merged into their files, the menu's back key, the pages a language change closes
// and the menu that the board's first status answer leaves open.
#include "boardsim.h"
#include "configpaths.h"
#include "frontendglobals.h"
#include "locations.h"
#include "programmingmenu.h"
#include "serialzelvo.h"
#include "settingform.h"
#include "settingformui.h"
#include "settingtables.h"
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
    // A visible caption or key of the page that the status line lies over; empty for none.
    QString overlapped(QWidget *page) const
    {
        const QRect line = form->ui->label->geometry();
        for (QWidget *w : page->findChildren<QWidget *>()) {
            const bool caption = qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty();
            if ((caption || qobject_cast<QPushButton *>(w) || qobject_cast<QSlider *>(w)) && w->isVisibleTo(form)
                && QRect(w->mapTo(form, QPoint(0, 0)), w->size()).intersects(line))
                return w->objectName();
        }
        return QString();
    }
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

    // The board's values as it reported them: a refused read shows "--" and takes no press, a
    // value outside its range stays and a range the board cannot hold is shown only; a save
    // writes none of them, and names the refused one on a line clear of every caption.
    void boardValuesAreNotChangedBehindTheTechnician()
    {
        WaterRig rig;
        QVERIFY(rig.started);
        QString error;
        QVERIFY2(rig.machine.loadScript(QStringLiteral("water refuse 7\nwater param 8 0 100 150\nwater param 9 10 5 7"),
                                        &error),
                 qPrintable(error));
        QVERIFY(rig.open());
        QVERIFY(rig.press(12));
        const WaterParams &p = rig.form->dlg.params;
        QVERIFY(!p.paramRead[7]);
        QCOMPARE(p.paramValue[8], 150); // not pulled into its range
        rig.form->ui->pushButton_14->click();
        SettingForm &f = *rig.form;
        QCOMPARE(f.ui->labelAt(41)->text(), QStringLiteral("--"));
        QVERIFY(!f.ui->slider(7)->isEnabled());
        QCOMPARE(f.ui->labelAt(42)->text(), QStringLiteral("150"));
        QVERIFY(f.ui->slider(8)->isEnabled());
        QCOMPARE(f.ui->labelAt(43)->text(), QStringLiteral("7"));
        QVERIFY(!f.ui->slider(9)->isEnabled());
        QVERIFY(!f.ui->button(40)->isEnabled()); // parameter 9 up
        QVERIFY(!rig.shot("settingform-water-board-values.png").isEmpty());
        f.ui->button(32)->click(); // parameter 5 up: something to save
        rig.water.clearLog();
        QVERIFY(rig.press(69));
        QCOMPARE(rig.water.writes(), 60);
        for (const QString &request : rig.water.requestLog()) {
            for (const char *untouched : {"20047E000000", "20047F000000", "200480000000"}) // 7, 8, 9
                QVERIFY2(!request.startsWith(QLatin1String(untouched)), qPrintable(request));
        }
        QCOMPARE(rig.water.params.at(7).value, 7);   // kept by the board
        QCOMPARE(rig.water.params.at(8).value, 150); // never clamped
        QCOMPARE(rig.water.params.at(9).value, 7);
        QCOMPARE(rig.water.params.at(5).value, 6);
        QCOMPARE(f.ui->label->text(), QStringLiteral("NON SALVATI: 7"));
        QVERIFY(f.ui->label->isVisibleTo(rig.form));
        QCOMPARE(rig.overlapped(f.ui->widget_3), QString());
        QVERIFY(!rig.shot("settingform-water-not-saved-a.png").isEmpty());

        // A value the technician moves back into its range is saved.
        f.ui->button(37)->click(); // parameter 8 down from 150: the range's edge
        QCOMPARE(p.paramValue[8], 100);
        rig.water.clearLog();
        QVERIFY(rig.press(69));
        QCOMPARE(rig.water.params.at(8).value, 100);

        // Page B, with a read refused on the way back to the menu.
        QVERIFY2(rig.machine.loadScript(QStringLiteral("water refuse 25"), &error), qPrintable(error));
        f.ui->button(66)->click();
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->isEnabled(), kWait);
        f.ui->pushButton_98->click();
        QCOMPARE(f.ui->labelAt(105)->text(), QStringLiteral("--")); // row 4: parameter 25
        f.ui->button(101)->click(); // row 0 up
        rig.water.clearLog();
        QVERIFY(rig.press(142));
        QCOMPARE(rig.water.writes(), 39);
        QCOMPARE(f.ui->label->text(), QStringLiteral("NON SALVATI: 25"));
        QCOMPARE(rig.overlapped(f.ui->widget_5), QString());
        QVERIFY(!rig.shot("settingform-water-not-saved-b.png").isEmpty());
    }

    // A language change on the board brings the keypad page back and closes the water pages
    // with their flags. When the board then leaves its menu the form closes.
    void languageChangeClosesThePages_data()
    {
        QTest::addColumn<int>("button"); // the page opened from the menu; 0 the menu alone
        QTest::newRow("menu") << 0;
        QTest::newRow("page A") << 13;
        QTest::newRow("page A complete") << 14;
        QTest::newRow("page B") << 99;
        QTest::newRow("counters") << 15;
    }
    void languageChangeClosesThePages()
    {
        QFETCH(int, button);
        WaterRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.open());
        QVERIFY(rig.press(12));
        if (button)
            rig.form->ui->button(button)->click();
        QVERIFY(rig.form->dlg.anyPageOpen());
        rig.machine.language = 3;
        QTRY_COMPARE_WITH_TIMEOUT(rig.form->formLanguage, 3, kWait);
        QVERIFY(!rig.form->dlg.anyPageOpen());
        for (int n = 2; n <= 5; ++n)
            QVERIFY2(!rig.form->ui->container(n)->isVisibleTo(rig.form), qPrintable(QString::number(n)));
        QVERIFY(rig.form->ui->label_2->isVisibleTo(rig.form));

        rig.menu.leave();
        QTRY_VERIFY_WITH_TIMEOUT(rig.form.isNull(), kWait);
        QVERIFY(!isSetMan);
        QCOMPARE(rig.machine.requestLog().count(QStringLiteral("0B0402")), 0);
    }

    // The water key pressed as soon as the form shows, before the board's first status answer:
    // that answer gives the form the board's language, and the menu stays open with its
    // captions in it while the 64 reads run and after them. A later change of language on the
    // board still closes the menu.
    void firstStatusAnswerKeepsTheMenu_data()
    {
        QTest::addColumn<int>("language"); // the board's language from the start
        QTest::newRow("Italian, the form's own") << 0;
        QTest::newRow("German") << 2;
    }
    void firstStatusAnswerKeepsTheMenu()
    {
        QFETCH(int, language);
        WaterRig rig;
        QVERIFY(rig.started);
        rig.machine.language = language;
        rig.form = new SettingForm;
        rig.form->setTimerIntervals(50, 50);
        rig.form->ui->pushButton_12->click();
        QVERIFY(rig.form->dlg.menuOpen);
        QVERIFY(!rig.machine.requestLog().contains(QStringLiteral("0A00")));
        QTRY_VERIFY_WITH_TIMEOUT(rig.machine.requestLog().contains(QStringLiteral("0A00")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->isEnabled(), kWait);
        QCOMPARE(rig.water.reads(), 64);
        QCOMPARE(rig.form->formLanguage, language);
        QVERIFY(rig.form->dlg.menuOpen);
        QVERIFY(rig.form->ui->widget_2->isVisibleTo(rig.form));
        QCOMPARE(rig.form->ui->pushButton_15->text(), rig.form->message(2716));
        QCOMPARE(rig.form->ui->pushButton_12->text(), rig.form->message(2713));
        if (language != 0)
            QVERIFY(rig.form->message(2716) != SettingTables::readMessages(1).value(2716));
        // The board keeps polling with the menu open; it stays open.
        const int polls = rig.machine.requestLog().count(QStringLiteral("0A00"));
        QTRY_VERIFY_WITH_TIMEOUT(rig.machine.requestLog().count(QStringLiteral("0A00")) >= polls + 2, kWait);
        QVERIFY(rig.form->dlg.menuOpen);
        QVERIFY(rig.form->ui->widget_2->isVisibleTo(rig.form));
        QVERIFY(!rig.shot(QStringLiteral("settingform-water-menu-first-answer-%1.png").arg(language)).isEmpty());

        rig.machine.language = language + 1;
        QTRY_COMPARE_WITH_TIMEOUT(rig.form->formLanguage, language + 1, kWait);
        QVERIFY(!rig.form->dlg.anyPageOpen());
        QVERIFY(!rig.form->ui->widget_2->isVisibleTo(rig.form));
        QVERIFY(rig.form->ui->label_2->isVisibleTo(rig.form));
    }

    // The menu's back key returns to the keypad page as a press outside the menu's keys does:
    // the menu is no longer open, so when the board leaves its menu the form closes.
    void menuBackKeyReturnsToTheKeypad()
    {
        WaterRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.open());
        QVERIFY(rig.press(12));
        QPushButton *back = rig.form->ui->button(143);
        QVERIFY(back->isVisibleTo(rig.form));
        QCOMPARE(back->geometry(), QRect(900, 50, 100, 100));
        QCOMPARE(back->styleSheet(),
                 QStringLiteral("QPushButton{border-image:url(") + rig.form->image(3066) + QStringLiteral(");border: 0px}"));
        const int reads = rig.water.reads();
        back->click();
        QVERIFY(!rig.form->dlg.anyPageOpen());
        QVERIFY(!rig.form->ui->widget_2->isVisibleTo(rig.form));
        QVERIFY(rig.form->ui->label_2->isVisibleTo(rig.form));
        QVERIFY(rig.form->ui->pushButton_12->isVisibleTo(rig.form));
        QVERIFY(rig.form->isEnabled());
        QCOMPARE(rig.water.reads(), reads); // no board request of its own
        QVERIFY(!rig.shot("settingform-water-menu-back.png").isEmpty());

        rig.menu.leave();
        QTRY_VERIFY_WITH_TIMEOUT(rig.form.isNull(), kWait);
        QVERIFY(!isSetMan);
        QCOMPARE(rig.machine.requestLog().count(QStringLiteral("0B0402")), 0);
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
