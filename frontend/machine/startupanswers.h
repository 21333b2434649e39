#pragma once

#include <QList>
#include <QString>

// Readers of the answers of the start-up data chain (requests 1, 5, 2, 6, 16, 9, 7, 8, 14, 31,
// 12, 13, 15). Each returns false when the answer is torn (a position it must read lies beyond
// the payload); the outputs are then left as they were.
class StartupAnswers
{
public:
    // Requests 1, 5 and 14 are repeated when the text is too short for its count byte:
    // (length - 10) <= 2 * count for 1 and 5, (length - 9) <= 2 * count for 14.
    static bool tooShortForCount(const QString &reply, int requestNumber);

    // 1: one availability byte per drink, padded with 1 up to 100 entries.
    static bool availability(const QString &reply, QList<int> &drinkAvail);
    // Positions i of directPageSelections whose drink d (1 <= d < size) is not available
    // (drinkAvail[d - 1] != 1).
    static QList<int> directDisabled(const QList<int> &drinkAvail, const QList<int> &directPageSelections);
    // 5: n 16-bit prices, padded with 0 up to 30 entries.
    static bool prices(const QString &reply, QList<double> &prices);

    struct Answer2 {
        QList<int> listA, listB;
        bool mug1 = false, mug2 = false;
        bool hasMugSel = false; // the optional block was present and long enough
        bool mug1Sel = false, mug2Sel = false;
    };
    static bool answer2(const QString &reply, Answer2 &out);

    // 6: two lists of 16-bit values, each padded with 0 up to 6.
    static bool answer6(const QString &reply, QList<double> &valuesA, QList<double> &valuesB);
    // 16: 140 16-bit values from character 8, no count byte.
    static bool answer16(const QString &reply, QList<double> &values);

    struct Options {
        bool optionA0 = false, optionA1 = false, optionA2 = false, optionA3 = false;
        bool optionB0 = false, optionB1 = false, optionB2 = false;
    };
    // 9: option bits in data bytes 0 and 7.
    static bool answer9(const QString &reply, Options &out);
    // 7 and 14: count n, then n bytes.
    static bool byteList(const QString &reply, QList<int> &list);
    // 8: n records of 4 bytes (first byte of each kept), then count m and m bytes.
    static bool answer8(const QString &reply, QList<int> &listA, QList<int> &listB);

    struct Answer31 {
        bool oldFirmware = false; // status 0xFD: the lists keep their content
        QList<int> listA, listB, listD, listE;
        QList<double> listC, listF;
    };
    static bool answer31(const QString &reply, Answer31 &out);
    // 12: count n, n values, then n more values.
    static bool answer12(const QString &reply, QList<double> &valuesA, QList<double> &valuesB);
    // 13: count n, n values.
    static bool wordList(const QString &reply, QList<double> &values);
    // 15: four lists of 96 bit weights from data bytes 0-11, 12-23, 25-36, 37-48.
    static bool answer15(const QString &reply, QList<int> &a, QList<int> &b, QList<int> &c, QList<int> &d);
    // Eight entries per byte in bit order 0..7: the bit's weight when set, else 0.
    static QList<int> bitWeights(const QList<int> &bytes);
};
