#include "screenview.h"
#include "testenvironment.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The full-screen view on the screens of the machine types: whole and evenly scaled where the
// screen is smaller than the pages, untouched where it is not, and a finger lands on the key
// drawn under it.
class TestScreenView : public QObject
{
    Q_OBJECT

    struct Rig
    {
        QGraphicsScene scene;
        QWidget window;
        QPushButton *corner = nullptr;   // a key in the bottom-right corner, where a wrong scale misses
        QPushButton *centre = nullptr;
        QGraphicsProxyWidget *proxy = nullptr;
        ScreenView view;

        explicit Rig(const QSize &screen)
        {
            window.resize(1080, 1920);
            window.setStyleSheet(QStringLiteral("background-color: white"));
            corner = new QPushButton(&window);
            corner->setGeometry(900, 1740, 150, 150);
            corner->setStyleSheet(QStringLiteral("background-color: red; border: none"));
            centre = new QPushButton(&window);
            centre->setGeometry(490, 910, 100, 100);
            proxy = scene.addWidget(&window);
            // The video items sit beside the window and widen the scene; they must not move
            // the window off centre.
            scene.addRect(0, 1919, 10, 10);
            view.setScene(&scene);
            view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view.setFrameShape(QFrame::NoFrame);
            view.setAlignment(Qt::AlignLeft);
            view.carry(proxy);
            view.setGeometry(QRect(QPoint(0, 0), screen));
            view.show();
        }
        ~Rig() { proxy->setWidget(nullptr); }

        // A touch at a point of the screen, as the touch screen delivers it.
        void touch(const QPoint &at)
        {
            QWidget *viewport = view.viewport();
            QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &release);
        }
    };

private slots:
    void fitsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QRect>("shown");   // where the window lies on the screen
        QTest::newRow("1080x1920, the pages' own") << QSize(1080, 1920) << 1.0 << QRect(0, 0, 1080, 1920);
        QTest::newRow("800x480") << QSize(800, 480) << 0.25 << QRect(265, 0, 270, 480);
        QTest::newRow("1024x600") << QSize(1024, 600) << 0.3125 << QRect(343, 0, 338, 600);
        QTest::newRow("1024x768") << QSize(1024, 768) << 0.4 << QRect(296, 0, 432, 768);
        QTest::newRow("1280x800") << QSize(1280, 800) << 800.0 / 1920.0 << QRect(415, 0, 450, 800);
        QTest::newRow("1080x1920 turned, 1920x1080") << QSize(1920, 1080) << 0.5625 << QRect(656, 0, 608, 1080);
        QTest::newRow("narrower only, 1000x1920") << QSize(1000, 1920) << 1000.0 / 1080.0
                                                   << QRect(0, 71, 1000, 1778);
        QTest::newRow("larger, 1200x2000") << QSize(1200, 2000) << 1.0 << QRect(0, 0, 1080, 1920);
    }
    void fitsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, scale);
        QFETCH(QRect, shown);
        QCOMPARE(ScreenView::fitScale(screen, QSize(1080, 1920)), scale);
        QCOMPARE(ScreenView::fitRect(screen, QSize(1080, 1920)), shown);

        Rig rig(screen);
        QCOMPARE(rig.view.viewport()->size(), screen);
        QCOMPARE(rig.view.shownScale(), scale);
        QCOMPARE(rig.view.settledScale(), scale);
        if (scale < 1.0) {
            QCOMPARE(rig.view.transform(), QTransform::fromScale(scale, scale));
            // The window's corners are where the screen shows them, to the pixel.
            const QPoint topLeft = rig.view.mapFromScene(QPointF(0, 0));
            const QPoint bottomRight = rig.view.mapFromScene(QPointF(1080, 1920));
            QVERIFY2(qAbs(topLeft.x() - shown.left()) <= 1 && qAbs(topLeft.y() - shown.top()) <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(topLeft.x()).arg(topLeft.y())));
            QVERIFY(qAbs(bottomRight.x() - (shown.left() + shown.width())) <= 1);
            QVERIFY(qAbs(bottomRight.y() - (shown.top() + shown.height())) <= 1);
        } else {
            QVERIFY(rig.view.transform().isIdentity());
        }
    }

    // A full-screen view shows the window at its screen's scale, whatever its size before the
    // window system resized it (the offscreen screen is 800 x 600).
    void fullScreenScale()
    {
        Rig rig(QSize(1080, 1920));
        QCOMPARE(rig.view.settledScale(), 1.0);
        rig.view.showFullScreen();
        rig.view.resize(1080, 1920);   // as a window system that has not placed it yet leaves it
        QCOMPARE(rig.view.settledScale(), ScreenView::fitScale(QSize(800, 600), QSize(1080, 1920)));
    }

    // A touch where the screen draws a key presses that key, and a touch beside it does not.
    void touchLandsOnTheKeyShown_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800x480") << QSize(800, 480);
        QTest::newRow("1024x600") << QSize(1024, 600);
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("1080x1920") << QSize(1080, 1920);
    }
    void touchLandsOnTheKeyShown()
    {
        QFETCH(QSize, screen);
        Rig rig(screen);
        QSignalSpy corner(rig.corner, &QPushButton::clicked);
        QSignalSpy centre(rig.centre, &QPushButton::clicked);
        rig.touch(rig.view.mapFromScene(rig.corner->geometry().center()));
        QCOMPARE(corner.count(), 1);
        rig.touch(rig.view.mapFromScene(rig.centre->geometry().center()));
        QCOMPARE(centre.count(), 1);
        // Just left of the corner key, on the screen.
        const QPoint beside = rig.view.mapFromScene(QPointF(rig.corner->geometry().left() - 40,
                                                            rig.corner->geometry().center().y()));
        rig.touch(beside);
        QCOMPARE(corner.count(), 1);
        if (rig.view.shownScale() < 1.0) {
            // Where the key would lie on an unscaled screen there is nothing of it.
            rig.touch(QPoint(screen.width() - 5, screen.height() - 5));
            QCOMPARE(corner.count(), 1);
        }
    }

    // The picture of a screen: black bands beside the scaled window; the window's own pixels.
    void screenPicture()
    {
        Rig rig(QSize(800, 480));
        const QImage small = rig.view.screenAt(QSize(800, 480));
        QVERIFY(small.save(TestEnvironment::artifactPath(QStringLiteral("screenview-800x480.png"))));
        QCOMPARE(small.size(), QSize(800, 480));
        QCOMPARE(QColor(small.pixel(10, 240)), QColor(Qt::black));
        QCOMPARE(QColor(small.pixel(790, 240)), QColor(Qt::black));
        QCOMPARE(QColor(small.pixel(300, 100)), QColor(Qt::white));
        // The corner key at a quarter of its place: (900..1050, 1740..1890) / 4 + (265, 0).
        QCOMPARE(QColor(small.pixel(265 + 975 / 4, 1815 / 4)), QColor(Qt::red));

        const QImage whole = rig.view.screenAt(QSize(1080, 1920));
        QCOMPARE(whole.size(), QSize(1080, 1920));
        QCOMPARE(QColor(whole.pixel(975, 1815)), QColor(Qt::red));
        QCOMPARE(QColor(whole.pixel(300, 100)), QColor(Qt::white));
    }
};

VM_TEST_MAIN(TestScreenView)
#include "tst_screenview.moc"
