// The settings form's control tree as the form class builds it, the keypad page that the form
// shows, and a screenshot of that page at 1080 x 1920.
#include "configpaths.h"
#include "frontendglobals.h"
#include "locations.h"
#include "settingform.h"
#include "settingformui.h"
#include "settingframes.h"
#include "signalfile.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <memory>

namespace {
// Fetched from Ui_SettingForm and not typed again, so the rows below show which controls use this
// style but do not check its text.
const QString kTransparent = QString::fromLatin1(Ui_SettingForm::transparentStyle());

// A bare QWidget filled by setupUi, without the SettingForm class, so the tests see the tree
// before the form class changes anything. The controls are children of form and are destroyed with
// it, so pointers taken from ui must not outlive a Built.
struct Built
{
    QWidget form;
    Ui_SettingForm ui;
    Built() { ui.setupUi(&form); }
};
} // namespace

class TestSettingFormLayout : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row. A fresh root and a cleared
    // sZelvo keep files and the global of one test out of the next.
    void init()
    {
        TestEnvironment::current().freshRoot();
        sZelvo = nullptr;
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("points");   // 0: no font of its own
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("caption");
        // A null QString compares equal to an empty one, so none and "" expect the same. For
        // widgets that are neither button nor label the caption is not compared.
        const QString none;
        // Keys 1 and 8 lie on top of each other here and key 9 is ten pixels wide, because these
        // are the places setupUi gives. In a built SettingForm they differ: keypadPageScreenshot
        // finds button 6 at 845, 1197 with 182 x 162.
        QTest::newRow("keypad key 1") << "pushButton_2" << "QPushButton" << "SettingForm" << QRect(10, 900, 130, 105) << 0 << kTransparent << "";
        QTest::newRow("keypad key 8") << "pushButton_10" << "QPushButton" << "SettingForm" << QRect(10, 900, 130, 105) << 20 << kTransparent << "";
        QTest::newRow("keypad key 9") << "pushButton_11" << "QPushButton" << "SettingForm" << QRect(700, 10, 10, 10) << 20 << kTransparent << "";
        QTest::newRow("second display line") << "label_6" << "QLabel" << "SettingForm" << QRect(650, 260, 59, 15) << 12 << none << "";
        QTest::newRow("first display line") << "label_2" << "QLabel" << "SettingForm" << QRect(740, 10, 10, 10) << 14 << none << "";
        QTest::newRow("archive list") << "listWidget" << "QListWidget" << "SettingForm" << QRect(1060, 0, 16, 16) << 14 << "" << none;
        // Styles are compared character by character: this one ends in a semicolon, the two below
        // do not.
        QTest::newRow("export") << "pushButton_20" << "QPushButton" << "SettingForm" << QRect(1060, 0, 16, 16) << 14
                                << "background-image: url(:/insert.png);background-position:center center;background-repeat:no-repeat;" << "Export";
        QTest::newRow("scan") << "pushButton" << "QPushButton" << "SettingForm" << QRect(1060, 0, 16, 16) << 14
                              << "background-image: url(:/usb.png);background-position:center center;background-repeat:no-repeat" << "Update";
        QTest::newRow("video copy") << "pushButton_7" << "QPushButton" << "SettingForm" << QRect(1060, 0, 16, 16) << 14
                                    << "background-image: url(:/restore.png);background-position:center center;background-repeat:no-repeat" << "Update";
        QTest::newRow("status line") << "label" << "QLabel" << "SettingForm" << QRect(190, 20, 621, 60) << 18 << "" << "";
        QTest::newRow("video result") << "label_7" << "QLabel" << "SettingForm" << QRect(1060, 0, 16, 16) << 16 << none << "No Found Video of Update";
        QTest::newRow("theme result") << "label_8" << "QLabel" << "SettingForm" << QRect(1060, 0, 16, 16) << 16 << none << "No Found Thene of Update";
        // setupUi puts this label at y = 1600; keypadPageScreenshot expects 1530 once SettingForm
        // has been built.
        QTest::newRow("version label") << "label_9" << "QLabel" << "SettingForm" << QRect(20, 1600, 1060, 300) << 14 << none << "";
        QTest::newRow("copy popup") << "widget" << "QWidget" << "SettingForm" << QRect(1060, 0, 16, 16) << 0 << none << none;
        QTest::newRow("copy name") << "label_5" << "QLabel" << "widget" << QRect(0, 10, 700, 50) << 0 << none << "";
        QTest::newRow("copy bar") << "progressBar" << "QProgressBar" << "widget" << QRect(1060, 0, 16, 16) << 0 << none << none;
        QTest::newRow("keypad background") << "label_3" << "QLabel" << "SettingForm" << QRect(0, 0, 1080, 1920) << 0 << "" << "";
        QTest::newRow("menu key") << "pushButton_12" << "QPushButton" << "SettingForm" << QRect(34, 830, 470, 112) << 28 << kTransparent << "";
        QTest::newRow("menu page") << "widget_2" << "QWidget" << "SettingForm" << QRect(1060, 20, 16, 16) << 0 << none << none;
        // PushButton is Qt Designer's default caption, as TextLabel is for labels. tree counts
        // five such buttons and 43 such labels.
        QTest::newRow("short list key") << "pushButton_13" << "QPushButton" << "widget_2" << QRect(305, 907, 470, 110) << 20 << kTransparent << "PushButton";
        QTest::newRow("bank 2 key") << "pushButton_99" << "QPushButton" << "widget_2" << QRect(305, 653, 470, 110) << 20 << kTransparent << "PushButton";
        QTest::newRow("menu back key") << "pushButton_143" << "QPushButton" << "widget_2" << QRect(900, 50, 100, 100) << 0 << kTransparent << "";
        QTest::newRow("menu background") << "label_4" << "QLabel" << "widget_2" << QRect(0, 0, 1080, 1920) << 0 << none << "";
        QTest::newRow("page A name") << "label_11" << "QLabel" << "widget_3" << QRect(104, 50, 300, 50) << 14 << none << "TextLabel";
        QTest::newRow("page A last name") << "label_34" << "QLabel" << "widget_3" << QRect(104, 50, 300, 50) << 14 << none << "TextLabel";
        QTest::newRow("page A edit key") << "pushButton_16" << "QPushButton" << "widget_3" << QRect(850, 50, 100, 50) << 0 << kTransparent << "";
        QTest::newRow("page A step key") << "pushButton_64" << "QPushButton" << "widget_3" << QRect(850, 50, 50, 50) << 0 << kTransparent << "";
        QTest::newRow("page A value") << "label_55" << "QLabel" << "widget_3" << QRect(430, 50, 100, 50) << 18 << none << "";
        QTest::newRow("slider 1") << "horizontalSlider" << "QSlider" << "widget_3" << QRect(550, 50, 250, 50) << 0 << "height: 80px;" << none;
        QTest::newRow("slider 21") << "horizontalSlider_21" << "QSlider" << "widget_3" << QRect(550, 50, 275, 50) << 0 << "height: 80px;" << none;
        QTest::newRow("page A save") << "pushButton_69" << "QPushButton" << "widget_3" << QRect(0, 0, 50, 50) << 0 << kTransparent << "";
        QTest::newRow("page A label 56") << "label_56" << "QLabel" << "widget_3" << QRect(0, 0, 100, 50) << 18 << none << "";
        QTest::newRow("counter name") << "label_58" << "QLabel" << "widget_4" << QRect(104, 50, 300, 50) << 14 << none << "";
        QTest::newRow("counter value") << "label_75" << "QLabel" << "widget_4" << QRect(575, 50, 50, 50) << 14 << none << "";
        QTest::newRow("counter reset") << "pushButton_70" << "QPushButton" << "widget_4" << QRect(640, 50, 50, 50) << 0 << kTransparent << "";
        QTest::newRow("counter bar") << "progressBar_2" << "QProgressBar" << "widget_4" << QRect(310, 50, 250, 50) << 0
                                     << "selection-background-color: rgb(247, 147, 30);" << none;
        QTest::newRow("wash log title") << "label_77" << "QLabel" << "widget_4" << QRect(540, 1300, 480, 50) << 16 << none << "";
        QTest::newRow("counter confirm") << "pushButton_97" << "QPushButton" << "widget_4" << QRect(0, 0, 50, 50) << 0 << kTransparent << "";
        QTest::newRow("page B name 20") << "label_100" << "QLabel" << "widget_5" << QRect(104, 50, 300, 50) << 14 << none << "";
        QTest::newRow("page B value 1") << "label_101" << "QLabel" << "widget_5" << QRect(104, 50, 300, 50) << 18 << none << "";
        QTest::newRow("page B first step") << "pushButton_100" << "QPushButton" << "widget_5" << QRect(850, 50, 100, 50) << 0 << kTransparent << "";
        QTest::newRow("page B save") << "pushButton_142" << "QPushButton" << "widget_5" << QRect(850, 50, 50, 50) << 0 << kTransparent << "";
        QTest::newRow("page B slider") << "horizontalSlider_41" << "QSlider" << "widget_5" << QRect(550, 50, 250, 50) << 0 << "height: 80px;" << none;
        QTest::newRow("page B last value") << "label_120" << "QLabel" << "widget_5" << QRect(0, 0, 100, 50) << 18 << none << "";
    }
    void controls()
    {
        QFETCH(QString, name);
        Built b;
        auto *w = b.form.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QTEST(QString::fromLatin1(w->metaObject()->className()), "className");
        QTEST(w->parentWidget()->objectName(), "parent");
        QTEST(w->geometry(), "geometry");
        // With 0 points the control should have no font of its own. pointSize() could not tell,
        // since it would report the inherited font; the WA_SetFont attribute shows whether a font
        // was set on the widget itself.
        QFETCH(int, points);
        if (points)
            QCOMPARE(w->font().pointSize(), points);
        else
            QVERIFY(!w->testAttribute(Qt::WA_SetFont) || name == QLatin1String("progressBar_10"));
        QTEST(w->styleSheet(), "style");
        QFETCH(QString, caption);
        if (auto *button = qobject_cast<QPushButton *>(w))
            QCOMPARE(button->text(), caption);
        else if (auto *label = qobject_cast<QLabel *>(w))
            QCOMPARE(label->text(), caption);
        // setupUi hides and disables nothing.
        QVERIFY(!w->isHidden());
        // isEnabled is false as well when a parent is disabled, so this also covers the page the
        // control lies on.
        QVERIFY(w->isEnabled());
    }

    // Checks the whole tree by numbers where controls looks at single widgets. A control that is
    // lost, added or moved to another page changes one of the counts.
    void tree()
    {
        Built b;
        QHash<QString, int> byClass;
        QSet<QString> names;
        const QList<QWidget *> all = b.form.findChildren<QWidget *>(QString(), Qt::FindChildrenRecursively);
        for (QWidget *w : all) {
            // The list's own viewport and scroll bars are its internals, not controls.
            if (w->objectName().startsWith(QLatin1String("qt_")) || w->objectName().isEmpty())
                continue;
            ++byClass[QString::fromLatin1(w->metaObject()->className())];
            // Names must be unique: findChild returns a single match, and the set would hold a
            // second control of the same name just once.
            QVERIFY2(!names.contains(w->objectName()), qPrintable(w->objectName()));
            names << w->objectName();
        }
        // The designed 319 controls and the menu's back key.
        QCOMPARE(names.size(), 320);
        // The classes add up to the total above: 143 + 120 + 41 + 10 + 5 + 1 = 320. The five plain
        // widgets are the copy popup and the four pages widget_2 to widget_5.
        QCOMPARE(byClass.value("QPushButton"), 143);
        QCOMPARE(byClass.value("QLabel"), 120);
        QCOMPARE(byClass.value("QSlider"), 41);
        QCOMPARE(byClass.value("QProgressBar"), 10);
        QCOMPARE(byClass.value("QWidget"), 5);
        QCOMPARE(byClass.value("QListWidget"), 1);
        // Counts direct children and compares the exact class name, so neither deeper controls nor
        // subclasses are included. The comparison yields 0 or 1, which is added to n.
        auto count = [&](const char *parent, const char *cls) {
            int n = 0;
            for (QObject *o : b.form.findChild<QWidget *>(parent)->children())
                n += QByteArray(o->metaObject()->className()) == cls;
            return n;
        };
        QCOMPARE(count("widget_3", "QPushButton"), 53);
        QCOMPARE(count("widget_3", "QLabel"), 47);
        QCOMPARE(count("widget_4", "QPushButton"), 28);
        QCOMPARE(count("widget_4", "QProgressBar"), 9);
        QCOMPARE(count("widget_5", "QPushButton"), 43);
        QCOMPARE(count("widget_5", "QLabel"), 41);
        QCOMPARE(count("widget_5", "QSlider"), 20);

        int textLabels = 0, pushButtons = 0;
        for (QLabel *l : b.form.findChildren<QLabel *>())
            textLabels += l->text() == QLatin1String("TextLabel");
        for (QPushButton *p : b.form.findChildren<QPushButton *>())
            pushButtons += p->text() == QLatin1String("PushButton");
        QCOMPARE(textLabels, 43);
        QCOMPARE(pushButtons, 5);
        QCOMPARE(b.ui.slider(5)->maximum(), 99);
        QCOMPARE(b.ui.bar(10)->value(), 22);
        QVERIFY(!b.ui.bar(9)->isTextVisible());
        QVERIFY(b.ui.bar(1)->isTextVisible());
        QCOMPARE(b.form.windowTitle(), QStringLiteral("Form"));

        // Stacking: the keypad background lowest, widget_5 on top, the menu picture under its keys.
        QList<QWidget *> formChildren;
        // children() follows the stacking order, the first at the bottom, so its two ends show the
        // lowest and the topmost control. The cast drops children that are not widgets.
        for (QObject *o : b.form.children())
            if (auto *w = qobject_cast<QWidget *>(o))
                formChildren << w;
        QCOMPARE(formChildren.first(), b.ui.label_3);
        QCOMPARE(formChildren.last(), b.ui.widget_5);
        QCOMPARE(qobject_cast<QWidget *>(b.ui.widget_2->children().first()), b.ui.label_4);
    }

    // Every button and slider reaches the form's slot of its own name.
    void everyControlHasItsSlot()
    {
        // The meta object is enough, no form has to be built. indexOfSlot gives -1 for an unknown
        // signature. Qt's connection by name leaves a control without its slot unconnected, with
        // no compile error, so this loop has to find it.
        const QMetaObject &mo = SettingForm::staticMetaObject;
        QVERIFY(mo.indexOfSlot("on_pushButton_clicked()") >= 0);
        for (int n = 2; n <= 143; ++n)
            QVERIFY2(mo.indexOfSlot(qPrintable(QStringLiteral("on_pushButton_%1_clicked()").arg(n))) >= 0, qPrintable(QString::number(n)));
        QVERIFY(mo.indexOfSlot("on_horizontalSlider_valueChanged(int)") >= 0);
        for (int n = 2; n <= 41; ++n)
            QVERIFY(mo.indexOfSlot(qPrintable(QStringLiteral("on_horizontalSlider_%1_valueChanged(int)").arg(n))) >= 0);
    }

    void keypad_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("code");
        // Pairs of button number and key code. Buttons 2 to 5 give codes 1 to 4 and buttons 8 to
        // 11 give 6 to 9, but button 6 gives 10. Number 7 is left out because pushButton_7 is the
        // video copy button.
        const int keys[][2] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 10}, {8, 6}, {9, 7}, {10, 8}, {11, 9}};
        for (const auto &k : keys)
            QTest::addRow("pushButton_%d", k[0]) << k[0] << k[1];
    }
    void keypad()
    {
        QFETCH(int, button);
        SettingForm form;
        QVERIFY(!form.dlg.keyPending);
        // click() runs the slot as a press would. It leaves the code in the dialogue state, and
        // the request goes out when a later board reply is handled, so no board is needed here.
        form.ui->button(button)->click();
        QVERIFY(form.dlg.keyPending);
        QTEST(form.dlg.pendingKey, "code");
        QVERIFY(!form.ui->button(button)->isHidden());
    }

    // The keypad page over the whole screen with the board's two lines and the menu key.
    void keypadPageScreenshot()
    {
        // Builds 26 lines: 25 fillers and, at index 25, the four flags. The file is written before
        // the form is created, into the root that init has just made fresh.
        QByteArray ini;
        for (int i = 0; i < 26; ++i)
            ini += i == 25 ? "true;true;true;true\n" : "x\n";
        TestFiles::write(Locations::path(ConfigPaths::basePath() + "/QMZ/Config/Config.ini"), ini);
        // Allocated with new because closeMe at the end disposes of the form; a form on the stack
        // would be destroyed twice.
        auto *form = new SettingForm;
        QCOMPARE(SignalFile::read(), 22);
        QVERIFY(isSetMan);
        QCOMPARE(form->dlg.step, 8);
        QCOMPARE(form->ui->label_9->y(), 1530);
        QVERIFY(!form->timerReadPar->isActive() && !form->timerReadDec->isActive());
        // A new form waits at step 8 for the master's version. Setting step 4 by hand skips the
        // version exchange, so parserRx takes the next frame as a display reply.
        form->dlg.step = 4;
        // 0E = 14 is the length of PROGRAMMAZIONE and 08 that of 1 PREZZI. toHex gives two digits
        // per byte, the form the link delivers.
        form->parserRx(settingFrame(QStringLiteral("0A000E") + QString::fromLatin1(QByteArray("PROGRAMMAZIONE").toHex())
                                    + QStringLiteral("08") + QString::fromLatin1(QByteArray("1 PREZZI").toHex())));
        QCOMPARE(form->ui->label_2->text(), QStringLiteral("PROGRAMMAZIONE"));
        QCOMPARE(form->ui->label_6->text(), QStringLiteral("1 PREZZI"));
        // The form is not shown, so isVisible would be false for its controls. isVisibleTo tells
        // whether a control would appear if the form did.
        QVERIFY(form->ui->pushButton_12->isVisibleTo(form));
        QCOMPARE(form->ui->pushButton_12->text(), QStringLiteral("MODULO ACQUA"));
        QVERIFY(form->ui->label_2->isVisibleTo(form));
        QVERIFY(!form->ui->pushButton->isVisibleTo(form));
        QCOMPARE(form->ui->button(6)->geometry(), QRect(845, 1197, 182, 162));
        // grab renders the form and its children although it is not on screen. The image is in
        // device pixels, so 1080 x 1920 assumes a pixel ratio of 1.
        const QImage shot = form->grab().toImage();
        QCOMPARE(shot.size(), QSize(1080, 1920));
        QVERIFY(shot.save(TestEnvironment::artifactPath(QStringLiteral("settingform-keypad.png"))));
        // QPointer turns null when the form is destroyed, so the deletion can be seen without
        // touching freed memory. isSetMan must be cleared as soon as closeMe returns, while the
        // form may go later: QTRY_VERIFY runs the event loop until it has.
        QPointer<SettingForm> guard(form);
        form->closeMe();
        QVERIFY(!isSetMan);
        QTRY_VERIFY(guard.isNull());
    }

    // The corners 140, 260 and 940, 1660 still belong to the menu area. A press one pixel further
    // out, at x = 139 or y = 1661, closes the page.
    void menuPageClosesOnPressOutside_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("closes");
        QTest::newRow("x 139") << QPoint(139, 800) << true;
        QTest::newRow("y 1661") << QPoint(500, 1661) << true;
        QTest::newRow("top left corner") << QPoint(140, 260) << false;
        QTest::newRow("bottom right corner") << QPoint(940, 1660) << false;
    }
    void menuPageClosesOnPressOutside()
    {
        QFETCH(QPoint, at);
        auto *form = new SettingForm;
        form->dlg.menuOpen = true;
        form->ui->widget_2->show();
        // The event is sent straight to the form and not to the child under the point, so the
        // position is in the form's coordinates and its own handling decides.
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // For a press inside, the return value of sendEvent does not matter: menuOpen is still
        // true, which makes consumed false.
        const bool consumed = QCoreApplication::sendEvent(form, &press) && form->dlg.menuOpen == false;
        QFETCH(bool, closes);
        QCOMPARE(consumed, closes);
        QCOMPARE(form->ui->widget_2->isHidden(), closes);
        delete form;
    }
};

VM_TEST_MAIN(TestSettingFormLayout)
#include "tst_settingformlayout.moc"
