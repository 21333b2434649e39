// The board dialogue: finding the board's port, routing every link event and answer, the
// start-up request chain, the answers of the chain and of the user requests, and the board's
// sanitising and washing records.
#include "mainwindow.h"

#include "dialoguelog.h"

#include "boardidentity.h"
#include "clock.h"
#include "commandrunner.h"
#include "frontendglobals.h"
#include "identityfile.h"
#include "linkrecovery.h"
#include "locations.h"
#include "pagebuildstart.h"
#include "recordmerge.h"
#include "replyreader.h"
#include "requesttext.h"
#include "serialportprovider.h"
#include "serialzelvo.h"
#include "startupchain.h"
#include "ui_mainwindow.h"
#include "useranswers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QTimer>

namespace {
QString timeOfDay()
{
    return Clock::now().toString(QStringLiteral("hh:mm:ss.zzz"));
}
} // namespace

void MainWindow::dialogueTrace(const QString &text) const
{
    qCDebug(lcDialogue).noquote() << text;
}

void MainWindow::showStartLog()
{
    if (ui && ui->label_2)
        ui->label_2->setText(startup.startLog);
}

void MainWindow::addSerialErrorToStartLog()
{
    if (!startup.startLog.contains(QLatin1String("SERIAL ERROR"))) {
        startup.startLog += QStringLiteral("\nSERIAL ERROR ");
        showStartLog();
    }
}

// ---- ports ---------------------------------------------------------------------------------

QList<SerialPortDescription> MainWindow::listUsbPorts() const
{
    QList<SerialPortDescription> out;
    for (const SerialPortDescription &p : SerialPortProvider::instance()->availablePorts()) {
        if (p.portName.contains(QLatin1String("USB")))
            out.append(p);
    }
    return out;
}

void MainWindow::initSerial()
{
    link.serialPorts->clear();
    for (const SerialPortDescription &p : listUsbPorts()) {
        link.serialPorts->append(p);
        dialogueTrace(QStringLiteral("porta: ") + p.portName);
    }
}

void MainWindow::closePortIfOpen()
{
    if (sZelvo->portOpen()) {
        sZelvo->close();
        portRestEnds = QDeadlineTimer(qMax(0, link.portPauseMs));
    }
}

void MainWindow::afterPortRest(std::function<void()> step)
{
    const qint64 left = portRestEnds.remainingTime();
    if (left <= 0) {
        timerPortRest->stop();
        afterRest = nullptr;
        step();
        return;
    }
    // The event loop runs on meanwhile; a later step replaces one still waiting.
    afterRest = std::move(step);
    timerPortRest->start(int(left));
}

void MainWindow::portRested()
{
    timerPortRest->stop();
    std::function<void()> step = std::move(afterRest);
    afterRest = nullptr;
    if (step)
        step();
}

void MainWindow::checkSerialPort()
{
    timerCheckSerialPort->stop();
    timerNewConn->stop();
    if (link.portIndex >= link.serialPorts->size()) {
        dialogueTrace(QStringLiteral("riparto da inizio"));
        initSerial();
        addSerialErrorToStartLog();
        link.portIndex = 0;
    }
    if (link.serialPorts->isEmpty()) {
        dialogueTrace(QStringLiteral("no info port"));
        timerNewConn->start(2000);
        return;
    }
    closePortIfOpen();
    afterPortRest([this] { probePort(); });
}

void MainWindow::probePort()
{
    if (link.portIndex < 0 || link.portIndex >= link.serialPorts->size()) {
        checkSerialPort(); // the list changed while the adapter rested
        return;
    }
    const SerialPortDescription &port = link.serialPorts->at(link.portIndex);
    if (sZelvo->openSeriale(port, 3)) {
        dialogueTrace(QStringLiteral("PORTA APERTA ") + port.portName);
        link.lastCommand = 48;
        sendCmd(RequestText::fixed(48));
        return;
    }
    dialogueTrace(QStringLiteral("Porta non aperta"));
    timerNewConn->start(2000);
}

void MainWindow::newConn()
{
    timerNewConn->stop();
    ++link.portIndex;
    dialogueTrace(QStringLiteral("provo seriale successiva ") + QString::number(link.portIndex));
    board.prevMachineMode = -1;
    checkSerialPort();
}

