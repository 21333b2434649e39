// The product search of the on-screen keyboard: the list and its sort, the typed text, and the
// entries and keys left for a prefix.
#include "productsearch.h"

#include <QtTest>

namespace {
// A product entry as the products table holds it: picture path, then the row; the name of
// language L is field 10 + 2 L.
QString product(const QString &code, const QString &name, const QString &name2 = QString())
{
    // Counted from 0, the code is field 2, six empty fields fill 4 to 9, and the first name lands
    // on field 10 with its description on 11. A second name goes to 12, which is 10 + 2 * 1 for
    // language 1.
    QStringList f;
    f << "pic.png" << "1" << code << "pic" << "" << "" << "" << "" << "" << "" << name << "desc";
    // The test is for null, not empty: leaving the argument out ends the row after field 11, so
    // language 1 has no field at all, while passing "" would add an empty name.
    if (!name2.isNull())
        f << name2 << "desc2";
    return f.join(QLatin1Char(';'));
}

// Sorts the enabled keys before joining them, so the tables check which keys are enabled and not
// the order in which the view lists them. Expected strings must therefore be in character order,
// digits before letters, as in "7C".
QString keysOf(const ProductSearch::View &v)
{
    QStringList k = v.enabledKeys;
    k.sort();
    return k.join(QString());
}

// Writes each entry as shown@row, for example COLA@4, and keeps the order of the view, so a
// comparison also catches entries that are out of order.
QString shownOf(const ProductSearch::View &v)
{
    QStringList s;
    for (const ProductSearch::Entry &e : v.entries)
        s << e.shown + QLatin1Char('@') + e.row;
    return s.join(QLatin1Char(','));
}
}

// Follows the search in the steps a user takes: searchList turns product rows into sorted
// "row;name" strings, typed applies one key to the text, narrow reduces the strings to those
// matching the text and tells which keys can follow, and productRow turns an entry's data back
// into a row number. All work on plain values, so no keyboard or window is needed.
class TestProductSearch : public QObject
{
    Q_OBJECT
private slots:
    void keys()
    {
        QString all;
        // Runs one number past both ends. Key 0 and key KeyCount + 1 must give empty text, which
        // leaves the leading blank and the second trailing blank in the expected string.
        for (int n = 0; n <= ProductSearch::KeyCount + 1; ++n)
            all += ProductSearch::keyText(n) + QLatin1Char(' ');
        QCOMPARE(all, QStringLiteral(" 1 2 3 4 5 6 7 8 9 0 Q W E R T Y U I O P A S D F G H J K L < X C V B N M _ Z DEL  "));
        // The object name follows the key number, not its letter: key 38 types Z, yet its name
        // contains Q.
        QCOMPARE(ProductSearch::keyObjectName(38), QStringLiteral("butt_Q_38"));
        QVERIFY(ProductSearch::isControlKey("<") && ProductSearch::isControlKey("_") && ProductSearch::isControlKey("DEL"));
        QVERIFY(!ProductSearch::isControlKey("Z"));
    }

    void searchList_data()
    {
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("list");
        // The number before the semicolon is the position in the unsorted product list. Here
        // coffee, at position 1, comes first although a plain comparison would put the capital T
        // before the small c.
        QTest::newRow("case ignored") << QStringList{product("A11", "Tea"), product("A12", "coffee")} << 0
                                      << QStringList{"1;coffee", "0;Tea"};
        QTest::newRow("second language") << QStringList{product("A11", "Te", "Tea"), product("A12", "Caffe", "Coffee")} << 1
                                         << QStringList{"1;Coffee", "0;Tea"};
        // A product without a name in the chosen language stays in the list with empty text and
        // sorts first; its name in language 0 is not used instead.
        QTest::newRow("no name in that language") << QStringList{product("A11", "Tea"), product("A12", "Chips", "Crisps")} << 1
                                                  << QStringList{"0;", "1;Crisps"};
        QTest::newRow("no products") << QStringList() << 0 << QStringList();
    }
    void searchList()
    {
        QFETCH(QStringList, products);
        QFETCH(int, language);
        QTEST(ProductSearch::searchList(products, language), "list");
    }

    void typed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("letter") << "CO" << "F" << "COF";
        QTest::newRow("back") << "COF" << "<" << "CO";
        QTest::newRow("back on empty") << "" << "<" << "";
        QTest::newRow("clear") << "COF" << "DEL" << "";
        QTest::newRow("blank") << "HOT" << "_" << "HOT ";
    }
    void typed()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QTEST(ProductSearch::typed(text, key), "result");
    }

    void narrow_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("keys");

        // Already sorted without regard to case, as searchList delivers it; the expected entries
        // keep this order.
        const QStringList list{"3;Cappuccino", "1;coffee", "4;Cola", "5;hot chocolate", "6;Hot tea", "0;Tea"};
        // The keys are the distinct characters that can come next. With nothing typed these are
        // the first letters C, H and T; after C they are A from Cappuccino and O from coffee and
        // Cola.
        QTest::newRow("nothing typed") << list << "" << "CAPPUCCINO@3,COFFEE@1,COLA@4,HOT CHOCOLATE@5,HOT TEA@6,TEA@0" << "CHT";
        QTest::newRow("C") << list << "C" << "CAPPUCCINO@3,COFFEE@1,COLA@4" << "AO";
        QTest::newRow("lower case typed") << list << "co" << "COFFEE@1,COLA@4" << "FL";
        // Both matches go on with a blank, and the blank is not reported among the enabled keys,
        // so the key list is empty although entries remain.
        QTest::newRow("whole word: blank next") << list << "HOT" << "HOT CHOCOLATE@5,HOT TEA@6" << "";
        QTest::newRow("after the blank") << list << "HOT " << "HOT CHOCOLATE@5,HOT TEA@6" << "CT";
        QTest::newRow("whole name") << list << "TEA" << "TEA@0" << "";
        QTest::newRow("no match") << list << "X" << "" << "";
        QTest::newRow("empty list") << QStringList() << "" << "" << "";
        QTest::newRow("digits and no-key characters") << QStringList{"0;7UP", "1;Caf\u00e9"} << "" << "7UP@0,CAF\u00c9@1" << "7C";
        QTest::newRow("character without key") << QStringList{"1;Caf\u00e9"} << "CAF" << "CAF\u00c9@1" << "";
        // Names are plain text: markup is listed as it stands.
        QTest::newRow("markup") << QStringList{"2;<b>Bold</b>"} << "<" << "<B>BOLD</B>@2" << "B";
    }
    void narrow()
    {
        QFETCH(QStringList, results);
        QFETCH(QString, prefix);
        const ProductSearch::View v = ProductSearch::narrow(results, prefix);
        QTEST(shownOf(v), "shown");
        QTEST(keysOf(v), "keys");
    }

    void productRow_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<int>("row");
        QTest::newRow("first") << QVariant("0") << 0;
        QTest::newRow("last") << QVariant("2") << 2;
        QTest::newRow("past the end") << QVariant("3") << -1;
        QTest::newRow("negative") << QVariant("-1") << -1;
        QTest::newRow("not a number") << QVariant("x") << -1;
        // An invalid QVariant converts to 0, which would be the first product, so the conversion's
        // success has to be checked as well as the range 0 to 2.
        QTest::newRow("empty") << QVariant() << -1;
    }
    void productRow()
    {
        QFETCH(QVariant, data);
        QTEST(ProductSearch::productRow(data, 3), "row");
    }
};

QTEST_APPLESS_MAIN(TestProductSearch)
#include "tst_productsearch.moc"
