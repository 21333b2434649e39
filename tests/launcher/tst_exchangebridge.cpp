// The exchange bridge of machine type 3 end to end: a real folder watcher on the temporary
// "/var/exchange", real password archives, the launcher's link on the pseudo-terminal board
// and a stand-in front end that answers 40 with 50 in the signal file.
#include "boardsim.h"
#include "clock.h"
#include "evadtswriter.h"
#include "exchangebridge.h"
#include "locations.h"
#include "parameterwrite.h"
#include "serialzelvo.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "themearchive.h"
#include "zipwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Drives the exchange bridge with real files, a simulated board and a rig that plays both launcher
// and front end. A test drops a file into the exchange folder, ends the dispensing that the rig
// starts with, and lets the event loop run until a renamed file, an event file or a log line shows
// the outcome. A theme archive is unpacked and swapped in; a parameter file makes the bridge ask
// for the serial port with signal 40, send packets and give the port back with 41. kWait caps each
// wait at ten seconds.
constexpr int kWait = 10000;
// The adjacent literals join into one password. Its first part, JQV7105, turns up in the identity
// file once a theme is installed, so changing it also changes what themeThenParameters has to
// expect.
const QByteArray kPassword = "JQV7105" "TestSuffix012345";

QString at(const QString &machinePath)
{
    return Locations::path(machinePath);
}

QString exchange(const QString &name)
{
    return ExchangeBridge::exchangeFolder() + QLatin1Char('/') + name;
}

// The texts of Log.csv, without their time stamps.
QStringList logTexts()
{
    QStringList out;
    const QByteArray log = TestFiles::read(ExchangeBridge::logFile());
    // An absent file is read as this marker; without the check it would count as a log line.
    if (log == "<missing>")
        return out;
    for (const QByteArray &line : log.split('\n'))
        if (!line.isEmpty())
            out << QString::fromUtf8(line.mid(line.indexOf(';') + 1));
    return out;
}

QByteArray eventState(const QString &number)
{
    const QByteArray file = TestFiles::read(EvaDtsWriter::eventsFolder() + QLatin1Char('/') + number
                                            + QStringLiteral(".evadts"));
    const int at = file.indexOf("\r\nEA2*");
    return at < 0 ? QByteArray("<none>") : file.mid(at + 2, file.indexOf("\r\n", at + 2) - at - 2);
}

// A theme archive made in a scratch folder and moved into the exchange folder in one step,
// so the watcher never sees it half written unless a test wants that.
QByteArray themeArchive(int configFiles, const QByteArray &password = kPassword,
                        const QString &extra = QString())
{
    const QString path = TestEnvironment::current().root() + QStringLiteral("/scratch.zip");
    QFile::remove(path);
    ZipWriter zip(path);
    zip.setPassword(password);
    // In these tests five Config files, together with Image and Schedule, make a complete theme
    // and four an incomplete one; this count takes an archive across that limit.
    for (int i = 0; i < configFiles; ++i)
        zip.addFile(QStringLiteral("Config/file%1.csv").arg(i), QByteArray("config ") + QByteArray::number(i));
    zip.addFile(QStringLiteral("Image/logo.png"), QByteArray(300, 'p'));
    zip.addFile(QStringLiteral("Schedule/week.csv"), "mon");
    if (!extra.isEmpty())
        zip.addFile(extra, "x");
    // An empty result means the archive could not be made. unusableArchive checks for it, because
    // an empty file starts no job and its wait would just run out.
    if (!zip.commit())
        return {};
    return TestFiles::read(path);
}

// The rename makes the file appear under its final name with its full content. QFile::rename does
// not overwrite, so the name must still be free. QVERIFY returns from this helper alone: after a
// failure the test is marked failed, but the caller carries on.
void drop(const QString &name, const QByteArray &data)
{
    const QString scratch = TestEnvironment::current().root() + QStringLiteral("/drop.tmp");
    TestFiles::write(scratch, data);
    QVERIFY(QFile::rename(scratch, exchange(name)));
}

