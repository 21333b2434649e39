// A headless run's screen: the window's view, put up full-screen on Qt's 800x600 offscreen
// screen, and each technician form's view as it opens, take the run's screen (the panel's
// 1080x1920, or a machine screen) at the scale that screen shows the panel, and a finger at a
// panel point lands on the key drawn there.
#include "headlessscreen.h"
#include "screenview.h"
#include "testenvironment.h"
#include "touchscript.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A panel-sized window with a key in its bottom-right corner, where a wrong scale misses.
QWidget *panelWindow(QPushButton **corner)
{
    auto *window = new QWidget;
    window->resize(1080, 1920);
    *corner = new QPushButton(window);
    (*corner)->setGeometry(1000, 1840, 80, 80);
    return window;
}

// A finger at a point of the window, through the view that shows it, as a script's tap lands.
void tapAt(ScreenView *view, const QPoint &inWindow)
{
    TouchScript::pressAt(view->viewport(), view->mapFromScene(view->carried()->mapToScene(QPointF(inWindow))));
}
} // namespace

class TestHeadlessScreen : public QObject
{
    Q_OBJECT
private slots:
    void viewsTakeTheRunsScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("the panel") << QSize(1080, 1920) << 1.0;
        QTest::newRow("800x480") << QSize(800, 480) << 0.25;
        QTest::newRow("1280x800") << QSize(1280, 800) << 800.0 / 1920.0;
    }
    void viewsTakeTheRunsScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, scale);
        HeadlessScreen headless(screen);

        // The window's view, full-screen as the window puts it up.
        QGraphicsScene scene;
        QPushButton *corner = nullptr;
        QGraphicsProxyWidget *proxy = scene.addWidget(panelWindow(&corner));
        ScreenView view;
        view.present(&scene, proxy);
        view.showFullScreen();
        QVERIFY(view.settledScale() < 0.5); // the offscreen screen, before the run places it
        headless.place(&view);
        QVERIFY(!view.isFullScreen());
        QCOMPARE(view.size(), screen);
        QCOMPARE(view.settledScale(), scale);
        QCOMPARE(view.shownScale(), scale);
        QSignalSpy tapped(corner, &QPushButton::clicked);
        tapAt(&view, QPoint(1075, 1915));
        QCOMPARE(tapped.count(), 1);

        // A technician form opens its own full-screen view later.
        headless.follow();
        QPushButton *formKey = nullptr;
        QWidget *form = panelWindow(&formKey);
        ScreenView *formView = ScreenView::forForm(form);
        formView->showFullScreen();
        QVERIFY(!formView->isFullScreen());
        QCOMPARE(formView->size(), screen);
        QCOMPARE(formView->settledScale(), scale);
        QSignalSpy formTapped(formKey, &QPushButton::clicked);
        tapAt(formView, QPoint(1075, 1915));
        QCOMPARE(formTapped.count(), 1);
        delete form;
        proxy->setWidget(nullptr);
    }
};

VM_TEST_MAIN(TestHeadlessScreen)
#include "tst_headlessscreen.moc"
