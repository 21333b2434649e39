// The press dispatcher: every key of the customer pages reaches clickButton, which decides
// whether the press is taken, locks presses for a while and hands the key's action number to
// the handler of the page that is current.
#include "mainwindow.h"

#include "selectionlog.h"

#include "frontendglobals.h"
#include "itemform.h"
#include "pressdispatcher.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Filters each customer press, locks further ones and routes the key to its page.
// PressDispatcher::gate may refuse the press or answer it with the phone popup; an accepted one
// restarts the home timer and sets the touch lock. dispatchPress then finds the item that owns the
// sending button and checks that it can be used. usePageKey finally picks the handler from the
// current page, not from the button. The lock timer starts after the handler returns, so time
// spent in the handler is not taken from the lock.
void MainWindow::clickButton()
{
    switch (PressDispatcher::gate(touch, pay, sale, phone, isSetMan)) {
    case PressDispatcher::Gate::Refuse:
        return;
    case PressDispatcher::Gate::PhonePopup:
        if (lBtPopup) {
            lBtPopup->show();
            lBtPopup->raise();
        }
        // Starting a running QTimer restarts it, so another press keeps the popup up longer.
        timerEndPopBt->start(PressDispatcher::PhonePopupMs);
        return;
    case PressDispatcher::Gate::Accept:
        break;
    }
    qCDebug(lcSelection) << "entro in clickButton " << pages.currentPage;

    timerTimerHome->start(config.homeTimeout);
    board.pollParam2 = 1;
    // Set before dispatching because handlers call processEvents, which can deliver another press
    // while the first is still being handled.
    touch.touchLock = true;

    // A press turned down here has still restarted the home timer and still starts the lock timer
    // below.
    if (PressDispatcher::mayDispatch(startup, link, touch, pageShown(ui->page_35)))
        dispatchPress(sender());

    timerResetTocco->start(PressDispatcher::lockMs(pages));
    if (phone.phoneConnected && lMouse) {
        lMouse->show();
        lMouse->raise();
        phone.remoteTouch = false;
    }
}

ItemForm *MainWindow::itemOfButton(const QObject *button) const
{
    // The null check on button matters: a null pointer would otherwise match an item that has no
    // button.
    if (!pages.pageItems || !button)
        return nullptr;
    // The first item in layout order wins.
    for (ItemForm *item : *pages.pageItems)
        if (item && item->itemButton == button)
            return item;
    return nullptr;
}

void MainWindow::dispatchPress(const QObject *button)
{
    ItemForm *item = itemOfButton(button);
    if (!item || !item->isEnable())
        return;
    // The frame's parent is taken as the page that holds the key. Without a frame or parent, an
    // empty name is checked.
    QWidget *holder = item->itemFrame ? item->itemFrame->parentWidget() : nullptr;
    // If the check fails, the press is dropped and the current page is redrawn, so the key cannot
    // reach another page's handler.
    if (!pageShow(holder ? holder->objectName() : QString())) {
        drawPage(pages.currentPage);
        return;
    }
    // While a popup waits for an answer, every usable key goes to useButton39, whatever the
    // current page. There, keys 1 and 3 count as cancel.
    if (popups.popupWaiting) {
        useButton39(item->getNpul());
        return;
    }
    usePageKey(pages.currentPage, item->getNpul());
}

// Key numbers have meaning only within a page: key 1 goes home on page 11 but closes the popup on
// page 13. A new page that takes keys needs a case here, or its presses are ignored.
void MainWindow::usePageKey(int page, int key)
{
    switch (page) {
    case 1: useButton1(key); break;
    case 2: useButton2(key); break;
    case 3: useButton3(key); break;
    // These product pages share one handler, which gets the key but not the page number. Pages 50
    // to 55 share another in the same way.
    case 4: case 5: case 6: case 7: case 8:
    case 19: case 20: case 21: case 22: case 23:
    case 46: case 47:
        useButtonSel(key);
        break;
    case 9: useButton9(key); break;
    case 10: useButton10(key); break;
    case 11: useButton11(key); break;
    case 12: useButton12(key); break;
    case 13: useButton13(key); break;
    case 14: useButton14(key); break;
    case 15: useButton15(key); break;
    case 16: useButton16(key); break;
    case 17: useButton17(key); break;
    case 18: useButton18(key); break;
    case 24: useButton24(key); break;
    case 25: useButton25(key); break;
    case 26: useButton26(key); break;
    case 27: useButton27(key); break;
    case 28: useButton28(key); break;
    case 29: useButton29(key); break;
    case 31: useButton31(key); break;
    case 32: useButton32(key); break;
    case 33: useButton33(key); break;
    case 34: useButton34(key); break;
    case 35: useButton35(key); break;
    case 37: useButton37(key); break;
    case 39: useButton39(key); break;
    case 41: useButton41(key); break;
    case 42: useButton42(key); break;
    case 45: useButton45(key); break;
    case 48: useButton48(key); break;
    case 49: useButton49(key); break;
    case 50: case 51: case 52: case 53: case 54: case 55:
        useButtonSel9s(key);
        break;
    case 57: useButton57(key); break;
    case 58: useButton58(key); break;
    case 59: useButton59(key); break;
    case 60: useButton60(key); break;
    case 63: useButton63(key); break;
    case 64: useButton64(key); break;
    case 65: useButton65(key); break;
    case 66: useButton66(key); break;
    case 69: useButton69(key); break;
    case 72: useButton72(key); break;
    default:
        // Dispensing pages, item pools and self-closing popups take no key.
        break;
    }
}
