// The placing of the customer pages' scrolling texts on real widgets (offscreen): the label is
// never wider than its box less the bar, never lower than its wrapped text, and a short text
// does not scroll.
#include "scrollingtext.h"
#include "testenvironment.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

class TestScrollingText : public QObject
{
    Q_OBJECT
private slots:
    // (wanted size, box, text height) -> label size.
    void labelSize_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QSize>("label");
        QTest::newRow("wider than the box: narrowed to the box less the bar")
            << QSize(600, 400) << QSize(408, 300) << 900 << QSize(378, 900);
        QTest::newRow("narrower than the box stays") << QSize(300, 200) << QSize(408, 300) << 100 << QSize(300, 200);
        QTest::newRow("short text, wanted taller than the box: the box's height")
            << QSize(300, 500) << QSize(408, 300) << 100 << QSize(300, 300);
        QTest::newRow("text taller than wanted: the text's height")
            << QSize(300, 200) << QSize(408, 300) << 650 << QSize(300, 650);
        QTest::newRow("unknown text height keeps the wanted height")
            << QSize(600, 500) << QSize(408, 300) << -1 << QSize(378, 500);
        QTest::newRow("a box narrower than its bar leaves one pixel")
            << QSize(600, 100) << QSize(20, 300) << 10 << QSize(1, 100);
    }
    void labelSize()
    {
        QFETCH(QSize, wanted);
        QFETCH(QSize, area);
        QFETCH(int, textHeight);
        QFETCH(QSize, label);
        QCOMPARE(ScrollingText::labelSize(wanted, area, textHeight), label);
    }

    // A word-wrapped rich text in a box, the label written wider than the box.
    void place_data()
    {
        QTest::addColumn<int>("repeats");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one sentence") << 1 << false;
        QTest::newRow("a long text") << 40 << true;
    }
    void place()
    {
        QFETCH(int, repeats);
        QFETCH(bool, scrolls);
        QWidget page;
        page.resize(600, 500);
        auto *area = new QScrollArea(&page);
        auto *label = new QLabel(&page);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setText(QStringLiteral("<br><font color = #000000 >")
                       + QStringLiteral("Water, milk powder, sugar, cocoa, flavourings. ").repeated(repeats)
                       + QStringLiteral("</font>"));
        label->resize(560, 50);   // as written in the layout: wider than the box
        page.show();
        QCOMPARE(ScrollingText::place(label, area, QSize(560, 200), QSize(408, 300), QStringLiteral("QScrollBar{}")),
                 scrolls);
        QCOMPARE(area->size(), QSize(408, 300));
        QCOMPARE(area->widget(), label);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(label->width() <= 408 - 2 * area->frameWidth() - ScrollingText::BarWidth);
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QCOMPARE(area->verticalScrollBar()->styleSheet(), QStringLiteral("QScrollBar{}"));
        QCOMPARE(bool(label->alignment() & Qt::AlignTop), scrolls);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QCoreApplication::processEvents();
        QCOMPARE(area->verticalScrollBar()->maximum() > 0, scrolls);
        QVERIFY(page.grab().save(TestEnvironment::artifactPath(
            QStringLiteral("scrolling-text-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')))));
        // Placed again (every drawing does), nothing moves.
        const QSize before = label->size();
        ScrollingText::place(label, area, QSize(560, 200), QSize(408, 300), QStringLiteral("QScrollBar{}"));
        QCOMPARE(label->size(), before);
    }
};

VM_TEST_MAIN(TestScrollingText)
#include "tst_scrollingtext.moc"