int MainWindow::checkPortOk()
{
    const QList<SerialPortDescription> fresh = listUsbPorts();
    if (fresh.size() < link.serialPorts->size() || fresh.isEmpty())
        return 0;
    for (const SerialPortDescription &a : fresh)
        for (const SerialPortDescription &b : *link.serialPorts)
            if (a.portName == b.portName)
                return 2;
    return 0;
}

void MainWindow::sendCmd(const QString &hex)
{
    link.lastRequestText = hex;
    if (requestSink) {
        requestSink(hex);
        return;
    }
    // A request that cannot go out comes back as "ERR", which the dialogue counts.
    sZelvo->sendPkt(hex, 0);
}

void MainWindow::sendRequest(int number)
{
    link.lastCommand = number;
    sendCmd(RequestText::fixed(number, sale.selectedDrink));
}

void MainWindow::sendStatusPoll()
{
    link.lastCommand = 0;
    sendCmd(RequestText::statusPoll(board.pollParam2, board.pollParam1));
    if (board.pollParam2 == 1 && !timerResetT581->isActive())
        timerResetT581->start(1000);
}

// ---- routing ---------------------------------------------------------------------------------

namespace {
LinkRecovery recoveryOf(const MainWindow *w)
{
    LinkRecovery r;
    r.linkFailures = w->link.linkFailures;
    r.boardIdentified = w->link.boardIdentified;
    r.availReceived = w->board.availReceived;
    r.pricesReceived = w->board.pricesReceived;
    r.chainResume = w->link.chainResume;
    r.tornAnswers = w->link.tornAnswers;
    return r;
}

void storeRecovery(MainWindow *w, const LinkRecovery &r)
{
    w->link.linkFailures = r.linkFailures;
    w->link.chainResume = r.chainResume;
    w->link.tornAnswers = r.tornAnswers;
}
} // namespace

void MainWindow::responceSerial(QString text)
{
    if (isSetMan)
        return;
    if (text == QLatin1String("RESET COM")) {
        showDisplay(QStringLiteral("RESET COM"), QString(), false);
        link.linkFailures = 0;
        return;
    }
    if (!link.boardIdentified) {
        if (text == QLatin1String("ERR")) {
            identityLinkError();
            return;
        }
        LinkRecovery r = recoveryOf(this);
        const LinkRecovery::Decision d = r.identityEvent();
        storeRecovery(this, r);
        if (d.addSerialError)
            addSerialErrorToStartLog();
        if (text == QLatin1String("NEW"))
            return;
        answerIdentity(text);
        return;
    }
    if (text == QLatin1String("ERR")) {
        identifiedLinkError();
        return;
    }
    if (text == QLatin1String("NEW")) {
        if (checkPortOk() == 2)
            return;
        portsChanged();
        return;
    }
    if (!isSetMan)
        parserRx(text);
}

void MainWindow::identityLinkError()
{
    dialogueTrace(QStringLiteral("errore seriale avvio"));
    showDisplay(QStringLiteral("\nSERIAL ERROR"), QString(), false);
    addSerialErrorToStartLog();
    closePortIfOpen();
    ++link.portIndex;
    link.serialError = true;
    link.tornAnswers = 0;
    afterPortRest([this] { checkSerialPort(); });
}

