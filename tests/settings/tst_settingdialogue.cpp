// The settings form's board dialogue without widgets: which request follows each reply, what
// each reply stores, and the request texts of the parameter, counter and log transfers.
#include "settingdialogue.h"
#include "settingframes.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// A status reply: state byte at characters 10-11, language at 28-29.
QString statusFrame(int state, int language)
{
    // The third byte, 27 hex = 39, counts the data bytes that follow: state 1, zeros 8, language
    // 1, zeros 29. settingFrame puts the length field in characters 0-3 and these three bytes take
    // 4-9, so the state starts at 10.
    QString p = QStringLiteral("0A0027");
    p += SettingDialogue::hex2(state);
    for (int i = 1; i < 9; ++i)
        p += QStringLiteral("00");
    p += SettingDialogue::hex2(language);
    for (int i = 10; i < 39; ++i)
        p += QStringLiteral("00");
    return settingFrame(p);
}

// Character table indexed by the code the board sends, holding Unicode values. Codes map to
// themselves except 224, which becomes 3B1 hex (Greek alpha), so a test can tell a looked-up
// character from one passed through.
QList<int> table(int size)
{
    QList<int> t;
    for (int i = 0; i < size; ++i)
        t << (i == 65 ? 0x41 : i == 66 ? 0x42 : i == 224 ? 0x3B1 : i);
    return t;
}
} // namespace

// Drives SettingDialogue::handle with made-up board replies. The state passed in carries the step,
// which tells handle what request the reply belongs to, and the pending flags; the returned
// decision holds the next request and what the form has to do. A test sets step and flags, hands
// in a reply and checks both the decision and the changed state.
class TestSettingDialogue : public QObject
{
    Q_OBJECT
private slots:
    // Rows start from the step of a fresh state, the status step. The words in setup are turned
    // into flags by statusReply, and step is the one expected afterwards. Where close is true the
    // step is not compared.
    void statusReply_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("languageTaken");

