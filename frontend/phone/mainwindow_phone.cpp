// The Bluetooth phone link.
#include "mainwindow.h"

#include "bleserver.h"
#include "btnamecheck.h"
#include "btserver.h"
#include "btservices.h"
#include "phonelog.h"
#include "phoneremote.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// ---- Bluetooth phone link -------------------------------------------------------------------
// The adapter and the machine's name (startBT, startServiceBt, checkBtS, checkNameBt), the
// transports' wiring, and what the phone's remote control does on the window.

namespace {
// Cursor moves and read-backs in this file all name this screen, so a position set and the one
// read after it refer to the same display.
QScreen *primaryScreen()
{
    return QGuiApplication::primaryScreen();
}

// The window as the phone's remote control acts on it.
class WindowRemote : public PhoneRemoteWindow
{
public:
    // Keeps a reference, not a copy: the window must outlive this object. The handlers below
    // create one on the stack for each event.
    explicit WindowRemote(MainWindow &window) : w(window) {}

    CodeEntry codeEntry() const override
    {
        CodeEntry e;
        e.snackCode = w.sale.snackCode;
        e.snackStep = w.sale.snackStep;
        e.optionB1 = w.board.optionB1;
        e.optionB2 = w.board.optionB2;
        return e;
    }
    void setCode(const QString &code, int step) override
    {
        w.sale.snackCode = code;
        w.sale.snackStep = step;
        w.showDisplay(QString(), code);
    }
    // Turns the entered code into a command for the link. The number 22 is stored before the
    // pending flag goes up, so raising the flag does not announce an older number.
    void queueCodeRequest() override
    {
        w.sale.snackCodeReady = false;
        w.link.pendingCommand = 22;
        w.link.commandPending = true;
    }
    void movePointer(const QPoint &p) override
    {
        QCursor::setPos(primaryScreen(), p);
        // The screen may have kept the cursor inside its bounds.
        lMouse->move(onWindow(QCursor::pos(primaryScreen())));
        lMouse->show();
        lMouse->raise();
        // Each pointer move starts the home time-out afresh, so a phone user who keeps moving the
        // pointer is not sent home midway.
        w.timerTimerHome->start(w.config.homeTimeout);
    }
    // Unlike movePointer, this neither shows nor raises the pointer label and leaves the home
    // timer alone; it hands the keyboard focus to the view instead.
    void pointerBack(const QPoint &p) override
    {
        QCursor::setPos(primaryScreen(), p);
        lMouse->move(onWindow(QCursor::pos(primaryScreen())));
        w.screenView->setFocus();
    }
    void tap(const QPoint &p) override
    {
        lMouse->hide();
        w.screenView->setFocus();
        QCursor::setPos(primaryScreen(), p);
        // Read back rather than reusing p: the press must land where the cursor really went if the
        // screen held it inside its bounds.
        const QPoint at = QCursor::pos(primaryScreen());
        // Queued, so the press reaches the pages after the reply has gone out. The view
        // fills the screen from its top-left corner: screen and viewport coordinates agree.
        QWidget *viewport = w.screenView->viewport();
        // The event queue takes ownership of both events, so they are made with new and not
        // deleted here. This constructor takes the global position from the cursor, which is why
        // both are built before the cursor is parked.
        QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton,
                                                              Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonRelease, at, Qt::LeftButton,
                                                              Qt::LeftButton, Qt::NoModifier));
        // Parks the cursor away from the tapped spot. The queued events already carry their own
        // position, so this does not shift the tap.
        QCursor::setPos(primaryScreen(), 50, 50);
    }
    void sendReply(const QString &payloadHex, bool lowEnergy) override
    {
        w.replyToPhone(payloadHex, lowEnergy);
    }

private:
    // The pointer is a label on the window: on a screen where the view shows the window
    // scaled down, a screen point lies elsewhere on the window.
    QPoint onWindow(const QPoint &screenPoint) const
    {
        QGraphicsView *view = w.screenView;
        // Without scaling or scrolling transforms the two systems coincide. Otherwise the point
        // goes from screen to viewport to scene: in a view drawn at half size from its top-left
        // corner, screen point (200, 100) becomes window point (400, 200).
        if (!view || view->transform().isIdentity())
            return screenPoint;
        return view->mapToScene(view->viewport()->mapFromGlobal(screenPoint)).toPoint();
    }

    MainWindow &w;
};
}

void MainWindow::checkNameBt(QString name)
{
    // A missing firmware list is passed on as an empty one. The name in use is replaced only when
    // the check reports a change, and it is replaced even if writing the machine information
    // failed; that case only adds a warning.
    const BtNameCheck::Result r = BtNameCheck::check(name, identityFileFirmware(lFw ? *lFw : QStringList()),
                                                     identityFilePath());
    if (r.changed)
        btName = r.btName;
    if (r.changed && !r.machineInfoWritten)
        qCWarning(lcPhone) << "machine-info not written: the new Bluetooth name waits for the next report";
}

// The classic server is a child of the window and goes with it; the low energy one has no parent.
// Both are wired before they are returned, so the caller gets transports whose signals already
// reach the window.
PhoneTransports MainWindow::makeRadioTransports()
{
    PhoneTransports made;
    made.classic = new BtServer(this);
    // Kept until the program ends (see bleServer).
    made.lowEnergy = new bleServer;
    wirePhoneTransports(made);
    return made;
}

