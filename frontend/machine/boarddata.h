#pragma once

#include <QList>
#include <QString>

// What the board dialogue learns from the control board: availability, prices, option and
// topping lists, the status answer's fields, the options of the identity answers and the display
// lines. The dialogue writes it; pages, selection, popups and payment read it.
struct BoardData
{
    // Lists of the start-up and selection answers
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
    QList<int> *directDisabled = nullptr;

    // Status answers and machine state
    int prevMachineMode = 0;
    int pollParam1 = 0;
    int pollParam2 = 0;
    bool availReceived = false;
    bool pricesReceived = false;
    bool availRequested = false;
    bool availChecked = false;
    bool pricesChanged = false;
    int priceVersion = 0;
    int statusByte0 = 0;
    int statusByte10 = 0;   // status answer: a drink waits to be dispensed
    int statusByte10Prev = 0; // statusByte10 of the previous answer
    int statusByte13 = 0;
    int statusByte13Prev = 0;
    int statusFlags1112 = 0;
    int statusFlagsPrev = 0;         // status flags of the previous status answer
    int statusWord = 0;
    int statusWord3738 = 0;
    int machineCondition = 0;
    int machineStateWord = 0;
    int machineStateByte = 0;
    bool slaveReset = false;
    bool techMenuOpen = false;
    bool logAcqPending = false;
    double credit = 0.0;
    double lastCredit = 0.0;
    int priceDecimals = 0;
    bool decimalsReported = false;   // a status answer has told the price decimals

    // Options of the identity and selection answers
    bool multiToppingData = false;
    bool multiToppingFw = false;
    bool multiToppingData2 = false;
    bool optionA0 = false;
    bool optionA1 = false;
    bool optionA2 = false;           // option bits of answer 9 used by request 21
    bool optionA3 = false;
    bool optionB0 = false;
    bool optionB1 = false;
    bool optionB2 = false;
    bool mug1 = false;
    bool mug2 = false;
    bool mug1Sel = false;            // mug keys' selections of answer 2
    bool mug2Sel = false;
    int languageCount = 6;
    int currentLanguage = 0;

    // The board's display lines as last shown
    QString displayLine1;
    QString displayLine2;

    void reset();   // start values; the lists are made once, then emptied
    void release(); // frees the lists

    template <typename A, typename B, typename F>
    static void forEachList(A &a, B &b, F f)
    {
        f(a.drinkAvail, b.drinkAvail);
        f(a.sugarMasks, b.sugarMasks);
        f(a.toppingMasks, b.toppingMasks);
        f(a.cmd2ListA, b.cmd2ListA);
        f(a.cmd2ListB, b.cmd2ListB);
        f(a.cmd8ListA, b.cmd8ListA);
        f(a.cmd8ListB, b.cmd8ListB);
        f(a.bitListA, b.bitListA);
        f(a.bitListB, b.bitListB);
        f(a.bitListC, b.bitListC);
        f(a.bitListD, b.bitListD);
        f(a.multiTopList, b.multiTopList);
        f(a.cmd31ListA, b.cmd31ListA);
        f(a.cmd31ListB, b.cmd31ListB);
        f(a.cmd31ListD, b.cmd31ListD);
        f(a.cmd31ListE, b.cmd31ListE);
        f(a.prices, b.prices);
        f(a.cmd6ValuesA, b.cmd6ValuesA);
        f(a.cmd6ValuesB, b.cmd6ValuesB);
        f(a.cmd12ValuesA, b.cmd12ValuesA);
        f(a.cmd12ValuesB, b.cmd12ValuesB);
        f(a.cmd13Values, b.cmd13Values);
        f(a.cmd16Values, b.cmd16Values);
        f(a.multiTopValuesA, b.multiTopValuesA);
        f(a.multiTopValuesB, b.multiTopValuesB);
        f(a.multiTopValuesC, b.multiTopValuesC);
        f(a.multiTopValuesD, b.multiTopValuesD);
        f(a.cmd31ListC, b.cmd31ListC);
        f(a.cmd31ListF, b.cmd31ListF);
        f(a.directDisabled, b.directDisabled);
    }
};
