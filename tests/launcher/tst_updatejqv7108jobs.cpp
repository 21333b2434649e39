// The board jobs of the JQV7108 update form against the board simulator on a pseudo-terminal
// that plays the machine's half-duplex line (every byte echoed, one stop bit), with the jobs'
// waits shortened: the port search over every listed port, the parameter and audit reads onto
// the key, the user-settings write with the board's packet size less two, the endings that
// hand the port back twice, "NEW" ending a job, a board without identity and a packet size
// that cannot carry data.
#include "boardjobengine.h"
#include "boardparameters.h"
#include "boardsimthread.h"
#include "clock.h"
#include "halfduplexline.h"
#include "serialzelvo.h"
#include "signalfile.h"
#include "testenvironment.h"
#include "updateformfixture.h"
#include "updatejqv7108.h"
#include "updatejqv7108ui.h"

#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

namespace {

constexpr int kWait = 15000;
constexpr int kBeforeOpen = 3; // a pause of its own length: each port opening
constexpr int kHandBack = 7;   // and each hand-back of the port

QByteArray bytesFrom(int n, int seed)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out.append(char((i * 37 + seed) & 0xFF));
    return out;
}

// A file whose data bytes sit at the even offsets.
QByteArray interleaved(const QByteArray &data, char filler)
{
    QByteArray out;
    for (char c : data)
        out.append(c).append(filler);
    return out;
}

} // namespace

class TestUpdateJQV7108Jobs : public QObject
{
    Q_OBJECT

    std::unique_ptr<BoardSimThread> board;
    BoardParameters *params = nullptr;
    HalfDuplexLine *line = nullptr;
    QList<int> codes; // signal codes in the order the front end would read them
    int opens = 0;
    int handBacks = 0;

    template <typename F>
    auto onParams(F f)
    {
        return board->call([&](BoardSim &) { return f(*params); });
    }

    std::unique_ptr<UpdateJQV7108> openForm()
    {
        auto form = showForm<UpdateJQV7108>();
        BoardJobTiming timing = BoardJobTiming::forTests();
        timing.beforeOpenMs = kBeforeOpen;
        timing.handBackMs = kHandBack;
        form->setBoardJobTiming(timing);
        return form;
    }

    // Codes still in the file count as read last.
    QList<int> codesSeen()
    {
        QList<int> all = codes;
        if (const int code = SignalFile::read())
            all << code;
        return all;
    }