// Either transport may be null and is then skipped. Call this once per transport: connections add
// up, so a second call would handle each message twice.
void MainWindow::wirePhoneTransports(const PhoneTransports &t)
{
    if (t.classic) {
        connect(t.classic, &PhoneTransport::clientConnected, this, &MainWindow::clientConnected);
        connect(t.classic, &PhoneTransport::clientDisconnected, this, &MainWindow::clientDisconnected);
        connect(t.classic, &PhoneTransport::messageReceived, this, &MainWindow::showMessage);
        // Replies have one signal per transport, sendMessage here and serialProvider for low
        // energy, so an answer goes out only on the side it is meant for. Incoming messages from
        // both sides meet in showMessage.
        connect(this, &MainWindow::sendMessage, t.classic, &PhoneTransport::sendPayload);
    }
    if (t.lowEnergy) {
        // The lambda drops the signal's argument, which the slot does not take. Passing this as
        // context ends the connection when the window is destroyed.
        connect(t.lowEnergy, &PhoneTransport::clientConnected, this, [this] { clientConnectedBLE(); });
        connect(t.lowEnergy, &PhoneTransport::clientDisconnected, this, [this] { clientDisconnectedBLE(); });
        connect(t.lowEnergy, &PhoneTransport::messageReceived, this, &MainWindow::showMessage);
        connect(this, &MainWindow::serialProvider, t.lowEnergy, &PhoneTransport::sendPayload);
    }
}

void MainWindow::showBtIcon(bool on)
{
    if (!lBtIcon)
        return;
    if (on) {
        lBtIcon->show();
        lBtIcon->raise();
    } else {
        lBtIcon->hide();
    }
}

// The Bluetooth icon and, while a phone drives the panel, its pointer stay above the pages: a
// page drawn or raised brings them back on top.
void MainWindow::keepPhoneOnTop()
{
    // Tests isHidden, not isVisible: an icon that was shown while its window is not yet on screen
    // still counts and is raised.
    if (lBtIcon && !lBtIcon->isHidden())
        lBtIcon->raise();
    if (phone.phoneConnected && lMouse) {
        lMouse->show();
        lMouse->raise();
    }
}

// Finds the adapter and starts the services, trying again by timer until an adapter is there. Only
// then does the supervision through checkBtS begin.
void MainWindow::startBT()
{
    // A factory set beforehand is kept; the real radios are only the default.
    if (!phone.makeTransports)
        phone.makeTransports = [this] { return makeRadioTransports(); };
    showBtIcon(false);
    BtServices services(phone);
    if (services.startBT() == BtServices::Start::NoAdapter) {
        timerStartBT->start(BtServices::kRetryMs);
        return;
    }
    // Ends the retries, which would otherwise run this start again over working services.
    timerStartBT->stop();
    // The icon stands for both transports: with just one of them on, it stays hidden.
    showBtIcon(phone.btRfcommOn && phone.btBleOn);
    timerCheckBtS->start(BtServices::kSupervisionMs);
}

void MainWindow::startServiceBt()
{
    showBtIcon(false);
    showBtIcon(BtServices(phone).startServiceBt());
}

void MainWindow::checkBtS()
{
    showBtIcon(BtServices(phone).checkBtS());
}

void MainWindow::replyToPhone(const QString &payloadHex, bool lowEnergy)
{
    if (lowEnergy)
        emit serialProvider(payloadHex);
    else
        emit sendMessage(payloadHex);
}

// Both helpers are built anew for each message, so whatever must last until the next one has to
// live in phone or in the window.
void MainWindow::showMessage(QString sender, QString message)
{
    Q_UNUSED(sender);
    WindowRemote window(*this);
    PhoneRemote(phone, window).showMessage(message);
}

// Common arrival path for both transports; the flag tells the remote control which one the phone
// came in on.
void MainWindow::phoneArrived(bool lowEnergy)
{
    if (pages.currentPage == 35)
        useButton35(0);
    WindowRemote window(*this);
    PhoneRemote(phone, window).connected(lowEnergy);
    lMouse->setPixmap(QPixmap(QStringLiteral("://QMZ/Image/cursore.png")));
    // The label takes the size of the picture just set; before that it could crop it.
    lMouse->adjustSize();
    cursorB = QCursor(Qt::ArrowCursor);
    setCursor(cursorB);
    QCursor::setPos(primaryScreen(), 500, 500);
    lMouse->move(QCursor::pos(primaryScreen()));
    lMouse->show();
    lMouse->raise();
}

void MainWindow::clientConnected(QString name)
{
    Q_UNUSED(name);
    phoneArrived(false);
}

void MainWindow::clientConnectedBLE()
{
    phoneArrived(true);
}

void MainWindow::clientDisconnected(QString name)
{
    Q_UNUSED(name);
    WindowRemote window(*this);
    // The classic side ends the session only on EndAndAdvertise. With any other answer the pointer
    // and the session stay as they are.
    if (PhoneRemote(phone, window).leaves(false) != PhoneRemote::Leave::EndAndAdvertise)
        return;
    endConnBt();
    // Started after the session has been closed, so low energy is offered again from a clean
    // state.
    if (phone.btBleServer)
        phone.btBleServer->start();
}

void MainWindow::clientDisconnectedBLE()
{
    WindowRemote window(*this);
    // The low energy side waits for plain End and restarts no server itself.
    if (PhoneRemote(phone, window).leaves(true) == PhoneRemote::Leave::End)
        endConnBt();
}

// Shared end of both transports: closes the session state first, then restores the arrow cursor,
// moves it to the corner and hides the pointer label.
void MainWindow::endConnBt()
{
    WindowRemote window(*this);
    PhoneRemote(phone, window).endConnBt();
    setCursor(QCursor(Qt::ArrowCursor));
    QCursor::setPos(primaryScreen(), 0, 0);
    if (lMouse)
        lMouse->hide();
}

void MainWindow::endPopBt()
{
    timerEndPopBt->stop();
    if (lBtPopup)
        lBtPopup->hide();
}
