// Menu, spiral, info and language pages by table: keys to pages and requests, spiral
// availability, the language row, the info texts by the page below and their sizing, and the
// product order of the search for rows short of fields.
#include "infopages.h"
#include "keynumbers.h"
#include "languagepage.h"
#include "menuspiralpages.h"
#include "productsearch.h"

#include <QtTest>

// QtTest keeps table values in QVariant, so the enum has to be a registered metatype before it can
// be a column type or be fetched. The macro has to stand at global scope, outside the namespace
// below.
Q_DECLARE_METATYPE(PagePress::Kind)

namespace {
// Gives a braced list a concrete type. A bare brace list cannot follow the stream operator of a
// table row, and the value must be exactly QList<int> to match the column type that QtTest checks
// at run time.
QList<int> list(std::initializer_list<int> values) { return QList<int>(values); }
}

// Each check is a pair of slots: the one ending in _data fills a table, and QtTest then runs its
// partner once per row. Values in a row must follow the order and types of the addColumn calls.
// The functions under test are called directly with plain values and their results compared, so
// the rows share no state and can be added or reordered freely.
class TestMenuPages : public QObject
{
    Q_OBJECT
private slots:
    void keyNumbers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("name");
        QTest::addColumn<int>("description");
        QTest::addColumn<int>("cup");
        QTest::addColumn<int>("logo");
        // Keys 1 to 30 fit name = key + 12, description = key + 62, cup = 2 * key + 12 and logo =
        // 2 * key + 11; key 30 gives 42, 92, 72 and 71.
        QTest::newRow("1") << 1 << 13 << 63 << 14 << 13;
        QTest::newRow("30") << 30 << 42 << 92 << 72 << 71;
        // The numbering jumps after key 30. From 31 to 99 the rows fit name = key + 839,
        // description = key + 909, cup = 2 * key + 1110 and logo one less than cup, so key 31
        // gives 870, 940, 1172 and 1171.
        QTest::newRow("31") << 31 << 870 << 940 << 1172 << 1171;
        QTest::newRow("37") << 37 << 876 << 946 << 1184 << 1183;
        QTest::newRow("85") << 85 << 924 << 994 << 1280 << 1279;
        QTest::newRow("99") << 99 << 938 << 1008 << 1308 << 1307;
        // Key 100 starts a third block. Carrying on from key 99 would give name 939, not 2311, so
        // 99 and 100 together pin the boundary.
        QTest::newRow("100") << 100 << 2311 << 2421 << 3102 << 3101;
        // Zero is no key, and all four lookups answer 0 for it instead of applying the offset of
        // the first block.
        QTest::newRow("0") << 0 << 0 << 0 << 0 << 0;
    }
    void keyNumbers()
    {
        QFETCH(int, key);
        QFETCH(int, name);
        QFETCH(int, description);
        QFETCH(int, cup);
        QFETCH(int, logo);
        QCOMPARE(KeyNumbers::nameMessage(key), name);
        QCOMPARE(KeyNumbers::descriptionMessage(key), description);
        QCOMPARE(KeyNumbers::cupPicture(key), cup);
        QCOMPARE(KeyNumbers::logoPicture(key), logo);
    }

    void press_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("action");
        QTest::addColumn<PagePress::Kind>("kind");
        QTest::addColumn<int>("keyNumber");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("infoPage");
        QTest::newRow("9 spiral 3") << 9 << 3 << PagePress::Spiral << 3 << 3 << 0;
        QTest::newRow("28 spiral 6") << 28 << 6 << PagePress::Spiral << 6 << 6 << 0;
        // Info actions follow the six spirals, so the key is action - 6: 7 gives 1 and 12 gives 6.
        // The page below picks the info page, 13 for page 9 and 27 for page 28.
        QTest::newRow("9 info 7") << 9 << 7 << PagePress::Info << 1 << 0 << 13;
        QTest::newRow("28 info 12") << 28 << 12 << PagePress::Info << 6 << 0 << 27;
        QTest::newRow("9 home") << 9 << 13 << PagePress::Home << 0 << 0 << 0;
        QTest::newRow("9 letter A") << 9 << 14 << PagePress::Letter << 0 << 0 << 0;
        QTest::newRow("9 digit 1") << 9 << 15 << PagePress::Digit << 0 << 1 << 0;
        // The letter B sits between the digits, so the digit is not one fixed offset from the
        // action: 15 gives 1 (action - 14), while 24 gives 9 (action - 15).
        QTest::newRow("9 letter B") << 9 << 20 << PagePress::Letter << 0 << 0 << 0;
        QTest::newRow("28 digit 9") << 28 << 24 << PagePress::Digit << 0 << 9 << 0;
        // Digit 0 has the same key, value and page as an ignored press, so callers must tell them
        // apart by the kind.
        QTest::newRow("28 digit 0") << 28 << 25 << PagePress::Digit << 0 << 0 << 0;
        QTest::newRow("9 26") << 9 << 26 << PagePress::Nothing << 0 << 0 << 0;
        // Menu keys are numbered from 200, so action 2 gives key 202, while the value keeps the
        // plain position 2. The info key beside it, action 8 below, gives key 2 without that
        // offset.
        QTest::newRow("10 menu 2") << 10 << 2 << PagePress::Menu << 202 << 2 << 0;
        QTest::newRow("29 menu 6") << 29 << 6 << PagePress::Menu << 206 << 6 << 0;
        QTest::newRow("10 info 8") << 10 << 8 << PagePress::Info << 2 << 0 << 13;
        QTest::newRow("29 info 8") << 29 << 8 << PagePress::Info << 2 << 0 << 27;
        QTest::newRow("10 sugar minus") << 10 << 14 << PagePress::SugarMinus << 0 << 0 << 0;
        // The level is action - 14, so 22 gives 8. Action 14 itself is the minus key and not level
        // 0.
        QTest::newRow("10 sugar 8") << 10 << 22 << PagePress::SugarLevel << 0 << 8 << 0;
        QTest::newRow("29 sugar plus") << 29 << 23 << PagePress::SugarPlus << 0 << 0 << 0;
        QTest::newRow("10 cup 2") << 10 << 25 << PagePress::Preselection << 0 << 2 << 0;
        QTest::newRow("10 26") << 10 << 26 << PagePress::Nothing << 0 << 0 << 0;
        // A page that is neither a spiral nor a menu page yields Nothing, even for an action
        // number that is valid elsewhere.
        QTest::newRow("page 11") << 11 << 1 << PagePress::Nothing << 0 << 0 << 0;
    }
    void press()
    {
        QFETCH(int, page);
        QFETCH(int, action);
        QFETCH(PagePress::Kind, kind);
        QFETCH(int, keyNumber);
        QFETCH(int, value);
        QFETCH(int, infoPage);
        const PagePress p = MenuSpiralPages::press(page, action);
        QCOMPARE(p.kind, kind);
        QCOMPARE(p.keyNumber, keyNumber);
        QCOMPARE(p.value, value);
        QCOMPARE(p.page, infoPage);
        // The letter is compared for letter keys alone; for other kinds this test sets no rule
        // about its content.
        if (kind == PagePress::Letter)
            QCOMPARE(p.letter, action == 14 ? QLatin1Char('A') : QLatin1Char('B'));
    }

    void slotLooks()
    {
        using L = MenuSpiralPages::Look;
        // Five codes for six slots. Code 1 hides a slot, 3 fades it, and both 0 and 7 leave it
        // lit, so an unlisted code counts as available while a missing entry does not.
        const QList<int> codes = list({1, 3, 0, 1, 7});
        const L expected[] = {L::Hidden, L::Faded, L::Lit, L::Hidden, L::Lit, L::Hidden};
        for (int k = 0; k < 6; ++k)
            QCOMPARE(MenuSpiralPages::look(codes, k), expected[k]);   // slot 6 missing: absent
        // The index counts from zero, so 1 reads 80. An index past the end gives 0. The casts are
        // there because QCOMPARE needs both sides to have the same type.
        QCOMPARE(MenuSpiralPages::price({120, 80}, 1), qint64(80));
        QCOMPARE(MenuSpiralPages::price({120, 80}, 2), qint64(0));
    }

    void spiralAvailable_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<bool>("available");
        QTest::newRow("A 1: on, not blocked") << 1 << true;
        QTest::newRow("A 2: off") << 2 << false;
        QTest::newRow("A 3: blocked") << 3 << false;
        // An index past the end of both lists counts as on and not blocked, so short lists do not
        // take a spiral off sale. This is the opposite of a missing slot code in slotLooks.
        QTest::newRow("A 50: beyond the lists") << 50 << true;
        // Unit B starts at selection 101, so 105 reads index 4 of lists C and D. C holds 1 there
        // (on), but D holds 1 as well (blocked), hence false. Selection 104 reads index 3, where D
        // is 0.
        QTest::newRow("B 105 reads unit B at index 4") << 105 << false;
        QTest::newRow("B 104") << 104 << true;
        // Zero and 201 lie outside both units and are refused, unlike 50, which is a valid
        // selection that merely has no entry.
        QTest::newRow("0") << 0 << false;
        QTest::newRow("201") << 201 << false;
    }
    void spiralAvailable()
    {
        QFETCH(int, selection);
        QFETCH(bool, available);
        MenuSpiralPages::UnitFlags f;
        // Lists A and C say whether a spiral is on, B and D whether it is blocked, for units A and
        // B in that order. Selection 3 has 1 in both A and B, so the block wins.
        f.bitListA = list({1, 0, 1});
        f.bitListB = list({0, 0, 1});
        f.bitListC = list({1, 1, 1, 1, 1});
        f.bitListD = list({0, 0, 0, 0, 1});
        QCOMPARE(MenuSpiralPages::spiralAvailable(selection, f), available);
    }

    void languageRow_data()
    {
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("placed");   // item, position pairs
        // Items 313 to 318 stand for languages 0 to 5. The current one takes position 0 and the
        // rest fill 1 upwards in list order: with language 3 current, 316 goes to 0, 313 to 1 and
        // 314 to 2.
        QTest::newRow("1, 2, 4 with 4 current") << list({313, 314, 316}) << 3 << list({313, 1, 314, 2, 316, 0});
        // Language 4 would be item 317, which is not listed. Position 0 then stays empty, and the
        // others still start at 1.
        QTest::newRow("1, 2, 3 with 5 current") << list({313, 314, 315}) << 4 << list({313, 1, 314, 2, 315, 3});
        QTest::newRow("all six, 1 current") << list({313, 314, 315, 316, 317, 318}) << 0
                                            << list({313, 0, 314, 1, 315, 2, 316, 3, 317, 4, 318, 5});
        QTest::newRow("all six, 6 current") << list({313, 314, 315, 316, 317, 318}) << 5
                                            << list({313, 1, 314, 2, 315, 3, 316, 4, 317, 5, 318, 0});
        // Items outside 313 to 318 are dropped and a repeated item is placed once, so neither uses
        // up a position.
        QTest::newRow("foreign and repeated items") << list({312, 314, 314, 319}) << 1 << list({314, 0});
        QTest::newRow("none") << list({}) << 0 << list({});
    }
    void languageRow()
    {
        QFETCH(QList<int>, items);
        QFETCH(int, current);
        QFETCH(QList<int>, placed);
        QList<int> got;
        // Flattening the placements into pairs checks their order too: they come back in the order
        // of the items, not of the positions.
        for (const LanguagePage::Placement &p : LanguagePage::placements(items, current))
            got << p.item << p.position;
        QCOMPARE(got, placed);
    }

    void languageChoice_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("languagePending");
        QTest::addColumn<bool>("commandPending");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("language");
        using C = LanguagePage::Choice;
        // The language is action - 101, so 103 asks for language 2. The test passes 1 as the
        // current language, which makes 102 the SameLanguage case.
        QTest::newRow("another language") << 103 << false << false << int(C::Request) << 2;
        QTest::newRow("the current one") << 102 << false << false << int(C::SameLanguage) << 1;
        // Either pending flag alone is enough to ignore the press, even for a different language.
        QTest::newRow("while a change is pending") << 103 << true << false << int(C::Ignore) << 0;
        QTest::newRow("while a request waits") << 103 << false << true << int(C::Ignore) << 0;
        // 100 and 107 are the first numbers outside the six language keys, 101 to 106.
        QTest::newRow("100") << 100 << false << false << int(C::Ignore) << 0;
        QTest::newRow("107") << 107 << false << false << int(C::Ignore) << 0;
    }
    void languageChoice()
    {
        QFETCH(int, action);
        QFETCH(bool, languagePending);
        QFETCH(bool, commandPending);
        QFETCH(int, kind);
        QFETCH(int, language);
        const LanguagePage::Choice c = LanguagePage::choose(action, 1, languagePending, commandPending);
        QCOMPARE(int(c.kind), kind);
        // An ignored press carries no meaningful language, so the 0 in those rows is a filler that
        // is not compared.
        if (c.kind != LanguagePage::Choice::Ignore)
            QCOMPARE(c.language, language);
    }

    void infoMessages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("optionInfo");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("snack");
        QTest::addColumn<int>("name");
        QTest::addColumn<int>("description");
        QTest::newRow("key 3 from family page 4") << 13 << 3 << false << 0 << 4 << 0 << 15 << 65;
        QTest::newRow("key 3 from a topping page") << 13 << 3 << true << 0 << 15 << 0 << 0 << 182;
        // Bit 0x80 of the mask chooses between two text numbers for key 120. The next row sets all
        // the lower bits and still gets the other text, so no other bit of the low byte may
        // trigger the switch.
        QTest::newRow("key 120 topping, spiral numbering") << 13 << 120 << true << 0x80 << 15 << 0 << 0 << 2553;
        QTest::newRow("key 120 topping") << 13 << 120 << true << 0x7F << 15 << 0 << 0 << 2538;
        // The numbers match the KeyNumbers table: 85 + 839 = 924 and 85 + 909 = 994.
        QTest::newRow("direct key 85 from 59") << 13 << 85 << false << 0 << 59 << 0 << 924 << 994;
        QTest::newRow("direct key 90 from 60") << 27 << 90 << false << 0 << 60 << 0 << 929 << 999;
        // Over a spiral page the key is a position: spiral 2 gives 42 + 2 and 92 + 2. Over a menu
        // page the bases are 48 and 98, so menu 2 gives 50 and 100.
        QTest::newRow("spiral 2 on page 9") << 13 << 2 << false << 0 << 9 << 0 << 44 << 94;
        QTest::newRow("menu 2 on page 10") << 13 << 2 << false << 0 << 10 << 0 << 50 << 100;
        QTest::newRow("spiral 2 on page 28") << 27 << 2 << false << 0 << 28 << 0 << 44 << 94;
        QTest::newRow("menu 3 on page 29") << 27 << 3 << false << 0 << 29 << 0 << 51 << 101;
        // The page below changes the texts only for the info page that belongs to it. Page 27 goes
        // with 28 and 29, so over page 9 key 2 falls back to 2 + 12 and 2 + 62.
        QTest::newRow("page 27 over page 9 keeps the key's texts") << 27 << 2 << false << 0 << 9 << 0 << 14 << 64;
        // With a snack choice set, page 13 over 31 or 45 uses separate text numbers, again with
        // breaks after keys 30 and 99. Page 27 over 45 ignores the choice and keeps the key's own
        // texts.
        QTest::newRow("linked product over 31, key 30") << 13 << 30 << false << 0 << 31 << 4 << 304 << 484;
        QTest::newRow("linked product over 45, key 31") << 13 << 31 << false << 0 << 45 << 4 << 1023 << 1443;
        QTest::newRow("linked product over 45, key 100") << 13 << 100 << false << 0 << 45 << 4 << 2563 << 2570;
        QTest::newRow("page 27 over 45") << 27 << 3 << false << 0 << 45 << 4 << 15 << 65;
    }
    void infoMessages()
    {
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(bool, optionInfo);
        QFETCH(int, mask);
        QFETCH(int, below);
        QFETCH(int, snack);
        InfoPages::Context c;
        c.page = page;
        c.keyNumber = key;
        c.optionInfoFlag = optionInfo;
        c.toppingMask = mask;
        c.lastMenuPage = below;
        c.snackChoice = snack;
        QFETCH(int, name);
        QFETCH(int, description);
        const InfoPages::Messages m = InfoPages::messages(c);
        QCOMPARE(m.name, name);
        QCOMPARE(m.description, description);
    }

    void infoText()
    {
        QCOMPARE(InfoPages::text("CAFFÈ", "Arabica", false), QStringLiteral("<br>CAFFÈ<br><br>Arabica"));
        // With the flag set the name is left out together with its line breaks, and just the
        // leading break stays.
        QCOMPARE(InfoPages::text("CAFFÈ", "Arabica", true), QStringLiteral("<br>Arabica"));
    }

    void labelSize_data()
    {
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<QSize>("size");
        // Area 400 x 435, 3 "<br>" of width 20.
        QTest::newRow("three lines fit") << 800 << 30 << 400 << false << QSize(375, 430);
        // A text that fits gets the area less a margin: 400 - 25 by 435 - 5, or 435 - 25 in the
        // accessible layout.
        QTest::newRow("three lines fit, accessible") << 800 << 30 << 400 << true << QSize(375, 410);
        // The breaks' width, 3 * 20 = 60, comes off first. The rest is divided by the label width
        // less 30, here 370, giving 27 lines; the 3 breaks add theirs, and 30 * 30 = 900 exceeds
        // the area. The label then becomes narrower, 360, and takes the full text height.
        QTest::newRow("thirty lines scroll") << 60 + 27 * 370 << 30 << 400 << false << QSize(360, 900);
        // 17 + 3 lines of 22 make 440, 5 over the area's 435, and the height is cut to 428. In the
        // next row 21 lines of 21 make 441, which is kept in full.
        QTest::newRow("5 px over the area is trimmed") << 60 + 17 * 370 << 22 << 400 << false << QSize(360, 428);
        QTest::newRow("6 px over is not trimmed") << 60 + 18 * 370 << 21 << 400 << false << QSize(360, 441);
        // A label width of 30 less the 30 px margin leaves nothing to divide by. The size must
        // then be that of a text that fits, however long the text is.
        QTest::newRow("label too narrow to measure") << 5000 << 30 << 30 << false << QSize(375, 430);
        QTest::newRow("no line height") << 5000 << 0 << 400 << false << QSize(375, 430);
    }
    void labelSize()
    {
        QFETCH(int, textWidth);
        QFETCH(int, lineHeight);
        QFETCH(int, labelWidth);
        InfoPages::Metrics m;
        m.textWidth = textWidth;
        m.lineHeight = lineHeight;
        m.labelWidth = labelWidth;
        m.brWidth = 20;
        m.brCount = 3;
        m.area = QSize(400, 435);
        QFETCH(bool, accessible);
        QFETCH(QSize, size);
        QCOMPARE(InfoPages::labelSize(m, accessible), size);
    }

    void infoClose_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<bool>("optionInfo");
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("kind");
        using C = InfoPages::Close;
        QTest::newRow("13 during dispensing over 31") << 13 << true << false << 31 << int(C::BackToMenuPage);
        // On page 13 dispensing is decided before the topping flag: the same press closes to the
        // option page when no drink is being made.
        QTest::newRow("13 during dispensing from a topping page") << 13 << true << true << 15 << int(C::Nothing);
        QTest::newRow("13 from a topping page") << 13 << false << true << 15 << int(C::OptionPage);
        QTest::newRow("13 over the multitopping page") << 13 << false << false << 45 << int(C::Multitopping);
        QTest::newRow("13 over page 59") << 13 << false << false << 59 << int(C::RedrawBelow);
        QTest::newRow("27 during dispensing") << 27 << true << false << 60 << int(C::RedrawBelow);
        QTest::newRow("27 from a topping page") << 27 << false << true << 24 << int(C::OptionPage);
        // Page 45 is special for page 13 only, which answers Multitopping; page 27 simply redraws
        // what lies below.
        QTest::newRow("27 over 45") << 27 << false << false << 45 << int(C::RedrawBelow);
    }
    void infoClose()
    {
        QFETCH(int, page);
        QFETCH(bool, dispensing);
        QFETCH(bool, optionInfo);
        QFETCH(int, below);
        QFETCH(int, kind);
        QCOMPARE(int(InfoPages::close(page, dispensing, optionInfo, below).kind), kind);
    }

    void order_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("before");
        QTest::newRow("Biscotti before caffe") << "1;Biscotti;x" << "2;caffe;y" << true;
        QTest::newRow("caffe after Biscotti") << "2;caffe;y" << "1;Biscotti;x" << false;
        // Only the second field counts, without regard to case. Equal names must give false both
        // ways round, as a sort needs from a less-than; the differing first fields do not break
        // the tie.
        QTest::newRow("differ only in case") << "1;Tea" << "2;TEA" << false;
        QTest::newRow("differ only in case, reversed") << "2;TEA" << "1;Tea" << false;
        QTest::newRow("no second field sorts first") << "7" << "1;A" << true;
        QTest::newRow("empty second field equals a missing one") << "7;" << "8" << false;
        QTest::newRow("empty rows") << "" << "" << false;
        // By code unit Z comes before È, so the answer is true, whereas a locale-aware comparison
        // would put È with E.
        QTest::newRow("code units, not locale") << "1;Zucchero" << "2;Ècru" << true;
    }
    void order()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, before);
        QCOMPARE(ProductSearch::orderProd(a, b), before);
    }
};

// The guiless main creates a QCoreApplication without a GUI, which is enough because no test here
// builds a widget. A test that needs one would have to change this macro.
QTEST_GUILESS_MAIN(TestMenuPages)
#include "tst_menupages.moc"