    // Runs a job by its button until the form is enabled again after its end.
    bool runJob(UpdateJQV7108 *form, QPushButton *button)
    {
        int ended = 0;
        const QMetaObject::Connection c =
            connect(form->boardJobs(), &BoardJobEngine::jobEnded, this, [&ended] { ++ended; });
        button->click();
        const bool done = QTest::qWaitFor([&] { return ended > 0 && form->isEnabled(); }, kWait);
        disconnect(c);
        return done && ended == 1;
    }

private slots:
    void init()
    {
        freshStart();
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(15, 30, 0)));
        QDir().mkpath(media());
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7108;2.4.1\nBT MILK_7"));
        board = std::make_unique<BoardSimThread>();
        QVERIFY(board->isStarted());
        board->call([this](BoardSim &sim) {
            sim.setProtocol(BoardProtocol::GPP);
            params = new BoardParameters(sim.machine());
            line = new HalfDuplexLine(sim);
        });
        // The machine's own serial port first (nothing answers there), then the board's line:
        // neither is a USB adapter.
        SerialPortDescription dead;
        dead.portName = QStringLiteral("ttyS0");
        dead.systemLocation = Locations::path(QStringLiteral("/dev/ttyS0"));
        SerialPortDescription boardLine;
        boardLine.portName = QStringLiteral("ttymxc2");
        boardLine.systemLocation = board->portPath();
        TestEnvironment::current().ports().setPorts({dead, boardLine});
        codes.clear();
        opens = handBacks = 0;
        LauncherWait::setHandler([this](int ms) {
            if (ms == kBeforeOpen)
                ++opens;
            if (ms == kHandBack)
                ++handBacks;
            if (const int code = SignalFile::read()) {
                codes << code;
                SignalFile::write(0);
            }
        });
    }

    void cleanup()
    {
        if (board)
            board->call([this](BoardSim &) {
                delete line;
                delete params;
            });
        board.reset();
        Clock::reset();
    }

    // The key is pulled while a job pauses (the product's nested event loop): the form's
    // close ends the job and its search there. The board hears nothing, nothing lands on the
    // key, and the port goes back to the front end after the form's own code.
    void keyPulledInAPauseEndsTheJob_data()
    {
        QTest::addColumn<int>("job"); // the button
        QTest::addColumn<int>("pause"); // the port opening whose pause the removal falls in
        QTest::newRow("PRM read: before the first port") << 7 << 1;
        QTest::newRow("PRM read: before the board's port") << 7 << 2;
        QTest::newRow("audit reset: before the board's port") << 31 << 2;
    }
    void keyPulledInAPauseEndsTheJob()
    {
        QFETCH(int, job);
        QFETCH(int, pause);
        onParams([&](BoardParameters &p) { p.setParameters(bytesFrom(150, 1)); });
        auto form = openForm();
        BoardJobTiming timing = BoardJobTiming::forTests();
        timing.beforeOpenMs = 120;
        timing.handBackMs = 60;
        timing.portTimeoutMs = 600;
        timing.replyTimeoutMs = 150;
        form->setBoardJobTiming(timing);
        Ui_UpdateJQV7108 *ui = form->widgets();
        int openings = 0;
        bool pulled = false;
        QList<int> codesAtEnd;
        const auto restore = qScopeGuard([] { LauncherWait::setHandler(nullptr); });
        LauncherWait::setHandler([&](int ms) {
            if (ms == timing.beforeOpenMs && ++openings == pause && !pulled) {
                pulled = true;
                // The launcher's key removal reaches the form inside this pause.
                QTimer::singleShot(0, form.get(), [&] {
                    upJqvKey = false;
                    form->closeUSB();
                    codesAtEnd << SignalFile::read();
                });
            }
            LauncherWait::nestedLoop(ms);
        });
        // The reset is offered after an audit read.
        ui->pushButton_31->setVisible(true);
        ui->pushButton_31->setEnabled(true);
        (job == 7 ? ui->pushButton_7 : ui->pushButton_31)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!codesAtEnd.isEmpty(), kWait);
        QVERIFY(!form->isVisible());
        QTest::qWait(timing.portTimeoutMs + 3 * timing.beforeOpenMs + 300);
        QCOMPARE(openings, pause);
        QVERIFY(!form->boardJobs()->portTimer()->isActive());
        QVERIFY(!form->boardJobs()->link()->isPortOpen());
        QVERIFY(onParams([](BoardParameters &p) { return p.requests(); }).isEmpty());
        QCOMPARE(onParams([](BoardParameters &p) { return p.auditResets(); }), 0);
        QVERIFY(QDir(media()).entryList({"PRM_*"}, QDir::Files).isEmpty());
        QCOMPARE(codesAtEnd, QList<int>{41});
        QCOMPARE(SignalFile::read(), 41);
    }

    void prmReadFromTheFirstPortEveryTime()
    {
        const QByteArray data = bytesFrom(150, 1);
        onParams([&](BoardParameters &p) {
            p.setParameters(data);
            p.setReadPacketSize(64);
        });
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        QVERIFY(runJob(form.get(), ui->pushButton_7));
        QCOMPARE(ui->label->text(), QStringLiteral("Reading Board OK"));
        QVERIFY(ui->pushButton_7->styleSheet().contains("color:lime"));
        const QByteArray file = TestFiles::read(media("PRM_17122026_153000.prm"));
        QCOMPARE(file.size(), 2 * data.size() + 3);
        QVERIFY(!QFileInfo::exists(Locations::zelvo() + "/PRM_17122026_153000.prm"));
        QVERIFY(commandLines().contains(QStringLiteral("killall JQVMORVANE")));
        QCOMPARE(opens, 2); // the dead port, then the board's
        QCOMPARE(codesSeen(), QList<int>({41, 41}));
        // The board's identity is the version label's second line; the new file is listed.
        QCOMPARE(form->identityLine(), QStringLiteral("Master FW0123BB05_B03"));
        QCOMPARE(ui->label_9->text(), QStringLiteral("JQV7108 vers. 2.4.1\nMaster FW0123BB05_B03"));
        QCOMPARE(names(form->state().prmFiles), QStringList({"PRM_17122026_153000.prm"}));
        QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7108-prm-read.png")));
        // Every request crossed the line once more as its echo, and the line ran one stop bit.
        QCOMPARE(board->call([](BoardSim &s) { return s.written().startsWith(s.received().left(5)); }), true);
        QCOMPARE(board->call([this](BoardSim &) { return line->unreadable(); }), 0);

        // The next job searches from the first port again.
        opens = 0;
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(15, 31, 0)));
        QVERIFY(runJob(form.get(), ui->pushButton_7));
        QCOMPARE(opens, 2);
        QVERIFY(QFileInfo::exists(media("PRM_17122026_153100.prm")));
    }

    void auditReadThenReset()
    {
        const QByteArray audit = "DXS*ZELVO*VA*V0/6*1\r\nID1*123\r\nEA1*EGS*261217\r\n";
        onParams([&](BoardParameters &p) {
            p.setAudit(audit);
            p.setAuditPacketSize(16);
        });
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        QVERIFY(runJob(form.get(), ui->pushButton_30));
        QCOMPARE(ui->label->text(), QStringLiteral("Reading Board OK"));
        QCOMPARE(TestFiles::read(media("AUDIT_17122026_153000.txt")), audit);
        QVERIFY(ui->pushButton_31->isVisible());
        QVERIFY(ui->pushButton_31->isEnabled());
        QCOMPARE(codesSeen(), QList<int>({41, 41}));
        // No scan after the audit read: the key's lists are refreshed by the next full scan.
        QVERIFY(form->state().prmFiles.isEmpty());

        codes.clear();
        SignalFile::write(0);
        QVERIFY(runJob(form.get(), ui->pushButton_31));
        QCOMPARE(ui->label->text(), QStringLiteral("Reset EVA-DTS OK"));
        QCOMPARE(onParams([](BoardParameters &p) { return p.auditResets(); }), 1);
        QCOMPARE(codesSeen(), QList<int>({41, 41}));
    }

    void umsWriteTakesByte28LessTwo()
    {
        const QByteArray data = bytesFrom(70, 5);
        TestFiles::write(media("user.ums"), interleaved(data, '\x55'));
        onParams([](BoardParameters &p) { p.setUmsPacketSize(34); });
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        ui->pushButton_27->click();
        emit ui->listWidget->itemClicked(ui->listWidget->item(0));
        QVERIFY(runJob(form.get(), ui->pushButton_11));
        QCOMPARE(onParams([](BoardParameters &p) { return p.writtenUserSettings(); }), data);
        QList<int> sizes;
        for (const QByteArray &r : onParams([](BoardParameters &p) { return p.requests(); }))
            if (r.startsWith(QByteArray::fromHex("3002")) && r.size() > 4)
                sizes << r.size() - 4;
        QCOMPARE(sizes, QList<int>({32, 32, 6}));
        // Done: the last progress text stays.
        QCOMPARE(ui->label->text(), QStringLiteral("Write Board ... 100%"));
        QCOMPARE(codesSeen(), QList<int>({41, 41}));
        QVERIFY(!ui->listWidget->isVisible());
    }

    void umsPacketSizeWithoutRoom_data()
    {
        QTest::addColumn<int>("byte28");
        QTest::newRow("2") << 2;
        QTest::newRow("1") << 1;
        QTest::newRow("0") << 0;
    }
    void umsPacketSizeWithoutRoom()
    {
        QFETCH(int, byte28);
        TestFiles::write(media("user.ums"), interleaved(bytesFrom(20, 2), '\x55'));
        onParams([&](BoardParameters &p) { p.setUmsPacketSize(byte28); });
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        ui->pushButton_27->click();
        emit ui->listWidget->itemClicked(ui->listWidget->item(0));
        QVERIFY(runJob(form.get(), ui->pushButton_11));
        QCOMPARE(ui->label->text(), QStringLiteral("Write Board Error"));
        QVERIFY(onParams([](BoardParameters &p) { return p.writtenUserSettings(); }).isEmpty());
        QCOMPARE(codesSeen(), QList<int>({41}));
    }

    void unansweredRequestEndsTheJob_data()
    {
        QTest::addColumn<QByteArray>("silentPrefix");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::newRow("PRM read, packet 1") << QByteArray::fromHex("20010100") << "pushButton_7" << "Read Board Error";
        QTest::newRow("audit read, packet 1") << QByteArray::fromHex("10020100") << "pushButton_30" << "Read Board Error";
    }
    void unansweredRequestEndsTheJob()
    {
        QFETCH(QByteArray, silentPrefix);
        QFETCH(QString, button);
        QFETCH(QString, status);
        onParams([&](BoardParameters &p) {
            p.setParameters(bytesFrom(150, 3));
            p.setAudit("DXS*1\r\n");
            p.setSilence([silentPrefix](const QByteArray &r) { return r.startsWith(silentPrefix); });
        });
        auto form = openForm();
        QVERIFY(runJob(form.get(), form->findChild<QPushButton *>(button)));
        QCOMPARE(form->widgets()->label->text(), status);
        QCOMPARE(codesSeen(), QList<int>({41}));
        QCOMPARE(QDir(media()).entryList(QDir::Files), QStringList());
        QVERIFY(!QFileInfo::exists(Locations::zelvo() + "/PRM_17122026_153000.prm"));
    }

    void boardWithoutIdentity()
    {
        onParams([](BoardParameters &p) { p.setIdentity(0xB000, 1, 5, 3); }); // firmware number 0
        auto form = openForm();
        QVERIFY(runJob(form.get(), form->widgets()->pushButton_7));
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("Board Code Error"));
        QVERIFY(form->identityLine().isEmpty());
        QCOMPARE(codesSeen(), QList<int>({41}));
        // Asked once: no second probe.
        int probes = 0;
        for (const QByteArray &r : onParams([](BoardParameters &p) { return p.requests(); }))
            probes += r == QByteArray::fromHex("08");
        QCOMPARE(probes, 1);
    }

    void twoStopBitsGetNoAnswer()
    {
        // A form of the USB panels on this line: the board never reads its requests.
        BoardJobUi ui;
        QString last;
        ui.status = [&last](const QString &text, const QString &) { last = text; };
        BoardJobEngine engine(BoardJobProfile::jqv7104(), ui);
        engine.setTiming(BoardJobTiming::forTests());
        SerialPortDescription usb;
        usb.portName = QStringLiteral("ttyUSB0");
        usb.systemLocation = board->portPath();
        TestEnvironment::current().ports().setPorts({usb});
        int ended = 0;
        connect(&engine, &BoardJobEngine::jobEnded, this, [&ended] { ++ended; });
        engine.startAuditReset();
        QTRY_COMPARE_WITH_TIMEOUT(ended, 1, kWait);
        QCOMPARE(last, QStringLiteral("Connection Error"));
        QVERIFY(board->call([this](BoardSim &) { return line->unreadable(); }) > 0);
        QCOMPARE(onParams([](BoardParameters &p) { return p.auditResets(); }), 0);
    }
};

VM_TEST_MAIN(TestUpdateJQV7108Jobs)
#include "tst_updatejqv7108jobs.moc"
