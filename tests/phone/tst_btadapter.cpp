// Adapter start-up, supervision and the machine's Bluetooth name, over the recording command
// runner and the test root.
#include "btnamecheck.h"
#include "btservices.h"
#include "fakephonetransport.h"
#include "locations.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QtTest>

namespace {
// Canned replies for "hcitool dev". The heading alone means no adapter; kOneDevice adds the
// tab-indented line with an interface name and address that the tool prints for each adapter.
const QByteArray kNoDevice = "Devices:\n";
const QByteArray kOneDevice = "Devices:\n\thci0\t00:1A:7D:DA:71:13\n";

// The paths go through Locations::path, so the tests read and write below the test root and not in
// the machine's real /etc or home folder.
QString machineInfo() { return Locations::path(QStringLiteral("/etc/machine-info")); }
QString nameFile() { return Locations::path(QStringLiteral("/home/pc/ZELVO/nameBt.txt")); }
QString identityFile() { return Locations::path(QStringLiteral("/home/pc/ZELVO/applicazione.txt")); }

// Keeps the recorded order and drops everything but the hciconfig and rfkill lines. The "hcitool
// dev" probe is therefore left out, and an empty list means that the adapter was not touched, even
// though it was looked for.
QStringList hciCommands()
{
    QStringList out;
    for (const QString &line : TestEnvironment::current().runner().lines()) {
        if (line.contains(QStringLiteral("hciconfig")) || line.contains(QStringLiteral("rfkill")))
            out << line;
    }
    return out;
}

// The adapter logic with two fake transports made by a counting factory.
struct Rig
{
    // Must outlive the BtServices built on it; the tests declare the Rig first, so it is destroyed
    // last.
    PhoneLinkState state;
    // Both pointers stay null until the factory has run, so a test may only use them after a start
    // that found an adapter.
    FakePhoneTransport *classic = nullptr;
    FakePhoneTransport *lowEnergy = nullptr;
    // Number of factory runs. One run makes both fakes, so 1 after two starts proves that the
    // transports were reused.
    int made = 0;
    // Parent of the fakes, which are deleted with it when the Rig goes. Being a QObject it also
    // makes the Rig non-copyable, which matters because the factory below holds this.
    QObject owner;

