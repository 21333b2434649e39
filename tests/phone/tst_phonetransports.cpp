// The transports of the phone link on this machine: the local-socket transport with a real
// client, and the radio transports as far as they go without an adapter.
#include "bleserver.h"
#include "btnamecheck.h"
#include "btserver.h"
#include "localphoneserver.h"
#include "locations.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QBluetoothLocalDevice>
#include <QLocalSocket>
#include <QLowEnergyDescriptorData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QByteArray kShortReplyFrame = QByteArray::fromHex("020050FE5001");
const QByteArray kMoveFrame = QByteArray::fromHex("0800500101002C01B0043B01");

QString socketName()
{
    return TestEnvironment::current().root() + QStringLiteral("/phone.sock");
}

// The radio transports are tried only where they cannot reach a radio: on a machine with a
// Bluetooth adapter they would announce a service and advertise.
bool machineHasAdapter()
{
    return !QBluetoothLocalDevice::allDevices().isEmpty();
}

// Reads from the socket until n bytes are there or the wait runs out.
QByteArray readBytes(QLocalSocket &socket, int n)
{
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < n && t.elapsed() < 5000) {
        if (socket.bytesAvailable() == 0)
            QTest::qWait(5);
        got += socket.readAll();
    }
    return got;
}
}

class TestPhoneTransports : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        TestEnvironment::current().runner().reset();
    }

    void localClientFramesAndReplies()
    {
        LocalPhoneServer server(socketName());
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(server.start());  // a second start keeps the listener
        QSignalSpy connected(&server, &PhoneTransport::clientConnected);
        QSignalSpy messages(&server, &PhoneTransport::messageReceived);
        QSignalSpy gone(&server, &PhoneTransport::clientDisconnected);

        QLocalSocket phone;
        phone.connectToServer(socketName());
        QVERIFY(phone.waitForConnected(2000));
        QTRY_COMPARE(connected.size(), 1);
        QVERIFY(server.clientActive());

        // A frame in three pieces is handed on once, whole.
        phone.write(kMoveFrame.left(2));
        phone.flush();
        QTRY_COMPARE(server.frameInProgress().rxCount, 2);
        phone.write(kMoveFrame.mid(2, 5));
        phone.flush();
        QTRY_COMPARE(server.frameInProgress().rxCount, 7);
        QCOMPARE(messages.size(), 0);
        phone.write(kMoveFrame.mid(7));
        phone.flush();
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(1).toString().toLatin1(), kMoveFrame.toHex());

        // A bad sum: nothing.
        QByteArray bad = kMoveFrame;
        bad[11] = 0x02;
        phone.write(bad);
        phone.flush();
        QTRY_COMPARE(server.frameInProgress().rxCount, 0);
        QTest::qWait(20);
        QCOMPARE(messages.size(), 1);

        // Replies are framed; silence afterwards brings "ERR BT".
        server.setReplyWait(50);
        server.sendPayload(QStringLiteral("50fe"));
        QCOMPARE(readBytes(phone, 6).toHex(), kShortReplyFrame.toHex());
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).at(0).toString(), QString());
        QCOMPARE(messages.at(1).at(1).toString(), QStringLiteral("ERR BT"));

        // A reply that is not hex text is not sent.
        server.sendPayload(QStringLiteral("5"));
        QTest::qWait(20);
        QCOMPARE(phone.bytesAvailable(), qint64(0));

        phone.disconnectFromServer();
        QTRY_COMPARE(gone.size(), 1);
        QVERIFY(!server.clientActive());
        QVERIFY(TestEnvironment::current().runner().calls().isEmpty());  // no adapter is touched
    }

    void stopLetsClientsGo()
    {
        LocalPhoneServer server(socketName());
        QVERIFY(server.start());
        QSignalSpy gone(&server, &PhoneTransport::clientDisconnected);
        QLocalSocket a;
        QLocalSocket b;
        a.connectToServer(socketName());
        b.connectToServer(socketName());
        QVERIFY(a.waitForConnected(2000) && b.waitForConnected(2000));
        QTRY_VERIFY(server.clientActive());
        QTest::qWait(20);
        server.sendPayload(QStringLiteral("50FE"));
        QCOMPARE(readBytes(a, 6), kShortReplyFrame);
        QCOMPARE(readBytes(b, 6), kShortReplyFrame);
        server.stop();
        QCOMPARE(gone.size(), 2);
        QVERIFY(!server.isListening());
        QVERIFY(server.start());  // a stopped server starts again
    }

    void onlyAStaleSocketIsReplaced()
    {
        // A regular file with the socket's name is never removed.
        TestFiles::write(socketName(), "keep");
        LocalPhoneServer server(socketName());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("phone socket")));
        QVERIFY(!server.start());
        QCOMPARE(TestFiles::read(socketName()), QByteArray("keep"));
        QVERIFY(QFile::remove(socketName()));

        // A socket left behind by a run that did not close it is taken over.
        {
            LocalPhoneServer earlier(socketName());
            QVERIFY(earlier.start());
            QVERIFY(QFileInfo::exists(socketName()));
            QVERIFY(LocalPhoneServer(socketName()).start());
        }
    }

    void rfcommWithoutAdapterCannotBind()
    {
        if (machineHasAdapter())
            QSKIP("this machine has a Bluetooth adapter");
        BtServer server;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot bind server to")));
        QVERIFY(!server.startServer());
        QVERIFY(!server.isListening());
        QVERIFY(!server.serviceRegistered());
        QVERIFY(TestEnvironment::current().runner().calls().isEmpty());
    }

    void rfcommServiceRecord()
    {
        const QBluetoothServiceInfo r = BtServer::serviceRecordFor(5);
        const QBluetoothUuid own(QStringLiteral("{e8e10f95-1a70-4b27-9ccf-02010264e9c8}"));
        QCOMPARE(r.serviceUuid(), own);
        QCOMPARE(r.serviceClassUuids(), (QList<QBluetoothUuid>{own, QBluetoothUuid(QBluetoothUuid::SerialPort)}));
        QCOMPARE(r.serverChannel(), 5);
        QCOMPARE(r.serviceName(), QStringLiteral("Bt Server"));
        QCOMPARE(r.serviceDescription(), QStringLiteral("Bluetooth server"));
        QCOMPARE(r.attribute(QBluetoothServiceInfo::BluetoothProfileDescriptorList),
                 r.attribute(QBluetoothServiceInfo::ServiceClassIds));
    }

    void lowEnergyBeforeSetUp()
    {
        bleServer ble;
        QVERIFY(!ble.initBtLE());
        // Not discoverable: nothing is built.
        TestEnvironment::current().runner().setOutput(QStringLiteral("sudo hciconfig hci0 piscan"), {}, 1);
        QVERIFY(!ble.openBLE());
        QCOMPARE(TestEnvironment::current().runner().lines(),
                 QStringList{QStringLiteral("sudo hciconfig hci0 piscan")});
        QVERIFY(!ble.initBtLE());
    }

    void lowEnergyWithoutAdapter()
    {
        if (machineHasAdapter())
            QSKIP("this machine has a Bluetooth adapter");
        // Kept for the whole run, as the panel keeps it: a peripheral whose advertising
        // failed must not be deleted.
        static bleServer *ble = new bleServer;
        TestFiles::write(Locations::path(QStringLiteral("/etc/machine-info")), "PRETTY_HOSTNAME=MORVANE_7");
        QVERIFY(ble->openBLE());
        QCOMPARE(TestEnvironment::current().runner().lines(),
                 (QStringList{QStringLiteral("sudo hciconfig hci0 piscan"), QStringLiteral("sudo hciconfig hci0 leadv")}));
        QCOMPARE(ble->advertisedName(), QStringLiteral("MORVANE_7"));
        QVERIFY(!ble->initBtLE());  // no adapter: the peripheral stays unconnected
        ble->serialProvider(QStringLiteral("50FE"));  // nothing to notify, nothing breaks
    }

    void lowEnergyServiceData_data()
    {
        QTest::addColumn<QByteArray>("machineInfo");
        QTest::addColumn<QString>("name");
        QTest::newRow("named") << QByteArray("PRETTY_HOSTNAME=MORVANE_00123\nX=1") << "MORVANE_00123";
        QTest::newRow("no machine-info") << QByteArray() << "";
        QTest::newRow("no key") << QByteArray("OTHER=1") << "";
    }
    void lowEnergyServiceData()
    {
        QFETCH(QByteArray, machineInfo);
        QFETCH(QString, name);
        TestEnvironment::current().freshRoot();
        if (!machineInfo.isEmpty())
            TestFiles::write(Locations::path(QStringLiteral("/etc/machine-info")), machineInfo);
        bleServer ble;
        ble.fillServiceData(BtNameCheck::machineInfoName());
        QCOMPARE(ble.advertisedName(), name);
        QCOMPARE(ble.advertisingData().localName(), name);
        QCOMPARE(ble.advertisingData().services(), QList<QBluetoothUuid>{QBluetoothUuid(QBluetoothUuid::SerialPort)});
        const QLowEnergyServiceData &s = ble.serviceData();
        QCOMPARE(s.uuid(), QBluetoothUuid(QStringLiteral("{49535343-fe7d-4ae5-8fa9-9fafd205e455}")));
        QCOMPARE(s.characteristics().size(), 2);
        QCOMPARE(s.characteristics().at(0).uuid(), bleServer::kNotifyUuid);
        QCOMPARE(s.characteristics().at(0).properties(), QLowEnergyCharacteristic::Notify);
        QCOMPARE(s.characteristics().at(0).descriptors().size(), 1);
        QCOMPARE(s.characteristics().at(1).uuid(), bleServer::kWriteUuid);
        QCOMPARE(s.characteristics().at(1).properties(), QLowEnergyCharacteristic::Write);
    }

    void lowEnergyWrites()
    {
        bleServer ble;
        QSignalSpy messages(&ble, &PhoneTransport::messageReceived);
        // Writes to the notify characteristic are not the phone's frames.
        ble.receiveWrite(bleServer::kNotifyUuid, kMoveFrame);
        QCOMPARE(ble.frameInProgress().rxCount, 0);
        // A frame written in two values (8 and 4 bytes) is handed on once, after the second.
        ble.receiveWrite(bleServer::kWriteUuid, kMoveFrame.left(8));
        QCOMPARE(messages.size(), 0);
        ble.receiveWrite(bleServer::kWriteUuid, kMoveFrame.mid(8));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QString());
        QCOMPARE(messages.at(0).at(1).toString().toLatin1(), kMoveFrame.toHex());
    }
};

VM_TEST_MAIN(TestPhoneTransports)
#include "tst_phonetransports.moc"
