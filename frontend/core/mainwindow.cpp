#include "mainwindow.h"

#include "corelog.h"
#include "ui_mainwindow.h"

#include "configpaths.h"
#include "identityfile.h"
#include "locations.h"
#include "mediaplayer.h"
#include "memorycare.h"
#include "mythread.h"
#include "picturepixels.h"
#include "screenview.h"
#include "serialzelvo.h"
#include "windowproxy.h"

#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMediaPlaylist>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTimer>

QString MainWindow::workingFolder()
{
    if (Locations::root() == QLatin1String("/"))
        return QDir::currentPath();
    return Locations::home();
}

QString MainWindow::identityFilePath()
{
    return workingFolder() + QStringLiteral("/ZELVO/applicazione.txt");
}

QList<QTimer *> MainWindow::timers() const
{
    return m_timers;
}

QTimer *MainWindow::makeTimer(const char *name, void (MainWindow::*slot)(), bool withParent)
{
    auto *timer = new QTimer(withParent ? this : nullptr);
    timer->setObjectName(QLatin1String(name));
    connect(timer, &QTimer::timeout, this, slot);
    m_timers << timer;
    return timer;
}

namespace {

// The family of the embedded panel font, loaded into the font database once per process (every
// window of a test run shares it); empty when the font yields no family.
QString panelFontFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(ConfigPaths::embeddedFont());
        QFontDatabase::addApplicationFont(ConfigPaths::embeddedFontBold());
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainWindow)
{
    MemoryCare::returnLargeBlocks();

    // 1. Form, USB-reset tool.
    board.availRequested = false;
    advert.standbyLeft = false;
    ui->setupUi(this);
    checkReset();

    // 2. Bluetooth name from the first line of the machine-info file.
    btName = IdentityFile::btNameFromMachineInfo(Locations::path(QStringLiteral("/etc/machine-info")));

    // 3. Identity file under the working folder, rewritten at every start.
    if (!IdentityFile::write(identityFilePath(), btName))
        qCDebug(lcCore) << "Errore scrittura file applicazione";

    // 4. Layout scale and state.
    ratio = 1.0f;
    ratioY = 1.0f;
    setCostanti();

    // 5. Text font: the embedded panel font (its bold face too, so bold text keeps the family).
    startup.fontFamily = panelFontFamily();

    // 6. Machine type.
    startup.machineType = getRotazione();

    // 7. Overlay icons.
    createOverlayIcons();

    // 9. The window goes into a full-screen, frameless graphics view (never rotated or scaled).
    createGraphicsView(parent);

    // 10. Only the start screen shows until the pages exist.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->hide();

    // 11. Settings, then the start screen.
    setImgTopping();
    getConf();
    ui->widget->show();
    ui->widget->raise();
    ui->label->show();
    ui->label_2->show();

    // 12. The start-up text starts afresh here, so the Config.ini line of getConf is dropped.
    startup.startLog.clear();
    QFont startFont = ui->label_2->font();
    startFont.setPointSize(16);
    startFont.setFamily(QStringLiteral("Arial"));
    ui->label_2->setFont(startFont);
    ui->label_2->setWordWrap(true);
    startup.startLog = QLatin1String(kApplicationCode);
    startup.startLog += QStringLiteral(" vers. ");
    startup.startLog += QLatin1String(kApplicationVersion);
    board.currentLanguage = 0;

    // 13. Tables (their missing-file lines remain in the text).
    getMessage(1);
    getFont();
    getImage();
    getProd();
    getCharDisplay();

    // 14. The first timers.
    timerBackHome = makeTimer("timerBackHome", &MainWindow::backHome);
    link.boardIdentified = false;
    timerCheckSerialPort = makeTimer("timerCheckSerialPort", &MainWindow::checkSerialPort);
    timerNewConn = makeTimer("timerNewConn", &MainWindow::newConn);
    timerPortRest = new QTimer(this);
    timerPortRest->setObjectName(QStringLiteral("timerPortRest"));
    timerPortRest->setSingleShot(true);
    connect(timerPortRest, &QTimer::timeout, this, &MainWindow::portRested);
    timerTimerHome = makeTimer("timerTimerHome", &MainWindow::timerHome);
    timerCloseInit = makeTimer("timerCloseInit", &MainWindow::closeInit);
    timerErrTouch = makeTimer("timerErrTouch", &MainWindow::errTouch);
    timerRstEvent = makeTimer("timerRstEvent", &MainWindow::rstEvent);
    timerResetTouch = makeTimer("timerResetTouch", &MainWindow::resetTouch);
    timerResetSlave = makeTimer("timerResetSlave", &MainWindow::resetSlave);
    timerResetPopup = makeTimer("timerResetPopup", &MainWindow::resetPopup);
    timerResetT581 = makeTimer("timerResetT581", &MainWindow::resetT581);

    // 15. Board link (GPP frames) and the port search.
    sZelvo = new SerialZelvo(nullptr, false);
    sZelvo->setTpProt(3);
    connect(sZelvo, &SerialZelvo::sendData, this, &MainWindow::responceSerial);
    link.portIndex = 0;
    initSerial();
    connect(lUSB, &QPushButton::clicked, this, &MainWindow::unmount);
    timerCheckSerialPort->start(1500);

    // 16. Schedule tick and the popup, payment and maintenance timers.
    timerTimeSchedule = makeTimer("timerTimeSchedule", &MainWindow::timeSchedule);
    timerTimeSchedule->start(60000);
    timerChangeStandby = makeTimer("timerChangeStandby", &MainWindow::changeStandby);
    timerResetTocco = makeTimer("timerResetTocco", &MainWindow::resetTocco);
    timerEndCode = makeTimer("timerEndCode", &MainWindow::endCode);
    timerClosePopup = makeTimer("timerClosePopup", &MainWindow::closePopup);
    timerOpenPopupC = makeTimer("timerOpenPopupC", &MainWindow::openPopupC);
    timerWaitFinish = makeTimer("timerWaitFinish", &MainWindow::waitFinish);
    timerFinishSpg = makeTimer("timerFinishSpg", &MainWindow::finishSpg);
    timerClosePopupAli = makeTimer("timerClosePopupAli", &MainWindow::closePopupAli);
    timerErroreConnAli = makeTimer("timerErroreConnAli", &MainWindow::erroreConnAli);
    timerSendOrderQuery = makeTimer("timerSendOrderQuery", &MainWindow::sendOrderQuery);
    timerAnimWait = makeTimer("timerAnimWait", &MainWindow::animWait);
    timerCheckConnAli = makeTimer("timerCheckConnAli", &MainWindow::checkConnAli);
    timerSetAlipyOk = makeTimer("timerSetAlipyOk", &MainWindow::setAlipyOk);
    timerCounterTime = makeTimer("timerCounterTime", &MainWindow::counterTime);
    timerClosePopupPayTimer = makeTimer("timerClosePopupPayTimer", &MainWindow::closePopupPayTimer);
    timerCheckDisponibile = makeTimer("timerCheckDisponibile", &MainWindow::checkDisponibile);
    timerShowSottoF = makeTimer("timerShowSottoF", &MainWindow::showSottoF);
    timerClearMemMan = makeTimer("timerClearMemMan", &MainWindow::clearMemMan);
    timerReadLogAcq = makeTimer("timerReadLogAcq", &MainWindow::readLogAcq);
    timerClosePopupDis = makeTimer("timerClosePopupDis", &MainWindow::closePopupDis);

    // 17. Payment web service.
    netManager = new QNetworkAccessManager();
    connect(netManager, &QNetworkAccessManager::finished, this, &MainWindow::replyFinished);
    payExchange.setManager(netManager);

    // 18. Advert player.
    videoPlayer = MediaPlayer::create(nullptr);
    videoPlaylist = new QMediaPlaylist();
    videoItem = new QGraphicsVideoItem();
    videoItem->setAspectRatioMode(Qt::IgnoreAspectRatio);
    screenScene->addItem(videoItem);

    // 19. Advert schedule.
    getSchedule();
    if (advert.scheduleFlagA && advert.scheduleFlagB)
        getListaSchedule();
    else
        getListaVideo();

    // 20. Start-up text on screen, layout, logs.
    ui->label_2->setText(startup.startLog);
    pages.accessibleMode = config.accessibleDefault && !sale.directSelMode;
    getNRowLog();
    getNRowLogDis();

    // 21. Signal-file watcher.
    signalThread = new myThread(this, false);
    disconnect(signalThread, &myThread::newSignal, this, &MainWindow::parserSignal);
    connect(signalThread, &myThread::newSignal, this, &MainWindow::parserSignal);
    signalThread->running = true;
    signalThread->start(QThread::InheritPriority);

    // 22. Park the advert video item, mute the player, first payment-service check in 20 s.
    videoItem->setSize(QSizeF(10, 10));
    videoItem->setPos(0, 1919);
    videoPlayer->setVideoOutput(videoItem);
    videoPlayer->setMuted(true);
    connect(videoPlayer, &MediaPlayer::errorOccurred, this, &MainWindow::errorMedia);
    setPlayListV();
    timerSetAlipyOk->start(20000);

    // 23. Advert player timers (no parent).
    timerWaitErrPlay = makeTimer("timerWaitErrPlay", &MainWindow::waitErrPlay, false);
    timerRestartVideo = makeTimer("timerRestartVideo", &MainWindow::restartVideo, false);
    timerResetVideo = makeTimer("timerResetVideo", &MainWindow::resetVideo, false);

    // 24. Water-popup player.
    popupMovie = new QMovie();
    popupPlayer = MediaPlayer::create(this);
    popupVideoItem = new QGraphicsVideoItem();
    popupVideoItem->setAspectRatioMode(Qt::KeepAspectRatio);
    screenScene->addItem(popupVideoItem);
    popupPlayer->setVideoOutput(popupVideoItem);
    popupPlaylist = new QMediaPlaylist();
    popupPlaylist->setPlaybackMode(QMediaPlaylist::Loop);
    popupPlayer->setPlaylist(popupPlaylist);

    // 25. QR-code packages, once.
    installQrPackages();

    // 26. A USB key present at start.
    if (checkUSB()) {
        lUSB->show();
        lUSB->raise();
    }

    // 27. Memory and machine-state popup timers.
    timerCheckMem = makeTimer("timerCheckMem", &MainWindow::checkMem);
    timerResetStato = makeTimer("timerResetStato", &MainWindow::resetStato);
    timerClosePopupSt = makeTimer("timerClosePopupSt", &MainWindow::closePopupSt);

    // 28. Phone-link overlays.
    createBtOverlays();

    // 29. Bluetooth timers.
    timerStartBT = makeTimer("timerStartBT", &MainWindow::startBT);
    timerEndPopBt = makeTimer("timerEndPopBt", &MainWindow::endPopBt);
    timerCheckBtS = makeTimer("timerCheckBtS", &MainWindow::checkBtS);
}

