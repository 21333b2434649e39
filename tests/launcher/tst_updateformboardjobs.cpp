// The board jobs of the JQV7104 and JQV7113 update forms, started with the forms' own buttons
// against the simulated board on a pseudo-terminal, with the test timing: what the message
// label, the version label and the jobs' buttons show, what reaches the board and the key,
// and the port handed back (41) after every job. Screenshots of a job running and of the
// result colours go under the build tree.
#include "../board/boardjobrig.h"
#include "../board/boardjobdata.h"
#include "../board/flashrig.h"
#include "boardjobengine.h"
#include "mhxfile.h"
#include "updateboardjobs.h"
#include "updateformengine.h"
#include "updateformfixture.h"
#include "updatejqv7104.h"
#include "updatejqv7104ui.h"
#include "updatejqv7113.h"
#include "updatejqv7113ui.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest>

using namespace LauncherFixture;
using namespace UpdateFormFixture;
using namespace BoardJobData;

namespace {
// Upper limit in milliseconds for a wait on a job. The waits return as soon as their condition
// holds, so a high value costs time only when a test fails.
constexpr int kWait = 20000;

// Looks at the last rule of the button's style sheet. simplified() turns line breaks and runs of
// spaces into single spaces, so a rule laid out over several lines still ends in "{ color:lime }".
// The match is literal: "color: lime" or a trailing semicolon inside the braces would not pass.
bool hasColour(QPushButton *button, const char *colour)
{
    return button->styleSheet().simplified().endsWith(QStringLiteral("{ %1 }").arg(QLatin1String(colour)));
}

// A form of either kind as the launcher shows it, past its first scan, with the test timing.
template <class Form>
std::unique_ptr<Form> openForm();

// The timing is set after the form is shown and before a button is pressed, so that jobs started
// by a test run with the short times. This form gets an explicit checkUpTime() call, which the
// JQV7113 one below does without.
template <>
std::unique_ptr<UpdateJQV7104> openForm<UpdateJQV7104>()
{
    auto form = showForm<UpdateJQV7104>();
    form->checkUpTime();
    form->boardJobs()->engine()->setTiming(BoardJobTiming::forTests());
    return form;
}

template <>
std::unique_ptr<UpdateJQV7113> openForm<UpdateJQV7113>()
{
    auto form = showForm<UpdateJQV7113>();
    form->boardJobs()->engine()->setTiming(BoardJobTiming::forTests());
    return form;
}

// Lists a row with its arrow and touches the entry with that name.
bool choose(QPushButton *arrow, QListWidget *list, const QString &name)
{
    // The click has to come first, because it fills the list that is searched next.
    arrow->click();
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    // Zero matches means the form did not list the file, and two would make the choice ambiguous.
    // Both count as a failure, which the callers catch with QVERIFY.
    if (items.size() != 1)
        return false;
    // Changing the current item stands in for the touch; no mouse event is sent.
    list->setCurrentItem(items.first());
    return true;
}

} // namespace

