#pragma once

#include <QString>

// The fields of the board's answer to the status poll (request 0).
struct StatusAnswer
{
    // Bits of the status flags (data bytes 11-12).
    enum Flag {
        FlagDispensing = 0x0002,
        FlagPopupDue = 0x0004,
        FlagNoCreditPopup = 0x0008,
        FlagSkipSteps = 0x0010,
        FlagHotReady = 0x0020,
        FlagCodeCancelled = 0x0040,
        FlagSpiral = 0x0100,
        FlagSpiralNoSteps = 0x0400,
        FlagNoMenuForms = 0x0800,
        FlagCreditReturned = 0x2000,
    };

    int machineMode = 0;         // data byte 0: 0 normal, 1 maintenance, 2..8 and 255 programming
    int condition = 0;           // data byte 2: dispensing-area condition
    int insufficientCredit = 0;  // data bytes 3-4
    int creditUnits = 0;         // data bytes 5-6, in units of the last price digit
    int decimals = 0;            // data byte 7
    int language = 0;            // data byte 9
    int drink = 0;               // data byte 10: drink in dispensing; above 79 a selection code
    int flags = 0;               // data bytes 11-12
    int availCounter = 0;        // data byte 13
    int priceVersion = 0;        // data byte 14
    int progress = 0;            // data bytes 15-16
    int stateWord = 0;           // data bytes 32-33
    int stateFlags = 0;          // data bytes 34-35
    int popupValue = 0;          // data bytes 37-38, in tenths

    // Number of data bytes a status answer must carry (the last field read is bytes 37-38).
    static constexpr int kDataBytes = 39;

    // Reads the fields; false (and the fields untouched) when the answer is too short or not a
    // frame, so a torn status answer is never half applied.
    static bool decode(const QString &reply, StatusAnswer &out);

    // Credit as money: creditUnits / 10^decimals.
    double credit() const;
    static bool isProgrammingMode(int mode) { return (mode >= 2 && mode <= 8) || mode == 255; }
    // A selection code dispensed by the board: drink byte above 79, code = value - 79.
    bool isCodeDispense() const { return drink > 79; }
};
