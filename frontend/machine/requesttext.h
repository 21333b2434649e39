#pragma once

#include <QString>

// What goes into the selection request (21) and the payment field of 21 and 22.
struct SelectionFields
{
    int selectedDrink = 0;
    int sugarLevel = 0;
    int toppingState = 0;
    bool mug1On = false;
    bool mug2On = false;
    bool optionA2 = false;
    bool optionA3 = false;
    int personalKind = 0;
    int personalKind2 = 0;
    int personalLevel = 0;
    int personalLevel2 = 0;
    bool qrPayEnabled = false;
    bool payPopupEnabled = false;
    int payChoice = 0;
    int toppingChoice = 0;
};

// Texts of the front end's requests to the control board, by request number (the value the
// dialogue keeps in lastCommand). Group codes come from the board command table: 0A data
// requests, 0B user requests, 07 slave boards, 08 identity, 20 machine data. Every parameter
// is two upper-case hex digits.
class RequestText
{
public:
    // Numbers with a fixed text (or one that needs only the selected drink): 1, 2, 4, 5, 6, 7,
    // 8, 9, 11, 12, 13, 14, 15, 16, 24, 31, 37, 47, 48, 52, 57, 60. Empty for any other number.
    static QString fixed(int requestNumber, int selectedDrink = 0);
    static bool hasFixedText(int requestNumber);

    // Request 0: the status poll with its two parameter bytes, pollParam2 first.
    static QString statusPoll(int pollParam2, int pollParam1);
    // Request 21: the whole selection.
    static QString selection(const SelectionFields &f);
    // Request 22: the selection code. When the code is complete (codeReady) it is sent as the
    // hex text it already is; otherwise its first three characters go out as their character
    // codes. A code that cannot be sent whole (fewer than three characters, characters outside
    // 0x10..0xFF, or a ready code that is not even hex text) gives an empty text: the caller
    // drops the request instead of sending it malformed.
    static QString selectionCode(const QString &code, bool codeReady, const SelectionFields &payment);
    // Request 23: language change.
    static QString language(int requestedLanguage);

    // The payment field shared by 21 and 22: 00; 01 with QR payment; payChoice with the payment
    // choice popup (which wins).
    static QString paymentField(const SelectionFields &f);
    // The six digits of the personalisation field of 21.
    static QString personalisationField(const SelectionFields &f);

    static QString hex8(int value);
};