void MainWindow::identifiedLinkError()
{
    link.commandPending = false;
    showDisplay(QStringLiteral("SERIAL ERROR"), QString(), false);
    link.tornAnswers = 0;
    const bool normal = board.availReceived && board.pricesReceived;
    if (normal) {
        dialogueTrace(QStringLiteral("ERRORE TENTATIVO ") + QString::number(link.linkFailures)
                      + QStringLiteral(" enPopup ") + QString::number(config.machineOptions));
        if (!link.serialError && pages.pagesBuilt) {
            link.serialError = true;
            if ((config.machineOptions >> 8) & 1) {
                closePopupSt();
                popups.statusPopupShown = false;
            }
            backHome();
            sale.dispensing = false;
            board.prevMachineMode = -1;
            showDisplay(QStringLiteral("SERIAL ERROR"), QString(), false);
        }
    }
    // The port check only matters in normal operation, when the failure count is low.
    const bool portsSame = normal && link.linkFailures <= 2 ? checkPortOk() == 2 : true;
    LinkRecovery r = recoveryOf(this);
    const LinkRecovery::Decision d = r.identifiedError(portsSame);
    storeRecovery(this, r);
    if (d.addSerialError)
        addSerialErrorToStartLog();
    switch (d.action) {
    case LinkRecovery::Action::ReopenSamePort:
        closePortIfOpen();
        // The request goes out again on the reopened port.
        afterPortRest([this, resend = d.resendRequest] {
            if (link.portIndex >= 0 && link.portIndex < link.serialPorts->size())
                sZelvo->openSeriale(link.serialPorts->at(link.portIndex), 3);
            if (resend >= 0)
                sendRequest(resend);
        });
        return;
    case LinkRecovery::Action::NextPort:
        if (d.normalOperation)
            dialogueTrace(QStringLiteral("Cambio Porta superato errori su porta USB ") + timeOfDay());
        closePortIfOpen();
        ++link.portIndex;
        afterPortRest([this] { checkSerialPort(); });
        break;
    case LinkRecovery::Action::Probe:
        dialogueTrace(QStringLiteral("Riprovo invio ") + timeOfDay());
        dialogueTrace(QStringLiteral("stesse porte provo a cambiare porta ") + timeOfDay());
        sendRequest(48);
        if (!((config.machineOptions >> 8) & 1))
            timerBackHome->start(2000);
        break;
    case LinkRecovery::Action::Relist:
        dialogueTrace(QStringLiteral("Riprovo invio ") + timeOfDay());
        dialogueTrace(QStringLiteral("porte cambiate ") + timeOfDay());
        initSerial();
        timerCheckSerialPort->start(1000);
        break;
    case LinkRecovery::Action::Resend:
    case LinkRecovery::Action::None:
        break;
    }
    if (d.resendRequest >= 0)
        sendRequest(d.resendRequest);
}

void MainWindow::portsChanged()
{
    dialogueTrace(QStringLiteral("Porte cambiete in numero "));
    link.serialError = true;
    sale.dispensing = false;
    board.prevMachineMode = -1;
    if (pages.pagesBuilt) {
        showDisplay(QStringLiteral("SERIAL ERROR"), QString(), false);
        backHome();
    }
    showDisplay(QStringLiteral("SERIAL ERROR"), QString(), false);
    initSerial();
    timerCheckSerialPort->start(1000);
}

void MainWindow::tornAnswer(const QString &reply)
{
    dialogueTrace(QStringLiteral("Risposta incompleta ") + QString::number(link.lastCommand) + QStringLiteral(" ")
                  + reply.left(64));
    LinkRecovery r = recoveryOf(this);
    const bool again = r.tornAnswer();
    storeRecovery(this, r);
    if (again) {
        // Taken as no answer: the same request goes out again.
        sendCmd(link.lastRequestText);
        return;
    }
    responceSerial(QStringLiteral("ERR"));
}

void MainWindow::parserRx(QString reply)
{
    // Text that is not one whole frame is no answer at all.
    if (!ReplyReader(reply).wellFormed()) {
        tornAnswer(reply);
        return;
    }
    if (link.serialError) {
        resetLingua();
        if (popups.statusPopupKind == 11) {
            board.machineStateWord = 0;
            board.machineStateByte = 0;
            popups.statusPopupKind = 0;
            popups.statusPopupShown = false;
            closePopupSt();
        }
    }
    link.serialError = false;
    link.portLent = false;
    if (link.pendingCommand == 37 && link.commandPending) {
        link.commandPending = false;
        sendRequest(37);
        return;
    }
    bool read = true;
    switch (link.lastCommand) {
    case 0:
        read = answerStatus(reply);
        break;
    case 1: case 2: case 5: case 6: case 7: case 8: case 9:
    case 12: case 13: case 14: case 15: case 16: case 31:
        read = answerStartup(link.lastCommand, reply);
        break;
    case 4:
        read = answerDisplay(reply);
        break;
    case 11:
        answer11();
        break;
    case 21: case 24:
        link.commandPending = false;
        sendStatusPoll();
        break;
    case 22:
        answer22();
        break;
    case 23:
        read = answer23(reply);
        break;
    case 37: case 57:
        read = answerMultiTopping(link.lastCommand, reply);
        break;
    case 47:
        read = answer47(reply);
        break;
    case 48:
        read = answer48(reply);
        break;
    case 52:
        read = answer52(reply);
        break;
    case 60:
        read = answer60(reply);
        break;
    default:
        dialogueTrace(QStringLiteral("Pacchetto non gestito"));
        sendStatusPoll();
        break;
    }
    if (read)
        link.tornAnswers = 0;
    else
        tornAnswer(reply);
}

