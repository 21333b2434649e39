#pragma once

// The model-driven window started to its home page, with what the home and product page tests
// look at: page containers shown and on top, and a finger on an item's key.
#include "fakemediaplayer.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "modelharness.h"
#include "testenvironment.h"

#include <QDir>
#include <QGraphicsView>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

// What every window test of this folder starts from: players that play nothing for the whole
// run, and an empty locations root holding the machine's folder with no serial port listed (a
// test that wants the board's adapter lists it itself).
struct WindowTestSandbox
{
    // From initTestCase.
    static bool setUp()
    {
        FakeMediaPlayer::install();
        return freshRoot();
    }
    // From init(), for tests that give every case an empty root.
    static bool freshRoot()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().ports().setPorts({});
        return QDir().mkpath(Locations::zelvo());
    }
    // From cleanupTestCase, once the test's windows are gone.
    static void tearDown() { FakeMediaPlayer::uninstall(); }
};

class HomePanel : public ModelHarness
{
public:
    // The machine's screen that the panel's view fills when the pages are built: the pages' own
    // 1080 x 1920 (the offscreen screen is 800 x 600), or a smaller machine's, where the view
    // shows the pages scaled down and their pictures are held at the size it shows them.
    QSize screen{1080, 1920};

    // The probe, the start-up chain and the end of start-up, as the running panel does them;
    // false when the pages did not come.
    bool start()
    {
        probe();
        for (int i = 0; i < 40 && !w->timerCloseInit->isActive(); ++i)
            if (!step())
                break;
        if (!w->timerCloseInit->isActive())
            return false;
        w->screenView->showNormal();
        w->screenView->setGeometry(QRect(QPoint(0, 0), screen));
        w->closeInit();
        return w->pages.pagesBuilt;
    }
    // Started, then the status answers that bring prices and availability; false when the
    // prices did not come with their two decimals.
    bool startPriced()
    {
        if (!start())
            return false;
        steps(6);
        return w->board.priceDecimals == 2;
    }

    QWidget *page(int number) const
    {
        return w->findChild<QWidget *>(QStringLiteral("page_") + QString::number(number));
    }

    // The page containers that are not hidden, and the one on top of them.
    QStringList shownPages() const
    {
        QStringList shown;
        for (QWidget *p : w->findChildren<QWidget *>(QRegularExpression("^page_\\d+$"), Qt::FindDirectChildrenOnly))
            if (!p->isHidden())
                shown << p->objectName();
        shown.sort();
        return shown;
    }
    QString topPage() const
    {
        QString top;
        for (QObject *child : w->children())
            if (child->objectName().startsWith("page_") && !static_cast<QWidget *>(child)->isHidden())
                top = child->objectName();
        return top;
    }

    // A finger on the item's key: press and release on the button, as the touch screen sends.
    void press(int id, bool unlocked = true)
    {
        if (unlocked)
            w->resetTocco();
        QTest::mouseClick(w->pageItem(id)->itemButton, Qt::LeftButton);
    }
};
