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
// A missing list or an index out of range gives nullptr, where QList::at() would require a valid
// index. Callers therefore have just the result to test.
ItemForm *itemAt(const QList<ItemForm *> *items, int index)
{
    if (!items || index < 0 || index >= items->size())
        return nullptr;
    return items->at(index);
}
} // namespace

// A technician menu on the board: its form takes the screen (one still open is replaced) and
// the customer pages stop their timers until the board leaves the menu.
template <typename Form>
void MainWindow::openTechForm(Form *&form)
{
    isSetMan = true;
    timerTimerHome->stop();
    timerCheckDisponibile->stop();
    board.availChecked = false;
    if (form) {
        form->close();
        form->deleteLater();
        // deleteLater() destroys the old form when control returns to the event loop, so the
        // pointer is cleared now and not left to the destroyed handler.
        form = nullptr;
    }
    form = new Form(nullptr);
    // A form that closes itself is deleted: the pointer goes with it.
    Form *const created = form;
    // The old form's destroyed signal can arrive when form already points to its replacement; the
    // comparison with created keeps it from clearing the new pointer. The captured reference is to
    // the caller's settingForm or manutenzioneForm, not to a local.
    connect(created, &QObject::destroyed, this, [&form, created] {
        if (form == created)
            form = nullptr;
    });
    form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    form->show();
    form->raise();
    if (screenView)
        screenView->lower();
    // resumeFromLauncher() reads this to choose between showing the settings form and queuing
    // command 24. LeaveMenu clears it.
    board.techMenuOpen = true;
}