void MainWindow::createOverlayIcons()
{
    struct Icon {
        QPushButton **button;
        QRect geometry;
        const char *style;
    };
    const Icon icons[] = {
        {&lUSB, QRect(906, 102, 50, 50), "QPushButton{border-image:url(:/QMZ/Image/usb.png)}"},
        {&lFTP, QRect(1020, 0, 50, 50), "QPushButton{border-image:url(:/QMZ/Image/icona telemetria.png)}"},
        {&lPay, QRect(960, 0, 50, 50), "QPushButton{border-image:url(:/QMZ/Image/pay.png)}"},
    };
    for (const Icon &icon : icons) {
        *icon.button = new QPushButton(this);
        (*icon.button)->setGeometry(icon.geometry);
        (*icon.button)->setStyleSheet(QLatin1String(icon.style));
        (*icon.button)->hide();
    }
    lUSB->setObjectName(QStringLiteral("lUSB"));
    lFTP->setObjectName(QStringLiteral("lFTP"));
    lPay->setObjectName(QStringLiteral("lPay"));
}

void MainWindow::createBtOverlays()
{
    lBtIcon = new QPushButton(this);
    lBtIcon->setObjectName(QStringLiteral("lBtIcon"));
    lBtIcon->setGeometry(980, 0, 100, 100);
    lBtIcon->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/QMZ/Image/icona BT.png)}"));
    lBtIcon->hide();

    lBtPopup = new QLabel(this);
    lBtPopup->setObjectName(QStringLiteral("lBtPopup"));
    // A whole-screen picture kept for the life of the window: held in its compact form.
    lBtPopup->setPixmap(PicturePixels::load(QStringLiteral("://QMZ/Image/Macchina connessa.png")));
    lBtPopup->setGeometry(0, 0, 1080, 1920);
    lBtPopup->hide();

    lMouse = new QLabel(this);
    lMouse->setObjectName(QStringLiteral("lMouse"));
    lMouse->hide();
}