// A parameter file whose data bytes (even offsets before the last four) are 0, 1, 2, ...
QByteArray parameterFile(int dataBytes)
{
    // Each data byte is followed by the filler EE, which must not reach the board, and four tail
    // bytes close the file. The size is 2 * dataBytes + 4, so 3 data bytes give 10 and 250 give
    // 504. Values wrap to 0 after 255.
    QByteArray file;
    for (int i = 0; i < dataBytes; ++i) {
        file.append(char(i & 0xFF));
        file.append(char(0xEE));
    }
    file.append("\x11\x22\x33\x44", 4);
    return file;
}

} // namespace

// The launcher's side around the bridge: its link on the board's pseudo-terminal, the
// signal file and the front end's answer to 40.
class BridgeRig : public QObject
{
    Q_OBJECT
public:
    // The board starts here because openSeriale needs its port path later; init checks boardUp
    // before it starts the bridge. The bridge works on the rig's own dispensing and exchangeBusy,
    // not on copies, so a change on either side is seen by the other. As a child object the bridge
    // belongs to the rig.
    BridgeRig()
    {
        board.setProtocol(BoardProtocol::GPP);
        board.setEcho(true);
        prm.install(board.machine());
        boardUp = board.start();
        link.setTpProt(3);
        link.setEcho(true);
        link.setOneParity();

        ExchangeBridge::Host host;
        host.writeSignal = [this](int code) { writeSignal(code); };
        // The list keeps the history that the final value of the flag would hide: a hold set and
        // released again ends as false, just like one never set.
        host.setHold = [this](bool on) {
            hold = on;
            holds << on;
        };
        host.sendCmd = [this](const QString &hex, int mode) { link.sendPkt(hex, mode); };
        host.closeSerial = [this]() { closeSerial(); };
        host.themePassword = []() { return kPassword; };
        host.writeLog = [this](const QString &t) { launcherLog << t; };
        bridge = new ExchangeBridge(host, dispensing, exchangeBusy, this);
        bridge->setSettleInterval(100);
    }

    // Records the code and leaves it in the signal file. The answer to 40 is queued for the next
    // pass of the event loop, so the bridge's call returns before the port opens, as it would with
    // a front end in another process.
    void writeSignal(int code)
    {
        codes << code;
        TestFiles::write(at(QStringLiteral("/home/pc/ZELVO/signal.txt")), QByteArray::number(code));
        if (code == 40)
            QTimer::singleShot(0, this, &BridgeRig::frontEndReleasesPort);
    }

    // The front end closes its port and answers 50; the launcher's watcher relays it.
    void frontEndReleasesPort()
    {
        // The codes 50 and 0 are only recorded, not written to the signal file; the port is opened
        // directly instead of through a watcher.
        codes << 50 << 0;
        openSeriale();
    }

    // Opens the link for the bridge and starts the conversation. The early return keeps sendData
    // from being connected twice, which would deliver each reply twice. The connection and the
    // step have to be in place before the first command goes out, since its reply is what moves
    // the bridge on.
    void openSeriale()
    {
        if (link.isPortOpen())
            return;
        if (!portPresent || !link.openSerialeAt(board.portPath(), 3)) {
            // Without this call the bridge would go on waiting for a reply that cannot come.
            bridge->linkUnavailable();
            return;
        }
        connect(&link, &SerialZelvo::sendData, this, &BridgeRig::responceSerial);
        linkStep = 1;
        link.sendPkt(link.cmd08, 0);
    }

    void responceSerial(const QString &report) { bridge->exchangeReply(report, linkStep); }

    // The signal is disconnected first, so that nothing from the closing link reaches the bridge.
    // Code 41 comes last because it tells the front end that the port is free, which has to be
    // true by then.
    void closeSerial()
    {
        disconnect(&link, &SerialZelvo::sendData, this, &BridgeRig::responceSerial);
        link.close();
        writeSignal(41);
    }

