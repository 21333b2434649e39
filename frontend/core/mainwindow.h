#pragma once

// The front end's one window. It coordinates: its state sits in one plain struct per owning
// subsystem (board, sale, pages, ...), declared in that subsystem's folder; its timers sit here
// next to the slots they drive; each subsystem keeps its member functions in a file of its own
// folder (mainwindow_<area>.cpp). New state goes into the struct of the subsystem that writes it.

#include "advertstate.h"
#include "boarddata.h"
#include "configstate.h"
#include "directselectionpages.h"
#include "familycounts.h"
#include "frontendglobals.h"
#include "linkstate.h"
#include "logstate.h"
#include "pageframe.h"
#include "optionprice.h"
#include "paymentexchange.h"
#include "pagestate.h"
#include "paymentstate.h"
#include "phonelinkstate.h"
#include "popupstate.h"
#include "pagepress.h"
#include "requesttext.h"
#include "salestate.h"
#include "scrollinglistpage.h"
#include "selectioncode.h"
#include "snackconfirmpage.h"
#include "serialportdescription.h"
#include "startupstate.h"
#include "sugarbar.h"
#include "touchstate.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QList>
#include <QMediaPlayer>
#include <QPixmap>
#include <QNetworkReply>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class ItemForm;
class ManutenzioneForm;
class PageItemBuilder;
class PictureCache;
class MediaPlayer;
class ProgramSchedule;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsVideoItem;
class QGraphicsView;
class QLabel;
class QListWidgetItem;
class QMediaPlaylist;
class QMovie;
class QNetworkAccessManager;
class QPainter;
class QPixmap;
class QPushButton;
class QSerialPortInfo;
class QTimer;
class SettingForm;
struct StatusAnswer;
class myThread;
namespace Ui { class MainWindow; }

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // ===================================================================================
    // Core: form, start-up, view, players, watcher (frontend/core)
    // ===================================================================================
    Ui::MainWindow *ui = nullptr;
    QGraphicsView *screenView = nullptr;   // full-screen view that carries the window
    QNetworkAccessManager *netManager = nullptr;   // payment web service
    MediaPlayer *videoPlayer = nullptr;            // advert player
    QMediaPlaylist *videoPlaylist = nullptr;
    QGraphicsVideoItem *videoItem = nullptr;
    QMovie *popupMovie = nullptr;                  // water-popup player
    MediaPlayer *popupPlayer = nullptr;
    QGraphicsVideoItem *popupVideoItem = nullptr;
    QMediaPlaylist *popupPlaylist = nullptr;
    myThread *signalThread = nullptr;              // signal-file watcher

    // Where the identity file goes: "ZELVO/applicazione.txt" under the working folder the
    // launcher gives the front end ("/home/pc"). Under a sandbox root (tests, simulators)
    // the working folder is the sandbox's "/home/pc", never the process's own.
    static QString workingFolder();
    static QString identityFilePath();

    // The 41 timers, in creation order (for tests and diagnostics).
    QList<QTimer *> timers() const;

    // ===================================================================================
    // Timers (all repeating; a slot that wants one shot stops its own timer)
    // ===================================================================================
    QTimer *timerBackHome = nullptr;
    QTimer *timerCheckSerialPort = nullptr;
    QTimer *timerNewConn = nullptr;
    QTimer *timerTimerHome = nullptr;
    QTimer *timerCloseInit = nullptr;
    QTimer *timerErrTouch = nullptr;
    QTimer *timerRstEvent = nullptr;
    QTimer *timerResetTouch = nullptr;
    QTimer *timerResetSlave = nullptr;
    QTimer *timerResetPopup = nullptr;
    QTimer *timerResetT581 = nullptr;
    QTimer *timerTimeSchedule = nullptr;
    QTimer *timerChangeStandby = nullptr;
    QTimer *timerResetTocco = nullptr;
    QTimer *timerEndCode = nullptr;
    QTimer *timerClosePopup = nullptr;
    QTimer *timerOpenPopupC = nullptr;
    QTimer *timerWaitFinish = nullptr;
    QTimer *timerFinishSpg = nullptr;
    QTimer *timerClosePopupAli = nullptr;
    QTimer *timerErroreConnAli = nullptr;
    QTimer *timerSendOrderQuery = nullptr;
    QTimer *timerAnimWait = nullptr;
    QTimer *timerCheckConnAli = nullptr;
    QTimer *timerSetAlipyOk = nullptr;
    QTimer *timerCounterTime = nullptr;
    QTimer *timerClosePopupPayTimer = nullptr;
    QTimer *timerCheckDisponibile = nullptr;
    QTimer *timerShowSottoF = nullptr;
    QTimer *timerClearMemMan = nullptr;
    QTimer *timerReadLogAcq = nullptr;
    QTimer *timerClosePopupDis = nullptr;
    QTimer *timerWaitErrPlay = nullptr;    // no parent
    QTimer *timerRestartVideo = nullptr;   // no parent
    QTimer *timerResetVideo = nullptr;     // no parent
    QTimer *timerCheckMem = nullptr;
    QTimer *timerResetStato = nullptr;
    QTimer *timerClosePopupSt = nullptr;
    QTimer *timerStartBT = nullptr;
    QTimer *timerEndPopBt = nullptr;
    QTimer *timerCheckBtS = nullptr;

    // ===================================================================================
    // Front-end state, one struct per owning subsystem (its header sits in the owner's folder);
    // setCostanti (frontend/config) resets each to its start values.
    // ===================================================================================
    void setCostanti();

    StartupState startup;   // frontend/core
    ConfigState config;     // frontend/config
    AdvertState advert;     // frontend/config
    LinkState link;         // frontend/machine
    BoardData board;        // frontend/machine
    LogState logs;          // frontend/machine
    PageState pages;        // frontend/pages
    SaleState sale;         // frontend/selection
    PopupState popups;      // frontend/core
    TouchState touch;       // frontend/core
    PaymentState pay;       // frontend/phone
    PhoneLinkState phone;   // frontend/phone

    QLabel *noticeLabel = nullptr;   // hidden notice label

    // ===================================================================================
    // Configuration: Config.ini settings, readers and payment settings (frontend/config)
    // ===================================================================================

    void getConf();
    void writeVZK();
    void getMessage(int column);
    void getFont();
    void getImage();
    void getProd();
    void getCharDisplay();
    void setImgTopping();
    void getKey();
    int getRotazione();
    // Selection label (entry 0) and price text (entry 1) for a payment; kind 1 drink or
    // promotion, 2 snack or code.
    QStringList getInfoBev(int kind);
    // Appends the missing-file line of a configuration reader to the start-up text.
    void noteMissingFile(const QString &path);

    // ===================================================================================
    // Adverts and schedules (frontend/config)
    // ===================================================================================

    void getSchedule();
    void getListaSchedule();
    void getListaVideo();
    void setPlayListV();
    void playVideo();
    void setIV(int index, QString value);
    QString getIV(int index) const;
    // Standby page 35: press handler, the idle handling's check and entry.
    void useButton35(int key);
    bool standbyAllowed() const;
    void startStandby();

    // ===================================================================================
    // Board dialogue (frontend/machine): port search, reply routing, the answers
    // ===================================================================================
    // Where requests go when set (tests of the dialogue without a port); otherwise the link.
    std::function<void(const QString &)> requestSink;

    void initSerial();
    int checkPortOk();
    void sendCmd(const QString &hex);
    void sendRequest(int number);    // lastCommand = number, then its fixed text
    void sendStatusPoll();           // lastCommand = 0, the poll, and the key-press timer rule
    void parserRx(QString reply);
    void saveLog(QStringList sanitising, QStringList washing);
    void setPopup();
    void openPopupMug();
    void openPopupDis();
    void useButton69(int key);

