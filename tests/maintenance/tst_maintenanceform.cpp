// The maintenance form against the board in its maintenance menu: pages of function
// buttons, groups, a function reaching the board, language, the ways the form lets go of the
// board, the selection map and the help pictures.
#include "maintenancerig.h"
#include "signalfile.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

namespace {
// Both ends are included, so functionNames(29, 30) gives two names; a start above the end gives an
// empty list. The names are the object names MaintenanceRig::shownFunctions() returns, so the two
// lists can be compared directly.
QStringList functionNames(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QStringLiteral("pushButton_%1").arg(n);
    return out;
}

// A message table with group names at 2691 on (the built-in one leaves them empty).
void writeGroupNames(const QStringList &names)
{
    // Replaces the whole table, so the texts the map uses at 144 to 146 have to be written again
    // beside the group names. It must be called before rig.open(), which creates the form.
    QStringList lines{QStringLiteral("0;Italiano;English;Deutsch;Français;Español;Português")};
    for (int i = 1; i <= 2702; ++i) {
        QString it;
        // Rows without a text here stay empty but are still written, so the row number always
        // equals the message number. With two names, 2691 gets the first, 2692 the second, and
        // 2693 to 2702 stay empty.
        if (i == 144)
            it = QStringLiteral("Famiglie");
        else if (i == 145)
            it = QStringLiteral("Famiglia");
        else if (i == 146)
            it = QStringLiteral("Dirette");
        else if (i >= 2691 && i - 2691 < names.size())
            it = names.at(i - 2691);
        // The first arg() fills in the number and the second puts the same text into all six
        // language columns, so the result does not depend on the language.
        lines << QStringLiteral("%1;%2;%2;%2;%2;%2;%2").arg(i).arg(it);
    }
    // This table is written with bare line feeds, while writeUtf16() ends lines with CR LF unless
    // told otherwise.
    MaintenanceRig::writeUtf16(MaintenanceRig::config(QStringLiteral("MessZBQ8147.csv")), lines, QStringLiteral("\n"));
}
} // namespace

