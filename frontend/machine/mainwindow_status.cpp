// The status answer: machine fields, language, prices, credit, machine-state popups, the
// dispensing-area condition, the technician menus, the dispensing progress, the payment outcome
// and the request that follows.
#include "mainwindow.h"

#include "commandrunner.h"
#include "frontendglobals.h"
#include "itemform.h"
#include "manutenzioneform.h"
#include "requesttext.h"
#include "settingform.h"
#include "statusanswer.h"
#include "statusflow.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QTimer>

namespace {
ItemForm *itemAt(const QList<ItemForm *> *items, int index)
{
    if (!items || index < 0 || index >= items->size())
        return nullptr;
    return items->at(index);
}
} // namespace

bool MainWindow::answerStatus(const QString &reply)
{
    StatusAnswer s;
    if (!StatusAnswer::decode(reply, s))
        return false;
    const int f = s.flags;

    // 1. Fields.
    statusByte0 = s.machineMode;
    priceDecimals = s.decimals;
    statusByte10 = s.drink;
    statusByte13 = s.availCounter;

    // 2. Language and availability counter.
    auto languageChange = [&]() {
        languagePending = true;
        if (s.language < 6)
            currentLanguage = s.language;
        refreshLingua(currentLanguage);
    };
    if (!availReceived) {
        statusByte13Prev = statusByte13;
        if (s.language != currentLanguage && pagesBuilt)
            languageChange();
    } else {
        if (s.language != currentLanguage && pagesBuilt)
            languageChange();
        if (statusByte13 != statusByte13Prev && !(f & 0x0002) && !(f & 0x0100) && !dispensing && !dispensing2
            && !availChecked) {
            timerCheckDisponibile->stop();
            availRequested = false;
            timerCheckDisponibile->start(2500);
            availChecked = true;
            statusByte13Prev = statusByte13;
        }
    }

    // 3. Price table version.
    if (!pricesReceived) {
        priceVersion = s.priceVersion;
    } else if (s.priceVersion != priceVersion) {
        priceVersion = s.priceVersion;
        pricesChanged = true;
        dialogueTrace(QStringLiteral("Prezzi cambiati"));
    }

    // 4, 5. Progress and the popup value.
    dispenseProgress = s.progress;
    dispenseProgressMax = qMax(dispenseProgressMax, dispenseProgress);
    statusWord3738 = s.popupValue;

    // 6. Machine-state popups.
    const bool standbyShown = pageShown(ui->page_35);
    const bool popupsLeftAlone = !pagesBuilt || portLent || machineOptions < 1 || standbyShown;
    bool stateBits = false;
    if (!popupsLeftAlone) {
        stateBits = (s.stateWord & 0x1B) || (s.stateFlags & 0x20);
        if (stateBits) {
            if (s.stateWord != machineStateWord) {
                machineStateWord = s.stateWord;
                statusPopupKind = 0;
                statusPopupShown = false;
                closePopupSt();
                setPopup();
            }
            if (s.stateFlags != machineStateByte) {
                machineStateByte = s.stateFlags;
                statusPopupKind = 0;
                statusPopupShown = false;
                closePopupSt();
                setPopup();
            }
        } else if (!((statusFlagsPrev & 0x0004) && statusPopupKind == 1)) {
            if (!serialError && statusPopupShown && !(statusPopupKind >= 7 && statusPopupKind <= 10)
                && statusPopupKind != 14) {
                machineStateWord = s.stateWord;
                machineStateByte = s.stateFlags;
                statusWord3738 = 0;
                statusPopupKind = 0;
                statusPopupShown = false;
                closePopupSt();
            }
            statusPopupShown = false;
        }
    }
    if ((popupsLeftAlone || stateBits) && statusPopupShown) {
        if (statusPopupKind == 4) {
            ItemForm *target = itemAt(pageItems, 1576);
            ItemForm *style = itemAt(pageItems, 186);
            if (target && style && target->itemText2 && style->itemText2) {
                const QString text = QString::number(statusWord3738 / 10);
                target->itemText2->setText(getString(text, style->getFont2(), 0, style->itemText2));
                target->itemText2->setVisible(true);
            }
        } else if (statusPopupKind == 5 && statusWord3738 == 0) {
            statusPopupKind = 0;
            statusPopupShown = false;
            closePopupSt();
            setPopup();
        }
    }

    // 7. Credit.
    if (statusByte10Prev == 0 || dispensing || dispensing2) {
        credit = s.credit();
        if (credit != lastCredit) {
            if (standbyShown) {
                timerResetTocco->start(1000);
                backHome();
            }
            closePopup();
            lastCredit = credit;
            dialogueTrace(QStringLiteral(" verifco se attivare verifica credito "));
            if (payPopupEnabled && payChoice == 0 && payPopupState != 0 && timerClosePopupPayTimer->isActive()
                && creditCheck)
                checkCredit();
        }
    }

    // 8. Flags.
    if (f != statusFlags1112) {
        dialogueTrace(QStringLiteral("condizione distributore ") + QString::number(statusFlags1112)
                      + QStringLiteral(" nuova ") + QString::number(f));
        statusFlags1112 = f;
    }

    // 9. Popup due.
    if (!(f & 0x0004)) {
        imageHandled = false;
    } else if (!statusPopupShown && pagesBuilt && machineOptions > 0 && !pageShown(ui->page_35) && !standbyActive
               && !imageHandled) {
        setPopup();
    }

    // 10. Condition of the dispensing area.
    if (s.condition != machineCondition && pagesBuilt && !pageShown(ui->page_36)) {
        if (s.condition >= 1 && s.condition <= 9) {
            if (dispensing) {
                machineCondition = s.condition;
                if (s.condition == 8)
                    openPopupMug();
                else
                    openPopup(s.condition);
            }
        } else if (s.condition == 0) {
            if (machineCondition < 10) {
                machineCondition = 0;
                if (dispensing)
                    openPopup(0);
            } else {
                closePopupAcq();
                if (!dispensing && !dispensing2)
                    backHome();
                machineCondition = 0;
            }
        } else {
            machineCondition = s.condition;
            dialogueTrace(QStringLiteral("popup Acqua ") + QString::number(s.condition));
            openPopupAcq(s.condition);
        }
    }

    // 11. Technician menus.
    StatusFlow::TechInputs tin;
    tin.mode = s.machineMode;
    tin.prevMode = prevMachineMode;
    tin.flags = f;
    tin.initDone = initDone;
    tin.pagesBuilt = pagesBuilt;
    tin.dispensing = dispensing;
    tin.dispensing2 = dispensing2;
    tin.commandPending = commandPending;
    switch (StatusFlow::techMode(tin)) {
    case StatusFlow::Tech::SendPending:
        dialogueTrace(QStringLiteral("CAMBIO STATO da POOL ") + QString::number(prevMachineMode) + QStringLiteral(" ")
                      + QString::number(pendingCommand));
        if (pendingCommand == 24) {
            sendRequest(24);
        } else if (pendingCommand == 23) {
            dialogueTrace(QStringLiteral("Invio cambio lingua "));
            lastCommand = 23;
            sendCmd(RequestText::language(requestedLanguage));
        } else {
            dialogueTrace(QStringLiteral("proseguo con display ..."));
            sendRequest(4);
        }
        statusFinalSteps(s);
        return true;
    case StatusFlow::Tech::OpenSettings:
        machineStateWord = 0;
        machineStateByte = 0;
        isSetMan = true;
        timerTimerHome->stop();
        timerCheckDisponibile->stop();
        availChecked = false;
        techFormOpened = true;
        if (settingForm) {
            settingForm->close();
            settingForm->deleteLater();
            settingForm = nullptr;
        }
        settingForm = new SettingForm(nullptr);
        settingForm->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        settingForm->show();
        settingForm->raise();
        if (screenView)
            screenView->lower();
        techMenuOpen = true;
        statusFinalSteps(s);
        return true;
    case StatusFlow::Tech::OpenMaintenance:
        machineStateWord = 0;
        machineStateByte = 0;
        if (currentPage != 48 && currentPage != 49 && currentPage != 50 && currentPage != 60
            && ((currentPage >= 4 && currentPage <= 15) || currentPage > 18))
            backHome();
        isSetMan = true;
        timerTimerHome->stop();
        timerCheckDisponibile->stop();
        availChecked = false;
        if (manutenzioneForm) {
            manutenzioneForm->close();
            manutenzioneForm->deleteLater();
            manutenzioneForm = nullptr;
        }
        manutenzioneForm = new ManutenzioneForm(nullptr);
        manutenzioneForm->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        manutenzioneForm->show();
        manutenzioneForm->raise();
        if (screenView)
            screenView->lower();
        techMenuOpen = true;
        statusFinalSteps(s);
        return true;
    case StatusFlow::Tech::LeaveMenu:
        CommandRunner::instance()->run(QStringLiteral("sudo"), {QStringLiteral("killall"), QStringLiteral("onboard")},
                                       30000);
        if (screenView) {
            screenView->show();
            screenView->raise();
        }
        timerClearMemMan->start(5000);
        if (techFormOpened && initDone)
            writeSignal(15);
        techMenuOpen = false;
        sendRequest(60);
        statusFinalSteps(s);
        return true;
    case StatusFlow::Tech::None:
        break;
    }

    statusDispensing(s);
    return true;
}