private:
    QList<SerialPortDescription> listUsbPorts() const;
    void dialogueTrace(const QString &text) const;
    void showStartLog();
    void addSerialErrorToStartLog();
    // Closing a port starts the adapter's rest (link.portPauseMs); the next open of a port
    // waits for its end on a single-shot timer, never by blocking the event loop.
    void closePortIfOpen();
    void afterPortRest(std::function<void()> step);
    void portRested();
    QTimer *timerPortRest = nullptr;
    std::function<void()> afterRest;
    QDeadlineTimer portRestEnds{0};
    void probePort();   // opens the port in turn and sends the identity request
    void identityLinkError();
    void identifiedLinkError();
    void portsChanged();
    void tornAnswer(const QString &reply);
    QString identityFileFirmware(const QStringList &slaveLines) const;
    void answerIdentity(const QString &text);
    bool answer48(const QString &reply);
    bool answer47(const QString &reply);
    bool answer60(const QString &reply);
    bool answerStartup(int request, const QString &reply);
    void answer11();
    void redrawPageInView();
    bool answerDisplay(const QString &reply);
    void answer22();
    bool answer23(const QString &reply);
    bool answerMultiTopping(int request, const QString &reply);
    bool answer52(const QString &reply);
    bool answerStatus(const QString &reply);
    void statusDispensing(const StatusAnswer &s);
    bool sendPendingRequest(const StatusAnswer &s);
    void statusFinalSteps(const StatusAnswer &s);
    void refreshItem820();
    QString messageText(int index) const;
    double priceFromInfo(int kind);
    void startPaymentOrder(int requestKind);
    SelectionFields selectionFields() const;
    void reportPayment(int value);
    static bool pageShown(QWidget *page);
    void showPageContainer(int page, QWidget *container);
    void reloadSchedule();
    // ackCode: the launcher code to acknowledge half-way (0: none).
    bool resumeFromLauncher(int ackCode);
    void feedSerialErrorAfterResume(bool withTrace);
    void releasePort();
    void dimAdvert();
    void hideStatePopupPages();
    template <typename Form>
    void openTechForm(Form *&form);   // frontend/machine/mainwindow_status.cpp
    // QR payment (frontend/phone/mainwindow_payment.cpp)
    void connectionTestReply(const QByteArray &body);
    void createOrderReply(const QByteArray &body);
    void orderQueryReply(const QByteArray &body);
    void reportReply(const QByteArray &body);
    void hidePaymentRows(int first, int last);
    void showPaymentRows(int first, int last);
    // The row's first text: the message (and suffix) in the given style, or the row's own (-1).
    void setPaymentText(int row, int message, int style = -1, const QString &suffix = QString());
    void setPaymentPicture(QLabel *label, int picture);
    QLabel *qrPictureLabel(int row) const;
    bool showQrCode(int row);