    // Signal code 23: the front end reports the end of a dispensing. Waits first until the
    // watcher has reported the dropped files, as it has long done on the machine.
    void dispensingEnded()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!bridge->currentExchangeFile().isEmpty(), kWait);
        // The flag has to fall before the folder is reported: while it is set, the bridge leaves
        // the file waiting.
        dispensing = false;
        bridge->exchangeDir(ExchangeBridge::exchangeFolder());
    }

    BoardSim board;
    ParameterWrite prm;
    SerialZelvo link;
    ExchangeBridge *bridge = nullptr;
    bool boardUp = false;
    // Set to false, it makes openSeriale behave as if the machine had no port.
    bool portPresent = true;
    int linkStep = 0;
    bool hold = false;
    QList<bool> holds;       // every setting of the hold, in order
    // Starts as true so that dropped files wait. A test can put several in place before
    // dispensingEnded lets them run.
    bool dispensing = true;
    bool exchangeBusy = false;
    // The codes of both sides in one list: those the launcher writes, and the 50 and 0 of the
    // simulated front end.
    QList<int> codes;
    QStringList launcherLog;
};

class TestExchangeBridge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void themeThenParameters();
    void capitalExtension();
    void halfWrittenArchiveRunsAgainWhenComplete();
    void incompleteArchiveKeepsTheme();
    void leftOversDoNotCompleteAnArchive();
    void unusableArchive_data();
    void unusableArchive();
    void nothingRunsDuringDispensing();
    void holdOnlyWhileTheThemeIsInstalled_data();
    void holdOnlyWhileTheThemeIsInstalled();

    void packetsOnTheWire();
    void shortParameterFileWritesNothing();
    void failedWrite_data();
    void failedWrite();
    void noPortEndsTheJob();

    void logKeepsThousandLines();
    void deviceKey();

private:
    void makeLiveTheme();
    // Made anew by init and destroyed by cleanup, so no test or data row inherits a watcher, an
    // open port or a flag.
    std::unique_ptr<BridgeRig> m_rig;
};

void TestExchangeBridge::init()
{
    TestEnvironment::current().freshRoot();
    TestEnvironment::current().runner().reset();
    // The folders must exist before the bridge starts, because a file system watcher cannot watch
    // a path that is not there.
    QDir().mkpath(ExchangeBridge::exchangeFolder());
    QDir().mkpath(EvaDtsWriter::eventsFolder());
    QDir().mkpath(at(QStringLiteral("/home/pc/ZELVO")));
    // The identity before an install has two fields on its first line; a successful theme adds the
    // third.
    TestFiles::write(ThemeArchive::identityFile(), "JQV7104;0.1.2.8\nZELVO-SIM\n");
    // The folder's log exists on a machine in service: its first line would otherwise be
    // a new entry of the folder and start one more scan.
    TestFiles::write(ExchangeBridge::logFile(), {});
    m_rig = std::make_unique<BridgeRig>();
    QVERIFY(m_rig->boardUp);
    m_rig->bridge->start();
}

void TestExchangeBridge::cleanup()
{
    m_rig.reset();
}

// A single marker file is enough: still in QMZ it shows that the theme was kept, in QMZ_BackUP
// that it was replaced.
void TestExchangeBridge::makeLiveTheme()
{
    TestFiles::write(at(QStringLiteral("/home/pc/ZELVO/QMZ/Config/old.csv")), "old theme");
}