void MainWindow::refreshItem820()
{
    ItemForm *item = itemAt(pageItems, 820);
    if (item && item->itemText1)
        item->itemText1->setText(getString(messageText(item->getText2()), item->getFont1(), 0, item->itemText1));
}

QString MainWindow::messageText(int index) const
{
    if (!messages || index < 0 || index >= messages->size())
        return QString();
    return messages->at(index);
}

void MainWindow::statusDispensing(const StatusAnswer &s)
{
    const int f = s.flags;
    const int p = statusFlagsPrev;

    // 1. Skip the dispensing steps.
    if (f & 0x0010) {
        sendRequest(4);
        statusFinalSteps(s);
        return;
    }

    // 2. Spiral and code dispensing.
    if (!(f & 0x0100)) {
        if (f != p && !(f & 0x0400) && dispensing2 && !productPageFlag && toppingChoice == 0) {
            dialogueTrace(QStringLiteral("Chiudo erogazione... Spirale ") + QString::number(f));
            timerFinishSpg->start(1500);
        }
    } else if (!(f & 0x0400) && !dispensing2) {
        if (productPageFlag) {
            // nothing
        } else if (!boardDispense || machineCondition == 8) {
            if (f != p)
                refreshItem820();
        } else if (statusByte10 > 79) {
            snackCodeReady = false;
            closePopupAli();
            closePopupPay();
            timerTimerHome->stop();
            timerCheckDisponibile->stop();
            availChecked = false;
            timerEndCode->stop();
            if (codeEntry == 0)
                codeEntry = statusByte10 - 79;
            dispensing2 = true;
            showPageContainer(36, ui->page_36);
            sendSignalEroga(true);
        }
    } else if (f != p && !productPageFlag) {
        refreshItem820();
    }

    // 3. Drink dispensing.
    const bool page61 = pageShown(ui->page_61);
    if (page61) {
        animationErg(false);
    } else {
        const bool drinkNow = ((f & 0x0002) && !(f & 0x0020) && statusByte10 >= 1)
                              || ((f & 0x0100) && !(f & 0x0400) && !dispensing2);
        if (drinkNow && s.insufficientCredit == 0) {
            if (statusByte10 == selectedDrink) {
                dispenseEndFlag = !dispenseEndFlag2;
            } else {
                dispenseEndFlag = true;
                selectedButton = 0;
                selectedDrink = statusByte10;
                toppingChoice = 0;
                toppingPage = false;
                const int i = directSelections ? directSelections->indexOf(selectedDrink) : -1;
                if (i >= 0)
                    selectedButton = i + 1;
            }
            if (selectedDrink == 0) {
                dialogueTrace(QStringLiteral("Benvada da erogare 0 condDA ") + QString::number(f));
            } else {
                timerTimerHome->stop();
                timerCheckDisponibile->stop();
                availChecked = false;
                if ((f & 0x0100) && productPageFlag && !dispensing2)
                    dispensing2 = true;
                if (!dispensing) {
                    dispensing = true;
                    if (selectedButton > 0) {
                        closePopupAli();
                        closePopupPay();
                        const bool withOptions = !dispenseEndFlag && (optionB0 || optionB1 || optionB2)
                                                 && !productPageFlag
                                                 && (!toppingPage || accessibleMode || toppingChoice < 1)
                                                 && !qrPayEnabled;
                        if (withOptions)
                            showPageContainer(31, ui->page_31);
                        else
                            showPageContainer(30, ui->page_30);
                    }
                    sendSignalEroga(true);
                } else if (!popupWaiting && !dispenseEndFlag) {
                    animationErg(false);
                }
            }
            if (pageShown(ui->page_61))
                animationErg(false);
        }
    }

    // 4. Hot drink ready.
    if ((f & 0x0020) && !dispenseEndFlag && f != p && !popupWaiting && dispensing) {
        dialogueTrace(QStringLiteral("Preleva caldo"));
        animationErg(true);
    }

    // 5. End of dispensing.
    if (f != p && !(f & (0x0002 | 0x0020 | 0x0100 | 0x0400)) && dispensing) {
        dispenseEndFlag = false;
        if (!dispensing2) {
            endCheckPending = true;
            timerWaitFinish->start(2000);
        } else {
            dispensing2 = false;
        }
    }

    // 6, 7. Next request.
    if (!commandPending) {
        StatusFlow::NextInputs in;
        in.standbyLeft = standbyLeft;
        in.availRequested = availRequested;
        in.dispensing = dispensing;
        in.dispensing2 = dispensing2;
        in.techMenuOpen = techMenuOpen;
        in.pricesChanged = pricesChanged;
        in.logAcqPending = logAcqPending;
        in.touchLock = touchLock;
        const int next = StatusFlow::nextRequest(in);
        if (standbyLeft) {
            standbyLeft = false;
            touchLock = true;
            sendRequest(1);
            timerResetTocco->start(500);
        } else if (next == 52) {
            logAcqPending = false;
            sendRequest(52);
        } else if (next == 1) {
            availRequested = false;
            availChecked = false;
            if (standbyActive)
                timerCheckDisponibile->stop();
            sendRequest(1);
        } else {
            sendRequest(next);
        }
    } else if (!sendPendingRequest(s)) {
        return; // the queued value was dropped: the status poll went out, final steps skipped
    }

    statusFinalSteps(s);
}

