#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The board's maintenance menu, as the panel's maintenance form sees it: while the machine is
// in mode 1 the board answers 0A09 with the mask of the service functions it enables (instead
// of the option bytes of the start-up chain) and acknowledges "0B00" + a function number,
// which it records and shows on its display.
//
// Script (through SimMachine): functions <list> | functions none, where a list is numbers and
// ranges joined by commas ("1-41,120"); together with "mode 1", "flags 0x0800", "language <n>"
// and "display" the whole maintenance dialogue can be played.
class SimMaintenance
{
public:
    static constexpr int Mode = 1;
    static constexpr int MaxFunction = 120;

    QList<int> enabled;           // ascending, 1-120
    QList<int> received;          // function numbers asked for, in order

    // The answer payload for a request in maintenance mode; false when the request is not one
    // of the menu's (the machine answers it as usual).
    bool answer(const QByteArray &request, int mode, QByteArray &reply);
    QByteArray maskPayload() const;
    // "1-41,120" or "none"; false with a message on a bad list.
    bool setFunctions(const QString &list, QString *error);
    // The display line that shows a function the board has started.
    static QString functionLine(int function);
};
