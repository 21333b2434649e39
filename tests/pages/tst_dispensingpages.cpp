// The numbers of the dispensing pages: the progress cup, the pictures and names by product
// key, the menu and snack forms, the scheduled video area and the linked products' rule.
#include "dispensingpages.h"

#include <QtTest>

// Pins down the lookup rules of DispensingPages by feeding fixed inputs to its functions and
// comparing the returned numbers, texts and enum values. Most checks come in pairs: a _data slot
// fills a table and Qt Test runs the slot of the same name once per row, so a QFETCH must match
// its column in name and type. The slots share no state and can run in any order. The three enums
// are registered as metatypes before the class because the tables carry them as QVariant values.
Q_DECLARE_METATYPE(DispensingPages::Scheduled::Kind)
Q_DECLARE_METATYPE(DispensingPages::OverlayGroup)
Q_DECLARE_METATYPE(DispensingPages::ToppingArea)

class TestDispensingPages : public QObject
{
    Q_OBJECT
private slots:
    // The counter runs down from max to 0, and a quarter is max / 4 in whole numbers. For 100 the
    // quarter is 25, so 76-100 gives 334, 51-75 gives 335, 26-50 gives 336, 1-25 gives 337, and 0
    // or less gives 338.
    void cupPicture_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("picture");
        // With no maximum there is nothing to divide, so the first picture stays whatever the
        // counter says.
        QTest::newRow("no maximum yet") << 0 << 0 << 334;
        QTest::newRow("no maximum, counter up") << 0 << 40 << 334;
        QTest::newRow("100: start") << 100 << 100 << 334;
        QTest::newRow("100: 76") << 100 << 76 << 334;
        QTest::newRow("100: 75") << 100 << 75 << 335;
        QTest::newRow("100: 51") << 100 << 51 << 335;
        QTest::newRow("100: 50") << 100 << 50 << 336;
        QTest::newRow("100: 26") << 100 << 26 << 336;
        QTest::newRow("100: 25") << 100 << 25 << 337;
        QTest::newRow("100: 1") << 100 << 1 << 337;
        QTest::newRow("100: 0") << 100 << 0 << 338;
        QTest::newRow("100: negative") << 100 << -3 << 338;
        // 3 / 4 is 0 in whole numbers, so every quarter limit falls to 0: counts 1 to 3 all keep
        // the first picture and only 0 jumps to the last, with no steps between.
        QTest::newRow("3 (quarter 0): 3") << 3 << 3 << 334;
        QTest::newRow("3 (quarter 0): 2") << 3 << 2 << 334;
        QTest::newRow("3 (quarter 0): 1") << 3 << 1 << 334;
        QTest::newRow("3 (quarter 0): 0") << 3 << 0 << 338;
        // A counter larger than its maximum is out of range and gets the last picture, not the
        // first.
        QTest::newRow("counter above maximum") << 4 << 5 << 338;
        QTest::newRow("five steps: 4") << 4 << 4 << 334;
        QTest::newRow("five steps: 3") << 4 << 3 << 335;
        QTest::newRow("five steps: 2") << 4 << 2 << 336;
        QTest::newRow("five steps: 1") << 4 << 1 << 337;
    }
    void cupPicture()
    {
        QFETCH(int, max);
        QFETCH(int, progress);
        QFETCH(int, picture);
        QCOMPARE(DispensingPages::cupPicture(max, progress), picture);
    }

    // The numbers lie in three blocks, so the rows sit on the block edges: 1 to 30, 31 to 99, and
    // 100 upward. The drink picture advances by 2 per key inside a block: key 30 gives 14 + 29 * 2
    // = 72. Linked pictures advance by 12 per key and linked names by 6 in the first two blocks;
    // from 100 on the keys share one set, hence the same values for 100 and 207.
    void numbersByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("drink");
        QTest::addColumn<int>("linked2");
        QTest::addColumn<int>("linked2Name");
        QTest::newRow("key 1") << 1 << 14 << 344 << 301 + 1;
        QTest::newRow("key 30") << 30 << 72 << 692 << 476;
        QTest::newRow("key 31") << 31 << 1172 << 1324 << 1021;
        QTest::newRow("key 99") << 99 << 1308 << 2140 << 1429;
        QTest::newRow("key 100") << 100 << 3102 << 3354 << 2561;
        QTest::newRow("key 207") << 207 << 3316 << 3354 << 2561;
    }
    void numbersByKey()
    {
        QFETCH(int, key);
        QFETCH(int, drink);
        QFETCH(int, linked2);
        QFETCH(int, linked2Name);
        QCOMPARE(DispensingPages::drinkPicture(key), drink);
        QCOMPARE(DispensingPages::linkedPicture(key, 2), linked2);
        // A linked product's logo sits directly before its picture: 343 and 344 for key 1.
        QCOMPARE(DispensingPages::linkedLogo(key, 2), linked2 - 1);
        QCOMPARE(DispensingPages::linkedName(key, 2), linked2Name);
    }

    void selectionName_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("name");
        QTest::newRow("key 1") << 1 << 2743 << 13;
        QTest::newRow("key 31") << 31 << 2743 << 870;
        // Key 150 has a name of its own. Key 600 lies past those and falls back to the run that
        // starts at 870 for key 31: 870 + 569 = 1439.
        QTest::newRow("key 150, own name") << 150 << 2743 << 2361;
        QTest::newRow("key 600, past the own names") << 600 << 2743 << 1439;
        QTest::newRow("short table") << 40 << 600 << -1;
        // The result is an index into the message table, so it must stay below the number of
        // messages. Key 5 gives 13 + 4 = 17, the last index of 18; key 6 would give 18 and returns
        // -1.
        QTest::newRow("name is the last message") << 5 << 18 << 17;
        QTest::newRow("one past the table") << 6 << 18 << -1;
    }
    void selectionName()
    {
        QFETCH(int, key);
        QFETCH(int, messages);
        QFETCH(int, name);
        QCOMPARE(DispensingPages::selectionName(key, 13, messages), name);
    }

    void menu()
    {
        QCOMPARE(DispensingPages::menuPictureLeft(203), 92);
        QCOMPARE(DispensingPages::menuPictureRight(203), 93);
        QCOMPARE(DispensingPages::menuName(203), 51);
    }

    void snack_data()
    {
        QTest::addColumn<int>("codeEntry");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("name");
        // A small number is translated into a picture number, here 3 into 78; the larger ones in
        // the rows below already are picture numbers and come back unchanged.
        QTest::newRow("snack 3 of the family") << 3 << 0 << 78 << 45;
        QTest::newRow("linked 2 of key 1") << 344 << 1 << 344 << 302;
        QTest::newRow("linked 1 of key 31") << 1322 << 31 << 1322 << 1020;
        QTest::newRow("linked 1 of key 120") << 3352 << 120 << 3352 << 2560;
        // Key 40 takes its linked pictures from the block above 1322, so 400 has no name there and
        // gives -1, while the picture number still passes through.
        QTest::newRow("key 40, number below its table") << 400 << 40 << 400 << -1;
    }
    void snack()
    {
        QFETCH(int, codeEntry);
        QFETCH(int, key);
        QFETCH(int, picture);
        QFETCH(int, name);
        QCOMPARE(DispensingPages::snackPicture(codeEntry), picture);
        QCOMPARE(DispensingPages::snackName(codeEntry, key), name);
    }

    // Page 36 for a typed code: the product's picture and name, shown as text.
    void typedSnack_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("title");
        QTest::newRow("product") << "A12" << 0 << "/p/crisps.png" << "Crisps";
        QTest::newRow("second language") << "A12" << 1 << "/p/crisps.png" << "Patatine";
        QTest::newRow("markup in the name is text") << "A22" << 0 << "/p/toffee.png" << "&lt;b&gt;Toffee&lt;/b&gt; &amp; co";
        QTest::newRow("a row without picture is passed over") << "A13" << 0 << "/p/cola.png" << "Cola can";
        QTest::newRow("unknown code shows the code") << "B99" << 0 << "" << "B99";
        // The row is found, so its picture stays; only the name field for language 5 is absent,
        // which leaves the title empty.
        QTest::newRow("language beyond the row") << "A12" << 5 << "/p/crisps.png" << "";
    }
    void typedSnack()
    {
        QFETCH(QString, code);
        QFETCH(int, language);
        QFETCH(QString, picture);
        QFETCH(QString, title);
        // Builds a product row: ten fixed fields with the picture first and the code third, then a
        // name and a description per language. The name for language n is therefore field 10 + 2 *
        // n, so "Patatine" is field 12.
        const auto row = [](const QString &pic, const QString &code, const QStringList &names) {
            QStringList fields{pic, "1", code, "pic", "", "", "", "", "", ""};
            for (const QString &n : names)
                fields << n << "description";
            return fields.join(QLatin1Char(';'));
        };
        // A13 appears twice, the row without a picture first, so the search has to go on past a
        // matching code to reach "Cola can".
        const QStringList products{row("/p/crisps.png", "A12", {"Crisps", "Patatine"}),
                                   row("", "A13", {"Cola"}),
                                   row("/p/cola.png", "A13", {"Cola can"}),
                                   row("/p/toffee.png", "A22", {"<b>Toffee</b> & co"})};
        const DispensingPages::TypedSnack t = DispensingPages::typedSnack(products, code, language);
        QCOMPARE(t.picturePath, picture);
        QCOMPARE(t.title, title);
    }

    void toppingArea_data()
    {
        using A = DispensingPages::ToppingArea;
        using G = DispensingPages::OverlayGroup;
        QTest::addColumn<int>("state");
        QTest::addColumn<A>("area");
        QTest::addColumn<G>("group");
        QTest::newRow("none") << 0 << A::Hidden << G::Both;
        QTest::newRow("negative") << -1 << A::Hidden << G::Both;
        QTest::newRow("single 5") << 5 << A::Single << G::Both;
        QTest::newRow("single 9") << 9 << A::Single << G::Both;
        // 10 is hidden although it lies between the single states and the combined ones, which
        // start at 11.
        QTest::newRow("10: none chosen") << 10 << A::Hidden << G::Both;
        QTest::newRow("11 syrup") << 11 << A::Combined << G::Syrup;
        QTest::newRow("12 syrup") << 12 << A::Combined << G::Syrup;
        QTest::newRow("13 topping") << 13 << A::Combined << G::Topping;
        QTest::newRow("14 both") << 14 << A::Combined << G::Both;
        QTest::newRow("22 topping") << 22 << A::Combined << G::Topping;
        QTest::newRow("24 both") << 24 << A::Combined << G::Both;
    }
    void toppingArea()
    {
        QFETCH(int, state);
        QFETCH(DispensingPages::ToppingArea, area);
        QFETCH(DispensingPages::OverlayGroup, group);
        QCOMPARE(DispensingPages::toppingArea(state), area);
        // The group has a meaning only in a combined area, so the group column of the other rows
        // is not compared.
        if (area == DispensingPages::ToppingArea::Combined)
            QCOMPARE(DispensingPages::overlayGroup(state), group);
    }

    void plainTop()
    {
        QVERIFY(DispensingPages::plainTop("#ffffff"));
        QVERIFY(DispensingPages::plainTop("#000000"));
        // One step away from white is no longer plain: only the exact colours count.
        QVERIFY(!DispensingPages::plainTop("#fffffe"));
    }

    void scheduled_data()
    {
        using K = DispensingPages::Scheduled::Kind;
        QTest::addColumn<QString>("entry");
        QTest::addColumn<K>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("video") << "3;V;/media/a.avi" << K::Video << "/media/a.avi";
        QTest::newRow("picture") << "3;I;/media/a.png" << K::Picture << "/media/a.png";
        // An unknown kind letter in a well-formed entry still hands back the file but shows
        // nothing; an entry without exactly three fields falls back to the advert with no file.
        QTest::newRow("other kind") << "3;X;/media/a.png" << K::Nothing << "/media/a.png";
        QTest::newRow("lower case is another kind") << "3;v;a.avi" << K::Nothing << "a.avi";
        QTest::newRow("empty") << "" << K::Advert << "";
        QTest::newRow("two fields") << "3;V" << K::Advert << "";
        QTest::newRow("four fields") << "3;V;a.avi;x" << K::Advert << "";
    }
    void scheduled()
    {
        QFETCH(QString, entry);
        QFETCH(DispensingPages::Scheduled::Kind, kind);
        QFETCH(QString, file);
        const auto s = DispensingPages::scheduled(entry);
        QCOMPARE(s.kind, kind);
        QCOMPARE(s.file, file);
    }

    void linkedAvailable_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("available");
        // A: products 1-71 allowed unless 0; B: forbidden when non-zero; C and D the same
        // for 72-142. Lists are short: entries beyond them allow.
        QTest::newRow("1: A allows, B clear") << 1 << true;
        QTest::newRow("2: A forbids") << 2 << false;
        QTest::newRow("3: B forbids") << 3 << false;
        QTest::newRow("50: beyond both lists") << 50 << true;
        QTest::newRow("72: C allows") << 72 << true;
        QTest::newRow("73: D forbids") << 73 << false;
        QTest::newRow("142: beyond") << 142 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("143") << 143 << false;
        QTest::newRow("-5") << -5 << false;
    }
    void linkedAvailable()
    {
        QFETCH(int, product);
        QFETCH(bool, available);
        // Entries count from the first product of each pair of lists: product 3 reads index 2 of a
        // and b, where b holds 1 and forbids it, and product 73 reads index 1 of c and d. Numbers
        // outside 1 to 142 are refused, unlike products that merely lie beyond a short list.
        const QList<int> a{1, 0, 1}, b{0, 0, 1}, c{1, 1}, d{0, 1};
        QCOMPARE(DispensingPages::linkedAvailable(product, a, b, c, d), available);
    }
};

// Runs without an application object, so the functions tested here must not need one.
QTEST_APPLESS_MAIN(TestDispensingPages)
#include "tst_dispensingpages.moc"