double MainWindow::priceFromInfo(int kind)
{
    const QStringList info = getInfoBev(kind);
    if (info.size() < 2)
        return 0;
    return info.at(1).toDouble();
}

// payState: 1 a drink (request 21), 2 a code (request 22) waits for its QR payment.
void MainWindow::startPaymentOrder(int requestKind)
{
    if (payTypeWechat == 0 && payTypeAli > 0) {
        payState = requestKind;
        sendOrderRequest(payTypeAli, selectedButton);
    } else if (payTypeWechat > 0 && payTypeAli == 0) {
        payState = requestKind;
        sendOrderRequest(payTypeWechat, selectedButton);
    } else if (payTypeWechat > 0 && payTypeAli > 0) {
        payState = requestKind;
        openAlipay(accessibleMode ? 7 : 1);
    }
}

SelectionFields MainWindow::selectionFields() const
{
    SelectionFields f;
    f.selectedDrink = selectedDrink;
    f.sugarLevel = sugarLevel;
    f.toppingState = toppingState;
    f.mug1On = mug1On;
    f.mug2On = mug2On;
    f.optionA2 = optionA2;
    f.optionA3 = optionA3;
    f.personalKind = personalKind;
    f.personalKind2 = personalKind2;
    f.personalLevel = personalLevel;
    f.personalLevel2 = personalLevel2;
    f.qrPayEnabled = qrPayEnabled;
    f.payPopupEnabled = payPopupEnabled;
    f.payChoice = payChoice;
    f.toppingChoice = toppingChoice;
    return f;
}

