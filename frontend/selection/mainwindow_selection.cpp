// The selection and dispensing flow: the return home, the home page set-up and the inactivity
// time-out. The page handlers and the rest of the flow are still to come; until then the
// single-shot slots stop their own timers.
#include "mainwindow.h"

#include "selectionlog.h"

#include "creditcheck.h"
#include "familycounts.h"
#include "homepages.h"
#include "mediaplayer.h"
#include "pagerules.h"
#include "signalfile.h"
#include "sugardrag.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsVideoItem>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>

namespace {
constexpr int kStandbyPage = 35;
}

FamilyCounts::Inputs MainWindow::familyInputs() const
{
    FamilyCounts::Inputs in;
    if (config.directSelections)
        in.directSelections = *config.directSelections;
    if (config.subFamilyEnables)
        in.subFamilySlots = *config.subFamilyEnables;
    if (config.familyEnables)
        in.familyKinds = *config.familyEnables;
    if (board.drinkAvail)
        in.drinkAvail = *board.drinkAvail;
    for (int i = 0; i < 6; ++i)
        in.nineKeys[i] = config.familyOn[i];
    in.fixedFamilies = config.fixedFamilies;
    in.familyNumber = config.familyNumber;
    return in;
}

int MainWindow::getNumberFam() const
{
    return FamilyCounts::numberOfFamilies(familyInputs());
}

void MainWindow::backHome(bool fromAnswer)
{
    const bool inPlace = fromAnswer;
    timerBackHome->stop();
    if (!inPlace)
        timerTimerHome->stop();

    // The selection under way is dropped; a typed code stays for one more second.
    sale.keyboardOpen = false;
    if (timerEndCode->isActive()) {
        timerEndCode->start(1000);
    } else {
        sale.snackCode.clear();
        sale.snackStep = 0;
    }
    sale.toppingChoice = 0;
    sale.productPageFlag = false;
    if (!inPlace)
        sale.selectedButton = 0;
    sale.dispenseEndFlag = false;
    sale.dispenseEndFlag2 = false;

    if (pay.qrPopupKind > 0 && !pay.payConnError) {
        closePopupAli();
        if (videoItem)
            videoItem->setOpacity(1.0);
    }
    if (config.payPopupEnabled) {
        pay.payPopupState = 0;
        closePopupPay();
        if (videoItem)
            videoItem->setOpacity(1.0);
    }

    board.prevMachineMode = -1;
    isSetMan = false;
    if (link.serialError) {
        link.commandPending = false;
        pages.accessibleMode = config.accessibleDefault && !sale.directSelMode;
        // While the link is in error the return home repeats, unless the options forbid it.
        if (!((config.machineOptions >> 8) & 0x01))
            timerBackHome->start(2000);
    }

    advert.videoStopped = false;
    sale.familyIndex = 0;
    sale.subFamilyIndex = 0;
    config.directSelection = sale.directSelMode;
    initPage(inPlace);

    if (link.serialError) {
        if (popups.statusPopupKind != 11) {
            popups.statusPopupShown = false;
            setPopup();
        }
    } else if (board.drinkAvail && !board.drinkAvail->isEmpty() && board.drinkAvail->first() == 3 && sale.endCheckPending) {
        popups.statusPopupKind = 10;
        showPageContainer(67, ui->page_67);
    }

    if (!inPlace)
        timerTimerHome->start(config.homeTimeout);
    ui->page_43->hide();

    if (touch.usbKeyIn) {
        showDisplay(QStringLiteral("MAINTENANCE WORK...."), QStringLiteral(" "));
        if ((config.machineOptions >> 8) & 0x02) {
            popups.statusPopupKind = 13;
            showPageContainer(67, ui->page_67);
        }
    }

    if (config.qrPayEnabled && pay.payReady && (pay.payConnError || pay.payServerOk)) {
        pay.payServerOk = false;
        checkConnAli();
        if (pay.payConnError)
            openAlipay(6);
    }
}

void MainWindow::backHome()
{
    backHome(false);
}

void MainWindow::initPage()
{
    initPage(false);
}

