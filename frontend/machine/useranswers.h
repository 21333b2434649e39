#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Readers of the answers to the user requests (23, 37, 57), the board logs (52) and the
// display lines (4). Each returns false for a torn answer.
class UserAnswers
{
public:
    // 23: the number of languages the board offers (count byte).
    static bool languageCount(const QString &reply, int &count);

    // 37 and 57: the multi-topping data of the selected drink.
    struct MultiTopping {
        QList<double> valuesA;    // data bytes 0-11, six values
        QList<double> valuesB;    // data bytes 13-24, up to six, 0xFFFF ends the list
        QList<int> list;          // data bytes 25-30
        bool dataBlockRead = false;  // data byte 31 was present (E >= 73)
        int dataByte31 = 0;
        bool multiToppingData = false;
        QList<double> valuesC;    // data bytes 32-43 when byte 31 is 1
        bool dataBlock2Read = false; // data byte 44 was present (E > 98)
        int dataByte44 = 0;
        bool multiToppingData2 = false;
        QList<double> valuesD;    // data bytes 45-56 when byte 44 is 1
    };
    static bool multiTopping(const QString &reply, MultiTopping &out);

    // Whether the multi-topping pages open for a drink's option mask (bit 0x10 or any of 0x0E).
    static bool opensMultiTopping(int mask) { return (mask & 0x10) || (mask & 0x0E); }

    // 52: status byte 0 gives the two record lists (washes first, then sanitisations) as
    // "dd/MM/yy hh:mm" texts, newest first as the board keeps them. False when torn; a status
    // other than 0 returns true with both lists empty and ok false.
    struct BoardLogs {
        bool ok = false;
        QStringList washes;       // first list
        QStringList sanitisations; // second list
    };
    static bool boardLogs(const QString &reply, BoardLogs &out);
    static QString logRecordText(int day, int month, int year, int hour, int minute);

    // 4: the two display lines, each a length byte and that many display character codes,
    // mapped through the display character table (codes beyond it stay as they are).
    static bool displayLines(const QString &reply, const QList<int> &lcdChars, QString &line1, QString &line2);
};