bool MainWindow::sendPendingRequest(const StatusAnswer &s)
{
    switch (pendingCommand) {
    case 21: {
        timerCheckDisponibile->stop();
        availChecked = false;
        dialogueTrace(QStringLiteral("Alipay ") + QString::number(qrPayEnabled) + QStringLiteral(" richiesta ")
                      + QString::number(payRequest));
        dialogueTrace(QStringLiteral("Pay ") + QString::number(payPopupState));
        dispenseEndFlag2 = true;
        const double price = priceFromInfo(1);
        // With QR payment on, a selection either waits for its payment (payState 0) or has
        // been paid; a paid one is never offered the payment-system popup as well.
        if (!qrPayEnabled || payState != 0) {
            if (!qrPayEnabled && payPopupEnabled && payPopupState == 0 && selectedDrink != 255) {
                dialogueTrace(QStringLiteral("apro popupPAY"));
                commandPending = false;
                payPopupState = 1;
                payPrice = price;
                openPopupPay(1);
                sendRequest(4);
            } else {
                dialogueTrace(QStringLiteral("invio a Scheda"));
                dialogueTrace(QStringLiteral("tipo pagamento  ") + QString::number(payChoice));
                payState = 0;
                lastCommand = 21;
                sendCmd(RequestText::selection(selectionFields()));
            }
        } else {
            commandPending = false;
            dialogueTrace(QStringLiteral("condizione ") + QString::number(s.flags));
            if (!(s.flags & 0x0008))
                startPaymentOrder(1);
            else
                openPopupC();
            sendRequest(4);
        }
        return true;
    }
    case 22: {
        timerCheckDisponibile->stop();
        availChecked = false;
        dialogueTrace(QStringLiteral("code stop"));
        timerEndCode->stop();
        const double price = priceFromInfo(2);
        if (!qrPayEnabled || payState != 0) {
            if (qrPayEnabled || !payPopupEnabled || payPopupState != 0) {
                payState = 0;
                const QString text = RequestText::selectionCode(snackCode, snackCodeReady, selectionFields());
                dialogueTrace(QStringLiteral("codice da inviare... ") + snackCode + QStringLiteral(" - ")
                              + QString::number(snackCodeReady));
                if (text.isEmpty()) {
                    // A code that cannot be sent whole is dropped; the poll goes on.
                    commandPending = false;
                    dialogueTrace(QStringLiteral("codice non valido"));
                    sendStatusPoll();
                    return true;
                }
                lastCommand = 22;
                boardDispense = true;
                dialogueTrace(QStringLiteral("Invio erogazione spirale") + text);
                sendCmd(text);
            } else {
                payPrice = price;
                commandPending = false;
                payPopupState = 2;
                openPopupPay(1);
                sendRequest(4);
            }
        } else {
            commandPending = false;
            startPaymentOrder(2);
            sendRequest(4);
        }
        return true;
    }
    case 23:
        lastCommand = 23;
        sendCmd(RequestText::language(requestedLanguage));
        return true;
    case 37:
        sendRequest(37);
        return true;
    default:
        commandPending = false;
        sendStatusPoll();
        return false;
    }
}

