// The JQV7113 update form offscreen on a temporary root: what it does otherwise than the
// JQV7104 form (its programs, MHX firmware only, no Bluetooth names, the package comment,
// the archive code of its theme export, the alarm folder in the log export, the hand-over
// that hides it, the scan while it is built, its widget set). Its board jobs run in
// tst_updateformboardjobs.
#include "clock.h"
#include "testenvironment.h"
#include "touchtest.h"
#include "updateformfixture.h"
#include "updatejqv7113.h"
#include "updatejqv7113ui.h"
#include "ziparchive.h"

#include <QGraphicsView>
#include <QQuickWindow>
#include <QtTest>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

class TestUpdateJQV7113 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The touch test's scene draws without a GPU offscreen.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }

    void init()
    {
        freshStart();
        setSuffix();
    }

    void cleanup() { Clock::reset(); }

    void rowsAreFilledWhenTheFormIsBuilt()
    {
        const QString program = QCoreApplication::applicationFilePath(); // a compiled program
        QDir().mkpath(key("KEY"));
        QVERIFY(QFile::copy(program, key("KEY", "JQV7113_panel")));
        QVERIFY(QFile::copy(program, key("KEY", "jqv7104_panel")));
        TestFiles::write(key("KEY", "board.MHX"), "z");
        TestFiles::write(key("KEY", "board.srec"), "z");
        TestFiles::write(key("KEY", "bt/KITCHEN.txt"), "");
        TestFiles::write(key("KEY", "machine.prm"), "z");
        UpdateJQV7113 form; // not shown: the scan ran in the constructor
        const UpdateFormState &st = form.state();
        Ui_UpdateJQV7113 *ui = form.widgets();
        QCOMPARE(names(st.softwareFiles), QStringList{"JQV7113_panel"});
        QCOMPARE(names(st.firmwareFiles), QStringList{"board.MHX"});
        QCOMPARE(names(st.prmFiles), QStringList{"machine.prm"});
        QVERIFY(st.btNames.isEmpty());
        QCOMPARE(ui->label_13->text(), QStringLiteral("Firmware update found"));
        QVERIFY(form.isEnabled());
        QVERIFY(!ui->pushButton_27->isHidden());
    }

    void srecFirmwareIsNotOffered()
    {
        TestFiles::write(key("KEY", "board.srec"), "z");
        TestFiles::write(key("KEY", "BOARD.SREC"), "z");
        UpdateJQV7113 form;
        QVERIFY(form.state().firmwareFiles.isEmpty());
        QCOMPARE(form.widgets()->label_13->text(), QStringLiteral("No Firmware update found"));
    }

    void widgetSet()
    {
        QDir().mkpath(key("KEY"));
        auto form = showForm<UpdateJQV7113>();
        Ui_UpdateJQV7113 *ui = form->widgets();
        QCOMPARE(form->objectName(), QStringLiteral("UpdateJQV7113"));
        QCOMPARE(ui->pushButton_20->geometry(), QRect(850, 340, 130, 100));
        QCOMPARE(ui->pushButton_29->geometry(), QRect(850, 560, 130, 100));
        QVERIFY(!ui->pushButton_35 && !ui->pushButton_34 && !ui->pushButton_14);
        QVERIFY(!form->findChild<QPushButton *>("pushButton_35"));
        QVERIFY(!form->findChild<QPushButton *>("pushButton_14"));
        QCOMPARE(ui->listWidget->sizeAdjustPolicy(), QAbstractScrollArea::AdjustToContentsOnFirstShow);
        QVERIFY(form->graphicsView()->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(form->graphicsView()->isVisible());
        QVERIFY(form->clockTimer()->isActive());
        QVERIFY(ui->pushButton_13->isHidden());
        QVERIFY(ui->pushButton_31->isHidden());
        QVERIFY(saveShot(form.get(), "updatejqv7113-form.png"));
    }

    void packageComment_data()
    {
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<bool>("installs");
        QTest::newRow("for this panel") << QByteArray("JQV7113\nbuild 3") << true;
        QTest::newRow("no comment") << QByteArray() << true;
        QTest::newRow("for JQV7104") << QByteArray("JQV7104") << false;
    }
    void packageComment()
    {
        QFETCH(QByteArray, comment);
        QFETCH(bool, installs);
        rotazione = 5; // a JQV7113 panel
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old front end"));
        QVERIFY(makeArchive(key("KEY", "jqvupdate_2.zip"), {{"JQVMORVANE", "new front end"}, {"LaunchGuardian_Temp", "new launcher"}},
                            packagePassword(),
                            comment));
        auto form = showForm<UpdateJQV7113>();
        Ui_UpdateJQV7113 *ui = form->widgets();
        ui->pushButton_25->click();
        ui->listWidget->setCurrentRow(0);
        ui->pushButton_8->click();
        QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), installs ? QByteArray("new front end") : QByteArray("old front end"));
        if (!installs)
            QCOMPARE(ui->label_2->text(), QStringLiteral("UPDATE ALL ERROR FILE"));
    }

    void themeExportCarriesItsCode()
    {
        installedTheme();
        QDir().mkpath(key("KEY"));
        auto form = showForm<UpdateJQV7113>();
        Ui_UpdateJQV7113 *ui = form->widgets();
        ui->pushButton_20->click();
        QCOMPARE(ui->label->text(), QStringLiteral("READ VZK OK "));
        ZipArchive archive;
        QVERIFY(archive.open(key("KEY", "Thema.vzk")));
        QCOMPARE(archive.commentFirstLine(), QStringLiteral("JQV7113HD"));
        archive.close();
        // The form's own password opens it again.
        ui->pushButton_2->setEnabled(true);
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), QStringLiteral("VZK UPDATE OK"));
    }

    void logExportTakesTheAlarmFolder_data()
    {
        QTest::addColumn<bool>("alarms");
        QTest::newRow("with alarms") << true;
        QTest::newRow("no alarm folder") << false;
    }
    void logExportTakesTheAlarmFolder()
    {
        QFETCH(bool, alarms);
        QDir().mkpath(key("KEY"));
        QVERIFY(writeFile("/home/pc/ZELVO/LOG/front.log", "front"));
        QVERIFY(writeFile("/var/log/syslog", "sys"));
        QVERIFY(writeFile("/etc/default/grub", "grub"));
        if (alarms) {
            QVERIFY(writeFile("/home/pc/ZELVO/RemoteFTP/Alarm/A_1.csv", "alarm one"));
            QVERIFY(writeFile("/home/pc/ZELVO/RemoteFTP/Alarm/old/A_0.csv", "alarm zero"));
        }
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(7, 5, 9)));
        auto form = showForm<UpdateJQV7113>();
        form->widgets()->pushButton_9->click();
        const QString logFolder = key("KEY", "LOG_05032024_070509");
        QCOMPARE(TestFiles::read(logFolder + "/front.log"), QByteArray("front"));
        QCOMPARE(TestFiles::read(logFolder + "/syslog"), QByteArray("sys"));
        QVERIFY(!QFileInfo::exists(logFolder + "/grub")); // the system files stay behind
        QCOMPARE(snapshot(key("KEY", "Alarm_05032024_070509")),
                 alarms ? QStringList({"A_1.csv=alarm one", "old/", "old/A_0.csv=alarm zero"})
                        : QStringList{"<missing>"});
        QVERIFY(form->widgets()->pushButton_9->styleSheet().contains("color:lime"));
    }

    void handOverHidesTheForm()
    {
        QDir().mkpath(key("KEY"));
        auto form = showForm<UpdateJQV7113>();
        upJqvKey = true;
        usbOpen = true;
        onFtp = true;
        form->widgets()->pushButton_32->click();
        QCOMPARE(signalFile(), QByteArray("51"));
        QVERIFY(!upJqvKey && !usbOpen && !onFtp);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->graphicsView()->isVisible());
        QVERIFY(!form->clockTimer()->isActive());
    }

    void touchTestLeavesItsButtonEnabled()
    {
        QDir().mkpath(key("KEY"));
        TouchTest::setIdleInterval(100);
        auto form = showForm<UpdateJQV7113>();
        form->widgets()->pushButton_33->click();
        QVERIFY(form->touchTest()->isOpen());
        QVERIFY(form->widgets()->pushButton_33->isEnabled());
        QTRY_VERIFY(!form->touchTest()->isOpen()); // idle: it closes itself
        QVERIFY(form->widgets()->pushButton_33->isEnabled());
    }

    void closeButtonAndCloseMe()
    {
        QDir().mkpath(key("KEY"));
        auto form = showForm<UpdateJQV7113>();
        upJqvKey = true;
        form->widgets()->pushButton->click();
        QCOMPARE(signalFile(), QByteArray("10"));
        QVERIFY(!upJqvKey);
        QVERIFY(!form->isVisible());
        form->show();
        TestEnvironment::current().runner().clear();
        form->closeMe();
        QVERIFY(!form->isVisible());
        QCOMPARE(commandLines(), QStringList({QStringLiteral("killall onboard")}));
        QVERIFY(NeighbourCalls::called("UpdateJQV7113::closeMe"));
    }
};

VM_TEST_MAIN(TestUpdateJQV7113)
#include "tst_updatejqv7113.moc"