void TestExchangeBridge::themeThenParameters()
{
    makeLiveTheme();
    drop(QStringLiteral("a.qmz"), themeArchive(5));
    // Three data bytes make a file of 2 * 3 + 4 = 10 bytes, so left(10) keeps the whole of it.
    drop(QStringLiteral("B.prm"), parameterFile(3).left(10));
    m_rig->dispensingEnded();

    // The parameter job runs after the theme job, so B.old shows that both have got through.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exchange(QStringLiteral("B.old"))), kWait);
    QVERIFY(QFileInfo::exists(exchange(QStringLiteral("a.old"))));
    QCOMPARE(logTexts(), QStringList({"Start QMZ ", "END QMZ", "CHANGE NAME a.qmz to a.old", "Start PRM ",
                                      "WRITE PRM OK", "CHANGE NAME B.prm to B.old"}));
    // Each job leaves one event: EIV_1 for the theme, EIV_2 for the parameters, both with 0 for
    // success. The counter file then names the next free number, 2.
    QCOMPARE(eventState(QStringLiteral("000000")), QByteArray("EA2*EIV_1****0"));
    QCOMPARE(eventState(QStringLiteral("000001")), QByteArray("EA2*EIV_2****0"));
    QCOMPARE(TestFiles::read(EvaDtsWriter::counterFile()), QByteArray("000002"));

    // The theme: installed, the old one backed up, the identity file names it.
    QCOMPARE(TestFiles::read(at(QStringLiteral("/home/pc/ZELVO/QMZ/Config/file4.csv"))), QByteArray("config 4"));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/QMZ/Config/old.csv"))));
    QCOMPARE(TestFiles::read(at(QStringLiteral("/home/pc/ZELVO/QMZ_BackUP/Config/old.csv"))), QByteArray("old theme"));
    QCOMPARE(TestFiles::read(ThemeArchive::identityFile()), QByteArray("JQV7104;0.1.2.8;JQV7105\nZELVO-SIM"));
    QVERIFY(TestEnvironment::current().runner().lines().contains(QStringLiteral("killall JQVMORVANE")));
    QVERIFY(!m_rig->hold);

    // The parameters: the bytes at offsets 0, 2 and 4 of the 10-byte file.
    const QList<ParameterWrite::Packet> packets = m_rig->prm.packets();
    // Packet 0 opens the transfer and carries no data; the three data bytes follow in packet 1.
    QCOMPARE(packets.size(), 2);
    QCOMPARE(packets.at(0).number, 0);
    QCOMPARE(packets.at(0).data, QByteArray());
    QCOMPARE(packets.at(1).number, 1);
    QCOMPARE(packets.at(1).data, QByteArray("\x00\x01\x02", 3));
    // The bridge sends 90 before it asks for the port with 40; 50 and 0 are the front end's
    // answer, and 41 closes. The signal file ends on 41, as the last code written to it.
    QCOMPARE(m_rig->codes, QList<int>({90, 40, 50, 0, 41}));
    QCOMPARE(TestFiles::read(at(QStringLiteral("/home/pc/ZELVO/signal.txt"))), QByteArray("41"));
    QVERIFY(!m_rig->link.isPortOpen());
    QVERIFY(!m_rig->exchangeBusy);
}

void TestExchangeBridge::capitalExtension()
{
    drop(QStringLiteral("X.QMZ"), themeArchive(5));
    m_rig->dispensingEnded();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exchange(QStringLiteral("X.old"))), kWait);
    QVERIFY(logTexts().contains(QStringLiteral("CHANGE NAME X.QMZ to X.old")));
}

