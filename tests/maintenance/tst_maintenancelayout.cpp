// The maintenance form's widgets: names the code looks up, classes, parents, creation and
// stacking order, the geometry that survives, fonts, style sheets and captions.
#include "manutenzioneformui.h"
#include "testenvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Takes direct children only, in the order Qt keeps them. For sibling widgets that is also the
// stacking order: a later one is drawn over an earlier one. Children that are not widgets are
// skipped, so an index counts widgets alone.
QStringList childNames(QObject *parent)
{
    QStringList names;
    for (QObject *o : parent->children())
        if (o->isWidgetType())
            names << o->objectName();
    return names;
}

// Both ends are included: range("bFunz_", 1, 9) gives nine names, and from greater than to gives
// an empty list.
QStringList range(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i);
    return out;
}
} // namespace

// The tests share one form and only read it, so they do not depend on each other's order. Because
// Q_OBJECT stands in a .cpp file, the .moc include must follow the class.
class TestMaintenanceLayout : public QObject
{
    Q_OBJECT
private:
    // The widgets hang below this form in the parent tree and ui only points at them, so the
    // pointers are good for as long as the form lives.
    QWidget form;
    Ui_ManutenzioneForm ui;

private slots:
    void initTestCase() { ui.setupUi(&form); }

    void counts()
    {
        QCOMPARE(form.objectName(), QStringLiteral("ManutenzioneForm"));
        QCOMPARE(form.size(), QSize(1080, 1920));
        QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
        // findChildren searches the whole tree, so the widgets inside popupMap and wMan2 count
        // too. Direct children (273), popupMap (102) and wMan2 (14) add up to 389.
        const QList<QWidget *> all = form.findChildren<QWidget *>();
        const int labels = form.findChildren<QLabel *>().size();
        const int buttons = form.findChildren<QPushButton *>().size();
        // 222 labels and 165 push buttons make 387, which leaves two widgets that are neither. A
        // new widget changes the total and usually one of the two partial counts.
        QCOMPARE(all.size(), 389);
        QCOMPARE(labels, 222);
        QCOMPARE(buttons, 165);
        QSet<QString> names;
        for (QWidget *w : all)
            names.insert(w->objectName());
        QCOMPARE(names.size(), 389); // every name once
        // 102 is num_famiglie, 6 sf frames, 6 nomeF names, 54 bev cells, sfDir, nomeDir, 15 dir
        // cells and 18 S buttons.
        QCOMPARE(ui.popupMap->findChildren<QWidget *>().size(), 102);
        QCOMPARE(ui.wMan2->findChildren<QWidget *>().size(), 14);
    }

