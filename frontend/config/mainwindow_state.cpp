// Start values of the front end's state and the path table of the configuration readers.
#include "mainwindow.h"

#include "locations.h"

#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSerialPortInfo>

namespace {
template <typename T>
void release(T *&p)
{
    delete p;
    p = nullptr;
}
}

void MainWindow::setCostanti()
{
    if (debugTrace)
        qDebug() << "setCostanti";

    // Lists filled by the readers, the board dialogue and the page code.
    messages = new QStringList;
    imagePaths = new QStringList;
    products = new QStringList;
    textStyles = new QStringList;
    lcdChars = new QList<int>;
    languageKeyIds = new QList<int>;
    directSelections = new QList<int>;
    directPageSelections = new QList<int>;
    familyEnables = new QList<int>;
    subFamilyEnables = new QList<int>;
    schedules = new QList<ProgramSchedule *>;
    standbyImages = new QStringList;
    standbyList2 = new QList<QPixmap>;
    pageItems = new QList<ItemForm *>;
    listPage59 = new QList<int>;
    listPage60 = new QList<int>;
    directDisabled = new QList<int>;
    keyboardKeys = new QList<QPushButton *>;
    searchResults = new QStringList;
    drinkAvail = new QList<int>;
    sugarMasks = new QList<int>;
    toppingMasks = new QList<int>;
    cmd2ListA = new QList<int>;
    cmd2ListB = new QList<int>;
    cmd8ListA = new QList<int>;
    cmd8ListB = new QList<int>;
    bitListA = new QList<int>;
    bitListB = new QList<int>;
    bitListC = new QList<int>;
    bitListD = new QList<int>;
    multiTopList = new QList<int>;
    cmd31ListA = new QList<int>;
    cmd31ListB = new QList<int>;
    cmd31ListD = new QList<int>;
    cmd31ListE = new QList<int>;
    prices = new QList<double>;
    cmd6ValuesA = new QList<double>;
    cmd6ValuesB = new QList<double>;
    cmd12ValuesA = new QList<double>;
    cmd12ValuesB = new QList<double>;
    cmd13Values = new QList<double>;
    cmd16Values = new QList<double>;
    multiTopValuesA = new QList<double>;
    multiTopValuesB = new QList<double>;
    multiTopValuesC = new QList<double>;
    multiTopValuesD = new QList<double>;
    cmd31ListC = new QList<double>;
    cmd31ListF = new QList<double>;
    logRows = new QStringList;
    logRowsDis = new QStringList;

    // Hidden notice label, scaled like the pages (products in single precision, truncated).
    noticeLabel = new QLabel(this);
    noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    noticeLabel->setGeometry(int(100.0f * ratio), int(100.0f * ratioY), int(600.0f * ratio),
                             int(800.0f * ratioY));
    QFont noticeFont = noticeLabel->font();
    noticeFont.setPointSize(16);
    noticeFont.setFamily(QStringLiteral("Arial"));
    noticeLabel->setFont(noticeFont);
    noticeLabel->setWordWrap(true);
    noticeLabel->hide();

    // Selection and dispensing
    selectedDrink = 0;
    savedDrink = 0;
    selectedButton = 0;
    codeEntry = 0;
    snackStep = 0;
    snackCode = QString();
    snackCodeReady = false;
    snackChoice = 0;
    toppingState = 0;
    toppingPage = false;
    sugarLevel = 4;
    sugarPageFlag = false;
    sugarBarActive = false;
    nextPage = 0;
    for (bool &on : optionOn)
        on = false;
    customValueA = 0;
    customValueB = 0;
    mug1On = false;
    mug2On = false;
    familyIndex = 0;
    subFamilyIndex = 0;
    keyboardOpen = false;
    pageScrolled = false;
    listOffsetX = 0;
    popupWaiting = false;
    productPageFlag = false;
    dispensing = false;
    dispensing2 = false;
    boardDispense = false;
    dispenseProgress = 0;
    dispenseProgressMax = 0;
    dispenseEndFlag = false;
    dispenseEndFlag2 = false;
    endCheckPending = false;
    directSelMode = false;

    // Board dialogue and machine state
    commandPending = false;
    prevMachineMode = 0;
    linkFailures = 0;
    pollParam1 = 0;
    pollParam2 = 0;
    availReceived = false;
    pricesReceived = false;
    availRequested = false;
    availChecked = false;
    pricesChanged = false;
    priceVersion = 0;
    statusByte13Prev = 0;
    statusFlags1112 = 0;
    statusWord = 0;
    statusWord3738 = 0;
    machineCondition = 0;
    machineStateWord = 0;
    machineStateByte = 0;
    serialError = false;
    slaveReset = false;
    techMenuOpen = false;
    portLent = false;
    logAcqPending = false;
    multiToppingData = false;
    multiToppingFw = false;
    optionA0 = false;
    optionA1 = false;
    optionB0 = false;
    optionB1 = false;
    optionB2 = false;
    mug1 = false;
    mug2 = false;
    languageCount = 6;
    requestedLanguage = 0;
    languagePending = false;
    languageShown = false;
    homePage = 0;

    // Prices, credit and payment
    lastCredit = 0.0;
    qrPayEnabled = false;
    payPopupEnabled = false;
    payServerOk = true;
    payConnError = false;
    payReady = false;
    payState = 0;
    payRetries = 0;
    orderCancelled = false;
    qrPopupKind = 0;
    qrPopupPage = 0;
    qrCountdown = 0;
    payPopupState = 0;
    payChoice = 0;
    payPopupPage = 0;
    payPopupKind = 0;
    creditCheck = false;
    payTypeAli = 0;
    payTypeWechat = 0;
    dispenseResult = 0;

    // Display, pages and popups
    currentPage = -1;
    lastMenuPage = 0;
    pagesBuilt = false;
    initDone = false;
    touchError = false;
    touchLock = false;
    touchSeen = false;
    statusPopupKind = 0;
    statusPopupShown = false;
    imageHandled = false;
    accessibleMode = false;

    // Adverts, standby and screen hand-over
    scheduleFlagA = false;
    scheduleFlagB = false;
    videoIndex = 0;
    videoStopped = false;
    videoResetPending = false;
    standbyActive = false;
    standbyLeft = false;
    standbyIndex = 0;
    screenYielded = false;
    techFormOpened = false;

    // Phone app and Bluetooth
    phone.reset();

    // Path table: every reader joins basePath and its entry.
    basePath = Locations::zelvo();
    messPath = QStringLiteral("/QMZ/Config/MessZBQ8147.csv");
    textSetPath = QStringLiteral("/QMZ/Config/TextSet.csv");
    immPath = QStringLiteral("/QMZ/Config/immZBQ8147.csv");
    backPath = QStringLiteral("/QMZ/Config/backZBQ8147.csv");
    back2Path = QStringLiteral("/QMZ/Config/back2ZBQ8147.csv");
    prodPath = QStringLiteral("/QMZ/Config/Prodotti.csv");
    configPath = QStringLiteral("/QMZ/Config/Config.ini");
    webpayPath = QStringLiteral("/QMZ/Config/webpay.ini");
    imageFolder = basePath + QStringLiteral("/QMZ/Image/");
    videoFolder = basePath + QStringLiteral("/Video/");
    scheduleFolder = basePath + QStringLiteral("/QMZ/Schedule/");
}