void TestExchangeBridge::halfWrittenArchiveRunsAgainWhenComplete()
{
    // With no dispensing under way the bridge may run the file as soon as the watcher has reported
    // it.
    m_rig->dispensing = false;
    const QByteArray archive = themeArchive(5);
    // A zip keeps its directory at the end, so the first half cannot be opened as an archive.
    drop(QStringLiteral("t.qmz"), archive.left(archive.size() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(eventState(QStringLiteral("000000")), QByteArray("EA2*EIV_1****1"), kWait);
    QCOMPARE(logTexts(), QStringList({"Start QMZ ", "QMZ ERROR EXTRAXTION not UNZIP"}));
    // A failed file keeps its name; that is what allows the second run. The front end has not been
    // stopped for it either.
    QVERIFY(QFileInfo::exists(exchange(QStringLiteral("t.qmz"))));
    QVERIFY(!TestEnvironment::current().runner().lines().contains(QStringLiteral("killall JQVMORVANE")));

    // The gateway goes on writing; the job runs again once the size has settled.
    QFile file(exchange(QStringLiteral("t.qmz")));
    QVERIFY(file.open(QIODevice::Append));
    // Starts at the same offset where the first half stopped, so the file now equals the complete
    // archive.
    file.write(archive.mid(archive.size() / 2));
    file.close();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exchange(QStringLiteral("t.old"))), kWait);
    QCOMPARE(eventState(QStringLiteral("000001")), QByteArray("EA2*EIV_1****0"));
    QVERIFY(QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/QMZ/Image/logo.png"))));
}

void TestExchangeBridge::incompleteArchiveKeepsTheme()
{
    makeLiveTheme();
    // This archive unpacks without trouble but has one Config file too few. The log therefore
    // lacks the words "not UNZIP", which mark an archive that could not be unpacked.
    drop(QStringLiteral("t.qmz"), themeArchive(4));
    m_rig->dispensingEnded();
    QTRY_COMPARE_WITH_TIMEOUT(eventState(QStringLiteral("000000")), QByteArray("EA2*EIV_1****1"), kWait);
    QCOMPARE(logTexts(), QStringList({"Start QMZ ", "QMZ ERROR EXTRAXTION"}));
    QCOMPARE(TestFiles::read(at(QStringLiteral("/home/pc/ZELVO/QMZ/Config/old.csv"))), QByteArray("old theme"));
    QVERIFY(QFileInfo::exists(exchange(QStringLiteral("t.qmz"))));
    QVERIFY(!m_rig->hold);
    // Nothing half-unpacked stays beside the theme folders.
    QCOMPARE(QDir(at(QStringLiteral("/home/pc/ZELVO"))).entryList({QStringLiteral(".QMZ*")},
                                                                   QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void TestExchangeBridge::leftOversDoNotCompleteAnArchive()
{
    // An earlier archive left a complete set in the extraction folder; the new one lacks
    // a Config file and must not pass on the old files.
    for (int i = 0; i < 5; ++i)
        TestFiles::write(at(QStringLiteral("/home/pc/ZELVO/QMZ_Temp/Config/file%1.csv").arg(i)), "earlier");
    QDir().mkpath(at(QStringLiteral("/home/pc/ZELVO/QMZ_Temp/Image")));
    QDir().mkpath(at(QStringLiteral("/home/pc/ZELVO/QMZ_Temp/Schedule")));
    // The new archive brings file0 to file3. Merged with the old file4 the folder would count five
    // Config files and pass as complete, so the extraction must not build on what it finds there.
    drop(QStringLiteral("t.qmz"), themeArchive(4));
    m_rig->dispensingEnded();
    QTRY_COMPARE_WITH_TIMEOUT(eventState(QStringLiteral("000000")), QByteArray("EA2*EIV_1****1"), kWait);
    // No live theme was made in this test, so a QMZ folder could only come from a wrong install.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/QMZ"))));
}

void TestExchangeBridge::unusableArchive_data()
{
    QTest::addColumn<QByteArray>("archive");
    // Differs from the right password only in its seventh character.
    QTest::newRow("wrong password") << themeArchive(5, "JQV7108TestSuffix012345");
    QTest::newRow("entry leaving the folder") << themeArchive(5, kPassword, QStringLiteral("../../../evil"));
    QTest::newRow("not a zip") << QByteArray("this is no archive");
}

void TestExchangeBridge::unusableArchive()
{
    QFETCH(QByteArray, archive);
    QVERIFY(!archive.isEmpty());
    makeLiveTheme();
    drop(QStringLiteral("t.qmz"), archive);
    m_rig->dispensingEnded();
    QTRY_COMPARE_WITH_TIMEOUT(eventState(QStringLiteral("000000")), QByteArray("EA2*EIV_1****1"), kWait);
    QCOMPARE(logTexts(), QStringList({"Start QMZ ", "QMZ ERROR EXTRAXTION not UNZIP"}));
    QCOMPARE(TestFiles::read(at(QStringLiteral("/home/pc/ZELVO/QMZ/Config/old.csv"))), QByteArray("old theme"));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/evil"))));
    // The extraction folder must not be left behind either, as a later install could find it.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("/home/pc/ZELVO/QMZ_Temp"))));
}

void TestExchangeBridge::nothingRunsDuringDispensing()
{
    drop(QStringLiteral("a.qmz"), themeArchive(5));
    // The watcher finds the file, but the bridge holds it until the dispensing ends.
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->bridge->currentExchangeFile(), QStringLiteral("a.qmz"), kWait);
    // Its settle timer runs out: still nothing while the dispensing lasts, and the front end
    // is not held down (if it ended now, nothing would report the dispensing's end).
    m_rig->bridge->runFile();
    // A job that had begun would have logged its Start line.
    QVERIFY(logTexts().isEmpty());
    QVERIFY(!m_rig->hold);
    // Shows that the file held back was not forgotten: it runs without being dropped again.
    m_rig->dispensingEnded();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exchange(QStringLiteral("a.old"))), kWait);
}

// The holds column lists the settings expected in order, so an empty list means that the front end
// was never held. An empty lastLog marks the rows in which no job may start; the test then has no
// log line to wait for.
void TestExchangeBridge::holdOnlyWhileTheThemeIsInstalled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<bool>>("holds");
    QTest::addColumn<QString>("lastLog");
    QTest::newRow("theme installed") << "t.qmz" << themeArchive(5) << QList<bool>{true, false} << "CHANGE NAME t.qmz to t.old";
    QTest::newRow("incomplete theme") << "t.qmz" << themeArchive(4) << QList<bool>() << "QMZ ERROR EXTRAXTION";
    QTest::newRow("archive that does not unpack") << "t.qmz" << QByteArray("no zip") << QList<bool>()
                                                  << "QMZ ERROR EXTRAXTION not UNZIP";
    // Empty files never start a job: nothing may hold the front end down for them.
    QTest::newRow("empty theme archive") << "e.qmz" << QByteArray() << QList<bool>() << QString();
    QTest::newRow("empty parameter file") << "e.prm" << QByteArray() << QList<bool>() << QString();
}

