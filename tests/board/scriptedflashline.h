#pragma once

#include "flashline.h"

#include <QByteArray>
#include <QList>
#include <functional>

// A board loader in a script: records every message written and answers it. By default a
// loader that accepts everything ("O" for 4-byte messages, "OO" for an erase and row data);
// `answer` overrides it per message.
struct ScriptedFlashLine
{
    QList<QByteArray> written;
    QList<int> timeouts;
    QList<int> minimums;
    std::function<QByteArray(const QByteArray &msg, int index)> answer;
    QList<QByteArray> reads; // answers of read(), in order; empty when used up
    int readCalls = 0;

    static QByteArray accept(const QByteArray &msg)
    {
        return msg.size() == 4 ? QByteArray("O") : QByteArray("OO");
    }

    FlashLine line()
    {
        FlashLine l;
        l.write = [this](const QByteArray &bytes, int timeoutMs, int minimum) {
            written.append(bytes);
            timeouts.append(timeoutMs);
            minimums.append(minimum);
            const int index = written.size() - 1;
            return answer ? answer(bytes, index) : accept(bytes);
        };
        l.read = [this](int) {
            ++readCalls;
            return reads.isEmpty() ? QByteArray() : reads.takeFirst();
        };
        return l;
    }
};