// Qt Test calls init() before each test function and before each row of a _data table. The tests
// share state outside the class: the key folder, the signal file, the upJqvKey flag and the
// LauncherWait handler. A test that changes the handler therefore puts an idle one back at its
// end.
class TestUpdateFormBoardJobs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        freshStart();
        // The tests put their files straight into this folder, so it has to exist before a form
        // scans it.
        QDir().mkpath(key("KEY"));
    }

    // ---- the jobs of the JQV7104 form ------------------------------------------------------

    void prmReadToTheKeyWhileTheFormShowsItsProgress()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        const QByteArray data = randomBytes(4000, 11);
        sim.onParams([&](BoardParameters &p) {
            p.setParameters(data);
            // Small packets spread the 4000 bytes over at least 125 of them, so the label passes
            // through many percentages and the loop below has a chance to see one.
            p.setReadPacketSize(32);
        });
        auto form = openForm<UpdateJQV7104>();
        Ui_UpdateJQV7104 *ui = form->widgets();
        // The spy records only what is emitted after it is built, so it has to exist before the
        // click that starts the job.
        QSignalSpy ended(form->boardJobs()->engine(), &BoardJobEngine::jobEnded);
        ui->pushButton_29->click();
        QVERIFY(upJqvKey);
        // click() has already returned here while the job is still going. The form stays disabled
        // for that time, so no second job can be started from its buttons.
        QVERIFY(!form->isEnabled());
        // One picture while the packets come in.
        bool shot = false;
        QElapsedTimer waited;
        waited.start();
        // A hand-written loop instead of QTRY_COMPARE, because the label has to be looked at
        // between the event passes. qWait() runs the event loop and so lets the job move on.
        while (ended.isEmpty() && waited.elapsed() < kWait) {
            const QString text = ui->label->text();
            // 100% is left out so that the picture shows a read that is still under way.
            if (!shot && text.startsWith("Read Board ... ") && text != "Read Board ... 100%") {
                QVERIFY(saveShot(form.get(), "updateform-job-running.png"));
                shot = true;
            }
            QTest::qWait(2);
        }
        // Fails if the job went from start to end without an intermediate percentage being seen.
        QVERIFY(shot);
        // Also catches the time limit: if the loop ran out of time, the count is still 0.
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ui->label->text(), QStringLiteral("Reading Board OK"));
        QVERIFY(hasColour(ui->pushButton_29, "color:lime"));
        QVERIFY(form->isEnabled());
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(upJqvKey); // the front end stays stopped until the form closes
        // The stamp in the name is written out in full, so the test relies on the form seeing the
        // same date and time on every run.
        const QString name = "PRM_17122026_153000.prm";
        const QByteArray file = TestFiles::read(key("KEY", name));
        // An empty string means no difference was found. Comparing with it, rather than testing a
        // bool, prints the fault when there is one.
        QCOMPARE(prmFileFault(file, data), QString());
        // The file must be on the key and not remain in the program's own folder.
        QVERIFY(!QFile::exists(Locations::zelvo() + "/" + name));
        // The full scan at the end lists the new file, and the board's identity shows.
        QCOMPARE(names(form->state().prmFiles), QStringList{name});
        QVERIFY(ui->label_9->text().contains("Master FW"));
        QVERIFY(saveShot(form.get(), "updateform-result-lime.png"));
    }

    void writesOfTheChosenFile_data()
    {
        // One flag picks the file, the arrow, the update button and the expected log lines, so
        // both kinds of write go through the same steps.
        QTest::addColumn<bool>("ums");
        QTest::newRow("PRM") << false;
        QTest::newRow("UMS") << true;
    }
    void writesOfTheChosenFile()
    {
        QFETCH(bool, ums);
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        const QByteArray data = randomBytes(700, 12);
        QByteArray umsFile;
        // In a user-settings file each data byte is followed by a second byte that must not reach
        // the board. Data 01 02 becomes 01 5a 02 5a, so 700 bytes give a file of 1400, and the
        // check below expects the board to hold the 700 again.
        for (char c : data)
            umsFile.append(c).append('\x5a');
        // The names contain a space on purpose: the log check at the end expects it as an
        // underscore, "user set.ums" being logged as user_set.ums.
        TestFiles::write(key("KEY", ums ? "user set.ums" : "machine set.prm"), ums ? umsFile : prmFileOf(data, 3));
        auto form = openForm<UpdateJQV7104>();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QPushButton *update = ums ? ui->pushButton_4 : ui->pushButton_11;
        QVERIFY(!update->isEnabled()); // nothing chosen since the scan
        QVERIFY(choose(ums ? ui->pushButton_28 : ui->pushButton_26, ui->listWidget,
                       ums ? "user set.ums" : "machine set.prm"));
        QVERIFY(update->isEnabled());
        QSignalSpy ended(form->boardJobs()->engine(), &BoardJobEngine::jobEnded);
        update->click();
        // Checked right after the click, without a wait: the list has to go away as the job
        // starts, not when it ends.
        QVERIFY(ui->listWidget->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWait);
        QCOMPARE(ui->label->text(), QStringLiteral("Write Board OK"));
        QCOMPARE(sim.onParams([ums](BoardParameters &p) { return ums ? p.writtenUserSettings() : p.writtenParameters(); }),
                 data);
        // The user-settings write colours its button; the parameter write leaves it black.
        QVERIFY(hasColour(update, ums ? "color:lime" : "color:black"));
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(form->isEnabled());
        // Both kinds of write log to the same file, whose name carries JQV7103 although the form
        // is the JQV7104 one.
        QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv")
                    .contains(ums ? "SCARICO FILE UMS OK" : "SCARICO FILE PRM OK"));
        QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv")
                    .contains(ums ? "START IMPORT user_set.ums" : "START IMPORT machine_set.prm"));
    }

    void auditReadThenReset()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        // 19 + 13 + 150 = 182 bytes. With a packet size of 40 this takes at least five packets,
        // the last of them not full, so the joining of the packets is tested too.
        const QByteArray audit = "DXS*JQV*VA*V0/6*1\r\nST*001*0001\r\n" + QByteArray(150, 'q');
        sim.onParams([&](BoardParameters &p) {
            p.setAudit(audit);
            p.setAuditPacketSize(40);
        });
        auto form = openForm<UpdateJQV7104>();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QSignalSpy ended(form->boardJobs()->engine(), &BoardJobEngine::jobEnded);
        // The reset button is offered only after a successful audit read. It is hidden here and
        // has to be visible once the read has ended.
        QVERIFY(ui->pushButton_31->isHidden());
        ui->pushButton_30->click();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWait);
        QCOMPARE(ui->label->text(), QStringLiteral("Reading Board OK"));
        QVERIFY(hasColour(ui->pushButton_30, "color:lime"));
        QCOMPARE(TestFiles::read(key("KEY", "AUDIT_17122026_153000.txt")), audit);
        QVERIFY(!ui->pushButton_31->isHidden());
        QCOMPARE(SignalFile::read(), 41);

        // Clears the 41 left by the read. Otherwise the last check would pass even if the reset
        // job never handed the port back.
        SignalFile::write(0);
        ui->pushButton_31->click();
        // The spy keeps counting across jobs, so the end of the second job is a count of 2.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, kWait);
        QCOMPARE(ui->label->text(), QStringLiteral("Reset EVA-DTS OK"));
        QVERIFY(hasColour(ui->pushButton_31, "color:lime"));
        QCOMPARE(sim.onParams([](BoardParameters &p) { return p.auditResets(); }), 1);
        QCOMPARE(SignalFile::read(), 41);
    }

    void resultColours_data()
    {
        // Both rows end in the same text and differ in colour: a refusal by the board shows red,
        // while a read whose file cannot be put on the key shows black.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("shot");
        QTest::newRow("audit refused: red") << "refused" << "Reading Board Error" << "color:red"
                                            << "updateform-result-red.png";
        QTest::newRow("PRM not copied to the key: black") << "nocopy" << "Reading Board Error" << "color:black"
                                                         << "updateform-result-black.png";
    }
    void resultColours()
    {
        QFETCH(QString, fault);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(QString, shot);
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        // Parameters and audit are set in both rows, so the chosen fault is the only thing that
        // can make the job fail.
        sim.onParams([&](BoardParameters &p) {
            p.setParameters(randomBytes(300, 13));
            p.setAudit(QByteArray(100, 'a'));
            if (fault == "refused")
                p.setAuditRefusedAt(1);
        });
        // A folder in the way of the file: the copy to the key cannot be made.
        if (fault == "nocopy")
            QDir().mkpath(key("KEY", "PRM_17122026_153000.prm"));
        auto form = openForm<UpdateJQV7104>();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QSignalSpy ended(form->boardJobs()->engine(), &BoardJobEngine::jobEnded);
        QPushButton *button = fault == "refused" ? ui->pushButton_30 : ui->pushButton_29;
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWait);
        QCOMPARE(ui->label->text(), text);
        // On a failure the whole style sheet is printed, which shows the colour the button really
        // had.
        QVERIFY2(hasColour(button, qPrintable(colour)), qPrintable(button->styleSheet()));
        // A failed audit read must not offer the reset, since the data would be cleared without a
        // copy on the key.
        QVERIFY(ui->pushButton_31->isHidden());
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(form->isEnabled());
        QVERIFY(saveShot(form.get(), shot));
    }

    void firmwareProgrammedShowsTheNewIdentity_data()
    {
        // The file's identity decides the way to the board. "0123B" is the identity the loader
        // itself reports; "0451C" matches only the entry in its board list.
        QTest::addColumn<QByteArray>("fileIdentity");
        QTest::newRow("the board of the file") << QByteArray("0123B");
        QTest::newRow("through the master board") << QByteArray("0451C");
    }
    void firmwareProgrammedShowsTheNewIdentity()
    {
        QFETCH(QByteArray, fileIdentity);
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        sim.onLoader([](BoardLoader &l) {
            // The low part of the word is the number and the top digit the letter, with 1 for B
            // and 2 for C: 0x1000 | 123 is 0123B and 0x2000 | 451 is 0451C.
            l.setIdentityWord(0x1000 | 123); // 0123B
            l.setBoardList({{quint16(0x2000 | 451), 4, false}});
            l.setLedDelay(50);
        });
        sim.onParams([](BoardParameters &p) {
            // Number 124 instead of the loader's 123 shows where the label gets its text. The
            // values 1, 5, 3 after it become B, 05 and 03, giving FW0124BB05_B03; the slave's 200,
            // 0, 1, 2 give FW0200AA01_B02.
            p.setIdentity(0x1000 | 124, 1, 5, 3);
            p.setSlaves({{quint16(200), 0, 1, 2}});
        });
        const QString mhx = writeMhx("fw.mhx", {{0xF80000, 256}}, fileIdentity);
        QVERIFY(QFile::copy(mhx, key("KEY", "board fw.mhx")));
        FlashMap expected;
        // The expected image comes from the same reader of MHX files, so this test checks what is
        // sent to the board and not the reading of the file.
        QVERIFY(MhxFile::openMHX(mhx, expected).ok);
        auto form = openForm<UpdateJQV7104>();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QSignalSpy ended(form->boardJobs()->engine(), &BoardJobEngine::jobEnded);
        QVERIFY(choose(ui->pushButton_27, ui->listWidget, "board fw.mhx"));
        ui->pushButton_12->click();
        // The job, then the identity check of the programmed board.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, kWait);
        // The second job, the identity check, must leave the result of the programming on the
        // label.
        QCOMPARE(ui->label->text(), QStringLiteral("Program Board OK"));
        QVERIFY(hasColour(ui->pushButton_12, "color:lime"));
        // Block 0xF8 is the upper part of the file's start address, 0xF80000, and is the first
        // block of the expected map.
        QCOMPARE(sim.onLoader([](BoardLoader &l) { return l.flash(0xF8); }), expected.blockImage(0));
        QCOMPARE(ui->label_9->text(), QStringLiteral("Master FW0124BB05_B03\nSlave 1 FW0200AA01_B02"));
        QCOMPARE(form->boardJobs()->engine()->serialJob, 0);
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(form->isEnabled());
        QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains("PROGRAMMAZIONE FW OK"));
        // Both rows would write the same picture name, so just one of them saves it.
        if (fileIdentity == "0451C")
            QVERIFY(saveShot(form.get(), "updateform-firmware-lime.png"));
    }

    void firmwareRefusedBoardShowsRed()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        sim.onLoader([](BoardLoader &l) {
            l.setIdentityWord(0x1000 | 123);
            // The board identifies itself correctly and then refuses the erase, so the failure
            // comes from the programming and not from a wrong file.
            l.setRefuseErase(true);
        });
        QVERIFY(QFile::copy(writeMhx("fw.mhx", {{0xF80000, 256}}, "0123B"), key("KEY", "fw.mhx")));
        auto form = openForm<UpdateJQV7104>();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QSignalSpy ended(form->boardJobs()->engine(), &BoardJobEngine::jobEnded);
        QVERIFY(choose(ui->pushButton_27, ui->listWidget, "fw.mhx"));
        ui->pushButton_12->click();
        // One end is awaited here, not two as after a success: the error has to be on the label
        // when the programming job itself ends.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWait);
        QCOMPARE(ui->label->text(), QStringLiteral("Program Board Error"));
        QVERIFY(hasColour(ui->pushButton_12, "color:red"));
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(form->isEnabled());
        QVERIFY(saveShot(form.get(), "updateform-firmware-red.png"));
    }

    // ---- buttons without a job to run --------------------------------------------------------

    void updateWithoutAChoiceListsTheFiles()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        TestFiles::write(key("KEY", "a.mhx"), "z");
        // The upper-case ending has to be listed as well, which is why two entries are expected
        // below. The content does not matter, as neither file is sent.
        TestFiles::write(key("KEY", "b.MHX"), "z");
        auto form = openForm<UpdateJQV7104>();
        Ui_UpdateJQV7104 *ui = form->widgets();
        form->on_pushButton_12_clicked(); // the button is disabled; its slot is still reached
        QCOMPARE(form->state().listMode, 3);
        QCOMPARE(ui->listWidget->count(), 2);
        QVERIFY(!ui->listWidget->isHidden());
        QVERIFY(!ui->label_2->isHidden());
        QVERIFY(!upJqvKey);
        // Gives bytes sent by mistake time to arrive; without the wait, heardNothing() could pass
        // too early.
        QTest::qWait(50);
        QVERIFY(sim.heardNothing());
    }

    void chosenFileOfAnotherRowStartsNothing()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        TestFiles::write(key("KEY", "set.prm"), prmFileOf("abcdef", 3));
        TestFiles::write(key("KEY", "fw.mhx"), "z");
        auto form = openForm<UpdateJQV7104>();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QVERIFY(choose(ui->pushButton_27, ui->listWidget, "fw.mhx"));
        // The second choice replaces the first, so the chosen file now belongs to the parameter
        // row.
        QVERIFY(choose(ui->pushButton_26, ui->listWidget, "set.prm"));
        // A firmware press now would take the parameter file: it lists the firmware instead.
        form->on_pushButton_12_clicked();
        // The one entry is the firmware file. The parameter file, though still the last one
        // touched, must not appear in this list.
        QCOMPARE(ui->listWidget->count(), 1);
        QCOMPARE(ui->listWidget->item(0)->text(), QStringLiteral("fw.mhx"));
        QVERIFY(!upJqvKey);
        QTest::qWait(50);
        QVERIFY(sim.heardNothing());
    }

    void writeButtonOutsideAWriteSendsNothing()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        auto form = openForm<UpdateJQV7104>();
        form->on_pushButton_13_clicked();
        QVERIFY(form->widgets()->label->text().isEmpty());
        QTest::qWait(50);
        QVERIFY(sim.heardNothing());
    }

    void closeMeStopsASearchInProgress()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        // The predicate returns true for every request, so the board never answers and the engine
        // stays in its search with the port open.
        sim.onParams([](BoardParameters &p) { p.setSilence([](const QByteArray &) { return true; }); });
        auto form = openForm<UpdateJQV7104>();
        BoardJobEngine *engine = form->boardJobs()->engine();
        // The button is hidden until an audit has been read, so the test shows it itself to reach
        // the reset job directly.
        form->widgets()->pushButton_31->show();
        form->widgets()->pushButton_31->click();
        QVERIFY(engine->portTimer()->isActive());
        QVERIFY(engine->link()->isPortOpen());
        form->closeMe();
        QVERIFY(!engine->portTimer()->isActive());
        QVERIFY(!engine->link()->isPortOpen());
        // Two full port timeouts, so that a retry left over from the search would have opened the
        // port again by now.
        QTest::qWait(engine->timing().portTimeoutMs * 2);
        QVERIFY(!engine->link()->isPortOpen());
    }

    // The key is pulled (closeMe) or the close button pressed while the job pauses before it
    // opens the board's port (the product's nested event loop): the job ends there.
    void closeInAPauseEndsTheJob_data()
    {
        QTest::addColumn<bool>("keyRemoval");
        QTest::newRow("key removal") << true;
        QTest::newRow("close button") << false;
    }
    void closeInAPauseEndsTheJob()
    {
        QFETCH(bool, keyRemoval);
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        sim.onParams([](BoardParameters &p) { p.setParameters(randomBytes(300, 4)); });
        auto form = openForm<UpdateJQV7104>();
        BoardJobEngine *engine = form->boardJobs()->engine();
        BoardJobTiming timing = BoardJobTiming::forTests();
        // The handler below recognises the pause by its length alone, so beforeOpenMs must differ
        // from the other pauses of the job.
        timing.beforeOpenMs = 120;
        timing.handBackMs = 40;
        timing.portTimeoutMs = 600;
        engine->setTiming(timing);
        bool closed = false;
        // At the first pause of that length a zero timer is queued, and nestedLoop() then runs it,
        // so the form is closed from inside the pause while the job's own code is still waiting
        // further up the stack. The closed flag keeps a later pause from closing it again.
        LauncherWait::setHandler([&](int ms) {
            if (ms == timing.beforeOpenMs && !closed) {
                closed = true;
                QTimer::singleShot(0, form.get(), [&] {
                    if (keyRemoval) {
                        // The flag is cleared before closeMe(), as for a key that is already gone.
                        upJqvKey = false;
                        form->closeMe();
                    } else {
                        form->on_pushButton_clicked();
                    }
                });
            }
            LauncherWait::nestedLoop(ms);
        });
        form->widgets()->pushButton_29->click();
        QTRY_VERIFY_WITH_TIMEOUT(closed && !form->isVisible(), kWait);
        // 600 + 3 * 120 + 300 = 1260 ms, longer than the port timeout and several pauses together,
        // so a job that had survived the close would show itself in the checks below.
        QTest::qWait(timing.portTimeoutMs + 3 * timing.beforeOpenMs + 300);
        // The old handler holds references to locals of this test, so it has to be replaced before
        // they go out of scope.
        LauncherWait::setHandler([](int) {});
        QVERIFY(!engine->portTimer()->isActive());
        QVERIFY(!engine->link()->isPortOpen());
        QVERIFY(sim.heardNothing());
        QVERIFY(QDir(key("KEY")).entryList({"PRM_*"}, QDir::Files).isEmpty());
    }

    // The key is pulled while a parameter write is on the board: the write goes on to its
    // end with the front end held, and the form closes after it.
    void keyPulledDuringAWriteClosesTheFormAfterIt()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        LauncherWait::setHandler(nullptr);
        // Long enough for the write to show percentages between its start and 100%, which the 1 ms
        // watch needs to see.
        const QByteArray data = randomBytes(2000, 13);
        TestFiles::write(key("KEY", "machine.prm"), prmFileOf(data, 3));
        auto form = openForm<UpdateJQV7104>();
        BoardJobTiming timing = BoardJobTiming::forTests();
        timing.handBackMs = 40;
        form->boardJobs()->engine()->setTiming(timing);
        Ui_UpdateJQV7104 *ui = form->widgets();
        QVERIFY(choose(ui->pushButton_26, ui->listWidget, "machine.prm"));
        bool pulled = false;
        // This flag and the next start with the values that fail the checks at the end, so the
        // test passes only if the watch really ran and set them.
        bool heldAfterClose = false;
        bool hiddenAtOnce = true;
        QTimer watch;
        watch.setInterval(1);
        // Runs in the job's own event passes, as the launcher's key removal would.
        connect(&watch, &QTimer::timeout, this, [&] {
            const QString text = ui->label->text();
            // Acts once, at the first percentage below 100. At 100% the write might already be
            // over, and the close would then prove nothing.
            if (pulled || !text.startsWith("Write Board ... ") || text.endsWith("100%"))
                return;
            pulled = true;
            upJqvKey = false;
            form->closeMe();
            // closeMe() is expected to set the flag again although it was cleared just before: the
            // front end stays held while the board is being written.
            heldAfterClose = upJqvKey;
            hiddenAtOnce = !form->isVisible();
        });
        watch.start();
        ui->pushButton_11->click();
        QTRY_VERIFY_WITH_TIMEOUT(pulled, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), kWait);
        watch.stop();
        QVERIFY(heldAfterClose);
        QVERIFY(!hiddenAtOnce);
        // The complete data on the board shows that the pulled key did not cut the write short.
        QCOMPARE(sim.onParams([](BoardParameters &p) { return p.writtenParameters(); }), data);
        QCOMPARE(ui->label->text(), QStringLiteral("Write Board OK"));
        // Once the form has closed, the flag is down again and the front end can go on.
        QVERIFY(!upJqvKey);
        QVERIFY(!form->boardJobs()->engine()->link()->isPortOpen());
        LauncherWait::setHandler([](int) {});
    }

    // ---- the JQV7113 form ----------------------------------------------------------------------

    void jqv7113ProgramsMhxThroughTheMasterBoard()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        sim.onLoader([](BoardLoader &l) {
            l.setIdentityWord(0x1000 | 123); // not the file's board
            l.setBoardList({{quint16(0x2000 | 451), 4, false}});
            l.setLedDelay(50);
        });
        QVERIFY(QFile::copy(writeMhx("fw.mhx", {{0xF80000, 256}}, "0451C"), key("KEY", "master.mhx")));
        // Lies next to the MHX file to show that the scan of this form leaves it out: the list
        // checked below holds master.mhx alone.
        TestFiles::write(key("KEY", "master.srec"), "S0030000FC\n");
        auto form = openForm<UpdateJQV7113>();
        Ui_UpdateJQV7113 *ui = form->widgets();
        QCOMPARE(names(form->state().firmwareFiles), QStringList{"master.mhx"});
        QSignalSpy ended(form->boardJobs()->engine(), &BoardJobEngine::jobEnded);
        QVERIFY(choose(ui->pushButton_27, ui->listWidget, "master.mhx"));
        ui->pushButton_12->click();
        // As on the other form, the second end is that of the identity check after the
        // programming.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, kWait);
        QCOMPARE(ui->label->text(), QStringLiteral("Program Board OK"));
        QVERIFY(hasColour(ui->pushButton_12, "color:lime"));
        QCOMPARE(SignalFile::read(), 41);
        QVERIFY(saveShot(form.get(), "updatejqv7113-firmware-lime.png"));
    }

    void jqv7113UmsWriteRestartsOnceAfterSilence()
    {
        SimulatedBoard sim;
        QVERIFY(sim.ok);
        const QByteArray data = randomBytes(300, 14);
        // Same layout as the other user-settings file, with 0x11 as the byte to be dropped.
        QByteArray file;
        for (char c : data)
            file.append(c).append('\x11');
        sim.onParams([](BoardParameters &p) {
            // The count is shared through a pointer, so it outlives this lambda and stays the same
            // one if the predicate is copied. It goes down only for requests with the matching
            // start: the first finds 1 and gets silence, the next finds 0 and is answered.
            auto left = std::make_shared<int>(1);
            p.setSilence([left](const QByteArray &r) {
                return r.startsWith(QByteArray::fromHex("30020200")) && (*left)-- > 0;
            });
        });
        TestFiles::write(key("KEY", "user.ums"), file);
        auto form = openForm<UpdateJQV7113>();
        Ui_UpdateJQV7113 *ui = form->widgets();
        QSignalSpy ended(form->boardJobs()->engine(), &BoardJobEngine::jobEnded);
        QVERIFY(choose(ui->pushButton_28, ui->listWidget, "user.ums"));
        // This is also a check: Qt Test fails the function if the message does not appear, so the
        // silence must really have been noticed.
        QTest::ignoreMessage(QtDebugMsg, "errore Lettura UMS NEW");
        ui->pushButton_4->click();
        // The restart belongs to the same job, so a single end is reported for both attempts.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWait);
        QCOMPARE(ui->label->text(), QStringLiteral("Write Board OK"));
        QCOMPARE(sim.onParams([](BoardParameters &p) { return p.writtenUserSettings(); }), data);
        QCOMPARE(SignalFile::read(), 41);
    }
};

// The moc file is included after this because the class with Q_OBJECT is defined in a source file
// and not in a header.
VM_TEST_MAIN(TestUpdateFormBoardJobs)
#include "tst_updateformboardjobs.moc"