        QTest::newRow("in the menu, nothing pending") << 2 << 0 << "" << "0A04" << 4 << false << false;
        QTest::newRow("key 10") << 2 << 0 << "key" << "0B000A" << 20 << false << false;
        // The waiting key is sent first and language 3 is not taken over yet, so a later status
        // reply can still bring it as new.
        QTest::newRow("new language waits for the key") << 2 << 3 << "key" << "0B000A" << 20 << false << false;
        QTest::newRow("new language taken, one request") << 2 << 3 << "" << "0A04" << 4 << false << true;
        QTest::newRow("usb return") << 5 << 0 << "usb" << "0B0400" << 24 << false << false;
        QTest::newRow("read all") << 2 << 0 << "read" << "200377000000" << 21 << false << false;
        // The value 1000 = 3E8 hex goes out as four bytes, low byte first: E8030000. Single write
        // and whole save send the same text here; the step, 31 or 41, decides what follows the
        // reply.
        QTest::newRow("write one") << 2 << 0 << "writeOne" << "200477000000E8030000" << 31 << false << false;
        QTest::newRow("write all") << 2 << 0 << "writeAll" << "200477000000E8030000" << 41 << false << false;
        QTest::newRow("factory reset") << 2 << 0 << "command" << "0B0B00" << 30 << false << false;
        QTest::newRow("counters read") << 2 << 0 << "counters" << "0B0C00000000" << 50 << false << false;
        // The counter number becomes a bit mask, low byte first: counter 3 gives 1 << 2 =
        // 04000000, counter 9 gives 1 << 8 = 00010000. Number 0 has no bit, so the flag is dropped
        // and the display is requested as usual.
        QTest::newRow("counter 3 reset") << 2 << 0 << "reset3" << "0B0C04000000" << 51 << false << false;
        QTest::newRow("counter 9 reset") << 2 << 0 << "reset9" << "0B0C00010000" << 51 << false << false;
        QTest::newRow("reset without counter") << 2 << 0 << "reset0" << "0A04" << 4 << false << false;
        QTest::newRow("key goes before usb return") << 2 << 0 << "key usb" << "0B000A" << 20 << false << false;
        QTest::newRow("left the menu") << 1 << 0 << "" << "" << 0 << true << false;
        QTest::newRow("left the menu, key waiting") << 0 << 0 << "key" << "" << 0 << true << false;
        // With a parameter page open the form stays, sends 0B0402 and waits for the reply at step
        // 24. While usb is active it closes instead.
        QTest::newRow("left with a page open") << 1 << 0 << "page" << "0B0402" << 24 << false << false;
        QTest::newRow("left with a page open during usb") << 1 << 0 << "page usbActive" << "" << 0 << true << false;
    }
    void statusReply()
    {
        QFETCH(int, state);
        QFETCH(int, language);
        QFETCH(QString, setup);
        SettingDialogueState s;
        s.boardLanguage = 0;
        s.params.reset();
        // The write rows need parameter 0 to be writable: read successfully and with its value
        // inside the range. The value equals the maximum, so the limit itself counts as inside.
        s.params.paramRead[0] = true;
        s.params.paramMax[0] = 1000;
        s.params.paramValue[0] = 1000;
        if (setup.contains(QLatin1String("key"))) {
            s.keyPending = true;
            s.pendingKey = 10;
        }
        // The word usb must stand before a space or at the end, so that usbActive, which sets
        // another flag, does not raise the pending return as well.
        s.usbReturnPending = setup.contains(QLatin1String("usb "))
                             || setup.endsWith(QLatin1String("usb"));
        s.readAllPending = setup == QLatin1String("read");
        s.writeOnePending = setup == QLatin1String("writeOne");
        s.writeAllPending = setup == QLatin1String("writeAll");
        s.paramCommandPending = setup == QLatin1String("command");
        s.countersReadPending = setup == QLatin1String("counters");
        if (setup.startsWith(QLatin1String("reset"))) {
            s.counterResetPending = true;
            s.counterResetIndex = setup.mid(5).toInt();
        }
        s.paramFullOpen = setup.contains(QLatin1String("page"));
        s.usbActive = setup.contains(QLatin1String("usbActive"));

        const SettingDecision d = SettingDialogue::handle(statusFrame(state, language), s, {});
        QTEST(d.request, "request");
        QFETCH(bool, close);
        QCOMPARE(d.close, close);
        if (!close)
            QTEST(s.step, "step");
        QTEST(d.applyLanguage, "languageTaken");
        QCOMPARE(s.boardLanguage, d.applyLanguage ? language : 0);
        // The key and the usb return stay pending until their own reply.
        QCOMPARE(s.keyPending, setup.contains(QLatin1String("key")));
        // These flags are used up by the status reply that handles them, even when nothing is
        // sent, as for reset0. One left standing would repeat its request at the next status
        // reply.
        QVERIFY(!s.counterResetPending && !s.readAllPending && !s.writeAllPending && !s.writeOnePending);
    }

    // The first language a status reply brings sets the form's language; only a later one is a
    // change (which closes the open pages). A key waiting keeps the language for a later reply,
    // which is then still the first.
    void firstLanguageIsNoChange_data()
    {
        QTest::addColumn<int>("before"); // boardLanguage before the reply; 255: none received yet
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("first");
        // Language 0 is a valid first language, so 0 cannot mean that none has been received; 255
        // does.
        QTest::newRow("first reply, Italian") << 255 << 0 << false << true << true;
        QTest::newRow("first reply, German") << 255 << 2 << false << true << true;
        QTest::newRow("first reply, a key waiting") << 255 << 2 << true << false << false;
        QTest::newRow("a later change") << 0 << 2 << false << true << false;
        QTest::newRow("the same language") << 2 << 2 << false << false << false;
    }
    void firstLanguageIsNoChange()
    {
        QFETCH(int, before);
        QFETCH(int, language);
        QFETCH(bool, key);
        SettingDialogueState s;
        s.boardLanguage = before;
        s.keyPending = key;
        s.pendingKey = 10;
        s.menuOpen = true;
        SettingDecision d = SettingDialogue::handle(statusFrame(2, language), s, {});
        QTEST(d.applyLanguage, "taken");
        QTEST(d.firstLanguage, "first");
        if (key) {
            // The key's reply, then the next status reply takes the language, as the first.
            SettingDialogue::handle(QStringLiteral("0000"), s, {});
            d = SettingDialogue::handle(statusFrame(2, language), s, {});
            QVERIFY(d.applyLanguage);
            QVERIFY(d.firstLanguage);
        }
        // This holds for the row with a later change too: handle reports the language and leaves
        // menuOpen alone, so closing the pages is up to its caller.
        QVERIFY(s.menuOpen);
    }

    // Steps 20, 24 and 51 return to the status request 0A00 at step 0. Step 30 sends nothing and
    // has a timer started instead. Step 31 rereads the parameters, and an unknown step stays as it
    // is.
    void replyOfAnswerSteps_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("nextStep");
        QTest::newRow("key answered") << 20 << "0A00" << 0;
        QTest::newRow("usb return answered") << 24 << "0A00" << 0;
        QTest::newRow("counter reset answered") << 51 << "0A00" << 0;
        QTest::newRow("factory reset: wait for the timer") << 30 << "" << 30;
        QTest::newRow("single write: read all") << 31 << "200377000000" << 21;
        QTest::newRow("unknown step: dropped") << 99 << "" << 99;
    }
    void replyOfAnswerSteps()
    {
        QFETCH(int, step);
        SettingDialogueState s;
        s.step = step;
        // Both flags are raised in all rows to show that an answer clears just its own: step 20
        // the key, step 24 the usb return. keyInFlight marks the pending key as the one already
        // sent.
        s.keyPending = s.usbReturnPending = true;
        s.keyInFlight = true;
        // Starting at 7 shows that the read after a single write begins again at parameter 0 and
        // does not carry on from the old index.
        s.params.paramIndex = 7;
        const SettingDecision d = SettingDialogue::handle(settingFrame(QStringLiteral("0B0000")), s, {});
        QTEST(d.request, "request");
        QTEST(s.step, "nextStep");
        QCOMPARE(d.startReadParTimer, step == 30);
        QCOMPARE(d.startReadDecTimer, step == 51);
        QCOMPARE(s.keyPending, step != 20);
        QCOMPARE(s.usbReturnPending, step != 24);
    }

    void displayLines_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("tableSize");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("table characters") << "0A0003" "4142E0" "00" << 256 << QStringLiteral("AB\u03B1") << "";
        // The table ends at 99, so code E0 = 224 has no entry and serves as the Unicode value
        // itself, U+00E0.
        QTest::newRow("code beyond a short table") << "0A0003" "4142E0" "00" << 100 << QStringLiteral("AB\u00E0") << "";
        QTest::newRow("two lines") << "0A0002" "4142" "01" "43" << 0 << "AB" << "C";
        // The count promises two characters and the payload holds one: the missing one reads as
        // code 0 and stays in the text as a null character.
        QTest::newRow("lines beyond the reply") << "0A0002" "41" << 0 << QStringLiteral("A\u0000") << "";
        QTest::newRow("empty") << "0A00" << 0 << "" << "";
    }
    void displayLines()
    {
        QFETCH(QString, payload);
        QFETCH(int, tableSize);
        SettingDialogueState s;
        s.step = 4;
        const SettingDecision d = SettingDialogue::handle(settingFrame(payload), s, table(tableSize));
        QVERIFY(d.showDisplay);
        QTEST(d.line1, "line1");
        QTEST(d.line2, "line2");
        QCOMPARE(d.request, QStringLiteral("0A00"));
    }

    // A key pressed while the previous key's request is on its way is sent after its reply.
    void keyPressedWhileTheLastKeyIsOnItsWay()
    {
        SettingDialogueState s;
        s.boardLanguage = 0;
        // Key 10 is pressed between the request for key 1 and its reply. That reply must leave
        // keyPending set, or key 10 would be lost; the next status reply sends it, and its own
        // reply then clears the flag.
        SettingDialogue::pressKey(s, 1);
        QCOMPARE(SettingDialogue::handle(statusFrame(2, 0), s, {}).request, QStringLiteral("0B0001"));
        SettingDialogue::pressKey(s, 10);
        QCOMPARE(SettingDialogue::handle(settingFrame("0B0000"), s, {}).request, QStringLiteral("0A00"));
        QVERIFY(s.keyPending);
        QCOMPARE(SettingDialogue::handle(statusFrame(2, 0), s, {}).request, QStringLiteral("0B000A"));
        QCOMPARE(SettingDialogue::handle(settingFrame("0B0000"), s, {}).request, QStringLiteral("0A00"));
        QVERIFY(!s.keyPending);
        QCOMPARE(SettingDialogue::handle(statusFrame(2, 0), s, {}).request, QStringLiteral("0A04"));
    }

    // A key or usb return waiting when the display reply arrives goes out at once, without the
    // status request 0A00 in between, which saves one exchange.
    void displayThenKeyOrUsb()
    {
        SettingDialogueState s;
        s.step = 4;
        s.keyPending = true;
        s.pendingKey = 3;
        QCOMPARE(SettingDialogue::handle(settingFrame("0A0000"), s, {}).request, QStringLiteral("0B0003"));
        QCOMPARE(s.step, 20);
        s = SettingDialogueState();
        s.step = 4;
        s.usbReturnPending = true;
        QCOMPARE(SettingDialogue::handle(settingFrame("0A0000"), s, {}).request, QStringLiteral("0B0400"));
        QCOMPARE(s.step, 24);
    }

    // After 2003 come a status byte, 00 for success, and minimum, maximum and value of four bytes,
    // low byte first. Rows that store nothing expect what reset() left: 0, 150 and 0.
    void parameterReply_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        const QString f = QStringLiteral("2003");
        // The low 16 bits are taken as signed here: FFF6 hex is -10 and FFFE hex is -2. The next
        // row sends the same FEFF for index 15, which is unsigned, and gets 65534.
        QTest::newRow("index 16 signed") << 16 << settingFrame(f + "00" "F6FF0000" "0A000000" "FEFF0000") << true << -10 << 10 << -2;
        QTest::newRow("index 15 unsigned") << 15 << settingFrame(f + "00" "00000000" "FFFF0000" "FEFF0000") << true << 0 << 65535 << 65534;
        // As 32-bit numbers the fields are FFFFFFF6, 80000000 and FFFFFFFE hex. Such large ones
        // are stored as 0, not as negative numbers.
        QTest::newRow("above 7FFFFFFF") << 16 << settingFrame(f + "00" "F6FFFFFF" "00000080" "FEFFFFFF") << true << 0 << 0 << 0;
        QTest::newRow("refused") << 5 << settingFrame(f + "01" "01000000" "02000000" "03000000") << false << 0 << 150 << 0;
        QTest::newRow("short reply reads 0") << 5 << settingFrame(f + "00" "0100") << true << 1 << 0 << 0;
        QTest::newRow("link reset") << 5 << "RESET COM" << false << 0 << 150 << 0;
    }
    void parameterReply()
    {
        QFETCH(int, index);
        QFETCH(QString, reply);
        SettingDialogueState s;
        s.params.reset();
        s.step = 21;
        s.params.paramIndex = index;
        const SettingDecision d = SettingDialogue::handle(reply, s, {});
        QTEST(s.params.paramRead[index], "stored");
        QTEST(s.params.paramMin[index], "min");
        QTEST(s.params.paramMax[index], "max");
        QTEST(s.params.paramValue[index], "value");
        // The loop goes on whatever the reply held.
        QCOMPARE(s.params.paramIndex, index + 1);
        // The next index is requested after a refusal too, so one bad parameter cannot stop the
        // loading of the others.
        QCOMPARE(d.request, WaterParams::readRequest(index + 1));
        QCOMPARE(s.step, 21);
    }

    // The loop requests one index more than it stores: after 62 comes a read of 63, whose reply
    // has no slot and must not overwrite parameter 62, so its 9 may not replace the 3. That reply
    // ends the loop and starts the counter read.
    void readLoopEndsAfterIndex63()
    {
        SettingDialogueState s;
        s.params.reset();
        s.step = 21;
        s.params.paramIndex = 62;
        SettingDecision d = SettingDialogue::handle(settingFrame("200300" "01000000" "05000000" "03000000"), s, {});
        QCOMPARE(d.request, QStringLiteral("20038F001400"));
        QCOMPARE(s.params.paramValue[62], 3);
        d = SettingDialogue::handle(settingFrame("200300" "09000000" "09000000" "09000000"), s, {});
        QVERIFY(d.paramsLoaded);
        QCOMPARE(d.request, QStringLiteral("0B0C00000000"));
        QCOMPARE(s.step, 50);
        QCOMPARE(s.params.paramValue[62], 3);
    }

    void requestTexts_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("expected");
        // Up to index 22 the number is 77 hex plus the index: 5 gives 7C, 22 gives 8D. Indexes 23
        // and 30 share 8E and differ in the second field, 30 - 23 = 7. Index 62 has 8F and 13 hex
        // = 19.
        QTest::newRow("read 0") << WaterParams::readRequest(0) << "200377000000";
        QTest::newRow("read 5") << WaterParams::readRequest(5) << "20037C000000";
        QTest::newRow("read 22") << WaterParams::readRequest(22) << "20038D000000";
        QTest::newRow("read 23") << WaterParams::readRequest(23) << "20038E000000";
        QTest::newRow("read 30") << WaterParams::readRequest(30) << "20038E000700";
        QTest::newRow("read 62") << WaterParams::readRequest(62) << "20038F001300";
        // 300 is 12C hex, sent as 2C010000. Negative values go out as 32-bit two's complement: -10
        // is FFFFFFF6, sent as F6FFFFFF.
        QTest::newRow("write 5 = 300") << WaterParams::writeRequest(5, 300) << "20047C0000002C010000";
        QTest::newRow("write 16 = -10") << WaterParams::writeRequest(16, -10) << "200487000000F6FFFFFF";
        QTest::newRow("reset counter 1") << SettingDialogue::counterResetRequest(1) << "0B0C01000000";
        QTest::newRow("reset counter 9") << SettingDialogue::counterResetRequest(9) << "0B0C00010000";
        QTest::newRow("key 10") << SettingDialogue::keyRequest(10) << "0B000A";
    }
    void requestTexts()
    {
        QFETCH(QString, request);
        QTEST(request, "expected");
    }

    // A save writes only parameters whose read succeeded since the menu opened, and of those
    // none that the board reported outside its range unless the technician set a new value,
    // nor one whose range the board cannot hold. Only failed reads are reported as not saved.
    void writeAllSkipsUnreadParameters_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("unread");
        QTest::addColumn<QList<int>>("outside");    // reported 2000, above its maximum of 1000
        QTest::addColumn<QList<int>>("touched");    // set to 500 by the technician
        QTest::addColumn<QList<int>>("upsideDown"); // minimum 10, maximum 5
        QTest::addColumn<QList<int>>("notWritten");
        QList<int> all;
        for (int i = 0; i < WaterParams::kCount; ++i)
            all << i;
        const QList<int> none;
        QTest::newRow("all read, from 0") << 0 << none << none << none << none << none;
        QTest::newRow("all read, page B") << 23 << none << none << none << none << none;
        QTest::newRow("one refused") << 0 << QList<int>{7} << none << none << none << QList<int>{7};
        QTest::newRow("first and last refused") << 0 << QList<int>{0, 62} << none << none << none << QList<int>{0, 62};
        QTest::newRow("nothing read") << 23 << all << none << none << none << all;
        QTest::newRow("untouched above its range") << 0 << none << QList<int>{8, 62} << none << none << QList<int>{8, 62};
        QTest::newRow("touched back into its range") << 0 << none << QList<int>{8} << QList<int>{8} << none << none;
        QTest::newRow("minimum above maximum") << 0 << none << none << none << QList<int>{5} << QList<int>{5};
        // A new value from the technician lifts the block on a value outside its range, but not on
        // a minimum above the maximum, where no value fits.
        QTest::newRow("minimum above maximum, pressed") << 0 << none << none << QList<int>{5} << QList<int>{5} << QList<int>{5};
        QTest::newRow("refused and outside") << 23 << QList<int>{30} << QList<int>{31} << none << none << QList<int>{30, 31};
    }
    void writeAllSkipsUnreadParameters()
    {
        QFETCH(int, from);
        QFETCH(QList<int>, unread);
        QFETCH(QList<int>, outside);
        QFETCH(QList<int>, touched);
        QFETCH(QList<int>, upsideDown);
        QFETCH(QList<int>, notWritten);
        SettingDialogueState s;
        s.params.reset();
        for (int i = 0; i < WaterParams::kCount; ++i) {
            s.params.paramRead[i] = !unread.contains(i);
            s.params.paramMax[i] = 1000;
            // i * 3 is 186 at most, inside 0 to 1000, and differs for each index, so a value sent
            // under the wrong index is noticed.
            s.params.paramValue[i] = outside.contains(i) ? 2000 : i * 3;
            if (upsideDown.contains(i)) {
                s.params.paramMin[i] = 10;
                s.params.paramMax[i] = 5;
            }
            if (touched.contains(i))
                s.params.edit(i, 500);
        }
        QStringList expected;
        QList<int> skipped;
        for (int i = from; i < WaterParams::kCount; ++i) {
            if (!notWritten.contains(i))
                expected << WaterParams::writeRequest(i, s.params.paramValue[i]);
            if (unread.contains(i))
                skipped << i;
        }
        s.params.paramIndex = from;
        s.writeAllPending = true;
        QStringList sent;
        QString request = SettingDialogue::handle(statusFrame(2, 255), s, {}).request;
        // Plays the board, answering writes until another request comes. The limit ends the loop
        // after 64 writes, one more than the 63 parameters, so a save that never stops fails the
        // comparison and does not hang.
        while (request.startsWith(QLatin1String("2004")) && sent.size() <= 63) {
            sent << request;
            request = SettingDialogue::handle(settingFrame("200400"), s, {}).request;
        }
        QCOMPARE(sent, expected);
        QCOMPARE(request, QStringLiteral("200377000000")); // then the whole read loop from 0
        QCOMPARE(s.step, 21);
        QCOMPARE(s.params.skipped, skipped);
        // A read gives the board's value back its say: the technician's mark goes with it.
        for (int i : touched) {
            s.params.paramIndex = i;
            // 2000 lies above the maximum of 1000, so a technician's mark left standing would let
            // the value pass as writable.
            s.params.storeRead(true, 0, 1000, 2000);
            QVERIFY(!s.params.writable(i));
        }
    }

    void countersReply()
    {
        // n = 12: nine bytes kept, 16-bit fields from character 34, 32-bit fields from 82.
        QString p = QStringLiteral("0B000C");
        for (int i = 0; i < 12; ++i)
            p += SettingDialogue::hex2(i + 1);
        // The twelve bytes take characters 10-33 and these two-byte fields 34-81. Bytes count from
        // 1, words from 10 and longs from 100, so a field read from the wrong group is recognised.
        for (int i = 0; i < 12; ++i)
            p += SettingDialogue::hex2(i + 10) + QStringLiteral("00");
        for (int i = 0; i < 11; ++i)
            p += SettingDialogue::hex2(i + 100) + QStringLiteral("000000");
        // The last 32-bit field lies beyond the end of the answer: it reads 0.
        SettingDialogueState s;
        s.step = 50;
        const SettingDecision d = SettingDialogue::handle(settingFrame(p).chopped(4), s, {});
        QVERIFY(d.countersLoaded);
        QCOMPARE(s.counterBytes[0], 1);
        QCOMPARE(s.counterBytes[8], 9);
        QCOMPARE(s.counterWords.size(), 12);
        QCOMPARE(s.counterWords.first(), 10);
        QCOMPARE(s.counterWords.last(), 21);
        QCOMPARE(s.counterLongs.size(), 12);
        QCOMPARE(s.counterLongs.first(), 100);
        QCOMPARE(s.counterLongs.at(10), 110);
        QCOMPARE(s.counterLongs.last(), 0);
        QCOMPARE(d.request, QStringLiteral("0B0D"));
        QCOMPARE(s.step, 52);
    }

    // After the status byte come the number of washes and five bytes for each, then the same for
    // the sanitisings. The five are day, month, year, hour and minute: 07 03 15 0E 05 is 07/03/21
    // 14:05.
    void logReply_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("washing");
        QTest::addColumn<QStringList>("sanitising");
        QTest::addColumn<bool>("read");
        QTest::newRow("one of each") << "0B00" "01" "0703150E05" "01" "1F0C170000" "00"
                                     << QStringList{"07/03/21 14:05"} << QStringList{"31/12/23 00:00"} << true;
        // An entry starting with 0 is left out of the list, yet its five bytes are passed over;
        // otherwise the sanitising count would be read from the wrong place.
        QTest::newRow("second wash starts with 0") << "0B00" "02" "0703150E05" "0000000000" "01" "0102030405" "00"
                                                   << QStringList{"07/03/21 14:05"} << QStringList{"01/02/03 04:05"} << true;
        QTest::newRow("count beyond the answer") << "0B00" "05" "0703150E05"
                                                 << QStringList{"07/03/21 14:05"} << QStringList{} << true;
        QTest::newRow("refused") << "0B01" "01" "0703150E05" "00" << QStringList{} << QStringList{} << false;
        QTest::newRow("none") << "0B00" "00" "00" << QStringList{} << QStringList{} << true;
    }
    void logReply()
    {
        QFETCH(QString, payload);
        SettingDialogueState s;
        s.step = 52;
        const SettingDecision d = SettingDialogue::handle(settingFrame(payload), s, {});
        QTEST(d.logsRead, "read");
        QTEST(d.washing, "washing");
        QTEST(d.sanitising, "sanitising");
        // This holds for a refused reply too, so a missing log cannot keep the form disabled.
        QVERIFY(d.enableForm);
        QCOMPARE(d.request, QStringLiteral("0A00"));
    }

    void versions_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QStringList>("slaves");
        // 34 12 is 1234 hex: the low twelve bits, 234 hex = 564, are the number, the top four, 1,
        // give the letter B counted from A, and the next byte 02 gives C. 05 and 11 hex become 005
        // and 017.
        QTest::newRow("master") << 8 << "08000800003412020005110000" << "07" << "Master FW0564BC_005_017" << QStringList{};
        QTest::newRow("master letter P") << 8 << "080008000001F0000000000000" << "07" << "Master FW0001PA_000_000" << QStringList{};
        // F000 hex has 0 in its low twelve bits, so no master line is made and the slave request
        // 07 is left out as well.
        QTest::newRow("master code 0") << 8 << "080008000000F0020005110000" << "0A04" << "" << QStringList{};
        // A slave takes eight bytes: 2D 01 is 12D hex = 301 with top bits 0 for A, 02 gives C,
        // then 001 and 007.
        QTest::newRow("two slaves") << 7 << "0700" "2D01020107000000" "2E01030208000000" << "0A04" << ""
                                    << QStringList{"Slave 1 FW0301AC_001_007", "Slave 2 FW0302AD_002_008"};
        QTest::newRow("slaves refused") << 7 << "0701" "2D01020107000000" << "0A04" << "" << QStringList{};
    }
    void versions()
    {
        QFETCH(int, step);
        QFETCH(QString, payload);
        SettingDialogueState s;
        s.step = step;
        const SettingDecision d = SettingDialogue::handle(settingFrame(payload), s, {});
        QTEST(d.request, "request");
        QTEST(d.masterLine, "master");
        QTEST(d.slaveLines, "slaves");
        // The identity is written when at least one slave version came in. The exchange is over
        // once the display request follows, which is not so after a master reply that leads on to
        // 07.
        QCOMPARE(d.writeIdentity, !d.slaveLines.isEmpty());
        QCOMPARE(d.versionsDone, d.request == QLatin1String("0A04"));
    }

    // The link's adapter reset at a status step reads as state 0: the form closes.
    void linkResetAtStatus()
    {
        SettingDialogueState s;
        s.boardLanguage = 2;
        const SettingDecision d = SettingDialogue::handle(QStringLiteral("RESET COM"), s, {});
        QVERIFY(d.close);
    }
};

VM_TEST_MAIN(TestSettingDialogue)
#include "tst_settingdialogue.moc"