// ---- identity, slave boards, Bluetooth name -------------------------------------------------

QString MainWindow::identityFileFirmware(const QStringList &slaveLines) const
{
    QStringList lines;
    lines << fwMaster;
    lines << slaveLines;
    return lines.join(QLatin1Char('\n'));
}

void MainWindow::answerIdentity(const QString &text)
{
    BoardIdentity id;
    if (!ReplyReader(text).wellFormed() || !BoardIdentity::fromIdentityAnswer(text, id) || id.boardCode == 0) {
        // Not an identity: the probe goes out again, and after a few tries the port counts
        // as failed, as if the board had not answered.
        fwMaster.clear();
        LinkRecovery r = recoveryOf(this);
        const bool again = r.tornAnswer();
        storeRecovery(this, r);
        if (again) {
            link.lastCommand = 48;
            sendCmd(RequestText::fixed(48));
        } else {
            identityLinkError();
        }
        return;
    }
    link.tornAnswers = 0;
    const QString line = id.masterLine();
    startup.startLog = QLatin1String(kApplicationCode) + QStringLiteral(" vers. ") + QLatin1String(kApplicationVersion);
    fwMaster = line;
    if (!IdentityFile::write(identityFilePath(), btName, identityFileFirmware({})))
        dialogueTrace(QStringLiteral("Errore scrittura Master ") + identityFilePath());
    startup.startLog += QStringLiteral("\n\n") + line + QStringLiteral("\n");
    showStartLog();
    link.boardIdentified = true;
    sendRequest(47);
}

bool MainWindow::answer48(const QString &reply)
{
    BoardIdentity id;
    if (!BoardIdentity::fromIdentityAnswer(reply, id))
        return false;
    fwMaster.clear();
    if (id.boardCode == 0) {
        dialogueTrace(QStringLiteral("Codice scheda errata ") + QString::number(link.linkFailures));
        if (link.linkFailures < 3) {
            ++link.linkFailures;
            sendRequest(48);
        } else {
            dialogueTrace(QStringLiteral("provo altra seriale"));
            link.linkFailures = 0;
            closePortIfOpen();
            ++link.portIndex;
            checkSerialPort();
        }
        return true;
    }
    link.linkFailures = 0;
    fwMaster = id.masterLine();
    dialogueTrace(QStringLiteral("codifico FW ") + fwMaster);
    LinkRecovery r = recoveryOf(this);
    const int next = r.afterProbe();
    storeRecovery(this, r);
    sendRequest(next);
    return true;
}

bool MainWindow::answer47(const QString &reply)
{
    SlaveBoardsAnswer a;
    if (!SlaveBoardsAnswer::parse(reply, a))
        return false;
    if (a.status == 0) {
        dialogueTrace(QStringLiteral("slave presenti ") + QString::number(a.slaves.size()) + QStringLiteral(" - ")
                      + reply);
        // A fresh list for every report of the slave boards.
        delete lFw;
        lFw = new QStringList;
        for (int i = 0; i < a.slaves.size(); ++i) {
            const QString line = a.slaves.at(i).slaveLine(i + 1);
            startup.startLog += QStringLiteral("\n") + line + QStringLiteral("\n");
            showStartLog();
            lFw->append(line);
        }
        if (!a.slaves.isEmpty()
            && !IdentityFile::write(identityFilePath(), btName, identityFileFirmware(*lFw)))
            dialogueTrace(QStringLiteral("Errore scrittura ") + identityFilePath());
        timerResetSlave->stop();
        sendRequest(60);
    } else if (a.status == 1) {
        if (!board.slaveReset) {
            if (!timerResetSlave->isActive())
                timerResetSlave->start(3000);
            sendRequest(47);
        } else {
            startup.startLog += QStringLiteral("\n\nErrore Slave\n");
            showStartLog();
            sendRequest(60);
        }
    } else {
        sendRequest(1);
    }
    return true;
}

