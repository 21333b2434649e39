// The maintenance form's rules without a screen: the board's answers, the dialogue's steps,
// paging, groups, the map's cells and colours, and the text readers.
#include "maintenancedialogue.h"
#include "maintenancegroups.h"
#include "maintenancemap.h"
#include "maintenancepaging.h"
#include "maintenancereply.h"
#include "maintenancetexts.h"
#include "testenvironment.h"

#include <QtTest>

namespace {
// The hex text of a frame as the link hands it on: length field, payload, sum.
QString frame(const QByteArray &payload)
{
    // The length counts the payload alone, low byte first: an 11-byte payload gives 0B00. In the
    // hex text the payload therefore starts at character 4, and payload byte n at character 4 +
    // 2n.
    QByteArray length;
    length.append(char(payload.size() & 0xFF));
    length.append(char(payload.size() >> 8));
    // The two sum bytes are always zero here, so the expected values in these tests must be
    // reached without a matching sum.
    return QString::fromLatin1((length + payload + QByteArray(2, '\0')).toHex().toUpper());
}

// A mask answer with byte values at the fifteen mask places and the skipped byte.
QString maskFrame(const QList<int> &maskBytes, int skipped = 0)
{
    // Four leading bytes put the first mask byte at characters 12-13. Mask bytes 0 to 5 fill
    // characters 12 to 23, the skipped byte 24-25, and mask bytes 6 to 14 characters 26 to 43.
    // Places the caller does not give are filled with 0.
    QByteArray p = QByteArray::fromHex("0A001100");
    for (int k = 0; k < 6; ++k)
        p.append(char(k < maskBytes.size() ? maskBytes.at(k) : 0));
    p.append(char(skipped));
    for (int k = 6; k < 15; ++k)
        p.append(char(k < maskBytes.size() ? maskBytes.at(k) : 0));
    return frame(p);
}

QString statusFrame(int mode, int language, int word)
{
    // By the 4 + 2n rule the mode is at characters 10-11, the language at 28-29 and the word at
    // 32-35, low byte first.
    QByteArray p(20, '\0');
    p[0] = 0x0A;
    p[3] = char(mode);
    p[12] = char(language);
    p[14] = char(word & 0xFF);
    p[15] = char(word >> 8);
    return frame(p);
}

QString displayFrame(const QByteArray &l1, const QByteArray &l2)
{
    // Each line follows its own one-byte length, so the place of the second length depends on the
    // first line. Length 1 is at characters 8-9 and its text starts at 10; with "MANUT" length 2
    // moves to 20-21.
    QByteArray p = QByteArray::fromHex("0A00");
    p.append(char(l1.size()));
    p += l1;
    p.append(char(l2.size()));
    p += l2;
    return frame(p);
}
} // namespace

using Ints = QList<int>;
// QTest::addColumn and QFETCH carry values through QVariant, which needs this declaration for the
// Looks column in subButtons_data. It has to stand at global scope.
Q_DECLARE_METATYPE(MaintenanceMap::Looks)