void MainWindow::releaseState()
{
    release(messages);
    release(imagePaths);
    release(products);
    release(textStyles);
    release(lcdChars);
    release(languageKeyIds);
    release(directSelections);
    release(directPageSelections);
    release(familyEnables);
    release(subFamilyEnables);
    release(schedules); // the schedule records belong to the advert code
    release(standbyImages);
    release(standbyList2);
    release(pageItems); // the items are children of the page containers
    release(listPage59);
    release(listPage60);
    release(directDisabled);
    release(keyboardKeys);
    release(searchResults);
    release(drinkAvail);
    release(sugarMasks);
    release(toppingMasks);
    release(cmd2ListA);
    release(cmd2ListB);
    release(cmd8ListA);
    release(cmd8ListB);
    release(bitListA);
    release(bitListB);
    release(bitListC);
    release(bitListD);
    release(multiTopList);
    release(cmd31ListA);
    release(cmd31ListB);
    release(cmd31ListD);
    release(cmd31ListE);
    release(prices);
    release(cmd6ValuesA);
    release(cmd6ValuesB);
    release(cmd12ValuesA);
    release(cmd12ValuesB);
    release(cmd13Values);
    release(cmd16Values);
    release(multiTopValuesA);
    release(multiTopValuesB);
    release(multiTopValuesC);
    release(multiTopValuesD);
    release(cmd31ListC);
    release(cmd31ListF);
    release(logRows);
    release(logRowsDis);
    release(serialPorts);
    release(videoList);
}