    Rig()
    {
        state.makeTransports = [this] {
            ++made;
            classic = new FakePhoneTransport(&owner);
            lowEnergy = new FakePhoneTransport(&owner);
            return PhoneTransports{classic, lowEnergy};
        };
    }
};
}

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name. No real Bluetooth tool runs: each test cans the tool's output in the shared
// runner, calls BtServices or BtNameCheck, then compares state flags, fake transport counters,
// recorded command lines or files.
class TestBtAdapter : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and again before each data row. The runner is shared by the whole
    // program, so canned outputs and recorded lines would otherwise leak into the next case.
    void init()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().runner().clear();
        TestEnvironment::current().runner().reset();
    }

    // An adapter counts only when an hci entry follows the exact heading "Devices:". The last two
    // rows pin the edges: "hci" in a line before the heading does not count, and the heading is
    // case-sensitive.
    void adapterListed_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("listed");
        QTest::newRow("one adapter") << kOneDevice << true;
        QTest::newRow("no device") << kNoDevice << false;
        QTest::newRow("nothing at all") << QByteArray() << false;
        QTest::newRow("hci before the heading only") << QByteArray("hci tool\nDevices:\n") << false;
        QTest::newRow("lower-case heading") << QByteArray("devices:\n\thci0\n") << false;
    }
    void adapterListed()
    {
        QFETCH(QByteArray, output);
        QFETCH(bool, listed);
        QCOMPARE(BtServices::adapterListed(output), listed);
    }

    // Without an adapter the start stops early: the factory is not run, btServer stays null and no
    // hciconfig or rfkill command is issued. The adapter name is hci0 all the same.
    void noAdapterRetriesWithoutTransports()
    {
        TestEnvironment::current().runner().setOutput(QStringLiteral("hcitool dev"), kNoDevice);
        Rig rig;
        BtServices services(rig.state);
        QCOMPARE(services.startBT(), BtServices::Start::NoAdapter);
        QCOMPARE(rig.made, 0);
        QVERIFY(!rig.state.btServer);
        QCOMPARE(rig.state.btAdapterName, QStringLiteral("hci0"));
        QVERIFY(hciCommands().isEmpty());
    }

    void missingToolCountsAsNoAdapter()
    {
        // The tool fails to launch here instead of printing an empty list; startBT() has to give
        // the same answer for both.
        TestEnvironment::current().runner().setNotStarted(QStringLiteral("hcitool"));
        Rig rig;
        QCOMPARE(BtServices(rig.state).startBT(), BtServices::Start::NoAdapter);
        QCOMPARE(rig.made, 0);
    }

    // Follows a full start, then a second one on the same BtServices. The counters are cumulative,
    // so each later number includes the first start.
    void adapterStartsServicesOnce()
    {
        TestEnvironment::current().runner().setOutput(QStringLiteral("hcitool dev"), kOneDevice);
        Rig rig;
        BtServices services(rig.state);
        QCOMPARE(services.startBT(), BtServices::Start::Started);
        QCOMPARE(rig.made, 1);
        QVERIFY(rig.state.btRfcommOn && rig.state.btBleOn && rig.state.btAdapterOn);
        // The comparison covers order as well as content: a blocked radio cannot be brought up,
        // and the interface must be up before piscan makes it visible and connectable and leadv
        // starts low-energy advertising.
        QCOMPARE(hciCommands(), (QStringList{QStringLiteral("sudo rfkill unblock bluetooth"),
                                             QStringLiteral("sudo hciconfig hci0 up"),
                                             QStringLiteral("sudo hciconfig hci0 piscan"),
                                             QStringLiteral("sudo hciconfig hci0 leadv")}));
        QCOMPARE(rig.classic->starts, 1);
        QCOMPARE(rig.lowEnergy->setUps, 1);
        QCOMPARE(rig.lowEnergy->starts, 1);
        QVERIFY(services.startServiceBt());

        // The board may ask again: the same transports are used.
        FakePhoneTransport *classic = rig.classic;
        // Clearing the flag makes the classic service look down while the low-energy one is still
        // marked up, so the second start has something to repair.
        rig.state.btRfcommOn = false;
        QCOMPARE(services.startBT(), BtServices::Start::Started);
        QCOMPARE(rig.made, 1);
        // The cast is needed because QCOMPARE takes two arguments of the same type, and btServer
        // is a pointer to the base class.
        QCOMPARE(rig.state.btServer, static_cast<PhoneTransport *>(classic));
        QCOMPARE(classic->starts, 2);
        QCOMPARE(rig.lowEnergy->setUps, 1);  // the peripheral is not built again
    }

    // Each row breaks one link of the chain. The icon needs both btRfcommOn and btBleOn, so one
    // failed service is enough to hide it.
    void serviceDownKeepsIconHidden_data()
    {
        QTest::addColumn<bool>("classicStarts");
        QTest::addColumn<bool>("peripheralSetUp");
        QTest::addColumn<bool>("advertises");
        QTest::addColumn<bool>("icon");
        QTest::newRow("both") << true << true << true << true;
        QTest::newRow("classic cannot bind") << false << true << true << false;
        QTest::newRow("no peripheral") << true << false << true << false;
        QTest::newRow("advertising fails") << true << true << false << false;
    }
    void serviceDownKeepsIconHidden()
    {
        QFETCH(bool, classicStarts);
        QFETCH(bool, peripheralSetUp);
        QFETCH(bool, advertises);
        QFETCH(bool, icon);
        TestEnvironment::current().runner().setOutput(QStringLiteral("hcitool dev"), kOneDevice);
        Rig rig;
        // Replaces the Rig's own factory because the results must be set on the fakes before
        // startBT() uses them, and they are created only inside that call.
        rig.state.makeTransports = [&rig, classicStarts, peripheralSetUp, advertises] {
            ++rig.made;
            rig.classic = new FakePhoneTransport(&rig.owner);
            rig.lowEnergy = new FakePhoneTransport(&rig.owner);
            rig.classic->startResult = classicStarts;
            rig.lowEnergy->setUpResult = peripheralSetUp;
            rig.lowEnergy->startResult = advertises;
            return PhoneTransports{rig.classic, rig.lowEnergy};
        };
        BtServices services(rig.state);
        services.startBT();
        QCOMPARE(rig.state.btRfcommOn && rig.state.btBleOn, icon);
        // Advertising is not tried when the peripheral could not be set up. In the other rows it
        // is tried exactly once, also when the classic service failed to bind.
        QCOMPARE(rig.lowEnergy->starts, peripheralSetUp ? 1 : 0);
    }

    // One long scenario on a single BtServices: all up, unplugged, plugged in again, then failing.
    // Every step starts from the flags and counters the previous one left, so the steps cannot be
    // reordered.
    void supervision()
    {
        FakeCommandRunner &runner = TestEnvironment::current().runner();
        runner.setOutput(QStringLiteral("hcitool dev"), kOneDevice);
        Rig rig;
        BtServices services(rig.state);
        services.startBT();
        // Forgets the commands of the start but keeps the canned hcitool output, which the next
        // check still needs.
        runner.clear();

        // All up: one look at the adapter, nothing else.
        QVERIFY(services.checkBtS());
        QCOMPARE(runner.lines(), QStringList{QStringLiteral("hcitool dev")});

        // Adapter unplugged: the classic service stops, every flag clears.
        runner.setOutput(QStringLiteral("hcitool dev"), kNoDevice);
        QVERIFY(!services.checkBtS());
        QCOMPARE(rig.classic->stops, 1);
        QVERIFY(!rig.state.btRfcommOn && !rig.state.btBleOn && !rig.state.btAdapterOn);
        QVERIFY(!services.checkBtS());
        QCOMPARE(rig.classic->stops, 1);  // stopped once

        // Plugged in again: the services come back and the peripheral is set up anew.
        runner.setOutput(QStringLiteral("hcitool dev"), kOneDevice);
        runner.clear();
        QVERIFY(services.checkBtS());
        // One start from startBT() and one from this recovery. The peripheral count also rises to
        // 2, unlike a repeated startBT() with the adapter still present, which leaves it at 1.
        QCOMPARE(rig.classic->starts, 2);
        QCOMPARE(rig.lowEnergy->setUps, 2);
        QVERIFY(hciCommands().isEmpty());  // the first attempt was enough

        // A first attempt that fails runs the whole start sequence.
        rig.state.btRfcommOn = false;
        rig.classic->startResult = false;
        QVERIFY(!services.checkBtS());
        // Two more than before: the quick attempt fails, then the full sequence tries once again.
        // That sequence also accounts for the four hci commands, since none had been recorded
        // after the last clear().
        QCOMPARE(rig.classic->starts, 4);
        QCOMPARE(hciCommands().size(), 4);
    }

    // ---- the name ----------------------------------------------------------------------

    void cleanName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "MORVANE_00123" << "MORVANE_00123";
        QTest::newRow("line ends") << "MORVANE_001\r\n23" << "MORVANE_00123";
        // The literals are split because a hex escape takes all hex digits after it: "\x01"
        // directly followed by "00" would be read as one character. Both control characters go,
        // which leaves MORVANE_ + 00 + 1.
        QTest::newRow("control and DEL") << QStringLiteral("MORVANE_\x01""00\x7f""1") << "MORVANE_001";
        QTest::newRow("not ASCII") << QString::fromUtf8("MORVANE_\xc3\xa9""1") << "MORVANE_1";
        // The bound is 32 characters in all: the prefix takes 8, so 24 of the 40 nines remain.
        QTest::newRow("bounded") << "MORVANE_" + QString(40, QLatin1Char('9'))
                                 << "MORVANE_" + QString(24, QLatin1Char('9'));
    }
    void cleanName()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(BtNameCheck::cleanName(name), clean);
    }

    // Each row: machine-info before (<none> for no file), whether "/etc" can take the new
    // file, the reported name; then the machine-info after, the name file, the identity
    // file's second line, and whether the panel restarted.
    void nameCheck_data()
    {
        QTest::addColumn<QByteArray>("infoBefore");
        QTest::addColumn<bool>("etcWritable");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QByteArray>("infoAfter");
        QTest::addColumn<QByteArray>("nameFile");
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<bool>("rebooted");
        // The text TestFiles::read gives for a file that is not there, so the same value serves as
        // "no file before" and "no file expected after".
        const QByteArray none = "<missing>";
        const QByteArray current = "PRETTY_HOSTNAME=MORVANE_00123";
        // Must match the firmware text nameCheck() passes to check(), which ends up below the two
        // identity lines unchanged.
        const QByteArray fw = "Master FW0123AB_005_012\nSlave 1 FW0456AB_001_002";
        QTest::newRow("same name: nothing")
            << current << true << "MORVANE_00123" << current << none << none << false;
        // The DEPLOYMENT line is gone afterwards: machine-info is rewritten as the single hostname
        // line and other keys are not kept.
        QTest::newRow("new name: three files and one restart")
            << QByteArray("PRETTY_HOSTNAME=MORVANE_00001\nDEPLOYMENT=x\n") << true << "MORVANE_00123"
            << current << QByteArray("MORVANE_00123")
            << QByteArray("JQV7104;0.1.2.8\nBT NAME: 00123\n") + fw << true;
        QTest::newRow("no machine-info yet")
            << none << true << "MORVANE_00123" << current << QByteArray("MORVANE_00123")
            << QByteArray("JQV7104;0.1.2.8\nBT NAME: 00123\n") + fw << true;
        QTest::newRow("without MORVANE_: nothing")
            << QByteArray("PRETTY_HOSTNAME=MORVANE_00001") << true << "ZELVO-SIM"
            << QByteArray("PRETTY_HOSTNAME=MORVANE_00001") << none << none << false;
        // The name and identity files are written even so, but the restart depends on
        // machine-info. The infoAfter value of this row is not compared.
        QTest::newRow("machine-info cannot be written: no restart")
            << none << false << "MORVANE_00123" << none << QByteArray("MORVANE_00123")
            << QByteArray("JQV7104;0.1.2.8\nBT NAME: 00123\n") + fw << false;
        // Joining the pieces keeps the name on one line, so text after a line end cannot become a
        // line of its own in any of the three files.
        QTest::newRow("line ends in the name are dropped")
            << QByteArray("PRETTY_HOSTNAME=X") << true << "MORVANE_001\r\n23\nreboot" << QByteArray("PRETTY_HOSTNAME=MORVANE_00123reboot")
            << QByteArray("MORVANE_00123reboot")
            << QByteArray("JQV7104;0.1.2.8\nBT NAME: 00123reboot\n") + fw << true;
        QTest::newRow("a cleaned name equal to the current one: nothing")
            << current << true << "MORVANE_001\r\n23" << current << none << none << false;
        // Only the identity line takes the shortened code, 12; machine-info and the name file keep
        // the full name with both prefixes.
        QTest::newRow("two prefixes: the code between them")
            << none << true << "MORVANE_12MORVANE_34" << QByteArray("PRETTY_HOSTNAME=MORVANE_12MORVANE_34")
            << QByteArray("MORVANE_12MORVANE_34") << QByteArray("JQV7104;0.1.2.8\nBT NAME: 12\n") + fw << true;
    }
    void nameCheck()
    {
        QFETCH(QByteArray, infoBefore);
        QFETCH(bool, etcWritable);
        QFETCH(QString, reported);
        QFETCH(QByteArray, infoAfter);
        QFETCH(QByteArray, nameFile);
        QFETCH(QByteArray, identity);
        QFETCH(bool, rebooted);
        // Three starting points: a file with content, an empty /etc that can take a new file, or a
        // folder in the file's place. The folder makes opening for writing fail whatever rights
        // the test runs with.
        if (infoBefore != "<missing>")
            TestFiles::write(machineInfo(), infoBefore);
        else if (etcWritable)
            QVERIFY(QDir().mkpath(Locations::path(QStringLiteral("/etc"))));
        else
            QVERIFY(QDir().mkpath(machineInfo()));  // a folder where the file should be

        const BtNameCheck::Result r = BtNameCheck::check(
            reported, QStringLiteral("Master FW0123AB_005_012\nSlave 1 FW0456AB_001_002"), identityFile());

        if (etcWritable)
            QCOMPARE(TestFiles::read(machineInfo()), infoAfter);
        // The leading :: is required because the fetched column nameFile hides the function of the
        // same name.
        QCOMPARE(TestFiles::read(::nameFile()), nameFile);
        QCOMPARE(TestFiles::read(identityFile()), identity);
        QCOMPARE(r.rebooted, rebooted);
        const QStringList lines = TestEnvironment::current().runner().lines();
        QCOMPARE(lines.count(QStringLiteral("sudo reboot")), rebooted ? 1 : 0);
        // Together with the line above this shows that the reboot is the only command check()
        // runs, and that without a restart it runs none.
        QCOMPARE(lines.size(), rebooted ? 1 : 0);
    }
};

VM_TEST_MAIN(TestBtAdapter)
#include "tst_btadapter.moc"