    void namesTheCodeLooksUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("pushButton_1") << "pushButton_1" << true;
        QTest::newRow("pushButton_120") << "pushButton_120" << true;
        // The rows marked false sit just outside each numbered series, so an extra widget at
        // either end is caught as well as a missing one.
        QTest::newRow("pushButton_0") << "pushButton_0" << false;
        QTest::newRow("pushButton_121") << "pushButton_121" << false;
        QTest::newRow("label_1") << "label_1" << false;
        QTest::newRow("label_4") << "label_4" << true;
        QTest::newRow("label_123") << "label_123" << true;
        QTest::newRow("label_124") << "label_124" << false;
        QTest::newRow("bGruppo_12") << "bGruppo_12" << true;
        QTest::newRow("lGruppo_1") << "lGruppo_1" << true;
        QTest::newRow("bGruppo_13") << "bGruppo_13" << false;
        QTest::newRow("bev2_1 is not bev2") << "bev2_1" << true;
        QTest::newRow("bev1_1 does not exist") << "bev1_1" << false;
    }
    void namesTheCodeLooksUp()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        // The name must match whole, so pushButton_1 does not also find pushButton_10. Comparing
        // the count with 1, rather than asking for any match, also catches a name used twice.
        QCOMPARE(form.findChildren<QWidget *>(name).size(), exists ? 1 : 0);
    }

    void numberedWidgetsMatchTheirArrays()
    {
        // Both arrays are indexed by function number from 1, and the caption's label number runs
        // three ahead: function 1 has label_4, function 120 has label_123.
        for (int n = 1; n <= 120; ++n) {
            QCOMPARE(ui.functions[n]->objectName(), QStringLiteral("pushButton_%1").arg(n));
            QCOMPARE(ui.captions[n]->objectName(), QStringLiteral("label_%1").arg(n + 3));
        }
        QVERIFY(ui.label_2 != ui.captions[1]);
    }

    void creationOrder()
    {
        // The plain label comes first, so as the full-size background it lies beneath every other
        // child of the form. In the last batch the captions come before the buttons, so
        // pushButton_81 to pushButton_120 lie above label_84 to label_123.
        QStringList expected{"label"};
        expected << range("pushButton_", 1, 40) << range("label_", 2, 43) << "bDx" << "bSx"
                 << range("pushButton_", 41, 80) << range("label_", 44, 83) << "popupMap" << "buttMap" << "wMan2"
                 << "bPic" << range("bGruppo_", 1, 6) << range("lGruppo_", 1, 6) << range("bGruppo_", 7, 12)
                 << range("lGruppo_", 7, 12) << range("label_", 84, 123) << range("pushButton_", 81, 120);
        QCOMPARE(childNames(&form), expected);
        QCOMPARE(childNames(ui.wMan2), QStringList{"back_M2"} << "bRet" << range("bFunz_", 1, 9) << "label_DM1"
                                                                << "label_DM2" << "bImg");
    }

    void mapStacking()
    {
        const QStringList names = childNames(ui.popupMap);
        QCOMPARE(names.first(), QStringLiteral("num_famiglie"));
        // Frames under names, names under cells, cells under the S buttons.
        QVERIFY(names.indexOf("sf6") < names.indexOf("nomeF1"));
        QVERIFY(names.indexOf("nomeF6") < names.indexOf("bev1"));
        QVERIFY(names.indexOf("bev6_9") < names.indexOf("sfDir"));
        QVERIFY(names.indexOf("sfDir") < names.indexOf("dir1"));
        QVERIFY(names.indexOf("nomeDir") < names.indexOf("s1f1"));
        // Six boxes with three S buttons each make 18. They must be the last children, or a cell
        // would cover them.
        QCOMPARE(names.mid(names.size() - 18).size(), 18);
        for (const QString &n : names.mid(names.size() - 18))
            QVERIFY2(n.startsWith('s') && n.contains('f'), qPrintable(n));
    }

    void mapGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        // Within a box, cells 1 to 6 fill two columns row by row and cells 7 to 9 form the third
        // column downwards. The columns are 65 apart, so bev1 is at x 15 and bev7 at 15 + 130 =
        // 145.
        QTest::newRow("bev1") << "bev1" << QRect(15, 93, 60, 60);
        QTest::newRow("bev7 right of bev2") << "bev7" << QRect(145, 93, 60, 60);
        QTest::newRow("bev3 below bev1") << "bev3" << QRect(15, 157, 60, 60);
        QTest::newRow("bev9") << "bev9" << QRect(145, 220, 60, 60);
        QTest::newRow("bev2_1") << "bev2_1" << QRect(222, 93, 60, 60);
        QTest::newRow("bev3_8") << "bev3_8" << QRect(560, 157, 60, 60);
        QTest::newRow("bev4_5") << "bev4_5" << QRect(15, 456, 60, 60);
        QTest::newRow("bev6_4") << "bev6_4" << QRect(495, 393, 60, 60);
        // An S button has exactly the rectangle of the cell it covers: s3f1 equals bev7, and s2f5
        // is at 222 + 65 = 287, the second column of box 5.
        QTest::newRow("s3f1 over cell 7") << "s3f1" << QRect(145, 93, 60, 60);
        QTest::newRow("s2f5 over cell 2") << "s2f5" << QRect(287, 328, 60, 60);
        QTest::newRow("sf2") << "sf2" << QRect(217, 60, 200, 225);
        QTest::newRow("sf6") << "sf6" << QRect(425, 295, 200, 225);
        QTest::newRow("nomeF4") << "nomeF4" << QRect(15, 300, 190, 25);
        QTest::newRow("sfDir") << "sfDir" << QRect(225, 530, 200, 370);
        QTest::newRow("nomeDir") << "nomeDir" << QRect(230, 537, 190, 25);
        QTest::newRow("dir1") << "dir1" << QRect(230, 565, 60, 60);
        QTest::newRow("dir15") << "dir15" << QRect(360, 820, 60, 60);
        QTest::newRow("num_famiglie") << "num_famiglie" << QRect(10, 0, 500, 50);
        QTest::newRow("label") << "label" << QRect(0, 0, 1080, 1920);
    }
    void mapGeometry()
    {
        QFETCH(QString, name);
        QWidget *w = form.findChild<QWidget *>(name);
        QVERIFY(w);
        QTEST(w->geometry(), "rect");
    }

    void looksAndCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("pointSize");
        const QString bg = "border-image: url(:/QMZ/Image/manutenzione.jpg);\nborder:0px";
        // A fresh widget supplies the default size, so rows for widgets without a font of their
        // own hold on any platform font.
        const int plain = QWidget().font().pointSize();
        QTest::newRow("num_famiglie") << "num_famiglie" << "Numero Famiglie:" << "" << 14;
        QTest::newRow("cell") << "bev2_9" << "OFF" << "background-color: rgb(255,255,255);" << 14;
        QTest::newRow("direct cell") << "dir7" << "OFF" << "background-color: rgb(255,255,255);" << 14;
        QTest::newRow("frame") << "sf3" << "" << "background-color: gray" << plain;
        QTest::newRow("name") << "nomeDir" << "Famiglia" << "background-color: transparent" << 14;
        QTest::newRow("S3") << "s3f6" << "S3" << "" << 14;
        QTest::newRow("bDx") << "bDx" << QStringLiteral("\u2192") << "" << 30;
        QTest::newRow("bSx") << "bSx" << QStringLiteral("\u2190") << "" << 30;
        // Style sheets are compared as exact text, so the blank after 0px belongs to the expected
        // value.
        QTest::newRow("function button") << "pushButton_77" << "" << "border:0px " << plain;
        QTest::newRow("group button") << "bGruppo_4" << "" << "border:0px " << plain;
        QTest::newRow("group caption") << "lGruppo_9" << "" << bg << plain;
        QTest::newRow("background") << "label" << "" << bg << plain;
        QTest::newRow("display line") << "label_3" << "" << "" << 24;
        QTest::newRow("help line") << "label_DM2" << "" << "" << 24;
        QTest::newRow("bImg") << "bImg" << "" << "border:0px " << plain;
        QTest::newRow("thumbnail") << "bFunz_5" << "" << "" << plain;
    }
    void looksAndCaptions()
    {
        QFETCH(QString, name);
        QWidget *w = form.findChild<QWidget *>(name);
        QVERIFY(w);
        // A row may name only a QLabel or a QPushButton, because the second cast is used without a
        // check.
        const QString text = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                       : qobject_cast<QPushButton *>(w)->text();
        QTEST(text, "text");
        QTEST(w->styleSheet(), "style");
        QTEST(w->font().pointSize(), "pointSize");
        if (name == QLatin1String("bDx"))
            QVERIFY(w->font().bold());
    }

    void cellsAreCentred()
    {
        // QLabel aligns left by default, so this passes only where the form sets the alignment
        // itself.
        QCOMPARE(ui.cells[5][4]->alignment(), Qt::AlignCenter);
        QCOMPARE(ui.directCells[15]->alignment(), Qt::AlignCenter);
    }
};

VM_TEST_MAIN(TestMaintenanceLayout)
#include "tst_maintenancelayout.moc"
