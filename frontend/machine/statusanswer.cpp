/*
 * Unpacks the status poll answer by fixed data byte positions into a local copy, which replaces
 * the caller's only when no read was torn.
 */
#include "statusanswer.h"

#include "replyreader.h"

#include <cmath>

bool StatusAnswer::decode(const QString &reply, StatusAnswer &out)
{
    ReplyReader r(reply);
    // A short status answer (older firmware) reads its missing fields as 0.
    StatusAnswer s;
    s.machineMode = r.dataByte(0);
    s.condition = r.dataByte(2);
    // A word spans two data bytes, so this covers 3 and 4 and the next field starts at 5.
    s.insufficientCredit = r.dataWord(3);
    s.creditUnits = r.dataWord(5);
    s.decimals = r.dataByte(7);
    s.language = r.dataByte(9);
    s.drink = r.dataByte(10);
    s.flags = r.dataWord(11);
    s.availCounter = r.dataByte(13);
    s.priceVersion = r.dataByte(14);
    s.progress = r.dataWord(15);
    s.stateWord = r.dataWord(32);
    s.stateFlags = r.dataWord(34);
    s.popupValue = r.dataWord(37);
    if (r.torn())
        return false;
    out = s;
    return true;
}

double StatusAnswer::credit() const
{
    // 250 units with 2 decimals give 2.5; with 0 decimals the units are the amount.
    return double(creditUnits) / std::pow(10.0, double(decimals));
}
