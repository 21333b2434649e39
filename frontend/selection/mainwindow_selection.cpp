// The selection and dispensing flow: the return home, the home page set-up and the inactivity
// time-out. The page handlers and the rest of the flow are still to come; until then the
// single-shot slots stop their own timers.
#include "mainwindow.h"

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
    if (directSelections)
        in.directSelections = *directSelections;
    if (subFamilyEnables)
        in.subFamilySlots = *subFamilyEnables;
    if (familyEnables)
        in.familyKinds = *familyEnables;
    if (drinkAvail)
        in.drinkAvail = *drinkAvail;
    for (int i = 0; i < 6; ++i)
        in.nineKeys[i] = familyOn[i];
    in.fixedFamilies = fixedFamilies;
    in.familyNumber = familyNumber;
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
    keyboardOpen = false;
    if (timerEndCode->isActive()) {
        timerEndCode->start(1000);
    } else {
        snackCode.clear();
        snackStep = 0;
    }
    toppingChoice = 0;
    productPageFlag = false;
    if (!inPlace)
        selectedButton = 0;
    dispenseEndFlag = false;
    dispenseEndFlag2 = false;

    if (qrPopupKind > 0 && !payConnError) {
        closePopupAli();
        if (videoItem)
            videoItem->setOpacity(1.0);
    }
    if (payPopupEnabled) {
        payPopupState = 0;
        closePopupPay();
        if (videoItem)
            videoItem->setOpacity(1.0);
    }

    prevMachineMode = -1;
    isSetMan = false;
    if (serialError) {
        commandPending = false;
        accessibleMode = accessibleDefault && !directSelMode;
        // While the link is in error the return home repeats, unless the options forbid it.
        if (!((machineOptions >> 8) & 0x01))
            timerBackHome->start(2000);
    }

    videoStopped = false;
    familyIndex = 0;
    subFamilyIndex = 0;
    directSelection = directSelMode;
    initPage(inPlace);

    if (serialError) {
        if (statusPopupKind != 11) {
            statusPopupShown = false;
            setPopup();
        }
    } else if (drinkAvail && !drinkAvail->isEmpty() && drinkAvail->first() == 3 && endCheckPending) {
        statusPopupKind = 10;
        showPageContainer(67, ui->page_67);
    }

    if (!inPlace)
        timerTimerHome->start(homeTimeout);
    ui->page_43->hide();

    if (usbKeyIn) {
        showDisplay(QStringLiteral("MAINTENANCE WORK...."), QStringLiteral(" "));
        if ((machineOptions >> 8) & 0x02) {
            statusPopupKind = 13;
            showPageContainer(67, ui->page_67);
        }
    }

    if (qrPayEnabled && payReady && (payConnError || payServerOk)) {
        payServerOk = false;
        checkConnAli();
        if (payConnError)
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
    if (!availChecked)
        timerCheckDisponibile->start(10000);

    // The mailbox: the end of dispensing is reported to the launcher when the file is idle,
    // and a launcher code still waiting there is acted on.
    if (!serialError) {
        const int code = SignalFile::readable() ? SignalFile::read() : 0;
        if (code == 0)
            sendSignalEroga(false);
        else if (code == 10 || code == 11 || code == 21 || code == 70)
            parserSignal(code);
    }

    timerBackHome->stop();

    const int families = getNumberFam();
    const int home = HomePages::homePage(directSelMode, directSelection, accessibleMode, families);
    if (debugTrace)
        qDebug() << "Famiglie... " << families;
    if (home == 59 || home == 60)
        drawPage(home, keepChoices);
    else if (home > 0)
        drawPage(home);
    QWidget *container = home > 0 ? findChild<QWidget *>(PageRules::containerName(home)) : nullptr;
    if (container) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        container->show();
        // A machine-state popup that is showing stays on top of the home page.
        if (!statusPopupShown)
            container->raise();
    }

    machineCondition = 0;
    homePage = home;

    if (statusPopupShown)
        return;
    const QString keep = PageRules::containerName(home);
    const QRegularExpression pageName(QStringLiteral("^page_"));
    for (QWidget *page : findChildren<QWidget *>(pageName)) {
        if (page->objectName() != keep)
            page->hide();
    }
    if (debugTrace)
        qDebug() << "fine pulizia pagine";
    if (!isSetMan && home != 59)
        playVideo();
}

bool MainWindow::tryStandby()
{
    if (!standbyAllowed() || serialError || payConnError || touchLock || !ui->page_35->isHidden())
        return false;
    if (statusPopupShown)
        closePopupSt();
    touchLock = true;
    accessibleMode = false;
    startStandby();
    if (directSelMode)
        ui->page_59->hide();
    statusPopupKind = 0;
    statusPopupShown = false;
    playVideo();
    timerTimerHome->stop();
    timerCheckDisponibile->stop();
    timerResetTocco->start(500);
    return true;
}