void MainWindow::reportPayment(int value)
{
    if (dispenseResult == 0 && !orderId.isEmpty()) {
        dispenseResult = value;
        sendReportRequest();
    }
}

void MainWindow::statusFinalSteps(const StatusAnswer &s)
{
    const int f = s.flags;
    const int p = statusFlagsPrev;
    // 1.
    if (statusByte0 != prevMachineMode && !serialError && initDone)
        prevMachineMode = statusByte0;
    // 2.
    if (statusByte10 != statusByte10Prev) {
        if (statusByte10Prev > 0 && statusByte10 == 0 && dispensing && toppingChoice == 0) {
            dialogueTrace(QStringLiteral("Erogazione bevanda diversa ") + QString::number(statusByte10Prev)
                          + QStringLiteral(" -> 0"));
            endCheckPending = true;
            timerWaitFinish->start(1500);
        }
        if (statusByte10 > 0 && statusByte10Prev == 0 && !dispensing && !dispensing2 && creditPopupOn
            && !timerOpenPopupC->isActive())
            timerOpenPopupC->start(2000);
        statusByte10Prev = statusByte10;
        dialogueTrace(QStringLiteral("Bevanda in erogazione variata ") + QString::number(statusByte10)
                      + QStringLiteral(" condizione ") + QString::number(f));
    }
    // 3. Insufficient credit.
    const int w = s.insufficientCredit;
    const bool qrPayment = qrPayEnabled && payRequest != 4;
    if (w >= 1 && w != statusWord) {
        if (qrPayment) {
            reportPayment(400);
            closePopupAli();
        }
        if (creditPopupOn && !payPopupEnabled && !timerOpenPopupC->isActive())
            timerOpenPopupC->start(2000);
    }
    if (w >= 1 && payPopupEnabled) {
        if (pageShown(ui->page_58) && !creditCheck) {
            if (payChoice == 0) {
                dialogueTrace(QStringLiteral("attivo verifica credito"));
                creditCheck = true;
                timerClosePopupPayTimer->start(60000);
            } else {
                payPopupState = 0;
                closePopupPay();
            }
        }
    }
    statusWord = w;
    // 4. Code cancelled.
    if ((f & 0x0040) && f != p) {
        snackStep = 0;
        snackCode.clear();
        timerEndCode->stop();
        if (qrPayment) {
            reportPayment(401);
            closePopupAli();
        }
        if (payPopupEnabled && pageShown(ui->page_58)) {
            payPopupState = 0;
            closePopupPay();
        }
    }
    // 5. Credit returned.
    if ((f & 0x2000) && f != p && qrPayment) {
        dialogueTrace(QStringLiteral("riaccredito"));
        reportPayment(402);
        closePopupAli();
    }
    // 6.
    statusFlagsPrev = f;
}
