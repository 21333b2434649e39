// Every machine type that has an update form, end to end: the launcher on a temporary root
// runs a real front-end process and its real watcher thread; a key put in opens the form of
// the front end's application code, the front end is held down as an install holds it, and
// pulling the key closes that form and brings the front end back. The PC panels see the key
// as a folder under "/media/pc"; the ARM panels as a key device and a folder under "/media/".
#include "launcherfixture.h"
#include "signalwatcher.h"
#include "updatejqv7102.h"
#include "updatejqv7104.h"
#include "updatejqv7105.h"
#include "updatejqv7108.h"
#include "updatejqv7113.h"
#include "updatejqv7114.h"
#include "usbform.h"

#include <QtTest>
#include <memory>
#include <signal.h>

using namespace LauncherFixture;

namespace {
constexpr int kWait = 10000;

const char kFrontEndScript[] =
    "#!/bin/sh\n"
    "# the sandbox's front end: counts its starts and stays up\n"
    "d=$(dirname \"$0\")\n"
    "echo \"$*\" >> \"$d/starts.log\"\n"
    "exec sleep 120\n";
} // namespace

class TestKeyRouting : public QObject
{
    Q_OBJECT

    std::unique_ptr<USBForm> form;

    int starts() const
    {
        return readFile("/home/pc/ZELVO/starts.log").count('\n');
    }
    bool frontEndUp() const
    {
        return pidP.load() > 0 && pidNow.load() == pidP.load() && pT && pT->isRunning();
    }
    // The form the launcher holds for an application code.
    QWidget *updateForm(const QString &code) const
    {
        if (code == QLatin1String("JQV7104"))
            return form->formJQV7104;
        if (code == QLatin1String("JQV7113"))
            return form->formJQV7113;
        if (code == QLatin1String("JQV7105"))
            return form->formJQV7105;
        if (code == QLatin1String("JQV7102"))
            return form->formJQV7102;
        if (code == QLatin1String("JQV7108"))
            return form->formJQV7108;
        if (code == QLatin1String("JQV7114"))
            return form->formJQV7114;
        return nullptr;
    }
    static bool keyIn(bool pcPanel)
    {
        if (pcPanel)
            return QDir().mkpath(Locations::path("/media/pc/KEY"));
        // udev's mount script: the key device, then its folder under "/media/".
        return QDir().mkpath(Locations::path("/media/KEY")) && writeFile("/dev/usba", "");
    }
    static bool keyOut(bool pcPanel)
    {
        if (pcPanel)
            return QDir().rmdir(Locations::path("/media/pc/KEY"));
        return QFile::remove(Locations::path("/dev/usba")) && QDir().rmdir(Locations::path("/media/KEY"));
    }

private slots:
    void init()
    {
        freshStart();
    }
    void cleanup()
    {
        form.reset();
    }

    void keyOpensAndClosesTheFormOfTheMachineType_data() { formsByMachineType(); }
    void closeCommandClosesTheFormOfTheMachineType_data() { formsByMachineType(); }

    // The front end's close command (codes 4 and 15) reaches the same form.
    void closeCommandClosesTheFormOfTheMachineType()
    {
        QFETCH(int, machineType);
        QFETCH(QString, code);
        QFETCH(QString, closeCall);
        QVERIFY(setMachineType(machineType));
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", code.toUtf8() + ";1.0\nBT PANEL"));
        form = std::make_unique<USBForm>();
        form->frontEndStarted = true;
        form->checkSignal(QStringLiteral("OpenKey1"));
        QVERIFY(updateForm(code) && updateForm(code)->isVisible());
        QVERIFY(usbOpen);
        form->checkSignal(QStringLiteral("CloseKey1"));
        QVERIFY(NeighbourCalls::called(closeCall));
        QVERIFY(!updateForm(code)->isVisible());
        QVERIFY(!usbOpen);
    }

private:
    static void formsByMachineType()
    {
        QTest::addColumn<int>("machineType");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("closeCall"); // what the form notes when the launcher closes it
        QTest::newRow("0 JQV7104") << 0 << "JQV7104" << "UpdateJQV7104::closeMe";
        QTest::newRow("1 JQV7104") << 1 << "JQV7104" << "UpdateJQV7104::closeMe";
        QTest::newRow("2 JQV7102") << 2 << "JQV7102" << "UpdateJQV7102::closeUSB";
        QTest::newRow("3 JQV7105") << 3 << "JQV7105" << "UpdateJQV7105::closeUSB";
        QTest::newRow("4 JQV7108") << 4 << "JQV7108" << "UpdateJQV7108::closeUSB";
        QTest::newRow("5 JQV7113") << 5 << "JQV7113" << "UpdateJQV7113::closeMe";
        QTest::newRow("7 JQV7114") << 7 << "JQV7114" << "UpdateJQV7114::closeUSB";
    }

private slots:
    void keyOpensAndClosesTheFormOfTheMachineType()
    {
        QFETCH(int, machineType);
        QFETCH(QString, code);
        QFETCH(QString, closeCall);
        const bool pcPanel = isPcType(machineType);
        QVERIFY(setMachineType(machineType));
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", code.toUtf8() + ";1.0\nBT PANEL"));
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", kFrontEndScript));
        const QString program = Locations::path("/home/pc/ZELVO/JQVMORVANE");
        QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
        QVERIFY(QDir().mkpath(Locations::path(pcPanel ? "/media/pc" : "/media")));

        form = std::make_unique<USBForm>();
        form->setWatcherPollInterval(200);
        form->startVista();
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(starts(), 1, kWait); // the script has written its line
        NeighbourCalls::clear();

        // Key in: the form of the application code opens.
        QVERIFY(keyIn(pcPanel));
        QTRY_VERIFY_WITH_TIMEOUT(updateForm(code) && updateForm(code)->isVisible(), kWait);
        QVERIFY(NeighbourCalls::called("Update" + code));
        QVERIFY(usbOpen);

        // An install stops the front end and holds it down while the form stays open.
        upJqvKey = true;
        const qint64 first = pidP.load();
        QCOMPARE(::kill(pid_t(first), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(pidNow.load() == 0, kWait);
        const quint64 passes = pT->passCount();
        QTRY_VERIFY_WITH_TIMEOUT(pT->passCount() > passes + 3, kWait); // the watcher has seen the end
        QCOMPARE(starts(), 1);
        QVERIFY(pT && pT->isRunning()); // the watcher goes on looking for the key

        // Key out: that form closes and the front end starts again.
        QVERIFY(keyOut(pcPanel));
        QTRY_VERIFY_WITH_TIMEOUT(NeighbourCalls::called(closeCall), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!updateForm(code) || !updateForm(code)->isVisible(), kWait);
        QVERIFY(!usbOpen);
        QTRY_VERIFY_WITH_TIMEOUT(frontEndUp() && pidP.load() != first, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(starts(), 2, kWait);
        QVERIFY(!upJqvKey);
    }
};

VM_TEST_MAIN(TestKeyRouting)
#include "tst_keyrouting.moc"