public:

    // ===================================================================================
    // Rolling logs (frontend/machine)
    // ===================================================================================
    QString eventLogPath() const;    // basePath + "/LOG/JQV7104_TOP.csv"
    QString dispLogPath() const;     // basePath + "/LOG/rxtxDis.csv"
    QString paymentLogPath() const;  // basePath + "/LOG/alipay.csv"

    void getNRowLog();
    void getNRowLogDis();
    void writeLog(QString type, QString text);
    void writeLogDis(QString a, QString b, QString c, bool raw);
    void writeLogAlipay(QString text);

    // ===================================================================================
    // Memory care and installed tools (frontend/core)
    // ===================================================================================
    void checkReset();
    // Installs the carried QR-code packages once (mark "/home/pc/qr_pkg.deb").
    void installQrPackages();

    // ===================================================================================
    // Signal file and USB icon (frontend/core)
    // ===================================================================================
    void sendSignalEroga(bool started);
    bool checkUSB();
    // Writes a code to the signal file; a failed write is dropped.
    void writeSignal(int code);
    // The launcher's code has been handled: cleared unless a newer code stands in the file.
    void acknowledgeSignal(int code);

    // ===================================================================================
    // Popups, display lines and touch (frontend/core)
    // ===================================================================================
    void showDisplay(QString line1, QString line2, bool redraw);

    // ===================================================================================
    // Customer popups and touch handling (frontend/core: mainwindow_customerpopups.cpp,
    // mainwindow_touch.cpp)
    // ===================================================================================
    void openPopup(int condition);
    void openPopupAcq(int condition);
    void closePopupAcq();

    // ===================================================================================
    // Page building and drawing (frontend/pages)
    // ===================================================================================
    PictureCache *pagePictures = nullptr;     // decoded pictures shared by the page items
    PageItemBuilder *pageBuilder = nullptr;   // made by getCoordinate for the one building

    void getCoordinate();
    void createPage(QString line, int page);
    // The page item with this layout id, or nullptr when the pages do not reach it.
    ItemForm *pageItem(int id) const;
    // Shows the "CREDITO" captions of the 45 credit items, or hides them with QR payment.
    void showCreditCaptions();
    void showDisplay(QString line1, QString line2);
    void drawPage(int page, bool redraw);
    void drawPage(int page);
    void refreshLingua(int language);
    void resetLingua();
    QString getString(QString text, int style, int mode, QLabel *label);
    QString getStringVexo(QString text, int style, QLabel *label);
    void openPageMem();
    void checkVexo();
    void showMenuSnack();
    void refreshPage();
    // The bookkeeping of a machine-state popup page (67 to 69) drawn: shown, closing timer.
    void drawStatePopup(int page);
    // The dispensing pages 30, 31 and 36 (mainwindow_dispensedraw.cpp), and the standby page,
    // the insufficient-credit popup and the contents of the machine-state popups
    // (mainwindow_popupdraw.cpp).
    void drawDispensingPage(int page);
    void refreshDispensingPage(int page);
    void drawStandbyPage();
    void refreshStandbyPage();
    void drawCreditPopup();
    // The popup of the current kind on page 67, 68 or 69; false (the popup closes at once)
    // when the kind has none.
    bool drawStatePopupContent(int page);
    // Picture `number` scaled to the label: false, the label unchanged, beyond the image table;
    // an empty picture, logged once, when its file cannot be read.
    bool putPicture(QLabel *label, int number);
    // Message `message` styled on the label (an empty text beyond the message table).
    void putMessage(QLabel *label, int message, int style, int mode);
    // A media file named by the theme or the schedule that cannot be shown: one log line per file.
    void noteMediaFault(const QString &path, const char *why);
    bool pageShow(QString name);
    void checkEnFam();
    int checkSottoFam(int subFamily) const;
    // The drawing and refresh cases of the eight home pages.
    void drawHomePage(int page);
    void refreshHomePage(int page);
    void showPreselectionKeys(const PageFrame::HomeItems &home, bool withPictures);
    void prepareKeyPictures();
    // Enabled and disabled looks.
    void setOpacityW(int id, double opacity, bool both);
    void setOpacityWE(int id, double opacity, bool all);
    void setOpacityWM(int id, double opacity, bool all);
    void setOpacityS(int id, double opacity);
    // The file of picture `number`, or empty beyond the image table.
    QString picturePath(int number) const;
    // Picture `number` scaled to the label at `opacity`; a missing file paints nothing.
    void paintPicture(QLabel *label, int number, double opacity);

    // ===================================================================================
    // Selection and dispensing flow (frontend/selection)
    // ===================================================================================
    // The press dispatcher: the item whose key was pressed (first in layout order), the
    // checks before the handler, and the handler of each page.
    ItemForm *itemOfButton(const QObject *button) const;
    void dispatchPress(const QObject *button);
    void usePageKey(int page, int key);
    // Home pages.
    void useButton1(int key);
    void useButton2(int key);
    void useButton3(int key);
    void useButton16(int key);
    void useButton17(int key);
    void useButton18(int key);
    void useButton48(int key);
    void useButton49(int key);
    void useHomeKey(int page, int action);
    // Draws `page`, lets pending events run, shows its container and hides the one of `from`.
    void openPageFrom(int page, int from);
    void switchLayout(int page, int paired);
    void openLanguagePage(int page);
    void togglePreselection(int page, int mug);
    // The handlers of the other customer pages.
    void useButtonSel(int key);
    void useButtonSel9s(int key);
    void useButton9(int key);
    void useButton10(int key);
    void useButton11(int key);
    void useButton12(int key);
    void useButton13(int key);
    void useButton14(int key);
    void useButton15(int key);
    void useButton24(int key);
    void useButton25(int key);
    void useButton26(int key);
    void useButton27(int key);
    void useButton28(int key);
    void useButton29(int key);
    void useButton31(int key);
    void useButton32(int key);
    void useButton33(int key);
    void useButton34(int key);
    void useButton37(int key);
    void useButton42(int key);
    void useButton45(int key);
    void useButton59(int key);
    void useButton60(int key);
    void useButton63(int key);
    void useButton64(int key);
    void useButton65(int key);
    void useButton66(int key);
    void useButton72(int key);
    // Selection codes and the product search (frontend/selection/mainwindow_codes.cpp).
    void typeCode(QChar key);
    void openSearch();
    SelectionCode::Groups codeGroups() const;
    // Queues request 22 for the code; false (nothing queued) when the request cannot carry it.
    bool queueCode();
    void completeTypedCode();
    void useConfirmKey(int page, int key);
    // The on-screen keyboard (frontend/selection/mainwindow_keyboard.cpp).
    void openTastiera();
    void upDateTastiera(QString prefix);
    void showSearchList(const QString &prefix);
    // The snack confirmation pages 41 and 42 (frontend/pages/mainwindow_snackdraw.cpp).
    void drawSnackConfirmPage(int page);
    void refreshSnackConfirmPage(int page);
    void fitSnackDescription(const SnackConfirmPage::Items &items, ItemForm *item);
    // The family product pages and their keys.
    void useProductKey(int page, int key);
    void leaveProductPage();
    void stepSugar(int delta);
    QWidget *pageContainer(int number) const;
    // The sugar bar: redrawn for the level; `fromKey` also releases the press lock.
    void refreshZucchero(bool fromKey);
    void refreshZucchero();
    SugarBar::Lists sugarLists() const;
    bool getEnZuc(int family) const;
    bool getEnZuc9s(int family) const;
    void drawFamilyPage(int page, bool keepChoices);
    void refreshFamilyPage(int page);
    // Structured family pages 63-66 (frontend/pages/mainwindow_structureddraw.cpp): the page
    // with its sub-family keys, the product panel of sub-family a, the highlight of the chosen
    // key, the HOME key's refresh; their keys (frontend/selection/mainwindow_structuredkeys.cpp).
    void drawStructuredPage(int page, bool keepChoices);
    void drawSotto2F(int subFamily, bool keepChoices);
    void drawSotto3F(int subFamily, bool keepChoices);
    void drawSotto2DF(int subFamily);
    void drawSotto3DF(int subFamily);
    void drawSubFamilyPanel(int page, int subFamily, bool keepChoices);
    void highlightSubFamilies(int page, int chosen);
    void setSotto2F();
    void setSotto3F();
    void refreshStructuredPage(int page);
    void useStructuredKey(int page, int key);
    // A theme picture by number: scaled to size, or as it is for an empty size; empty when missing.
    QPixmap structuredPicture(int number, const QSize &size);

    // The direct-selection page 59, its accessible form 60 and the scrolling page 72
    // (frontend/pages/mainwindow_directdraw.cpp, frontend/selection/mainwindow_directpages.cpp).
    void drawDirectPage(int page, bool keep);
    void drawDirectPage59(bool keep);
    void drawDirectPage60(bool keep);
    void drawListPage72(bool keep);
    void refreshDirectPage(int page);
    void drawListSugarBar(int page, bool keep, bool active, bool keepPresetCups);
    void drawCupKeys(int firstCup);
    void writePrice(ItemForm *key, const QString &price);
    void showDrinkKey(int keyId, int infoId, bool faded);
    void writeItemTexts(int first, int last, const QList<int> &boxes);
    ScrollingListPage::Context scrollingListContext() const;
    QList<ScrollingListPage::Entry> scrollingListEntries() const;
    DirectSelectionPages::Context directContext() const;
    void useDirectKey(int page, int action);
    void chooseDrink(int drink);
    void openInfoPage(int infoPage);
    void switchDirectLayout(int from, int to);
    void openFamilyFromDirect(const PagePress &press);
    void typeDirectCode(const PagePress &press);
    void useSugarKey(const PagePress &press);
    void toggleCup(int id, int which);
    // The spiral, menu, language and info pages (frontend/pages/mainwindow_menudraw.cpp,
    // frontend/selection/mainwindow_menupages.cpp).
    void drawMenuPage(int page, bool keep);
    void drawInfoPage(int page);
    void refreshMenuPage(int page);
    void refreshLanguagePage();
    void useMenuKey(int page, int action);
    void openOverPage(int page, bool raise);
    void openSnackConfirmation(int from);
    void typeSpiralCode(int page, const PagePress &press);
    void closeInfoPage(int page);

    void initPage(bool keepChoices);
    void initPage();
    // The number of drink families the home page offers (configured, or counted from the
    // selection list and the board's availability).
    int getNumberFam() const;
    FamilyCounts::Inputs familyInputs() const;
    // The standby page 35 when the inactivity time-out may enter it; false when it may not.
    bool tryStandby();
    void openNormal();
    void openMulti(int mask);
    void checkCredit();
    void animationErg(bool done);
    // The delivery report of the current QR order, sent once per order.
    void reportDelivery();
    void clearScheduledArea();
    void useButton39(int key);
    void useButton41(int key);
    void useButton57(int kind);
    void setTopping();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Drink options, from the answer to a drink's check to the selection request: the option
    // steps and the handlers of the topping, sugar and confirmation pages
    // (frontend/selection/mainwindow_options.cpp), the multitopping pages and personalisation
    // (mainwindow_customise.cpp); their pages are drawn in frontend/pages/mainwindow_optiondraw.cpp.
    void checkZucchero();
    void setTopErg(int key);
    double checkPrezzo(int index, double value);
    bool checkToppingDis() const;
    void setPersonalizza();
    void setPersonalizzaDis();
    void drawPersonalRows(bool accessible);
    // Queues the selection (request 21) for the next status answer.
    void queueSelection();
    // Leaves the product page for the page of an option step (OptionSteps::Step).
    void openOptionStep(int step);
    void useToppingPage(int page, int key);
    void useSugarQuestion(int page, int key);
    void useConfirmation(int page, int key);
    void useCustomisation(int page, int key);
    void toggleOption(int page, int position);
    bool sugarStep(int level);
    OptionPrice::Inputs optionPriceInputs() const;
    void drawOptionPage(int page);
    void refreshOptionPage(int page);
    void drawQuestionPage(int page);
    void refreshQuestionPage(int page);
    void drawToppingPage(int page);
    void refreshToppingPage(int page);
    void drawMultitoppingPage(int page);
    void drawSnackOffers();
    void drawOptionInfo(int page);
    // The information text of `item` (its first text set) fitted into its frame and scroll area.
    void fitInfoText(ItemForm *item, int page);
    void showOptionPrice(ItemForm *item, double price);

    // ===================================================================================
    // QR payment and Bluetooth (frontend/phone)
    // ===================================================================================
    PaymentExchange payExchange;     // sends through netManager and tags each reply

    void openAlipay(int kind);
    void sendOrderRequest(int paymentType, int button);
    void openPopupPay(int kind);
    void closePopupPay();
    void sendReportRequest();
    void useButton58(int button);
    // Paints the QR code of qrText over the whole width x height and ends the painter;
    // false when the text does not fit a QR code.
    bool PaintQr(QPainter *painter, int width, int height);
    void checkNameBt(QString name);
    // Bluetooth phone link: the services of startBT and checkBtS, the radio transports and
    // the wiring of any transport (the panel simulator brings its own), replies to the phone.
    void startServiceBt();
    PhoneTransports makeRadioTransports();
    void wirePhoneTransports(const PhoneTransports &transports);
    void replyToPhone(const QString &payloadHex, bool lowEnergy);

    // ===================================================================================
    // Technician forms (frontend/settings, frontend/maintenance)
    // ===================================================================================
    SettingForm *settingForm = nullptr;
    ManutenzioneForm *manutenzioneForm = nullptr;