void MainWindow::createGraphicsView(QWidget *parent)
{
    screenScene = new QGraphicsScene();
    auto *view = new ScreenView(parent);
    screenView = view;
    screenView->setObjectName(QStringLiteral("screenView"));
    screenProxy = new WindowProxy();
    screenProxy->setWidget(this);
    view->present(screenScene, screenProxy);
    screenView->showFullScreen();
}

MainWindow::~MainWindow()
{
    // The watcher ends after its current pass.
    if (signalThread) {
        signalThread->running = false;
        signalThread->wait();
    }
    delete ui;
    ui = nullptr;

    // Objects made without a parent. The program never destroys the window before the
    // process ends; they are released here so that a window can be built and destroyed
    // again (tests, simulators).
    for (QTimer *timer : qAsConst(m_timers))
        if (!timer->parent())
            delete timer;
    m_timers.clear();
    if (sZelvo) {
        sZelvo->disconnect(this);
        delete sZelvo;
        sZelvo = nullptr;
    }
    delete netManager;
    delete videoPlayer;
    delete videoPlaylist;
    delete popupMovie;
    delete popupPlayer;
    popupPlayer = nullptr;
    delete popupPlaylist;
    if (screenProxy)
        screenProxy->setWidget(nullptr); // the window is not the scene's to delete
    delete screenView;
    delete screenScene; // with the two video items and the proxy
    releaseState();

    lUSB = lFTP = lPay = lBtIcon = nullptr;
    lBtPopup = lMouse = nullptr;
}