void TestExchangeBridge::holdOnlyWhileTheThemeIsInstalled()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QList<bool>, holds);
    QFETCH(QString, lastLog);
    makeLiveTheme();
    // The front end is stopped only with the hold in place.
    QList<bool> holdAtCommand;
    // Notes the state of the hold at the moment each command runs; checking after the job would
    // come too late, since the hold is released by then.
    TestEnvironment::current().runner().setHandler([this, &holdAtCommand](const RecordedCommand &) {
        holdAtCommand << m_rig->hold;
        return CommandResult{};
    });
    drop(name, content);
    m_rig->dispensingEnded();
    if (lastLog.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->bridge->currentExchangeFile(), name, kWait);
        // Stands in for the end of the settle time, so the test need not wait to see that nothing
        // happens.
        m_rig->bridge->runFile();
        QVERIFY(logTexts().isEmpty());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!logTexts().isEmpty() && logTexts().last() == lastLog, kWait);
    }
    QCOMPARE(m_rig->holds, holds);
    QVERIFY(!m_rig->hold);
    // No command may have run without the hold. The next check ties the two together: commands run
    // in just those rows that set a hold.
    QVERIFY(!holdAtCommand.contains(false));
    QCOMPARE(holdAtCommand.isEmpty(), holds.isEmpty());
}