void MainWindow::resetSlave()
{
    timerResetSlave->stop();
    board.slaveReset = true;
}

bool MainWindow::answer60(const QString &reply)
{
    BluetoothNameAnswer a;
    if (!BluetoothNameAnswer::parse(reply, a))
        return false;
    if (a.status == 0) {
        // The name reaches system files: only a safe one is taken.
        if (a.nameSafe)
            checkNameBt(a.name);
        else
            dialogueTrace(QStringLiteral("Nome BT non valido"));
    } else {
        CommandRunner::instance()->run(QStringLiteral("sudo"),
                                       {QStringLiteral("rm"), Locations::path(QStringLiteral("/home/pc/ZELVO/nameBt.txt"))},
                                       30000);
    }
    if (!phone.btRfcommOn && !timerStartBT->isActive())
        timerStartBT->start(5000);
    sendRequest(1);
    return true;
}

// ---- start-up data ------------------------------------------------------------------------

bool MainWindow::answerStartup(int request, const QString &reply)
{
    // An answer to 1 or 5 shows the board is talking, even one too short to use.
    if (request == 1 || request == 5)
        link.linkFailures = 0;
    const StartupChain::Step step = StartupChain::apply(request, reply, board, config);
    if (!step.read)
        return false;
    sendRequest(step.next);
    return true;
}

bool MainWindow::pageShown(QWidget *page)
{
    return page && !page->isHidden();
}

void MainWindow::showPageContainer(int page, QWidget *container)
{
    drawPage(page);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    if (container) {
        container->show();
        container->raise();
        keepPhoneOnTop();
    }
}

// The page in view drawn again with the board's new data, the customer's choices kept: the
// home page in place, the topping pages 45 and 34 always, any other page unless a
// machine-state popup covers it.
void MainWindow::redrawPageInView()
{
    if (pages.currentPage == 45 || pages.currentPage == 34)
        drawPage(pages.currentPage, true);
    else if (pages.currentPage == pages.homePage && !link.commandPending)
        backHome(true);
    else if (!popups.statusPopupShown)
        drawPage(pages.currentPage, true);
}

void MainWindow::answer11()
{
    if (!startup.initDone)
        resetLingua();
    const PageBuildStart::Decision build = PageBuildStart::onAnswer11(pages, timerCloseInit->isActive());
    if (!build.pagesExist) {
        if (build.appendLoadLine) {
            startup.startLog += QStringLiteral("\nLOAD VZK ");
            showStartLog();
        }
        if (build.armBuild)
            timerCloseInit->start(500);
        if (build.settlePriceChange)
            board.pricesChanged = false;
    } else if (pages.currentPage != 45 && pages.currentPage != 34) {
        board.availChecked = false;
        board.pricesChanged = false;
        redrawPageInView();
        if (sale.endCheckPending) {
            const bool checkAvail = (config.machineOptions >> 8) & 0x08;
            if (checkAvail)
                dialogueTrace(QStringLiteral("erogazione terminata verifico disp"));
            if (checkAvail && !board.drinkAvail->isEmpty() && board.drinkAvail->first() == 3) {
                popups.statusPopupKind = 10;
                showPageContainer(67, ui->page_67);
                timerTimerHome->stop();
            } else {
                sale.endCheckPending = false;
                if (popups.statusPopupKind == 10)
                    closePopupSt();
                timerTimerHome->start(config.homeTimeout);
            }
        }
    } else if (board.pricesChanged) {
        board.availChecked = false;
        board.pricesChanged = false;
        redrawPageInView();
    }
    static const int toppingPages[] = {15, 24, 31, 32, 34, 45};
    for (int p : toppingPages) {
        if (pages.currentPage == p) {
            dialogueTrace(QStringLiteral("Pagina ") + QString::number(pages.currentPage) + QStringLiteral(" bevanda ")
                          + QString::number(sale.selectedDrink));
            sendRequest(57);
            return;
        }
    }
    sendStatusPoll();
}

// ---- display lines --------------------------------------------------------------------------