// Returns false, with nothing changed, when the reply does not decode. Otherwise the steps run in
// order on the decoded answer, and all but the technician cases go on to statusDispensing(). The
// stored previous values stay untouched until statusFinalSteps(), so the steps in between can
// detect changes by comparing with them.
bool MainWindow::answerStatus(const QString &reply)
{
    StatusAnswer s;
    if (!StatusAnswer::decode(reply, s))
        return false;
    const int f = s.flags;

    // 1. Fields. Prices are drawn with the decimals the board last reported.
    const bool decimalsMoved = StatusFlow::decimalsMoved(s, board);
    // Comes after decimalsMoved(), which needs the board's fields as they were before this answer
    // overwrites them.
    StatusFlow::takeFields(s, board);

    // 2. Language and availability counter.
    auto languageChange = [&]() {
        // A language number of 6 or more is not stored: with 7 reported and 2 current, the texts
        // are redrawn in language 2.
        sale.languagePending = true;
        if (s.language < 6)
            board.currentLanguage = s.language;
        refreshLingua(board.currentLanguage);
    };
    if (!board.availReceived) {
        // Until availReceived is set the previous value simply follows the current one. After that
        // it moves in this method only when availabilityMoved() reports a change.
        board.statusByte13Prev = board.statusByte13;
        if (s.language != board.currentLanguage && pages.pagesBuilt)
            languageChange();
    } else {
        if (s.language != board.currentLanguage && pages.pagesBuilt)
            languageChange();
        if (StatusFlow::availabilityMoved(s, board, sale)) {
            // Stopping and starting again means a further change within 2.5 s begins the wait
            // anew.
            timerCheckDisponibile->stop();
            board.availRequested = false;
            timerCheckDisponibile->start(2500);
            board.availChecked = true;
            board.statusByte13Prev = board.statusByte13;
        }
    }

    // 3. Price table version.
    if (StatusFlow::takePriceVersion(s, board))
        dialogueTrace(QStringLiteral("Prezzi cambiati"));
    // The pages in view show their prices with other decimals (or, drawn before the first
    // status answer, none): drawn again as for new prices.
    if (decimalsMoved && pages.pagesBuilt)
        redrawPageInView();

    // 4, 5. Progress and the popup value.
    sale.dispenseProgress = s.progress;
    // Keeps the highest progress seen; a lower value in a later answer does not bring it down.
    sale.dispenseProgressMax = qMax(sale.dispenseProgressMax, sale.dispenseProgress);
    board.statusWord3738 = s.popupValue;

    // 6. Machine-state popups.
    const bool standbyShown = pageShown(ui->page_35);
    const bool popupsLeftAlone = !pages.pagesBuilt || link.portLent || config.machineOptions < 1 || standbyShown;
    bool stateBits = false;
    if (!popupsLeftAlone) {
        // 0x1B covers bits 0, 1, 3 and 4 of the word. A word of 0x04 alone gives 0, so without
        // 0x20 in the flags it counts as no state to show.
        stateBits = (s.stateWord & 0x1B) || (s.stateFlags & 0x20);
        if (stateBits) {
            // The popup is rebuilt only when the word differs from the stored one, so a state that
            // lasts over many answers does not close and reopen it each time.
            if (s.stateWord != board.machineStateWord) {
                board.machineStateWord = s.stateWord;
                // The kind is cleared before closePopupSt() here and below; a mug popup (14) would
                // otherwise be taken as unanswered and set pollParam1.
                popups.statusPopupKind = 0;
                popups.statusPopupShown = false;
                closePopupSt();
                setPopup();
            }
            if (s.stateFlags != board.machineStateByte) {
                board.machineStateByte = s.stateFlags;
                popups.statusPopupKind = 0;
                popups.statusPopupShown = false;
                closePopupSt();
                setPopup();
            }
        } else if (!((board.statusFlagsPrev & StatusAnswer::FlagPopupDue) && popups.statusPopupKind == 1)) {
            // With no state bits left the popup closes, except kinds 7 to 10 and 14. Kinds 9 and
            // 14, for instance, come from openPopupDis() and openPopupMug(), not from the state
            // bits.
            if (!link.serialError && popups.statusPopupShown && !(popups.statusPopupKind >= 7 && popups.statusPopupKind <= 10)
                && popups.statusPopupKind != 14) {
                board.machineStateWord = s.stateWord;
                board.machineStateByte = s.stateFlags;
                board.statusWord3738 = 0;
                popups.statusPopupKind = 0;
                popups.statusPopupShown = false;
                closePopupSt();
            }
            // Cleared for the kinds spared above as well, so the flag no longer holds back step 9.
            popups.statusPopupShown = false;
        }
    }
    if ((popupsLeftAlone || stateBits) && popups.statusPopupShown) {
        if (popups.statusPopupKind == 4) {
            ItemForm *target = itemAt(pages.pageItems, 1576);
            // Item 186 lends just its font and text item for the formatting; the text itself goes
            // into item 1576.
            ItemForm *style = itemAt(pages.pageItems, 186);
            if (target && style && target->itemText2 && style->itemText2) {
                const QString text = QString::number(board.statusWord3738 / 10);
                target->itemText2->setText(getString(text, style->getFont2(), 0, style->itemText2));
                target->itemText2->setVisible(true);
            }
        } else if (popups.statusPopupKind == 5 && board.statusWord3738 == 0) {
            // Popup kind 5 lasts while its value is above or below zero. At 0 it is closed and
            // setPopup() decides afresh what to show.
            popups.statusPopupKind = 0;
            popups.statusPopupShown = false;
            closePopupSt();
            setPopup();
        }
    }

    // 7. Credit.
    if (board.statusByte10Prev == 0 || sale.dispensing || sale.dispensing2) {
        // The byte tested above still belongs to the previous answer. If it was 12 and nothing is
        // being dispensed here, the credit in this answer is passed over.
        board.credit = s.credit();
        if (board.credit != board.lastCredit) {
            if (standbyShown) {
                timerResetTocco->start(1000);
                backHome();
            }
            closePopup();
            // Remembered so that the same amount in the next answer does not close popups or start
            // a check again.
            board.lastCredit = board.credit;
            dialogueTrace(QStringLiteral(" verifco se attivare verifica credito "));
            // pay.creditCheck is set by statusFinalSteps() when credit was short, together with 60
            // s on this timer. Credit that changes within that time is checked here.
            if (config.payPopupEnabled && pay.payChoice == 0 && pay.payPopupState != 0 && timerClosePopupPayTimer->isActive()
                && pay.creditCheck)
                checkCredit();
        }
    }

    // 8. Flags.
    if (f != board.statusFlags1112) {
        dialogueTrace(QStringLiteral("condizione distributore ") + QString::number(board.statusFlags1112)
                      + QStringLiteral(" nuova ") + QString::number(f));
        // This is not the value the later steps compare with: they use statusFlagsPrev, which
        // changes only in statusFinalSteps().
        board.statusFlags1112 = f;
    }

    // 9. Popup due.
    if (!(f & StatusAnswer::FlagPopupDue)) {
        // Once imageHandled is set, a popup due is held back until an answer arrives without the
        // flag; clearing it here allows the next one.
        pages.imageHandled = false;
    } else if (!popups.statusPopupShown && pages.pagesBuilt && config.machineOptions > 0 && !pageShown(ui->page_35) && !advert.standbyActive
               && !pages.imageHandled) {
        setPopup();
    }

    // 10. Condition of the dispensing area.
    if (s.condition != board.machineCondition && pages.pagesBuilt && !pageShown(ui->page_36)) {
        if (s.condition >= 1 && s.condition <= 9) {
            // Outside a dispensing, conditions 1 to 9 are not even stored. The difference
            // therefore remains, and the popup opens with the first answer that finds
            // sale.dispensing set and the condition still there.
            if (sale.dispensing) {
                board.machineCondition = s.condition;
                if (s.condition == 8)
                    openPopupMug();
                else
                    openPopup(s.condition);
            }
        } else if (s.condition == 0) {
            // The way back to 0 depends on where it comes from. From 4, the popup is updated with
            // 0 if a drink is being dispensed; from 12, the other popup is closed and, with
            // nothing being dispensed, the home page returns.
            if (board.machineCondition < 10) {
                board.machineCondition = 0;
                if (sale.dispensing)
                    openPopup(0);
            } else {
                closePopupAcq();
                if (!sale.dispensing && !sale.dispensing2)
                    backHome();
                board.machineCondition = 0;
            }
        } else {
            // Conditions from 10 up land here and are shown whether or not something is being
            // dispensed.
            board.machineCondition = s.condition;
            dialogueTrace(QStringLiteral("popup Acqua ") + QString::number(s.condition));
            openPopupAcq(s.condition);
        }
    }

    // 11. Technician menus.
    switch (StatusFlow::techMode(s, board, sale, link, startup, pages)) {
    // Of the pending commands, 24 and 23 are sent in this case; with another one pending, request
    // 4 goes out in its place.
    case StatusFlow::Tech::SendPending:
        dialogueTrace(QStringLiteral("CAMBIO STATO da POOL ") + QString::number(board.prevMachineMode) + QStringLiteral(" ")
                      + QString::number(link.pendingCommand));
        if (link.pendingCommand == 24) {
            sendRequest(24);
        } else if (link.pendingCommand == 23) {
            dialogueTrace(QStringLiteral("Invio cambio lingua "));
            // Set by hand because sendCmd() is given a finished text; the other sendCmd() calls in
            // sendPendingRequest() are preceded by the same assignment.
            link.lastCommand = 23;
            sendCmd(RequestText::language(sale.requestedLanguage));
        } else {
            dialogueTrace(QStringLiteral("proseguo con display ..."));
            sendRequest(4);
        }
        statusFinalSteps(s);
        return true;
    case StatusFlow::Tech::OpenSettings:
        // With the stored state at 0, a non-zero word or byte counts as changed after the menu,
        // and its popup is set up again.
        board.machineStateWord = 0;
        board.machineStateByte = 0;
        link.techFormOpened = true;
        openTechForm(settingForm);
        statusFinalSteps(s);
        return true;
    case StatusFlow::Tech::OpenMaintenance:
        board.machineStateWord = 0;
        board.machineStateByte = 0;
        // Pages 4 to 15 and those above 18 go home first, apart from 48, 49, 50 and 60. So page 20
        // goes home, while 16 and 48 stay as they are.
        if (pages.currentPage != 48 && pages.currentPage != 49 && pages.currentPage != 50 && pages.currentPage != 60
            && ((pages.currentPage >= 4 && pages.currentPage <= 15) || pages.currentPage > 18))
            backHome();
        openTechForm(manutenzioneForm);
        statusFinalSteps(s);
        return true;
    case StatusFlow::Tech::LeaveMenu:
        // Ends the onboard on-screen keyboard, which could otherwise stay over the customer pages
        // brought back below.
        CommandRunner::instance()->run(QStringLiteral("sudo"), {QStringLiteral("killall"), QStringLiteral("onboard")},
                                       30000);
        if (screenView) {
            screenView->show();
            screenView->raise();
        }
        timerClearMemMan->start(5000);
        // OpenSettings sets techFormOpened and OpenMaintenance does not, so a visit to the
        // maintenance menu does not by itself cause signal 15.
        if (link.techFormOpened && startup.initDone)
            writeSignal(15);
        board.techMenuOpen = false;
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
    ItemForm *item = itemAt(pages.pageItems, 820);
    if (item && item->itemText1)
        item->itemText1->setText(getString(messageText(item->getText2()), item->getFont1(), 0, item->itemText1));
}

QString MainWindow::messageText(int index) const
{
    // A missing list or a bad index gives an empty text, so a caller can pass an item's index
    // unchecked.
    if (!config.messages || index < 0 || index >= config.messages->size())
        return QString();
    return config.messages->at(index);
}

// Follows a dispensing from one answer to the next and then sends a request on every path. f holds
// the new flags and p those of the previous answer. Steps guarded by f != p run when any flag has
// changed, not just the one they test, and stay quiet while the flags repeat.
void MainWindow::statusDispensing(const StatusAnswer &s)
{
    const int f = s.flags;
    const int p = board.statusFlagsPrev;

    // 1. Skip the dispensing steps.
    if (f & StatusAnswer::FlagSkipSteps) {
        sendRequest(4);
        statusFinalSteps(s);
        return;
    }

    // 2. Spiral and code dispensing.
    if (!(f & StatusAnswer::FlagSpiral)) {
        if (f != p && !(f & StatusAnswer::FlagSpiralNoSteps) && sale.dispensing2 && !sale.productPageFlag && sale.toppingChoice == 0) {
            // The spiral flags have dropped while a code was being dispensed: the end is left to a
            // timer 1.5 s later.
            dialogueTrace(QStringLiteral("Chiudo erogazione... Spirale ") + QString::number(f));
            timerFinishSpg->start(1500);
        }
    } else if (!(f & StatusAnswer::FlagSpiralNoSteps) && !sale.dispensing2) {
        // A sale from the product page is kept out of this step; step 3 sets dispensing2 for it.
        if (sale.productPageFlag) {
            // nothing
        } else if (!sale.boardDispense || board.machineCondition == 8) {
            if (f != p)
                refreshItem820();
        } else if (board.statusByte10 > 79) {
            sale.snackCodeReady = false;
            closePopupAli();
            closePopupPay();
            timerTimerHome->stop();
            timerCheckDisponibile->stop();
            board.availChecked = false;
            timerEndCode->stop();
            // If no code entry is known here, it is derived from the board's number: 80 gives 1,
            // 85 gives 6. The branch starts at 80, so the result is at least 1.
            if (sale.codeEntry == 0)
                sale.codeEntry = board.statusByte10 - 79;
            // Keeps this branch from running again while the spiral flag lasts, and makes the
            // spiral half of drinkNow false in step 3.
            sale.dispensing2 = true;
            showPageContainer(36, ui->page_36);
            sendSignalEroga(true);
        }
    } else if (f != p && !sale.productPageFlag) {
        refreshItem820();
    }

    // 3. Drink dispensing.
    const bool page61 = pageShown(ui->page_61);
    if (page61) {
        animationErg(false);
    } else {
        const bool drinkNow = ((f & StatusAnswer::FlagDispensing) && !(f & StatusAnswer::FlagHotReady) && board.statusByte10 >= 1)
                              || ((f & StatusAnswer::FlagSpiral) && !(f & StatusAnswer::FlagSpiralNoSteps) && !sale.dispensing2);
        if (drinkNow && s.insufficientCredit == 0) {
            // dispenseEndFlag2 is set when request 21 is handled, so for the drink selected here
            // dispenseEndFlag becomes false. Any other number means the board is dispensing
            // something not chosen on these pages: the flag goes true and the selection is
            // replaced by the board's.
            if (board.statusByte10 == sale.selectedDrink) {
                sale.dispenseEndFlag = !sale.dispenseEndFlag2;
            } else {
                sale.dispenseEndFlag = true;
                sale.selectedButton = 0;
                sale.selectedDrink = board.statusByte10;
                sale.toppingChoice = 0;
                sale.toppingPage = false;
                const int i = config.directSelections ? config.directSelections->indexOf(sale.selectedDrink) : -1;
                // Buttons count from 1: a drink at index 2 gives button 3. If it is not in the
                // list, the button stays 0 and no dispensing page is opened below.
                if (i >= 0)
                    sale.selectedButton = i + 1;
            }
            if (sale.selectedDrink == 0) {
                dialogueTrace(QStringLiteral("Benvada da erogare 0 condDA ") + QString::number(f));
            } else {
                timerTimerHome->stop();
                timerCheckDisponibile->stop();
                board.availChecked = false;
                if ((f & StatusAnswer::FlagSpiral) && sale.productPageFlag && !sale.dispensing2)
                    sale.dispensing2 = true;
                // The first answer with the drink running opens the page and sends the signal.
                // Later ones find sale.dispensing set and just move the animation on.
                if (!sale.dispensing) {
                    sale.dispensing = true;
                    if (sale.selectedButton > 0) {
                        closePopupAli();
                        closePopupPay();
                        // Page 31 needs the customer's own selection, at least one of the three B
                        // options, no product page and QR payment off. A topping page already used
                        // with a choice of 1 or more also rules it out, unless accessibleMode is
                        // set.
                        const bool withOptions = !sale.dispenseEndFlag && (board.optionB0 || board.optionB1 || board.optionB2)
                                                 && !sale.productPageFlag
                                                 && (!sale.toppingPage || pages.accessibleMode || sale.toppingChoice < 1)
                                                 && !config.qrPayEnabled;
                        if (withOptions)
                            showPageContainer(31, ui->page_31);
                        else
                            showPageContainer(30, ui->page_30);
                    }
                    sendSignalEroga(true);
                } else if (!popups.popupWaiting && !sale.dispenseEndFlag) {
                    animationErg(false);
                }
            }
            // Asked again because page_61 was not shown when this step began, and the calls above
            // may have opened it.
            if (pageShown(ui->page_61))
                animationErg(false);
        }
    }

    // 4. Hot drink ready.
    if ((f & StatusAnswer::FlagHotReady) && !sale.dispenseEndFlag && f != p && !popups.popupWaiting && sale.dispensing) {
        dialogueTrace(QStringLiteral("Preleva caldo"));
        animationErg(true);
    }

    // 5. End of dispensing.
    if (f != p && !(f & (StatusAnswer::FlagDispensing | StatusAnswer::FlagHotReady | StatusAnswer::FlagSpiral | StatusAnswer::FlagSpiralNoSteps)) && sale.dispensing) {
        // All four dispensing flags are down. For a drink, sale.dispensing stays set and the end
        // is left to the 2 s timer; for a spiral, just dispensing2 is dropped.
        sale.dispenseEndFlag = false;
        if (!sale.dispensing2) {
            sale.endCheckPending = true;
            timerWaitFinish->start(2000);
        } else {
            sale.dispensing2 = false;
        }
    }

    // 6, 7. Next request.
    if (!link.commandPending) {
        const int next = StatusFlow::nextRequest(board, sale, advert, touch);
        // Leaving standby outranks the computed request, which is discarded for this answer. Touch
        // is locked and a 500 ms timer started.
        if (advert.standbyLeft) {
            advert.standbyLeft = false;
            touch.touchLock = true;
            sendRequest(1);
            timerResetTocco->start(500);
        } else if (next == 52) {
            // Cleared before sending, so that this request is not chosen again on account of the
            // same flag.
            board.logAcqPending = false;
            sendRequest(52);
        } else if (next == 1) {
            board.availRequested = false;
            board.availChecked = false;
            if (advert.standbyActive)
                timerCheckDisponibile->stop();
            sendRequest(1);
        } else {
            sendRequest(next);
        }
    } else if (!sendPendingRequest(s)) {
        return; // the queued value was dropped: the status poll went out, final steps skipped
    }

    // Stays last: it turns this answer's values into the previous ones, after which no comparison
    // for a change would work.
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
    // With one service enabled the order goes straight to it: types 0 and 3 send an order of type
    // 3. With both, the customer chooses on a page first. With neither, payState keeps its value
    // and no order is made.
    if (pay.payTypeWechat == 0 && pay.payTypeAli > 0) {
        pay.payState = requestKind;
        sendOrderRequest(pay.payTypeAli, sale.selectedButton);
    } else if (pay.payTypeWechat > 0 && pay.payTypeAli == 0) {
        pay.payState = requestKind;
        sendOrderRequest(pay.payTypeWechat, sale.selectedButton);
    } else if (pay.payTypeWechat > 0 && pay.payTypeAli > 0) {
        pay.payState = requestKind;
        openAlipay(pages.accessibleMode ? 7 : 1);
    }
}

SelectionFields MainWindow::selectionFields() const
{
    // A copy taken at the moment of sending; requests 21 and 22 are both built from it.
    SelectionFields f;
    f.selectedDrink = sale.selectedDrink;
    f.sugarLevel = sale.sugarLevel;
    f.toppingState = sale.toppingState;
    f.mug1On = sale.mug1On;
    f.mug2On = sale.mug2On;
    f.optionA2 = board.optionA2;
    f.optionA3 = board.optionA3;
    f.personalKind = sale.personalKind;
    f.personalKind2 = sale.personalKind2;
    f.personalLevel = sale.personalLevel;
    f.personalLevel2 = sale.personalLevel2;
    f.qrPayEnabled = config.qrPayEnabled;
    f.payPopupEnabled = config.payPopupEnabled;
    f.payChoice = pay.payChoice;
    f.toppingChoice = sale.toppingChoice;
    return f;
}

// Sends the queued command, or holds it back while a payment is open. commandPending is cleared
// here on the paths that do not send the command; where sendCmd() is called it is left set. The
// result is false only for a value with no case of its own, which makes the caller skip the final
// steps.
bool MainWindow::sendPendingRequest(const StatusAnswer &s)
{
    switch (link.pendingCommand) {
    case 21: {
        timerCheckDisponibile->stop();
        board.availChecked = false;
        dialogueTrace(QStringLiteral("Alipay ") + QString::number(config.qrPayEnabled) + QStringLiteral(" richiesta ")
                      + QString::number(pay.payRequest));
        dialogueTrace(QStringLiteral("Pay ") + QString::number(pay.payPopupState));
        // Marks the selection as made here, so that statusDispensing() recognises the drink when
        // the board starts it.
        sale.dispenseEndFlag2 = true;
        const double price = priceFromInfo(1);
        // With QR payment on, a selection either waits for its payment (payState 0) or has
        // been paid; a paid one is never offered the payment-system popup as well.
        if (!config.qrPayEnabled || pay.payState != 0) {
            // The first pass finds payPopupState at 0, opens the payment popup and takes the
            // selection off the queue. When 21 is queued again with the state at 1, it goes to the
            // board. Drink number 255 skips the popup.
            if (!config.qrPayEnabled && config.payPopupEnabled && pay.payPopupState == 0 && sale.selectedDrink != 255) {
                dialogueTrace(QStringLiteral("apro popupPAY"));
                link.commandPending = false;
                pay.payPopupState = 1;
                pay.payPrice = price;
                openPopupPay(1);
                sendRequest(4);
            } else {
                dialogueTrace(QStringLiteral("invio a Scheda"));
                dialogueTrace(QStringLiteral("tipo pagamento  ") + QString::number(pay.payChoice));
                // One payment covers one selection: with QR payment on, the next one finds
                // payState at 0 and has to be paid again.
                pay.payState = 0;
                link.lastCommand = 21;
                sendCmd(RequestText::selection(selectionFields()));
            }
        } else {
            link.commandPending = false;
            dialogueTrace(QStringLiteral("condizione ") + QString::number(s.flags));
            // With this flag set no payment order is started; the credit popup opens instead.
            // Either way request 4 follows, so the board still gets a request while the customer
            // decides.
            if (!(s.flags & StatusAnswer::FlagNoCreditPopup))
                startPaymentOrder(1);
            else
                openPopupC();
            sendRequest(4);
        }
        return true;
    }
    case 22: {
        timerCheckDisponibile->stop();
        board.availChecked = false;
        dialogueTrace(QStringLiteral("code stop"));
        timerEndCode->stop();
        const double price = priceFromInfo(2);
        if (!config.qrPayEnabled || pay.payState != 0) {
            // The same choice as for request 21, with the branches swapped: a code goes to the
            // board unless the payment popup is enabled and still at state 0. The popup then opens
            // with state 2, where a drink uses 1.
            if (config.qrPayEnabled || !config.payPopupEnabled || pay.payPopupState != 0) {
                pay.payState = 0;
                const QString text = RequestText::selectionCode(sale.snackCode, sale.snackCodeReady, selectionFields());
                dialogueTrace(QStringLiteral("codice da inviare... ") + sale.snackCode + QStringLiteral(" - ")
                              + QString::number(sale.snackCodeReady));
                if (text.isEmpty()) {
                    // A code that cannot be sent whole is dropped; the poll goes on.
                    link.commandPending = false;
                    dialogueTrace(QStringLiteral("codice non valido"));
                    sendStatusPoll();
                    return true;
                }
                link.lastCommand = 22;
                // Step 2 of statusDispensing() opens page 36 for a code only when this is set.
                sale.boardDispense = true;
                dialogueTrace(QStringLiteral("Invio erogazione spirale") + text);
                sendCmd(text);
            } else {
                pay.payPrice = price;
                link.commandPending = false;
                pay.payPopupState = 2;
                openPopupPay(1);
                sendRequest(4);
            }
        } else {
            link.commandPending = false;
            startPaymentOrder(2);
            sendRequest(4);
        }
        return true;
    }
    case 23:
        link.lastCommand = 23;
        sendCmd(RequestText::language(sale.requestedLanguage));
        return true;
    case 37:
        sendRequest(37);
        return true;
    default:
        // Command 24 is sent from the technician case of answerStatus(); if it is still queued
        // here, it is dropped like any other value without a case.
        link.commandPending = false;
        sendStatusPoll();
        return false;
    }
}

void MainWindow::reportPayment(int value)
{
    // The first value wins: after 400, a 402 for the same order is ignored while dispenseResult
    // stays non-zero. Without an order number nothing is reported.
    if (pay.dispenseResult == 0 && !pay.orderId.isEmpty()) {
        pay.dispenseResult = value;
        reportDelivery();   // once per order: the sale's end finds it reported
    }
}

// Handles what depends on the change since the previous answer, then stores the current values for
// the next comparison. It has to run after the other steps and once per answer; a second run would
// find nothing changed.
void MainWindow::statusFinalSteps(const StatusAnswer &s)
{
    const int f = s.flags;
    const int p = board.statusFlagsPrev;
    // 1.
    if (board.statusByte0 != board.prevMachineMode && !link.serialError && startup.initDone)
        board.prevMachineMode = board.statusByte0;
    // 2.
    if (board.statusByte10 != board.statusByte10Prev) {
        // The drink number fell to 0, say from 12, during a dispensing: the end is checked 1.5 s
        // later, even if the flags have not announced it.
        if (board.statusByte10Prev > 0 && board.statusByte10 == 0 && sale.dispensing && sale.toppingChoice == 0) {
            dialogueTrace(QStringLiteral("Erogazione bevanda diversa ") + QString::number(board.statusByte10Prev)
                          + QStringLiteral(" -> 0"));
            sale.endCheckPending = true;
            timerWaitFinish->start(1500);
        }
        // The opposite change, say 0 to 12, with no dispensing begun on this side: the credit
        // popup follows in 2 s unless its timer is already running.
        if (board.statusByte10 > 0 && board.statusByte10Prev == 0 && !sale.dispensing && !sale.dispensing2 && config.creditPopupOn
            && !timerOpenPopupC->isActive())
            timerOpenPopupC->start(2000);
        board.statusByte10Prev = board.statusByte10;
        dialogueTrace(QStringLiteral("Bevanda in erogazione variata ") + QString::number(board.statusByte10)
                      + QStringLiteral(" condizione ") + QString::number(f));
    }
    // 3. Insufficient credit.
    const int w = s.insufficientCredit;
    const bool qrPayment = config.qrPayEnabled && pay.payRequest != 4;
    // Acts on a new non-zero value: 0 to 150 reports the order, 150 again does not, 150 to 100
    // does.
    if (w >= 1 && w != board.statusWord) {
        if (qrPayment) {
            reportPayment(400);
            closePopupAli();
        }
        if (config.creditPopupOn && !config.payPopupEnabled && !timerOpenPopupC->isActive())
            timerOpenPopupC->start(2000);
    }
    // Needs no change of value, unlike the test above. Once started, creditCheck keeps the 60 s
    // from being restarted by each answer that still reports the shortage.
    if (w >= 1 && config.payPopupEnabled) {
        if (pageShown(ui->page_58) && !pay.creditCheck) {
            if (pay.payChoice == 0) {
                dialogueTrace(QStringLiteral("attivo verifica credito"));
                pay.creditCheck = true;
                timerClosePopupPayTimer->start(60000);
            } else {
                // With a payment already chosen the popup closes, and state 0 makes the next
                // request 21 or 22 open it anew.
                pay.payPopupState = 0;
                closePopupPay();
            }
        }
    }
    // Stored even when it is 0, so that the same shortage counts as new after credit has been
    // sufficient.
    board.statusWord = w;
    // 4. Code cancelled.
    if ((f & StatusAnswer::FlagCodeCancelled) && f != p) {
        // The half-entered code is discarded and its timer stopped, so that the next entry starts
        // empty.
        sale.snackStep = 0;
        sale.snackCode.clear();
        timerEndCode->stop();
        if (qrPayment) {
            reportPayment(401);
            closePopupAli();
        }
        if (config.payPopupEnabled && pageShown(ui->page_58)) {
            pay.payPopupState = 0;
            closePopupPay();
        }
    }
    // 5. Credit returned.
    if ((f & StatusAnswer::FlagCreditReturned) && f != p && qrPayment) {
        dialogueTrace(QStringLiteral("riaccredito"));
        // Takes effect only if neither 400 nor 401 has been reported for this order; the popup
        // closes in any case.
        reportPayment(402);
        closePopupAli();
    }
    // 6.
    board.statusFlagsPrev = f;
}