void TestExchangeBridge::packetsOnTheWire()
{
    m_rig->prm.setCapacity(128); // 120 data bytes a packet
    // The 250 data bytes split into 120 + 120 + 10, after an opening packet without data.
    drop(QStringLiteral("p.prm"), parameterFile(250));
    m_rig->dispensingEnded();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exchange(QStringLiteral("p.old"))), kWait);

    QStringList onTheWire;
    // Each request is noted as its first four bytes in hex and the number of bytes after them. The
    // link's first command has a payload of one byte, so its count is 1 - 4 = -3. In the others
    // the third byte is the packet number, from 00 to 03.
    for (const BoardRequest &r : m_rig->board.requests())
        onTheWire << QString::fromLatin1(r.payload.left(4).toHex().toUpper()) + QLatin1Char('/')
                         + QString::number(r.payload.size() - 4);
    QCOMPARE(onTheWire, QStringList({"08/-3", "20020000/0", "20020100/120", "20020200/120", "20020300/10"}));
    QByteArray expected;
    for (int i = 0; i < 250; ++i)
        expected.append(char(i));
    // The stored bytes must be 0 to 249 in order, with neither the filler nor the tail among them.
    QCOMPARE(m_rig->prm.stored(), expected);
    QCOMPARE(eventState(QStringLiteral("000000")), QByteArray("EA2*EIV_2****0"));
}

void TestExchangeBridge::shortParameterFileWritesNothing()
{
    // These four bytes are all tail, so no data is left to send. Only the opening packet goes out,
    // and the job still counts as a success.
    drop(QStringLiteral("s.prm"), QByteArray("\x01\x02\x03\x04", 4));
    m_rig->dispensingEnded();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exchange(QStringLiteral("s.old"))), kWait);
    QCOMPARE(m_rig->prm.packets().size(), 1);
    QVERIFY(logTexts().contains(QStringLiteral("WRITE PRM OK")));
}

// Each fault stops the transfer at a different point, yet failedWrite expects the same ending from
// all five: one failure event, the error in the log, the port closed and the file left in place.
void TestExchangeBridge::failedWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("silent in the data phase") << QStringLiteral("silent");
    QTest::newRow("packet refused") << QStringLiteral("refuse");
    QTest::newRow("opening answer too short") << QStringLiteral("short");
    QTest::newRow("capacity without room for data") << QStringLiteral("capacity");
    QTest::newRow("silent board") << QStringLiteral("mute");
}

void TestExchangeBridge::failedWrite()
{
    QFETCH(QString, fault);
    // Shortens the wait for a reply, so that the rows with a silent board fail well inside kWait.
    m_rig->link.setReplyTimeout(200);
    if (fault == QLatin1String("silent"))
        m_rig->prm.silentAt(2);
    else if (fault == QLatin1String("refuse"))
        m_rig->prm.refuseAt(1);
    else if (fault == QLatin1String("short"))
        m_rig->prm.setShortOpening(true);
    else if (fault == QLatin1String("capacity"))
        m_rig->prm.setCapacity(8);
    else
        m_rig->board.setSilent(true);
    drop(QStringLiteral("p.prm"), parameterFile(250));
    m_rig->dispensingEnded();

    QTRY_COMPARE_WITH_TIMEOUT(eventState(QStringLiteral("000000")), QByteArray("EA2*EIV_2****1"), kWait);
    QCOMPARE(logTexts(), QStringList({"Start PRM ", "WRITE PRM ERROR"}));
    QCOMPARE(m_rig->codes.last(), 41);
    QVERIFY(!m_rig->link.isPortOpen());
    // Only a successful write renames the file to .old.
    QVERIFY(QFileInfo::exists(exchange(QStringLiteral("p.prm"))));
    // Both flags must be down again, or the bridge would look busy after a job that is over.
    QVERIFY(!m_rig->exchangeBusy);
    QVERIFY(!m_rig->bridge->parameterJobActive());
}

void TestExchangeBridge::noPortEndsTheJob()
{
    // The bridge still asks for the port and gets linkUnavailable as the answer. The job must end
    // as a failed write and hand the port back with 41, although it never opened.
    m_rig->portPresent = false;
    drop(QStringLiteral("p.prm"), parameterFile(10));
    m_rig->dispensingEnded();
    QTRY_COMPARE_WITH_TIMEOUT(eventState(QStringLiteral("000000")), QByteArray("EA2*EIV_2****1"), kWait);
    QCOMPARE(logTexts(), QStringList({"Start PRM ", "WRITE PRM ERROR"}));
    QCOMPARE(m_rig->codes.last(), 41);
}