class TestMaintenanceLogic : public QObject
{
    Q_OBJECT
private slots:
    // ---- answers ------------------------------------------------------------------------------
    void enabledFunctions_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Ints>("functions");
        // Bit b of mask byte k stands for function 8k + b + 1, with bit 0 the lowest. 0x81 in byte
        // 0 has bits 0 and 7 set, which gives functions 1 and 8.
        QTest::newRow("first byte, bits 0 and 7") << maskFrame({0x81}) << Ints{1, 8};
        QTest::newRow("byte 5 is functions 41-48") << maskFrame({0, 0, 0, 0, 0, 0x01}) << Ints{41};
        // All eight bits are set in the byte between mask bytes 5 and 6. A reader that ran
        // straight through would report functions 49 to 56 here.
        QTest::newRow("the byte at 24-25 enables nothing") << maskFrame({}, 0xFF) << Ints{};
        QTest::newRow("byte 6 follows the gap: function 49") << maskFrame({0, 0, 0, 0, 0, 0, 0x01}) << Ints{49};
        // Byte 14, bit 7: 8 * 14 + 7 + 1 = 120, the highest number the fifteen bytes can give.
        QTest::newRow("top bit of the last byte: 120 alone")
            << maskFrame({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}) << Ints{120};
        // Five full bytes give 1 to 40 and bit 0 of byte 5 gives 41. The result is expected in
        // rising order, since the lists are compared element by element.
        QTest::newRow("functions 1-41 and 120")
            << maskFrame({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})
            << [] { Ints l; for (int i = 1; i <= 41; ++i) l << i; return l << 120; }();
        // This text is not hex and, with nine characters, ends before the mask starts at character
        // 12. It must yield an empty list and no error.
        QTest::newRow("link reset notice") << QStringLiteral("RESET COM") << Ints{};
        // Fourteen characters keep just the first mask byte, 02, whose bit 1 is function 2.
        QTest::newRow("short answer: missing bytes read 0") << maskFrame({0x02}).left(14) << Ints{2};
    }
    void enabledFunctions()
    {
        QFETCH(QString, reply);
        QFETCH(Ints, functions);
        QCOMPARE(MaintenanceReply::enabledFunctions(reply), functions);
    }

    void statusFields_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("word");
        QTest::newRow("maintenance, English, give back") << statusFrame(1, 1, 0x0800) << 1 << 1 << 0x0800;
        // 0x1234 travels as the characters 3412, so a reader that took the high byte first would
        // give 0x3412.
        QTest::newRow("low byte first") << statusFrame(1, 0, 0x1234) << 1 << 0 << 0x1234;
        // Nine characters end before the mode at 10-11, so the mode reads 0. The dialogue test
        // relies on this: there the same notice closes the form.
        QTest::newRow("reset notice reads mode 0") << QStringLiteral("RESET COM") << 0 << 0 << 0;
        QTest::newRow("lower-case hex") << statusFrame(1, 2, 0xAB00).toLower() << 1 << 2 << 0xAB00;
        // The cut keeps characters 0 to 11, so the mode is still whole. The language sent as 3 and
        // the word sent as 0x0800 are lost and read 0.
        QTest::newRow("torn after the mode") << statusFrame(1, 3, 0x0800).left(12) << 1 << 0 << 0;
    }
    void statusFields()
    {
        QFETCH(QString, reply);
        const MaintenanceReply::Status s = MaintenanceReply::status(reply);
        QTEST(s.mode, "mode");
        QTEST(s.language, "language");
        QTEST(s.statusWord, "word");
    }

    void displayLines_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("two lines") << displayFrame("MANUT", "OK") << "MANUT" << "OK";
        // With nothing between them, the second length directly follows the first: characters 8-9
        // hold 00 and 10-11 hold 02.
        QTest::newRow("empty line 1: len2 at 10-11") << displayFrame("", "L2") << "" << "L2";
        QTest::newRow("code 92 through the table") << displayFrame("\x5c", "") << QString(QChar(162)) << "";
        QTest::newRow("reset notice blanks both") << "RESET COM" << "" << "";
        // The length says 6, but 16 characters hold only three bytes of text, 10 to 15. The line
        // ends there, and the second line, whose length is gone, is empty.
        QTest::newRow("torn: a line stops at the end") << displayFrame("ABCDEF", "XY").left(16) << "ABC" << "";
    }
    void displayLines()
    {
        QFETCH(QString, reply);
        QList<int> lcd;
        // The table maps each code to itself except 92, so ordinary letters pass unchanged and the
        // one altered code shows that the reader goes through the table.
        for (int i = 0; i < 256; ++i)
            lcd << (i == 92 ? 162 : i);
        QString l1, l2;
        MaintenanceReply::displayLines(reply, lcd, &l1, &l2);
        QTEST(l1, "line1");
        QTEST(l2, "line2");
    }

    void functionRequest_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("request");
        // The function number is written as two upper-case hex digits with a leading zero: 15
        // becomes 0F and 120 becomes 78.
        QTest::newRow("15") << 15 << "0B000F";
        QTest::newRow("120") << 120 << "0B0078";
        QTest::newRow("1") << 1 << "0B0001";
    }
    void functionRequest()
    {
        QFETCH(int, function);
        QTEST(MaintenanceReply::functionRequest(function), "request");
    }

    // ---- dialogue -----------------------------------------------------------------------------
    // Each row: the replies in order (with a press before a reply marked "press N:"), and the
    // requests sent after each.
    void dialogue_data()
    {
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("release");
        const QString mask = maskFrame({0x01});
        const QString st = statusFrame(1, 0, 0);
        const QString disp = displayFrame("A", "B");
        // The request that start returns is checked separately, so the lists begin with the one
        // sent after the mask. Each reply yields one request: the mask leads to 0A00, a status to
        // 0A04 and a display back to 0A00.
        QTest::newRow("poll and display alternate")
            << QStringList{mask, st, disp, st} << QStringList{"0A00", "0A04", "0A00", "0A04"} << "none";
        // The press adds no request of its own. It takes the place of the 0A04 due after the
        // status, and the answer to it leads back to 0A00, so the display is asked for one round
        // later.
        QTest::newRow("a press goes out after the status")
            << QStringList{mask, "press 15", st, "0B ack", st} << QStringList{"0A00", "0B000F", "0A00", "0A04"} << "none";
        // Here the press takes the place of the 0A00 due after the display. Whichever reply it
        // follows, the dialogue resumes with the status request.
        QTest::newRow("a press goes out after the display")
            << QStringList{mask, st, "press 120", disp, "ack"} << QStringList{"0A00", "0A04", "0B0078", "0A00"} << "none";
        // Only one press is remembered: 7 overwrites 3 before the status arrives, and function 3
        // is never sent.
        QTest::newRow("two presses: the second only")
            << QStringList{mask, "press 3", "press 7", st} << QStringList{"0A00", "0B0007"} << "none";
        // On both kinds of release the next request is 0A00, not 0A04, so the polling of the
        // status goes on and no display is requested.
        QTest::newRow("mode 0 closes") << QStringList{mask, statusFrame(0, 0, 0)} << QStringList{"0A00", "0A00"} << "close";
        QTest::newRow("bit 0x0800 hides") << QStringList{mask, statusFrame(1, 0, 0x0800)} << QStringList{"0A00", "0A00"} << "hide";
        // The notice arrives where a status is due, reads as mode 0 and therefore closes, just as
        // a real mode 0 does.
        QTest::newRow("reset notice in step 0 closes") << QStringList{mask, "RESET COM"} << QStringList{"0A00", "0A00"} << "close";
        // Replies are told apart by their place in the sequence, not by content. The first status
        // is taken as the mask and answered with 0A00; only the second is read as a status.
        QTest::newRow("first answer is always the mask")
            << QStringList{st, st} << QStringList{"0A00", "0A04"} << "none";
    }
    void dialogue()
    {
        QFETCH(QStringList, replies);
        QFETCH(QStringList, requests);
        QFETCH(QString, release);
        MaintenanceDialogue d;
        QCOMPARE(d.start(), QStringLiteral("0A09"));
        QStringList sent;
        QString released = QStringLiteral("none");
        for (const QString &r : replies) {
            // A press only records the function and has no outcome, so it must not add an entry to
            // sent. The number starts at character 6, after "press " with its blank.
            if (r.startsWith(QLatin1String("press "))) {
                d.press(r.mid(6).toInt());
                continue;
            }
            const MaintenanceDialogue::Outcome o = d.onReply(r, {});
            sent << o.request;
            // A later reply without a release does not reset the value, so released holds the last
            // close or hide of the whole row.
            if (o.release == MaintenanceDialogue::Release::Close)
                released = QStringLiteral("close");
            else if (o.release == MaintenanceDialogue::Release::Hide)
                released = QStringLiteral("hide");
        }
        QCOMPARE(sent, requests);
        QCOMPARE(released, release);
    }

    void languageWaitsForPendingFunction()
    {
        MaintenanceDialogue d;
        d.start();
        d.onReply(maskFrame({}), {});
        // Language 0 is reported although it is the lowest value, so no language may count as
        // known before the first status. -1 means there is nothing to change.
        QCOMPARE(d.onReply(statusFrame(1, 0, 0), {}).newLanguage, 0); // first status: applied
        d.onReply(displayFrame("", ""), {});
        QCOMPARE(d.onReply(statusFrame(1, 0, 0), {}).newLanguage, -1); // same language: nothing
        d.onReply(displayFrame("", ""), {});
        d.press(4);
        // The status brings a new language while function 4 is waiting. The function goes out and
        // the language is held back.
        const MaintenanceDialogue::Outcome held = d.onReply(statusFrame(1, 1, 0), {});
        QCOMPARE(held.newLanguage, -1);
        QCOMPARE(held.request, QStringLiteral("0B0004"));
        d.onReply(QStringLiteral("ack"), {});
        // The held language must not have been stored as the current one. Otherwise this second
        // status with language 1 would look unchanged and give -1, and the change would be lost.
        QCOMPARE(d.onReply(statusFrame(1, 1, 0), {}).newLanguage, 1);
    }

    // ---- paging -------------------------------------------------------------------------------
    void pages_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("previous");
        QTest::newRow("39: one page") << false << 0 << 39 << 0 << 39 << false << false;
        // The arrow depends on the page being full, not on items being left over. Exactly 40 items
        // therefore offer a next page that turns out empty, with start and end both 40.
        QTest::newRow("40: page 0 full, arrow") << false << 0 << 40 << 0 << 40 << true << false;
        QTest::newRow("40: page 1 empty") << false << 1 << 40 << 40 << 40 << false << true;
        QTest::newRow("42: page 1 has two") << false << 1 << 42 << 40 << 42 << false << true;
        QTest::newRow("80: page 1 full, arrow") << false << 1 << 80 << 40 << 80 << true << true;
        // Page 2 is full as well, since 80 + 40 = 120, but it is the last plain page and so has no
        // next arrow.
        QTest::newRow("120: page 2") << false << 2 << 120 << 80 << 120 << false << true;
        // Page 5 is brought down to page 2 before the range is worked out, so the result equals
        // the row above.
        QTest::newRow("page above the last is the last") << false << 5 << 120 << 80 << 120 << false << true;
        // With groups a page holds 28 items, and the same rule applies: 27 give no arrow, 28 give
        // one.
        QTest::newRow("group of 27") << true << 0 << 27 << 0 << 27 << false << false;
        QTest::newRow("group of 28: arrow") << true << 0 << 28 << 0 << 28 << true << false;
        QTest::newRow("group of 28: page 1 empty") << true << 1 << 28 << 28 << 28 << false << true;
        QTest::newRow("group page 3 of 112") << true << 3 << 112 << 84 << 112 << true << true;
        // Page 4 starts at 4 * 28 = 112 and would end at 140. Neither that nor the size of 200
        // counts beyond 120, and as the last group page it has no next arrow.
        QTest::newRow("group page 4 stops at 120") << true << 4 << 200 << 112 << 120 << false << true;
    }
    void pages()
    {
        QFETCH(bool, groups);
        QFETCH(int, page);
        QFETCH(int, size);
        const MaintenancePaging::Range r = MaintenancePaging::page(groups, page, size);
        QTEST(r.start, "start");
        QTEST(r.end, "end");
        QTEST(r.next, "next");
        QTEST(r.previous, "previous");
    }

    void arrows_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        // -1 stands for no such page. The last page is 2 without groups and 4 with them, matching
        // the ranges in pages_data.
        QTest::newRow("plain 0") << false << 0 << 1 << -1;
        QTest::newRow("plain 2: last") << false << 2 << -1 << 1;
        QTest::newRow("groups 3") << true << 3 << 4 << 2;
        QTest::newRow("groups 4: last") << true << 4 << -1 << 3;
        QTest::newRow("groups 0: first") << true << 0 << 1 << -1;
    }
    void arrows()
    {
        QFETCH(bool, groups);
        QFETCH(int, page);
        QTEST(MaintenancePaging::nextPage(page, groups), "next");
        QTEST(MaintenancePaging::previousPage(page, groups), "previous");
    }

    void grid_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("k");
        QTest::addColumn<QRect>("caption");
        QTest::addColumn<QRect>("button");
        QTest::newRow("first function") << 0 << 0 << QRect(145, 273, 390, 60) << QRect(65, 274, 250, 58);
        QTest::newRow("function 2, right column") << 0 << 1 << QRect(634, 273, 390, 60) << QRect(554, 274, 250, 58);
        // k counts from 0, two items to a row: 39 is row 39 / 2 = 19, right column, because 39 is
        // odd. The right column lies 489 further right, and each row 68 further down.
        QTest::newRow("function row 19") << 0 << 39 << QRect(634, 273 + 68 * 19, 390, 60) << QRect(554, 274 + 68 * 19, 250, 58);
        // The third group item has k = 2, so row 1, left column: 273 + 68 = 341 for the caption
        // and 274 + 68 = 342 for the button.
        QTest::newRow("group item 3") << 1 << 2 << QRect(145, 341, 390, 60) << QRect(65, 342, 250, 58);
        // The functions of a group start at y 690, below the group items. Twelve items take six
        // rows, and on the 68 step the last of these ends at 273 + 340 + 60 = 673.
        QTest::newRow("group function 1") << 2 << 0 << QRect(145, 690, 390, 60) << QRect(65, 686, 250, 58);
    }
    void grid()
    {
        QFETCH(int, item);
        QFETCH(int, k);
        // The column holds plain numbers, so the rows depend on the enumerators' values: 0 for
        // functions, 1 for group items, 2 for group functions. Reordering the enum changes what
        // each row tests.
        const auto it = static_cast<MaintenancePaging::Item>(item);
        QTEST(MaintenancePaging::captionRect(it, k), "caption");
        QTEST(MaintenancePaging::buttonRect(it, k), "button");
    }

    // ---- groups -------------------------------------------------------------------------------
    void groupFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Ints>("enabled");
        QTest::addColumn<Ints>("group1");
        QTest::addColumn<Ints>("group12");
        // 81 stays although it is not in the enabled list, 3 is dropped because it is not enabled,
        // and the empty field stops the reading. So 5 is missing although it is enabled.
        QTest::newRow("empty field ends, disabled dropped") << QStringList{"81;3;;5"} << Ints{5} << Ints{81} << Ints{};
        // Text that is no number counts as function 0, which is never shown, but unlike an empty
        // field it does not stop the line: 2 and 7 still follow.
        QTest::newRow("not a number is function 0") << QStringList{"x;2;7"} << Ints{2, 7} << Ints{2, 7} << Ints{};
        QTest::newRow("out of range is no function") << QStringList{"200;-3;120"} << Ints{} << Ints{120} << Ints{};
        QTest::newRow("thirteenth line ignored")
            << QStringList{"1", "", "", "", "", "", "", "", "", "", "", "90", "91"} << Ints{1} << Ints{1} << Ints{90};
    }
    void groupFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(Ints, enabled);
        const MaintenanceGroups::Lists g = MaintenanceGroups::parse(lines, enabled);
        // The result has twelve lists even when the file has a single line, so callers can index 0
        // to 11 without checking.
        QCOMPARE(g.size(), 12);
        QTEST(g.at(0), "group1");
        QTEST(g.at(11), "group12");
    }

    void checkGroups_data()
    {
        QTest::addColumn<Ints>("offered");
        QTest::addColumn<Ints>("nonEmpty");
        QTest::addColumn<Ints>("kept");
        QTest::addColumn<bool>("groupsOn");
        // A group is kept when its number is 1 to 12 and its list holds something. Group 2 is
        // offered but empty, so 1 and 3 remain.
        QTest::newRow("two left") << Ints{1, 2, 3} << Ints{1, 3} << Ints{1, 3} << true;
        // Exactly one remaining group turns the groups off, yet it still stands in the returned
        // list.
        QTest::newRow("one left: groups off") << Ints{1, 2} << Ints{2} << Ints{2} << false;
        // With no group left the flag keeps its value, so it must not be read as a sign that there
        // are groups to show.
        QTest::newRow("none left: groups stay on") << Ints{1, 2} << Ints{} << Ints{} << true;
        QTest::newRow("numbers outside 1-12 dropped") << Ints{0, 13, 4, 5} << Ints{4, 5} << Ints{4, 5} << true;
    }
    void checkGroups()
    {
        QFETCH(Ints, offered);
        QFETCH(Ints, nonEmpty);
        MaintenanceGroups::Lists lists(12);
        // Group numbers count from 1 and lists from 0. Any entry makes a group non-empty; 81 is
        // merely a number that needs no enabling.
        for (int g : nonEmpty)
            lists[g - 1] << 81;
        bool on = true;
        QTEST(MaintenanceGroups::checkGrp(offered, lists, &on), "kept");
        QTEST(on, "groupsOn");
        // Numbers just outside 1 to 12 must give false, and an unknown group an empty list,
        // instead of reading past the twelve lists.
        QVERIFY(!MaintenanceGroups::grpEn(0, lists));
        QVERIFY(!MaintenanceGroups::grpEn(13, lists));
        QCOMPARE(MaintenanceGroups::functionsOf(99, lists), Ints{});
    }

    void functionEnabled_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("shown");
        // Functions above 80 are shown without being in the enabled list. 80 is the last one that
        // needs it, and just 5 is enabled here.
        QTest::newRow("81 always") << 81 << true;
        QTest::newRow("80 only when enabled") << 80 << false;
        QTest::newRow("enabled 5") << 5 << true;
        QTest::newRow("0 never") << 0 << false;
    }
    void functionEnabled()
    {
        QFETCH(int, n);
        QTEST(MaintenanceGroups::funEn(n, Ints{5}), "shown");
    }

    // ---- map ----------------------------------------------------------------------------------
    void boxInUse_data()
    {
        QTest::addColumn<int>("families");
        QTest::addColumn<QString>("green"); // boxes 1-6
        // The digits stand for boxes 1 to 6 from the left, so three families use boxes 1, 4 and 5.
        // A fourth adds box 2, a fifth box 3 and a sixth box 6, so the boxes do not fill in
        // numerical order.
        QTest::newRow("3") << 3 << "100110";
        QTest::newRow("4") << 4 << "110110";
        QTest::newRow("5") << 5 << "111110";
        QTest::newRow("6") << 6 << "111111";
        // Values outside 3 to 6 fall back to a neighbour: 7 is treated like 5, not like 6, and 0
        // like 3.
        QTest::newRow("7") << 7 << "111110";
        QTest::newRow("0") << 0 << "100110";
    }
    void boxInUse()
    {
        QFETCH(int, families);
        QString green;
        for (int k = 1; k <= 6; ++k)
            green += MaintenanceMap::boxInUse(k, families) ? QLatin1Char('1') : QLatin1Char('0');
        QTEST(green, "green");
    }

    void cellEntries_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("sub");
        // Cells 1 to 6 have slot (box - 1) * 6 + cell - 1, so box 2 cell 6 is 6 + 5 = 11. Cells 7
        // to 9 follow after all of these, at 36 + (box - 1) * 3 + cell - 7, so box 6 cell 9 is 36
        // + 15 + 2 = 53.
        QTest::newRow("box 1 cell 1") << 1 << 1 << 0 << 1 << -1;
        // Cells 1 and 7 have no sub entry and give -1. They belong to the top row of a box, the
        // one the S buttons cover.
        QTest::newRow("box 1 cell 7") << 1 << 7 << 36 << 1 << -1;
        // Sub entries take 18 places per box and 6 per page, then a place within the page. The
        // tested cells 3, 8, 6 and 9 have places 0, 2, 4 and 5, so this row is 18 + 0 + 4 = 22.
        QTest::newRow("box 2 cell 6") << 2 << 6 << 11 << 1 << 22;
        // 5 * 18 + 2 * 6 + 5 = 107, the last of the 6 * 18 = 108 places.
        QTest::newRow("box 6 cell 9") << 6 << 9 << 53 << 3 << 107;
        QTest::newRow("box 5 cell 3 page 3") << 5 << 3 << 26 << 3 << 84;
        QTest::newRow("box 1 cell 8 page 2") << 1 << 8 << 37 << 2 << 8;
    }
    void cellEntries()
    {
        QFETCH(int, box);
        QFETCH(int, cell);
        QFETCH(int, page);
        QTEST(MaintenanceMap::slotIndex(box, cell), "slot");
        QTEST(MaintenanceMap::subIndex(box, page, cell), "sub");
    }

    void mapSettings_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<int>("families");
        QTest::addColumn<int>("slots");
        QTest::addColumn<Ints>("subCounts");
        QStringList builtIn;
        for (int i = 0; i < 24; ++i)
            builtIn << QString();
        builtIn[12] = "False";
        builtIn[13] = "1;2;3";
        builtIn[18] = "5";
        QTest::newRow("built-in shape: no sub-families") << builtIn << false << 5 << 3 << Ints{};
        QStringList full = builtIn;
        while (full.size() < 32)
            full << QString();
        full[12] = "TRUE";
        full[24] = "9;9;9;9";
        // The flags are true, false, true and the counts 3, 3, 2, 4. Family 2 loses its 3 because
        // its flag is false, and family 4 its 4 because it has no flag, which gives 3, 0, 2, 0, 0,
        // 0.
        full[29] = "true;false;true";
        full[30] = "3;3;2;4";
        full[31] = "a;b";
        QTest::newRow("line 24 replaces 13; flags gate line 30")
            << full << true << 5 << 4 << Ints{3, 0, 2, 0, 0, 0};
        QStringList badNumbers = builtIn;
        badNumbers[18] = "five";
        QTest::newRow("families not a number") << badNumbers << false << 0 << 3 << Ints{};
        QStringList shortLine = full;
        shortLine[29] = "true;true;true;true;true;true";
        shortLine[30] = "2";
        QTest::newRow("short line 30: missing families count 0")
            << shortLine << true << 5 << 4 << Ints{2, 0, 0, 0, 0, 0};
    }
    void mapSettings()
    {
        QFETCH(QStringList, lines);
        MaintenanceMap::Settings s;
        MaintenanceMap::parse(s, lines);
        QTEST(s.directMode, "direct");
        QTEST(s.families, "families");
        QTEST(int(s.slotList.size()), "slots");
        QTEST(s.subCounts, "subCounts");
    }

    void subButtons_data()
    {
        // The expected style is built by the same buttonStyle the code uses. The rows therefore
        // check which colour each button gets, not the wording of the style sheet.
        const auto look = [](const char *colour, bool enabled) {
            return MaintenanceMap::ButtonLook{MaintenanceMap::buttonStyle(colour), enabled};
        };
        QTest::addColumn<int>("subs");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<int>("page"); // 0: opening
        QTest::addColumn<MaintenanceMap::Looks>("looks");
        // The entries are S1, S2 and S3 in that order. The form opens with S1 chosen: green marks
        // the chosen button, yellow one that can be chosen, and gray one that is disabled.
        QTest::newRow("opening, 3") << 3 << true << 0 << MaintenanceMap::Looks{look("green", true), look("yellow", true), look("yellow", true)};
        QTest::newRow("opening, 2") << 2 << true << 0 << MaintenanceMap::Looks{look("green", true), look("yellow", true), look("gray", false)};
        // Only a count of exactly 3 gives an active S3; 4 leaves it gray, as 2 does.
        QTest::newRow("opening, 4 like 2") << 4 << true << 0 << MaintenanceMap::Looks{look("green", true), look("yellow", true), look("gray", false)};
        QTest::newRow("opening, not in use") << 3 << false << 0 << MaintenanceMap::Looks{look("gray", false), look("gray", false), look("gray", false)};
        QTest::newRow("S3 chosen, 3") << 3 << true << 3 << MaintenanceMap::Looks{look("yellow", true), look("yellow", true), look("green", true)};
        QTest::newRow("S2 chosen, 2") << 2 << true << 2 << MaintenanceMap::Looks{look("yellow", true), look("green", true), look("gray", false)};
        QTest::newRow("S1 chosen, 3") << 3 << true << 1 << MaintenanceMap::Looks{look("green", true), look("yellow", true), look("yellow", true)};
    }
    void subButtons()
    {
        QFETCH(int, subs);
        QFETCH(bool, inUse);
        QFETCH(int, page);
        QFETCH(MaintenanceMap::Looks, looks);
        // Page 0 is only this table's mark for the opening state. pageLooks takes no inUse, so
        // that column has no effect on rows with a page from 1 to 3.
        const MaintenanceMap::Looks got = page == 0 ? MaintenanceMap::openingLooks(subs, inUse)
                                                    : MaintenanceMap::pageLooks(subs, page);
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(got[j].style, looks[j].style);
            QCOMPARE(got[j].enabled, looks[j].enabled);
        }
    }

    void shortListsLeaveCells()
    {
        QString text = QStringLiteral("kept");
        // An index past the end or below 0 returns false and leaves the text alone. This is what
        // lets the -1 of subIndex be passed on without a check.
        QVERIFY(!MaintenanceMap::entry(QStringList{"1"}, 5, &text));
        QVERIFY(!MaintenanceMap::entry(QStringList{"1"}, -1, &text));
        QCOMPARE(text, QStringLiteral("kept"));
        // An entry that exists but is empty counts as found and overwrites the text, unlike an
        // entry that is absent.
        QVERIFY(MaintenanceMap::entry(QStringList{"1", ""}, 1, &text));
        QCOMPARE(text, QString());
    }

    // ---- texts --------------------------------------------------------------------------------
    void languageColumn_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("first");
        const QStringList header{"0;Italiano;English;Deutsch;Français;Español;Português"};
        // The header is kept as row 0, so the text for number n is at index n as long as the file
        // lists its lines in order.
        QTest::newRow("English column") << (header + QStringList{"1;Uno;One;Eins;Un;Uno;Um"}) << 2
                                        << QStringList{"English", "One"};
        // Column 6 is wanted, but the lines have only four and three fields. Until a line reaches
        // that column, the text comes from column 1.
        QTest::newRow("short lines keep column 1 before any long line")
            << QStringList{"1;a;b;c", "2;x;y"} << 6 << QStringList{"a", "x"};
        // The header has seven fields and so reaches column 6. From then on a line that is too
        // short gives an empty text and no longer falls back to column 1.
        QTest::newRow("short line after a long one: empty, no crash")
            << (header + QStringList{"1;a;b;c"}) << 6 << QStringList{"Português", ""};
        QTest::newRow("U+0015 becomes <br>") << QStringList{QStringLiteral("1;A\u0015B;x")} << 1 << QStringList{"A<br>B"};
        // Lines starting with / or * and lines without a semicolon take no row. "yes" is therefore
        // row 1, although it is the fifth line of the file.
        QTest::newRow("comments and lines without ; do not shift")
            << QStringList{"0;h", "/1;no", "*2;no", "12", "1;yes"} << 1 << QStringList{"h", "yes"};
    }
    void languageColumn()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, column);
        QFETCH(QStringList, first);
        const QStringList texts = MaintenanceTexts::languageColumn(lines, column, 120);
        QCOMPARE(texts.size(), 120);
        QCOMPARE(texts.mid(0, first.size()), first);
        // The rest is filled up to the requested count, and the filler carries the index of its
        // row.
        QCOMPARE(texts.at(119), QStringLiteral("Message 119"));
    }

    void fillerStartsAfterRow80()
    {
        QStringList lines{"0;h"};
        // arg replaces both %1 marks at once, so i = 80 gives "80;t80". With the header as row 0,
        // the real texts end at row 80.
        for (int i = 1; i <= 80; ++i)
            lines << QStringLiteral("%1;t%1").arg(i);
        const QStringList texts = MaintenanceTexts::languageColumn(lines, 1, MaintenanceTexts::FunctionTexts);
        QCOMPARE(texts.at(80), QStringLiteral("t80"));
        QCOMPARE(texts.at(81), QStringLiteral("Message 81"));
        // The list has to reach index 120, one more than the number of functions, because row 0 is
        // the header. Indices outside the list give an empty string.
        QCOMPARE(MaintenanceTexts::text(texts, 120), QStringLiteral("Message 120")); // function 120 too
        QCOMPARE(MaintenanceTexts::text(texts, 121), QString());
        QCOMPARE(MaintenanceTexts::text(texts, -1), QString());
    }

    void colours_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("hex");
        // The colour is a signed 32-bit number with alpha on top: -16777216 is FF000000 in hex,
        // and without the alpha byte 000000 is left.
        QTest::newRow("opaque black") << "354;Courier New,30,1;-16777216;MiddleLeft;1" << true << "000000";
        QTest::newRow("alpha dropped") << "1;A,1,1;-16777215;x;1" << true << "000001";
        QTest::newRow("blue") << "1;A,1,1;255;x;1" << true << "0000FF";
        // A row counts as valid only if its second field splits at the commas into three parts.
        // The colour itself does not decide it.
        QTest::newRow("no font field") << "1;;255;x;1" << false << "";
        QTest::newRow("font with two parts") << "1;A,1;255;x;1" << false << "";
        // An unreadable colour does not make the row invalid; it reads as 0 and so gives black.
        QTest::newRow("colour not a number") << "1;A,1,1;red" << true << "000000";
        QTest::newRow("empty row") << "" << false << "";
    }
    void colours()
    {
        QFETCH(QString, row);
        QFETCH(bool, valid);
        qint64 v = 0;
        QCOMPARE(MaintenanceTexts::styleColour(row, &v), valid);
        if (valid)
            QTEST(MaintenanceTexts::colourHex(v), "hex");
    }

    void formFlags_data()
    {
        QTest::addColumn<QString>("line23");
        QTest::addColumn<QString>("line26");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<bool>("groups");
        QTest::addColumn<Ints>("numbers");
        QTest::newRow("TRUE, groups 2") << "TRUE" << "true;false;true" << 27 << true << true << Ints{2};
        QTest::newRow("leading blank is not true") << " true" << "True" << 27 << false << true << Ints{};
        // With the switch off, the flag set for group 1 is dropped as well, and the list stays
        // empty.
        QTest::newRow("trailing ; is not true") << "true;" << "false;true" << 27 << false << false << Ints{};
        QTest::newRow("24 lines: no groups") << "True" << "true;true" << 24 << true << false << Ints{};
        // The first true is the switch, so the numbers start with the second field, and they stop
        // at 12.
        QTest::newRow("all twelve") << "x" << "true;true;true;true;true;true;true;true;true;true;true;true;true;true"
                                    << 27 << false << true << Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    }
    void formFlags()
    {
        QFETCH(QString, line23);
        QFETCH(QString, line26);
        QFETCH(int, lineCount);
        QStringList lines;
        for (int i = 0; i < lineCount; ++i)
            lines << QString();
        lines[23] = line23;
        if (lineCount > 26)
            lines[26] = line26;
        const MaintenanceTexts::FormFlags f = MaintenanceTexts::formFlags(lines);
        QTEST(f.picButtonOn, "pictures");
        QTEST(f.groupsOn, "groups");
        QTEST(f.groupNumbers, "numbers");
    }

    void helpPictures_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("pictures");
        const QString dir = QStringLiteral("/home/pc/ZELVO/QMZ/Image/");
        // File names are matched without regard to case, and the result carries the name as it is
        // spelled in the folder: BACK.PNG finds back.png.
        QTest::newRow("folder spelling wins") << QStringList{"b;BACK.PNG", "1;one.png"}
                                              << QStringList{dir + "back.png", dir + "one.png"};
        // A picture that is not in the folder keeps its place as the text NULL, so the entries
        // after it do not move up.
        QTest::newRow("missing picture is NULL") << QStringList{"b;back.png", "1;none.png"}
                                                 << QStringList{dir + "back.png", "NULL"};
        // A line starting with /, a line with an empty name and a line without a semicolon take no
        // place. The two that remain become entries 0 and 1.
        QTest::newRow("skipped lines do not shift")
            << QStringList{"/c;one.png", "b;back.png", "x;", "y", "1;one.png"}
            << QStringList{dir + "back.png", dir + "one.png"};
    }
    void helpPictures()
    {
        QFETCH(QStringList, lines);
        QTEST(MaintenanceTexts::helpPictures(lines, {"back.png", "one.png"}, "/home/pc/ZELVO/QMZ/Image/"), "pictures");
    }
};

VM_TEST_MAIN(TestMaintenanceLogic)
#include "tst_maintenancelogic.moc"
