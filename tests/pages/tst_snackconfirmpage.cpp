// The snack confirmation pages 41 and 42: the product shown and the size of the description box.
#include "snackconfirmpage.h"

#include <QtTest>

namespace {
// Builds one product record of 14 fields joined by semicolons: the picture path at index 0, the
// code at 2, the name and description at 10 and 11, and their second-language forms at 12 and 13.
// The six empty strings hold places, so dropping one would shift the texts.
QString product(const QString &picture, const QString &code, const QString &name, const QString &description)
{
    QStringList f{picture, "1", code, "pic", "", "", "", "", "", "", name, description, name + " EN", description + " EN"};
    return f.join(QLatin1Char(';'));
}
}

// The checks call static functions of SnackConfirmPage with plain values, so no page or label is
// built. The data-driven cases keep their expected values in columns, which QTEST looks up by name
// in the current row.
class TestSnackConfirmPage : public QObject
{
    Q_OBJECT
private slots:
    void items()
    {
        QCOMPARE(SnackConfirmPage::items(41)->description, 857);
        QCOMPARE(SnackConfirmPage::items(42)->info, 874);
        QCOMPARE(SnackConfirmPage::items(42)->back, 875);
        QVERIFY(!SnackConfirmPage::items(43));
    }

    void fromCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("picture");
        QTest::newRow("A12") << "A12" << 0 << "Chips" << "Potatoes, salt" << "/pics/chips.png" << 0;
        QTest::newRow("A12 second language") << "A12" << 1 << "Chips EN" << "Potatoes, salt EN" << "/pics/chips.png" << 0;
        // B07 stands twice in the list, as Water and then as Other; the first match wins.
        QTest::newRow("first of two rows") << "B07" << 0 << "Water" << "Still" << "/pics/water.png" << 0;
        // An empty path brings in picture number 339, whereas a product with its own file has
        // number 0.
        QTest::newRow("no picture file") << "A13" << 0 << "Nuts" << "" << "" << 339;
        QTest::newRow("unknown code") << "A99" << 0 << "" << "" << "" << 339;
    }
    void fromCode()
    {
        const QStringList products{product("/pics/chips.png", "A12", "Chips", "Potatoes, salt"),
                                   product("/pics/water.png", "B07", "Water", "Still"),
                                   product("/pics/other.png", "B07", "Other", "Second row"),
                                   product("", "A13", "Nuts", "")};
        QFETCH(QString, code);
        QFETCH(int, language);
        const SnackConfirmPage::Product p = SnackConfirmPage::fromCode(products, code, language);
        QTEST(p.name, "name");
        QTEST(p.description, "description");
        QTEST(p.picturePath, "path");
        QTEST(p.pictureNumber, "picture");
    }

    void fromKey()
    {
        // A product picked by key gets its name and description as message numbers, not as texts
        // from a product list.
        const SnackConfirmPage::Product p = SnackConfirmPage::fromKey(3);
        QCOMPARE(p.pictureNumber, 78);
        QCOMPARE(p.nameMessage, 45);
        QCOMPARE(p.descriptionMessage, 95);
    }

    void fit_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<int>("brCount");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<QSize>("label");
        QTest::addColumn<QSize>("area");

        // Line height 20, label 430 wide (400 usable), "br" 10 wide.
        QTest::newRow("41 fits") << false << 800 << 0 << QSize(400, 200) << false << QSize(375, 165) << QSize(408, 435);
        // 6000 / 400 = 15 lines of 20 make 300, more than the frame's 200. The scrolling label is
        // 40 less than the text height and the frame width: 260 and 360.
        QTest::newRow("41 taller than frame") << false << 6000 << 0 << QSize(400, 200) << true << QSize(360, 260) << QSize(408, 300);
        // The text alone fills no whole line (100 / 400 = 0), so the 12 breaks give 12 lines: 240
        // high, less 40 is 200.
        QTest::newRow("41 breaks count as lines") << false << 100 << 12 << QSize(400, 200) << true << QSize(360, 200) << QSize(408, 300);
        // 11 lines of 20 = 220 in a frame of 217: 3 pixels over, cut to 210.
        QTest::newRow("41 over by 3") << false << 4400 << 0 << QSize(400, 217) << true << QSize(360, 170) << QSize(408, 300);
        // An overshoot of 5 is not cut: 220 less 40 gives 180, against 170 above.
        QTest::newRow("41 over by 5") << false << 4400 << 0 << QSize(400, 215) << true << QSize(360, 180) << QSize(408, 300);
        QTest::newRow("42 fits") << true << 800 << 0 << QSize(500, 200) << false << QSize(475, 165) << QSize(520, 220);
        // (11 + 2) x 20 x 1.5 = 390.
        QTest::newRow("42 taller than frame") << true << 4400 << 0 << QSize(500, 200) << true << QSize(460, 350) << QSize(500, 220);
    }
    void fit()
    {
        QFETCH(bool, accessible);
        QFETCH(int, textWidth);
        QFETCH(int, brCount);
        QFETCH(QSize, frame);
        SnackConfirmPage::Metrics m;
        // The measured width includes the break tags, while the column gives the text alone: 100
        // with 12 breaks goes in as 220.
        m.textWidth = textWidth + 10 * brCount;
        m.brWidth = 10;
        m.brCount = brCount;
        m.lineHeight = 20;
        m.labelWidth = 430;
        m.frame = frame;
        const SnackConfirmPage::Fit f = SnackConfirmPage::fit(accessible, m);
        QTEST(f.scrolls, "scrolls");
        QTEST(f.label, "label");
        QTEST(f.area, "area");
    }

    void degenerateMetrics()
    {
        // A label not laid out yet (no width, no font height) must not divide by zero.
        SnackConfirmPage::Metrics m;
        m.textWidth = 500;
        m.frame = QSize(100, 100);
        const SnackConfirmPage::Fit f = SnackConfirmPage::fit(false, m);
        QVERIFY(f.scrolls);
    }
};

// No application object is created, which is enough for sizes and strings; a QWidget made here
// would abort the program.
QTEST_APPLESS_MAIN(TestSnackConfirmPage)
#include "tst_snackconfirmpage.moc"