void TestExchangeBridge::logKeepsThousandLines()
{
    QByteArray old;
    for (int i = 0; i < 1000; ++i)
        old += "01/01/2026 00:00:00;line " + QByteArray::number(i) + (i < 999 ? "\n" : "");
    TestFiles::write(ExchangeBridge::logFile(), old);
    // Set by hand to show that saving an entry clears it.
    m_rig->exchangeBusy = true;
    m_rig->bridge->saveLogExchange(QStringLiteral("new"));
    const QStringList texts = logTexts();
    QCOMPARE(texts.size(), 1000);
    QCOMPARE(texts.first(), QStringLiteral("line 1"));
    QCOMPARE(texts.last(), QStringLiteral("new"));
    QVERIFY(!TestFiles::read(ExchangeBridge::logFile()).endsWith('\n'));
    QVERIFY(!m_rig->exchangeBusy);

    // The full log is replaced by rename; the folder's watcher reports nothing of it (a
    // report would start a scan and run a failed job again). A file made afterwards in
    // another watched folder is reported after anything the replacement caused.
    QSignalSpy changes(m_rig->bridge->watcher(), &QFileSystemWatcher::directoryChanged);
    const QString other = at(QStringLiteral("/var/other"));
    QVERIFY(QDir().mkpath(other));
    QVERIFY(m_rig->bridge->watcher()->addPath(other));
    m_rig->bridge->saveLogExchange(QStringLiteral("newer"));
    QCOMPARE(logTexts().size(), 1000);
    QCOMPARE(logTexts().last(), QStringLiteral("newer"));
    TestFiles::write(other + QStringLiteral("/sentinel"), "x");
    QTRY_VERIFY_WITH_TIMEOUT(!changes.isEmpty(), kWait);
    // Delivers changes still in the queue, so that a late report about the exchange folder is
    // caught by the loop below.
    QCoreApplication::processEvents();
    for (const QList<QVariant> &change : qAsConst(changes))
        QCOMPARE(change.first().toString(), other);
    // The folder must still be watched after the replacement, or later files would go unnoticed.
    QVERIFY(m_rig->bridge->watcher()->directories().contains(ExchangeBridge::exchangeFolder()));
    // Just the log remains: a temporary file from the replacement would show up here, even a
    // hidden one.
    QCOMPARE(QDir(ExchangeBridge::exchangeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Log.csv"});

    // Without the folder nothing is written and the job keeps the link.
    QDir(ExchangeBridge::exchangeFolder()).removeRecursively();
    // Set again, since the earlier saves cleared it; this time the flag must survive, because the
    // entry could not be written.
    m_rig->exchangeBusy = true;
    m_rig->bridge->saveLogExchange(QStringLiteral("lost"));
    QVERIFY(m_rig->exchangeBusy);
}

void TestExchangeBridge::deviceKey()
{
    // The file is already there: it was made while init set up the bridge.
    const QByteArray key = TestFiles::read(ExchangeBridge::keyFile());
    // Six pairs of capital hex digits joined by colons, and one line end: 18 characters.
    QVERIFY2(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}\n$")).match(QString::fromLatin1(key)).hasMatch(),
             key.constData());
    // Colons separate the pairs, so FF can only match a whole pair; AF:F0 does not contain it.
    QVERIFY(!key.contains("FF"));
    // A key that exists stays as it is, whatever its content; otherwise the device would change
    // its key on a later start.
    TestFiles::write(ExchangeBridge::keyFile(), "kept");
    ExchangeBridge::detectKey();
    QCOMPARE(TestFiles::read(ExchangeBridge::keyFile()), QByteArray("kept"));
}

VM_TEST_MAIN(TestExchangeBridge)
#include "tst_exchangebridge.moc"
