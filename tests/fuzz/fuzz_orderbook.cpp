// The server's order file as the launcher reads it: the sections, the sort of the executed
// lines (the same order as the insertion sort it replaced, or abort), the settling of every
// line at a few moments and the executor's reading of each line.
#include "fuzzsupport.h"
#include "orderbook.h"
#include "ordersortreference.h"
#include "remoteorder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 16 * 1024)
        return 0;
    const QStringList file = QString::fromLocal8Bit(FuzzSupport::bytes(data, size)).split(QLatin1Char('\n'));
    QStringList log;
    QStringList lines = OrderBook::parse(file, &log);
    QStringList sorted = lines;
    OrderBook::sortLines(sorted);
    if (sorted != insertionSorted(lines))
        std::abort();
    for (const QDateTime &now : {QDateTime(QDate(2025, 3, 30), QTime(3, 0, 30)), QDateTime(QDate(2099, 1, 1), QTime(0, 0))}) {
        for (int i = 0; i < sorted.size() && i < 64; ++i) {
            const OrderBook::Settled r = OrderBook::settle(sorted, i, i % 3, i % 2, now);
            if (r.lines.size() > sorted.size())
                std::abort();
            RemoteOrder::read(sorted.at(i)).isDue(now);
        }
    }
    OrderBook::alarmTarget(sorted);
    return 0;
}
