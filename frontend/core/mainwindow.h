#pragma once

// The front end's one window. MainWindow is also the object that holds the whole front-end
// state: the header is the map, and each subsystem keeps its member functions in a file of
// its own folder (mainwindow_<area>.cpp). Members are grouped by area; add new ones to the
// block of the area that owns them.

#include "familycounts.h"
#include "pageframe.h"
#include "sugarbar.h"
#include "frontendglobals.h"
#include "paymentexchange.h"
#include "paymenttimings.h"
#include "phonelinkstate.h"
#include "requesttext.h"
#include "serialportdescription.h"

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
    bool debugTrace = false;         // gates every diagnostic trace; only the constructor writes it
    QString fontFamily;              // first family of the embedded text font
    int machineType = 0;             // from rotazione.txt; read by checkUSB
    QGraphicsView *screenView = nullptr;   // full-screen view that carries the window
    QString startLog;                // start-up text shown in label_2 until the pages exist
    QList<SerialPortDescription> *serialPorts = nullptr; // ports found by initSerial
    int portIndex = 0;
    bool boardIdentified = false;
    QNetworkAccessManager *netManager = nullptr;   // payment web service
    QStringList *videoList = nullptr;              // advert videos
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
    // Front-end state: start values set by setCostanti (frontend/config)
    // ===================================================================================
    void setCostanti();

    // Configuration tables
    QStringList *messages = nullptr;
    QStringList *imagePaths = nullptr;
    QStringList *products = nullptr;
    QStringList *textStyles = nullptr;
    QList<int> *lcdChars = nullptr;
    // Config.ini lists
    QList<int> *languageKeyIds = nullptr;
    QList<int> *directSelections = nullptr;
    QList<int> *directPageSelections = nullptr;
    QList<int> *familyEnables = nullptr;
    QList<int> *subFamilyEnables = nullptr;
    // Schedules and adverts
    QList<ProgramSchedule *> *schedules = nullptr;
    QStringList *standbyImages = nullptr;
    QList<QPixmap> *standbyList2 = nullptr;
    // Pages
    QList<ItemForm *> *pageItems = nullptr;
    QList<int> *listPage59 = nullptr;
    QList<int> *listPage60 = nullptr;
    QList<int> *directDisabled = nullptr;
    // Search keyboard
    QList<QPushButton *> *keyboardKeys = nullptr;
    QStringList *searchResults = nullptr;
    // Board answers
    QList<int> *drinkAvail = nullptr;
    QList<int> *sugarMasks = nullptr;
    QList<int> *toppingMasks = nullptr;
    QList<int> *cmd2ListA = nullptr;
    QList<int> *cmd2ListB = nullptr;
    QList<int> *cmd8ListA = nullptr;
    QList<int> *cmd8ListB = nullptr;
    QList<int> *bitListA = nullptr;
    QList<int> *bitListB = nullptr;
    QList<int> *bitListC = nullptr;
    QList<int> *bitListD = nullptr;
    QList<int> *multiTopList = nullptr;
    QList<int> *cmd31ListA = nullptr;
    QList<int> *cmd31ListB = nullptr;
    QList<int> *cmd31ListD = nullptr;
    QList<int> *cmd31ListE = nullptr;
    QList<double> *prices = nullptr;
    QList<double> *cmd6ValuesA = nullptr;
    QList<double> *cmd6ValuesB = nullptr;
    QList<double> *cmd12ValuesA = nullptr;
    QList<double> *cmd12ValuesB = nullptr;
    QList<double> *cmd13Values = nullptr;
    QList<double> *cmd16Values = nullptr;
    QList<double> *multiTopValuesA = nullptr;
    QList<double> *multiTopValuesB = nullptr;
    QList<double> *multiTopValuesC = nullptr;
    QList<double> *multiTopValuesD = nullptr;
    QList<double> *cmd31ListC = nullptr;
    QList<double> *cmd31ListF = nullptr;
    // Logs
    QStringList *logRows = nullptr;
    QStringList *logRowsDis = nullptr;

    QLabel *noticeLabel = nullptr;   // hidden notice label

    // Path table: basePath is the install folder (under the locations root); the entries are
    // relative to it, the three folders already joined.
    QString basePath;
    QString messPath;
    QString textSetPath;
    QString immPath;
    QString backPath;
    QString back2Path;
    QString prodPath;
    QString configPath;
    QString webpayPath;
    QString imageFolder;
    QString videoFolder;
    QString scheduleFolder;

    // Selection and dispensing
    int selectedDrink = 0;
    int savedDrink = 0;
    int selectedButton = 0;
    int codeEntry = 0;
    int snackStep = 0;
    QString snackCode;
    bool snackCodeReady = false;
    int snackChoice = 0;
    int toppingState = 0;
    bool toppingPage = false;
    int sugarLevel = 4;
    bool sugarPageFlag = false;
    bool sugarBarActive = false;
    int nextPage = 0;
    bool optionOn[6] = {false, false, false, false, false, false};
    int customValueA = 0;
    int customValueB = 0;
    bool mug1On = false;
    bool mug2On = false;
    int familyIndex = 0;
    int subFamilyIndex = 0;
    bool keyboardOpen = false;
    bool pageScrolled = false;
    int listOffsetX = 0;
    bool popupWaiting = false;
    bool productPageFlag = false;
    bool dispensing = false;
    bool dispensing2 = false;
    bool boardDispense = false;
    int dispenseProgress = 0;
    int dispenseProgressMax = 0;
    bool dispenseEndFlag = false;
    bool dispenseEndFlag2 = false;
    bool endCheckPending = false;
    bool directSelMode = false;

    // Board dialogue and machine state
    bool commandPending = false;
    int prevMachineMode = 0;
    int linkFailures = 0;
    int pollParam1 = 0;
    int pollParam2 = 0;
    bool availReceived = false;
    bool pricesReceived = false;
    bool availRequested = false;
    bool availChecked = false;
    bool pricesChanged = false;
    int priceVersion = 0;
    int statusByte13Prev = 0;
    int statusFlags1112 = 0;
    int statusWord = 0;
    int statusWord3738 = 0;
    int machineCondition = 0;
    int machineStateWord = 0;
    int machineStateByte = 0;
    bool serialError = false;
    bool slaveReset = false;
    bool techMenuOpen = false;
    bool portLent = false;
    bool logAcqPending = false;
    bool multiToppingData = false;
    bool multiToppingFw = false;
    bool optionA0 = false;
    bool optionA1 = false;
    bool optionB0 = false;
    bool optionB1 = false;
    bool optionB2 = false;
    bool mug1 = false;
    bool mug2 = false;
    int languageCount = 6;
    int requestedLanguage = 0;
    bool languagePending = false;
    bool languageShown = false;
    int homePage = 0;

    // Prices, credit and payment
    double lastCredit = 0.0;
    bool qrPayEnabled = false;
    bool payPopupEnabled = false;
    bool payServerOk = true;
    bool payConnError = false;
    bool payReady = false;
    int payState = 0;
    int payRetries = 0;
    bool orderCancelled = false;
    int qrPopupKind = 0;
    int qrPopupPage = 0;
    int qrCountdown = 0;
    int payPopupState = 0;
    int payChoice = 0;
    int payPopupPage = 0;
    int payPopupKind = 0;
    bool creditCheck = false;
    int payTypeAli = 0;
    int payTypeWechat = 0;
    int dispenseResult = 0;

    // Display, pages and popups
    int currentPage = -1;
    int lastMenuPage = 0;
    bool pagesBuilt = false;
    bool initDone = false;
    bool touchError = false;
    bool touchLock = false;
    bool touchSeen = false;
    int statusPopupKind = 0;
    bool statusPopupShown = false;
    bool imageHandled = false;
    bool accessibleMode = false;

    // Adverts, standby and screen hand-over
    bool scheduleFlagA = false;
    bool scheduleFlagB = false;
    int videoIndex = 0;
    bool videoStopped = false;
    bool videoResetPending = false;
    bool standbyActive = false;
    bool standbyLeft = false;
    int standbyIndex = 0;
    bool screenYielded = false;
    bool techFormOpened = false;

    // Phone app and Bluetooth
    PhoneLinkState phone;            // frontend/phone

    // ===================================================================================
    // Configuration: Config.ini settings, readers and payment settings (frontend/config)
    // ===================================================================================
    int homeTimeout = 0;
    int popupTime = 0;
    int popupTime2 = 0;
    bool confirmPageOn = false;
    bool confFlagHome = false;
    bool productKeysOn = false;
    bool accessibleDefault = false;
    bool directSelection = false;
    bool creditPopupOn = false;
    bool themeVexo = false;
    bool fixedFamilies = false;
    int familyNumber = 0;
    bool familyOn[6] = {false, false, false, false, false, false};
    bool confFlagSel = false;
    bool confFlagAcc = false;
    int machineOptions = 0;
    QString machineSn;
    QString serverUrl;
    QVector<int> toppingImageIds; // cup pictures and captions of the topping pages (setImgTopping)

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
    double extraPrice = 0.0;         // price of the chosen options, in currency units
    // Appends the missing-file line of a configuration reader to the start-up text.
    void noteMissingFile(const QString &path);

    // ===================================================================================
    // Adverts and schedules (frontend/config)
    // ===================================================================================
    QString ivTable[100];
    bool scheduleFlagC = false;
    bool noProgramActive = false;
    int videoY = 0;

    int videoErrorCount = 0;   // player errors since the last start
    // Video area of the home pages and of the accessible home pages (written by page building)
    int videoAreaY = 0;
    int videoAccY = 0;
    int videoW = 0;
    int videoH = 0;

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
    int lastCommand = 0;
    int pendingCommand = 0;
    int currentLanguage = 0;
    double credit = 0.0;
    int priceDecimals = 0;
    int statusByte0 = 0;
    int statusByte13 = 0;
    int statusByte10Prev = 0;        // statusByte10 (declared with the customer popups) of the previous answer
    int statusFlagsPrev = 0;         // status flags of the previous status answer
    bool optionA2 = false;           // option bits of answer 9 used by request 21
    bool optionA3 = false;
    bool mug1Sel = false;            // mug keys' selections of answer 2
    bool mug2Sel = false;
    bool multiToppingData2 = false;
    int personalLevel = 0;           // personalisation levels carried by request 21
    int personalLevel2 = 0;
    int toppingChoice = 0;           // topping chosen for this selection
    int payRequest = 0;              // kind of the last payment request sent (100 test, 1 order, 3 query, 4 report)
    double payPrice = 0.0;           // price shown by the payment-choice popup
    int chainResume = -1;            // request the chain resumes with after a probe on a new port
    int tornAnswers = 0;             // answers in a row that could not be read whole
    QString lastRequestText;         // text of the request last sent
    int portPauseMs = 250;           // pause after closing a port before it is opened again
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
    void pausePort();
    void closePortIfOpen();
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
    bool resumeFromLauncher(bool ackBetween);
    void feedSerialErrorAfterResume(bool withTrace);
    void releasePort();
    void dimAdvert();
    void hideStatePopupPages();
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
    int logRowCount = 0;
    int logRowCountDis = 0;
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

    // ===================================================================================
    // Popups, display lines and touch (frontend/core)
    // ===================================================================================
    QString displayLine1;
    QString displayLine2;

    void showDisplay(QString line1, QString line2, bool redraw);

    // ===================================================================================
    // Customer popups and touch handling (frontend/core: mainwindow_customerpopups.cpp,
    // mainwindow_touch.cpp)
    // ===================================================================================
    int statusByte10 = 0;   // status answer: a drink waits to be dispensed (board dialogue)
    int sugarPage = 0;      // sugar page (15 or 24) of the selection under an information popup

    void openPopup(int condition);
    void openPopupAcq(int condition);
    void closePopupAcq();

        // ===================================================================================
    // Page building and drawing (frontend/pages)
    // ===================================================================================
    QRect toppingRectsA[12];
    QRect toppingRectsB[12];
    QRect vexoRects[6];
    // Written by page building: the extra keys of the eight home pages (menu, MS, snack
    // fixed; three per page in the order 1, 2, 3, 16, 17, 18, 48, 49), the video areas of
    // the standard and the accessible home pages, and the size of the dispensing page's
    // drink picture (row 716; the dispensing drawing calls it selectionPicW/H).
    // (videoAreaY, videoW, videoH and videoAccY are with the advert members.)
    QRect itemRects[24];
    int videoAreaX = 0;
    int videoAccX = 0;
    int videoAccW = 0;
    int videoAccH = 0;
    int dispPicW = 0;
    int dispPicH = 0;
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
    QRect directLanguageRects[6];   // the language keys' places when page 59 opens the language page
    int familyCount[6] = {0, 0, 0, 0, 0, 0};   // per family: drinks (or sub-families) that sell now
    QPixmap flagPicture;            // prepared by every refresh: the language flag,
    QPixmap accessibleKeyPicture;   // the accessible-layout key
    QPixmap homeKeyPicture;         // and the home key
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
    int personalKind = 0;
    int personalKind2 = 0;
    bool usbKeyIn = false;          // the launcher reported a USB key: presses are not dispatched
    int listMode = 0;               // family (1-6) whose selections the list page 72 shows
    int listOffsetY = 0;            // scroll offset of page 72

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
    // Selection codes and the product search.
    void typeCode(QChar key);
    void openSearch();
    // The family product pages and their keys.
    void useProductKey(int page, int key);
    QWidget *pageContainer(int number) const;
    // The sugar bar: redrawn for the level; `fromKey` also releases the press lock.
    void refreshZucchero(bool fromKey);
    void refreshZucchero();
    int productKeysShown = 0;       // product keys the product page drawn last shows
    SugarBar::Lists sugarLists() const;
    bool getEnZuc(int family) const;
    bool getEnZuc9s(int family) const;
    void drawFamilyPage(int page, bool keepChoices);
    void refreshFamilyPage(int page);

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
    void animationErg(bool hot);
    void useButton39(int key);
    void useButton41(int key);
    void useButton57(int kind);
    void setTopping();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ===================================================================================
    // QR payment and Bluetooth (frontend/phone)
    // ===================================================================================
    QString orderId;
    QString qrText;                  // text of the QR code on screen; emptied when the popup closes
    QString lastRequestBody;         // body of the last order or report, posted again by the retry
    bool waitPhase = false;          // which of the two wait pictures shows
    // Host of the provider's second endpoint, where failed order creations are posted again
    // (a deployment setting; the path is fixed).
    QString payRetryBaseUrl;
    PaymentTimings payTimings;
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
    QTimer *makeTimer(const char *name, void (MainWindow::*slot)(), bool withParent = true);
    void createOverlayIcons();
    void createBtOverlays();
    void phoneArrived(bool lowEnergy);
    void showBtIcon(bool on);
    void createGraphicsView(QWidget *parent);
    void releaseState(); // frees what setCostanti made

    QGraphicsScene *screenScene = nullptr;
    QGraphicsProxyWidget *screenProxy = nullptr;
    QList<QTimer *> m_timers;
};