bool MainWindow::answerDisplay(const QString &reply)
{
    QString line1, line2;
    if (!UserAnswers::displayLines(reply, *config.lcdChars, line1, line2))
        return false;
    if (!sale.snackCode.isEmpty() && !sale.keyboardOpen && timerEndCode->isActive() && !sale.snackCodeReady && pages.currentPage != 41
        && pages.currentPage != 42)
        showDisplay(line1, sale.snackCode, false);
    else
        showDisplay(line1, line2, false);
    sendStatusPoll();
    if (board.pollParam1 > 0)
        dialogueTrace(QStringLiteral("stato ") + link.lastRequestText);
    return true;
}

// ---- user requests ---------------------------------------------------------------------------

void MainWindow::answer22()
{
    link.commandPending = false;
    if (sale.snackCodeReady)
        sale.snackCode.clear();
    timerEndCode->start(1000);
    sendStatusPoll();
}

bool MainWindow::answer23(const QString &reply)
{
    int count = 0;
    if (!UserAnswers::languageCount(reply, count))
        return false;
    if (count != board.languageCount) {
        board.languageCount = count;
        writeVZK();
        startup.startLog += QStringLiteral("\nSTART WITH 5 LANGUAGES\nTHE 6TH LANGUAGE WILL NOT BE AVAILABLE\n");
        showStartLog();
        getConf();
    }
    link.commandPending = false;
    refreshLingua(board.currentLanguage);
    sendStatusPoll();
    return true;
}

bool MainWindow::answerMultiTopping(int request, const QString &reply)
{
    UserAnswers::MultiTopping m;
    if (!UserAnswers::multiTopping(reply, m))
        return false;
    if (request == 37) {
        dialogueTrace(QStringLiteral("VERIFICA MULTITOPPING COM 17 per aggiornamento ") + reply);
    } else {
        dialogueTrace(QStringLiteral("VERIFICA MULTITOPPING COM 17 per aggiornamento per personalizzazione ") + reply);
        dialogueTrace(QStringLiteral("Dimensione dati ") + QString::number(ReplyReader(reply).frameLength()));
    }
    link.commandPending = false;
    *board.multiTopValuesA = m.valuesA;
    *board.multiTopValuesB = m.valuesB;
    *board.multiTopList = m.list;
    board.multiTopValuesC->clear();
    board.multiTopValuesD->clear();
    board.multiToppingData = false;
    board.multiToppingData2 = false;
    if (m.dataBlockRead) {
        if (request == 37)
            dialogueTrace(QStringLiteral("indicazione prezzi 3 ") + QString::number(m.dataByte31));
        if (m.multiToppingData) {
            board.multiToppingData = true;
            *board.multiTopValuesC = m.valuesC;
        }
        if (m.dataBlock2Read) {
            dialogueTrace(QStringLiteral("indicazione prezzi 3 ") + QString::number(m.dataByte44));
            if (m.multiToppingData2) {
                board.multiToppingData2 = true;
                *board.multiTopValuesD = m.valuesD;
            }
        }
    }
    if (request == 37) {
        // Every drink with an entry in sugarMasks has its mask read, the last one included.
        if (sale.selectedDrink >= 1 && sale.selectedDrink <= board.sugarMasks->size()) {
            const int mask = board.sugarMasks->at(sale.selectedDrink - 1);
            if (UserAnswers::opensMultiTopping(mask))
                openMulti(mask);
            else
                openNormal();
        } else {
            openNormal();
        }
    }
    sendStatusPoll();
    return true;
}

bool MainWindow::answer52(const QString &reply)
{
    UserAnswers::BoardLogs logs;
    if (!UserAnswers::boardLogs(reply, logs))
        return false;
    if (logs.ok)
        saveLog(logs.sanitisations, logs.washes);
    sendRequest(4);
    return true;
}

// ---- sanitising and washing records --------------------------------------------------------

void MainWindow::readLogAcq()
{
    board.logAcqPending = !(sale.dispensing || sale.dispensing2 || link.portLent);
}

void MainWindow::saveLog(QStringList sanitising, QStringList washing)
{
    RecordMerge::mergeIntoFile(Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/Sanificazione.csv")), sanitising);
    RecordMerge::mergeIntoFile(Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/Lavaggi.csv")), washing);
}