void MainWindow::timerHome()
{
    if (dispensing)
        return;
    mug1On = false;
    mug2On = false;
    if (directSelMode) {
        if (currentPage != 59 && !statusPopupShown) {
            accessibleMode = false;
            backHome();
        } else if (!ui->page_35->isHidden() || standbyImages->isEmpty()) {
            // already in standby, or nothing to show
        } else if (!tryStandby()) {
            accessibleMode = false;
            backHome();
        }
    } else if (!HomePages::isDefaultHome(currentPage, accessibleDefault) && !statusPopupShown) {
        accessibleMode = accessibleDefault;
        backHome();
    } else {
        tryStandby();
    }
    if (languageShown) {
        languageShown = false;
        resetLingua();
    }
}

void MainWindow::endCode() { timerEndCode->stop(); }
void MainWindow::waitFinish() { timerWaitFinish->stop(); }
void MainWindow::finishSpg() { timerFinishSpg->stop(); }
void MainWindow::checkDisponibile() { availRequested = true; }
void MainWindow::on_listWidget_itemClicked(QListWidgetItem *item) { Q_UNUSED(item); }
void MainWindow::openNormal() {}
void MainWindow::openMulti(int mask) { Q_UNUSED(mask); }
void MainWindow::checkCredit() {}
void MainWindow::animationErg(bool hot) { Q_UNUSED(hot); }
void MainWindow::useButton39(int key) { Q_UNUSED(key); }
void MainWindow::useButton41(int key) { Q_UNUSED(key); }
void MainWindow::setTopping() {}

// Handlers of the pages drawn by later steps of the selection flow: until their pages are
// drawn they take no key.
void MainWindow::useButton9(int key) { Q_UNUSED(key); }
void MainWindow::useButton10(int key) { Q_UNUSED(key); }
void MainWindow::useButton11(int key) { Q_UNUSED(key); }
void MainWindow::useButton12(int key) { Q_UNUSED(key); }
void MainWindow::useButton13(int key) { Q_UNUSED(key); }
void MainWindow::useButton14(int key) { Q_UNUSED(key); }
void MainWindow::useButton15(int key) { Q_UNUSED(key); }
void MainWindow::useButton24(int key) { Q_UNUSED(key); }
void MainWindow::useButton25(int key) { Q_UNUSED(key); }
void MainWindow::useButton26(int key) { Q_UNUSED(key); }
void MainWindow::useButton27(int key) { Q_UNUSED(key); }
void MainWindow::useButton28(int key) { Q_UNUSED(key); }
void MainWindow::useButton29(int key) { Q_UNUSED(key); }
void MainWindow::useButton31(int key) { Q_UNUSED(key); }
void MainWindow::useButton32(int key) { Q_UNUSED(key); }
void MainWindow::useButton33(int key) { Q_UNUSED(key); }
void MainWindow::useButton34(int key) { Q_UNUSED(key); }
void MainWindow::useButton37(int key) { Q_UNUSED(key); }
void MainWindow::useButton42(int key) { Q_UNUSED(key); }
void MainWindow::useButton45(int key) { Q_UNUSED(key); }
void MainWindow::useButton59(int key) { Q_UNUSED(key); }
void MainWindow::useButton60(int key) { Q_UNUSED(key); }
void MainWindow::useButton63(int key) { Q_UNUSED(key); }
void MainWindow::useButton64(int key) { Q_UNUSED(key); }
void MainWindow::useButton65(int key) { Q_UNUSED(key); }
void MainWindow::useButton66(int key) { Q_UNUSED(key); }
void MainWindow::useButton72(int key) { Q_UNUSED(key); }
void MainWindow::typeCode(QChar key) { Q_UNUSED(key); }
void MainWindow::openSearch() {}


// The sugar bar follows a finger dragged along it or lifted on a step; the event always goes
// on to the container and its keys.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool moveOrRelease = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
    if (optionA1 && !serialError && moveOrRelease) {
        const bool drinkHasSugar = sugarMasks && selectedDrink >= 1 && selectedDrink <= sugarMasks->size()
            && (sugarMasks->at(selectedDrink - 1) & 0x01);
        if (const SugarDrag::Bands *bands = SugarDrag::bandsFor(currentPage, sugarBarActive, drinkHasSugar)) {
            const QPointF at = static_cast<QMouseEvent *>(event)->localPos();
            const int x = qRound(at.x());
            const int y = qRound(at.y());
            if (y >= bands->yFirst && y <= bands->yLast) {
                if (const int level = SugarDrag::levelAt(*bands, x, y))
                    sugarLevel = level;
                refreshZucchero();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
