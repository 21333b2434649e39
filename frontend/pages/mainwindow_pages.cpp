// Page drawing: the frame every page shares (press lock, current and menu page, advert video,
// display lines, availability timer, the container over the whole window, the touch lock
// timer) and the bookkeeping of the machine-state popups. The pages' items are laid out and
// filled by page building; the per-page drawing cases add to that here as they are written.
// (Page building is in mainwindow_pagebuild.cpp.)
#include "mainwindow.h"

#include "pageslog.h"

#include "frontendglobals.h"
#include "itemform.h"
#include "mediaplayer.h"
#include "pageframe.h"
#include "pagerules.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QTime>
#include <QTimer>

// Draws a page in a fixed order: lock the touches, note the page, set the advert video, repeat the
// display lines, place and fill the container, refresh, and finally start the timer of the touch
// lock.
void MainWindow::drawPage(int page, bool redraw)
{
    touch.touchLock = true;
    // Must come before the steps below, since showDisplay and refreshPage take the page from pages
    // and not from this argument.
    PageFrame::noteDrawn(pages, page);

    switch (PageFrame::videoOn(page)) {
    case PageFrame::Video::Stop:
        if (videoPlayer)
            videoPlayer->stop();
        if (videoItem)
            videoItem->hide();
        break;
    case PageFrame::Video::Keep:
        break;
    case PageFrame::Video::Play:
        playVideo();
        break;
    }

    // Repeats the remembered lines, because the new page has display and credit items of its own.
    showDisplay(board.displayLine1, board.displayLine2, true);

    if (PageFrame::checksAvailability(page)) {
        const int interval = PageFrame::availabilityInterval(board);
        // Starting a running timer begins its interval again, so quick page changes would keep
        // putting the check off. It is restarted only when it is stopped or its interval has
        // changed.
        if (!(timerCheckDisponibile->isActive() && timerCheckDisponibile->interval() == interval))
            timerCheckDisponibile->start(interval);
        qCDebug(lcPages) << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                 << " Attivo timer disponibilità " << board.availChecked << timerCheckDisponibile->isActive()
                 << timerCheckDisponibile->interval();
    }

    // The drawing functions are called one after another with the page number, and those for
    // structured, snack and popup pages return at once when the number is not theirs. A page
    // without a case skips them but still gets the refresh below.
    if (PageFrame::hasCase(page)) {
        if (QWidget *container = findChild<QWidget *>(PageRules::containerName(page)))
            container->setGeometry(0, 0, int(1080 * ratio), int(1920 * ratioY));
        drawHomePage(page);
        drawFamilyPage(page, redraw);
        drawStructuredPage(page, redraw);
        drawOptionPage(page);
        drawDispensingPage(page);
        if (page == 35)
            drawStandbyPage();
        else if (page == PageFrame::CreditPopupPage)
            drawCreditPopup();
        drawDirectPage(page, redraw);
        drawMenuPage(page, redraw);
        drawSnackConfirmPage(page);
        drawStatePopup(page);
    }

    refreshPage();

    keepPhoneOnTop();
    // Started last, so the time spent on drawing is not taken from the lock's duration.
    timerResetTocco->start(PageFrame::TouchLockMs);
}

void MainWindow::drawPage(int page)
{
    drawPage(page, false);
}

// The machine-state popups (pages 67 to 69): shown from now on, their contents, and their
// closing timer.
void MainWindow::drawStatePopup(int page)
{
    if (page < 67 || page > 69)
        return;
    popups.statusPopupShown = true;
    // On false the content has already set the closing timer to fire at once. Going on to the
    // switch could give it a longer time.
    if (!drawStatePopupContent(page))
        return;
    switch (page) {
    case 67:
        // Only kinds 1 to 3 with one of the two options on get a closing time here. In the other
        // cases this function leaves page 67 open.
        if (popups.statusPopupKind >= 1 && popups.statusPopupKind <= 3 && (board.optionB1 || board.optionB2)) {
            // A popup drawn again while its timer runs keeps its original closing time.
            if (!timerClosePopupSt->isActive())
                timerClosePopupSt->start(5000);
            if (popups.statusPopupKind == 1)
                pages.imageHandled = true;
        }
        break;
    case 68:
        if (!timerClosePopupSt->isActive())
            timerClosePopupSt->start(5000);
        break;
    case 69:
        // Kind 4 gets no closing time. It is also the kind for which drawMugKeys shows the centre
        // key alone.
        if (popups.statusPopupKind != 4 && !timerClosePopupSt->isActive())
            timerClosePopupSt->start(config.popupTime);
        break;
    }
}

bool MainWindow::pageShow(QString name)
{
    // Page number 0 means that no page belongs to the name.
    const int page = PageFrame::shownBy(name);
    if (!page)
        return false;
    return pageShown(findChild<QWidget *>(PageRules::containerName(page)));
}

// Brings the current page's variable contents up to date without laying it out again. drawPage
// ends with it, and it takes no argument because it always follows pages.currentPage.
void MainWindow::refreshPage()
{
    qCDebug(lcPages) << "Aggiorno pagina... " << pages.currentPage;
    prepareKeyPictures();
    refreshHomePage(pages.currentPage);
    refreshFamilyPage(pages.currentPage);
    refreshStructuredPage(pages.currentPage);
    refreshOptionPage(pages.currentPage);
    refreshDispensingPage(pages.currentPage);
    if (pages.currentPage == 35)
        refreshStandbyPage();
    refreshDirectPage(pages.currentPage);
    refreshMenuPage(pages.currentPage);
    refreshSnackConfirmPage(pages.currentPage);
}

void MainWindow::openPageMem()
{
    // The name is put together before the events are processed. Their handlers may change
    // lastMenuPage, and the page opened is still the one noted at the time of the call.
    const QString name = QStringLiteral("page_") + QString::number(pages.lastMenuPage);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    if (QWidget *page = findChild<QWidget *>(name)) {
        page->show();
        page->setEnabled(true);
    }
}

// Stores the rectangles of the six language keys, items 313 to 318. Position across and size come
// from the built item, only the row is fixed, so the items must exist before this runs; a missing
// one leaves its entries untouched.
void MainWindow::checkVexo()
{
    constexpr int kFirstLanguageKey = 313;
    for (int i = 0; i < 6; ++i) {
        const ItemForm *key = pageItem(kFirstLanguageKey + i);
        if (!key)
            continue;
        const QRect frame = key->itemFrame->geometry();
        // Absolute rows of the language keys, not scaled by the screen.
        if (config.themeVexo)
            pages.vexoRects[i] = QRect(frame.x(), 1796, frame.width(), frame.height());
        // Stored whichever theme is set, whereas vexoRects above is written only for the vexo
        // theme.
        pages.directLanguageRects[i] = QRect(frame.x(), 1713, frame.width(), frame.height());
    }
    if (config.themeVexo)
        advert.videoY = 1204;
}

