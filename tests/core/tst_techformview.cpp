// The technician's forms on the screens of the machine types: each form is shown whole, scaled
// evenly and centred like the customer pages, and a finger on a key drawn on the screen reaches
// that key's slot: settings keypad key 6, the water key, a maintenance function and the
// maintenance page arrow. The pictures of the forms as the 800 x 480 screen shows them are
// saved beside their 1080 x 1920 ones.
#include "configpaths.h"
#include "frontendglobals.h"
#include "locations.h"
#include "maintenancerig.h"
#include "screenview.h"
#include "settingform.h"
#include "settingformui.h"
#include "settingframes.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QSize kForm(1080, 1920);

// The view as large as the machine's screen (the offscreen screen is 800x600), from the corner.
void onScreen(ScreenView *view, const QSize &screen)
{
    view->showNormal();
    view->setGeometry(QRect(QPoint(0, 0), screen));
}

// Where a screen of that size shows a point of the 1080 x 1920 form: the form scaled evenly
// to fit and centred, or unscaled at the corner on a screen as large as the form.
QPoint shownAt(const QSize &screen, const QPointF &inForm)
{
    const QRect shown = ScreenView::fitRect(screen, kForm);
    const qreal s = ScreenView::fitScale(screen, kForm);
    return (QPointF(shown.topLeft()) + inForm * s).toPoint();
}

QPointF centreInForm(QWidget *key)
{
    return QPointF(key->mapTo(key->window(), key->rect().center()));
}

// A touch at a point of the screen, as the touch screen delivers it to the view.
void touch(ScreenView *view, const QPoint &at)
{
    QWidget *viewport = view->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// The key lies on the screen where the fitted form puts it, and the view draws it there.
bool shownWhereFitted(ScreenView *view, const QSize &screen, QWidget *key, QPoint *at)
{
    *at = shownAt(screen, centreInForm(key));
    const QPoint drawn = view->mapFromScene(view->carried()->mapToScene(centreInForm(key)));
    return QRect(QPoint(0, 0), screen).contains(*at) && (drawn - *at).manhattanLength() <= 2;
}

QString sized(const QString &name, const QSize &screen)
{
    return QStringLiteral("%1-%2x%3.png").arg(name).arg(screen.width()).arg(screen.height());
}
} // namespace

class TestTechFormView : public QObject
{
    Q_OBJECT

    void screens()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800x480") << QSize(800, 480);
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("1080x1920") << QSize(1080, 1920);
        // A window the window system made smaller than the form on a larger display.
        QTest::newRow("810x1440 window") << QSize(810, 1440);
    }

private slots:
    void init() { TestEnvironment::current().freshRoot(); }
    void cleanup() { isSetMan = false; }

    void settingsKeysOnTheScreen_data() { screens(); }
    void settingsKeysOnTheScreen()
    {
        QFETCH(QSize, screen);
        // The water module is offered: the keypad page shows its key.
        QByteArray ini;
        for (int i = 0; i < 26; ++i)
            ini += i == 25 ? "true;true;true;true\n" : "x\n";
        TestFiles::write(Locations::path(ConfigPaths::basePath() + "/QMZ/Config/Config.ini"), ini);
        auto *form = new SettingForm;
        QPointer<SettingForm> guard(form);
        ScreenView *view = form->view;
        QVERIFY(view);
        onScreen(view, screen);
        form->show();
        form->dlg.step = 4;
        form->parserRx(settingFrame(QStringLiteral("0A000E") + QString::fromLatin1(QByteArray("PROGRAMMAZIONE").toHex())
                                    + QStringLiteral("08") + QString::fromLatin1(QByteArray("1 PREZZI").toHex())));
        QCOMPARE(view->viewport()->size(), screen);
        QCOMPARE(view->shownScale(), ScreenView::fitScale(screen, kForm));

        // Keypad key 6 (pushButton_8) sends 6 to the board's keypad.
        QPoint at;
        QVERIFY(shownWhereFitted(view, screen, form->ui->button(8), &at));
        touch(view, at);
        QVERIFY(form->dlg.keyPending);
        QCOMPARE(form->dlg.pendingKey, 6);
        if (screen == QSize(800, 480))
            QVERIFY(view->screenAt(screen).save(
                TestEnvironment::artifactPath(sized(QStringLiteral("settingform-keypad"), screen))));

        // The water key opens the water module's menu.
        QVERIFY(form->ui->pushButton_12->isVisibleTo(form));
        QVERIFY(!form->ui->widget_2->isVisibleTo(form));
        QVERIFY(shownWhereFitted(view, screen, form->ui->pushButton_12, &at));
        touch(view, at);
        QVERIFY(form->ui->widget_2->isVisibleTo(form));
        if (screen == QSize(800, 480))
            QVERIFY(view->screenAt(screen).save(
                TestEnvironment::artifactPath(sized(QStringLiteral("settingform-water-menu"), screen))));

        // The view goes with the form, and never takes the form with it.
        QPointer<ScreenView> viewGuard(view);
        delete form;
        QVERIFY(guard.isNull());
        QVERIFY(viewGuard.isNull());
    }

    void maintenanceKeysOnTheScreen_data() { screens(); }
    void maintenanceKeysOnTheScreen()
    {
        QFETCH(QSize, screen);
        MaintenanceRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.open());
        ScreenView *view = rig.form->view;
        QVERIFY(view);
        onScreen(view, screen);
        QCOMPARE(view->viewport()->size(), screen);
        QCOMPARE(view->shownScale(), ScreenView::fitScale(screen, kForm));
        QTRY_COMPARE_WITH_TIMEOUT(rig.ui().label_2->text(), QStringLiteral("BOARD SIMULATOR"), rig.kWait);
        if (screen == QSize(800, 480))
            QVERIFY(view->screenAt(screen).save(
                TestEnvironment::artifactPath(sized(QStringLiteral("maintenance-page0"), screen))));

        // A function reaches the board.
        QPoint at;
        QVERIFY(shownWhereFitted(view, screen, rig.ui().functions[15], &at));
        touch(view, at);
        QTRY_VERIFY_WITH_TIMEOUT(rig.machine.maintenance.received.contains(15), rig.kWait);

        // The next-page arrow turns the page.
        QVERIFY(rig.ui().bDx->isVisibleTo(rig.form));
        QVERIFY(shownWhereFitted(view, screen, rig.ui().bDx, &at));
        touch(view, at);
        QCOMPARE(rig.shownFunctions(), (QStringList{"pushButton_41", "pushButton_120"}));
        QVERIFY(rig.ui().bSx->isVisibleTo(rig.form));
        QVERIFY(shownWhereFitted(view, screen, rig.ui().bSx, &at));
        touch(view, at);
        QVERIFY(rig.ui().bDx->isVisibleTo(rig.form));

        // A form that hides takes its view off the screen; a deleted one takes it away.
        QPointer<ScreenView> viewGuard(view);
        rig.form->hide();
        QVERIFY(view->isHidden());
        delete rig.form.data();
        QTRY_VERIFY(viewGuard.isNull());
    }
};

VM_TEST_MAIN(TestTechFormView)
#include "tst_techformview.moc"