void MainWindow::initPage(bool keepChoices)
{
    if (!board.availChecked)
        timerCheckDisponibile->start(10000);

    // The mailbox: the end of dispensing is reported to the launcher when the file is idle
    // (looked at and written in one step under the mailbox lock, so a launcher code written
    // meanwhile is not replaced), and a launcher code still waiting there is acted on.
    if (!link.serialError) {
        int code = 0;
        if (!SignalFile::writeIfHolding(0, 23, &code)
            && (code == 10 || code == 11 || code == 21 || code == 70))
            parserSignal(code);
    }

    timerBackHome->stop();

    const int families = getNumberFam();
    const int home = HomePages::homePage(sale, config, pages, families);
    qCDebug(lcSelection) << "Famiglie... " << families;
    if (home == 59 || home == 60)
        drawPage(home, keepChoices);
    else if (home > 0)
        drawPage(home);
    QWidget *container = home > 0 ? findChild<QWidget *>(PageRules::containerName(home)) : nullptr;
    if (container) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        container->show();
        // A machine-state popup that is showing stays on top of the home page.
        if (!popups.statusPopupShown)
            container->raise();
        keepPhoneOnTop();
    }

    board.machineCondition = 0;
    pages.homePage = home;

    if (popups.statusPopupShown)
        return;
    const QString keep = PageRules::containerName(home);
    const QRegularExpression pageName(QStringLiteral("^page_"));
    for (QWidget *page : findChildren<QWidget *>(pageName)) {
        if (page->objectName() != keep)
            page->hide();
    }
    qCDebug(lcSelection) << "fine pulizia pagine";
    if (!isSetMan && home != 59)
        playVideo();
}

bool MainWindow::tryStandby()
{
    if (!standbyAllowed() || link.serialError || pay.payConnError || touch.touchLock || !ui->page_35->isHidden())
        return false;
    if (popups.statusPopupShown)
        closePopupSt();
    touch.touchLock = true;
    pages.accessibleMode = false;
    startStandby();
    if (sale.directSelMode)
        ui->page_59->hide();
    popups.statusPopupKind = 0;
    popups.statusPopupShown = false;
    playVideo();
    timerTimerHome->stop();
    timerCheckDisponibile->stop();
    timerResetTocco->start(500);
    return true;
}

void MainWindow::timerHome()
{
    if (sale.dispensing)
        return;
    sale.mug1On = false;
    sale.mug2On = false;
    if (sale.directSelMode) {
        if (pages.currentPage != 59 && !popups.statusPopupShown) {
            pages.accessibleMode = false;
            backHome();
        } else if (!ui->page_35->isHidden() || advert.standbyImages->isEmpty()) {
            // already in standby, or nothing to show
        } else if (!tryStandby()) {
            pages.accessibleMode = false;
            backHome();
        }
    } else if (!HomePages::isDefaultHome(pages, config) && !popups.statusPopupShown) {
        pages.accessibleMode = config.accessibleDefault;
        backHome();
    } else {
        tryStandby();
    }
    if (sale.languageShown) {
        sale.languageShown = false;
        resetLingua();
    }
}

void MainWindow::checkDisponibile() { board.availRequested = true; }
void MainWindow::checkCredit()
{
    qCDebug(lcSelection) << "cambio credito " << board.credit << " verifico con " << pay.payPrice;
    const CreditCheck::Decision d = CreditCheck::check(board.credit, pay.payPrice, board.priceDecimals, pay.payPopupState);
    if (!d.send)
        return;   // the popup goes on waiting
    qCDebug(lcSelection) << "Invio nuova richiesta";
    pay.creditCheck = false;
    timerClosePopupPayTimer->stop();
    // The next status answer sends the held request to the board: the popup state is no longer 0.
    link.pendingCommand = d.request;
    link.commandPending = true;
}


// The sugar bar follows a finger dragged along it or lifted on a step; the event always goes
// on to the container and its keys.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool moveOrRelease = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
    if (board.optionA1 && !link.serialError && moveOrRelease) {
        const bool drinkHasSugar = board.sugarMasks && sale.selectedDrink >= 1 && sale.selectedDrink <= board.sugarMasks->size()
            && (board.sugarMasks->at(sale.selectedDrink - 1) & 0x01);
        if (const SugarDrag::Bands *bands = SugarDrag::bandsFor(pages.currentPage, sale.sugarBarActive, drinkHasSugar)) {
            const QPointF at = static_cast<QMouseEvent *>(event)->localPos();
            const int x = qRound(at.x());
            const int y = qRound(at.y());
            if (y >= bands->yFirst && y <= bands->yLast) {
                if (const int level = SugarDrag::levelAt(*bands, x, y))
                    sale.sugarLevel = level;
                refreshZucchero();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
