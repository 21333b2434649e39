/*
 * Runs board jobs from start to end against a simulated board: parameter and settings transfers,
 * audit read and reset, firmware programming. A test builds a BoardJobRig, shapes the board's
 * answers through onParams() or onLoader(), starts a job on rig.engine and waits for rig.ended to
 * reach the expected count. After that it compares statuses, logs, files and the bytes the board
 * received. The answers have to be set before the job starts, because the job then talks to the
 * board on its own. The command record and the file root belong to the shared TestEnvironment, and
 * init() renews them before each test.
 */
#include "boardjobrig.h"
#include "boardjobdata.h"
#include "flashrig.h"
#include "launcherglobals.h"
#include "mhxfile.h"

#include <QFile>
#include <QTest>

using namespace BoardJobData;

namespace {
// Upper limit in milliseconds for one QTRY wait. The macros return as soon as their condition
// holds, so a passing test is not slowed by it; a job that hangs costs the full 15 seconds.
constexpr int kWait = 15000;

// The command record is shared by all tests, so the answer means something only because init()
// clears it first. The tests of refused files rely on it being false.
bool killedFrontEnd()
{
    return TestEnvironment::current().runner().lines().contains(QStringLiteral("killall JQVMORVANE"));
}
} // namespace

// The rig is local to each test, so the engine, the simulated board and the collected texts start
// new every time. Jobs run from the event loop; a check placed before the QTRY wait would look at
// a half-done job.
class TestBoardJobs : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row, so a row cannot
    // pass or fail on files and commands left by the one before it.
    void init()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().runner().clear();
    }

    // ---- jobs that end as written ---------------------------------------------------------

    void prmReadToTheKey()
    {
        BoardJobRig rig;
        QVERIFY(rig.ok);
        const QByteArray data = randomBytes(300, 1);
        // Capturing by reference works in these set-ups because the lambda is run before
        // onParams() returns. The 300 bytes do not divide evenly by 64 (4 x 64 + 44), so the last
        // packet is a short one.
        rig.onParams([&](BoardParameters &p) {
            p.setParameters(data);
            p.setReadPacketSize(64);
        });
        rig.engine->startPrmRead();
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 1, kWait);
        QVERIFY(killedFrontEnd());
        QCOMPARE(rig.lastStatus(), QStringLiteral("Reading Board OK"));
        QVERIFY(rig.statuses.contains("Read Board ... 100%"));
        QCOMPARE(rig.styles.value(BoardJobRig::Button::PrmRead), QStringLiteral("color:lime"));
        // The name holds a fixed date and time, so this check depends on the job's clock being
        // pinned and not on the moment of the run.
        const QString name = "PRM_17122026_153000.prm";
        // The finished file belongs on the key alone; a copy left in the working folder fails
        // here.
        QVERIFY(!QFile::exists(Locations::zelvo() + "/" + name));
        const QByteArray file = fileBytes(rig.keyDir + "/" + name);
        QCOMPARE(prmFileFault(file, data), QString());
        // Data bytes and fillers alternate: 300 data bytes take the indexes 0 to 599, with the
        // fillers at 1, 3, up to 599. A filler of 255 is not allowed.
        for (int i = 1; i < 2 * data.size(); i += 2)
            QVERIFY(quint8(file.at(i)) <= 254); // the fillers
        // The same value is expected after good jobs, failed jobs and a job that found no port, so
        // it marks the end of a job and not its result.
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(rig.enabled);
    }

    // Both file kinds are sent once in several packets and once in a single one, where the first
    // packet is also the last.
    void writesArriveByteExact_data()
    {
        QTest::addColumn<bool>("ums");
        QTest::addColumn<int>("size");
        QTest::newRow("PRM, five packets") << false << 300;
        QTest::newRow("PRM, one packet") << false << 10;
        QTest::newRow("UMS, several packets") << true << 200;
        QTest::newRow("UMS, one packet") << true << 20;
    }
    void writesArriveByteExact()
    {
        QFETCH(bool, ums);
        QFETCH(int, size);
        BoardJobRig rig;
        QVERIFY(rig.ok);
        const QByteArray data = randomBytes(size, 2);
        QByteArray file;
        // A UMS file holds a second byte after every data byte: 200 data bytes make a file of 400,
        // and the import has to send just the 200.
        if (ums) {
            for (char c : data)
                file.append(c).append('\x55');
        } else {
            file = prmFileOf(data, 7);
        }
        const QString path = writeKeyFile(rig, ums ? "SET.ums" : "SET.prm", file);
        // True means that the file was accepted and the job started; whether the write succeeds is
        // known only after the wait below.
        QVERIFY(ums ? rig.engine->importUMS(path, "SET.ums") : rig.engine->importPRM(path, "SET.prm"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 1, kWait);
        QCOMPARE(rig.lastStatus(), QStringLiteral("Write Board OK"));
        // The board's own copy is compared with the data and not with the file, so a filler sent
        // along by mistake would show.
        QCOMPARE(rig.onParams([ums](BoardParameters &p) {
                     return ums ? p.writtenUserSettings() : p.writtenParameters();
                 }), data);
        QCOMPARE(rig.logs.last(), ums ? QStringLiteral("SCARICO FILE UMS OK") : QStringLiteral("SCARICO FILE PRM OK"));
        QCOMPARE(SignalFile::read(), 41);
    }

    void auditReadAndReset()
    {
        BoardJobRig rig;
        QVERIFY(rig.ok);
        // The text is 126 bytes long and the packet size is 40, so the job has to join packets.
        // The line ends must reach the file unchanged, as the file is compared byte for byte.
        const QByteArray audit = "DXS*JQV*VA*V0/6*1\r\nST*001*0001\r\nID1*123456*A1\r\nEA1*1*1\r\n" + QByteArray(70, 'z');
        rig.onParams([&](BoardParameters &p) {
            p.setAudit(audit);
            p.setAuditPacketSize(40);
        });
        rig.engine->startAuditRead();
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 1, kWait);
        QCOMPARE(rig.lastStatus(), QStringLiteral("Reading Board OK"));
        QCOMPARE(fileBytes(rig.keyDir + "/AUDIT_17122026_153000.txt"), audit);
        QVERIFY(rig.shown.value(BoardJobRig::Button::AuditReset));
        // Audit progress is shown as a plain number, where the parameter read shows a percentage.
        QVERIFY(rig.statuses.contains("Read Board ... 2"));

        rig.engine->startAuditReset();
        // The count runs on over the life of the rig, so the second job is over at 2. Waiting for
        // 1 would return at once and check the texts of the read.
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 2, kWait);
        QCOMPARE(rig.lastStatus(), QStringLiteral("Reset EVA-DTS OK"));
        QCOMPARE(rig.onParams([](BoardParameters &p) { return p.auditResets(); }), 1);
        QCOMPARE(rig.logs.last(), QStringLiteral("RESET AUDIT OK"));
        QCOMPARE(SignalFile::read(), 41);
    }

    // Three ways into the programming run: the answering board is the file's own, it is another
    // one and the target is found through the board list, or the probe is answered with LEDOK.
    void firmwareJob_data()
    {
        QTest::addColumn<QByteArray>("fileIdentity");
        QTest::addColumn<bool>("ledOk");
        QTest::newRow("identity matches: direct") << QByteArray("0123B") << false;
        QTest::newRow("other identity: through the master board") << QByteArray("0451C") << false;
        QTest::newRow("board answers LEDOK") << QByteArray("0123B") << true;
    }
    void firmwareJob()
    {
        QFETCH(QByteArray, fileIdentity);
        QFETCH(bool, ledOk);
        BoardJobRig rig;
        QVERIFY(rig.ok);
        rig.onLoader([&](BoardLoader &l) {
            l.setIdentityWord(0x1000 | 123); // 0123B
            // The entry is 0451C: the top four bits, 2, count on from the letter A and the low
            // twelve bits are the number 451. The second row needs it, as its file does not match
            // the answering board 0123B.
            l.setBoardList({{quint16(0x2000 | 451), 4, false}});
            l.setLedDelay(50);
            if (ledOk)
                l.setProbeAnswer(BoardLoader::ProbeAnswer::LedOk);
        });
        rig.onParams([](BoardParameters &p) {
            // The number 124 differs from the loader's 123, so an old label cannot pass for a new
            // one. The four values appear in the label as 0124B, B, 05 and B03; the slave's 200,
            // 0, 1, 2 become 0200A, A, 01 and B02.
            p.setIdentity(0x1000 | 124, 1, 5, 3);
            p.setSlaves({{quint16(200), 0, 1, 2}});
        });
        const QString path = writeMhx("fw.mhx", {{0xDF0000, 300}, {0xF80000, 200}}, fileIdentity);
        // The expected image comes from the same reader that the import uses, so this test covers
        // the transfer to the board; the parsing is tested in tst_firmwarefiles.cpp.
        FlashMap expected;
        QVERIFY(MhxFile::openMHX(path, expected).ok);
        QVERIFY(rig.engine->importMHX(path, "fw.mhx"));
        // A good firmware job reaches two ends and sets two labels. Going on after the first would
        // let the checks below run before the last label is there.
        QTRY_COMPARE_WITH_TIMEOUT(rig.labels.size(), 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 2, kWait);
        QVERIFY(rig.statuses.contains("Program Board OK"));
        QVERIFY(rig.logs.contains("PROGRAMMAZIONE FW OK"));
        QCOMPARE(rig.styles.value(BoardJobRig::Button::Firmware), QStringLiteral("color:lime"));
        // The map and the board count differently: block 8 of the map holds the addresses from
        // DF0000 and block 0 those from F80000, while flash() takes the high address byte.
        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.flash(0xDF); }), expected.blockImage(8));
        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.flash(0xF8); }), expected.blockImage(0));
        // After the run the board's new identity and its slaves are shown.
        QCOMPARE(rig.labels.last(), QStringLiteral("Master FW0124BB05_B03\nSlave 1 FW0200AA01_B02"));
        // The engine has to be idle again with its image dropped, so that a later job cannot send
        // the data of this one.
        QCOMPARE(rig.engine->serialJob, 0);
        QVERIFY(!rig.engine->flashMap().hasImage());
        QCOMPARE(SignalFile::read(), 41);
    }

    // With this profile the ending of the name does not choose the format. Read as an S-record
    // image the file would hold nothing, since F80000 lies above the 4 MB that such an image
    // covers.
    void jqv7113ReadsEveryFirmwareAsMhx()
    {
        BoardJobRig rig(BoardJobProfile::jqv7113());
        QVERIFY(rig.ok);
        const QString path = writeMhx("fw.srec", {{0xF80000, 128}}, "0123B");
        QVERIFY(rig.engine->importMHX(path, "fw.SREC"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 2, kWait);
        QVERIFY(rig.statuses.contains("Program Board OK"));
    }

    void newRestartsAWriteOnce_data()
    {
        QTest::addColumn<int>("silences"); // unanswered packet-2 requests
        QTest::addColumn<QString>("result");
        QTest::newRow("once: the restart writes it") << 1 << "Write Board OK";
        QTest::newRow("twice: given up") << 2 << "Write Board Error";
    }
    // A write that meets silence is started again once by itself. The first row is cured by that
    // restart, the second runs into silence again and has to give up.
    void newRestartsAWriteOnce()
    {
        QFETCH(int, silences);
        QFETCH(QString, result);
        BoardJobRig rig;
        QVERIFY(rig.ok);
        const QByteArray data = randomBytes(300, 3);
        rig.onParams([silences](BoardParameters &p) {
            // The silence function outlives this lambda and cannot change a value it captured by
            // copy, so the remaining count sits behind a shared pointer.
            auto left = std::make_shared<int>(silences);
            p.setSilence([left](const QByteArray &r) {
                // The packet number follows the two command bytes, low byte first, so 02 00 is
                // packet 2. The count goes down only after this test is true, so requests for
                // other packets do not use it up.
                const bool packet2 = r.startsWith(QByteArray::fromHex("20020200"));
                return packet2 && (*left)-- > 0;
            });
        });
        const QString path = writeKeyFile(rig, "SET.prm", prmFileOf(data, 7));
        QVERIFY(rig.engine->importPRM(path, "SET.prm"));
        // A restart is not counted as an end: the job ends once in both rows.
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 1, kWait);
        QCOMPARE(rig.lastStatus(), result);
        // Each unanswered try leaves one log line, so the count also shows that no third try was
        // made.
        QCOMPARE(rig.logs.count("Errore Scrittura PRM pacchetto 2"), silences);
        if (silences == 1)
            QCOMPARE(rig.onParams([](BoardParameters &p) { return p.writtenParameters(); }), data);
        QCOMPARE(SignalFile::read(), 41);
    }

    void noPortGivesConnectionError()
    {
        BoardJobRig rig;
        QVERIFY(rig.ok);
        TestEnvironment::current().ports().setPorts({});
        rig.engine->startAuditReset();
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 1, kWait);
        QCOMPARE(rig.lastStatus(), QStringLiteral("Connection Error"));
        // The attempts are counted from zero again after giving up; a leftover count would shorten
        // the tries of the next job.
        QCOMPARE(rig.engine->portAttempts, 0);
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(rig.enabled);
    }

    // ---- faults and their texts -----------------------------------------------------------

    void faults_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("PRM read: silent at packet 2") << "prmread" << "silent 20010200" << "Read Board Error" << "Errore lettura PRM pacchetto 2";
        QTest::newRow("audit read: silent at packet 1") << "audit" << "silent 10020100" << "Read Board Error" << "Errore Lettura Audit pacchetto 1";
        QTest::newRow("audit read: refused") << "audit" << "auditrefused" << "Reading Board Error" << "SCARICO FILE AUDIT Error";
        QTest::newRow("audit reset: silent") << "reset" << "silent 1003" << "Reset EVA-DTS Error" << "Errore Reset Audit pacchetto 0";
        QTest::newRow("audit reset: refused") << "reset" << "resetstatus" << "Reset EVA-DTS Error" << "RESET AUDIT KO";
        // The refusal is seen in the status text, with the packet number. The log line looked for
        // is the one from the start of the import and says nothing about the result.
        QTest::newRow("PRM write: refused at packet 3") << "prmwrite" << "status3" << "Write Board Error 02 pacchetto 3" << "START IMPORT SET.prm";
        QTest::newRow("PRM write: capacity 8") << "prmwrite" << "capacity8" << "Write Board Error" << "Errore Scrittura PRM pacchetto 0";
        QTest::newRow("UMS write: silent at packet 1") << "umswrite" << "silent 30020100" << "Write Board Error" << "Errore scrittura UMS pacchetto 1";
        QTest::newRow("UMS write: packet size 0") << "umswrite" << "umssize0" << "Write Board Error" << "Errore scrittura UMS pacchetto 0";
        // A firmware number of 0 in the probe's answer ends the job just as a silent board does.
        QTest::newRow("probe: firmware number 0") << "reset" << "fw0" << "Connection Error" << "Errore apertura Seriale";
        QTest::newRow("probe: silent board") << "reset" << "silent 08" << "Connection Error" << "Errore apertura Seriale";
        QTest::newRow("firmware: refused erase") << "firmware" << "erase" << "Program Board Error" << "PROGRAMMAZIONE FW ERROR";
        QTest::newRow("firmware: silent at row 2") << "firmware" << "row" << "Program Board Error" << "PROGRAMMAZIONE FW ERROR";
        QTest::newRow("firmware: no board of the file") << "firmware" << "nolist" << "Program Board Error" << "PROGRAMMAZIONE FW ERROR";
        // The board falls silent after the programming is done, so the job still counts as a
        // success.
        QTest::newRow("firmware: silent after the run") << "firmware" << "silent 07" << "Program Board OK" << "PROGRAMMAZIONE FW OK";
        QTest::newRow("firmware: silent at the flash-mode request") << "firmware" << "silentflash" << "Program Board Error" << "Program Board Error";
        QTest::newRow("firmware: silent at the board list") << "firmware" << "silentlist" << "Program Board Error" << "Program Board Error";
        QTest::newRow("firmware: silent at the board select") << "firmware" << "silentselect" << "Program Board Error" << "Program Board Error";
    }
    void faults()
    {
        QFETCH(QString, job);
        QFETCH(QString, fault);
        QFETCH(QString, text);
        QFETCH(QString, logLine);
        BoardJobRig rig;
        QVERIFY(rig.ok);
        rig.onParams([&](BoardParameters &p) {
            setUpFaultyBoard(p, fault);
        });
        rig.onLoader([&](BoardLoader &l) {
            l.setRefuseErase(fault == "erase");
            l.setSilentAtRow(fault == "row" ? 2 : -1);
            // Another board than the file's (0123A) goes through the board list.
            const bool otherBoard = fault == "nolist" || fault == "silentlist" || fault == "silentselect";
            // 999 reads as 0999A, which is not the file's board, so the engine has to ask for the
            // board list. With 123 the direct run is taken and the list plays no part.
            l.setIdentityWord(otherBoard ? 999 : 123);
            // The file's board stands second, so the search has to go past an entry that does not
            // match. The "nolist" fault then takes it out of the list.
            l.setBoardList({{quint16(0x2000 | 451), 4, false}, {quint16(123), 5, false}});
            if (fault == "nolist")
                l.setBoardList({{quint16(0x2000 | 451), 4, false}});
            if (fault == "silentflash")
                l.setSilentRequest(BoardLoader::SilentRequest::FlashMode);
            if (fault == "silentlist")
                l.setSilentRequest(BoardLoader::SilentRequest::BoardList);
            if (fault == "silentselect")
                l.setSilentRequest(BoardLoader::SilentRequest::BoardSelect);
        });
        const QByteArray data = randomBytes(300, 5);
        if (job == "prmread") {
            rig.engine->startPrmRead();
        } else if (job == "audit") {
            rig.engine->startAuditRead();
        } else if (job == "reset") {
            rig.engine->startAuditReset();
        } else if (job == "prmwrite") {
            QVERIFY(rig.engine->importPRM(writeKeyFile(rig, "SET.prm", prmFileOf(data, 7)), "SET.prm"));
        } else if (job == "umswrite") {
            rig.engine->umsRestarts = 1; // no automatic restart in this table
            QVERIFY(rig.engine->importUMS(writeKeyFile(rig, "SET.ums", data + data), "SET.ums"));
        } else {
            // 600 bytes give the run enough rows for the fault at row 2 to strike.
            QVERIFY(rig.engine->importMHX(writeMhx("fw.mhx", {{0xDF0000, 600}}), "fw.mhx"));
        }
        // Some of these jobs end more than once, so the wait asks for at least one end and also
        // for an idle port timer and a closed port. After that nothing more can change the texts
        // checked below.
        QTRY_VERIFY_WITH_TIMEOUT(rig.ended >= 1 && !rig.engine->portTimer()->isActive()
                                     && !rig.engine->link()->isPortOpen(), kWait);
        // The whole list is searched because another status may follow the one in question; on
        // failure the message prints all of them.
        QVERIFY2(rig.statuses.contains(text), qPrintable(rig.statuses.join(" | ")));
        QVERIFY2(rig.logs.contains(logLine), qPrintable(rig.logs.join(" | ")));
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(rig.enabled);
        // A read that ends early leaves no file anywhere.
        if (job == "prmread" || job == "audit") {
            QVERIFY(QDir(rig.keyDir).entryList(QDir::Files).isEmpty());
            QVERIFY(QDir(Locations::zelvo()).entryList({"PRM_*", "AUDIT_*"}, QDir::Files).isEmpty());
        }
    }

    void refusedFilesTouchNoBoard_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("PRM of 4 bytes") << "SET.prm" << QByteArray("abcd");
        QTest::newRow("empty UMS") << "SET.ums" << QByteArray();
        QTest::newRow("MHX with a bad line") << "fw.mhx" << QByteArray("S208F8000001020304F5\nxyz\n");
        // The file is well formed, and its identity is what gets it refused: 2D 03 02 at 0x4006 is
        // the number 813 and the letter C. A file with 0451C in that place is accepted further
        // below.
        QTest::newRow("S-record of another master firmware")
            << "fw.srec" << QByteArray("S0030000FC\nS10640062D030281\nS9030000FC\n");
        // Placed, it would erase block F8 with a bit it does not have and write over 0xF80000.
        QTest::newRow("MHX with a record at 000000")
            << "fw.mhx" << (sRecord(2, 0xF80000, "abcd") + "\n" + sRecord(2, 0, "abcd") + "\n").toLatin1();
    }
    // A file is judged before anything else happens: the import returns false, the front end keeps
    // running, the port stays closed and no byte goes out.
    void refusedFilesTouchNoBoard()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        BoardJobRig rig;
        QVERIFY(rig.ok);
        const QString path = writeKeyFile(rig, name, bytes);
        bool started = true;
        if (name.endsWith(".prm"))
            started = rig.engine->importPRM(path, name);
        else if (name.endsWith(".ums"))
            started = rig.engine->importUMS(path, name);
        else
            started = rig.engine->importMHX(path, name);
        QVERIFY(!started);
        // The space at the end is part of the status text.
        QCOMPARE(rig.lastStatus(), QStringLiteral("File Error "));
        QVERIFY(rig.enabled);
        QVERIFY(!killedFrontEnd());
        QVERIFY(!rig.engine->link()->isPortOpen());
        QVERIFY(rig.heardNothing());
    }

    // The flash-mode request is the board maker's value, a launcher setting: a firmware job
    // that may need it is refused with the file when it is missing or malformed, before the
    // front end is stopped.
    void flashModeSettingCheckedWithTheFile_data()
    {
        QTest::addColumn<QString>("value"); // "-": no setting at all
        QTest::addColumn<QString>("logged");
        QTest::newRow("not set") << "-" << "flash-mode request not set: board/flashModeRequest in ";
        QTest::newRow("empty") << "" << "flash-mode request not set: board/flashModeRequest in ";
        QTest::newRow("15 digits") << "A55A0F0F5AA5F0F" << "flash-mode request not 16 hex digits: board/flashModeRequest in ";
        // This value has the full 16 characters, so a check of the length alone would let it
        // through; only the last character is wrong.
        QTest::newRow("not hex") << "A55A0F0F5AA5F0FG" << "flash-mode request not 16 hex digits: board/flashModeRequest in ";
    }
    void flashModeSettingCheckedWithTheFile()
    {
        QFETCH(QString, value);
        QFETCH(QString, logged);
        BoardJobRig rig;
        QVERIFY(rig.ok);
        // The flag is global and keeps its value from test to test. Clearing it here ties the
        // check at the end to this import.
        upJqvKey = false;
        {
            // The inner scope ends before the import, and with it the settings object, whose
            // destructor writes the change to the ini file.
            QSettings settings(FlashModeRequest::settingsPath(), QSettings::IniFormat);
            if (value == "-")
                settings.remove(FlashModeRequest::settingKey());
            else
                settings.setValue(FlashModeRequest::settingKey(), value);
        }
        QVERIFY(!rig.engine->importMHX(writeMhx("fw.mhx", {{0xDF0000, 300}}), "fw.mhx"));
        QCOMPARE(rig.lastStatus(), QStringLiteral("Flash Mode Setting Error"));
        // The reason for the refusal is the one line logged; there is no line about a started
        // import.
        QCOMPARE(rig.logs.size(), 1);
        // The path in the message contains the test's own root, so its beginning and its end are
        // compared separately.
        QVERIFY2(rig.logs.first().startsWith(logged), qPrintable(rig.logs.first()));
        QVERIFY(rig.logs.first().endsWith("/home/pc/ZELVO/LaunchGuardian.ini"));
        // The short values have to be left out: any text contains the empty string, and the "-" of
        // the first row occurs in "flash-mode".
        if (value.size() > 1)
            QVERIFY(!rig.logs.first().contains(value)); // the maker's value is not echoed
        QCOMPARE(rig.styles.value(BoardJobRig::Button::Firmware), QStringLiteral("color:red"));
        QVERIFY(rig.enabled);
        QVERIFY(!upJqvKey);
        QVERIFY(!killedFrontEnd());
        QVERIFY(rig.heardNothing());
        QVERIFY(!rig.engine->flashMap().hasImage());
    }

    // The master board's S-record firmware fills no flash image: where the answering board
    // would take the direct run (it reports the file's own identity, or its loader waits with
    // LEDOK) there is nothing to program, and that is an error, before the loader is started.
    void runWithNothingToProgramIsAnError_data()
    {
        QTest::addColumn<bool>("ledOk");
        QTest::newRow("board reports the file's identity") << false;
        QTest::newRow("board answers LEDOK") << true;
    }
    void runWithNothingToProgramIsAnError()
    {
        QFETCH(bool, ledOk);
        BoardJobRig rig;
        QVERIFY(rig.ok);
        rig.onLoader([&](BoardLoader &l) {
            l.setIdentityWord(0x2000 | 451); // 0451C
            if (ledOk)
                l.setProbeAnswer(BoardLoader::ProbeAnswer::LedOk);
        });
        // Identity bytes at 0x4006: 451 = 0x01C3, letter 'A' + 2.
        const QByteArray srec = "S0030000FC\n" + sRecord(1, 0x4006, QByteArray::fromHex("C30102")).toLatin1()
                                + "\nS9030000FC\n";
        const QString path = writeKeyFile(rig, "master.srec", srec);
        QVERIFY(rig.engine->importMHX(path, "master.srec"));
        // This job stops before programming and reaches one end, where a good firmware job reaches
        // two.
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 1, kWait);
        // All statuses are searched, since a success text shown for a moment before the error
        // would be wrong too.
        QVERIFY2(!rig.statuses.contains("Program Board OK"), qPrintable(rig.statuses.join(" | ")));
        QCOMPARE(rig.lastStatus(), QStringLiteral("Program Board Error"));
        QVERIFY(rig.logs.contains("PROGRAMMAZIONE FW ERROR"));
        QVERIFY(rig.logs.contains("nothing to program for this board: master.srec"));
        QCOMPARE(rig.styles.value(BoardJobRig::Button::Firmware), QStringLiteral("color:red"));
        // The board is still outside its loader and has finished no run, so the engine stopped
        // before changing anything on it.
        QVERIFY(!rig.onLoader([](BoardLoader &l) { return l.inLoader(); }));
        QCOMPARE(rig.onLoader([](BoardLoader &l) { return l.finishedRuns(); }), 0);
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(rig.enabled);
    }

    // Resending depends on a running write and not on the step alone: the second call finds a step
    // that belongs to a write, but no job, and has to stay silent as well.
    void writeButtonOutsideAWriteSendsNothing()
    {
        BoardJobRig rig;
        QVERIFY(rig.ok);
        rig.engine->resendPacket();
        rig.engine->serialStep = BoardJobEngine::PrmWriteAck; // stale step, no write running
        rig.engine->resendPacket();
        // The wait keeps the event loop running, so bytes sent by mistake have time to reach the
        // board before the check.
        QTest::qWait(50);
        QVERIFY(rig.statuses.isEmpty());
        QVERIFY(rig.heardNothing());
    }

    void jqv7113WritesDiagnosticLines()
    {
        BoardJobRig rig(BoardJobProfile::jqv7113());
        QVERIFY(rig.ok);
        rig.onParams([](BoardParameters &p) {
            p.setSilence([](const QByteArray &r) { return r.startsWith(QByteArray::fromHex("30020100")); });
        });
        // The one restart counts as used, so the first silence ends the write.
        rig.engine->umsRestarts = 1;
        // This has to be set before the message is printed. It is also a check: QtTest fails the
        // test if the message does not come.
        QTest::ignoreMessage(QtDebugMsg, "errore Lettura UMS NEW");
        QVERIFY(rig.engine->importUMS(writeKeyFile(rig, "SET.ums", QByteArray(200, 'u')), "SET.ums"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended, 1, kWait);
        QCOMPARE(rig.lastStatus(), QStringLiteral("Write Board Error"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc file has to be included
// below.
VM_TEST_MAIN(TestBoardJobs)
#include "tst_boardjobs.moc"