public slots:
    // Core
    void clearMemMan();
    void checkMem();
    void unmount();
    void parserSignal(int code);
    // Board dialogue
    void responceSerial(QString text);
    void checkSerialPort();
    void newConn();
    void resetSlave();
    void readLogAcq();
    // Popups and touch
    void errTouch();
    void rstEvent();
    void resetTouch();
    void resetPopup();
    void resetT581();
    void resetTocco();
    void closePopup();
    void openPopupC();
    void closePopupDis();
    void resetStato();
    void closePopupSt();
    // Adverts and schedules
    void timeSchedule();
    void changeStandby();
    void waitErrPlay();
    void restartVideo();
    void resetVideo();
    void errorMedia(QMediaPlayer::Error error);
    void changeImgStd();
    void changeImgStdConc();
    // Item keys (wired by page building)
    void pressButton();
    void releaseButton();
    // Pages
    void closeInit();
    void showSottoF();
    // Selection flow
    void backHome(bool fromAnswer);
    void backHome();
    void timerHome();
    void endCode();
    void waitFinish();
    void finishSpg();
    void checkDisponibile();
    void clickButton();
    void on_listWidget_itemClicked(QListWidgetItem *item);
    void pushButtonTastiera();
    void exitTastiera();
    // Payment and Bluetooth
    void closePopupAli();
    void erroreConnAli();
    void sendOrderQuery();
    void animWait();
    void checkConnAli();
    void setAlipyOk();
    void counterTime();
    void closePopupPayTimer();
    void startBT();
    void endPopBt();
    void checkBtS();
    void replyFinished(QNetworkReply *reply);
    // Phone app
    void showMessage(QString sender, QString message);
    void clientConnected(QString name);
    void clientConnectedBLE();
    void clientDisconnected(QString name);
    void clientDisconnectedBLE();
    void endConnBt();

signals:
    // A reply payload (hex text) to the phone over the classic link, and over Low Energy.
    void sendMessage(QString payloadHex);
    void serialProvider(QString payloadHex);

protected:
    bool event(QEvent *event) override;

private:
    // Drawing steps of the dispensing and popup pages.
    void drawLinkedProducts();
    void playDispensingAdvert();
    void showScheduledEntry(int page, int slot);
    void refreshToppingArea(ItemForm *picture, ItemForm *topping, ItemForm *overlay, int drinkPicture);
    void refreshKeypad();
    void refreshLinkedProducts(int key);
    void refreshSnackPage();
    void showPopupMedia(int page, QLabel *area, const QString &path);
    void drawMugKeys(bool backOnly);

    QTimer *makeTimer(const char *name, void (MainWindow::*slot)(), bool withParent = true);
    void createOverlayIcons();
    void createBtOverlays();
    void phoneArrived(bool lowEnergy);
    void showBtIcon(bool on);
    void keepPhoneOnTop();
    void createGraphicsView(QWidget *parent);
    void releaseState(); // frees what setCostanti made

    QGraphicsScene *screenScene = nullptr;
    QGraphicsProxyWidget *screenProxy = nullptr;
    QList<QTimer *> m_timers;
};