// Each test function builds its own rig, sets up the files or the simulated board, opens the form
// and then checks its widgets and the requests the board logged. A rig sets the globals sZelvo and
// isSetMan and its destructor clears them, so two rigs must not live at once. A failed QVERIFY
// returns from the test function, and the rig is still torn down. Q_OBJECT in a .cpp file is why
// the moc output is included at the end.
class TestMaintenanceForm : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before every test function and again before every data row. Files for a
    // test are therefore written inside the test, after this call and before rig.open().
    void init() { TestEnvironment::current().freshRoot(); }

    // The default rig enables 1-41 and 120, which is 42 functions. A plain page holds 40, so the
    // second page is left with 41 and 120.
    void firstPageThenNextPage()
    {
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.open());
        // open() has already waited for a display poll (0A04), so the log is not empty here; the
        // request before all polls must be 0A09.
        QCOMPARE(rig.machine.requestLog().first(), QStringLiteral("0A09"));
        QVERIFY(isSetMan);
        QCOMPARE(SignalFile::read(), 22);
        QCOMPARE(rig.form->enabledFuncs.size(), 42);
        QCOMPARE(rig.shownFunctions(), functionNames(1, 40));
        QCOMPARE(rig.ui().captions[1]->text(), QStringLiteral("Scorrimento allarmi"));
        QCOMPARE(rig.ui().captions[5]->text(),
                 QStringLiteral("Prova caffè macinato<br>( solo macinatura e reset gruppo )"));
        // An arrow is on screen only when there is a page in its direction: on page 0 just the
        // right one, on the last page just the left one.
        QVERIFY(rig.ui().bDx->isVisibleTo(rig.form));
        QVERIFY(!rig.ui().bSx->isVisibleTo(rig.form));
        QVERIFY(rig.ui().buttMap->isVisibleTo(rig.form));
        QVERIFY(rig.ui().bPic->isVisibleTo(rig.form)); // the built-in Config.ini offers it
        // The display text comes with a board answer, so it has to be waited for; the checks above
        // hold as soon as open() returns.
        QTRY_COMPARE_WITH_TIMEOUT(rig.ui().label_2->text(), QStringLiteral("BOARD SIMULATOR"), rig.kWait);
        QVERIFY(rig.shoot(QStringLiteral("maintenance-page0.png")));

        rig.ui().bDx->click();
        QCOMPARE(rig.shownFunctions(), (QStringList{"pushButton_41", "pushButton_120"}));
        // A button's place follows from its position on the page and not from its number: 41 and
        // 120 share the row at y 274, in the columns at x 65 and x 554.
        QCOMPARE(rig.ui().functions[41]->geometry(), QRect(65, 274, 250, 58));
        QCOMPARE(rig.ui().functions[120]->geometry(), QRect(554, 274, 250, 58));
        // The built-in caption table names every function the board can enable, 120 too.
        QCOMPARE(rig.ui().captions[120]->text(), QStringLiteral("Funzione 120"));
        QVERIFY(rig.ui().bSx->isVisibleTo(rig.form));
        QVERIFY(!rig.ui().bDx->isVisibleTo(rig.form));
        rig.ui().bSx->click();
        QCOMPARE(rig.shownFunctions(), functionNames(1, 40));
    }

    // A click only queues the function; it goes out on the link later, so its arrival at the board
    // is waited for. Function 15 is 0F in hex, which makes the request 0B000F.
    void pressedFunctionReachesTheBoard()
    {
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.open());
        rig.ui().functions[15]->click();
        QTRY_VERIFY_WITH_TIMEOUT(rig.machine.maintenance.received.contains(15), rig.kWait);
        QVERIFY(rig.machine.requestLog().contains(QStringLiteral("0B000F")));
        QTRY_COMPARE_WITH_TIMEOUT(rig.ui().label_3->text(), QStringLiteral("FUNCTION 15"), rig.kWait);
        // Two more display polls give a wrongly repeated request time to show up before the counts
        // are checked.
        QVERIFY(rig.polls());
        QCOMPARE(rig.machine.maintenance.received, QList<int>{15}); // sent once
        QVERIFY(!rig.form->dialogue.funcPending);
        // The list of received functions shows what the board took, the request log what was on
        // the wire; both must show a single send.
        QCOMPARE(rig.machine.requestLog().count(QStringLiteral("0B000F")), 1);
    }

    void languageFollowsTheBoard()
    {
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.open());
        // Only the simulated board is changed. The form has to notice the new language in an
        // answer and reload its captions, staying on the same page.
        rig.machine.language = 1;
        QTRY_COMPARE_WITH_TIMEOUT(rig.ui().captions[1]->text(), QStringLiteral("Alarm scroll"), rig.kWait);
        QCOMPARE(rig.form->language, 1);
        QCOMPARE(rig.shownFunctions(), functionNames(1, 40));
    }

    // The first column is a script line for SimMachine::execute(); the second tells whether the
    // form deletes itself or is only hidden and stays alive.
    void boardLeavesTheMenu_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("mode 0 closes") << "mode 0" << true;
        QTest::newRow("bit 0x0800 only hides") << "flags 0x0800" << false;
        QTest::newRow("link gives up: closes") << "silent 1000" << true;
    }
    void boardLeavesTheMenu()
    {
        QFETCH(QString, how);
        QFETCH(bool, deleted);
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.open());
        // The short timeout lets the link give up on the silent board within kWait. It is set
        // after open(), so the opening itself runs with the normal timeout.
        rig.link.setReplyTimeout(50);
        QVERIFY(rig.machine.execute(how));
        QTRY_VERIFY_WITH_TIMEOUT(!isSetMan, rig.kWait);
        // The QPointer becomes null when the form is deleted. In the row that only hides the form,
        // this holds at once and checks that the form still exists.
        QTRY_VERIFY_WITH_TIMEOUT(rig.form.isNull() == deleted, rig.kWait);
        if (!deleted) {
            QVERIFY(!rig.form->isVisible());
            QVERIFY(rig.form->released());
        }
        // The form's last word to the board is the status poll that hands it back.
        QTRY_COMPARE_WITH_TIMEOUT(rig.board.requests().last().payload.toHex().toUpper(), QByteArray("0A00"), rig.kWait);
        // Its answers no longer reach the form.
        if (!deleted) {
            // The signal is emitted by hand as if the link had reported an error. A form that
            // still listened would move its dialogue on, so an unchanged step shows that it has
            // let go.
            const int step = rig.form->dialogue.step;
            emit rig.link.sendData(QStringLiteral("ERR"));
            QCOMPARE(rig.form->dialogue.step, step);
            QVERIFY(!rig.form.isNull());
        }
    }

    // A close asked for while a request is on the line hands the board back at its answer.
    void closeWaitsForTheAnswerOnTheLine()
    {
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.open());
        // The delay keeps a gap between the board reading a request and answering it; the close is
        // asked for inside that gap.
        rig.board.setReplyDelay(50);
        // Stays -1 until the close has been asked for, then holds the number of requests the board
        // had at that moment.
        int onLine = -1;
        // The close comes as the board reads a request, before it answers.
        QObject::connect(&rig.board, &BoardSim::requestReceived, rig.form, [&] {
            // The signal comes for each request, also for the closing poll, but the close must be
            // asked for just once. The form is the context object of the connection, so the
            // connection ends when the form is deleted.
            if (onLine >= 0)
                return;
            onLine = rig.board.requests().size();
            rig.form->closeMe();
            // A failing QVERIFY in here leaves only the lambda; the failure is recorded, but the
            // test function runs on.
            QVERIFY(!rig.form->isVisible());
            QVERIFY(!isSetMan);
            QVERIFY(!rig.form->released()); // still waits for the answer on the line
        });
        QTRY_VERIFY_WITH_TIMEOUT(rig.form.isNull(), rig.kWait);
        QVERIFY(!isSetMan);
        // Exactly one request may follow the close. If the board had 7 requests at that moment,
        // the list must end at 8, and the eighth is the status poll.
        QCOMPARE(rig.board.requests().size(), onLine + 1);
        QCOMPARE(rig.board.requests().last().payload.toHex().toUpper(), QByteArray("0A00"));
    }

    void groups()
    {
        // Function 90 is left out of the enabled ones on purpose: group 2 lists it in its file and
        // the test presses it below.
        MaintenanceRig rig(QStringLiteral("1-41"));
        QVERIFY(rig.ready());
        // Group 1: functions 1-30; group 2: 31-35 and 90; group 3 offered but empty.
        QStringList g1;
        for (int i = 1; i <= 30; ++i)
            g1 << QString::number(i);
        // Line n of the file lists the functions of group n, separated by semicolons; the empty
        // third line is group 3.
        TestFiles::write(MaintenanceRig::config("GruopMan.ini"), g1.join(';').toLatin1() + "\r\n31;32;33;34;35;90\r\n\r\n");
        MaintenanceRig::writeConfig({{26, "true;true;true;true"}});
        writeGroupNames({QStringLiteral("Bevande"), QStringLiteral("Monete")});
        QVERIFY(rig.open());
        QVERIFY(rig.form->groupsOn);
        QCOMPARE(rig.form->groupNumbers, (QList<int>{1, 2}));
        QVERIFY(rig.ui().groupButtons[1]->isVisibleTo(rig.form));
        QVERIFY(rig.ui().groupButtons[2]->isVisibleTo(rig.form));
        QVERIFY(!rig.ui().groupButtons[3]->isVisibleTo(rig.form));
        QCOMPARE(rig.ui().groupCaptions[1]->text(), QStringLiteral("Bevande"));
        // With groups on, no function is shown until a group is chosen.
        QCOMPARE(rig.shownFunctions(), QStringList());

        rig.ui().groupButtons[1]->click();
        // The group buttons stay on screen and the functions start lower, at y 686, so a group
        // page holds 28. Of the 30 functions of group 1, two are left for the next page.
        QCOMPARE(rig.shownFunctions(), functionNames(1, 28));
        QCOMPARE(rig.ui().functions[1]->geometry(), QRect(65, 686, 250, 58));
        QVERIFY(rig.ui().bDx->isVisibleTo(rig.form));
        // The colours come from the style rows the rig sets, as signed 32-bit ARGB numbers: -65536
        // is FFFF0000, red for the chosen group, and -16777216 is FF000000, black for the others.
        QCOMPARE(rig.ui().groupCaptions[1]->styleSheet(), QStringLiteral("QLabel {color:#FF0000}"));
        QCOMPARE(rig.ui().groupCaptions[2]->styleSheet(), QStringLiteral("QLabel {color:#000000}"));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.ui().label_2->text().isEmpty(), rig.kWait);
        QVERIFY(rig.shoot(QStringLiteral("maintenance-group.png")));
        rig.ui().bDx->click();
        QCOMPARE(rig.shownFunctions(), functionNames(29, 30));
        QVERIFY(rig.ui().groupButtons[2]->isVisibleTo(rig.form));

        // Group 2 shows 90 although the board does not enable it; then a press in the group.
        rig.ui().groupButtons[2]->click();
        QCOMPARE(rig.shownFunctions(), (functionNames(31, 35) << "pushButton_90"));
        rig.ui().functions[90]->click();
        QTRY_VERIFY_WITH_TIMEOUT(rig.machine.maintenance.received.contains(90), rig.kWait);

        // A language change goes back to the group buttons, and no function of the old page
        // stays on screen.
        rig.machine.language = 1;
        QTRY_COMPARE_WITH_TIMEOUT(rig.form->language, 1, rig.kWait);
        // Group 0 means that no group is open.
        QCOMPARE(rig.form->currentGroup, 0);
        QCOMPARE(rig.shownFunctions(), QStringList());
        QVERIFY(rig.ui().groupButtons[1]->isVisibleTo(rig.form));
    }

    void groupSettings_data()
    {
        // The dash stands for a missing file, because empty bytes would mean a file that exists
        // but is empty.
        QTest::addColumn<QByteArray>("groupFile"); // "-": no file
        QTest::addColumn<QString>("line26");
        QTest::addColumn<bool>("groupsOn");
        QTest::addColumn<int>("functionsShown");
        // The second line is empty, so just one group has functions. That is not enough for group
        // buttons, and the form falls back to plain pages with 40 functions on the first.
        QTest::newRow("one group left: plain pages") << QByteArray("1;2\r\n\r\n") << "true;true;true" << false << 40;
        QTest::newRow("no file: groups off") << QByteArray("-") << "true;true;true" << false << 40;
        // Neither 80 nor 79 is enabled in the default rig, yet the groups stay on, so no function
        // appears at all.
        QTest::newRow("no group holds functions: nothing shown") << QByteArray("80\r\n79\r\n") << "true;true;true"
                                                              << true << 0;
        QTest::newRow("line 26 false") << QByteArray("1\r\n2\r\n") << "false;true;true" << false << 40;
        // In the first line only 3 is a usable number: x is no number, 99999999999 does not fit a
        // 32-bit int and -4 is negative. The file has 14 lines. The groups still come on, and
        // nothing is shown because none has been chosen.
        QTest::newRow("bad numbers and long file")
            << QByteArray("x;99999999999;-4;3\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n17\r\n")
            << "true;true;true" << true << 0;
    }
    void groupSettings()
    {
        QFETCH(QByteArray, groupFile);
        QFETCH(QString, line26);
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        if (groupFile != "-")
            TestFiles::write(MaintenanceRig::config("GruopMan.ini"), groupFile);
        MaintenanceRig::writeConfig({{26, line26}});
        QVERIFY(rig.open());
        QTEST(rig.form->groupsOn, "groupsOn");
        // QTEST fetches the expected value from the named column and compares it with the same
        // type, hence the cast to int.
        QTEST(int(rig.shownFunctions().size()), "functionsShown");
    }

    void map()
    {
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.open());
        Ui_ManutenzioneForm &ui = rig.ui();
        ui.buttMap->click();
        QVERIFY(rig.form->mapOpen);
        QVERIFY(ui.popupMap->isVisibleTo(rig.form));
        QCOMPARE(ui.popupMap->geometry(), QRect(225, 275, 630, 910));
        // Frames, boxes and cells count from 1. With five families, frames 1 to 5 are green, and
        // the sixth and the direct selections are gray.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(ui.frames[k]->styleSheet(), QStringLiteral("QLabel{background-color:green}"));
        QCOMPARE(ui.frames[6]->styleSheet(), QStringLiteral("QLabel{background-color:gray}"));
        QCOMPARE(ui.sfDir->styleSheet(), QStringLiteral("QLabel{background-color:gray}"));
        // Box 1 has six selections and three unused cells. The list counts from 0 and the cells
        // from 1, hence n - 1 below.
        const QStringList box1{"1", "2", "3", "4", "5", "6", "OFF", "OFF", "OFF"};
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(ui.cells[1][n]->text(), box1.at(n - 1));
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(ui.cells[6][n]->text(), QStringLiteral("OFF"));
        QCOMPARE(ui.directCells[8]->text(), QStringLiteral("OFF"));
        QCOMPARE(ui.num_famiglie->text(), QStringLiteral("Famiglie 5"));
        QCOMPARE(ui.boxNames[3]->text(), QStringLiteral("Famiglia 3"));
        QCOMPARE(ui.nomeDir->text(), QStringLiteral("Dirette"));
        QVERIFY(ui.cells[2][4]->isVisibleTo(rig.form));

        // While the map is open the arrows and the function buttons do nothing.
        ui.bDx->click();
        QCOMPARE(rig.shownFunctions(), functionNames(1, 40));
        // A second page exists, since 42 functions are enabled, so an arrow that still worked
        // would have changed the page here.
        QCOMPARE(rig.form->page, 0);
        ui.functions[3]->click();
        // click() runs the button's slot before it returns, so a queued function would already be
        // visible in funcPending.
        QVERIFY(!rig.form->dialogue.funcPending);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.ui().label_2->text().isEmpty(), rig.kWait);
        QVERIFY(rig.shoot(QStringLiteral("maintenance-map.png")));

        // The same button opens and closes the map; the cells are checked as well as the popup, so
        // none is left on the page.
        ui.buttMap->click();
        QVERIFY(!rig.form->mapOpen);
        QVERIFY(!ui.popupMap->isVisibleTo(rig.form));
        QVERIFY(!ui.cells[2][4]->isVisibleTo(rig.form));
    }

    void subFamilyPages()
    {
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        // Each box takes 18 entries, three pages of six, so entry = (box - 1) * 18 + (page - 1) *
        // 6 + place. Box 1 page 3 starts at s12 and box 2 at s18. The 36 entries serve boxes 1 and
        // 2 alone; box 6 would start at 90.
        QStringList subs;
        for (int i = 0; i < 36; ++i)
            subs << QStringLiteral("s%1").arg(i);
        // Box 1 with three sub-families, box 2 with two (but only four families: in use),
        // box 6 with three (not in use with five families); the flag of box 3 is off.
        MaintenanceRig::writeConfig({{18, "4"}, {29, "true;true;false;true;true;true"}, {30, "3;2;3;0;0;3"},
                                     {31, subs.join(';')}});
        QVERIFY(rig.open());
        Ui_ManutenzioneForm &ui = rig.ui();
        ui.buttMap->click();
        // The first index is the page S1 to S3, the second the box. Green marks the page being
        // shown, yellow the others.
        QCOMPARE(ui.subButtons[1][1]->styleSheet(), QStringLiteral("QPushButton{background-color:green}"));
        QCOMPARE(ui.subButtons[2][1]->styleSheet(), QStringLiteral("QPushButton{background-color:yellow}"));
        QCOMPARE(ui.subButtons[3][1]->styleSheet(), QStringLiteral("QPushButton{background-color:yellow}"));
        QVERIFY(ui.subButtons[3][1]->isEnabled());
        // Box 2 has two sub-families, so its third button is disabled. Box 6 shows its buttons
        // disabled, while box 3, whose flag is off, shows none.
        QVERIFY(!ui.subButtons[3][2]->isEnabled());
        QVERIFY(!ui.subButtons[1][6]->isEnabled());
        QVERIFY(ui.subButtons[1][6]->isVisibleTo(rig.form));
        QVERIFY(!ui.subButtons[1][3]->isVisibleTo(rig.form));
        QCOMPARE(ui.cells[1][3]->text(), QStringLiteral("s0"));
        QCOMPARE(ui.cells[1][9]->text(), QStringLiteral("s5"));
        QCOMPARE(ui.cells[2][3]->text(), QStringLiteral("s18"));
        // Box 6's sub-family entries lie beyond the list: its cells keep their captions.
        QCOMPARE(ui.cells[6][3]->text(), QStringLiteral("OFF"));

        ui.subButtons[3][1]->click();
        QCOMPARE(ui.subButtons[3][1]->styleSheet(), QStringLiteral("QPushButton{background-color:green}"));
        QCOMPARE(ui.subButtons[1][1]->styleSheet(), QStringLiteral("QPushButton{background-color:yellow}"));
        const QStringList page3{"s12", "s13", "s14", "s15", "s16", "s17"};
        // The six texts of a page go into these cells in this order, so s12 lands in cell 3, s14
        // in cell 8 and s17 in cell 9. Cells 1, 2 and 7 take none.
        const int cells[6] = {3, 4, 8, 5, 6, 9};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(ui.cells[1][cells[i]]->text(), page3.at(i));
        QVERIFY(!rig.form->dialogue.funcPending); // the S buttons queue nothing
        QVERIFY(rig.shoot(QStringLiteral("maintenance-map-subfamilies.png")));

        // Closing and opening again starts on page S1.
        ui.buttMap->click();
        ui.buttMap->click();
        QCOMPARE(ui.cells[1][3]->text(), QStringLiteral("s0"));
        QCOMPARE(ui.subButtons[1][1]->styleSheet(), QStringLiteral("QPushButton{background-color:green}"));
    }

    // Installed tables shorter than the entries the form reads: fill-up texts, empty group
    // names and no pictures.
    void shortTablesGiveEmptyTexts()
    {
        MaintenanceRig rig(QStringLiteral("1-3,120"));
        QVERIFY(rig.ready());
        MaintenanceRig::writeUtf16(MaintenanceRig::config("ServZBQ8147.csv"), {"0;It;En", "1;Uno;One"});
        MaintenanceRig::writeUtf16(MaintenanceRig::config("MessZBQ8147.csv"), {"0;It;En"}, "\n");
        MaintenanceRig::writeUtf16(MaintenanceRig::config("immZBQ8147.csv"), {"0;Immagine;Note", "1;a.png;"});
        MaintenanceRig::writeUtf16(MaintenanceRig::config("backZBQ8147.csv"), {"0;Immagine;Note"});
        TestFiles::write(MaintenanceRig::config("GruopMan.ini"), "1;2\r\n3;120\r\n");
        MaintenanceRig::writeConfig({{26, "true;true;true"}});
        QVERIFY(rig.open());
        // The header line counts as entry 0, so the table with one picture line gives two entries.
        QCOMPARE(rig.form->images.size(), 2);
        QVERIFY(rig.ui().label->pixmap(Qt::ReturnByValue).isNull());
        // A missing group name stays empty, while a missing function caption or map text from a
        // short table is filled up as "Message" and its number.
        QCOMPARE(rig.ui().groupCaptions[1]->text(), QString()); // message 2691 is not in the table
        rig.ui().groupButtons[2]->click();
        QCOMPARE(rig.shownFunctions(), (QStringList{"pushButton_3", "pushButton_120"}));
        QCOMPARE(rig.ui().captions[3]->text(), QStringLiteral("Message 3"));
        // Past the table's end every function still has a caption, the last one too.
        QCOMPARE(rig.ui().captions[120]->text(), QStringLiteral("Message 120"));
        rig.ui().buttMap->click();
        QCOMPARE(rig.ui().nomeDir->text(), QStringLiteral("Message 146"));
        // The dialogue with the board must go on after all the missing entries have been used.
        QVERIFY(rig.polls());
    }

    void helpPictures()
    {
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        MaintenanceRig::writePicture("sfondo aiuto.png", QColor(40, 60, 90), QSize(540, 960));
        MaintenanceRig::writePicture("gruppo.png", QColor(200, 120, 40), QSize(300, 400));
        MaintenanceRig::writePicture("caldaia.png", QColor(60, 160, 90), QSize(400, 300));
        // The line starting with a slash and the line without a picture name are skipped. The
        // other four are kept in order: the background at index 0, then the thumbnails from 1.
        TestFiles::write(MaintenanceRig::config("immMan.csv"),
                         "sfondo;SFONDO AIUTO.PNG\r\n/commento;gruppo.png\r\nvuoto;\r\n1;gruppo.png\r\n2;caldaia.png\r\n"
                         "3;manca.png\r\n");
        QVERIFY(rig.open());
        Ui_ManutenzioneForm &ui = rig.ui();
        ui.bPic->click();
        QVERIFY(ui.wMan2->isVisibleTo(rig.form));
        QCOMPARE(rig.form->helpPictures.size(), 4);
        // The file lists the name in capitals, the picture on disk is in lower case; the entry
        // must hold the name as it is on disk.
        QCOMPARE(rig.form->helpPictures.at(0), QStringLiteral("/home/pc/ZELVO/QMZ/Image/sfondo aiuto.png"));
        // A listed picture that does not exist keeps its place as the text NULL, so later entries
        // would not move up; its thumbnail stays hidden.
        QCOMPARE(rig.form->helpPictures.at(3), QStringLiteral("NULL"));
        QVERIFY(!ui.back_M2->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(ui.thumbnails[1]->isVisibleTo(rig.form));
        QVERIFY(ui.thumbnails[2]->isVisibleTo(rig.form));
        QVERIFY(!ui.thumbnails[3]->isVisibleTo(rig.form));
        // The thumbnail measures 270 by 480 although the picture is 400 by 300, and sits in the
        // middle of the 1080 wide screen: (1080 - 270) / 2 = 405.
        QCOMPARE(ui.thumbnails[2]->geometry(), QRect(405, 274, 270, 480));
        QVERIFY(!ui.bPic->isVisibleTo(rig.form));
        QVERIFY(ui.bRet->isVisibleTo(rig.form));
        // The panel's lines repeat the board's display.
        QTRY_COMPARE_WITH_TIMEOUT(ui.label_DM1->text(), QStringLiteral("BOARD SIMULATOR"), rig.kWait);
        QVERIFY(ui.label_DM2->isVisibleTo(rig.form));
        QVERIFY(rig.shoot(QStringLiteral("maintenance-help.png")));

        ui.thumbnails[1]->click();
        QVERIFY(ui.bImg->isVisibleTo(rig.form));
        QCOMPARE(ui.bImg->geometry(), QRect(0, 0, 1080, 1920));
        // The picture keeps its proportions: 300 by 400 widened to 1080 is a factor of 3.6, which
        // gives a height of 1440 in a button 1920 high.
        QCOMPARE(ui.bImg->iconSize(), QSize(1080, 1440));
        QVERIFY(rig.shoot(QStringLiteral("maintenance-help-large.png")));
        // A click on the large picture closes just that picture; bRet then closes the whole panel
        // and brings bPic back.
        ui.bImg->click();
        QVERIFY(!ui.bImg->isVisibleTo(rig.form));
        ui.bRet->click();
        QVERIFY(!ui.wMan2->isVisibleTo(rig.form));
        QVERIFY(ui.bPic->isVisibleTo(rig.form));
    }

    void helpPicturesNeedTwoLines_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-": none
        QTest::newRow("no file") << QByteArray("-");
        // The second line starts with a slash and is skipped, so one line is left, which is too
        // few to open the panel.
        QTest::newRow("one taken line") << QByteArray("sfondo;a.png\r\n/x;a.png\r\n");
        QTest::newRow("empty file") << QByteArray("");
    }
    void helpPicturesNeedTwoLines()
    {
        QFETCH(QByteArray, file);
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        // The picture exists, so in the row with one taken line the panel stays closed because of
        // the number of lines and not because of a missing file.
        MaintenanceRig::writePicture("a.png", Qt::red, QSize(10, 10));
        if (file != "-")
            TestFiles::write(MaintenanceRig::config("immMan.csv"), file);
        QVERIFY(rig.open());
        rig.ui().bPic->click();
        QVERIFY(!rig.ui().wMan2->isVisibleTo(rig.form));
        QVERIFY(rig.ui().bPic->isVisibleTo(rig.form));
    }
};

VM_TEST_MAIN(TestMaintenanceForm)
#include "tst_maintenanceform.moc"
